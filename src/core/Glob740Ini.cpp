/*
 * Reads the settings file into the globals through TablaAjustes and writes it back whole. LeerIni
 * fixes the path once per run and GrabarIni saves to it through RutaIni, which falls back on
 * RutaCompleta when LeerIni has not run. ClaveIndice and IndiceClave build and split indexed keys.
 */
#include "Glob740Ini.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "FicheroTexto.h"
#include "Glob740Rutas.h"
#include "Glob740TablaAjustes.h"
#include "Glob740Textos.h"
#include "Utiles.h"

#include <QDir>
#include <QFileInfo>

namespace GLOB740 {
namespace {

const QString kNombreIni = QStringLiteral("QT740.INI");

struct EstadoIni
{
    QString ruta; // the file read at start-up, written ever since
    bool leido = false;
};

EstadoIni &estado()
{
    static EstadoIni e;
    return e;
}

} // namespace

void LeerIni()
{
    EstadoIni &e = estado();
    if (e.leido)
        return;
    // Set before reading and kept even if the file is missing, so the read is not repeated and
    // later saves still go to this path.
    e.leido = true;
    // Made absolute here, so a later change of the current folder does not redirect the saves.
    e.ruta = QFileInfo(QDir::current(), kNombreIni).absoluteFilePath();
    LeerIniDe(e.ruta);
}

void OlvidarLecturaIni()
{
    estado() = EstadoIni();
}

bool LeerIniDe(const QString &ruta)
{
    QStringList lineas;
    if (!FicheroTexto::leerLineas(ruta, lineas))
        return false;
    for (const QString &linea : lineas)
        TablaAjustes::AplicarLinea(linea);
    return true;
}

bool GrabarIni()
{
    const QString ruta = RutaIni();
    if (FicheroTexto::escribirLineas(ruta, TablaAjustes::Lineas()))
        return true;
    QString texto = CargaTexto(10997);
    Utiles::Reemplaza(QStringLiteral("#"), QDir::toNativeSeparators(ruta), texto);
    Dialogos::MsgBox(texto, Dialogos::vbExclamation + Dialogos::vbOKOnly);
    return false;
}

QString RutaIni()
{
    const EstadoIni &e = estado();
    return e.leido ? e.ruta : RutaCompleta(kNombreIni);
}

QString ClaveIndice(const QString &clave, int indice)
{
    return clave + u'(' + Utiles::IntTexto(indice) + QStringLiteral(")= ");
}

bool IndiceClave(QString &clave, int &indice)
{
    const qsizetype abre = clave.indexOf(u'(');
    if (abre < 0)
        return false;
    const qsizetype cierra = clave.indexOf(u')', abre);
    // Also rejects a missing ")": cierra is then -1, while size - 1 is at least 0 because a "("
    // was found.
    if (cierra != clave.size() - 1)
        return false;
    bool ok = false;
    const double x = Conversiones::CDbl(clave.mid(abre + 1, cierra - abre - 1), &ok);
    if (!ok)
        return false;
    const qint16 n = Conversiones::CInt(x, &ok);
    if (!ok)
        return false;
    // Both outputs change only after all checks have passed: "CLAVE(3)" gives indice 3 and leaves
    // "CLAVE".
    indice = n;
    clave.truncate(abre);
    return true;
}

} // namespace GLOB740
