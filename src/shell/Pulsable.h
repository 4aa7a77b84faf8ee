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

#include <QLabel>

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
};
