#include "BrowOferIf.h"

#include <QObject>

BrowOferIf::~BrowOferIf() = default;

BrowOferIf *BrowOferIf::Cargado(QObject *w)
{
    auto *b = dynamic_cast<BrowOferIf *>(w);
    return b && b->cargado() ? b : nullptr;
}
