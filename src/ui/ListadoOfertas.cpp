/*
 * Hands the browser's request to the registered opener; a later Registrar replaces the earlier
 * one.
 */
#include "ListadoOfertas.h"

PrnCargaIf::~PrnCargaIf() = default;

namespace ListadoOfertas {
namespace {

Abridor &abridor()
{
    static Abridor a;
    return a;
}

} // namespace

void Registrar(Abridor abrir)
{
    abridor() = std::move(abrir);
}

bool Abrir(QWidget *browser, const QString &desde, const QString &hasta, int seccion)
{
    if (!abridor())
        return false;
    abridor()(browser, desde, hasta, seccion);
    // True means an opener ran; it returns nothing to report.
    return true;
}

} // namespace ListadoOfertas
