#pragma once
// The PLU browser lives in a library above the group tree that opens it. It
// registers its opener here when it joins the program; until then the tree's
// entries that would open it do nothing.

#include <functional>

class QWidget;

namespace VentanaBrowPLUs {

// Sets the browser's opener to Arbol, shows it modeless owned by Arbol, then
// selects section Seccion and department Depto (0: all).
using Abridor = std::function<void(QWidget *Arbol, int Seccion, int Depto)>;

// Registers (or with an empty function removes) the opener.
void Registrar(Abridor abrir);
bool Registrada();
// False when no opener is registered.
bool Abrir(QWidget *Arbol, int Seccion, int Depto);

} // namespace VentanaBrowPLUs
