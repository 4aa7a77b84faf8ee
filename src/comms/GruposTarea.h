#pragma once
// The groups a task kind may be queued for, as the destination dialogs list
// them: one row per group whose type allows the kind, in code order, with
// its code (CODGPO) and the text shown, the four-digit code, two blanks and
// its name (nom). A kind that no group type allows (such as 0) lists every
// group.

#include <QString>

namespace GruposTarea {

QString Consulta(int tarea);

} // namespace GruposTarea
