#include "HerramientasPortal.h"

#include <QHash>

namespace HerramientasPortal {
namespace {

QHash<int, Abridor> &abridores()
{
    static QHash<int, Abridor> a;
    return a;
}

} // namespace

void Registrar(Herramienta h, Abridor abrir)
{
    if (abrir)
        abridores().insert(h, std::move(abrir));
    else
        abridores().remove(h);
}

bool Registrada(Herramienta h)
{
    return abridores().contains(h);
}

bool Abrir(Herramienta h, QWidget *Duenno)
{
    const auto it = abridores().constFind(h);
    if (it == abridores().constEnd())
        return false;
    // A copy: the opener may register or remove openers while it runs.
    const Abridor abrir = it.value();
    abrir(Duenno);
    return true;
}

} // namespace HerramientasPortal
