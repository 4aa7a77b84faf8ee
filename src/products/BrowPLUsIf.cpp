/*
 * Reaches the browser interface from a QObject, answering only while loaded.
 */
#include "BrowPLUsIf.h"

BrowPLUsIf::~BrowPLUsIf() = default;

BrowPLUsIf *BrowPLUsIf::Cargado(QObject *w)
{
    auto *b = dynamic_cast<BrowPLUsIf *>(w);
    return b && b->Cargado() ? b : nullptr;
}
