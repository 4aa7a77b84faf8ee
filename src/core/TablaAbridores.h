#pragma once
// The openers of one family of windows, by kind: the registries of windows
// that live in libraries above the one that opens them (device dialogs, group
// option windows, keyboard editors, menu entries, portal buttons) each keep
// one, in a Registrado so that it empties itself between tests.

#include <functional>
#include <map>

template<class Clave, class Abridor> class TablaAbridores
{
public:
    // Sets, or with an empty function clears, the opener of a kind.
    void registrar(Clave k, Abridor a)
    {
        if (a)
            m_tabla[k] = std::move(a);
        else
            m_tabla.erase(k);
    }
    bool registrada(Clave k) const { return m_tabla.count(k) > 0; }
    // The opener of a kind, empty when none. A copy: the opener may
    // register again while its window is open.
    Abridor abridor(Clave k) const
    {
        const auto it = m_tabla.find(k);
        return it == m_tabla.end() ? Abridor() : it->second;
    }

private:
    std::map<Clave, Abridor> m_tabla;
};
