#pragma once
// Windows the group tree opens that live in libraries above the tree's
// sight. Each registers here how it is opened; until one is registered its
// opening does nothing.

#include <functional>

class QWidget;

namespace VentanasArbol {

// The PLU browser on a section and department (0: the whole section): it
// takes Padre as the window to call back when it closes (BrowGruposIf),
// shows itself modeless owned by Padre and selects the section, then the
// department.
using AbridorArticulos = std::function<void(QWidget *Padre, int Seccion, int Depto)>;
// Registers (or with an empty function removes) the opener.
void RegistrarArticulos(AbridorArticulos abrir);
// Runs the opener; false when none is registered.
bool AbrirArticulos(QWidget *Padre, int Seccion, int Depto);

} // namespace VentanasArbol
