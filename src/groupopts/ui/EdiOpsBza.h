#pragma once
// EdiOpsBza: the barcode, flags and PLU entry options of one device (scale
// or cash register) of a group, saved into that device or into every device
// of the group.

#include "DialogoDispositivo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class EdiOpsBza : public DialogoDispositivo
{
    Q_OBJECT
public:
    explicit EdiOpsBza(QWidget *parent = nullptr);

protected:
    void cargar(Dispositivo &d) override;
    void guardar(Dispositivo &d) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Shows or hides the fixed part and the format, and fits the format's
    // length to the barcode kind.
    void opcionCodigo();
    // The fixed part follows the digit count.
    void digitos(int n);

    QRadioButton *OpDisaBC;
    QRadioButton *e13;
    QRadioButton *e08;
    QLabel *lb3912;
    QLineEdit *pfija;
    QLabel *lb3913;
    QLineEdit *fmato;
    QCheckBox *F_PrLib;
    QCheckBox *F_PrEsp;
    QCheckBox *F_Devo;
    QCheckBox *F_reso;
    QCheckBox *F_DcSbt;
    QCheckBox *F_HabilDep;
    QSpinBox *Digt_plu;
    QLineEdit *fjo_plu;
};
