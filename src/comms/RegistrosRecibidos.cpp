/*
 * Cuts the bytes of a received record into fixed-width items and turns each into a plain struct,
 * keeping no state between calls. The list readers drop the record's leading characters, then move
 * a view forward one item at a time, so field positions count from 1 within the item. Totals go
 * through item(), while document lines are read in place and stop at the first code below 1.
 */
#include "RegistrosRecibidos.h"

#include "Conversiones.h"
#include "RegistrosPLU.h"

#include <cmath>

namespace RegistrosRecibidos {
namespace {

qint64 entero(double v)
{
    return qint64(Conversiones::RedondeoBancario(v));
}

// A 16-bit integer field, as the devices' counters are.
int corto(double v)
{
    // Callers pass fields of at most four characters, so the value fits; a wider one would wrap,
    // 40000 becoming -25536.
    return int(qint16(entero(v)));
}

// Gives magnitud the sign of de, zero counting as positive: a kind 16 amount of -500 turns a
// weight of 1200 into -1200.
double signo(double magnitud, double de)
{
    return de < 0 ? -std::abs(magnitud) : std::abs(magnitud);
}

ItemTotal item(int tarea, QByteArrayView d)
{
    ItemTotal it;
    switch (tarea) {
    case 16:
        it.Codigo = qint32(entero(LeerNumero(d, 1, 4)));
        it.Imp = LeerCampoSigno(d, 5, 8);
        it.Pes = signo(LeerCampoSigno(d, 13, 8), it.Imp);
        it.Con = LeerCampoSigno(d, 21, 6);
        break;
    case 17:
        it.Imp = LeerCampoSigno(d, 19, 10);
        it.Sco = LeerCampoSigno(d, 29, 10);
        it.Pes = LeerCampoSigno(d, 39, 8);
        it.Con = LeerCampoSigno(d, 47, 6);
        break;
    case 18:
    case 19:
        // The field counts from 0, so "00" is slot 1; a missing field also reads as 0 and gives 1.
        if (tarea == 18)
            it.Puesto = corto(LeerCampoSigno(d, 1, 2) + 1);
        else
            it.Codigo = qint32(entero(LeerCampoSigno(d, 1, 2) + 1));
        it.Imp = LeerCampoSigno(d, 3, 10);
        it.Sco = LeerCampoSigno(d, 13, 10);
        it.Pes = LeerCampoSigno(d, 23, 8);
        it.Con = LeerCampoSigno(d, 31, 6);
        break;
    case 21:
        // Slot and hour share one field: 1423 gives Puesto 14 and Hora 23.
        it.Valor = corto(LeerCampoSigno(d, 1, 4));
        it.Puesto = it.Valor / 100;
        it.Hora = it.Valor % 100;
        it.Imp = LeerCampoSigno(d, 5, 10);
        it.Pes = LeerCampoSigno(d, 25, 8);
        it.Con = LeerCampoSigno(d, 33, 6);
        break;
    default:
        break;
    }
    return it;
}

} // namespace

// These lengths must match the positions item() reads: kind 16 is 4 + 8 + 8 + 6 = 26. Kind 21
// includes ten characters, 15 to 24, that item() skips.
int LargoItemTVO(int Tarea)
{
    switch (Tarea) {
    case 16:
        return 26;
    case 18:
    case 19:
        return 36;
    case 21:
        return 38;
    default:
        return 0;
    }
}

QList<ItemTotal> ItemsTVO(int Tarea, QByteArrayView dat)
{
    if (Tarea == 17)
        return {item(17, dat)};
    const int largo = LargoItemTVO(Tarea);
    if (largo == 0 || dat.size() <= 2)
        return {};
    QByteArrayView resto = dat.sliced(2);
    QList<ItemTotal> items;
    // Only kind 21 wants its first item whole.
    if (Tarea != 21 || resto.size() >= largo) {
        // The minimum lets a short first item through without slicing past the end.
        items.append(item(Tarea, resto.first(qMin<qsizetype>(largo, resto.size()))));
        resto = resto.size() > largo ? resto.sliced(largo) : QByteArrayView();
    }
    while (resto.size() >= largo) {
        items.append(item(Tarea, resto.first(largo)));
        resto = resto.sliced(largo);
    }
    return items;
}

LineasKLD LineasDocumentoKLD(QByteArrayView dat)
{
    constexpr int Largo = 23;
    LineasKLD r;
    QByteArrayView resto = dat.isEmpty() ? dat : dat.sliced(1);
    while (resto.size() >= Largo) {
        const qint64 codigo = entero(LeerCampoSigno(resto, 1, 7));
        if (codigo < 1) {
            // Only code 0 completes the document, and a blank code field also reads as 0. A
            // negative code, or running out of whole items, leaves Completo false.
            r.Completo = codigo == 0;
            break;
        }
        r.Lineas.append({qint32(codigo),
                         entero(LeerCampoSigno(resto, 8, 8)),
                         entero(LeerCampoSigno(resto, 16, 8))});
        resto = resto.sliced(Largo);
    }
    return r;
}

QList<LineaDoc> LineasPedidoTVO(QByteArrayView dat)
{
    constexpr int Largo = 20;
    QList<LineaDoc> lineas;
    QByteArrayView resto = dat.size() > 2 ? dat.sliced(2) : QByteArrayView();
    while (resto.size() >= Largo) {
        const qint64 codigo = entero(LeerCampoSigno(resto, 1, 4));
        if (codigo < 1)
            break;
        // The group sends the weight in grams, as the line keeps it.
        lineas.append({qint32(codigo),
                       entero(LeerCampoSigno(resto, 5, 8)),
                       entero(LeerCampoSigno(resto, 13, 8))});
        resto = resto.sliced(Largo);
    }
    return lineas;
}

} // namespace RegistrosRecibidos
