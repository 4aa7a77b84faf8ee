/*
 * Keeps the openers in function-local statics that are built on first use; registering stores a
 * function there, and opening looks it up and runs it, reporting false when there is none.
 */
#include "VentanasOpciones.h"

#include "Registrado.h"
#include "TablaAbridores.h"

namespace VentanasOpciones {

namespace {

TablaAbridores<Ventana, Abridor> &abridores()
{
    static Registrado<TablaAbridores<Ventana, Abridor>> tabla;
    return *tabla;
}

AbridorSeccion &abridorSeccion()
{
    static Registrado<AbridorSeccion> a;
    return *a;
}

} // namespace

void Registrar(Ventana v, Abridor abrir)
{
    abridores().registrar(v, std::move(abrir));
}

bool Abrir(Ventana v, Grupo &gpo, PadreOpciones &dad)
{
    // A local copy, so an opener that registers again while it runs does not replace the function
    // being executed.
    const Abridor abrir = abridores().abridor(v);
    if (!abrir)
        return false;
    abrir(gpo, dad);
    return true;
}

void RegistrarIvaSeccion(AbridorSeccion abrir)
{
    abridorSeccion() = std::move(abrir);
}

bool AbrirIvaSeccion(int sec, QWidget *dad)
{
    if (!abridorSeccion())
        return false;
    abridorSeccion()(sec, dad);
    return true;
}

} // namespace VentanasOpciones
