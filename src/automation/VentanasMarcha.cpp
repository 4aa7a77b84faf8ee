/*
 * Keeps one program-wide set of window pointers, copied in by Registrar and read through Actuales.
 */
#include "VentanasMarcha.h"

namespace {
VentanasMarcha &actuales()
{
    static VentanasMarcha v;
    return v;
}
} // namespace

void VentanasMarcha::Registrar(const VentanasMarcha &v)
{
    actuales() = v;
}

const VentanasMarcha &VentanasMarcha::Actuales()
{
    return actuales();
}
