/*
 * Keeps one shared set of calls, built empty on first use.
 */
#include "TotalesCom.h"

namespace TotalesCom {

Servicios &Totales()
{
    static Servicios s;
    return s;
}

} // namespace TotalesCom
