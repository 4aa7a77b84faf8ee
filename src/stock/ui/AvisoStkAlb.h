#pragma once
// Confirms that the selected purchase notes go into stock, asking for the
// warehouse and for the cost update (none, last price, average cost). The
// answer is remembered in OpcStockCompras and the settings file.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class QRadioButton;

class AvisoStkAlb : public QDialog
{
public:
    explicit AvisoStkAlb(QWidget *parent = nullptr);

    // lista: the browser's warehouse entries, the last two no warehouse.
    // 0 when cancelled; otherwise 1 + the cost choice (1 none, 2 last price,
    // 3 average cost), with alm set to the chosen warehouse.
    static qint16 Decide(const QStringList &lista, qint32 &alm);

    QRadioButton *NoActual;
    QRadioButton *Ultimo;
    QRadioButton *Media;
    QComboBox *LstAlm;
    QPushButton *ok;
    QPushButton *no;

private:
    bool Aceptado = false;
};
