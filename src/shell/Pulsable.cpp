#include "Pulsable.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace {

// The one mouse handling both kinds share. True when the event was taken.
// Only a widget whose pointer-over report is followed (seguido) keeps the
// moves over it; the others let them reach the panel and window behind.
template<class W> bool raton(W *w, QEvent *e, bool seguido)
{
    if (!w->isEnabled())
        return false;
    switch (e->type()) {
    case QEvent::Enter:
        emit w->apuntado();
        return false;
    case QEvent::MouseMove:
        if (!seguido)
            return false;
        emit w->apuntado();
        e->accept();
        return true;
    case QEvent::MouseButtonPress:
        emit w->pulsado(static_cast<QMouseEvent *>(e)->button());
        e->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(e);
        emit w->soltado(me->button());
        // The handler may have hidden or disabled the widget; a click still
        // counts where the button went up over it.
        if (w->rect().contains(me->position().toPoint()))
            emit w->clicked(me->button());
        e->accept();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        e->accept();
        return true;
    default:
        return false;
    }
}

} // namespace

bool Pulsable::event(QEvent *e)
{
    return raton(this, e, isSignalConnected(QMetaMethod::fromSignal(&Pulsable::apuntado))) ||
           QLabel::event(e);
}

bool MarcoPulsable::event(QEvent *e)
{
    return raton(this, e, isSignalConnected(QMetaMethod::fromSignal(&MarcoPulsable::apuntado))) ||
           QFrame::event(e);
}
