#include "VentanasDispositivo.h"

#include <map>

namespace VentanasDispositivo {

namespace {

std::map<Ventana, Abridor> &abridores()
{
    static std::map<Ventana, Abridor> tabla;
    return tabla;
}

} // namespace

void registrar(Ventana v, Abridor abridor)
{
    if (abridor)
        abridores()[v] = std::move(abridor);
    else
        abridores().erase(v);
}

bool registrada(Ventana v)
{
    return abridores().count(v) > 0;
}

bool abrir(Ventana v, const QString &nom, Grupo &g, int nb)
{
    const auto it = abridores().find(v);
    if (it == abridores().end())
        return false;
    // A copy: the opener may register again while its window is open.
    const Abridor a = it->second;
    return a(nom, g, nb);
}

Ventana editorCabecera(int tipoGrupo)
{
    switch (tipoGrupo) {
    case 2:
        return Ventana::EdRzS4TM;
    case 4:
        return Ventana::EdRzVrn;
    default:
        return Ventana::EdRzSoc;
    }
}

} // namespace VentanasDispositivo
