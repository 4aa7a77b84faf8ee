#pragma once
// How grids show a stored amount without dividing it: the whole number as it
// is, no thousands separator, with the decimal separator written before its
// last D digits (at least one digit before it). With no decimals a zero shows
// as an empty cell. The PLU list, the price grids of the browser and of the
// fast modification, and the offers grid show prices this way.

#include <QString>

// valor in the smallest unit; decimales of the storage currency; sep the
// decimal separator.
QString PrecioRejilla(qint64 valor, int decimales, const QString &sep);
// The same with the storage currency's decimals and the system's separator.
QString PrecioRejilla(qint64 valor);
