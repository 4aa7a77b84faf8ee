/*
 * Maps keys to places and mouse points to keys on the three panels, without keeping any state. The
 * hit tests yield a column and row that NumeroTecla turns into a key number, while the placement
 * functions go the other way, from key number to twips. Panel 1 is computed from the cell size cw
 * x ch, whereas panels 2 and 3 ignore it and scale the pixel tables by tx and ty. Key numbers
 * start at 1 and the index given to ColumnaTecla and FilaTecla at 0.
 */
#include "GeometriaVRN.h"

#include "Conversiones.h"

namespace GeometriaVRN {

namespace {

int redondear(double v)
{
    return int(Conversiones::RedondeoBancario(v));
}

} // namespace

Elipses IniciarElipses()
{
    return {};
}

Cuadros IniciarCuadros()
{
    return {};
}

int PanelDeTecla(int k)
{
    // There is no range check: the placement functions use the result to choose a table and index
    // it with k, so k must stay within 1 to 66.
    return k < PrimeraPanel2 ? 1 : k < PrimeraPanel3 ? 2 : 3;
}

int ColumnaTecla(int i)
{
    // Index 17 (key 18) gives column 3 here and row 1 in FilaTecla. Panel 2 has a single column,
    // and on panel 3 index 60 is column 0.
    if (i < TeclasPanel1)
        return i % ColumnasPanel1;
    if (i < PrimeraPanel3 - 1)
        return 0;
    return i - (PrimeraPanel3 - 1);
}

int FilaTecla(int i)
{
    if (i < TeclasPanel1)
        return i / ColumnasPanel1;
    if (i < PrimeraPanel3 - 1)
        return i - TeclasPanel1;
    return 0;
}

int NumeroTecla(int p, int c, int r)
{
    switch (p) {
    case 1:
        // Inverse of ColumnaTecla and FilaTecla: column 3, row 1 gives 1 * 14 + 3 + 1 = 18.
        return c >= 0 && c < ColumnasPanel1 && r >= 0 && r < FilasPanel1
                   ? r * ColumnasPanel1 + c + 1
                   : 0;
    case 2:
        return c == 0 && r >= 0 && r < 4 ? r + PrimeraPanel2 : 0;
    case 3:
        return r == 0 && c >= 0 && c < 6 ? c + PrimeraPanel3 : 0;
    default:
        return 0;
    }
}

int AnchoCelda(int anchoPanel)
{
    // The last column has no gap after it inside the picture, so one gap is added back before
    // dividing. A picture 10650 twips wide gives (10650 - 270 + 120) / 14 = 750.
    return (anchoPanel - 2 * MargenIzq + HuecoX) / ColumnasPanel1;
}

int AltoCelda(int altoPanel)
{
    return (altoPanel - 2 * MargenSup + HuecoY) / FilasPanel1;
}

PosicionRaton SeguirRatonPanel1(double x, double y, int cw, int ch)
{
    PosicionRaton p;
    if (cw <= 0 || ch <= 0)
        return p;
    // The division drops the remainder toward zero.
    p.col = redondear(x - MargenIzq) / cw;
    p.fila = redondear(y - MargenSup) / ch;
    p.dx = redondear(x - MargenIzq - double(p.col) * cw);
    p.dy = redondear(y - MargenSup - double(p.fila) * ch);
    // This also rejects points left of or above the grid: with cw 750, x = 100 truncates to column
    // 0 but leaves dx at -35. Only offsets are tested, so a point far to the right can give column
    // 14, for which NumeroTecla returns 0.
    p.dentro = p.dx > 0 && p.dx < cw - HuecoX && p.dy > 0 && p.dy < ch - HuecoY;
    return p;
}

bool TeclaEnElipse(double x, double y, double tx, double ty, int &c, int &r)
{
    const Elipses e = IniciarElipses();
    const float px = float(x / tx);
    const float py = float(y / ty);
    for (int i = 0; i < 4; ++i) {
        const double a = (double(py) - e.y[i]) / e.SemiejeY;
        const double b = (double(px) - e.x[i]) / e.SemiejeX;
        // Distances are scaled by the semi-axes, so a sum below 1 is inside and the edge itself is
        // not. Pixel (479, 81) gives 0.25 + 0.25 for the ellipse centred at (462, 73), which is
        // row 1, key 58.
        if (a * a + b * b < 1.0) {
            c = 0;
            r = i;
            return true;
        }
    }
    return false;
}

bool TeclaEnCuadro(double x, double y, double tx, double ty, int &c, int &r)
{
    const Cuadros q = IniciarCuadros();
    const float px = float(x / tx);
    const float py = float(y / ty);
    for (int i = 0; i < 6; ++i) {
        // The edges do not count as key. The squares never overlap (the first ends at 91, the
        // second starts at 155), so the first match is the only one.
        if (q.x[i] < px && px < q.x[i] + q.LadoCuadro && q.y[i] < py &&
            py < q.y[i] + q.LadoCuadro) {
            c = i;
            r = 0;
            return true;
        }
    }
    return false;
}

int PanelDeCaratula(int x, int y, double w, double h, double tx, double ty)
{
    // The top band is tested first and takes the full width, so the top right corner picks panel
    // 3; the bottom right corner picks panel 1. A point exactly on a border between bands matches
    // neither strict comparison.
    if (y < 32 * ty)
        return 3;
    if (y > 32 * ty && y < h - 54 * ty && x > w - 32 * tx)
        return 2;
    if (y > h - 54 * ty)
        return 1;
    return 0;
}

QPointF PonIcono(int k, QSizeF tam, int cw, int ch, double tx, double ty)
{
    const int i = k - 1;
    switch (PanelDeTecla(k)) {
    case 1:
        return {double(cw) * ColumnaTecla(i) + MargenIzq + 4 * tx,
                double(ch) * FilaTecla(i) + MargenSup + 4 * ty};
    case 2: {
        const Elipses e = IniciarElipses();
        // The icon starts 20 pixels left of the ellipse centre and PonNumero starts 4 pixels right
        // of it, so the two marks sit side by side.
        return {(e.x[k - PrimeraPanel2] - 20) * tx, e.y[k - PrimeraPanel2] * ty - tam.height() / 2};
    }
    default: {
        const Cuadros q = IniciarCuadros();
        return {(q.x[k - PrimeraPanel3] + 4) * tx, (q.y[k - PrimeraPanel3] + 4) * ty};
    }
    }
}

QPointF PonNumero(int k, QSizeF tam, int cw, int ch, double tx, double ty)
{
    const int i = k - 1;
    switch (PanelDeTecla(k)) {
    case 1:
        // The mark is aligned by its right and bottom ends, so its size is subtracted and a longer
        // number grows to the left.
        return {double(cw) * ColumnaTecla(i) + (cw - MargenIzq) - tam.width(),
                double(ch) * FilaTecla(i) + (ch - MargenSup) - tam.height() + 6 * ty};
    case 2: {
        const Elipses e = IniciarElipses();
        return {(e.x[k - PrimeraPanel2] + 4) * tx, e.y[k - PrimeraPanel2] * ty - tam.height() / 2};
    }
    default: {
        const Cuadros q = IniciarCuadros();
        const int j = k - PrimeraPanel3;
        return {(q.x[j] + q.LadoCuadro) * tx - tam.width() - 3 * tx,
                (q.y[j] + q.LadoCuadro) * ty - tam.height() - 3 * ty};
    }
    }
}

QPointF CentrarImagen(int k, QSizeF tam, int cw, int ch, double tx, double ty)
{
    const int i = k - 1;
    switch (PanelDeTecla(k)) {
    case 1:
        // Centres on the key area, which is the cell less its gap; centring on the whole cell
        // would shift the picture right and down.
        return {double(cw) * ColumnaTecla(i) + ((cw - HuecoX) - tam.width()) / 2 + MargenIzq,
                double(ch) * FilaTecla(i) + ((ch - HuecoY) - tam.height()) / 2 + MargenSup};
    case 2: {
        const Elipses e = IniciarElipses();
        return {e.x[k - PrimeraPanel2] * tx - tam.width() / 2,
                e.y[k - PrimeraPanel2] * ty - tam.height() / 2};
    }
    default: {
        const Cuadros q = IniciarCuadros();
        const int j = k - PrimeraPanel3;
        // 18 is half the 36-pixel side of a square, and must follow LadoCuadro if that changes.
        return {(q.x[j] + 18) * tx - tam.width() / 2, (q.y[j] + 18) * ty - tam.height() / 2};
    }
    }
}

QPointF PosicionMarco(int k, QSizeF tam, int cw, int ch, double tx, double ty)
{
    const int i = k - 1;
    switch (PanelDeTecla(k)) {
    case 1:
        // On panels 1 and 3 the cursor starts at the key's corner whatever its size; only the
        // ellipses need tam, to centre it.
        return {double(ColumnaTecla(i)) * cw + MargenIzq, double(FilaTecla(i)) * ch + MargenSup};
    case 2: {
        const Elipses e = IniciarElipses();
        return {e.x[k - PrimeraPanel2] * tx - tam.width() / 2,
                e.y[k - PrimeraPanel2] * ty - tam.height() / 2};
    }
    default: {
        const Cuadros q = IniciarCuadros();
        return {q.x[k - PrimeraPanel3] * tx, q.y[k - PrimeraPanel3] * ty};
    }
    }
}

QPointF AnclaPanel(int k, int cw, int ch, double tx, double ty)
{
    const int i = k - 1;
    switch (PanelDeTecla(k)) {
    case 1:
        // The anchor is the centre of the key. Dividing by 2.0 keeps the half twip of an odd size.
        return {MargenIzq + double(cw) * ColumnaTecla(i) + (cw - HuecoX) / 2.0,
                MargenSup + double(ch) * FilaTecla(i) + (ch - HuecoY) / 2.0};
    case 2: {
        const Elipses e = IniciarElipses();
        return {e.x[k - PrimeraPanel2] * tx, e.y[k - PrimeraPanel2] * ty};
    }
    default: {
        const Cuadros q = IniciarCuadros();
        const int j = k - PrimeraPanel3;
        return {(q.x[j] + 18) * tx, (q.y[j] + 18) * ty};
    }
    }
}

} // namespace GeometriaVRN
