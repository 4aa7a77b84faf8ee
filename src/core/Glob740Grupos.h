#pragma once
// Fixed limits of each group type and the task kinds each type accepts.
// Group types: 1 base-line scales, 2 Zu4RI scales, 3 cash registers, 4 VRN scales.

namespace GLOB740 {

int MaxOperadoresGrupo(int tipoGrupo);
int MaxDepartamentosGrupo(int tipoGrupo);
// Width of the texts sent to the devices of a group type.
int AnchoTexto(int tipoGrupo);
// True when a group of that type accepts the task kind.
bool TareaPermitida(int tarea, int tipoGrupo);

// The lowest group code and the number of groups of types 1 and 4 together,
// of type 2 and of type 3 (all 0 without groups).
void ContarGrupos(int &primero, int &balanzas, int &tipo2, int &cajas);

} // namespace GLOB740
