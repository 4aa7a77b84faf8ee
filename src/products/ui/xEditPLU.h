#pragma once
// The PLU editor: one PLU of a section in full, new or existing. Code and
// name above four pages (prices, various, stock, labels). Every call of
// editar makes a new modeless window owned by the opener, so several PLUs
// can be edited side by side. Amounts are kept in the storage currency and
// shown in the one chosen with the currency icons; quantities in the unit of
// sale chosen.

#include "PLU.h"
#include "StockPLU.h"
#include "db/BaseDatos.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>

class DBCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class xEditPLU : public QWidget
{
    Q_OBJECT
public:
    // Opens PLU (seccion, codigo) of the opener's section, or a new one with
    // code 0 (department depto when given). A code the section does not have
    // opens nothing and tells the opener nothing.
    static void editar(QWidget *opener, int seccion, const QVariant &depto, qint32 codigo);

    ~xEditPLU() override;

    // Accept and cancel.
    void Acepto_Click();
    void cancelo_Click();
    // The currency shown: 0 national, 1 euro.
    void CambiarMoneda(int m);
    // A double click on currency icon i.
    void imgMon_DblClick(int i);
    // Shows the counters of the warehouse chosen in LstAlm.
    void LstAlm_Click();
    // The unit of sale chosen in cada.
    void cada_Click();

    QLineEdit *CodPLU;
    QLineEdit *NomPLU;
    QTabWidget *Pestanas;
    QWidget *frmpre;
    QWidget *frmotr;
    QWidget *frmstk;
    QWidget *frmetq;
    // Prices page.
    QTableWidget *grdpre;
    QLineEdit *txGrd;
    QComboBox *cada;
    QLineEdit *PrMin;
    QCheckBox *Modif;
    QLineEdit *hasta1;
    QLineEdit *hasta2;
    QLabel *EtqStk1;
    std::array<QLabel *, 4> imgMon{};
    // Various page.
    DBCombo *LstDept;
    QComboBox *tpcdb;
    QLineEdit *Pfx_b;
    QLineEdit *txCodBExt;
    QLineEdit *Decto;
    // Stock page.
    QComboBox *LstAlm;
    QTableWidget *GrdAlm;
    QLineEdit *txAlm;
    QLineEdit *PCos;
    QLabel *Valora;
    QLineEdit *stkmax;
    QLineEdit *stkmin;
    QLabel *EtqStk2;
    // Labels page.
    QLineEdit *FmtEtq;
    QLineEdit *NDias1;
    QLineEdit *NDias2;
    QPlainTextEdit *TextoEtq;
    QPushButton *Acepto;
    QPushButton *cancelo;

    bool PLUNuevo = false;
    int SeccionPLU = 0;
    QVariant DeptPropuesto;
    int MonedaVista = 0;
    std::array<qint64, 24> PreciosPLU{};
    qint64 MinimoPLU = 0;
    qint64 CostePLU = 0;
    StockPLU StockAlm;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Each activation reads the section's departments again, keeping the
    // chosen one: one made in another window meanwhile can be chosen, and
    // the PLU typed so far stays.
    bool event(QEvent *event) override;

public:
    // The checks before saving; false (after the one message) when any fails.
    bool Comprobar();
    // The PLU as the window shows it.
    PLU Leer() const;
    void CargarStock(qint32 codigo);

    // Price grid cell editor.
    void grdpre_Enter(int fila, int col);
    void grdpre_Leave(int fila, int col);
    bool txGrd_Tecla(int tecla);
    // Counter grid cell editor.
    void GrdAlm_Enter(int fila);
    void GrdAlm_Leave(int fila);
    bool txAlm_Tecla(int tecla);
    void Totalizar();
    void Valorar(qint64 q);
    // The leaving of PrMin, hasta1/2, PCos, stkmax/min: false keeps the focus.
    bool SalirImporte(QLineEdit *caja, qint64 *destino);
    bool SalirCantidad(QLineEdit *caja, int maximo);
    int Tipo() const;
    // Lays the cell editors over the grids' current cells.
    void situarEditores();

private:
    explicit xEditPLU(QWidget *opener);
    void crearControles();
    void Form_Load();
    void Form_Unload();
    void NuevoPLU();
    void CargarPLU(const PLU &p);

    QPointer<QWidget> m_opener;
    BaseDatos BasePLU;
    std::optional<qint32> m_cargado;
    int m_tipoAnterior = 0;
    int m_barras = 1;
    bool m_mostrada = false;
    bool m_cerrando = false;
};
