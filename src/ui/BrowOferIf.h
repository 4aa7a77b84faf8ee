#pragma once
// What the windows the offers browser opens ask of it: the new-offer entry
// (RefrescoRemoto, UnHijoMenos) and the offers listing (PrnCarga, from
// PrnCargaIf; the listing's opener is ListadoOfertas).

#include "ListadoOfertas.h"

class QObject;

class BrowOferIf : public PrnCargaIf
{
public:
    ~BrowOferIf() override;

    // The offers were written: the browser lists them again.
    virtual void RefrescoRemoto(bool x) = 0;
    // A new-offer window closed.
    virtual void UnHijoMenos(bool x) = 0;

    // The browser behind w while it is loaded, else nullptr.
    static BrowOferIf *Cargado(QObject *w);

protected:
    // Loaded: the public members act only while this is true.
    virtual bool cargado() const = 0;
};
