/*
 * Creates the single registry on first use, whichever caller comes first.
 */
#include "HerramientasPortal.h"

namespace HerramientasPortal {

RegistroAbridores &Registro()
{
    static RegistroAbridores r;
    return r;
}

} // namespace HerramientasPortal
