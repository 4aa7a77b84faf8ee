#pragma once
// The label editor's copy and paste of a whole format through the system
// clipboard, as plain text.

#include "ListaCampos.h"

namespace PortapapelesFormato {

// Puts the format's clipboard text on the clipboard; when a field lies at a
// negative position, tells the user (10515) and leaves the clipboard as it
// was. True when copied.
bool Copiar(const Etiquetas::ListaCampos &lista);

// Replaces the format by the one on the clipboard, with its text set looked
// up in RsJuegos. A text that is not a label format is refused whole
// (10515); a changed format is replaced only after the user agrees (10511).
// The pasted format is marked changed, so leaving it asks to save it. True
// when pasted.
bool Pegar(Etiquetas::ListaCampos &lista, Recordset &RsJuegos);

} // namespace PortapapelesFormato
