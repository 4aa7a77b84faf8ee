#pragma once
// The period totals viewer: one period's totals of one kind (16 PLU, 17
// grand total, 18 operator, 19 department, 20 hour band), one row per item
// with its count, weight, amount and discount and their sums under the
// columns, narrowed to a section, a group and (PLU totals) a code range, in
// the national currency or in euros, and printed as the kind's report. The
// period browser creates one per period and drives it as a VisorPeriodo.

#include "VisorTotales.h"

class QComboBox;
class QLineEdit;

class VerCols : public VisorTotales
{
    Q_OBJECT
public:
    explicit VerCols(QWidget *parent = nullptr);

    // Makes the period browser open VerCols for kinds 16 to 20 and
    // V_ColOpH for kind 21.
    static void Registrar();

    void IntvHandle(int TipoTotal, qint32 Link) override;
    void Imprimir() override;

    int TipoTotal() const { return m_tipo; }

    // The range boxes lose the focus to Destino: the text is rewritten and,
    // after an edit, the view loaded unless Destino is the other box.
    void desde_LostFocus(QWidget *Destino);
    void hasta_LostFocus(QWidget *Destino);
    // The list of kinds was clicked.
    void ListaMis_Click();

    QLabel *Label5;
    QComboBox *ListaMis;
    QFrame *Shape;
    QLabel *lbdesde;
    QLineEdit *desde;
    QLabel *lbhasta;
    QLineEdit *hasta;

protected:
    void CargarVista() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void rangoPerdido(QLineEdit *caja, bool invariante, QWidget *destino);

    int m_tipo = 0;
    bool m_rangoCambiado = false;
    int m_baseTextos = 0;
};
