/*
 * Keeps one manager pointer, not owned, which Registrar replaces and Actual reads.
 */
#include "GestCommIf.h"

namespace {
GestCommIf *&actual()
{
    static GestCommIf *g = nullptr;
    return g;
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
