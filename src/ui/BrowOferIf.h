#pragma once
// What the windows the offers browser opens ask of it (the new-offer entry,
// the offers listing), and the opener of the offers listing, which lives in
// a library above the browser and registers itself here when it joins the
// program; until then the browser's listing button does nothing.

#include "PrnCargaIf.h"

#include <QString>

#include <functional>

class QObject;
class QWidget;

class BrowOferIf : public PrnCargaIf
{
public:
    ~BrowOferIf() override;

    // PrnCarga: the listing window is loaded (true) or unloaded (false).
    // The offers were written: the browser lists them again.
    virtual void RefrescoRemoto(bool x) = 0;
    // A new-offer window closed.
    virtual void UnHijoMenos(bool x) = 0;

    // The browser behind w while it is loaded, else nullptr.
    static BrowOferIf *Cargado(QObject *w);

    // The offers listing (PrnOfer): loaded, its date boxes given the
    // browser's filter texts, its group list on the groups of section
    // seccion, and shown modeless without owner.
    using AbridorListado = std::function<void(
        QWidget *browser, const QString &desde, const QString &hasta, int seccion)>;
    // Registers (or with empty functions removes) the listing's opener and
    // what unloads it when the browser unloads.
    static void RegistrarListado(AbridorListado abrir, std::function<void()> cerrar = {});
    // Opens the listing; false when none is registered.
    static bool
    AbrirListado(QWidget *browser, const QString &desde, const QString &hasta, int seccion);
    static void CerrarListado();

protected:
    // Loaded: the public members act only while this is true.
    virtual bool cargado() const = 0;
};
