/*
 * Keeps one table of window openers by kind and calls the registered one on request, so the group
 * editors need no link to the windows themselves.
 */
#include "VentanasDispositivo.h"

#include "Registrado.h"
#include "TablaAbridores.h"

namespace VentanasDispositivo {

namespace {

TablaAbridores<Ventana, Abridor> &abridores()
{
    static Registrado<TablaAbridores<Ventana, Abridor>> tabla;
    return *tabla;
}

} // namespace

void registrar(Ventana v, Abridor abridor)
{
    abridores().registrar(v, std::move(abridor));
}

bool registrada(Ventana v)
{
    return abridores().registrada(v);
}

bool abrir(Ventana v, const QString &nom, Grupo &g, int nb)
{
    // Held as a local copy, so the opener outlives a change to the table while its window runs.
    const Abridor a = abridores().abridor(v);
    return a ? a(nom, g, nb) : false;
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
