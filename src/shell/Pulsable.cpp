/*
 * Mouse events are caught in one event() override, so presses, releases and double clicks on an
 * enabled widget end there and do not go on to its parent. Keys come through keyPressEvent and end
 * in the same clicked signal. Painting is left to QLabel, with the focus mark drawn on top.
 */
#include "Pulsable.h"

#include "Dibujos.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

bool EsTeclaDeEleccion(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Shift+Enter or a
        // key held down gives false.
        return !e->isAutoRepeat() && !(e->modifiers() & ~Qt::KeypadModifier);
    default:
        return false;
    }
}

bool Pulsable::event(QEvent *e)
{
    if (!isEnabled())
        return QLabel::event(e);
    switch (e->type()) {
    case QEvent::Enter:
        emit apuntado();
        break;
    case QEvent::MouseMove:
        // Left to the panel and window behind unless someone follows it.
        if (!isSignalConnected(QMetaMethod::fromSignal(&Pulsable::apuntado)))
            break;
        emit apuntado();
        e->accept();
        return true;
    case QEvent::MouseButtonPress:
        emit pulsado(static_cast<QMouseEvent *>(e)->button());
        e->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(e);
        emit soltado(me->button());
        if (rect().contains(me->position().toPoint()))
            emit clicked(me->button());
        e->accept();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click, release, so pulsado is emitted once and soltado
        // twice.
        e->accept();
        return true;
    default:
        break;
    }
    return QLabel::event(e);
}

void Pulsable::keyPressEvent(QKeyEvent *e)
{
    if (EsTeclaDeEleccion(e)) {
        e->accept();
        emit clicked(Qt::NoButton);
        return;
    }
    QLabel::keyPressEvent(e);
}

void Pulsable::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (hasFocus()) {
        QPainter p(this);
        Dibujos::PintarFoco(p, rect());
    }
}
