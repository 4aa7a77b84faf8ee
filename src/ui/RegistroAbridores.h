#pragma once
// Openers of windows that live in libraries above the one that shows the
// command, by a number (a menu entry, a portal button). Each window registers
// its opener when it joins the program; a command without one stays disabled.

#include "TablaAbridores.h"

#include <functional>

class QWidget;

class RegistroAbridores
{
public:
    // Opens the window; Duenno is the window the command belongs to.
    using Abridor = std::function<void(QWidget *Duenno)>;

    // Registers (or with an empty function removes) the opener for a number.
    void Registrar(int clave, Abridor abrir) { m_tabla.registrar(clave, std::move(abrir)); }
    bool Registrada(int clave) const { return m_tabla.registrada(clave); }
    // Runs the opener; false when none is registered.
    bool Abrir(int clave, QWidget *Duenno) const
    {
        // A copy: the opener may register or remove openers while it runs.
        const Abridor abrir = m_tabla.abridor(clave);
        if (!abrir)
            return false;
        abrir(Duenno);
        return true;
    }

private:
    TablaAbridores<int, Abridor> m_tabla;
};
