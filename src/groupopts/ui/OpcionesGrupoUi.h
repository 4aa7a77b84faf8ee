#pragma once
// Registers the option windows of this library with the group editors and
// the group tree; called once at start-up.

namespace OpcionesGrupoUi {
void Registrar();
}
