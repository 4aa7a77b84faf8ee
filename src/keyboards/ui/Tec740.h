#pragma once
// Keyboard editor of scale model 1: 125 keys on a picture of 14 x 9 caps,
// keys numbered down each column, the bottom-right cap one wide key (117)
// over two cells.

#include "EditorTeclas.h"

class Tec740 : public EditorTeclas
{
public:
    Tec740();

    // Makes the window the editor of model 1 for the group editors.
    static void Registrar();

    static ModeloTeclado Modelo();

protected:
    QPixmap DibujoTeclado() const override;
    bool papeleraTransparente() const override { return false; }
};
