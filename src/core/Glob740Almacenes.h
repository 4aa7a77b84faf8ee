#pragma once
// The warehouse collection LosAlmacenes as the rest of the program reaches
// it: the one member the totals call to apply a period's sales to stock.
// The stock subsystem creates the single collection at start-up and sets
// LosAlmacenes to it; until then it is null and no sales reach stock.

#include <QtGlobal>

class DescuentoVentas
{
public:
    virtual ~DescuentoVentas() = default;
    // Applies delta times the PLU sales of period col to the stock counters
    // (a negative delta takes them back) and adds delta to its stkADO, in one
    // transaction. False, and nothing changed, when the period has no row or
    // is not marked stockable; a delta of 0 changes nothing and gives true.
    virtual bool DescontarVenta(qint32 col, qint16 delta) = 0;
};

namespace GLOB740 {

// Not owned here; null while no warehouse collection exists.
extern DescuentoVentas *LosAlmacenes;

} // namespace GLOB740
