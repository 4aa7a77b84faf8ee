#include "Espera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool esperarHasta(const std::function<bool()> &cond, int ms)
{
    const QDeadlineTimer limite(ms);
    // Wakes the loop at the limit when nothing else happens. A coarse timer
    // may fire a little early, so it is armed again for whatever is left.
    QTimer despertador;
    despertador.setSingleShot(true);
    despertador.setTimerType(Qt::PreciseTimer);
    while (!cond()) {
        if (limite.hasExpired())
            return false;
        if (!despertador.isActive())
            despertador.start(int(qMax<qint64>(1, limite.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
