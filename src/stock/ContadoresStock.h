#pragma once
// The six stock counters of one article in one warehouse (a MovsAlm row)
// and the 32-bit arithmetic every stock movement keeps to. The database
// holds wider integers than the counters are: a counter that would leave
// the signed 32-bit range is an overflow error (ErrorVB 6) and nothing is
// written.

#include "db/BaseDatos.h"

#include <QString>

namespace ContadoresStock {

// Column names of counters 1 to 6: Inicial, Entrada, Compra, Salida, Venta,
// Merma; any other number gives "".
QString Nombre(int n);

// v as a 32-bit counter; overflow error when it does not fit.
qint32 Ajustar(qint64 v);

// The SQL condition of one article's row, with its three values bound in
// the order warehouse, section, code.
QString CondicionFila();

// Inserts the article's row in warehouse alm with counter campo = valor,
// the other five 0 and tag Null; true when a row was inserted (false when the
// keys or relations refuse it).
bool Insertar(
    BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, const QString &campo, qint32 valor);

// Adds cantidad to counter campo of the article's row in warehouse alm,
// creating the row (the other counters 0, tag Null) when it is missing.
// True when a row was changed or inserted; a row the keys or relations
// refuse (an article no longer in PLUSES, a warehouse that does not exist)
// changes nothing and gives false.
bool Sumar(
    BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, const QString &campo, qint64 cantidad);

// Sets the stock of the article's row in warehouse alm to s by writing
// Merma from the counters as stored (computed by the database, so movements
// booked since they were read are kept) and tag; the number of rows changed,
// 0 when the article has no row there.
qint64
FijarStock(BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, qint32 s, const QVariant &tag = {});

// Deletes the counter rows whose six counters are all 0: of warehouse alm,
// or of every warehouse when alm is null.
void PurgarVacios(BaseDatos &db, const QVariant &alm = {});

} // namespace ContadoresStock
