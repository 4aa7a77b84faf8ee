#include "VentanaCerrSes.h"

#include "Registrado.h"

namespace VentanaCerrSes {
namespace {
Abridor &abridor()
{
    static Registrado<Abridor> a;
    return *a;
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

bool Mostrar(QWidget *Dueno)
{
    // A copy: the opener may register another one while it runs.
    const Abridor abrir = abridor();
    if (!abrir)
        return false;
    abrir(Dueno);
    return true;
}

} // namespace VentanaCerrSes
