#pragma once
// The carrier of a link by its channel index: the channel control for the
// PC's channels 0-3, the connector for 4 and above.

#include "Portador.h"

std::unique_ptr<Portador> CrearPortador(int can);
