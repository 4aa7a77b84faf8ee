#pragma once
// Controls made with their name: a control's name is both the member that
// holds it and its objectName, which localisation and the tests go by.

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <utility>

namespace Nombrados {

// A control of type W on padre named nombre; args go before the parent, as
// the control's own constructor takes them (a text, say).
template<class W, class... A> W *Control(QWidget *padre, const QString &nombre, A &&...args)
{
    auto *w = new W(std::forward<A>(args)..., padre);
    w->setObjectName(nombre);
    return w;
}

// An entry of menu named nombre, whose text (often a localisation tag) is
// replaced when the window is localised.
inline QAction *Entrada(QMenu *menu, const QString &nombre, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(nombre);
    return a;
}

// A separator of menu named nombre.
inline QAction *Separador(QMenu *menu, const QString &nombre)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(nombre);
    return a;
}

} // namespace Nombrados
