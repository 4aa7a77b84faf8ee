/*
 * Builds trace file paths and appends encoded lines, opening and closing the file at each call.
 */
#include "TrazaMacro.h"

#include "Cp1252.h"
#include "Glob740Rutas.h"

#include <QFile>

namespace TrazaMacro {

QString RutaProceso(const QString &Proceso)
{
    return GLOB740::RutaCompleta(Proceso + QStringLiteral(".TZA"));
}

QString RutaCronos(const QString &Horario)
{
    const qsizetype carpeta = std::max(Horario.lastIndexOf(u'/'), Horario.lastIndexOf(u'\\'));
    const qsizetype punto = Horario.lastIndexOf(u'.');
    // A dot counts only after the last separator: in "/a.b/run" the dot is at 2 and the separator
    // at 4, so the result is "/a.b/run.TZC".
    const QString base = punto > carpeta ? Horario.left(punto) : Horario;
    return base + QStringLiteral(".TZC");
}

bool Anadir(const QString &Ruta, const QStringList &Lineas)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString &l : Lineas)
        bytes += Cp1252::aBytes(l) + QByteArrayLiteral("\r\n");
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

} // namespace TrazaMacro
