/*
 * Picks the carrier from the index alone; anything below 4 gets PortadorCanal.
 */
#include "CrearPortador.h"

#include "PortadorCanal.h"
#include "PortadorTundal.h"

std::unique_ptr<Portador> CrearPortador(int can)
{
    if (can >= 4)
        return std::make_unique<PortadorTundal>();
    return std::make_unique<PortadorCanal>();
}
