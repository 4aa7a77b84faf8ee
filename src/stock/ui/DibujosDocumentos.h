#pragma once
// The pictures of the stock-document runs, drawn in code.

#include <QPixmap>

namespace DibujosDocumentos {

// A counted list (an inventory) when inventario, otherwise a box moving
// between two shelves: to the right to serve, to the left to undo.
QPixmap Dibujo(bool inventario, bool deshacer);

} // namespace DibujosDocumentos
