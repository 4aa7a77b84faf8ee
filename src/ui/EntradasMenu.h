#pragma once
// The openers of the main window's menu entries, by index. The main window
// sits above every window library, so each window registers its opener here
// when it joins the program; until then its entry is shown disabled.

#include <functional>

class QWidget;

namespace EntradasMenu {

// Opens the entry's window. Duenno is the main window: the window opened
// is shown owned by it (or modal over it).
using Abridor = std::function<void(QWidget *Duenno)>;

// Registers (or with an empty function removes) the opener of an entry; a
// loaded main window enables or disables the entry at once. Entries 0 and 1
// both open the group tree, each with its own opener.
void Registrar(int Index, Abridor abrir);
bool Registrada(int Index);
// Runs the opener; false when none is registered.
bool Abrir(int Index, QWidget *Duenno);

// The main window: avisar runs after every Registrar, so the entries follow
// the openers (an empty function stops it).
void AlCambiar(std::function<void()> avisar);

} // namespace EntradasMenu
