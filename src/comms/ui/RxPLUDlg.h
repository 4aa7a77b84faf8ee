#pragma once
// Before the PLU totals are received (kind 16): the groups, the interval of
// PLU codes, and the complete or the optimised reception.

#include "DialogoPLU.h"

class QGroupBox;
class QRadioButton;

class RxPLUDlg : public DialogoPLU
{
    Q_OBJECT
public:
    explicit RxPLUDlg(QWidget *parent = nullptr);

    QGroupBox *frOps = nullptr;
    QRadioButton *opCompleta = nullptr;
    QRadioButton *opOptimizada = nullptr;

protected:
    int tarea() const override;
    Rotulos rotulos() const override;
    void cargarPropios(QVBoxLayout *todo) override;
    void descargarPropios() override;
    bool todos() const override;
    QString normalizar(const QLineEdit *caja) const override;
};
