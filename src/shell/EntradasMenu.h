#pragma once
// The entries of the main window's menu panels, by index: their text, their
// panel, their picture, and the window each one opens. The windows live in
// libraries above this one, so each registers its opener here when it joins
// the program; until then its entry is shown disabled.

#include "Dibujos.h"

#include <QLatin1String>

#include <functional>
#include <span>

class QWidget;

namespace EntradasMenu {

enum Panel : int { Ninguno = 0, Principal = 1, DeAlmacen = 2, Avanzado = 3, Personal = 4 };

// What choosing an entry does when it does not open a window of its own.
enum class Accion {
    AbrirVentana, // the registered opener, with the main window as owner
    Panel2,       // MostrarPanel(2)
    Panel3,       // MostrarPanel(3)
    MenuPersonal, // the personal menu
};

struct Entrada
{
    int Index;
    int Texto; // string-table number of its caption
    Panel panel;
    Accion accion;
    Dibujos::Figura figura;
    QLatin1String ventana; // the window it opens ("" for the others)
};

// Indexes 0 to 17, in index order.
std::span<const Entrada> Entradas();
const Entrada *Buscar(int Index);

// Opens the entry's window. Duenno is the main window: the window opened
// is shown owned by it (or modal over it).
using Abridor = std::function<void(QWidget *Duenno)>;

// Registers (or with an empty function removes) the opener of an entry.
// Entries 0 and 1 both open the group tree, each with its own opener.
void Registrar(int Index, Abridor abrir);
bool Registrada(int Index);
// Runs the opener; false when none is registered.
bool Abrir(int Index, QWidget *Duenno);

} // namespace EntradasMenu
