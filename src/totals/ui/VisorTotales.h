#pragma once
// What the two period totals viewers (VerCols, one period's totals of one
// kind, and V_ColOpH, its operator-per-hour twin) have in common: the grid
// over the view with the sums under its counter columns, the section and
// group navigators with their "all" boxes, the currency options and flags,
// the caption and title of the period, the resizing rule and the goodbye to
// the period browser. Each window adds its own view, filters and report.

#include "Informe.h"
#include "ModeloConsulta.h"
#include "PiezasTotales.h"
#include "VisorPeriodo.h"
#include "VistaTotales.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class NavegadorRegistros;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

class VisorTotales : public QWidget, public VisorPeriodo
{
    Q_OBJECT
public:
    ~VisorTotales() override;

    void Padre(QWidget *Duenno) override;
    void UsoMoneda(int Moneda) override;
    void UpdateCaption(int Tipo,
                       const QDateTime &Desde,
                       const QDateTime &Hasta,
                       const QString &Descr) override;

    qint32 Periodo() const { return m_link; }
    int Moneda() const { return m_moneda; }
    double FactorMoneda() const { return m_factor; }

    // Prints the period (Imprime).
    virtual void Imprimir() = 0;

    QFrame *panel;
    QFrame *PanelBot;
    QTableView *Grid;
    ModeloConsulta *DataTot;
    QFrame *frmSecGpo;
    QLabel *Label1;
    QLabel *Label3;
    NavegadorRegistros *dbSec;
    NavegadorRegistros *DbGrp;
    QCheckBox *AllSec;
    QCheckBox *AllGrp;
    QLabel *titulo;
    std::array<QLabel *, 4> Sumas{};
    PanelMoneda *pFlags;
    std::array<QRadioButton *, 2> OpcionMoneda{};
    std::array<QLabel *, 2> bande{};
    QPushButton *Imprime;
    QPushButton *Salir;
    // The report control: tests send it to a file.
    Informe rep;

protected:
    struct Columna
    {
        QString titulo;
        QString mascara;
        int twips = 0;
        bool visible = true;
    };

    // Names the window; Etiqueta is the language tag of the currency
    // options and flags ("" to show them in every language).
    VisorTotales(const QString &Nombre, const QString &Etiqueta, QWidget *parent);

    // The row of the top band where each window puts its own filters.
    QHBoxLayout *FilaPropia;

    // Load steps both windows share, after the window's own controls are
    // in place: localise, flags, currency, the section and group
    // navigators (the whole GRUPOS table).
    void Cargar();

    // Loads the view with the window's own kind and period.
    virtual void CargarVista() = 0;
    // The group navigator moved (after its caption is set).
    virtual void GrupoMovido();
    // AllSec was clicked (the navigator is shown or hidden already).
    virtual void TodasSecciones();

    // Runs a step that reads the database or prints; an engine error is
    // shown and the step left unfinished. False after an error.
    bool Proteger(const std::function<void()> &paso);

    // The filter of the navigators' conditions, the period and the factor.
    GESTTOT::FiltroVista FiltroBase(int Tipo) const;
    // Rebinds the group navigator to all groups or to the current
    // section's.
    void GruposDeSeccion(bool todos);
    // Loads the grid with the view and its columns, then the sums of the
    // same rows under their columns, then places the currency panel.
    void MostrarVista(const GESTTOT::FiltroVista &f, const QList<Columna> &columnas);
    // The database the view and its sums are read from (a handle on the
    // shared connection).
    BaseDatos DbVista() const;
    // Formulas 0 to 4 of the report: TxTpo, TxIntv, IvDesc, factor, moneda.
    void FormulasComunes();

    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    qint32 m_link = 0;
    int m_tipoPeriodo = 0;
    QDateTime m_desde, m_hasta;
    QString m_descr;

private:
    void dbSec_Reposition();
    void DbGrp_Reposition();
    void OpcionMoneda_Click(int i);
    void colocarSumas();
    void colocarBanderas();
    // Widens the visible columns to what their titles, the rows read from
    // row desde on and their sums need.
    void anchosColumnas(int desde);
    // Sets the window's width (the width the resizing keeps) to what the
    // grid's columns need, within the screen's free area.
    void anchoVentana();

    SumasRejilla m_sumas;
    int m_moneda = 0;
    double m_factor = 1;
    int m_anchoCarga = 0;
    // The width at load, before any columns were shown.
    int m_anchoBase = 0;
    bool m_cargado = false;
    QPointer<QWidget> m_padre;
};
