#pragma once
// EdRzS4TM: the ticket header of a 4TM device: five lines in font 0, each of
// normal size or double height, laid out with no gaps and centred on the
// window.

#include "EdRzBase.h"

class EdRzS4TM : public EdRzBase
{
    Q_OBJECT
public:
    explicit EdRzS4TM(QWidget *parent = nullptr);

protected:
    void ponerTam(ImprTerm *l, qint16 tam) const override;
    qint16 tamDe(const ImprTerm *l) const override;
    int muestraDe(qint16 tam) const override;
    qint16 tamDeMuestra(int k) const override;
    int espacio(qint16) const override { return 0; }
};
