/*
 * Holds the one opener registry that RegistrarUnica fills.
 */
#include "HerramientasPortal.h"

#include "Registrado.h"

namespace HerramientasPortal {

RegistroAbridores &Registro()
{
    static Registrado<RegistroAbridores> r;
    return *r;
}

} // namespace HerramientasPortal
