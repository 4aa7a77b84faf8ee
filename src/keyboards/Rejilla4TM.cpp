/*
 * Converts between the cells of a two-row keyboard and 0-based key indexes, stepping over the two
 * gap columns, and finds the cell under a mouse point.
 */
#include "Rejilla4TM.h"

#include "Conversiones.h"

#include <cmath>

namespace Rejilla4TM {

int IndiceTecla(int col, int fila)
{
    if (col < 0 || col >= Columnas || fila < 0 || fila >= Filas || EsHueco(col))
        return -1;
    // Columns after the gap move back by two: column 9 of row 1 is index 14 + 7 = 21, which
    // ColumnaTecla turns back into 9.
    return fila * TeclasPorFila + (col <= 6 ? col : col - 2);
}

int ColumnaTecla(int i)
{
    const int c = i % TeclasPorFila;
    return c < 7 ? c : c + 2;
}

int FilaTecla(int i)
{
    return i / TeclasPorFila;
}

PosicionRaton SeguirRaton(double x, double y, int ancho, int alto)
{
    PosicionRaton p;
    if (ancho <= 0 || alto <= 0)
        return p;
    const int xi = int(Conversiones::RedondeoBancario(x));
    const int yi = int(Conversiones::RedondeoBancario(y));
    p.col = int(std::floor(double(xi) / ancho));
    p.fila = int(std::floor(double(yi) / alto));
    p.dx = xi - ancho * p.col;
    p.dy = yi - alto * p.fila;
    // The cell range must be checked too, since flooring gives a point left of the picture column
    // -1 with a positive offset.
    p.dentro = p.dx > Margen && p.dy > Margen && p.dx < ancho - Margen && p.dy < alto - Margen &&
               p.col >= 0 && p.col < Columnas && p.fila >= 0 && p.fila < Filas;
    return p;
}

} // namespace Rejilla4TM
