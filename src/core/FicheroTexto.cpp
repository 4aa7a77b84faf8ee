#include "FicheroTexto.h"

#include "Cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace FicheroTexto {

bool leer(const QString &ruta, QString &texto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    texto = Cp1252::aTexto(f.readAll());
    return f.error() == QFileDevice::NoError;
}

QStringList partirLineas(const QString &texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            lineas << texto.mid(inicio, i - inicio);
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n)
        lineas << texto.mid(inicio);
    return lineas;
}

bool leerLineas(const QString &ruta, QStringList &lineas)
{
    QString texto;
    if (!leer(ruta, texto))
        return false;
    lineas = partirLineas(texto);
    return true;
}

bool escribir(const QString &ruta, const QString &texto)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Cp1252::aBytes(texto);
    // The bytes may sit in the file's buffer until the flush, and a disk
    // that fills up fails only there; commit() alone can still rename the
    // short temporary file over the old one. So every step is checked, and
    // on any failure the write is cancelled and the old file stays whole.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool escribirLineas(const QString &ruta, const QStringList &lineas)
{
    QString texto;
    for (const QString &l : lineas) {
        texto += l;
        texto += QStringLiteral("\r\n");
    }
    return escribir(ruta, texto);
}

} // namespace FicheroTexto
