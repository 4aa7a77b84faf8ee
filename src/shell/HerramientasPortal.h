#pragma once
// The tools of the configuration portal (PortalCnf), one per button. Their
// windows live in libraries above the shell, so each registers its opener
// here when it joins the program; until then its button stays disabled.

#include <functional>

class QWidget;

namespace HerramientasPortal {

enum Herramienta : int { Backups, Copiar, qtm, Canales, Euros };

// Shows the tool's window, modeless and owned by Duenno (the portal).
using Abridor = std::function<void(QWidget *Duenno)>;

// Registers (or with an empty function removes) the opener of a tool.
void Registrar(Herramienta h, Abridor abrir);
bool Registrada(Herramienta h);
// Runs the opener; false when none is registered.
bool Abrir(Herramienta h, QWidget *Duenno);

} // namespace HerramientasPortal
