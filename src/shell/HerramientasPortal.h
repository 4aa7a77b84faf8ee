#pragma once
// The tools of the configuration portal (PortalCnf), one per button. Their
// windows live in libraries above the shell, so each registers its opener
// here when it joins the program, keyed by its button; until then the button
// stays disabled. An opener shows its tool's window modeless, owned by the
// portal it is given.

#include "RegistroAbridores.h"

namespace HerramientasPortal {

enum Herramienta : int { Backups, Copiar, qtm, Canales, Euros };

RegistroAbridores &Registro();

} // namespace HerramientasPortal
