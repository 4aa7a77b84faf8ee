#pragma once
// What the PLU browser writes, without its windows: a row of its list
// corrected in place, the base prices of its price grid, the whole price
// matrix of CambioPrecios, and the marks each leaves in Cross so the scale
// groups learn of the change. Engine errors reach the caller as ErrorBD and
// then nothing is marked.

#include "db/BaseDatos.h"

#include <QString>

#include <array>
#include <optional>

namespace EdicionPLUs {

// A row of the list as the user left it.
struct ValoresFila
{
    qint32 codigo = 0;
    QString nombre;
    qint64 precio = 0; // base price, tariff 0
    int depto = 0;
    int formato = 0;
};

// The number at the start of a text (0 when it starts with none).
qint32 NumeroInicial(const QString &texto);

// A price typed in the list: an empty text is 0, a number is scaled to the
// smallest unit of the storage currency (12,34 gives 1234 with 2 decimals);
// anything else, and a price beyond GLOB740::PrecioMaximo, gives nullopt.
std::optional<qint64> PrecioTecleado(const QString &texto);

// The checks before a row is written: a name longer than 20 characters is
// cut; a department outside 1-40 refuses a code of 3 or more (10031) and
// becomes 1 for codes 1 and 2; with a department of 1-40, a label format
// outside 1-20 refuses the row (10032). 0 when the row may be written, else
// the string number of the field at fault.
int ComprobarFila(ValoresFila &v);

// Writes the corrected row of PLU (seccion, codigoViejo) in place, so that a
// new code carries its stock rows along. Then every mark of the PLU goes
// (it counts as changed for every group and the section is noted), and a
// changed code leaves the old one to be deleted in every group of type 1 or 4
// of the section. False when the PLU is no longer there.
bool GuardarFila(const BaseDatos &Db, int seccion, qint32 codigoViejo, const ValoresFila &v);

// Writes the eight base prices (price 0 of tariffs 0-7) of PLU (seccion,
// codigo) when one of them differs from the stored one, and then clears the
// PLU's marks so a transmission of changes sends it. True when written.
bool EscribirPrecios(const BaseDatos &Db,
                     int seccion,
                     qint32 codigo,
                     const std::array<qint64, 8> &precios);

// Writes the whole price matrix (element t + 8 p) of the PLU; no marks.
bool CambiarPrecios(const BaseDatos &Db,
                    int seccion,
                    qint32 codigo,
                    const std::array<qint64, 24> &precios);

} // namespace EdicionPLUs
