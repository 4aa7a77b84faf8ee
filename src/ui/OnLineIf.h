#pragma once
// What the main window asks of an on-line capture window `OnLine`, whose
// class lives in a library above this one. Every running capture is in the
// collection CapturasActivas and removes itself from it when it has stopped.

class OnLineIf
{
public:
    virtual ~OnLineIf() = default;

    // Stops the capture: closes its link (or stops at once without one) and
    // then leaves CapturasActivas and unloads. ParaSiempre also clears the
    // group's on-line mark, so the capture does not start at the next run.
    virtual void SuspenderCaptura(bool ParaSiempre) = 0;
};
