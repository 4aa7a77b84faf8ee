#pragma once
// Pictures, texts and frames of the main window that act as buttons. Each
// handles its own mouse events and reports them as signals: the pointer
// over it, a button pressed, a button released (wherever the pointer is
// then) and a click (released over it). A double click is taken as a
// second release, not as a second press. A disabled one reports nothing.
// Moves over it are kept from the widgets behind only while someone
// follows its pointer-over report.
//
// Used as a frame (a label is one), its children that do not take the
// mouse themselves (plain labels, lines) pass presses and releases on to
// it, so the whole frame is the button.
//
// Given a focus policy, it is reached by the keyboard too: it shows the
// focus mark while it has the focus, and Enter or Space there report a
// click made with no mouse button.

#include <QLabel>

class QKeyEvent;

// Enter, Space or the keypad's Enter, pressed on their own: the keys that
// choose the control with the focus.
bool EsTeclaDeEleccion(const QKeyEvent *e);

class Pulsable : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void apuntado();
    void pulsado(Qt::MouseButton boton);
    void soltado(Qt::MouseButton boton);
    void clicked(Qt::MouseButton boton);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};
