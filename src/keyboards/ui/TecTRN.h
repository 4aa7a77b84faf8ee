#pragma once
// Keyboard editor of the 110 keys of scale model 4, on a picture of 14 x 8
// caps with 8 keys to a column; the two cells after key 110 are no keys.
// Nothing in the program opens it: the group editors open Tec760 for
// model 4.

#include "EditorTeclas.h"

class TecTRN : public EditorTeclas
{
public:
    TecTRN();
    static ModeloTeclado Modelo();

protected:
    QPixmap DibujoTeclado() const override;
};
