#pragma once
// The keyboard of scale model 8 as arithmetic: 66 keys on three panels, one
// shown at a time, each a picture of 710 x 200 pixels. Panel 1 holds keys 1
// to 56 in a grid of 14 x 4 cells, numbered along the rows; panel 2 keys 57
// to 60 as four ellipses in a column; panel 3 keys 61 to 66 as six squares
// in a row. A small picture of the device (the faceplate) picks a panel by
// the band clicked.
//
// Points and places on a panel are twips from its top-left corner; the
// ellipse and square tables are pixels of the panel picture, converted with
// the twips per pixel given (tx, ty).

#include "RejillaTeclado.h"

#include <QPointF>
#include <QSizeF>

namespace GeometriaVRN {

inline constexpr int TeclasPanel1 = 56;
inline constexpr int PrimeraPanel2 = 57;
inline constexpr int PrimeraPanel3 = 61;
inline constexpr int ColumnasPanel1 = 14;
inline constexpr int FilasPanel1 = 4;
// Panel 1: where the first cell starts, and the part of a cell that is no key.
inline constexpr int MargenIzq = 135;
inline constexpr int MargenSup = 165;
inline constexpr int HuecoX = 120;
inline constexpr int HuecoY = 45;

// IniciarElipses: centres (pixels) of the ellipses of keys 57 to 60, and
// their semi-axes.
struct Elipses
{
    int x[4] = {462, 462, 462, 462};
    int y[4] = {25, 73, 121, 169};
    int SemiejeX = 34;
    int SemiejeY = 16;
};
// IniciarCuadros: top-left corners (pixels) of the squares of keys 61 to
// 66, and their side.
struct Cuadros
{
    int x[6] = {55, 155, 248, 338, 427, 520};
    int y[6] = {124, 119, 116, 115, 116, 119};
    int LadoCuadro = 36;
};
Elipses IniciarElipses();
Cuadros IniciarCuadros();

// Panel (1..3) of key k.
int PanelDeTecla(int k);
// Column and row of key index i (0-based) on its panel.
int ColumnaTecla(int i);
int FilaTecla(int i);
// Key of cell (c, r) on panel p; 0 when the cell is no key of that panel.
int NumeroTecla(int p, int c, int r);

// Panel 1's cell size from its picture's size in twips.
int AnchoCelda(int anchoPanel);
int AltoCelda(int altoPanel);

// Hit tests. Panel 1: cell and offsets, on a key when inside the key area.
PosicionRaton SeguirRatonPanel1(double x, double y, int cw, int ch);
// Panels 2 and 3: true and the cell when the point is on a key; c and r
// are left alone otherwise.
bool TeclaEnElipse(double x, double y, double tx, double ty, int &c, int &r);
bool TeclaEnCuadro(double x, double y, double tx, double ty, int &c, int &r);

// The panel a faceplate click picks, from the last mouse point (twips) on a
// faceplate of w x h twips; 0 when the point is in no band.
int PanelDeCaratula(int x, int y, double w, double h, double tx, double ty);

// Top-left corner (twips in its panel) of a mark of size tam on key k.
QPointF PonIcono(int k, QSizeF tam, int cw, int ch, double tx, double ty);
QPointF PonNumero(int k, QSizeF tam, int cw, int ch, double tx, double ty);
QPointF CentrarImagen(int k, QSizeF tam, int cw, int ch, double tx, double ty);
// Top-left corner of the key cursor of size tam on key k of panel p.
QPointF PosicionMarco(int k, QSizeF tam, int cw, int ch, double tx, double ty);
// Where the key-edit panel is anchored for key k (twips in its panel).
QPointF AnclaPanel(int k, int cw, int ch, double tx, double ty);

} // namespace GeometriaVRN
