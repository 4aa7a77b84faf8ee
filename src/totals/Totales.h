#pragma once
// Module GESTTOT, the totals store: the six total kinds (16 PLU, 17 grand
// total, 18 operator, 19 department, 20 hour band, 21 operator per hour
// band), each with its table, stored query, exchange-file code and session
// columns; the counter arithmetic of one row; the merge of one period's rows
// into another; the deletion of a group's rows of one kind.
//
// A totals row belongs to a period (LINK is the period's number) or to the
// inbox (LINK 0). Its key is (LINK, GRUPO, CODI), and (LINK, GRUPO, CODI,
// HORA) in TOTOPHOR; its counters CON, PES (grams), IMP and SCO (smallest
// unit of the storage currency). A row has no section of its own: it is its
// group's.

#include "db/Recordset.h"

#include <QString>
#include <QVariant>

namespace GESTTOT {

// Lookups by total kind; "" for a kind outside 16 to 21.
QString TablaTotal(int Tipo);    // TOTPLU ... TOTOPHOR
QString ConsultaTotal(int Tipo); // QNTPLU ... QNTOPH
QString CodigoTotal(int Tipo);   // "01" ... "04", "06", "07": there is no "05"
QString ColumnaDesde(int Tipo);  // DD_PLU ... DD_OPH of Sesiones
QString ColumnaHasta(int Tipo);  // HT_PLU ... HT_OPH
QString ColumnaSesion(int Tipo); // SS_PLU ... SS_OPH

// The factor of an optional sign: -1 only for a boolean true; +1 for false,
// for nothing and for any other value (the number -1 included).
int Factor(const QVariant &Signo);

// Writes CON, PES, IMP and SCO of Destino's pending AddNew or Edit from the
// current row of Origen times the factor of Signo: replaced when Reemplazar
// is not 0, otherwise added to the present value (Null counting as 0). A
// Null source counter leaves the destination counter Null.
void SumarContadores(Recordset &Destino,
                     const Recordset &Origen,
                     int Reemplazar,
                     const QVariant &Signo = {});

// -1, 0 or 1 as the key of Rs1's current row is lower than, equal to or
// higher than Rs2's: GRUPO first, then CODI (then HORA).
int MismaClave(const Recordset &Rs1, const Recordset &Rs2);
int MismaClaveHora(const Recordset &Rs1, const Recordset &Rs2);

// Sets the key of the row being edited.
void CopiarClave(Recordset &Rs, int Grupo, qint32 Codigo, qint32 Link);
void CopiarClaveHora(Recordset &Rs, int Grupo, int Codigo, int Hora, qint32 Link);

// Adds (or, with Signo true, subtracts) every totals row of period
// LinkOrigen into period LinkDestino, kinds PrimerRx to UltimoRx and always
// TOTOPHOR: a row whose key the destination has gets the counters added, any
// other becomes a new row with the source counters times the factor;
// destination rows without a source row and the source itself stay as they
// are. The whole merge is one transaction (a savepoint inside the caller's):
// an engine error rolls it back and reaches the caller as ErrorBD, with Ok
// false. Ok is true when every table has been merged.
void AcumularTotales(qint32 LinkDestino, qint32 LinkOrigen, bool &Ok, const QVariant &Signo = {});
// The same for TOTOPHOR alone.
void AcumularPorHoras(qint32 LinkDestino, qint32 LinkOrigen, bool &Ok, const QVariant &Signo = {});

// Deletes group Grupo's rows of kind Tipo in period Link. For the inbox
// (Link 0) the kind's interval in Sesiones starts again at the group's last
// zeroing (PZERO) and has no end yet. A kind outside 16 to 21 changes
// nothing. One transaction; engine errors reach the caller.
void BorrarTotales(qint32 Link, int Grupo, int Tipo);

// The PLU rows a reader of QLINK, QNTPLU or QNFPLU restricts itself to: the
// rows of period Valor (PorPeriodo true), or those of item code Valor in
// every period. The reader adds Sql to its own WHERE clause and binds
// Parametros; QLINK itself stays all of TOTPLU, so two windows open at once
// never see each other's rows.
struct FiltroTotales
{
    QString Sql;
    QVariantList Parametros;
};
FiltroTotales AbrirTotalesPeriodo(qint32 Valor, bool PorPeriodo);

} // namespace GESTTOT
