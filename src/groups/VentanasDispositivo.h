#pragma once
// The windows the two group editors open on one device of their group: the
// per-device options, the cassettes, the advertising message and the three
// ticket header editors. They live in a library above this one, so each
// registers its opener here and the group editors call it by kind; while a
// kind has no opener its command does nothing.
//
// An opener takes the group's name (for the caption), the group and the
// device number (its key in LasBalanzas as text), works on the device
// objects only, and answers whether anything was saved into them.

#include <QString>

#include <functional>

class Grupo;

namespace VentanasDispositivo {

enum class Ventana {
    EdiOpsBza, // barcode, flags and PLU entry
    EdiCass,   // cassettes and label formats
    EdiPubli,  // advertising message
    EdRzSoc,   // ticket header, base-line scales and plain cash registers
    EdRzVrn,   // ticket header, VRN scales
    EdRzS4TM,  // ticket header, 4TM devices
};

using Abridor = std::function<bool(const QString &nom, Grupo &g, int nb)>;

// Sets (or with an empty function clears) the opener of a kind.
void registrar(Ventana v, Abridor abridor);
bool registrada(Ventana v);

// Opens the window of that kind; false, and nothing changed, while none is
// registered.
bool abrir(Ventana v, const QString &nom, Grupo &g, int nb);

// The header editor family of a group type: 2 (4TM) EdRzS4TM, 4 (VRN)
// EdRzVrn, any other EdRzSoc.
Ventana editorCabecera(int tipoGrupo);

} // namespace VentanasDispositivo
