#pragma once
// What the PLU editor's accept stores, in one transaction: the PLUSES row
// (added, or edited in place under the code it was loaded with, so a new code
// carries its stock rows along), the stock rows of every warehouse, and the
// marks that tell the scale groups: the PLU counts as changed for every
// group, a replaced code is to be deleted, and the section is noted. On any
// engine error nothing is stored and the error reaches the caller.

#include "PLU.h"
#include "StockPLU.h"

#include <optional>

namespace GuardarPLU {

// cargado: the code the edited PLU was loaded with; none for a new PLU.
// ErrorBD 3167 when that PLU is no longer there.
void Guardar(BaseDatos &Db, const PLU &p, std::optional<qint32> cargado, const StockPLU &stock);

} // namespace GuardarPLU
