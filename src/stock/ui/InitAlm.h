#pragma once
// Confirms the initialisation of a warehouse's counters and asks how:
// 1 carry the stock into Inicial, 2 start Inicial from zero too, 0 cancelled.
// Acepto stays disabled until one of the two is chosen. A press anywhere on
// the window's surface moves the window.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class InitAlm : public QDialog
{
public:
    explicit InitAlm(QWidget *parent = nullptr);

    // text: what lbAlm shows (the warehouse's list entry).
    static qint16 Confirma(const QString &text);

    QLabel *lbAlm;
    QRadioButton *opStock;
    QRadioButton *opCero;
    QPushButton *Acepto;
    QPushButton *cancelo;

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    void Acepto_Click();
    void cancelo_Click();

    qint16 Eleccion = 0;
};
