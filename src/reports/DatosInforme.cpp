/*
 * Looks a column up by name, ignoring case; the first match wins.
 */
#include "DatosInforme.h"

int DatosInforme::columna(const QString &nombre) const
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
