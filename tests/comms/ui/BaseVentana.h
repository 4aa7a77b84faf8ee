#pragma once
// The bench of the manager's windows: the manager's bench with four groups,
// one of each type (codes 1 to 4, on serial channel 1), the program in
// Spanish, and the manager's window shown in front of it.

#include "BaseComm.h"
#include "gestcomm.h"

#include <QPointer>
#include <QTimer>

class BaseVentana : public BaseComm
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window of the bench's manager, shown.
    gestcomm *ventana();
    // The manager's window closed and gone (deferred deletions run).
    bool ventanaIda();

    // Fails the test and rejects any modal dialog still up after ms: a
    // dialog that should not have opened cannot hang the test.
    void sinModal(int ms = 3000);

    QPointer<gestcomm> m_ventana;
    QTimer m_vigiaModal;
};
