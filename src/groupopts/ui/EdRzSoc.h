#pragma once
// EdRzSoc: the ticket header of a base-line scale or a cash register, six
// lines each in one of the five printer fonts.

#include "EdRzBase.h"

class EdRzSoc : public EdRzBase
{
    Q_OBJECT
public:
    explicit EdRzSoc(QWidget *parent = nullptr);

protected:
    void ponerTam(ImprTerm *l, qint16 tam) const override;
    qint16 tamDe(const ImprTerm *l) const override;
    int espacio(qint16 tam) const override;
};
