#pragma once
// The stock window: every article with its counters, for one warehouse or
// summed over all, of one section or all, filtered to all articles, those
// with stock or those with movement; its buttons create, change, delete,
// initialise and list warehouses. On a single warehouse the counters of one
// article are typed over its row and stored as they are typed.
//
// One instance, made by the first Mostrar and forgotten when it closes.

#include "Almacenes.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class EditoresStock;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class RejillaStock;

class StckCtrl : public QWidget
{
public:
    // Shows the window modeless, owned by Duenno.
    static void Mostrar(QWidget *Duenno);
    // The open window, or null.
    static StckCtrl *Existente();
    // Registers Mostrar as the main window's entry 13.
    static void Registrar();

    // What Listar opens (the stock listings): section, list position (-2
    // for the sum of all warehouses) and order by code. Nothing until set.
    using Listado = std::function<void(int ss, int alm, bool PorC)>;
    static void RegistrarListado(Listado l);

    QFrame *SSPanel1;
    QFrame *SSPanel2;
    QLabel *Label1;
    QComboBox *LstAlm;
    QLabel *Label2;
    QLabel *lbSecc;
    QLabel *Label3;
    QLabel *lbVerQue;
    QMenu *mnSecciones;
    QList<QAction *> mnSecc;
    QMenu *mnFiltrar;
    QList<QAction *> mnVer;
    RejillaStock *grd;
    QToolButton *Modifo;
    QToolButton *Borrar;
    QToolButton *Iniciar;
    QToolButton *Nuevo;
    QToolButton *Listar;
    QToolButton *Salir;
    EditoresStock *Editores = nullptr;
    QWidget *picEdi;
    QList<QLineEdit *> txEdi;

    qint32 seccionActual() const { return SeccionActual; }
    qint16 verQue() const { return VerQue; }
    // The selected warehouse's code, 0 for the sum of all.
    qint32 almacenActual() const { return AlmacenActual ? AlmacenActual->Codigo() : 0; }
    // Row editor open on this grid row (-1 closed).
    int filaEditada() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    StckCtrl(QWidget *Duenno);
    void Cargar();

    QVariantList LeerSecciones();
    void CargarAlmacenes();
    void SituarEditores();
    void MostrarContadores(qint16 k);
    void AbrirEditor(int columna = -1);
    void TerminarEdicion();
    void CargarSecciones();
    void HabilitarBotones();
    void AjustarAncho();
    void DisenarRejilla();
    void LlenarRejilla();

    void LstAlm_Click();
    void mnSecc_Click(int i);
    void mnVer_Click(int i);
    void Modifo_Click();
    void Borrar_Click();
    void Iniciar_Click();
    void Nuevo_Click();
    void Listar_Click();
    void SeleccionarAlmacen(qint32 cod);
    void txEdi_Change(int i, const QString &texto);
    void txEdi_Mover(int i, int delta);
    void FocoFuera(QWidget *nuevo);
    // The counter of box j of the edited article.
    qint32 Contador(int j) const;

    bool Ocupado = false;
    QPointer<QWidget> VentanaPadre;
    QList<EntradaAlmacen> ListaAlmacenes;
    QList<std::pair<qint32, QString>> Secciones;
    std::unique_ptr<Almacen> AlmacenActual;
    std::unique_ptr<ItmAlm> ItemEditado;
    qint32 SeccionActual = 0;
    qint16 VerQue = 0;
};
