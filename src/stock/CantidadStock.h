#pragma once
// Quantities of stock as the windows show and read them. Counters hold grams
// for articles sold by weight and units for articles sold by the unit
// (CADA 2); a window shows kilograms with three decimals, or whole units
// with grouping, a zero as an empty text, with the regional separators.
// A unit code that is empty or outside 0 to 2 counts as weight.

#include <QString>
#include <QVariant>

#include <optional>

namespace CantidadStock {

// The unit code as the windows take it: 2 for units, 0 for anything else.
qint16 Unidad(const QVariant &cada);
bool EsAPeso(const QVariant &cada);
// 1 for units, 1000 (grams in a kilogram) for weight.
int Factor(const QVariant &cada);
// The display mask of a unit code (Conversiones::Format).
QString Formato(const QVariant &cada);
// A stored quantity as shown: divided by the factor and formatted.
QString Texto(qint64 cantidad, const QVariant &cada);
// A typed text as the quantity to store: a regional number (an empty text is
// 0) times the factor, rounded to a whole number with halves to the even
// neighbour. Nothing for a text that is no number or a result outside 32 bits.
std::optional<qint32> Leer(const QString &texto, const QVariant &cada);

} // namespace CantidadStock
