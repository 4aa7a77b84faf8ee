#pragma once
// Conversion of every PLU price, cost and offer price between the national
// currency and the euro, and the switch of the storage currency. Only the
// direction away from the storage currency is offered. The configuration
// portal opens it, modeless and owned by the portal.

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Pts2Eur : public QWidget
{
    Q_OBJECT
public:
    // 0 idle, 1 running, 3 finished (a run never waits between its rows, so
    // there is no time to ask for an interruption).
    enum : qint16 { Parado = 0, Procesando = 1, Finalizado = 3 };

    // The loaded window, or nullptr.
    static Pts2Eur *Existente();
    // Makes the portal's euro button open the window.
    static void Registrar();

    explicit Pts2Eur(QWidget *parent = nullptr);

    qint16 Estado = Parado;

    QGroupBox *SSPanel3;
    QLabel *Label1;
    QLineEdit *txEur;
    QGroupBox *SSPanel2;
    QRadioButton *AEuro;
    QRadioButton *APtas;
    QGroupBox *SSPanel1;
    QLineEdit *txRed;
    QLabel *Panel;
    QPushButton *inicio;

private:
    void inicio_Click();
    bool Iniciar();

    static QPointer<Pts2Eur> s_instancia;
};
