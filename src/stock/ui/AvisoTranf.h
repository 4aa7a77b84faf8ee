#pragma once
// Confirms that the selected transfer notes go into stock and asks for the
// destination warehouse. The list offers the browser's warehouses with the
// one remembered by the purchase confirmation preselected. A close by the
// frame is a No, whatever an earlier use answered.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

class AvisoTranf : public QDialog
{
public:
    explicit AvisoTranf(QWidget *parent = nullptr);

    // lista: the browser's warehouse entries ("0002  Norte"), the last two
    // no warehouse; origen the common source warehouse, 0 when they differ.
    // True on ok, with destino set to the chosen warehouse.
    static bool Decide(const QStringList &lista, qint32 origen, qint32 &destino);

    QLabel *lbOrigen;
    QLabel *lbVarios;
    QComboBox *LstAlm;
    QPushButton *ok;
    QPushButton *no;

private:
    bool Aceptado = false;
};
