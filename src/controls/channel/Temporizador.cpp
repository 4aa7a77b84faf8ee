/*
 * Runs the control's timer on a single-shot QTimer, whose timeout is passed on as the Timer()
 * signal.
 */
#include "Temporizador.h"

#include <algorithm>

Temporizador::~Temporizador() = default;

TemporizadorQt::TemporizadorQt(QObject *parent)
    : Temporizador(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Temporizador::Timer);
}

void TemporizadorQt::setInterval(int ms)
{
    // A negative interval counts as 0, which fires as soon as the event loop is free.
    m_timer.setInterval(std::max(ms, 0));
}

int TemporizadorQt::interval() const
{
    return m_timer.interval();
}

void TemporizadorQt::setEnabled(bool activo)
{
    if (!activo)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

bool TemporizadorQt::enabled() const
{
    return m_timer.isActive();
}
