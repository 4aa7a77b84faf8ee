#pragma once
// Sending the changed sections when the PLU browser closes: the setting
// EnviarPLUs (0 never, 1 ask, 2 always; any other value never) decides
// whether every group of every section in SeccionesCambiadas gets a PLU
// transmission of changes (task kind 1, not all PLUs), queued in the
// communication manager between Mostrar and TerminaCuandoPuedas. The list of
// changed sections is emptied whatever happens.

#include <functional>

class GestCommIf;
class QWidget;

namespace EnvioSecciones {

// The question "send the changes now?"; NoMas receives whether the user asked
// not to be asked again. True for yes.
using Pregunta = std::function<bool(bool &NoMas)>;

// Asks (setting 1, with changes only) and, when it is to send, shows the
// manager owned by Dueno and queues the tasks; a ticked "no more" stores 2
// after yes, 0 after no, and rewrites the settings file at once. A database
// error reading a section's groups is reported; the other sections are still
// queued. Without a manager nothing is queued. True when tasks were queued.
bool EnviarSecciones(GestCommIf *Gestor, QWidget *Dueno, const Pregunta &preguntar);

} // namespace EnvioSecciones
