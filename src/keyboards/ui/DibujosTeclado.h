#pragma once
// The keyboard editors' pictures, drawn in code: the picture strips of the
// key types (1 row x 7 cells of 16 px), the numeric keys (3 x 4 of 24 px)
// and the function keys (4 x 6 of 24 px, one sheet for Spain, one for the
// other countries), the keyboard pictures of the grid models, the trash can
// and the frames and cursors.

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QString>

#include <functional>

namespace DibujosTeclado {

// A strip of equal cells, numbered row by row from 0.
struct Tira
{
    QPixmap dibujo;
    int columnas = 1;
    int filas = 1;
    QPixmap Celda(int i) const;
};

// The key types 0..6: a digit key, "PLU", an operator's face, a "T", a
// department, "TOT" with a face, an "F".
const Tira &Tipos();
// The numeric keys, cell = code 0..11.
const Tira &Numeros();
// The function keys in palette order; the sheet of Spain or of the others.
// With cambioPrecio the catalogue lists price change (CP) as a function in
// every language, before the on-line key: the other countries' sheet then
// shows EUR, CP, ON LINE in its last three cells.
const Tira &Funciones(bool espanol, bool cambioPrecio = false);

// One cap of a keyboard picture.
struct Tapa
{
    QColor color;               // invalid: no cap in this cell
    QString rotulo;             // printed on the cap
    int celdas = 1;             // cells across (a wide cap spans its right neighbour)
    QMargins hueco{1, 1, 1, 1}; // from the cell's edges to the cap's, pixels
};
// A keyboard picture of columnas x filas caps of lado pixels.
QPixmap
Teclado(int columnas, int filas, int lado, const std::function<Tapa(int col, int fila)> &tapa);

// The trash can, 32 x 32; on grey or on a transparent background.
QPixmap Papelera(bool transparente);
// The frame over the selected key, lado x lado pixels.
QPixmap Marco(int lado);
// A palette cursor around a cell of lado pixels (lado + 2 across).
QPixmap Cursor(int lado);

} // namespace DibujosTeclado
