#pragma once
// The real windows behind the Dialogos service: Qt message boxes, input
// boxes and file choosers, shown over the active window. The program
// installs them at start-up; logic below the windows only ever sees the
// service.

#include "Dialogos.h"

namespace DialogosVentanas {

// Makes the real windows the answerer of every kind without a handler of
// its own (Dialogos::instalarContestador).
void instalar();

// Answers one request with a real, modal window.
Dialogos::Contestacion contestar(const Dialogos::Peticion &p);

} // namespace DialogosVentanas
