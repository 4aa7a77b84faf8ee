/*
 * Arms a precise one-shot timer; its time-out calls alVencer when set.
 */
#include "TemporizadorEnlace.h"

TemporizadorEnlaceQt::TemporizadorEnlaceQt()
{
    t.setSingleShot(true);
    t.setTimerType(Qt::PreciseTimer);
    QObject::connect(&t, &QTimer::timeout, [this] {
        if (alVencer)
            alVencer();
    });
}
