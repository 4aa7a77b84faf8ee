#pragma once
// The tools of the configuration portal (PortalCnf, in the shell), one per
// button. Their windows live in libraries the shell does not link, so each
// registers its opener here when it joins the program, keyed by its button;
// until then the button stays disabled. An opener shows its tool's window modeless, owned by the
// portal it is given.

#include "RegistroAbridores.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace HerramientasPortal {

enum Herramienta : int { Backups, Copiar, qtm, Canales, Euros };

RegistroAbridores &Registro();

// Registers the tool h to open one window of type W at a time: made by crear
// with the portal as owner (nullptr: nothing to show) and brought forward
// when it is open already.
template<class W>
void RegistrarUnica(
    Herramienta h,
    QPointer<W> &unica,
    std::function<W *(QWidget *Duenno)> crear = [](QWidget *Duenno) { return new W(Duenno); })
{
    Registro().Registrar(h, [&unica, crear](QWidget *Duenno) {
        if (!unica)
            unica = crear(Duenno);
        if (!unica)
            return;
        unica->show();
        unica->raise();
        unica->activateWindow();
    });
}

} // namespace HerramientasPortal
