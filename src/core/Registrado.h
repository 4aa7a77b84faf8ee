#pragma once
// A process-wide value that a library sets when it joins the program: the
// opener of a window, a factory, the table of a menu's openers. Such values
// live in a function-local static:
//
//     Abridor &abridor()
//     {
//         static Registrado<Abridor> a;
//         return *a;
//     }
//
// and go back to their empty value whenever the process-wide state is put
// back (EstadoProceso::Reiniciar), so what one test registered never reaches
// the next and no test has to clean up after itself. The program registers
// each once at start-up and never resets.

#include "EstadoProceso.h"

template<typename T> class Registrado
{
public:
    Registrado()
    {
        EstadoProceso::registrar([this] { m_valor = T{}; });
    }
    Registrado(const Registrado &) = delete;
    Registrado &operator=(const Registrado &) = delete;

    T &operator*() { return m_valor; }
    T *operator->() { return &m_valor; }

private:
    T m_valor{};
};
