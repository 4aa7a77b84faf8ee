#pragma once
// The price calculator: the 24 prices of the PLU current in the PLU browser
// (three prices in eight tariffs) beside the chain from net cost to rounded
// retail price, whose result goes into the selected price cell. It follows
// the browser's current PLU without saving; its own paging and Salvar save
// the prices (and the cost when the user changed it) and move the browser.
// One default instance, modeless, a child window of the browser.

#include "CalculoPrecios.h"
#include "PLU.h"
#include "db/BaseDatos.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BrowPLUsIf;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTimer;
class QToolButton;

class CalcPre : public QWidget
{
    Q_OBJECT
public:
    // The default instance, created and loaded on first use.
    static CalcPre *Instancia();
    static CalcPre *Existente();

    ~CalcPre() override;

    // Opens on PLU actual of the browser quien (its section and code), with
    // cell (0, 0) selected.
    void IniciarEdicion(QWidget *quien, const PLU &actual);
    // The browser moved: the PLU it stands on is loaded, unsaved, keeping the
    // selected cell; nothing when it stands on no row.
    void amo_Reposition(const std::optional<PLU> &actual);

    // Writes the 24 prices (and the cost when it was changed) to the PLU;
    // false, with the error shown and nothing written, when the row cannot
    // be written.
    bool GrabarPrecios();
    void Arriba_Click();
    void Abajo_Click();
    void Salvar_Click();
    void togg_Click();
    // The fixed-margin timer's tick.
    void tim_Timer();

    bool MargenFijo() const { return m_fijo; }
    // The calculator's fields as they stand.
    const CalculoPrecios::Calculadora &Campos() const { return m_calc; }

    QFrame *Frame1;
    QLabel *lbPLU;
    QTableWidget *grdpre;
    QWidget *Cadena;
    QGroupBox *frCosN;
    QLineEdit *costeN;
    QLineEdit *pciva;
    QRadioButton *opIvaDe;
    QRadioButton *opIvaIn;
    QGroupBox *frCosB;
    QLineEdit *IvaS;
    QLineEdit *CosteB;
    QGroupBox *Frame3;
    QLineEdit *pcMarg;
    QLineEdit *Margen;
    QGroupBox *frVenN;
    QLineEdit *VentaN;
    QGroupBox *frVenB;
    QLineEdit *IvaR;
    QLineEdit *Calcu;
    QGroupBox *frPVP;
    QLineEdit *redon;
    QLineEdit *PVP;
    QFrame *SSPanel1;
    QToolButton *togg;
    QToolButton *Arriba;
    QToolButton *Abajo;
    QToolButton *Salvar;
    QToolButton *Salir;
    QTimer *tim;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CalcPre(QWidget *parent = nullptr);
    void crearControles();
    void Form_Load();
    void Form_Unload();
    void CargarPLU(int seccion, qint32 codigo, int fila, int columna);
    void celdaCambiada(int fila, int columna, int filaAnt, int columnaAnt);
    void DisponerMarcos();
    void PonerMargenFijo(bool fijo);
    void MostrarMargenFijo();
    void aplicarMargenFijo();
    // The effect of leaving edited field w; a refused amount puts the
    // field's previous text back.
    void validar(QLineEdit *w);
    // The pending entry of the focused field before paging.
    void ValidarActivo();
    void pagina(bool arriba);
    void ivaCambiado();
    // Shows the fields of m_calc; a new PVP goes into the selected cell.
    void mostrar();
    void leerCampos();

    CalculoPrecios::Calculadora m_calc;
    BaseDatos m_db;
    QPointer<QWidget> m_amo;
    BrowPLUsIf *m_browser = nullptr;
    bool m_cargado = false;
    bool m_cerrado = false;
    int m_seccion = 0;
    qint32 m_codigo = 0;
    QString m_nombre;
    bool m_hayPLU = false;
    qint64 m_coste = 0;
    bool m_costeTocado = false;
    bool m_fijo = false;
    qint32 m_margenFijo = 0;
    int m_moneda = 1;
    QList<QLineEdit *> m_editados;
    int m_t[4]{};
};
