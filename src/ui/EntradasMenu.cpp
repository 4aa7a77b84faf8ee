/*
 * Keeps the openers by index and one change callback in a single function-local record, so
 * registering or removing an opener also tells the listener.
 */
#include "EntradasMenu.h"

#include "Registrado.h"
#include "RegistroAbridores.h"

namespace EntradasMenu {
namespace {

struct Registro
{
    RegistroAbridores abridores;
    std::function<void()> alCambiar;
};

Registro &registro()
{
    static Registrado<Registro> r;
    return *r;
}

} // namespace

void Registrar(int Index, Abridor abrir)
{
    // The opener is stored before the listener runs, so a listener that asks Registrada sees the
    // new state.
    registro().abridores.Registrar(Index, std::move(abrir));
    // A copy: the main window may go while it is told.
    if (const std::function<void()> avisar = registro().alCambiar)
        avisar();
}

bool Registrada(int Index)
{
    return registro().abridores.Registrada(Index);
}

bool Abrir(int Index, QWidget *Duenno)
{
    return registro().abridores.Abrir(Index, Duenno);
}

void AlCambiar(std::function<void()> avisar)
{
    registro().alCambiar = std::move(avisar);
}

} // namespace EntradasMenu
