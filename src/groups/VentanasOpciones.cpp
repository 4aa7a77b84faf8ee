#include "VentanasOpciones.h"

#include <map>

namespace VentanasOpciones {

namespace {

std::map<Ventana, Abridor> &abridores()
{
    static std::map<Ventana, Abridor> m;
    return m;
}

AbridorSeccion &abridorSeccion()
{
    static AbridorSeccion a;
    return a;
}

} // namespace

void Registrar(Ventana v, Abridor abrir)
{
    if (abrir)
        abridores()[v] = std::move(abrir);
    else
        abridores().erase(v);
}

bool Abrir(Ventana v, Grupo &gpo, PadreOpciones &dad)
{
    const auto it = abridores().find(v);
    if (it == abridores().end())
        return false;
    it->second(gpo, dad);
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
