#pragma once
// The offers listing PrnOfer lives beside the offers browser but is built
// apart from it: the listing registers here how it is opened, and the
// browser's print button calls Abrir. While nothing is registered the call
// does nothing. The listing tells the browser it is open or closed through
// PrnCargaIf, which the browser implements.

#include <QString>

#include <functional>

class QWidget;

class PrnCargaIf
{
public:
    virtual ~PrnCargaIf();
    // True when the listing window loads, false when it unloads; acts only
    // while the browser is loaded.
    virtual void PrnCarga(bool x) = 0;
};

namespace ListadoOfertas {

// Opens the listing for the groups of section seccion with the browser's
// date filters (the texts of its boxes). The browser, a QWidget that
// implements PrnCargaIf, is told through PrnCarga.
using Abridor =
    std::function<void(QWidget *browser, const QString &desde, const QString &hasta, int seccion)>;
void Registrar(Abridor abrir);
// False when nothing is registered.
bool Abrir(QWidget *browser, const QString &desde, const QString &hasta, int seccion);

} // namespace ListadoOfertas
