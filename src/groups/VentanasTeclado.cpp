/*
 * Maps scale models to keyboard editors and keeps, in a table built on first use, the function
 * through which each editor's window is reached.
 */
#include "VentanasTeclado.h"

#include "Registrado.h"
#include "TablaAbridores.h"

namespace VentanasTeclado {

namespace {

TablaAbridores<Editor, Fabrica> &fabricas()
{
    static Registrado<TablaAbridores<Editor, Fabrica>> tabla;
    return *tabla;
}

} // namespace

std::optional<Editor> EditorDeModelo(qint32 modelo)
{
    switch (modelo) {
    case 1:
        return Editor::Tec740;
    case 2:
        return Editor::TecPRX;
    case 3:
        return Editor::Tec795;
    case 4:
    case 5:
    case 6:
        return Editor::Tec760;
    case 7:
        return Editor::Tec4TM;
    case 8:
        return Editor::TecVRN;
    // Models outside 1 to 8, such as 0 or 9, have no editor, so the caller must test the optional
    // before Instancia.
    default:
        return std::nullopt;
    }
}

void Registrar(Editor e, Fabrica fabrica)
{
    fabricas().registrar(e, std::move(fabrica));
}

EditorTeclado *Instancia(Editor e)
{
    const Fabrica f = fabricas().abridor(e);
    return f ? f() : nullptr;
}

} // namespace VentanasTeclado
