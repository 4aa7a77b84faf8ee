#pragma once
// Keyboard editor of scale model 2: 96 keys on a picture of 12 x 8 plain
// caps, keys numbered down each column.

#include "EditorTeclas.h"

class TecPRX : public EditorTeclas
{
public:
    TecPRX();
    static void Registrar();
    static ModeloTeclado Modelo();

protected:
    QPixmap DibujoTeclado() const override;
    Disposicion ColocarControles() const override;
};
