#pragma once
// The digits under a barcode on the label canvas, turned by Angle (0, 90,
// 180 or 270 degrees, counter-clockwise as the rotated label draws them).

#include "TextoGirado.h"

class Rotext : public TextoGirado
{
    Q_OBJECT
public:
    explicit Rotext(QWidget *parent = nullptr)
        : TextoGirado(parent)
    {}

    int Angle() const { return int(angulo()); }
    void setAngle(int grados) { setAngulo(grados); }
};
