#pragma once
// How the list models show a long query a part at a time: the first rows
// come from the recordset at once, the rest in steps as the view scrolls.

#include "Recordset.h"

#include <QList>
#include <QVariantList>
#include <QtGlobal>

namespace LecturaLotes {

// Rows read at first, and at least per step while the view scrolls.
inline constexpr int kLote = 256;

// Where a step from a list of tenidas rows stops: it reads as many rows as
// the list holds (at least kLote), so scrolling through a large list takes
// few steps.
inline int Tope(qsizetype tenidas)
{
    return int(tenidas) + qMax(kLote, int(tenidas));
}

// Reads rows of rs with leer, moving on after each, until tenidas and the
// rows read make hasta or rs ends; quedan says whether rows are left (it
// must say so on entry).
template<class Fila, class Lector>
QList<Fila> Leer(Recordset &rs, bool &quedan, qsizetype tenidas, qsizetype hasta, Lector leer)
{
    QList<Fila> nuevas;
    while (quedan && tenidas + nuevas.size() < hasta) {
        nuevas.append(leer());
        rs.MoveNext();
        quedan = !rs.Eof();
    }
    return nuevas;
}

// Every field of rs's current row, in order.
inline QVariantList Fila(const Recordset &rs)
{
    const int n = rs.FieldCount();
    QVariantList fila;
    fila.reserve(n);
    for (int c = 0; c < n; ++c)
        fila << rs.Fields(c).Value();
    return fila;
}

} // namespace LecturaLotes
