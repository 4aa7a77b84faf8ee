/*
 * Keeps one opener function for the PLU browser and runs it on request.
 */
#include "VentanaBrowPLUs.h"

namespace VentanaBrowPLUs {
namespace {
Abridor &abridor()
{
    static Abridor a;
    return a;
}
} // namespace

void Registrar(Abridor abrir)
{
    abridor() = std::move(abrir);
}

bool Registrada()
{
    return bool(abridor());
}

bool Abrir(QWidget *Arbol, int Seccion, int Depto)
{
    // A copy, so the opener may register another one while it runs.
    const Abridor abrir = abridor();
    if (!abrir)
        return false;
    abrir(Arbol, Seccion, Depto);
    return true;
}

} // namespace VentanaBrowPLUs
