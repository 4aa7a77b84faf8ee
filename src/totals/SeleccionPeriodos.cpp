/*
 * Picks listed periods by kind and span, and creates one from loosely typed parameters, for
 * processes that run without a user. Both work on exact moments: the span is compared with the
 * listed rows' own bounds, and the parameters become dates that NuevoPeriodo widens.
 */
#include "SeleccionPeriodos.h"

#include "Conversiones.h"
#include "ModeloPeriodos.h"
#include "Periodos.h"

namespace GESTTOT {

namespace {

// A date given as a date or as its text; invalid when it is neither.
QDateTime fecha(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString:
        return Conversiones::CDate(v.toString());
    default:
        return {};
    }
}

} // namespace

QList<qint32>
PeriodosListados(const ModeloPeriodos &Lista, int Tipo, const QDateTime &Desde, QDateTime Hasta)
{
    // Kinds 1 to 4 end at 23:59:59, so a Hasta of 31 March at midnight would otherwise leave out a
    // period ending that day.
    if (Tipo != 5)
        Hasta = QDateTime(Hasta.date(), QTime(23, 59, 59));
    QList<qint32> v;
    for (int f = 0; f < Lista.rowCount(); ++f) {
        if (Lista.Valor(f, ModeloPeriodos::cTipo).toInt() != Tipo)
            continue;
        const QDateTime f1 = Lista.Valor(f, ModeloPeriodos::cFecha1).toDateTime();
        const QDateTime ff = Lista.Valor(f, ModeloPeriodos::cFechaF).toDateTime();
        if (f1 >= Desde && ff <= Hasta)
            v << Lista.Link(f);
    }
    return v;
}

qint32 CrearPeriodo(const QVariantList &Parametros, const QString &Descr)
{
    if (Parametros.size() < 3)
        return -1;
    bool ok = false;
    const int tipo = Conversiones::CInt(Parametros[0], &ok);
    QDateTime desde = fecha(Parametros[1]);
    QDateTime hasta = fecha(Parametros[2]);
    // One unusable value stops the creation before a row is written.
    if (!ok || !desde.isValid() || !hasta.isValid())
        return -1;
    return NuevoPeriodo(tipo, desde, hasta, true, Descr);
}

} // namespace GESTTOT
