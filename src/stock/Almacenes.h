#pragma once
// The set of warehouses. It owns the ALMACEN rows (creation, deletion, the
// next free code, the list, a name back to its code), hands out a loaded
// Almacen for a code, lists the stock summed over every warehouse and takes
// a totals period's sales off the stock of each selling group's warehouse.
// Its creation repairs warehouses and groups: a warehouse always exists
// afterwards and every group without one gets one of its own.
//
// There is one collection, LosAlmacenes, made at start-up (Crear) and kept
// to the end; it is also the totals' stock discount (GLOB740::LosAlmacenes).
// Every member reads the database afresh; nothing is cached.

#include "Almacen.h"
#include "Glob740Almacenes.h"

#include <QDateTime>

// One warehouse of the list: its code, name and dates as stored (a
// QDateTime or Null).
struct EntradaAlmacen
{
    qint32 codigo = 0;
    QString nombre;
    QVariant fchIni;
    QVariant fchReg;
};

class Almacenes : public DescuentoVentas
{
public:
    // Runs the start-up repair.
    Almacenes();

    // The collection made at start-up, null before.
    static Almacenes *LosAlmacenes();
    // Makes the one collection (running the repair) and sets it as the
    // totals' stock discount.
    static void Crear();

    // Warehouse cod loaded, or nothing when there is none.
    std::unique_ptr<::Almacen> Almacen(qint32 cod);
    // The highest code plus 1 (1 for an empty table); with 32767 in use, the
    // lowest free code above 0 (0 when every code is taken).
    qint16 Siguiente();
    // Creates warehouse cod named nom (both dates Null); nothing when the
    // code is taken or out of 16 bits, or another warehouse has the same name
    // once blanks are removed and letters upper-cased.
    std::unique_ptr<::Almacen> Nuevo(qint32 cod, const QString &nom);
    // Deletes warehouse cod with its counter rows; false when there is none,
    // or a group, a note or an order still names it.
    bool Eliminar(qint32 cod);
    // Every warehouse in code order.
    QList<EntradaAlmacen> Lista();
    // Every PLU (of section Secc when above 0) with its counters summed over
    // every warehouse; cMovs 1 only stock not 0, 2 only any counter not 0;
    // Orden 0 by section and code, 1 by name.
    QList<FilaStock> ListaStock(qint32 Secc, qint16 cMovs, qint16 Orden);
    // Adds delta times the PLU sales of period col to Venta of the selling
    // group's warehouse and delta to the period's stkADO, in one transaction.
    // False, nothing changed, when the period has no row or is not stockable.
    bool DescontarVenta(qint32 col, qint16 delta) override;
    // The first warehouse, in code order, whose name equals nom in any
    // letter case; 0 when none.
    qint32 CodigoAlmacen(const QString &nom);

private:
    void RevisarAlmacenes();
};
