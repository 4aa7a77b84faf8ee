#pragma once
// What the devices send back, read into plain values: the items of a TORVA
// totals record, and the lines of a received order or inventory. Storing
// them is the manager's business.

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace RegistrosRecibidos {

// One totals item. Codigo is the PLU code (kind 16), the department (19) or
// the group itself (17, left 0 here); Puesto the operator slot (18, 21);
// Valor the slot x 100 + hour field of kind 21.
struct ItemTotal
{
    qint32 Codigo = 0;
    int Puesto = 0;
    int Hora = 0;
    qint32 Valor = 0;
    double Imp = 0;
    double Pes = 0;
    double Con = 0;
    double Sco = 0;
    bool operator==(const ItemTotal &) const = default;
};

// Length of one item of a TORVA totals record of kind Tarea (0 for a kind
// without items).
int LargoItemTVO(int Tarea);

// The items of the data of a TORVA totals record of kind 16, 18, 19 or 21
// (after its two leading characters), or the one item of a grand total (17,
// read from the first character). Kinds 16, 18 and 19 always read their
// first item, a short one with its missing fields as 0, and then every whole
// one; kind 21 reads whole items only; an item cut short at the end is not
// read.
QList<ItemTotal> ItemsTVO(int Tarea, QByteArrayView dat);

// One line of a received order or inventory: weight in grams.
struct LineaDoc
{
    qint32 Codigo = 0;
    qint64 Peso = 0;
    qint64 Unids = 0;
    bool operator==(const LineaDoc &) const = default;
};

// The lines of a KLD order or inventory record (one leading character, then
// items of 23): read up to an item whose code is below 1 or the end of the
// whole items. Completo is true when the record ended on code 0, the end of
// the document.
struct LineasKLD
{
    QList<LineaDoc> Lineas;
    bool Completo = false;
};
LineasKLD LineasDocumentoKLD(QByteArrayView dat);

// The lines of a TORVA order record (two leading characters, then items of
// 20), up to an item whose code is below 1 or the end of the whole items.
QList<LineaDoc> LineasPedidoTVO(QByteArrayView dat);

} // namespace RegistrosRecibidos
