#pragma once
// Asks whether a totals period that was not made from received data, and is
// therefore not stockable, should be processed anyway. The stock discount
// refuses such a period whatever the answer.

#include <QDialog>

class QPushButton;

class NoStkBle : public QDialog
{
public:
    explicit NoStkBle(QWidget *parent = nullptr);

    // True for Procesar; false for Cancelar or any other close.
    static bool Decide();
    // Registers Decide with Dialogos as request kind "NoStkBle.Decide"
    // (answer vbOK for Procesar, vbCancel otherwise).
    static void Registrar();

    QPushButton *Procesar;
    QPushButton *Cancelar;

private:
    bool Aceptado = false;
};
