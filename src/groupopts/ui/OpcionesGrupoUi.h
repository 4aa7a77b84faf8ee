#pragma once
// Registers the windows of this library (the group option windows and the
// per-device dialogs) with the group editors and the group tree; called once
// at start-up.

namespace OpcionesGrupoUi {
void Registrar();
}
