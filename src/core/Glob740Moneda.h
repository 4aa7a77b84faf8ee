#pragma once
// Money and quantities. Amounts are stored as 32-bit integers in the smallest
// unit of the storage currency (ixMonedaNativa: 0 national, 1 euro);
// quantities in grams for articles sold by weight, in units otherwise. These
// functions convert between the stored integers and what the user sees or
// types, in either currency (0 national, 1 euro).

#include <QString>
#include <QVariant>

#include <optional>

namespace GLOB740 {

// 10 to the power of 0..6 decimals (1 outside that range).
qint32 FactorDecimales(int decimales);
// Decimals of currency 0 (DecimalesNacional) or 1 (2); none for any other.
std::optional<int> DecimalesMoneda(int moneda);
// Scale of stored amounts.
qint32 FactorMoneda();
QString MascaraMoneda(int moneda);
// The mask of an amount with that many decimals (0 to 4; any other as 0).
QString MascaraDecimales(int decimales);
// Stored units per unit of currency moneda.
double FactorPrecio(int moneda);
QString FormatoPrecio(double valor, int moneda);
qint32 TextoAPrecio(const QString &texto, int moneda);

// The most a PLU's price may be, in stored units: the narrowest price field
// of the devices' PLU records holds six digits.
inline constexpr qint64 PrecioMaximo = 999999;
// A stored price every device record can take: 0 to PrecioMaximo.
bool PrecioAdmisible(qint64 valor);
// The rule of every price the user types: the text read in currency moneda
// as TextoAPrecio reads it, when it is a number and the price is admissible;
// nullopt otherwise (the window refuses it and keeps the old price).
std::optional<qint32> PrecioTecleado(const QString &texto, int moneda);

// Sold by weight: sale type 0 (per kg), 1 (per 100 g) or not a number.
bool EsAPeso(const QVariant &tipo);
QString FormatoCantidad(qint32 cantidad, int tipo);
qint32 TextoACantidad(const QString &texto, int tipo);

} // namespace GLOB740
