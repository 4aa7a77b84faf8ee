#pragma once
// The control's own timer: an interval in milliseconds, an on/off switch and
// a tick. Every tick finds the timer already off, so each wait is one-shot;
// a step that wants another tick switches it on again. Tests put a manually
// stepped clock in its place.

#include "NodraxGlobal.h"

#include <QObject>
#include <QTimer>

class NODRAX_EXPORT Temporizador : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Temporizador() override;

    // Changing the interval of a running timer starts its wait again.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Switching on a running timer leaves its wait as it is.
    virtual void setEnabled(bool activo) = 0;
    virtual bool enabled() const = 0;

signals:
    void Timer();
};

// The real one, on a precise QTimer (the line check needs true 5 ms ticks).
class NODRAX_EXPORT TemporizadorQt : public Temporizador
{
    Q_OBJECT
public:
    explicit TemporizadorQt(QObject *parent = nullptr);

    void setInterval(int ms) override;
    int interval() const override;
    void setEnabled(bool activo) override;
    bool enabled() const override;

private:
    QTimer m_timer;
};
