#pragma once
// The item history viewer: one item (a PLU, a group's grand total, an
// operator or a department) across the totalization periods of one kind,
// one row per period (the groups summed) or per period and group, with the
// column sums below, in the national currency or in euros, printed through
// ImpUnaFila. One window per item and opener, kept in the opener's list;
// made by GLOB740::AbrirVerFils once Registrar has run.

#include "ModeloConsulta.h"
#include "PiezasTotales.h"
#include "VerFilsIf.h"

#include <QPointer>
#include <QWidget>

class NavegadorRegistros;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

class VerFils : public QWidget, public VerFilsIf
{
    Q_OBJECT
public:
    explicit VerFils(QWidget *parent = nullptr);
    ~VerFils() override;

    // Makes VerFils the item-history window of every opener.
    static void Registrar();

    void RowHandle(GLOB740::ListaFilas &Lista,
                   int Tipo,
                   int Seccion,
                   qint32 Codigo,
                   const QString &Nombre,
                   int TipoPeriodo) override;
    void UsoMoneda(int Moneda) override;
    void Padre(QWidget *Duenno) override;

    int Moneda() const { return m_moneda; }
    // Opens the print options for the item (modal).
    void Imprime_Click();

    QFrame *Panel;
    QFrame *PanBot;
    QLabel *Label1;
    QComboBox *ListaTpos;
    PanelMoneda *pFlags;
    std::array<QRadioButton *, 2> OpcionMoneda{};
    std::array<QLabel *, 2> bande{};
    QFrame *frmGpo;
    QLabel *Label3;
    QCheckBox *AllGrp;
    NavegadorRegistros *DbGrp;
    QLabel *LblMision;
    QLabel *LblTtliz;
    QTableView *Grid;
    ModeloConsulta *DataTot;
    std::array<QLabel *, 4> Sumas{};
    QPushButton *Imprime;
    QPushButton *Salir;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void refrescar();
    void prepararRejilla();
    void DbGrp_Reposition();

    GLOB740::ListaFilas *m_lista = nullptr;
    int m_tipo = 0;
    int m_seccion = 0;
    qint32 m_codigo = 0;
    QString m_nombre;
    int m_tipoPeriodo = 1;
    int m_moneda = 0;
    double m_factor = 1;
    int m_ancho = 0;
    bool m_cargado = false;
    SumasRejilla m_sumas;
    QPointer<QWidget> m_padre;
};
