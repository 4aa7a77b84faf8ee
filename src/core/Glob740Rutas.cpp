#include "Glob740Rutas.h"

#include "Glob740Ajustes.h"

namespace GLOB740 {

QString RutaCompleta(const QString &nombre, const QString &carpeta)
{
    QString r = carpeta.isEmpty() ? DirTrabajo : carpeta;
    if (!r.endsWith(u'/'))
        r += u'/';
    return r + nombre;
}

} // namespace GLOB740
