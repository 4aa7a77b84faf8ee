#pragma once
// The PLU browser: the PLUs of one section (or of one of its departments)
// in a grid where code, name, base price, department and label format are
// corrected in place, the base price of each tariff in a small price grid
// beside it, searching and ordering by code or name, and the doors to the
// PLU actions. One default instance, opened by the group tree. When it
// closes it sends the sections whose PLUs changed to the scale groups,
// as the setting EnviarPLUs says. Children reach it through BrowPLUsIf.

#include "BrowPLUsIf.h"
#include "EdicionPLUs.h"
#include "Glob740VerFils.h"
#include "db/BaseDatos.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class DBCombo;
class ModeloPLUs;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpacerItem;
class QStandardItemModel;
class QTimer;
class QToolButton;
class RejillaEditable;

class BrowPLUs : public QWidget, public BrowPLUsIf
{
    Q_OBJECT
public:
    // The default instance, created and loaded on first use.
    static BrowPLUs *Instancia();
    // The loaded instance, or nullptr; never loads the window.
    static BrowPLUs *Existente();
    // Registers the group tree's opener of the browser.
    static void Registrar();

    // What the buttons and menu entries of the actions built elsewhere do
    // (by the control's name: "Copio", "Muevo", "VerXtrac", "Imprimir",
    // "Import", "MnRapido", "MnRapidoM", "MnCalculo"); an action with nothing
    // registered does nothing.
    using Accion = std::function<void(BrowPLUs &)>;
    static void RegistrarAccion(const QString &control, Accion accion);

    ~BrowPLUs() override;

    // BrowPLUsIf
    bool Cargado() const override { return m_cargado; }
    void UnHijoMas(bool x) override;
    void RefrescoRemoto(qint32 c, bool nofoco, const QString &n) override;
    void LetSeccion(int s) override;
    int GetSeccion() const override;
    void LetDept(int d) override;
    void Padre(QWidget *f) override { m_padre = f; }
    void CambioPrecios(const QList<QList<qint64>> &pre) override;
    void SaltoPagUp() override;
    void SaltoPagDn() override;
    AvisosBrowPLUs *Avisos() override { return m_avisos; }

    // The list's model and its current row (-1 on no row).
    ModeloPLUs *Lista() const { return m_lista; }
    int FilaActual() const;
    // The current PLU of the list, none on no row.
    std::optional<PLU> PLUActual() const;

    void CargarLista();
    // A new PLU in the editor (MnCompleto).
    void MnCompleto_Click();
    // The current PLU in the editor (MnCompletoM, a double click on a row):
    // the pending row is written first.
    void MnCompletoM_Click();
    void EditarActual();
    // Deletes the selected PLUs (or the current one), asking first.
    void Borrar_Click();
    // Loads the price grid from row fila of the list (nothing on no row).
    void LeerPrecios(int fila);
    // Writes the price grid into row fila when a price differs.
    void EscribirPrecios(int fila);
    void OrdenCambiado();
    // One tick of the 20 ms timer that moves the window aside.
    void timer_Timer();
    // The price calculator on the current PLU (not on the reserved PLUs 1
    // and 2), following the browser.
    void MnCalculo_Click();
    // The item-history window of the current PLU: opened once per section
    // and code, modeless and without owner, kept in ListaFilas.
    void VerTotales();
    // The open item-history window of the current PLU, or nullptr.
    QWidget *BuscarTotales() const;

    std::optional<int> DeptFiltro;
    GLOB740::ListaFilas ListaFilas;
    int NumHijos = 0;
    bool Borrando = false;
    bool Refrescando = false;
    qint32 CodigoAnterior = 0;
    static constexpr int NumFilas = 8;
    std::array<qint64, 8> Precios{};
    std::array<QVariant, 8> Textos;
    QPoint Inicial;

    QFrame *Panel1;
    QToolButton *Nuevo;
    QToolButton *Modifo;
    QToolButton *Borrar;
    QToolButton *Copio;
    QToolButton *Muevo;
    QToolButton *VerXtrac;
    QToolButton *Imprimir;
    QToolButton *Import;
    QToolButton *FinEd;
    QFrame *Panel2;
    QLabel *Label1;
    DBCombo *LstSec;
    QFrame *Panel3;
    RejillaEditable *Grid;
    QGroupBox *Panel5;
    RejillaEditable *grdpre;
    std::array<QLabel *, 8> lbTfa{};
    QFrame *Panel4;
    QLabel *LblBus;
    QLineEdit *EntBus;
    QLabel *Label2;
    QRadioButton *ModoCod;
    QRadioButton *ModoNom;
    QTimer *timer;

    QMenu *MnAltas;
    QAction *MnRapido;
    QAction *MnCompleto;
    QMenu *MnModif;
    QAction *MnRapidoM;
    QAction *MnCompletoM;
    QAction *MnCalculo;
    QMenu *MnEnvioCambios;
    std::array<QAction *, 3> MnEnvio{};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BrowPLUs(QWidget *parent = nullptr);
    void crearControles();
    void Form_Load();
    void Form_Unload();
    void colocarAltura();
    // The price grid's rows for its font, and the tariff labels beside them.
    void altoPrecios();
    void colocarTarifas();
    void marcarEnvio();
    void MnEnvio_Click(int i);
    void ejecutar(const QString &control);
    bool teclaVentana(QWidget *foco, int tecla);
    void buscar(const QString &texto);
    // Moves to row fila (clamped to the list); a pending row is written first.
    void irA(std::optional<int> fila);
    void salto(int paso);
    void filaCambiada(int fila);
    bool preciosConFoco() const;

    // Row checks and writes of the PLU grid.
    bool Grid_BeforeUpdate(int fila, QMap<int, QVariant> &cambios);
    bool Grid_Update(int fila, const QMap<int, QVariant> &cambios);
    void Grid_AfterUpdate(int fila, const QMap<int, QVariant> &cambios);
    // A cell of the price grid.
    bool grdpre_BeforeUpdate(int fila, QMap<int, QVariant> &cambios);
    bool grdpre_Update(int fila, const QMap<int, QVariant> &cambios);

    AvisosBrowPLUs *m_avisos;
    ModeloPLUs *m_lista;
    QStandardItemModel *m_precios;
    QSpacerItem *m_sitioTarifas = nullptr;
    BaseDatos m_db;
    QPointer<QWidget> m_padre;
    bool m_cargado = false;
    bool m_cerrado = false;
    bool m_visto = false;
    // Row of the list whose prices the price grid holds.
    int m_filaPrecios = -1;
    EdicionPLUs::ValoresFila m_valores;
    bool m_fuera = false;
    int m_cuenta = 0;
};
