#pragma once
// Module GESTTOT, the totalization periods: table COLUMNA (one row per
// period: LINK its number from 1 up, TIPO 1 day, 2 week, 3 month, 4 year,
// 5 other, FECHA1 and FECHAF its first and last moment, DESCR, the marks
// ACUM2 to ACUM4 of its accumulation into its week, month and year, stkABLE
// and the count stkADO of its applications to stock), the period kinds'
// names and date formats, the period boundaries, and the creation, search,
// deletion, description and accumulation of periods.
//
// Moments are whole seconds: a period of kinds 1 to 4 runs from 00:00:00 of
// its first day to 23:59:59 of its last, so the seeks on index INTV (TIPO,
// FECHA1, FECHAF) match exactly. Weeks run from Monday to Sunday whatever
// the regional settings say.

#include "db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace GESTTOT {

// The kind's name (DIARIO ...) and date format for Conversiones::Format;
// kinds other than 1 to 4 take those of kind 5.
QString NombreTipoPeriodo(int Tipo);
QString FormatoTipoPeriodo(int Tipo);

// Widens Desde to the period of kind Tipo that holds it: Desde its first
// moment, Hasta its last. Kinds other than 1 to 4 change neither.
void LimitesPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta);

// Creates the period (dates widened as LimitesPeriodo does) with the next
// number after the highest and returns it; on an engine error the message
// is shown, nothing is written and the result is -1.
qint32 NuevoPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta, bool Stock, const QString &Descr);

// The number and description of the period of that kind and (widened)
// dates; -1 when there is none (kind 5: the dates must match exactly).
qint32 BuscarPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta, QString &Descr);

// Deletes period Link and, in one transaction, its totals rows: of every
// kind when Tipo is below 1, of total kind Tipo alone otherwise (a kind
// outside 16 to 21 then changes nothing and gives Ok false). Ok is true
// also when no period has that number; false, all rolled back, on an
// engine error.
void BorrarPeriodo(qint32 Link, int Tipo, bool &Ok);
// Finds the period of that kind and dates and deletes it with its rows of
// every kind; Ok is left alone when there is none.
void BorrarPeriodoDe(int Tipo, QDateTime &Desde, QDateTime &Hasta, bool &Ok);

// The one-line description: Desde in the kind's format (for kind 5 also
// " --- " and Hasta), four blanks and the kind's name in parentheses.
QString DescribirPeriodo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta);

// Writes Valor into ACUM2, ACUM3 or ACUM4 of Rs's current COLUMNA row for
// Tipo 2, 3 or 4; any other Tipo and any engine error change nothing.
void MarcarAcumulado(Recordset &Rs, int Tipo, bool Valor);

// Adds the period of Rs's current COLUMNA row into the period of kind Tipo
// (2, 3 or 4) that holds it, made empty when missing, and marks it; false
// when the period does not lie within one such period, is of that kind
// itself, or the merge failed (rolled back, reported, mark unchanged).
bool AcumularPeriodo(int Tipo, Recordset &Rs);
// Takes a marked period back out of its period of kind Tipo and clears the
// mark; false, and nothing changed, when the mark is not set.
bool DesacumularPeriodo(int Tipo, Recordset &Rs);

// Accumulates period Link into the kinds whose flag is true and, when Stock
// is negative, applies its sales to stock -Stock times; each flag comes back
// as the result of its step and Stock as -1 when the sales were applied, 0
// when not. Nothing changes when the period does not exist.
void AcumularTodo(qint32 Link, bool &Semana, bool &Mes, bool &Anno, int &Stock);
// Undoes every accumulation of period Link and every application of its
// sales to stock, and says what it undid (Stock -1 when the stock was taken
// back), so that AcumularTodo with the same variables redoes it: applied
// to stock once, whatever the period's stkADO was.
void DesacumularTodo(qint32 Link, bool &Semana, bool &Mes, bool &Anno, int &Stock);

} // namespace GESTTOT
