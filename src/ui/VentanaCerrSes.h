#pragma once
// The window that memorizes the received totals of the session into periods
// (CerrSes) lives in a library above the windows that open it. It registers
// its opener here when it joins the program; until then there is nothing to
// open and the commands that would open it stay disabled.

#include <functional>

class QWidget;

namespace VentanaCerrSes {

// Shows the window without blocking, owned by Dueno.
using Abridor = std::function<void(QWidget *Dueno)>;

// Registers (or with an empty function removes) the opener.
void Registrar(Abridor abrir);
bool Registrada();
// CerrSes.Mostrar(Dueno); false when no opener is registered.
bool Mostrar(QWidget *Dueno);

} // namespace VentanaCerrSes
