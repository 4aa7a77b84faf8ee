#pragma once
// Module GESTTOT, what the automatic processes ask of the period browser's
// list without a user: the listed periods of a kind and span, and a new
// period made from a step's parameters. The list's rows are read as they
// are held, so neither its current row nor its selection moves.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace GESTTOT {

class ModeloPeriodos;

// The listed periods of kind Tipo whose start is not before Desde and whose
// end is not after Hasta, in list order. For kinds other than 5 Hasta
// stands for the last second of its day.
QList<qint32>
PeriodosListados(const ModeloPeriodos &Lista, int Tipo, const QDateTime &Desde, QDateTime Hasta);

// A period of the kind, start and end given as the three values of
// Parametros (a number and two dates, or texts of them), widened to the
// whole period of that kind, marked for stock, with that description; no
// existing period is looked for. Its number, or -1 when the parameters are
// not a kind and two dates or the database refused it (reported).
qint32 CrearPeriodo(const QVariantList &Parametros, const QString &Descr);

} // namespace GESTTOT
