#include "Espera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool esperarHasta(const std::function<bool()> &cond, int ms)
{
    const QDeadlineTimer limite(ms);
    // Wakes the loop at the limit when nothing else happens.
    QTimer despertador;
    despertador.setSingleShot(true);
    despertador.start(ms);
    while (!cond()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
