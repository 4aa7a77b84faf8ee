#pragma once
// EdRzVrn: the ticket header of a VRN scale: six lines, all in font 1, each
// in one of four styles (normal, double height, double width, both); lines
// of double width stand a little to the right.

#include "EdRzBase.h"

class EdRzVrn : public EdRzBase
{
    Q_OBJECT
public:
    explicit EdRzVrn(QWidget *parent = nullptr);

    // The font of style ix: always 1.
    static int Fnt(int ix);
    // The print effect of style ix: 0 normal, 1 double height, 2 double
    // width, any other both.
    static int Eff(int ix);
    // The style of line i, from its font and effect; 0 for any combination
    // that is no style.
    int ixFnt(int i) const;

    static constexpr int Sangria = 7; // pixels a double-width line moves right

protected:
    void ponerTam(ImprTerm *l, qint16 tam) const override;
    qint16 tamDe(const ImprTerm *l) const override;
    int espacio(qint16 tam) const override;
    int sangria(qint16 tam) const override;
};
