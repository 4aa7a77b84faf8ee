#pragma once
// Keyboard editor of scale model 3: 80 keys on a picture of 10 x 8 caps,
// keys numbered down each column. Thirteen cells carry the printed numeric
// pad and the clear key; they hold no key to edit, show nothing and take no
// drop, while a code the text gives them is kept and written back. A key's
// active area leaves 75 twips free on the left and top and 135 on the
// right and bottom, and its marks sit on that area's edges.

#include "EditorTeclas.h"

class Tec795 : public EditorTeclas
{
public:
    Tec795();
    static void Registrar();
    static ModeloTeclado Modelo();

protected:
    QPixmap DibujoTeclado() const override;
    Disposicion ColocarControles() const override;
};
