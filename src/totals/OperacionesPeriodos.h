#pragma once
// Module GESTTOT, the operations the period browser runs on the periods
// selected in its list: accumulating them into their week, month or year
// and undoing it, summing them into one period, and applying their sales to
// stock or taking them back. The browser's buttons run them with questions
// and messages; the automatic processes run them silent, where every
// question has a fixed answer, nothing is shown and only the result counts.
//
// Periods are given by number, in the order of the selection, and read
// afresh from COLUMNA; a number no longer stored is passed over.

#include "Dialogos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class ErrorBD;

namespace GESTTOT {

// The request kind under which the stock dialogs answer the question asked
// before a period not marked for stock is processed (OK: process it anyway;
// Cancel: leave it).
inline const QString kNoStkBleDecide = QStringLiteral("NoStkBle.Decide");

// Whether period Link (from F1 to FF) may be accumulated into kind Tipo:
// 0 yes; 1 another period overlapping it is accumulated into that kind
// already; 2 this period is.
int EstadoAcumulado(qint32 Link, const QDateTime &F1, const QDateTime &FF, int Tipo);

// The destination of a sum, as the confirmation shows it and gives it back.
struct DestinoSuma
{
    int Tipo = 5;
    QDateTime Desde;
    QDateTime Hasta;
    QString Descr;
    qint32 Link = -1; // below 1: not created yet
};

class OperacionesPeriodos
{
public:
    // What the window lends: the wait cursor (on and off; it is off while
    // a question is asked) and the confirmation of a sum, which gives the
    // description of a destination still to be made and whether the user
    // accepted.
    std::function<void(bool)> Espera;
    std::function<bool(DestinoSuma &)> ConfirmarSuma;

    // Accumulates every period into kind Tipo (2 to 4), skipping one
    // already accumulated (message 10311) and asking 10312 before one that
    // overlaps another accumulated period (silent: accumulated). Result:
    // false when any accumulation tried failed.
    void AcumularEn(bool Silencio, int Tipo, const QList<qint32> &Links, bool &Result);
    // Takes every period back out of kind Tipo; the result is the last one's.
    void DesacumularDe(int Tipo, const QList<qint32> &Links, bool &Result);

    // Sums every period into the one their span forms: a day, week, month
    // or year when the span is exactly that period, else kind 5 from the
    // first start to the last end; confirmed by the user unless silent (silent: created when
    // missing, not for stock). One transaction. Returns the kind the list
    // should show afterwards, 0 when the sum ended before summing (no
    // selection, cancelled, no destination).
    int SumarSelec(bool Silencio, const QList<qint32> &Links, bool &Result);

    // Applies the periods' sales to stock (Deshacer: takes them back),
    // asked first unless silent. A period not marked for stock is skipped
    // silent (result false) and otherwise processed only when the user
    // chooses to, which marks it in the same transaction. The result is the
    // last period's. Returns false when it ended before processing (no
    // selection, cancelled).
    bool StockSelec(bool Silencio, bool Deshacer, const QList<qint32> &Links, bool &Result);

private:
    void espera(bool activa);
    // An engine error ends the operation: reported, result false.
    void fallo(const ErrorBD &e, bool &Result);
    // No periods: message 10345 unless silent, result false.
    bool sinSeleccion(bool Silencio, const QList<qint32> &Links, bool &Result);
    // A question, asked without the wait cursor.
    Dialogos::Contestacion preguntar(const Dialogos::Peticion &p);
    int preguntar(const QString &texto, int estilo);
    bool decidirNoProcesable();

    bool m_espera = false;
};

} // namespace GESTTOT
