#pragma once
// What the group tree (and the set-up wizard) does to stored groups as a
// whole: delete one with everything that hangs on its number, carry a new
// number into those rows, copy one with its devices, and rename or renumber
// one through its tree label. Each runs in one transaction (a savepoint
// inside a caller's), so a failure leaves every table as it was; engine
// errors reach the caller as ErrorBD unless said otherwise.

#include "NodosArbol.h"

#include <QString>

class BaseDatos;

namespace OperacionesGrupo {

// Deletes the group's GRUPOS row and with it its devices (BZAS), its session
// row (Sesiones), its pending PLU marks (Cross), its offers (OFERTAS) and its
// received totals not yet filed in a period (LINK 0). Totals filed in
// periods and stock documents stay as history. False when no group has that
// number.
bool BorrarGrupo(BaseDatos &Db, int Codigo);

// Whether any of the six totals tables still holds rows under that group
// number (a deleted group's history).
bool TieneTotales(BaseDatos &Db, int Codigo);

// The number for a new group: the one after the highest stored, skipping
// numbers that still hold totals, so that no new group takes over a deleted
// one's. 1 for an empty table with no totals.
int NumeroLibre(BaseDatos &Db);

// The message that refuses such a number for a group.
QString AvisoNumeroConTotales(int Codigo);

// Carries a group's new number into the rows that name it: devices, session,
// marks, offers, order and inventory headers and the six totals tables.
void RenumerarGrupo(BaseDatos &Db, int Viejo, int Nuevo);

struct Copia
{
    enum Estado { Hecha, SinOrigen, FueraDeRango };
    Estado estado = SinOrigen;
    int codigo = 0; // the new group's number (the would-be number when out of range)
    QString nombre; // text 10766 with the source's name
    int tipo = 0;   // the source's group type
};

// Copies group Origen with its devices into section Seccion under the next
// free number (NumeroLibre), named "Copia de" + the source's name. The
// copy gets no session row: saving it in an editor adds one. A number past
// the highest a group key holds copies nothing (FueraDeRango).
Copia CopiarGrupo(BaseDatos &Db, int Seccion, int Origen);

// Stores an edited label of group Codigo (number and name, or name only);
// a new number is carried into the group's rows (RenumerarGrupo) in the same
// transaction. A new number that no group has but totals still hold is
// refused with the reason in aviso. Engine errors come back in the result.
NodosArbol::Renombre RenombrarGrupo(BaseDatos &Db, int Codigo, const NodosArbol::Etiqueta &e);

} // namespace OperacionesGrupo
