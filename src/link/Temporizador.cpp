/*
 * Arms a precise one-shot timer; its time-out calls alVencer when set.
 */
#include "Temporizador.h"

TemporizadorQt::TemporizadorQt()
{
    t.setSingleShot(true);
    t.setTimerType(Qt::PreciseTimer);
    QObject::connect(&t, &QTimer::timeout, [this] {
        if (alVencer)
            alVencer();
    });
}
