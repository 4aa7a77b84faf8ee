#pragma once
// The warehouse dialog EditAlm lives with the stock windows, above the
// windows that create a warehouse from their own forms (the group editors'
// new-warehouse button). It registers here how a new warehouse is entered;
// while nothing is registered the call does nothing.

#include <functional>

class QWidget;

namespace EditAlmIf {

// Enters a new warehouse in a modal dialog owned by dueno; true, with the
// new warehouse's code in codigo, when one was created.
using AbridorNuevo = std::function<bool(QWidget *dueno, int &codigo)>;
// Registers (or with an empty function removes) the dialog.
void RegistrarNuevo(AbridorNuevo abrir);
// False, codigo untouched, when the user gave up or nothing is registered.
bool Nuevo(QWidget *dueno, int &codigo);

} // namespace EditAlmIf
