#pragma once
// The PLU listing: which part of the PLU master to list (section, code or
// name range, one department or all, tariff, order) and the listing itself
// through the report layer (template LISTPLU.RPT, preview window). Opened
// modally by the PLU browser through DoList; reads and writes nothing but
// its own lookups.

#include "Informe.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QDialog>
#include <QVariant>

class NavegadorRegistros;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PrnPLU : public QDialog
{
    Q_OBJECT
public:
    // Lists section ss, preselecting department dp (a number, or an invalid
    // QVariant for none), in code order (PorC) or by name. Returns when the
    // user closes the window.
    static void DoList(int ss, const QVariant &dp, bool PorC, QWidget *owner = nullptr);
    // Makes it the PLU browser's listing ("Imprimir"): the browser's
    // section, department filter and order.
    static void Registrar();

    explicit PrnPLU(QWidget *parent = nullptr);
    ~PrnPLU() override;

    // What DoList does before showing the window.
    void Preparar(int ss, const QVariant &dp, bool PorC);
    // Runs the report.
    void Imprimir_Click();
    void Salir_Click();
    bool PorCodigo() const { return m_porCodigo; }

    // The report control; its formulas are those of the last run.
    Informe rep;

    QGroupBox *frmsec;
    QLabel *Label1;
    NavegadorRegistros *dbSec;
    QLabel *Label2;
    QComboBox *lstDep;
    QLabel *lbtodos;
    QLabel *Label3;
    QLineEdit *Des;
    QLabel *Label4;
    QLineEdit *Has;
    QLineEdit *DesdeStr;
    QLineEdit *HastaStr;
    QLabel *Label5;
    QLineEdit *tfa;
    QGroupBox *frmOrden;
    QRadioButton *opPorCod;
    QRadioButton *opPorAlf;
    QPushButton *Imprimir;
    QPushButton *Salir;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void dbSec_Reposition();
    void CargarDepartamentos(int s, const QVariant &d = {});
    void ModoOrden();
    void CodigoCambiado(QLineEdit *caja, QLineEdit *nombre);
    int SeccionActual() const;

    BaseDatos m_db;
    Recordset m_plus;
    bool m_porCodigo = false;
};
