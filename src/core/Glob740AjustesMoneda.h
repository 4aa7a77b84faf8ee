#pragma once
// The currencies.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QString>

#include <array>

namespace GLOB740 {

extern quint8 ixMonedaNativa;               // currency of storage: 0 national, 1 euro
extern quint8 ixMonedaPreferente;           // currency totals are shown in
extern std::array<QString, 3> NombreMoneda; // 3-character symbols: national, euro, blank
extern float CambioEuro;                    // national units per euro
extern quint8 DecimalesNacional;

// A currency symbol as stored: left-aligned and blank-filled or cut to
// exactly three characters.
QString SimboloMoneda(const QString &texto);

} // namespace GLOB740
