#pragma once
// Keyboard editor of scale models 4, 5 and 6: 84 keys on a picture of
// 14 x 6 caps, keys numbered down each column. A model-4 text may name keys
// up to that model's count (110); the lines after the 84 shown are kept as
// they came and written back after them.

#include "EditorTeclas.h"

class Tec760 : public EditorTeclas
{
public:
    Tec760();
    static void Registrar();
    static ModeloTeclado Modelo();

protected:
    QPixmap DibujoTeclado() const override;
    Disposicion ColocarControles() const override;
};
