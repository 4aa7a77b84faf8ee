/*
 * Looks for the dot only after the last slash: "/a.b/copia.old" with ".db" gives "/a.b/copia.db".
 */
#include "NombreNuevo.h"

#include "Glob740Rutas.h"

namespace NombreNuevo {

QString Ruta(const QString &Nombre, const QString &Extension)
{
    QString ruta = Nombre.contains(u'/') ? Nombre : GLOB740::RutaCompleta(Nombre);
    const qsizetype inicio = ruta.lastIndexOf(u'/') + 1;
    const qsizetype punto = ruta.indexOf(u'.', inicio);
    if (punto >= 0)
        ruta.truncate(punto);
    return ruta + Extension;
}

} // namespace NombreNuevo
