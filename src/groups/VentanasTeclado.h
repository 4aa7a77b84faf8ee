#pragma once
// The keyboard editors of the scale models live in a library above the
// group editor. Each keeps one window, made on first use, and registers here
// how that window is reached; the group editor picks the editor by the
// scale's model and hands it the scale's three keyboard texts through
// Editarlo. While an editor is not registered its models have none.

#include <QString>

#include <functional>
#include <optional>

class PadreOpciones;

// What every keyboard editor answers to the group editor.
class EditorTeclado
{
public:
    virtual ~EditorTeclado() = default;

    // Shows the keyboard of the three texts (key assignments, direct PLUs,
    // direct tares) modally. The caption takes dad's txNombre for "#N" and
    // ix + 1 (the device slot counted from 1) for "#B". When the user
    // accepts, the edited keyboard is written back into the three texts and
    // the result is true; otherwise they are left as they were.
    virtual bool
    Editarlo(QString &vtec, QString &vhp, QString &vta, PadreOpciones &dad, qint16 ix) = 0;
};

namespace VentanasTeclado {

enum class Editor { Tec740, TecPRX, Tec795, Tec760, Tec4TM, TecVRN };

// The editor of a scale model: 1 Tec740, 2 TecPRX, 3 Tec795, 4 to 6
// Tec760, 7 Tec4TM, 8 TecVRN; none for any other model.
std::optional<Editor> EditorDeModelo(qint32 modelo);

// The editor's single window; registered by the editor's library.
using Fabrica = std::function<EditorTeclado *()>;
// Sets (or with an empty function clears) the window of an editor.
void Registrar(Editor e, Fabrica fabrica);
// The editor's window, or nullptr while none is registered.
EditorTeclado *Instancia(Editor e);

} // namespace VentanasTeclado
