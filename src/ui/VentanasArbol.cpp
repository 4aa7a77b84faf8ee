/*
 * Holds the registered opener of the article browser and passes it the parent window, section and
 * department, or returns false while it is empty.
 */
#include "VentanasArbol.h"

#include "Registrado.h"

namespace VentanasArbol {

namespace {

AbridorArticulos &abridorArticulos()
{
    static Registrado<AbridorArticulos> a;
    return *a;
}

} // namespace

void RegistrarArticulos(AbridorArticulos abrir)
{
    abridorArticulos() = std::move(abrir);
}

bool AbrirArticulos(QWidget *Padre, int Seccion, int Depto)
{
    if (!abridorArticulos())
        return false;
    abridorArticulos()(Padre, Seccion, Depto);
    return true;
}

} // namespace VentanasArbol
