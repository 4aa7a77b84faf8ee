#pragma once
// Openers of windows that live in libraries above the one that shows the
// command, by a number (a menu entry, a portal button). Each window registers
// its opener when it joins the program; a command without one stays disabled.

#include <QHash>

#include <functional>

class QWidget;

class RegistroAbridores
{
public:
    // Opens the window; Duenno is the window the command belongs to.
    using Abridor = std::function<void(QWidget *Duenno)>;

    // Registers (or with an empty function removes) the opener for a number.
    void Registrar(int clave, Abridor abrir)
    {
        if (abrir)
            m_abridores.insert(clave, std::move(abrir));
        else
            m_abridores.remove(clave);
    }
    bool Registrada(int clave) const { return m_abridores.contains(clave); }
    // Runs the opener; false when none is registered.
    bool Abrir(int clave, QWidget *Duenno) const
    {
        const auto it = m_abridores.constFind(clave);
        if (it == m_abridores.cend())
            return false;
        // A copy: the opener may register or remove openers while it runs.
        const Abridor abrir = it.value();
        abrir(Duenno);
        return true;
    }

private:
    QHash<int, Abridor> m_abridores;
};
