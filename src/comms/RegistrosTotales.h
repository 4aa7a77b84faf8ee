#pragma once
// The totals records a KLD scale answers with (kinds 16 to 21), read into
// the row they leave in the inbox of received totals (LINK 0), and the row
// store every totals decoder shares.
//
// Every field is read as a signed decimal field (LeerCampoSigno); a record
// cut short reads its missing fields as 0.

#include "db/Recordset.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace RegistrosTotales {

// One row of a totals table, and how it goes in.
struct FilaTotal
{
    qint64 Codi = 0;
    int Hora = 0; // TOTOPHOR only
    qint64 Imp = 0;
    qint64 Pes = 0;
    qint32 Con = 0;
    qint64 Sco = 0;
    bool Sumar = false; // the totals add to the row's (operators), else replace them
    bool operator==(const FilaTotal &) const = default;
};

// A PLU record (kind 16). Todos: every PLU was asked for, not a range.
struct LecturaPLU
{
    std::optional<FilaTotal> Fila; // nothing to store
    qint64 Codigo = 0;             // the PLU the record is for
    qint32 Desde = 0;              // the code to go on from; -1: the scale has no more
    bool Progreso = false;         // a range reception moved to a new code
};
LecturaPLU LeerPLU(QByteArrayView dat, bool Todos);

// The grand total of a group (kind 17): CODI is the group's code; the second
// amount only on VRN groups (type 4).
FilaTotal LeerGranTotal(QByteArrayView dat, int TipoGrupo, int CodGrupo);

// One operator slot (kind 18): CODI is left to the caller (the slot's
// operator code); the totals add up.
FilaTotal LeerOperador(QByteArrayView dat);

// A department (kind 19) or an hour (kind 20).
FilaTotal LeerDepartamentoHora(QByteArrayView dat);

// An operator in an hour (kind 21). The slot and the hour are the ones the
// answer names; CODI is left to the caller. Slot 0 ends the scale's list; a
// slot outside 1 to MaxSlots stores nothing and ends it as well, so that no
// column is ever named from it.
struct LecturaOperadorHora
{
    std::optional<FilaTotal> Fila;
    int Slot = 0; // 1..MaxSlots when Fila or the hour is taken
    bool Fin = false;
    int Hora = 0;
};
LecturaOperadorHora LeerOperadorHora(QByteArrayView dat, int MaxSlots);

// The record code a scale answers a request of task kind Tarea with, or 0
// when it is not fixed.
int CodigoRespuesta(int Tarea, int TipoGrupo, bool Todos);

// The operator slot, department or hour a record of kinds 18 to 21 names
// (its first two digits).
int Numero(QByteArrayView dat);

// Whether a record of kind Tarea answers the request for Pedido, by the key
// the record carries: kind 16 the PLU asked for (Todos) or, for a block,
// a PLU from that code on, and code 0 (the end of a block list, or a PLU
// the scale does not hold); kinds 18 to 20
// the slot, department or hour asked for; kind 21 a slot and hour from
// Pedido (slot * 100 + hour) on, or the end (slot 0). A record for an
// earlier request answers nothing. The grand total carries no key.
bool Responde(int Tarea, bool Todos, QByteArrayView dat, qint64 Pedido);

// The GRUPOS column of an operator slot's code ("OP01_C"), or "" for a slot
// outside 1 to MaxSlots.
QString ColumnaOperador(int Slot, int MaxSlots);

// Stores f in the kind's table DatosRx (opened on its index Cols) under the
// key (LINK 0, Grupo, Codi[, Hora]): the row of the key is edited, or a new
// one added; the key is written in either case. PorHora: TOTOPHOR.
// Engine errors reach the caller; the row is then left as it was.
void GuardarFila(Recordset &DatosRx, int Grupo, const FilaTotal &f, bool PorHora);

} // namespace RegistrosTotales
