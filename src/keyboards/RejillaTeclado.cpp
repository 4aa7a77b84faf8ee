/*
 * Answers hit tests and places key marks for a grid keyboard whose keys are numbered down the
 * columns. The constructor copies the model and fixes the cell size; the key count is looked up
 * again at each test. SeguirRaton finds the cell and then asks EnZonaActiva and TeclaUsable
 * whether it counts as a key, while the placement methods all start from Celda.
 */
#include "RejillaTeclado.h"

#include "Conversiones.h"
#include "Glob740AjustesVarios.h"

#include <cmath>

namespace {

int redondear(double v)
{
    return int(Conversiones::RedondeoBancario(v));
}

} // namespace

int ModeloTeclado::numTeclas() const
{
    // An element outside the table gives 0 keys, which makes TeclaUsable false for every cell.
    return elemento >= 1 && elemento < int(GLOB740::TeclasModelo.size())
               ? GLOB740::TeclasModelo[std::size_t(elemento)]
               : 0;
}

RejillaTeclado::RejillaTeclado(const ModeloTeclado &m, int anchoTw, int altoTw)
    : m_m(m)
    , m_ancho(anchoTw / m.columnas)
    , m_alto(altoTw / m.filas)
{}

bool RejillaTeclado::TeclaUsable(int col, int fila) const
{
    if (col < 0 || fila < 0 || col >= m_m.columnas || fila >= m_m.filas ||
        fila >= m_m.teclasPorColumna)
        return false;
    const int n = NumeroTecla(col, fila);
    return n >= 1 && n <= m_m.numTeclas() && !m_m.celdasFijas.contains(QPoint(col, fila));
}

bool RejillaTeclado::EnZonaActiva(double dx, double dy) const
{
    const QMargins &m = m_m.margen;
    return dx > m.left() && dy > m.top() && dx < m_ancho - m.right() && dy < m_alto - m.bottom();
}

PosicionRaton RejillaTeclado::SeguirRaton(double x, double y) const
{
    PosicionRaton p;
    if (m_ancho <= 0 || m_alto <= 0)
        return p;
    const int xi = redondear(x);
    const int yi = redondear(y);
    // Floor division: a point left of or above the picture is no cell.
    p.col = int(std::floor(double(xi) / m_ancho));
    p.fila = int(std::floor(double(yi) / m_alto));
    p.dx = xi - m_ancho * p.col;
    p.dy = yi - m_alto * p.fila;
    // The wide key's right cell is reported as its left neighbour, before TeclaUsable is asked.
    // The offsets stay relative to the cell really under the mouse.
    if (m_m.teclaAncha && p.col == m_m.columnas - 1 && p.fila == m_m.filas - 1)
        --p.col;
    p.dentro = EnZonaActiva(p.dx, p.dy) && TeclaUsable(p.col, p.fila);
    return p;
}

QPoint RejillaTeclado::Celda(int n) const
{
    const int k = n - 1;
    return {m_ancho * ColumnaTecla(k), m_alto * FilaTecla(k)};
}

QPoint RejillaTeclado::PonIcono(int n) const
{
    return Celda(n) + QPoint(m_m.margen.left(), m_m.margen.top());
}

QPoint RejillaTeclado::PonNumero(int n, QSize tam) const
{
    return Celda(n) + QPoint(m_ancho - m_m.margen.right() - tam.width(),
                             m_alto - m_m.margen.bottom() - tam.height());
}

QPoint RejillaTeclado::CentrarImagen(int n, QSize tam) const
{
    const int k = n - 1;
    const QMargins &m = m_m.margen;
    double x = Celda(n).x() + ((m_ancho - m.left() - m.right()) - tam.width()) / 2.0 + m.left();
    const double y =
        Celda(n).y() + ((m_alto - m.top() - m.bottom()) - tam.height()) / 2.0 + m.top();
    if (m_m.teclaAncha && ColumnaTecla(k) == m_m.columnas - 2 && FilaTecla(k) == m_m.filas - 1)
        x += m_ancho / 2.0;
    return {redondear(x), redondear(y)};
}
