#pragma once
// The scheduler's decisions, apart from the links and the tick: which
// channel a task may go out on, whether it has no channel at all, whether
// its retries are spent, and whether a failed task is tried again at once.
// It reads the queue and the channel table the manager keeps; the manager
// acts on its answers.

#include "ColaTareas.h"
#include "TareaCom.h"

#include <QList>
#include <QStringList>

class PlanComm
{
public:
    // Ticks between the retries of a task.
    static constexpr int TicsReintento = 3;

    PlanComm(const ColaTareas &cola, const QList<UsoCanal> &canales, const QStringList &telef)
        : m_cola(cola)
        , m_canales(canales)
        , m_telef(telef)
    {}

    // The automatic processes watch the queue: their retry limit, and
    // whether tasks whose retries are spent are given up.
    void Vigilar(int maxReintentos, bool borrarFallidas);
    bool HayVigilante() const { return m_hayVigilante; }
    bool BorrarFallidas() const { return m_borrarFallidas; }

    // The task failed more often than its limit allows (the watcher's, or
    // the manual one).
    bool ReintentosAgotados(const TareaCom &t) const;
    // A failed task is tried again at once, not after the retry wait: an
    // interrupted one under a watcher.
    bool ReintentoEnSeguida(const TareaCom &t) const;
    // The channel a modem or device-server task goes out on, -1 to wait.
    int CanalParaDestino(const TareaCom &t) const;
    // The task waits for a channel that no channel setting provides.
    static bool SinCanal(const TareaCom &t);
    // Whether two link names lead to the same place.
    static bool MismoDestino(const QString &a, const QString &b);

private:
    const ColaTareas &m_cola;
    const QList<UsoCanal> &m_canales;
    const QStringList &m_telef;
    bool m_hayVigilante = false;
    int m_maxReintentos = 0;
    bool m_borrarFallidas = false;
};
