#include "Pulsable.h"

#include <QMetaMethod>
#include <QMouseEvent>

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
        e->accept();
        return true;
    default:
        break;
    }
    return QLabel::event(e);
}
