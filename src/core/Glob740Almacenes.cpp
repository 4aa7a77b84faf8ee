/*
 * Defines the shared stock pointer, null until something assigns it.
 */
#include "Glob740Almacenes.h"

namespace GLOB740 {

DescuentoVentas *LosAlmacenes = nullptr;

} // namespace GLOB740
