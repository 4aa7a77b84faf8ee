/*
 * Keeps one maker per editor class in a shared map: registering again replaces the maker, and
 * Crear calls it anew each time, so no editor is stored here.
 */
#include "EditorGrupo.h"

#include "Registrado.h"

#include <map>

namespace {

std::map<EditorGrupo::Clase, EditorGrupo::Fabrica> &fabricas()
{
    static Registrado<std::map<EditorGrupo::Clase, EditorGrupo::Fabrica>> f;
    return *f;
}

} // namespace

EditorGrupo::~EditorGrupo() = default;

void EditorGrupo::Registrar(Clase clase, Fabrica fabrica)
{
    if (fabrica)
        fabricas()[clase] = std::move(fabrica);
    else
        fabricas().erase(clase);
}

EditorGrupo *EditorGrupo::Crear(Clase clase)
{
    const auto it = fabricas().find(clase);
    return it == fabricas().end() ? nullptr : it->second();
}
