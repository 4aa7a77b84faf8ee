#pragma once
// What a group editor does with its changes once the group is saved: by the
// setting EnviarGrupos it sends nothing, asks, or sends; sending shows the
// communication manager and queues one task per changed area, in a fixed
// order; afterwards every change flag is cleared, sent or not. Both group
// editors (scales and cash registers) go through here.

#include <array>
#include <functional>

class QWidget;

namespace EnvioCambios {

// The six change flags of an editor, in the order their tasks are queued:
// per-device settings (kind 5), label formats (8), group options (4),
// keyboards (2), ticket headers (3) and articles (1).
using Banderas = std::array<bool *, 6>;
inline constexpr std::array<int, 6> kTareas{5, 8, 4, 2, 3, 1};

// The question "send the changes now?": the answer, and in NoPreguntar
// whether the user asked not to be asked again.
using Pregunta = std::function<bool(bool &NoPreguntar)>;

// Whether changes go now, by EnviarGrupos: 0 never; 2 when there are any;
// 1 asks when there are any, and when the user asked not to be asked again
// the answer becomes the setting (2 yes, 0 no) and the settings file is
// rewritten. Any other value sends nothing.
bool Decidir(bool Alguno, const Pregunta &pregunta);

// After a save of group Codigo: a new group counts as changed in every
// area. When the changes go, the manager is shown owned by Duenno, one task
// per set flag is queued in the order above (articles with all-items false)
// and the manager closes once done. Then HayCambios and every flag are
// cleared. Without a manager nothing is queued.
void Enviar(int Codigo,
            bool Nuevo,
            const Banderas &banderas,
            bool &HayCambios,
            QWidget *Duenno,
            const Pregunta &pregunta);

} // namespace EnvioCambios
