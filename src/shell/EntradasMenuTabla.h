#pragma once
// The entries of the main window's menu panels, by index: their text, their
// panel, their picture, and the window each one opens. The openers of the
// windows are registered in EntradasMenu.h, below every window library.

#include "Dibujos.h"
#include "EntradasMenu.h"

#include <QLatin1String>

#include <span>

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

} // namespace EntradasMenu
