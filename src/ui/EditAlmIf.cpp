/*
 * Keeps one registered opener in a function-local static and forwards each request to it,
 * answering false while empty.
 */
#include "EditAlmIf.h"

#include "Registrado.h"

namespace EditAlmIf {
namespace {
AbridorNuevo &abridor()
{
    static Registrado<AbridorNuevo> a;
    return *a;
}
} // namespace

void RegistrarNuevo(AbridorNuevo abrir)
{
    abridor() = std::move(abrir);
}

bool Nuevo(QWidget *dueno, int &codigo)
{
    return abridor() ? abridor()(dueno, codigo) : false;
}

} // namespace EditAlmIf
