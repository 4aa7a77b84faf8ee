#pragma once
// The totals records a cash register sends after a request (PLU totals 2057,
// grand total and departments 2060), read into the rows they add to the
// inbox of received totals (LINK 0). A group's registers add up into one set
// of rows: every row adds to the one of its key.
//
// Positions are 1-based. Quantities come in thousandths and are kept as
// whole units, halves rounded to the even one.

#include "RegistrosTotales.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace RegistrosCaja {

// A register's PLU totals record: barcode (3, 13 digits), quantity in
// thousandths (16, 10, signed) and amount (26, 10, signed). The quantity
// takes the amount's sign.
struct LecturaPLU
{
    qint64 Barras = 0;
    qint64 Imp = 0;
    qint32 Con = 0;
};
LecturaPLU LeerPLU(QByteArrayView dat);

// A PLU of the barcode-ordered selection.
struct BarrasPLU
{
    qint64 Bar = 0;
    qint32 Codigo = 0;
};

// The PLU a barcode books on, searching the selection (ordered by barcode)
// for its first barcode at or above b: that PLU when the barcode is b,
// otherwise PLU 2 (sales of barcodes no PLU carries). None when no barcode
// lies at or above b, or when that PLU is outside Desde..Hasta.
std::optional<qint32>
PLUDeBarras(const std::vector<BarrasPLU> &Seleccion, qint64 b, qint32 Desde, qint32 Hasta);

// The row of a PLU totals record booked on Codigo; none when it carries
// neither amount nor quantity.
std::optional<RegistrosTotales::FilaTotal> FilaPLU(const LecturaPLU &r, qint32 Codigo);

// A grand-total record (type at 1, 4 digits; count at 7 and amount at 17,
// 10 each, signed): only types 12 and 17 give a row, under CODI CodGrupo.
std::optional<RegistrosTotales::FilaTotal> LeerGranTotal(QByteArrayView dat, int CodGrupo);

// A department record (type 1 at 1, 4 digits; department at 5, 2 digits;
// quantity in thousandths at 7 and amount at 17, 10 each, signed). A record
// of another type, or one without amount but with a quantity above 0, gives
// no row.
std::optional<RegistrosTotales::FilaTotal> LeerDepartamento(QByteArrayView dat);

} // namespace RegistrosCaja
