#pragma once
// The link's one timer, used one-shot. Behind an interface so tests can step
// it on a clock of their own instead of waiting. Named apart from the channel
// control's timer: both are loaded into one process.

#include <QTimer>

#include <functional>

class TemporizadorEnlace
{
public:
    virtual ~TemporizadorEnlace() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0; // (re)starts a full interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Called when the interval runs out.
    std::function<void()> alVencer;
};

class TemporizadorEnlaceQt : public TemporizadorEnlace
{
public:
    TemporizadorEnlaceQt();
    void setInterval(int ms) override { t.setInterval(ms); }
    int interval() const override { return t.interval(); }
    void start() override { t.start(); }
    void stop() override { t.stop(); }
    bool isActive() const override { return t.isActive(); }

private:
    QTimer t;
};
