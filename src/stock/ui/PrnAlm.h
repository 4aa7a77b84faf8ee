#pragma once
// The stock listings: movements (the six counters and the stock of each
// article) or valuation (stock, cost and amount), of one warehouse, of all,
// broken down by warehouse or as one global warehouse, for a section, a
// department or all, a code or name range, in code or name order, with a
// stock filter. The window only names the template and passes the choices
// as formulas to the report layer. Opened modally by the stock window.

#include "Informe.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QDialog>

class NavegadorRegistros;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PrnAlm : public QDialog
{
public:
    // Section ss shown first (the first when it is missing), list position
    // alm selected (-2: the last entry), code order when PorC. Returns when
    // the window is closed.
    static void DoList(int ss, int alm, bool PorC, QWidget *owner = nullptr);
    // Makes it the stock window's listing.
    static void Registrar();

    explicit PrnAlm(QWidget *parent = nullptr);
    ~PrnAlm() override;

    void Preparar(int ss, int alm, bool PorC);
    void Imprimir_Click();
    // The template file name the choices give (LISTALM1.RPT ...).
    QString NombreInforme() const;
    bool PorCodigo() const { return m_porCodigo; }

    Informe rep;

    QGroupBox *Frame3;
    QRadioButton *opTpoMovs;
    QRadioButton *OpTpoStoc;
    QGroupBox *Frame2;
    QGroupBox *frmsec;
    QLabel *Label1;
    NavegadorRegistros *dbSec;
    QLabel *Label2;
    QComboBox *lstDep;
    QLabel *lbtodos;
    QLabel *Label6;
    QComboBox *LstAlm;
    QGroupBox *Frame1;
    QRadioButton *opPorCod;
    QRadioButton *opPorAlf;
    QLabel *Label3;
    QLineEdit *Des;
    QLabel *Label4;
    QLineEdit *Has;
    QLineEdit *DesdeStr;
    QLineEdit *HastaStr;
    QLabel *Label5;
    QComboBox *FiltroStock;
    QPushButton *Imprimir;
    QPushButton *Salir;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void LlenarAlmacenes();
    void LstAlm_Click();
    void dbSec_Reposition();
    void LlenarDepartamentos(int sec, const QVariant &dep = {});
    void AplicarOrden();
    void CodigoCambiado(QLineEdit *caja, QLineEdit *nombre);
    int SeccionActual() const;

    BaseDatos m_db;
    Recordset m_plus;
    bool m_porCodigo = true;
};
