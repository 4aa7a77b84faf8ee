#include "VentanasTeclado.h"

#include <map>

namespace VentanasTeclado {

namespace {

std::map<Editor, Fabrica> &fabricas()
{
    static std::map<Editor, Fabrica> tabla;
    return tabla;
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
    default:
        return std::nullopt;
    }
}

void Registrar(Editor e, Fabrica fabrica)
{
    if (fabrica)
        fabricas()[e] = std::move(fabrica);
    else
        fabricas().erase(e);
}

EditorTeclado *Instancia(Editor e)
{
    const auto it = fabricas().find(e);
    return it == fabricas().end() ? nullptr : it->second();
}

} // namespace VentanasTeclado
