/*
 * Holds the listing's opener and closer in two function slots that RegistrarListado fills, so the
 * browser can use the listing without linking to it. The slots are function-local statics, built
 * at first use, which lets a registration come early in start-up.
 */
#include "BrowOferIf.h"

#include "Registrado.h"

#include <QObject>

namespace {

BrowOferIf::AbridorListado &listado()
{
    static Registrado<BrowOferIf::AbridorListado> a;
    return *a;
}

std::function<void()> &cierre()
{
    static Registrado<std::function<void()>> c;
    return *c;
}

} // namespace

BrowOferIf::~BrowOferIf() = default;

BrowOferIf *BrowOferIf::Cargado(QObject *w)
{
    auto *b = dynamic_cast<BrowOferIf *>(w);
    return b && b->cargado() ? b : nullptr;
}

void BrowOferIf::RegistrarListado(AbridorListado abrir, std::function<void()> cerrar)
{
    // Both slots are replaced together: registering without a closer also drops the previous one.
    listado() = std::move(abrir);
    cierre() = std::move(cerrar);
}

void BrowOferIf::CerrarListado()
{
    if (cierre())
        cierre()();
}

bool BrowOferIf::AbrirListado(QWidget *browser,
                              const QString &desde,
                              const QString &hasta,
                              int seccion)
{
    if (!listado())
        return false;
    listado()(browser, desde, hasta, seccion);
    return true;
}
