/*
 * Keeps one pointer to the current manager and one maker function; the manager is not owned or
 * deleted here.
 */
#include "GestCommIf.h"

#include "Registrado.h"

namespace {
GestCommIf *&actual()
{
    static GestCommIf *g = nullptr;
    return g;
}
GestCommIf::Fabrica &fabrica()
{
    static Registrado<GestCommIf::Fabrica> f;
    return *f;
}
} // namespace

void GestCommIf::Registrar(GestCommIf *gestor)
{
    actual() = gestor;
}

GestCommIf *GestCommIf::Actual()
{
    return actual();
}

void GestCommIf::RegistrarFabrica(Fabrica f)
{
    fabrica() = std::move(f);
}

GestCommIf *GestCommIf::PorDefecto()
{
    // The maker's result is dropped, so the new manager must have called Registrar, or this still
    // returns nullptr.
    if (!actual() && fabrica())
        fabrica()();
    return actual();
}

void GestCommIf::AvisarCanalesCambiados()
{
    if (GestCommIf *g = actual(); g && g->Cargado())
        g->CanalesCambiados();
}
