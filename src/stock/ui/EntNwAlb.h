#pragma once
// The header of a new document: number (proposed one above the highest
// delivery note, or order for a new order), date, remarks, and a supplier
// (purchase form, also used for new inventories and orders) or a source
// warehouse (transfer form).
// Accepting checks the number, the date and the supplier; the transfer form
// also needs a warehouse. Refusals keep the dialog open with what was typed.

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

class EntNwAlb : public QDialog
{
public:
    explicit EntNwAlb(QWidget *parent = nullptr);

    // True when accepted, with the four values set; false leaves them.
    static bool DatosNwAlbaCpra(qint32 &num, QDateTime &fch, qint32 &prv, QString &obs);
    // The same, with the source warehouse's code in org.
    static bool DatosNwAlbaTraf(qint32 &num, QDateTime &fch, qint32 &org, QString &obs);
    // The purchase form for a new order: the number proposed is one above
    // the highest order's, so that it does not collide with one.
    static bool DatosNwPedido(qint32 &num, QDateTime &fch, qint32 &grupo, QString &obs);

    QLineEdit *NmAl;
    QDateEdit *Fcha;
    QGroupBox *frPrv;
    QLineEdit *Prov;
    QGroupBox *frAlm;
    QComboBox *LstAlm;
    QLineEdit *Obse;
    QPushButton *SalvBoton;
    QPushButton *Tiro;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // What the number is proposed after: the highest delivery note or order.
    enum class Serie { Albaranes, Pedidos };
    static bool
    mostrar(bool traspaso, Serie serie, qint32 &num, QDateTime &fch, qint32 &otro, QString &obs);
    void ProponerNumero(Serie serie);
    void LlenarAlmacenes();
    bool DatosCorrectos();

    bool m_traspaso = false;
    bool Aceptado = false;
};
