#pragma once
// The program's main window as the other windows see it: the window they
// hand the focus back to, show their dialogs over, or show again when they
// close. The main window lives in the shell, above every window library; it
// makes itself known here when it is made, and the program registers how to
// make it. Without one (a test of a single window) both give nullptr.

#include <functional>

class QWidget;

namespace VentanaPrincipal {

// The loaded main window, or nullptr; never loads it.
QWidget *Existente();
// The main window, made and loaded when it is not (nullptr when nothing
// registered how to make it).
QWidget *Instancia();

// The shell: the main window just made; it stops counting when destroyed.
void Poner(QWidget *principal);
// The shell: how Instancia makes the main window.
void RegistrarFabrica(std::function<QWidget *()> crear);

} // namespace VentanaPrincipal
