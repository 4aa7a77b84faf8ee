#pragma once
// The keyboard of scale model 7 as arithmetic: 16 columns by 2 rows of
// cells, columns 7 and 8 a gap without keys, keys numbered along the rows
// (1 to 7 top left, 8 to 14 top right, 15 to 21 bottom left, 22 to 28
// bottom right). Twips from the picture's top-left corner.

#include "RejillaTeclado.h"

namespace Rejilla4TM {

inline constexpr int Columnas = 16;
inline constexpr int Filas = 2;
inline constexpr int TeclasPorFila = 14;
// The border of a cell that counts as outside its key, twips.
inline constexpr int Margen = 40;

// True for the two gap columns.
constexpr bool EsHueco(int col)
{
    return col == 7 || col == 8;
}
// Key index (0-based) of a cell; -1 for the gap or a cell off the picture.
int IndiceTecla(int col, int fila);
// Cell of key index i.
int ColumnaTecla(int i);
int FilaTecla(int i);

// The hit test over a picture of cells ancho x alto twips: the cell under
// the point and whether the point is inside the cell's inner area (callers
// treat the gap columns as no key).
PosicionRaton SeguirRaton(double x, double y, int ancho, int alto);

} // namespace Rejilla4TM
