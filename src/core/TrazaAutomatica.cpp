/*
 * Reads trace files as lines and picks, from the file name's extension, the question to ask before
 * deleting one.
 */
#include "TrazaAutomatica.h"

#include "FicheroTexto.h"
#include "Glob740Rutas.h"

namespace TrazaAutomatica {

QStringList Leer(const QString &Ruta)
{
    QStringList lineas;
    if (!FicheroTexto::leerLineas(Ruta, lineas))
        return {};
    return lineas;
}

int PreguntaBorrar(const QString &Ruta)
{
    const QString nombre = GLOB740::NombreDeFichero(Ruta);
    const qsizetype punto = nombre.lastIndexOf(u'.');
    // The last point counts: "a.b.TZA" gives ".TZA"; without a point the extension is empty.
    const QString extension = punto < 0 ? QString() : nombre.mid(punto);
    if (extension == QLatin1String(".TZA"))
        return 10161;
    if (extension == QLatin1String(".TZC"))
        return 10162;
    return 0;
}

} // namespace TrazaAutomatica
