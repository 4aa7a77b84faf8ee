/*
 * Shows sections with their groups and departments as a two-level tree and creates, renames,
 * copies and deletes them through the database handle BdArbol. Menus, panel buttons, keys and
 * mouse end in the same few methods, which act on the current node; its kind and number come from
 * item data set by marcarNodo, not from the label. The tree is filled when first shown; afterwards
 * an operation changes the database first and then only the nodes concerned. Hijos counts windows
 * opened from here and decides whether this window sits in the screen's corner or its centre.
 */
#include "BrowGrupos.h"

#include "DibujosArbol.h"
#include "EditorGrupo.h"
#include "EntradasMenu.h"
#include "NodosArbol.h"
#include "Nombrados.h"
#include "OperacionesGrupo.h"
#include "OperacionesSeccion.h"
#include "PiezasEdiGrupo.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "VentanasArbol.h"
#include "VentanasOpciones.h"
#include "VerFilsIf.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using NodosArbol::ClaveNodo;

namespace {

constexpr int kMargen = 8;
constexpr int kBoton = 40;     // side of a panel button
constexpr int kAltoPanel = 48; // height of SSPanel1
constexpr int kAncho = 380;    // the window's size as designed
constexpr int kAlto = 520;

// The tree's in-place label editor hands the edited text to the tree, which
// stores it through the rename of the node's kind; the node takes the text
// only when that rename accepts it, so a refused edit keeps the old label.
class EditorEtiqueta : public QStyledItemDelegate
{
public:
    // The form is the delegate's parent because a Qt view does not take ownership of the delegate
    // set on it.
    explicit EditorEtiqueta(BrowGrupos *arbol)
        : QStyledItemDelegate(arbol)
        , m_arbol(arbol)
    {}

    // The view calls this when an edit is committed. The rename may change the text it is given,
    // and that text, not the typed one, goes into the model.
    void setModelData(QWidget *editor,
                      QAbstractItemModel *modelo,
                      const QModelIndex &indice) const override
    {
        auto *linea = qobject_cast<QLineEdit *>(editor);
        if (!linea)
            return;
        bool cancelar = false;
        QString texto = linea->text();
        // The rename acts on the tree's current item and not on indice, so it relies on the edited
        // node being the current one.
        m_arbol->Arbol_AfterLabelEdit(cancelar, texto);
        if (!cancelar)
            modelo->setData(indice, texto, Qt::EditRole);
    }

private:
    BrowGrupos *m_arbol;
};

// Node pictures are drawn once.
QIcon imagen(const QString &clave)
{
    // Shared by every BrowGrupos window and kept until the program ends, so refilling a tree does
    // not draw the pictures again.
    static QHash<QString, QIcon> hechas;
    auto it = hechas.find(clave);
    if (it == hechas.end())
        it = hechas.insert(clave, DibujosArbol::IconoNodo(clave));
    return it.value();
}

// Takes the tipo field of GRUPOS, not a NodosArbol kind: types 1, 2 and 4 share one node kind and
// only the picture tells them apart. An unknown type gives an empty key, for which nuevoNodo sets
// no icon.
QString imagenGrupo(int tipo)
{
    switch (tipo) {
    case 1:
        return u"gpo"_s;
    case 2:
        return u"e4t"_s;
    case 3:
        return u"cja"_s;
    case 4:
        return u"vrn"_s;
    default:
        return {};
    }
}

// The wait cursor for one scope, restored however the scope ends.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so a copy would restore twice for one set and take
    // away a cursor set by someone else.
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace

// Builds the controls and menus but leaves the database, the translation and the tree to
// Form_Load, because what is listed is only known once Tratar has run.
BrowGrupos::BrowGrupos(QWidget *Duenno)
    : QWidget(Duenno, Qt::Window)
{
    setObjectName(u"BrowGrupos"_s);
    // Closing also deletes the window, so pointers to it end there, and child windows that should
    // live on have to be moved away in closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT1600"_s);
    crearControles();
    crearMenus();
    // Needs the actions made by crearMenus; connecting before they exist would use unset pointers.
    conectarMenus();
    resize(kAncho, kAlto);
}

BrowGrupos::~BrowGrupos()
{
    // Events that reach this window while the lists below are closed find it unloaded, so
    // resizeEvent and closeEvent skip their work. The lists are closed by their handle because
    // soltarHijos may already have given those windows another parent.
    m_cargado = false;
    // The item-history windows opened from here refer to this list.
    GLOB740::CerrarVerFils(ListaTotales);
}

// Entry 0 opens the tree with groups only and entry 1 with departments only. Nothing looks for a
// tree already open, so each use makes a new window.
void BrowGrupos::RegistrarEntradas()
{
    EntradasMenu::Registrar(0, [](QWidget *Duenno) { Abrir(Duenno, true, false); });
    EntradasMenu::Registrar(1, [](QWidget *Duenno) { Abrir(Duenno, false, true); });
}

// Tratar has to come before the window is shown: the first show runs Form_Load, which reads both
// flags for the title, the menus and the tables to list. The returned pointer is valid only until
// the window closes.
BrowGrupos *BrowGrupos::Abrir(QWidget *Duenno, bool Grupos, bool Depts)
{
    auto *arbol = new BrowGrupos(Duenno);
    arbol->Tratar(Grupos, Depts);
    // Owned by its opener, above it.
    Utiles::MostrarSobre(arbol, Duenno);
    return arbol;
}

void BrowGrupos::Tratar(bool Grupos, bool Depts)
{
    VerGrupos = Grupos;
    VerDepts = Depts;
}

void BrowGrupos::crearControles()
{
    Arbol = new QTreeWidget(this);
    Arbol->setObjectName(u"Arbol"_s);
    Arbol->setColumnCount(1);
    Arbol->setHeaderHidden(true);
    Arbol->setRootIsDecorated(true);
    Arbol->setSelectionMode(QAbstractItemView::SingleSelection);
    // SelectedClicked starts an edit on a click on the node already selected, EditKeyPressed on
    // the platform's edit key. Double click is left out because it opens the node instead.
    Arbol->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Arbol->setItemDelegate(new EditorEtiqueta(this));
    Arbol->header()->setStretchLastSection(true);
    connect(Arbol, &QTreeWidget::itemDoubleClicked, this, &BrowGrupos::Arbol_DblClick);
    // An open section shows "sec" and a closed one "scc". NodoSeccion starts with "scc" because a
    // new item is collapsed; the other kinds keep the picture they were made with.
    connect(Arbol, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *n) {
        if (TipoNodo(n) == NodosArbol::Seccion)
            n->setIcon(0, imagen(u"sec"_s));
    });
    connect(Arbol, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *n) {
        if (TipoNodo(n) == NodosArbol::Seccion)
            n->setIcon(0, imagen(u"scc"_s));
    });

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    // QFrame has no double-click signal, so eventFilter catches the event and passes it to
    // SSPanel1_DblClick.
    SSPanel1->installEventFilter(this);
    // The name serves twice, as the object name and as the key by which IconoBoton picks the
    // drawing, so renaming a button also changes its picture.
    auto boton = [this](QToolButton *&b, const QString &nombre) {
        b = new QToolButton(SSPanel1);
        b->setObjectName(nombre);
        b->setIcon(DibujosArbol::IconoBoton(nombre));
        b->setIconSize(QSize(kBoton - 10, kBoton - 10));
        b->setAutoRaise(true);
        b->resize(kBoton, kBoton);
    };
    boton(Totales, u"Totales"_s);
    boton(Borrar, u"Borrar"_s);
    boton(Copia, u"Copia"_s);
    boton(Nuevo, u"Nuevo"_s);
    boton(Salir, u"Salir"_s);
    connect(Totales, &QToolButton::clicked, this, &BrowGrupos::Totales_Click);
    connect(Borrar, &QToolButton::clicked, this, &BrowGrupos::Borrar_Click);
    connect(Copia, &QToolButton::clicked, this, &BrowGrupos::Copia_Click);
    connect(Nuevo, &QToolButton::clicked, this, &BrowGrupos::Nuevo_Click);
    // Goes through close(), as Escape does, so closeEvent does its clean-up before the window is
    // deleted.
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);

    termo = new QProgressBar(SSPanel1);
    termo->setObjectName(u"termo"_s);
    termo->setRange(0, 100);
    termo->setValue(0);
    termo->setTextVisible(false);

    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    // One step every 20 ms, at most 50 a second. The timer is only prepared here; it starts when
    // the window has to glide and Tim_Timer stops it on arrival.
    tim->setInterval(20);
    connect(tim, &QTimer::timeout, this, &BrowGrupos::Tim_Timer);

    // Keys and mouse on the tree, once every control is there.
    Arbol->installEventFilter(this);
    // An item view gets its mouse events through the viewport and its key events directly, hence a
    // second filter for the same tree.
    Arbol->viewport()->installEventFilter(this);

    // The design's layout; resizing keeps its margins.
    Arbol->setGeometry(kMargen, kMargen, kAncho - 2 * kMargen, kAlto - 3 * kMargen - kAltoPanel);
    // Works from the tree's geometry, so it must follow the line above. With the design's sizes
    // the tree is 364 wide (380 - 16) and 448 high (520 - 24 - 48), and the panel starts at y 464.
    colocarControles();
}

void BrowGrupos::crearMenus()
{
    // The three pop-up menus; their top-level captions are never shown.
    mnSecciones = new QMenu(u"Sección"_s, this);
    mnSecciones->setObjectName(u"mnSecciones"_s);
    MnArticuSec = Nombrados::Entrada(mnSecciones, u"MnArticuSec"_s, u"TXT1607"_s);
    MnNuevaSecc = Nombrados::Entrada(mnSecciones, u"MnNuevaSecc"_s, u"TXT1608"_s);
    MnCambiarSecc = Nombrados::Entrada(mnSecciones, u"MnCambiarSecc"_s, u"TXT1609"_s);
    MnIVAPorDep = Nombrados::Entrada(mnSecciones, u"MnIVAPorDep"_s, u"TXT1627"_s);
    MnCopiarSecc = Nombrados::Entrada(mnSecciones, u"MnCopiarSecc"_s, u"TXT1610"_s);
    MnElimiSecc = Nombrados::Entrada(mnSecciones, u"MnElimiSecc"_s, u"TXT1611"_s);
    // Kept in a member because menuCreacion hides it together with the entries above it.
    MnSepara1 = Nombrados::Separador(mnSecciones, u"MnSepara1"_s);
    MnNuevoGpoS = Nombrados::Entrada(mnSecciones, u"MnNuevoGpoS"_s, u"TXT1612"_s);
    MnNuevoGpoSCajas = Nombrados::Entrada(mnSecciones, u"MnNuevoGpoSCajas"_s, u"TXT1626"_s);
    MnNuevoDptS = Nombrados::Entrada(mnSecciones, u"MnNuevoDptS"_s, u"TXT1613"_s);

    MnGrupos = new QMenu(u"Grupo"_s, this);
    MnGrupos->setObjectName(u"MnGrupos"_s);
    MnEditarGpo = Nombrados::Entrada(MnGrupos, u"MnEditarGpo"_s, u"TXT1614"_s);
    MnNuevoGrupoG = Nombrados::Entrada(MnGrupos, u"MnNuevoGrupoG"_s, u"TXT1615"_s);
    MnNuevoGrupoGCajas = Nombrados::Entrada(MnGrupos, u"MnNuevoGrupoGCajas"_s, u"TXT1625"_s);
    MnCambiarGpo = Nombrados::Entrada(MnGrupos, u"MnCambiarGpo"_s, u"TXT1616"_s);
    MnCopiarGpo = Nombrados::Entrada(MnGrupos, u"MnCopiarGpo"_s, u"TXT1617"_s);
    MnElimiGpo = Nombrados::Entrada(MnGrupos, u"MnElimiGpo"_s, u"TXT1618"_s);
    MnSepara2 = Nombrados::Separador(MnGrupos, u"MnSepara2"_s);
    MnVerTotGpo = Nombrados::Entrada(MnGrupos, u"MnVerTotGpo"_s, u"TXT1619"_s);
    // A menu draws its default action in bold. This one matches what a double click on a group
    // does through abrirDeTipo; the department menu follows the same rule with its articles.
    MnGrupos->setDefaultAction(MnEditarGpo);

    MnDepartamentos = new QMenu(u"Departamento"_s, this);
    MnDepartamentos->setObjectName(u"MnDepartamentos"_s);
    MnArticuDpt = Nombrados::Entrada(MnDepartamentos, u"MnArticuDpt"_s, u"TXT1620"_s);
    MnNuevoDptD = Nombrados::Entrada(MnDepartamentos, u"MnNuevoDptD"_s, u"TXT1621"_s);
    MnCambiarDpt = Nombrados::Entrada(MnDepartamentos, u"MnCambiarDpt"_s, u"TXT1622"_s);
    MnElimiDpt = Nombrados::Entrada(MnDepartamentos, u"MnElimiDpt"_s, u"TXT1623"_s);
    MnSepara3 = Nombrados::Separador(MnDepartamentos, u"MnSepara3"_s);
    MnVerTotDpt = Nombrados::Entrada(MnDepartamentos, u"MnVerTotDpt"_s, u"TXT1624"_s);
    MnDepartamentos->setDefaultAction(MnArticuDpt);
}

void BrowGrupos::showEvent(QShowEvent *event)
{
    // Later shows must not load again, as that would reopen the database and reset the count of
    // child windows. The flag is set before Form_Load, so a show event arriving during the load
    // does not start a second one.
    if (!m_visto) {
        m_visto = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void BrowGrupos::Form_Load()
{
    // The title is chosen before TraducirForm runs, because it is a text code like the captions of
    // the controls and menus.
    if (VerDepts && !VerGrupos)
        setWindowTitle(u"TXT1500"_s);
    GLOB740::TraducirForm(this);
    VisibilidadPorModo();
    MnNuevaSecc->setVisible(true);
    MnCambiarSecc->setVisible(true);
    MnCopiarSecc->setVisible(true);
    MnElimiSecc->setVisible(true);
    MnNuevoGrupoGCajas->setVisible(true);

    // A database that fails to open is reported and the window stays up: RefrescoArbol clears the
    // tree and returns when the handle is closed.
    try {
        BdArbol = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
    RefrescoArbol();
    // From here on resizeEvent lays out the controls and closeEvent does its clean-up; both test
    // this flag.
    m_cargado = true;

    // The room the window needs around the tree, at the design's size 520 - 448 = 72 in height and
    // 380 - 364 = 16 in width. resizeEvent subtracts these from the new size, so they must be
    // measured before the user can resize.
    MargenAlto = height() - Arbol->height();
    MargenAncho = width() - Arbol->width();
    GLOB740::NuevaListaFilas(ListaTotales);
    Hijos = 0;
    // The reference for SSPanel1_DblClick, which switches between this height and the screen's.
    AltoInicial = height();
    move(centro());
}

// The top-left point that centres the window, frame included, in the usable area of its screen. In
// an area of 1920 by 1040 at the origin, a frame of 400 by 560 goes to 760, 240.
QPoint BrowGrupos::centro() const
{
    const QRect libre = screen() ? screen()->availableGeometry() : QRect();
    const QSize marco = frameGeometry().size();
    return {libre.x() + (libre.width() - marco.width()) / 2,
            libre.y() + (libre.height() - marco.height()) / 2};
}

// Only the section menu depends on the mode. The group and department menus need nothing here, as
// they open only on nodes of those kinds.
void BrowGrupos::VisibilidadPorModo()
{
    MnNuevoGpoS->setVisible(VerGrupos);
    MnNuevoGpoSCajas->setVisible(VerGrupos);
    MnNuevoDptS->setVisible(VerDepts);
    MnArticuSec->setVisible(VerDepts);
}

// Sections are read first because groups and departments hang from their section's node; a row
// whose section is not in the tree gets no node.
void BrowGrupos::RefrescoArbol()
{
    Arbol->clear();
    if (!BdArbol.isOpen())
        return;
    try {
        Recordset rs = BdArbol.OpenRecordset(u"SECCS"_s);
        // Nodes are appended in the order the records are read, and the tree does not sort them,
        // so the index decides the order on screen.
        rs.setIndex(u"NMSECC"_s);
        for (; !rs.Eof(); rs.MoveNext())
            NodoSeccion(rs[u"NMSECC"].toInt(), rs[u"NOMSEC"].toString());
        rs.Close();
        if (VerDepts) {
            rs = BdArbol.OpenRecordset(u"DEPTS"_s);
            rs.setIndex(u"PrimaryKey"_s);
            for (; !rs.Eof(); rs.MoveNext())
                NodoDepto(rs[u"seccion"].toInt(), rs[u"NUMDEP"].toInt(), rs[u"NomDep"].toString());
            rs.Close();
        }
        if (VerGrupos) {
            rs = BdArbol.OpenRecordset(u"GRUPOS"_s);
            rs.setIndex(u"CODGPO"_s);
            for (; !rs.Eof(); rs.MoveNext())
                NodoGrupo(rs[u"seccion"].toInt(),
                          rs[u"CODGPO"].toInt(),
                          rs[u"NOMGPO"].toString(),
                          rs[u"tipo"].toInt());
            rs.Close();
        }
    } catch (const ErrorBD &e) {
        // A tree filled halfway would pass for the whole contents, so an error at any table
        // empties it.
        Arbol->clear();
        GLOB740::MensajeErrorBD(e);
        return;
    }
    for (int i = 0; i < Arbol->topLevelItemCount(); ++i) {
        QTreeWidgetItem *s = Arbol->topLevelItem(i);
        // Done once the children exist. Expanding also fires itemExpanded, which switches the
        // picture to "sec"; a section without children stays closed and keeps "scc".
        s->setExpanded(s->childCount() > 0);
    }
}

// Writes the three values the rest of the class reads back: the key for lookups, the kind and the
// number. clave and numero differ only for departments. After a renumbering this has to run again,
// or Nodo and the database operations would go on using the old number.
void BrowGrupos::marcarNodo(QTreeWidgetItem *nodo, int tipo, qint64 clave, int numero)
{
    nodo->setData(0, kRolClave, ClaveNodo(tipo, clave));
    nodo->setData(0, kRolTipo, tipo);
    nodo->setData(0, kRolNumero, numero);
}

QTreeWidgetItem *BrowGrupos::nuevoNodo(QTreeWidgetItem *padre,
                                       int tipo,
                                       qint64 clave,
                                       int numero,
                                       const QString &texto,
                                       const QString &imagenNodo,
                                       bool negrita)
{
    // Constructing with a parent, or with the tree for a section, appends the node and gives it
    // its owner. A plain delete later takes it out of the tree together with its children.
    auto *n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(Arbol);
    n->setText(0, texto);
    // Items are not editable by default; without this flag neither the edit triggers nor
    // EditarEtiqueta would open the label editor.
    n->setFlags(n->flags() | Qt::ItemIsEditable);
    marcarNodo(n, tipo, clave, numero);
    if (!imagenNodo.isEmpty())
        n->setIcon(0, imagen(imagenNodo));
    if (negrita) {
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
    }
    return n;
}

QTreeWidgetItem *BrowGrupos::NodoSeccion(int Numero, const QString &Nombre)
{
    return nuevoNodo(
        nullptr,
        NodosArbol::Seccion,
        Numero,
        Numero,
        NodosArbol::TextoEtiqueta(Numero, NodosArbol::AnchoNumero(NodosArbol::Seccion), Nombre),
        u"scc"_s,
        false);
}

QTreeWidgetItem *BrowGrupos::NodoGrupo(int Seccion, int Numero, const QString &Nombre, int Tipo)
{
    QTreeWidgetItem *seccion = nodoSeccion(Seccion);
    if (!seccion)
        return nullptr;
    // Type 3 is a cash-register group; any other type becomes GrupoBalanzas. The kind later
    // decides whether abrirDeTipo and nuevoDeTipo ask for an editor of type 3 or for the default
    // one.
    const int tipo = Tipo == 3 ? NodosArbol::GrupoCajas : NodosArbol::GrupoBalanzas;
    return nuevoNodo(seccion,
                     tipo,
                     Numero,
                     Numero,
                     NodosArbol::TextoEtiqueta(Numero, NodosArbol::AnchoNumero(tipo), Nombre),
                     imagenGrupo(Tipo),
                     true);
}

QTreeWidgetItem *BrowGrupos::NodoDepto(int Seccion, int Numero, const QString &Nombre)
{
    QTreeWidgetItem *seccion = nodoSeccion(Seccion);
    if (!seccion)
        return nullptr;
    // The key joins section and department, since two sections may use the same department number:
    // department 7 of section 12 gets 1207. Keys stay distinct as long as department numbers are
    // below 100.
    return nuevoNodo(seccion,
                     NodosArbol::Departamento,
                     qint64(Seccion) * 100 + Numero,
                     Numero,
                     NodosArbol::TextoEtiqueta(
                         Numero, NodosArbol::AnchoNumero(NodosArbol::Departamento), Nombre),
                     u"dpt"_s,
                     true);
}

QTreeWidgetItem *BrowGrupos::nodoSeccion(int Seccion) const
{
    // Sections are the root nodes.
    const QString clave = ClaveNodo(NodosArbol::Seccion, Seccion);
    for (int i = 0; i < Arbol->topLevelItemCount(); ++i)
        if (Arbol->topLevelItem(i)->data(0, kRolClave).toString() == clave)
            return Arbol->topLevelItem(i);
    return nullptr;
}

// Looks through the two levels the tree has, sections and their children; a key that matches
// nothing gives null.
QTreeWidgetItem *BrowGrupos::Nodo(const QString &Clave) const
{
    for (int i = 0; i < Arbol->topLevelItemCount(); ++i) {
        QTreeWidgetItem *s = Arbol->topLevelItem(i);
        if (s->data(0, kRolClave).toString() == Clave)
            return s;
        for (int j = 0; j < s->childCount(); ++j)
            if (s->child(j)->data(0, kRolClave).toString() == Clave)
                return s->child(j);
    }
    return nullptr;
}

// Null gives Ninguno, so the current item of an empty tree can be passed unchecked and the
// switches on the kind fall into their default case.
int BrowGrupos::TipoNodo(const QTreeWidgetItem *Nodo)
{
    return Nodo ? Nodo->data(0, kRolTipo).toInt() : NodosArbol::Ninguno;
}

int BrowGrupos::NumeroNodo(const QTreeWidgetItem *Nodo)
{
    return Nodo ? Nodo->data(0, kRolNumero).toInt() : 0;
}

// Takes what follows the first bracket of the label, so "012) Fruta (kg)" gives "Fruta (kg)". A
// label without a bracket is returned whole.
QString BrowGrupos::NombreNodo(const QTreeWidgetItem *Nodo)
{
    if (!Nodo)
        return {};
    const QString texto = Nodo->text(0);
    const qsizetype p = texto.indexOf(u')');
    return p < 0 ? texto : texto.mid(p + 1).trimmed();
}

int BrowGrupos::TipoSeleccion() const
{
    return TipoNodo(Arbol->currentItem());
}

int BrowGrupos::NumeroSeleccion() const
{
    return NumeroNodo(Arbol->currentItem());
}

QString BrowGrupos::NombreSeleccion() const
{
    return NombreNodo(Arbol->currentItem());
}

qint32 BrowGrupos::ContarFilas(const QString &Sentencia, const QVariantList &Parametros)
{
    return GLOB740::ContarRegistros(BdArbol, Sentencia, Parametros);
}

// Only starts the edit and returns. The committed text comes back later through EditorEtiqueta and
// Arbol_AfterLabelEdit, which do the renaming.
void BrowGrupos::EditarEtiqueta()
{
    if (QTreeWidgetItem *n = Arbol->currentItem())
        Arbol->editItem(n, 0);
}

// Both parameters carry results: Cancel becomes true when the rename is refused, and NewString
// returns the text the node is to show. It runs before the label changes, so the node's data still
// holds the old number that the rename needs to find the row.
void BrowGrupos::Arbol_AfterLabelEdit(bool &Cancel, QString &NewString)
{
    switch (TipoSeleccion()) {
    case NodosArbol::Seccion:
        RenombrarSeccion(Cancel, NewString);
        break;
    case NodosArbol::GrupoBalanzas:
    case NodosArbol::GrupoCajas:
        RenombrarGrupo(Cancel, NewString);
        break;
    case NodosArbol::Departamento:
        RenombrarDepto(Cancel, NewString);
        break;
    default:
        Cancel = true;
        break;
    }
}

// The common part of the three renames: parses the label, runs op on the database and reports a
// refusal. An empty result means Cancel is set and the node must stay as it is. Otherwise
// NewString holds the accepted text and the caller still has to mark the node with the new number.
std::optional<NodosArbol::Renombre>
BrowGrupos::renombrar(bool &Cancel,
                      QString &NewString,
                      const std::function<NodosArbol::Renombre(const NodosArbol::Etiqueta &)> &op)
{
    const std::optional<NodosArbol::Etiqueta> e =
        NodosArbol::EtiquetaAceptable(TipoSeleccion(), NewString);
    // A label that does not parse for the selected kind never reaches the database, and no message
    // is shown here.
    if (!e) {
        Cancel = true;
        return std::nullopt;
    }
    const NodosArbol::Renombre r = op(*e);
    if (!r.aceptado) {
        Cancel = true;
        // A database error goes before a notice; a refusal that carries neither is silent and the
        // old label simply stays.
        if (r.error)
            GLOB740::MensajeErrorBD(*r.error);
        else if (!r.aviso.isEmpty())
            Dialogos::MsgBox(r.aviso, Dialogos::vbExclamation);
        return std::nullopt;
    }
    NewString = r.texto;
    return r;
}

void BrowGrupos::RenombrarGrupo(bool &Cancel, QString &NewString)
{
    QTreeWidgetItem *nodo = Arbol->currentItem();
    const int tipo = TipoNodo(nodo);
    if (tipo != NodosArbol::GrupoBalanzas && tipo != NodosArbol::GrupoCajas) {
        Cancel = true;
        return;
    }
    // While op runs the node still has its old number, which names the group to change; e brings
    // the new number and name. The node is marked only after the database has accepted them.
    const auto r = renombrar(Cancel, NewString, [this, nodo](const NodosArbol::Etiqueta &e) {
        return OperacionesGrupo::RenombrarGrupo(BdArbol, NumeroNodo(nodo), e);
    });
    // The key letter stays: a renumbered cash-register group is still "C".
    if (r)
        marcarNodo(nodo, tipo, r->numero, r->numero);
}

void BrowGrupos::RenombrarSeccion(bool &Cancel, QString &NewString)
{
    QTreeWidgetItem *nodo = Arbol->currentItem();
    if (TipoNodo(nodo) != NodosArbol::Seccion) {
        Cancel = true;
        return;
    }
    const auto r = renombrar(Cancel, NewString, [this, nodo](const NodosArbol::Etiqueta &e) {
        return OperacionesSeccion::RenombrarSeccion(BdArbol, NumeroNodo(nodo), e);
    });
    if (!r)
        return;
    marcarNodo(nodo, NodosArbol::Seccion, r->numero, r->numero);
    // A department's key holds its section's number.
    for (int i = 0; i < nodo->childCount(); ++i) {
        // Groups need no new key, as theirs holds only their own number. When section 12 becomes
        // 15, the key number of its department 7 goes from 1207 to 1507.
        QTreeWidgetItem *hijo = nodo->child(i);
        if (TipoNodo(hijo) == NodosArbol::Departamento)
            marcarNodo(hijo,
                       NodosArbol::Departamento,
                       qint64(r->numero) * 100 + NumeroNodo(hijo),
                       NumeroNodo(hijo));
    }
}

void BrowGrupos::RenombrarDepto(bool &Cancel, QString &NewString)
{
    QTreeWidgetItem *nodo = Arbol->currentItem();
    if (TipoNodo(nodo) != NodosArbol::Departamento) {
        Cancel = true;
        return;
    }
    // The section comes from the parent node and stays the same: this rename changes a
    // department's number and name but does not move it.
    const int seccion = NumeroNodo(nodo->parent());
    const auto r =
        renombrar(Cancel, NewString, [this, nodo, seccion](const NodosArbol::Etiqueta &e) {
            return OperacionesDepto::RenombrarDepto(BdArbol, seccion, NumeroNodo(nodo), e);
        });
    if (r)
        marcarNodo(nodo, NodosArbol::Departamento, qint64(seccion) * 100 + r->numero, r->numero);
}

// With EsNuevo it opens an empty group in the section of the current node, which may be a section,
// a group or a department; otherwise it loads the current group and ignores other kinds. Tipo only
// picks the class of editor, and 0 is used when it is left out.
void BrowGrupos::AbrirGrupo(bool EsNuevo, std::optional<int> Tipo)
{
    QTreeWidgetItem *nodo = Arbol->currentItem();
    if (!nodo)
        return;
    const int tipo = TipoNodo(nodo);
    const bool enGrupo = tipo == NodosArbol::GrupoBalanzas || tipo == NodosArbol::GrupoCajas;
    if (!EsNuevo && !enGrupo)
        return;
    EditorGrupo *editor = EditorGrupo::Crear(EditorGrupo::ClaseDeTipo(Tipo.value_or(0)));
    // When the type has no editor nothing opens, and no child is counted.
    if (!editor)
        return;
    if (EsNuevo) {
        editor->GrupoDefault();
        // The section of a group or department is its parent node.
        const QTreeWidgetItem *seccion = tipo == NodosArbol::Seccion ? nodo : nodo->parent();
        // The section is handed over as text padded to three digits, so 7 goes as "007".
        // ClearCambios follows last, so that filling in the defaults and the section does not
        // count as an edit by the user.
        editor->setLstSecBoundText(Utiles::PadCeros(NumeroNodo(seccion), 3));
        editor->ClearCambios();
    } else {
        editor->CargarGrupo(qint16(NumeroNodo(nodo)));
    }
    editor->setPadre(this);
    editor->Mostrar(this);
    SumarHijo();
}

void BrowGrupos::BorrarGrupo()
{
    const int tipo = TipoSeleccion();
    if (tipo != NodosArbol::GrupoBalanzas && tipo != NodosArbol::GrupoCajas)
        return;
    if (Dialogos::MsgBox(GLOB740::CargaTexto(10035),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation) == Dialogos::vbCancel)
        return;
    // The error is kept and shown after the block, when CursorEspera has restored the cursor; a
    // message box inside would appear under the wait cursor.
    std::optional<ErrorBD> error;
    {
        CursorEspera espera;
        try {
            // The node goes only after the database reports the group deleted. It must still be
            // the current one, since both the number and the item are taken from the selection.
            if (OperacionesGrupo::BorrarGrupo(BdArbol, NumeroSeleccion()))
                delete Arbol->currentItem();
        } catch (const ErrorBD &e) {
            error = e;
        }
    }
    if (error)
        GLOB740::MensajeErrorBD(*error);
}

void BrowGrupos::CopiarGrupo(int Seccion, int Grupo)
{
    OperacionesGrupo::Copia c;
    try {
        c = OperacionesGrupo::CopiarGrupo(BdArbol, Seccion, Grupo);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    switch (c.estado) {
    case OperacionesGrupo::Copia::Hecha:
        // The new node goes into the source's section with the code, name and type reported by the
        // copy, so the tree need not be read again.
        NodoGrupo(Seccion, c.codigo, c.nombre, c.tipo);
        break;
    case OperacionesGrupo::Copia::FueraDeRango:
        avisarFueraDeRango(NodosArbol::GrupoBalanzas);
        break;
    // The source group was not found, so there is nothing to add and no message is shown.
    case OperacionesGrupo::Copia::SinOrigen:
        break;
    }
}

// The section number of the selected group or department. It is 0 with nothing selected and also
// for a section, which has no parent.
int BrowGrupos::numeroPadre() const
{
    const QTreeWidgetItem *n = Arbol->currentItem();
    return n ? NumeroNodo(n->parent()) : 0;
}

// The parent is opened and the node made current before the edit starts, because the editor needs
// a visible item and EditarEtiqueta works on the current one. Null arrives when the node's section
// was not in the tree.
void BrowGrupos::editarNuevo(QTreeWidgetItem *nodo)
{
    if (!nodo)
        return;
    if (nodo->parent())
        nodo->parent()->setExpanded(true);
    Arbol->setCurrentItem(nodo);
    EditarEtiqueta();
}

// Relies on the current item still being the one whose row was deleted. Deleting a section's item
// also removes the items of its groups and departments.
void BrowGrupos::quitarSeleccionSi(bool borrado)
{
    if (borrado)
        delete Arbol->currentItem();
}

// alta writes the row and nodo then builds the tree node from the number and name it got, so a
// node never appears for a row that was not stored. The new label opens for editing at once,
// letting the user replace the name given.
void BrowGrupos::crearNodo(int tipo,
                           const std::function<OperacionesSeccion::Alta()> &alta,
                           const std::function<QTreeWidgetItem *(int, const QString &)> &nodo)
{
    OperacionesSeccion::Alta a;
    try {
        a = alta();
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    // Without hecha no row was made, and the out-of-range notice for this kind tells the user why.
    if (!a.hecha) {
        avisarFueraDeRango(tipo);
        return;
    }
    editarNuevo(nodo(a.numero, a.nombre));
}

void BrowGrupos::avisarFueraDeRango(int tipo)
{
    Dialogos::MsgBox(NodosArbol::TextoFueraDeRango(tipo), Dialogos::vbExclamation, windowTitle());
}

void BrowGrupos::NuevaSeccion()
{
    crearNodo(
        NodosArbol::Seccion,
        [this] { return OperacionesSeccion::NuevaSeccion(BdArbol); },
        [this](int numero, const QString &nombre) { return NodoSeccion(numero, nombre); });
}

void BrowGrupos::CopiarSeccion(int Seccion)
{
    // The bar is repainted at once: no events are processed during the copy.
    auto avance = [this](int porcentaje) {
        termo->setValue(porcentaje);
        termo->repaint();
    };
    OperacionesSeccion::CopiaSeccion c;
    std::optional<ErrorBD> error;
    try {
        c = OperacionesSeccion::CopiarSeccion(BdArbol, Seccion, VerDepts, VerGrupos, avance);
    } catch (const ErrorBD &e) {
        error = e;
    }
    // Reset on success and on failure alike, and before any message, so the bar does not stand
    // partly filled behind a message box.
    termo->setValue(0);
    if (error) {
        GLOB740::MensajeErrorBD(*error);
        return;
    }
    switch (c.estado) {
    case OperacionesSeccion::CopiaSeccion::SinOrigen:
        return;
    case OperacionesSeccion::CopiaSeccion::FueraDeRango:
        // A copy can fail on the section or on something inside it; tipoFuera tells which kind ran
        // out of range, so the notice names that one.
        avisarFueraDeRango(c.tipoFuera);
        return;
    case OperacionesSeccion::CopiaSeccion::Hecha:
        break;
    }
    // The section's node has to exist first, because NodoDepto and NodoGrupo look it up by its
    // number and add nothing when it is missing.
    QTreeWidgetItem *nodo = NodoSeccion(c.numero, c.nombre);
    for (const OperacionesSeccion::NodoCopiado &d : c.deptos)
        NodoDepto(c.numero, d.numero, d.nombre);
    for (const OperacionesSeccion::NodoCopiado &g : c.grupos)
        NodoGrupo(c.numero, g.numero, g.nombre, g.tipo);
    Arbol->setCurrentItem(nodo);
    // Follows the adding of the children, whose count decides whether the section opens.
    nodo->setExpanded(nodo->childCount() > 0);
    EditarEtiqueta();
}

// aviso is called inside the try because building the warning reads the database; an error there
// also prevents the deletion. The result is true only when borrar reports success, and
// Borrar_Click uses it to decide whether the node goes.
bool BrowGrupos::confirmarYBorrar(const std::function<QString()> &aviso,
                                  const std::function<bool()> &borrar)
{
    try {
        if (Dialogos::MsgBox(aviso(),
                             Dialogos::vbOKCancel + Dialogos::vbExclamation,
                             windowTitle()) == Dialogos::vbCancel)
            return false;
        return borrar();
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

bool BrowGrupos::BorrarSeccion(int Seccion)
{
    return confirmarYBorrar(
        [this, Seccion] { return OperacionesSeccion::AvisoBorrarSeccion(BdArbol, Seccion); },
        [this, Seccion] { return OperacionesSeccion::BorrarSeccion(BdArbol, Seccion); });
}

void BrowGrupos::NuevoDepto(int Seccion)
{
    crearNodo(
        NodosArbol::Departamento,
        [this, Seccion] { return OperacionesDepto::NuevoDepto(BdArbol, Seccion); },
        [this, Seccion](int numero, const QString &nombre) {
            return NodoDepto(Seccion, numero, nombre);
        });
}

bool BrowGrupos::BorrarDepto(int Seccion, int Depto)
{
    return confirmarYBorrar(
        [this, Seccion, Depto] {
            return OperacionesDepto::AvisoBorrarDepto(BdArbol, Seccion, Depto);
        },
        [this, Seccion, Depto] { return OperacionesDepto::BorrarDepto(BdArbol, Seccion, Depto); });
}

// Depto 0 stands for the whole section; the section's menu entry and a double click on an empty
// section pass it.
void BrowGrupos::VerArticulos(int Seccion, int Depto)
{
    // Every request counts one child, also when the browser was open.
    if (VentanasArbol::AbrirArticulos(this, Seccion, Depto))
        SumarHijo();
}

void BrowGrupos::VerTotales()
{
    const int tipo = TipoSeleccion();
    if (tipo != NodosArbol::GrupoBalanzas && tipo != NodosArbol::GrupoCajas &&
        tipo != NodosArbol::Departamento)
        return;
    const int seccion = numeroPadre();
    const int numero = NumeroSeleccion();
    QWidget *ventana = GLOB740::AbrirVerFils(ListaTotales, seccion, numero);
    // The cast gives null both for no window and for a window that does not implement VerFilsIf.
    // In either case nothing is shown and no child is counted.
    auto *filas = dynamic_cast<VerFilsIf *>(ventana);
    if (!filas)
        return;
    // 17: grand totals of a group; 19: totals of a department.
    filas->RowHandle(ListaTotales,
                     tipo == NodosArbol::Departamento ? 19 : 17,
                     seccion,
                     numero,
                     NombreSeleccion(),
                     1);
    filas->Padre(this);
    // The window may have been open already under another parent. setParent hides a widget and
    // replaces its flags, so the old flags are passed again with Qt::Window, and the show() below
    // is needed even if it was visible.
    if (ventana->parentWidget() != this)
        ventana->setParent(this, ventana->windowFlags() | Qt::Window);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    SumarHijo();
}

// Not counted with SumarHijo: this window does not report its closing, so the count would never
// come down again and the tree would stay in the corner.
void BrowGrupos::IvaPorDepartamentos()
{
    if (TipoSeleccion() == NodosArbol::Seccion)
        VentanasOpciones::AbrirIvaSeccion(NumeroSeleccion(), this);
}

void BrowGrupos::Totales_Click()
{
    VerTotales();
}

// For sections and departments the deletion only reports its result and the node is removed here.
// BorrarGrupo removes its own node, so its case must not do it a second time.
void BrowGrupos::Borrar_Click()
{
    switch (TipoSeleccion()) {
    case NodosArbol::Seccion:
        quitarSeleccionSi(BorrarSeccion(NumeroSeleccion()));
        break;
    case NodosArbol::GrupoBalanzas:
    case NodosArbol::GrupoCajas:
        BorrarGrupo();
        break;
    case NodosArbol::Departamento:
        quitarSeleccionSi(BorrarDepto(numeroPadre(), NumeroSeleccion()));
        break;
    default:
        break;
    }
}

void BrowGrupos::Copia_Click()
{
    switch (TipoSeleccion()) {
    case NodosArbol::Seccion:
        CopiarSeccion(NumeroSeleccion());
        break;
    case NodosArbol::GrupoBalanzas:
    case NodosArbol::GrupoCajas:
        CopiarGrupo(numeroPadre(), NumeroSeleccion());
        break;
    // A department is not copied on its own; it is copied along with its section.
    default:
        break;
    }
}

// With a section or nothing selected, several kinds could be meant, so a menu asks. On a group or
// department the button makes another of the same kind in the same section.
void BrowGrupos::Nuevo_Click()
{
    const int tipo = TipoSeleccion();
    if (tipo == NodosArbol::Ninguno || tipo == NodosArbol::Seccion)
        menuCreacion();
    else
        nuevoDeTipo(tipo);
}

// The Insert key comes here directly, so on a section it adds a section without the menu that
// Nuevo_Click would show.
void BrowGrupos::nuevoDeTipo(int tipo)
{
    switch (tipo) {
    case NodosArbol::Seccion:
        NuevaSeccion();
        break;
    case NodosArbol::GrupoBalanzas:
        AbrirGrupo(true);
        break;
    case NodosArbol::GrupoCajas:
        // 3 is the cash-register type, the value NodoGrupo tests when it chooses the node kind.
        AbrirGrupo(true, 3);
        break;
    case NodosArbol::Departamento:
        NuevoDepto(numeroPadre());
        break;
    default:
        break;
    }
}

// Shared by the double click, Return and the menu entries that open a node, so the three behave
// alike. A section or no selection falls through without effect.
void BrowGrupos::abrirDeTipo(int tipo)
{
    switch (tipo) {
    case NodosArbol::GrupoBalanzas:
        AbrirGrupo(false);
        break;
    case NodosArbol::GrupoCajas:
        AbrirGrupo(false, 3);
        break;
    case NodosArbol::Departamento:
        VerArticulos(numeroPadre(), NumeroSeleccion());
        break;
    default:
        break;
    }
}

// Borrows the section menu with five of its entries hidden for one use instead of keeping a
// separate menu.
void BrowGrupos::menuCreacion()
{
    for (QAction *a : {MnArticuSec, MnCopiarSecc, MnCambiarSecc, MnElimiSecc, MnSepara1})
        a->setVisible(false);
    // popup() returns at once, so the entries can only be shown again when the menu hides. The
    // single-shot connection removes itself; without that each use would add another one.
    connect(mnSecciones,
            &QMenu::aboutToHide,
            this,
            &BrowGrupos::restaurarMenuSecciones,
            Qt::SingleShotConnection);
    mnSecciones->popup(QCursor::pos());
}

void BrowGrupos::restaurarMenuSecciones()
{
    for (QAction *a : {MnArticuSec, MnCopiarSecc, MnCambiarSecc, MnElimiSecc, MnSepara1})
        a->setVisible(true);
    // Has to run after the loop, which also shows MnArticuSec in a tree without departments; this
    // hides it again there.
    VisibilidadPorModo();
}

void BrowGrupos::conectarMenus()
{
    // An entry acts only on a selection of the kinds its menu is shown for.
    auto en = [this](QAction *a, std::initializer_list<int> tipos, auto hacer) {
        // An initializer_list only refers to an array that is gone when conectarMenus returns, so
        // the kinds are copied into a list that the lambda keeps.
        const QList<int> lista(tipos);
        connect(a, &QAction::triggered, this, [this, lista, hacer] {
            // The kind is tested when the entry fires, not when the menu opens. menuCreacion can
            // show the section menu with nothing selected: MnNuevaSecc, with its empty list, then
            // still works, while MnNuevoGpoS does nothing.
            if (lista.isEmpty() || lista.contains(TipoSeleccion()))
                hacer();
        });
    };
    const int S = NodosArbol::Seccion;
    const int G = NodosArbol::GrupoBalanzas;
    const int C = NodosArbol::GrupoCajas;
    const int D = NodosArbol::Departamento;

    en(MnArticuSec, {S}, [this] { VerArticulos(NumeroSeleccion(), 0); });
    en(MnNuevaSecc, {}, [this] { NuevaSeccion(); });
    en(MnCambiarSecc, {S}, [this] { EditarEtiqueta(); });
    en(MnIVAPorDep, {S}, [this] { IvaPorDepartamentos(); });
    en(MnCopiarSecc, {S}, [this] { Copia_Click(); });
    en(MnElimiSecc, {S}, [this] { Borrar_Click(); });
    en(MnNuevoGpoS, {S}, [this] { AbrirGrupo(true); });
    en(MnNuevoGpoSCajas, {S}, [this] { AbrirGrupo(true, 3); });
    en(MnNuevoDptS, {S}, [this] { NuevoDepto(NumeroSeleccion()); });

    en(MnEditarGpo, {G, C}, [this] { abrirDeTipo(TipoSeleccion()); });
    // The entry and not the selected node decides the new group's type, so a scale group can be
    // created starting from a cash-register group in the same section.
    en(MnNuevoGrupoG, {G, C}, [this] { AbrirGrupo(true); });
    en(MnNuevoGrupoGCajas, {G, C}, [this] { AbrirGrupo(true, 3); });
    en(MnCambiarGpo, {G, C}, [this] { EditarEtiqueta(); });
    en(MnCopiarGpo, {G, C}, [this] { Copia_Click(); });
    en(MnElimiGpo, {G, C}, [this] { BorrarGrupo(); });
    en(MnVerTotGpo, {G, C}, [this] { VerTotales(); });

    en(MnArticuDpt, {D}, [this] { abrirDeTipo(NodosArbol::Departamento); });
    en(MnNuevoDptD, {D}, [this] { NuevoDepto(numeroPadre()); });
    en(MnCambiarDpt, {D}, [this] { EditarEtiqueta(); });
    en(MnElimiDpt, {D}, [this] { Borrar_Click(); });
    en(MnVerTotDpt, {D}, [this] { VerTotales(); });
}

// True means the key was used and the tree must not see it. Other keys go on to the tree, which
// needs them for moving the selection and for starting an edit.
bool BrowGrupos::teclaArbol(QKeyEvent *event)
{
    const int tipo = TipoSeleccion();
    switch (event->key()) {
    case Qt::Key_Delete:
        Borrar_Click();
        return true;
    case Qt::Key_Insert:
        nuevoDeTipo(tipo);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Swallowed on any node; a section opens nothing.
        abrirDeTipo(tipo);
        return true;
    case Qt::Key_Escape:
        // The deletion that follows a close is deferred to the event loop, so the filter can still
        // return through this object.
        close();
        return true;
    default:
        return false;
    }
}

bool BrowGrupos::ratonArbol(QMouseEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The menu belongs to the selected node only: a right click elsewhere
        // neither selects nor opens anything.
        QTreeWidgetItem *actual = Arbol->currentItem();
        MenuPendiente = event->button() == Qt::RightButton && actual &&
                        Arbol->itemAt(event->position().toPoint()) == actual;
        // Swallowing the right press keeps the tree from selecting the node under the mouse. Left
        // presses go on, as selecting and editing depend on them.
        return event->button() == Qt::RightButton;
    }
    // Button up.
    const bool abrir = MenuPendiente;
    // Spent on any release, so a right press opens at most one menu and a later click does not
    // bring it up.
    MenuPendiente = false;
    if (abrir && Arbol->currentItem()) {
        switch (TipoSeleccion()) {
        case NodosArbol::Seccion:
            mnSecciones->popup(event->globalPosition().toPoint());
            break;
        case NodosArbol::GrupoBalanzas:
        case NodosArbol::GrupoCajas:
            MnGrupos->popup(event->globalPosition().toPoint());
            break;
        case NodosArbol::Departamento:
            MnDepartamentos->popup(event->globalPosition().toPoint());
            break;
        default:
            break;
        }
    }
    return event->button() == Qt::RightButton;
}

void BrowGrupos::Arbol_DblClick()
{
    const QTreeWidgetItem *nodo = Arbol->currentItem();
    // nodo may be null; TipoNodo then gives Ninguno, so the node is only dereferenced here when it
    // is a section.
    if (TipoNodo(nodo) == NodosArbol::Seccion) {
        // A section with children only opens or closes.
        if (nodo->childCount() == 0 && VerDepts)
            VerArticulos(NumeroNodo(nodo), 0);
        return;
    }
    abrirDeTipo(TipoNodo(nodo));
}

// Serves the buttons and other controls; Escape on the tree has already been used up by
// teclaArbol.
void BrowGrupos::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window from whichever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The first child sends the window to the top-left corner of the usable area, leaving room for the
// child; later ones only raise the count. Each call needs one matching UnHijoMenos, or the window
// does not return to the centre.
void BrowGrupos::SumarHijo()
{
    ++Hijos;
    if (Hijos == 1) {
        const QRect libre = screen() ? screen()->availableGeometry() : QRect();
        DestinoX = libre.x();
        DestinoY = libre.y();
        tim->start();
    }
}

void BrowGrupos::UnHijoMenos()
{
    // A surplus call must not take the count below zero: from -1 the next SumarHijo would reach 0
    // instead of 1 and the window would not move.
    if (Hijos <= 0)
        return;
    --Hijos;
    if (Hijos == 0) {
        // Worked out now rather than remembered, so it fits the window's present size and screen.
        const QPoint destino = centro();
        DestinoX = destino.x();
        DestinoY = destino.y();
        tim->start();
    }
}

void BrowGrupos::Tim_Timer()
{
    // Each tick covers 80 % of the way left; within a pixel the glide ends.
    const QPoint aqui = pos();
    const int dx = DestinoX - aqui.x();
    const int dy = DestinoY - aqui.y();
    // From 100 pixels away the steps are 80, 16 and 3; the one pixel then left is not covered and
    // the fourth tick stops the timer. Both axes have to be that close before it stops.
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
        move(aqui.x() + qRound(0.8 * dx), aqui.y() + qRound(0.8 * dy));
    else
        tim->stop();
}

void BrowGrupos::SSPanel1_DblClick()
{
    // A window at its load height grows to the screen's height, and back.
    tim->start();
    const int altoPantalla = screen() ? screen()->availableGeometry().height() : height();
    // Taking the present height from the sum of the two heights swaps them: with 520 and 1040, a
    // window of 520 grows to 1040 and one of 1040 shrinks to 520. A height in between, such as
    // 700, gives 860.
    resize(width(), altoPantalla + AltoInicial - height());
}

bool BrowGrupos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SSPanel1 && event->type() == QEvent::MouseButtonDblClick) {
        SSPanel1_DblClick();
        return true;
    }
    if (watched == Arbol && event->type() == QEvent::KeyPress)
        return teclaArbol(static_cast<QKeyEvent *>(event));
    // The casts to key and mouse events hold only because the event type is tested first. Arbol is
    // created before any filter is installed, so it can be used here whatever object is watched.
    if (watched == Arbol->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return ratonArbol(static_cast<QMouseEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void BrowGrupos::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        SSPanel1->update();
    QWidget::changeEvent(event);
}

void BrowGrupos::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before Form_Load the margins have not been measured, so the layout would be worked out from
    // wrong values. A minimised or maximised window is left as it was.
    if (!m_cargado || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    // Room for the five buttons, which are 40 wide, plus the margin around the tree: 5 * 40 + 16 =
    // 216 pixels.
    const int minimo = 5 * Salir->width() + MargenAncho;
    if (minimo <= width()) {
        Arbol->resize(width() - MargenAncho, Arbol->height());
    } else {
        // Setting the minimum width brings another resize event, and that one does the layout, so
        // this pass ends here.
        resize(minimo, height());
        return;
    }
    // At or below the margin the tree would get a height of zero or less; it then keeps its last
    // height.
    if (height() > MargenAlto)
        Arbol->resize(Arbol->width(), height() - MargenAlto);
    colocarControles();
    SSPanel1->update();
}

void BrowGrupos::colocarControles()
{
    // The panel lies under the tree and as wide; Salir stays right-aligned
    // with the tree, the other buttons left, the progress bar between.
    const QRect a = Arbol->geometry();
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so the 1 is added to
    // reach the first row below the tree.
    SSPanel1->setGeometry(a.x(), a.bottom() + 1 + kMargen, a.width(), kAltoPanel);
    const int arriba = (kAltoPanel - kBoton) / 2;
    int x = 4;
    for (QToolButton *b : {Totales, Borrar, Copia, Nuevo}) {
        b->move(x, arriba);
        x += b->width();
    }
    Salir->move(a.width() - Salir->width(), arriba);
    // Must follow the moving of Salir, whose position ends the bar. With a panel of 364 the
    // buttons end at 164 and Salir starts at 324, so the bar runs from 168 for 152 pixels, leaving
    // 4 on each side. The max keeps a narrow panel from giving a negative width.
    termo->setGeometry(x + 4, (kAltoPanel - 12) / 2, std::max(0, Salir->x() - x - 8), 12);
}

void BrowGrupos::closeEvent(QCloseEvent *event)
{
    // Cleared below, so a second close event finds nothing left to do and is just accepted.
    if (m_cargado) {
        tim->stop();
        // Deleting everything in the tree is repaired here: at least one
        // section and one group with a scale stay.
        try {
            if (BdArbol.isOpen())
                Upgrader::ComprobarGruposSecciones(BdArbol);
        } catch (const ErrorBD &e) {
            GLOB740::MensajeErrorBD(e);
        }
        // Closed only after the check, which works on this handle. An error in the check is shown
        // but does not keep the window open.
        BdArbol.Close();
        m_cargado = false;
        // Has to happen before the window is deleted, because Qt deletes the children along with
        // their parent.
        soltarHijos();
        if (QWidget *principal = VentanaPrincipal::Existente()) {
            principal->raise();
            principal->activateWindow();
        }
    }
    event->accept();
}

// Hands the windows opened from here to this window's own owner so that they outlive it. Without
// an owner they become windows with no parent.
void BrowGrupos::soltarHijos()
{
    QWidget *duenno = parentWidget();
    // This list is a copy, so changing parents inside the loop does not disturb the iteration.
    const QList<QWidget *> hijos = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : hijos) {
        // Embedded controls are direct children too and go down with the window. The pop-up menus
        // count as windows for Qt, so they need a test of their own to stay behind.
        if (!w->isWindow() || qobject_cast<QMenu *>(w))
            continue;
        // Read before setParent, which hides the widget; otherwise windows that were open would
        // vanish, and showing them all would bring up hidden ones.
        const bool visible = w->isVisible();
        w->setParent(duenno, w->windowFlags());
        if (visible)
            w->show();
    }
}
