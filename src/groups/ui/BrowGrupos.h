#pragma once
// The group tree: the shop's sections at the root and under each one its
// groups of devices (groups mode) or its departments (departments mode). The
// main window makes a new one for every opening. The tree opens group
// editors (and other child windows) and moves out of their way while they are
// open; they call it back through BrowGruposIf.

#include "BrowGruposIf.h"
#include "Glob740Varios.h"
#include "Glob740VerFils.h"
#include "NodosArbol.h"
#include "OperacionesSeccion.h"
#include "db/BaseDatos.h"

#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QFrame;
class QKeyEvent;
class QMouseEvent;
class QMenu;
class QProgressBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class BrowGrupos : public QWidget, public BrowGruposIf
{
    Q_OBJECT
public:
    // Item data of a node: its key, its kind and its number (for a
    // department, the department's own number; its section is its parent's).
    static constexpr int kRolClave = Qt::UserRole;
    static constexpr int kRolTipo = Qt::UserRole + 1;
    static constexpr int kRolNumero = Qt::UserRole + 2;

    // Duenno: the window that owns the tree (the main window).
    explicit BrowGrupos(QWidget *Duenno = nullptr);
    ~BrowGrupos() override;

    // Registers the openers of the main window's entries 0 (groups mode) and
    // 1 (departments mode).
    static void RegistrarEntradas();
    // A new tree owned by Duenno in the mode asked, shown modeless.
    static BrowGrupos *Abrir(QWidget *Duenno, bool Grupos, bool Depts);

    // Chooses the mode before the window is shown.
    void Tratar(bool Grupos, bool Depts);

    bool Cargado() const override { return m_cargado; }
    void RefrescoArbol() override;
    void UnHijoMenos() override;

    // A child window has been opened: the first one sends the tree towards
    // the top-left corner.
    void SumarHijo();

    // Group operations.
    // Opens the selected group, or a new one (EsNuevo) in the selected
    // section, in a new editor: Tipo 3 the cash-register editor, else the
    // scale-group editor.
    void AbrirGrupo(bool EsNuevo, std::optional<int> Tipo = std::nullopt);
    void BorrarGrupo();
    void CopiarGrupo(int Seccion, int Grupo);
    void RenombrarGrupo(bool &Cancel, QString &NewString);

    // Section operations. The deletes ask first and return true when the
    // section (department) went, so the caller removes its node.
    void NuevaSeccion();
    void RenombrarSeccion(bool &Cancel, QString &NewString);
    void CopiarSeccion(int Seccion);
    bool BorrarSeccion(int Seccion);

    // Department operations.
    void NuevoDepto(int Seccion);
    void RenombrarDepto(bool &Cancel, QString &NewString);
    bool BorrarDepto(int Seccion, int Depto);

    // Child windows: the PLU browser on a section and department (0: the
    // whole section), the totals of the selected group or department, and
    // the VAT of the selected section's departments (no child of the tree).
    void VerArticulos(int Seccion, int Depto);
    void VerTotales();
    void IvaPorDepartamentos();

    // The panel's buttons, by the kind of the selection.
    void Totales_Click();
    void Borrar_Click();
    void Copia_Click();
    void Nuevo_Click();

    // Starts editing the selected node's label in place.
    void EditarEtiqueta();
    // The end of a label edit: the rename of the selected node's kind decides;
    // Cancel keeps the old label, otherwise the node takes NewString.
    void Arbol_AfterLabelEdit(bool &Cancel, QString &NewString);

    // Node operations.
    static int TipoNodo(const QTreeWidgetItem *Nodo);
    static int NumeroNodo(const QTreeWidgetItem *Nodo);
    static QString NombreNodo(const QTreeWidgetItem *Nodo);
    int TipoSeleccion() const;
    int NumeroSeleccion() const;
    QString NombreSeleccion() const;
    // The node of that key, or nullptr.
    QTreeWidgetItem *Nodo(const QString &Clave) const;
    QTreeWidgetItem *NodoSeccion(int Numero, const QString &Nombre);
    // nullptr when the section has no node.
    QTreeWidgetItem *NodoGrupo(int Seccion, int Numero, const QString &Nombre, int Tipo);
    QTreeWidgetItem *NodoDepto(int Seccion, int Numero, const QString &Nombre);
    // Rows of a statement on the tree's connection.
    qint32 ContarFilas(const QString &Sentencia, const QVariantList &Parametros = {});
    // Shows the section menu's entries of the tree's mode.
    void VisibilidadPorModo();

    bool VerGrupos = false;
    bool VerDepts = false;
    BaseDatos BdArbol;
    bool MenuPendiente = false;
    int MargenAncho = 0;
    int MargenAlto = 0;
    GLOB740::ListaFilas ListaTotales;
    int Hijos = 0;
    int DestinoX = 0;
    int DestinoY = 0;
    int AltoInicial = 0;

    QTreeWidget *Arbol;
    QFrame *SSPanel1;
    QToolButton *Totales;
    QToolButton *Borrar;
    QToolButton *Copia;
    QToolButton *Nuevo;
    QToolButton *Salir;
    QProgressBar *termo;
    QTimer *tim;

    QMenu *mnSecciones;
    QAction *MnArticuSec;
    QAction *MnNuevaSecc;
    QAction *MnCambiarSecc;
    QAction *MnIVAPorDep;
    QAction *MnCopiarSecc;
    QAction *MnElimiSecc;
    QAction *MnSepara1;
    QAction *MnNuevoGpoS;
    QAction *MnNuevoGpoSCajas;
    QAction *MnNuevoDptS;

    QMenu *MnGrupos;
    QAction *MnEditarGpo;
    QAction *MnNuevoGrupoG;
    QAction *MnNuevoGrupoGCajas;
    QAction *MnCambiarGpo;
    QAction *MnCopiarGpo;
    QAction *MnElimiGpo;
    QAction *MnSepara2;
    QAction *MnVerTotGpo;

    QMenu *MnDepartamentos;
    QAction *MnArticuDpt;
    QAction *MnNuevoDptD;
    QAction *MnCambiarDpt;
    QAction *MnElimiDpt;
    QAction *MnSepara3;
    QAction *MnVerTotDpt;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void crearControles();
    void crearMenus();
    void Form_Load();
    void Tim_Timer();
    void SSPanel1_DblClick();
    void colocarControles();
    // Where the window stands centred on its screen.
    QPoint centro() const;
    // Child windows the tree owns go on living when it goes: they pass to
    // the tree's own owner.
    void soltarHijos();
    QTreeWidgetItem *nuevoNodo(QTreeWidgetItem *padre,
                               int tipo,
                               qint64 clave,
                               int numero,
                               const QString &texto,
                               const QString &imagen,
                               bool negrita);
    QTreeWidgetItem *nodoSeccion(int Seccion) const;
    static void marcarNodo(QTreeWidgetItem *nodo, int tipo, qint64 clave, int numero);
    void conectarMenus();
    // The number of the selected node's parent: the section of a group or
    // department.
    int numeroPadre() const;
    // Hands an accepted label of the selected node to its kind's rename;
    // nothing when the edit is refused (Cancel set, a database error shown).
    std::optional<NodosArbol::Renombre>
    renombrar(bool &Cancel,
              QString &NewString,
              const std::function<NodosArbol::Renombre(const NodosArbol::Etiqueta &)> &op);
    // Adds a new section or department (alta), its node (nodo) selected and
    // its label edited; a number past the kind's highest is refused with a
    // message.
    void crearNodo(int tipo,
                   const std::function<OperacionesSeccion::Alta()> &alta,
                   const std::function<QTreeWidgetItem *(int, const QString &)> &nodo);
    void avisarFueraDeRango(int tipo);
    // Shows the delete warning with OK and Cancel and, confirmed, deletes;
    // an engine error is shown and counts as nothing deleted.
    bool confirmarYBorrar(const std::function<QString()> &aviso,
                          const std::function<bool()> &borrar);
    // Selects a node just added and starts editing its label.
    void editarNuevo(QTreeWidgetItem *nodo);
    // Removes the selected node when its section or department was deleted.
    void quitarSeleccionSi(bool borrado);
    // Insert and the panel's Nuevo on a group or department.
    void nuevoDeTipo(int tipo);
    // Enter and a double-click on a group or department.
    void abrirDeTipo(int tipo);
    // The section menu offering only what creates (no node or a section
    // selected); the menu comes back whole when it closes.
    void menuCreacion();
    void restaurarMenuSecciones();
    // Arbol's keys and mouse; true when the event was handled.
    bool teclaArbol(QKeyEvent *event);
    bool ratonArbol(QMouseEvent *event);
    void Arbol_DblClick();

    bool m_cargado = false;
    bool m_visto = false;
};
