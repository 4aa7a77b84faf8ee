#include "Main7401.h"

#include "Glob740Rutas.h"

namespace MAIN7401 {

QString FicheroProceso(const QString &linea)
{
    if (linea.isEmpty())
        return {};
    QString f = linea;
    if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
        f = f.mid(1, f.size() - 2);
    // The extension is looked for in the file name only: a dot in a folder
    // name ("/datos.old/cierre") is no extension.
    if (!GLOB740::NombreDeFichero(f).contains(u'.'))
        f += QStringLiteral(".AUT");
    if (!f.contains(u'/'))
        f = GLOB740::RutaCompleta(f);
    return f;
}

} // namespace MAIN7401
