#pragma once
// What the windows that open an item-history window (the group tree, the
// group editors, the PLU browser, the operator list) call on it. The window
// comes from GLOB740::AbrirVerFils, registered by its own library, and
// implements this beside being a QWidget; the opener then shows it.

#include "Glob740VerFils.h"

#include <QString>

class QWidget;

class VerFilsIf
{
public:
    virtual ~VerFilsIf();

    // Loads the item into the window: total kind Tipo (16 PLU, 17 grand
    // totals of a group, 18 operator, 19 department) of Codigo in Seccion,
    // shown under Nombre, for period kind TipoPeriodo. Lista is the opener's
    // list of history windows, which the window leaves when it closes.
    virtual void RowHandle(GLOB740::ListaFilas &Lista,
                           int Tipo,
                           int Seccion,
                           qint32 Codigo,
                           const QString &Nombre,
                           int TipoPeriodo) = 0;
    // The currency shown: 0 national, 1 euro. Does not reload the view.
    virtual void UsoMoneda(int Moneda) = 0;
    // An opener to tell when the window closes (UnHijoMenos while it is a
    // loaded group tree); it gets the focus back.
    virtual void Padre(QWidget *Duenno) = 0;
};
