/*
 * Runs a window that lists the PLUs of one section, optionally narrowed to one department, lets
 * rows be corrected in place and shows the current row's tariff prices in a small second grid.
 * Edits in the list pass through a check, a write and a reread of the row; prices typed in the
 * small grid stay in memory until the row is left, the list is reloaded or the window closes. The
 * row number in m_filaPrecios ties the two grids together, so pending prices must be written
 * before the list changes under it. Child windows report back through counters and refresh calls,
 * and a timer slides the window aside while any are open. Controls are built first, then Form_Load
 * opens the database and fills the list, and Form_Unload writes what is pending and tells the
 * parent.
 */
#include "BrowPLUs.h"

#include "BrowGruposIf.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "EntNmSc.h"
#include "EnvioSecciones.h"
#include "GestCommIf.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "ImpPLU.h"
#include "ModeloPLUs.h"
#include "Nombrados.h"
#include "PrnPLU.h"
#include "QueHacemos.h"
#include "Registrado.h"
#include "RejillaEditable.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "VentanasArbol.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "xEditPLU.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window deletes itself on close, and the QPointer then turns null by itself, so the next
// Instancia builds a fresh window instead of returning a dangling pointer.
QPointer<BrowPLUs> &instancia()
{
    static QPointer<BrowPLUs> b;
    return b;
}

QHash<QString, BrowPLUs::Accion> &acciones()
{
    static Registrado<QHash<QString, BrowPLUs::Accion>> a;
    return *a;
}

// The width unit of the list's columns.
constexpr int kU = 8;
constexpr int kAltoFila = 20;

using Nombrados::Control;

// The tag becomes the tooltip while the text is the symbol drawn on the button. The object name
// matters too: ejecutar uses it as the key of the action to run.
QToolButton *boton(QWidget *padre, const QString &nombre, const QString &tag, const QString &texto)
{
    auto *b = Control<QToolButton>(padre, nombre);
    b->setText(texto);
    b->setToolTip(tag);
    b->setAutoRaise(true);
    b->setMinimumSize(40, 36);
    return b;
}

QFrame *panel(QWidget *padre, const QString &nombre)
{
    auto *p = Control<QFrame>(padre, nombre);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

} // namespace

// The pointer is stored before Form_Load runs, so code reached during loading that asks for the
// window finds this one and does not build a second.
BrowPLUs *BrowPLUs::Instancia()
{
    if (!instancia()) {
        instancia() = new BrowPLUs;
        instancia()->Form_Load();
    }
    return instancia();
}

// Null while no window is open; unlike Instancia it never creates one.
BrowPLUs *BrowPLUs::Existente()
{
    return instancia();
}

// Enters the window's own actions and the opener that the tree uses. The opener reuses an open
// window, so it passes both section and department on each call: a department of 0 clears a filter
// left from before.
void BrowPLUs::Registrar()
{
    EntNmSc::Registrar();
    ImpPLU::Registrar();
    PrnPLU::Registrar();
    RegistrarAccion(u"VerXtrac"_s, [](BrowPLUs &b) { b.VerTotales(); });
    RegistrarAccion(u"MnCalculo"_s, [](BrowPLUs &b) { b.MnCalculo_Click(); });
    VentanasArbol::RegistrarArticulos([](QWidget *Arbol, int Seccion, int Depto) {
        BrowPLUs *b = Instancia();
        b->Padre(Arbol);
        // Qt::Window must be given again, since setParent without flags would embed the browser
        // inside the tree. Changing the parent also hides the widget, which is why show comes
        // afterwards.
        if (Arbol && b->parentWidget() != Arbol)
            b->setParent(Arbol, Qt::Window);
        b->show();
        b->LetSeccion(Seccion);
        b->LetDept(Depto);
    });
}

// An empty function removes the entry, after which the control of that name does nothing when
// clicked. A second registration under the same name replaces the first.
void BrowPLUs::RegistrarAccion(const QString &control, Accion accion)
{
    if (accion)
        acciones().insert(control, std::move(accion));
    else
        acciones().remove(control);
}

BrowPLUs::BrowPLUs(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_avisos(new AvisosBrowPLUs(this))
    , m_lista(new ModeloPLUs(this))
    , m_precios(new QStandardItemModel(NumFilas, 1, this))
{
    setObjectName(u"BrowPLUs"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT2100"_s);
    crearControles();
    // An application-wide filter sees keys before the focused widget does, whichever child holds
    // the focus. Form_Unload takes it off again.
    qApp->installEventFilter(this);
}

// A window destroyed without being closed still has its edits written here. After a normal close
// m_cerrado is set and the unloading is not repeated; the child widgets still exist at this point,
// as QWidget's destructor runs later.
BrowPLUs::~BrowPLUs()
{
    if (!m_cerrado)
        Form_Unload();
}

// Builds the controls, lays them out and connects them, without touching the database. Form_Load
// must follow; until it sets m_cargado, a section change or a change of order has no effect.
void BrowPLUs::crearControles()
{
    Panel1 = panel(this, u"Panel1"_s);
    // Pictures drawn as characters the common fonts have (DejaVu Sans).
    Nuevo = boton(Panel1, u"Nuevo"_s, u"TXT2104"_s, u"+"_s);
    Modifo = boton(Panel1, u"Modifo"_s, u"TXT2105"_s, u"\u270E"_s);
    Borrar = boton(Panel1, u"Borrar"_s, u"TXT2106"_s, u"\u2716"_s);
    Copio = boton(Panel1, u"Copio"_s, u"TXT2107"_s, u"\u2750"_s);
    Muevo = boton(Panel1, u"Muevo"_s, u"TXT2108"_s, u"\u21C4"_s);
    VerXtrac = boton(Panel1, u"VerXtrac"_s, u"TXT2109"_s, u"\u03A3"_s);
    Imprimir = boton(Panel1, u"Imprimir"_s, u"TXT2110"_s, u"\u25A4"_s);
    Import = boton(Panel1, u"Import"_s, u"TXT2111"_s, u"\u21A7"_s);
    FinEd = boton(Panel1, u"FinEd"_s, u"TXT0011"_s, u"\u23CF"_s);
    FinEd->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *botones = new QHBoxLayout(Panel1);
    botones->setContentsMargins(2, 2, 2, 2);
    botones->setSpacing(0);
    for (QToolButton *b : {Nuevo, Modifo, Borrar, Copio, Muevo, VerXtrac, Imprimir, Import})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(FinEd);

    Panel2 = panel(this, u"Panel2"_s);
    Label1 = Control<QLabel>(Panel2, u"Label1"_s);
    Label1->setText(u"TXT0008"_s);
    LstSec = Control<DBCombo>(Panel2, u"LstSec"_s);
    Label1->setBuddy(LstSec);
    auto *secciones = new QHBoxLayout(Panel2);
    secciones->addWidget(Label1);
    secciones->addWidget(LstSec, 1);

    Panel3 = panel(this, u"Panel3"_s);
    Grid = Control<RejillaEditable>(Panel3, u"Grid"_s);
    Grid->setModelo(m_lista);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(Grid, kAltoFila));
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setColumnaBloqueada(ModeloPLUs::ColUnidad);
    auto *lista = new QVBoxLayout(Panel3);
    lista->setContentsMargins(2, 2, 2, 2);
    lista->addWidget(Grid);

    Panel5 = Control<QGroupBox>(this, u"Panel5"_s);
    Panel5->setTitle(u"TXT2101"_s);
    grdpre = Control<RejillaEditable>(Panel5, u"grdpre"_s);
    grdpre->setModelo(m_precios);
    grdpre->setConfirmarPorCelda(true);
    grdpre->horizontalHeader()->hide();
    grdpre->verticalHeader()->hide();
    grdpre->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdpre->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdpre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdpre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdpre->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdpre->setSelectionMode(QAbstractItemView::SingleSelection);
    // "." and "," both stand for the system's decimal separator.
    grdpre->setFiltroTeclas(0, [](QChar c) {
        if (c.isDigit())
            return c;
        if (c == u'.' || c == u',')
            return GLOB740::SepDecimal.isEmpty() ? c : GLOB740::SepDecimal.at(0);
        return QChar();
    });
    // The tariff labels are placed by hand beside their rows (colocarTarifas);
    // the layout keeps their room left of the grid.
    for (int t = 0; t < NumFilas; ++t) {
        lbTfa[t] = Control<QLabel>(Panel5, u"lbTfa_%1"_s.arg(t));
        lbTfa[t]->setText(QString::number(t));
        lbTfa[t]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The model starts with empty cells for which item() returns null. LeerPrecios and
        // grdpre_Update use the items without a check, so each row needs one from the start.
        m_precios->setItem(t, 0, new QStandardItem);
        m_precios->item(t, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto *precios = new QHBoxLayout(Panel5);
    // Reserves the strip left of the price grid in which the labels are placed. The layout owns it
    // once added; the member is kept so that altoPrecios can resize it.
    m_sitioTarifas = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    precios->addItem(m_sitioTarifas);
    precios->addWidget(grdpre);
    // Needs the labels, the spacer and the layout in place, since it measures the first and
    // resizes the second.
    altoPrecios();
    grdpre->installEventFilter(this);
    grdpre->viewport()->installEventFilter(this);
    connect(
        grdpre->verticalScrollBar(), &QScrollBar::valueChanged, this, &BrowPLUs::colocarTarifas);
    connect(
        grdpre->verticalHeader(), &QHeaderView::sectionResized, this, &BrowPLUs::colocarTarifas);

    Panel4 = panel(this, u"Panel4"_s);
    LblBus = Control<QLabel>(Panel4, u"LblBus"_s);
    LblBus->setText(u"TXT0006"_s);
    EntBus = Control<QLineEdit>(Panel4, u"EntBus"_s);
    LblBus->setBuddy(EntBus);
    Label2 = Control<QLabel>(Panel4, u"Label2"_s);
    Label2->setText(u"TXT2118"_s);
    ModoCod = Control<QRadioButton>(Panel4, u"ModoCod"_s);
    ModoCod->setText(u"TXT2112"_s);
    ModoNom = Control<QRadioButton>(Panel4, u"ModoNom"_s);
    ModoNom->setText(u"TXT2113"_s);
    // Set before the toggled signals are connected, so choosing the initial order does not start a
    // reload.
    ModoCod->setChecked(true);
    auto *busqueda = new QVBoxLayout(Panel4);
    busqueda->addWidget(LblBus);
    busqueda->addWidget(EntBus);
    busqueda->addWidget(Label2);
    busqueda->addWidget(ModoCod);
    busqueda->addWidget(ModoNom);

    auto *derecha = new QVBoxLayout;
    derecha->addStretch();
    derecha->addWidget(Panel4);
    derecha->addSpacing(4);
    derecha->addWidget(Panel5);
    auto *centro = new QHBoxLayout;
    centro->addWidget(Panel3, 1);
    centro->addLayout(derecha);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(2, 2, 2, 2);
    todo->addWidget(Panel1);
    todo->addWidget(Panel2);
    todo->addLayout(centro, 1);

    timer = new QTimer(this);
    timer->setObjectName(u"timer"_s);
    timer->setInterval(20);

    MnAltas = Control<QMenu>(this, u"MnAltas"_s);
    MnRapido = Nombrados::Entrada(MnAltas, u"MnRapido"_s, u"TXT2102"_s);
    MnCompleto = Nombrados::Entrada(MnAltas, u"MnCompleto"_s, u"TXT2103"_s);
    MnModif = Control<QMenu>(this, u"MnModif"_s);
    MnRapidoM = Nombrados::Entrada(MnModif, u"MnRapidoM"_s, u"TXT2102"_s);
    MnCompletoM = Nombrados::Entrada(MnModif, u"MnCompletoM"_s, u"TXT2103"_s);
    MnCalculo = Nombrados::Entrada(MnModif, u"MnCalculo"_s, u"TXT2119"_s);
    MnEnvioCambios = Control<QMenu>(this, u"MnEnvioCambios"_s);
    // The index is also the value stored in GLOB740::EnviarPLUs, and it selects the text: entry 1
    // is MnEnvio_1 with TXT2115.
    for (int i = 0; i < 3; ++i) {
        MnEnvio[i] =
            Nombrados::Entrada(MnEnvioCambios, u"MnEnvio_%1"_s.arg(i), u"TXT%1"_s.arg(2114 + i));
        MnEnvio[i]->setCheckable(true);
        connect(MnEnvio[i], &QAction::triggered, this, [this, i] { MnEnvio_Click(i); });
    }

    // The action is looked up by object name at the moment of the click, so one registered or
    // replaced after the window was built still takes effect.
    for (QAction *a : {MnRapido, MnRapidoM, MnCalculo})
        connect(a, &QAction::triggered, this, [this, a] { ejecutar(a->objectName()); });
    connect(MnCompleto, &QAction::triggered, this, &BrowPLUs::MnCompleto_Click);
    connect(MnCompletoM, &QAction::triggered, this, &BrowPLUs::MnCompletoM_Click);
    connect(Borrar, &QToolButton::clicked, this, &BrowPLUs::Borrar_Click);
    // A double click on a row modifies its PLU; cells are edited by typing.
    Grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::SelectedClicked);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &BrowPLUs::MnCompletoM_Click);
    for (QToolButton *b : {Copio, Muevo, VerXtrac, Imprimir, Import})
        connect(b, &QToolButton::clicked, this, [this, b] { ejecutar(b->objectName()); });
    connect(Nuevo, &QToolButton::clicked, this, [this] {
        MnAltas->popup(Nuevo->mapToGlobal(QPoint(0, Nuevo->height())));
    });
    // With no rows there is nothing to modify, so the menu stays shut.
    connect(Modifo, &QToolButton::clicked, this, [this] {
        if (m_lista->rowCount() > 0)
            MnModif->popup(Modifo->mapToGlobal(QPoint(0, Modifo->height())));
    });
    connect(FinEd, &QToolButton::clicked, this, &QWidget::close);
    connect(FinEd, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        MnEnvioCambios->popup(FinEd->mapToGlobal(p));
    });
    connect(timer, &QTimer::timeout, this, &BrowPLUs::timer_Timer);
    // Switching order toggles both radio buttons, one off and one on. Acting on the one that turns
    // on gives a single reload per switch.
    connect(ModoCod, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OrdenCambiado();
    });
    connect(ModoNom, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OrdenCambiado();
    });
    connect(LstSec, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado)
            CargarLista();
    });
    connect(Grid, &RejillaEditable::filaActual, this, &BrowPLUs::filaCambiada);
    Grid->setFiltroTeclas(ModeloPLUs::ColPrecio, [](QChar c) {
        int k = c.unicode();
        return Utiles::FiltraNumero(k, GLOB740::SepDecimal) ? c : QChar();
    });
    // These three hooks share m_valores: Grid_BeforeUpdate fills it with the checked row,
    // Grid_Update stores it and Grid_AfterUpdate uses its code to reread. Neither of the last two
    // makes sense without the first.
    Grid->AntesDeActualizar = [this](int f, QMap<int, QVariant> &c) {
        return Grid_BeforeUpdate(f, c);
    };
    Grid->Actualizar = [this](int f, const QMap<int, QVariant> &c) { return Grid_Update(f, c); };
    Grid->DespuesDeActualizar = [this](int f, const QMap<int, QVariant> &c) {
        Grid_AfterUpdate(f, c);
    };
    grdpre->AntesDeActualizar = [this](int f, QMap<int, QVariant> &c) {
        return grdpre_BeforeUpdate(f, c);
    };
    grdpre->Actualizar = [this](int f, const QMap<int, QVariant> &c) {
        return grdpre_Update(f, c);
    };
    for (QFrame *p : {Panel1, Panel2, Panel3, Panel4})
        p->installEventFilter(this);
}

// Brings the window to its working state: translated, sized, database open, first section chosen,
// list loaded and timer running. A database error is reported and the window still opens, with
// whatever could be filled.
void BrowPLUs::Form_Load()
{
    GLOB740::TraducirForm(this);
    m_cargado = true;
    Borrando = false;
    NumHijos = 0;
    colocarAltura();
    GLOB740::NuevaListaFilas(ListaFilas);
    DeptFiltro.reset();
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The code is padded to three digits: for section 5, '000' || 5 is '0005' and its last
        // three characters are '005', followed by two spaces and the name.
        LstSec->setRecordSource(
            u"select NMSECC, substr('000' || NMSECC, -3) || '  ' || NOMSEC as NOM "
            "from SECCS order by NMSECC"_s);
        LstSec->setBoundColumn(u"NMSECC"_s);
        LstSec->setListField(u"NOM"_s);
        // m_cargado is already true, so without the blocker filling the combo would load the list
        // through currentIndexChanged, and the CargarLista call below would load it again.
        const QSignalBlocker quieto(LstSec);
        LstSec->Refresh();
        LstSec->setCurrentIndex(LstSec->count() > 0 ? 0 : -1);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    GLOB740::SeccionesCambiadas = QVariant();
    marcarEnvio();
    CargarLista();
    timer->start();
}

// Takes the free height from GLOB740::AltoLibre when positive, otherwise from the screen, or from
// a 1024 x 768 rectangle when there is no screen. The window is at least 640 wide and 300 high and
// is centred across: 800 wide on a 1024 screen, it starts 112 from the left.
void BrowPLUs::colocarAltura()
{
    const QScreen *pantalla = screen();
    const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    int alto = GLOB740::AltoLibre > 0 ? GLOB740::AltoLibre : libre.height();
    alto = qMax(Utiles::AltoSinMarco(this, alto - 8), 300);
    // The list shows whole rows only.
    resize(qMax(width(), 640), alto);
    move(libre.left() + qMax(0, (libre.width() - width()) / 2), libre.top() + 4);
}

// The resting place is taken at the first show and not again, because on a later show the timer
// may have moved the window aside and that spot would become its home.
void BrowPLUs::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_visto) {
        m_visto = true;
        Inicial = pos();
    }
}

// Clicking a checkable entry flips its own mark, so clicking the one already chosen would leave
// none checked. Setting all three from the stored value keeps exactly the current choice marked.
void BrowPLUs::marcarEnvio()
{
    for (int i = 0; i < 3; ++i)
        MnEnvio[i]->setChecked(i == GLOB740::EnviarPLUs);
}

void BrowPLUs::MnEnvio_Click(int i)
{
    GLOB740::EnviarPLUs = qint16(i);
    marcarEnvio();
}

void BrowPLUs::ejecutar(const QString &nombre)
{
    const Accion a = acciones().value(nombre);
    if (a)
        a(*this);
}

int BrowPLUs::GetSeccion() const
{
    return EdicionPLUs::NumeroInicial(LstSec->BoundText());
}

// A section missing from the combo leaves everything as it was. Signals are blocked and the list
// loaded by hand, which gives one load whether or not the index really changes.
void BrowPLUs::LetSeccion(int s)
{
    const QVariantList &secciones = LstSec->ValoresLigados();
    for (int i = 0; i < secciones.size(); ++i) {
        if (secciones.at(i).toInt() != s)
            continue;
        {
            const QSignalBlocker quieto(LstSec);
            LstSec->setCurrentIndex(i);
        }
        CargarLista();
        return;
    }
}

// Department 0 stands for no filter, which is kept as an empty optional rather than as a number to
// compare with.
void BrowPLUs::LetDept(int d)
{
    if (d == 0)
        DeptFiltro.reset();
    else
        DeptFiltro = d;
    CargarLista();
}

void BrowPLUs::CargarLista()
{
    // The list is read again: what the user left typed is written first, as
    // a move off the row would; a refused row has been reported and goes.
    if (!Grid->confirmarFila())
        Grid->cancelarFila();
    // m_filaPrecios is a row number in the list about to be replaced, so its prices go out before
    // Cargar. Resetting it to -1 then keeps filaCambiada from writing those prices to whatever PLU
    // takes that row in the new list.
    if (!Borrando && m_filaPrecios >= 0)
        EscribirPrecios(m_filaPrecios);
    m_filaPrecios = -1;
    // The search box accepts seven characters for a code and thirty for a name, following the
    // current order.
    EntBus->setMaxLength(ModoCod->isChecked() ? 7 : 30);
    try {
        m_lista->Cargar(m_db, GetSeccion(), DeptFiltro, ModoCod->isChecked());
    } catch (const ErrorEjecucion &e) {
        // After a failed load the list is emptied, so no rows of the former section remain to be
        // edited under the new one.
        m_lista->Vaciar();
        GLOB740::MensajeErrorBD(e);
    }
    int ancho = 42;
    const std::array<int, ModeloPLUs::NumColumnas> anchos{0, 7, 24, 7, 2, 3, 3};
    // The widest text of the columns of fixed form: code, department, format.
    const std::array<QString, ModeloPLUs::NumColumnas> muestras{
        QString(), u"0000000"_s, QString(), QString(), QString(), u"00"_s, u"00"_s};
    // Shows the columns from ColCodigo to ColFormato and adds up their widths for the grid's
    // minimum. The base width is the table entry times kU: the entry 24 asks for 24 * 8 = 192
    // pixels.
    for (int c = 0; c < ModeloPLUs::NumColumnas; ++c) {
        const bool visible = c >= ModeloPLUs::ColCodigo && c <= ModeloPLUs::ColFormato;
        Grid->setColumnHidden(c, !visible);
        if (visible) {
            const int w =
                Utiles::AnchoColumna(Grid->horizontalHeader(), c, anchos[c] * kU, muestras[c]);
            Grid->setColumnWidth(c, w);
            ancho += w;
        }
    }
    Grid->setMinimumWidth(ancho);
    // An empty list has no row to make current, so filaCambiada is called directly with -1 and
    // listeners still learn that there is no PLU.
    if (m_lista->rowCount() > 0)
        Grid->setCurrentIndex(m_lista->index(0, ModeloPLUs::ColPrecio));
    else
        filaCambiada(-1);
}

// Gives -1 both when the grid has no current row and when its row lies beyond the rows now loaded,
// so callers need to test only for a negative value.
int BrowPLUs::FilaActual() const
{
    const int f = Grid->fila();
    return f < m_lista->rowCount() ? f : -1;
}

// Builds a separate PLU from the current row, with its 24 prices, so the result stays valid after
// the list is reloaded. OrdenCambiado depends on that.
std::optional<PLU> BrowPLUs::PLUActual() const
{
    const int f = FilaActual();
    if (f < 0)
        return std::nullopt;
    const FilaPLU &fila = m_lista->FilaCompleta(f);
    PLU p(fila.seccion, fila.codigo, fila.depto);
    p.NomPLU = fila.nombre;
    p.Cada = fila.cada;
    p.Formato = fila.formato;
    p.Coste = fila.coste;
    for (int i = 0; i < 24; ++i)
        p.Precios[i] = fila.precios[i];
    return p;
}

// Precios holds one row's prices at a time, so those of the row being left are written before
// LeerPrecios overwrites them. While Borrando is set nothing is written, as the old row number may
// name a deleted PLU. Reposition is held back while Refrescando is set.
void BrowPLUs::filaCambiada(int fila)
{
    if (!Borrando && m_filaPrecios >= 0 && m_filaPrecios != fila)
        EscribirPrecios(m_filaPrecios);
    if (fila >= 0)
        LeerPrecios(fila);
    m_filaPrecios = fila;
    if (!Refrescando)
        emit m_avisos->Reposition(PLUActual());
}

// Copies the row's first NumFilas prices into Precios and the small grid. The closing cancelarFila
// drops an edit still pending there, so that text typed for one PLU does not pass to the next.
void BrowPLUs::LeerPrecios(int fila)
{
    if (fila < 0 || fila >= m_lista->rowCount())
        return;
    const FilaPLU &f = m_lista->FilaCompleta(fila);
    for (int t = 0; t < NumFilas; ++t) {
        Precios[t] = f.precios[t];
        Textos[t] = GLOB740::FormatoPrecio(double(Precios[t]), GLOB740::ixMonedaNativa);
        m_precios->item(t, 0)->setText(Textos[t].toString());
    }
    grdpre->cancelarFila();
}

// Stores the prices held in memory for the given row, ignoring a row number outside the list. The
// open cell editor is finished first so that its value can reach Precios; the row is reread when
// EdicionPLUs::EscribirPrecios returns true.
void BrowPLUs::EscribirPrecios(int fila)
{
    if (fila < 0 || fila >= m_lista->rowCount())
        return;
    grdpre->terminarEdicion();
    const FilaPLU &f = m_lista->Fila(fila);
    try {
        if (EdicionPLUs::EscribirPrecios(m_db, f.seccion, f.codigo, Precios))
            m_lista->ReleerFila(fila, f.codigo);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

// Puts an accepted price into Precios, from where EscribirPrecios later takes it to the database,
// and replaces the typed text by its formatted form, which grdpre_Update then shows.
bool BrowPLUs::grdpre_BeforeUpdate(int fila, QMap<int, QVariant> &cambios)
{
    if (fila < 0 || fila >= NumFilas)
        return false;
    // No number, or a price no device can hold: refused, the old one stays.
    const QString texto = cambios.value(0).toString().trimmed();
    const std::optional<qint32> precio = GLOB740::PrecioTecleado(texto, GLOB740::ixMonedaNativa);
    if (!precio) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
        return false;
    }
    Precios[fila] = *precio;
    cambios[0] = GLOB740::FormatoPrecio(double(Precios[fila]), GLOB740::ixMonedaNativa);
    return true;
}

bool BrowPLUs::grdpre_Update(int fila, const QMap<int, QVariant> &cambios)
{
    Textos[fila] = cambios.value(0);
    m_precios->item(fila, 0)->setText(cambios.value(0).toString());
    return true;
}

// Assembles the complete row to be stored: typed values where there are any, and otherwise what
// the cells show. An untouched price comes from the stored number, not from its formatted text, so
// editing only the name cannot alter it.
bool BrowPLUs::Grid_BeforeUpdate(int fila, QMap<int, QVariant> &cambios)
{
    const FilaPLU &f = m_lista->Fila(fila);
    auto texto = [&](int c) {
        return cambios.contains(c) ? cambios.value(c).toString()
                                   : m_lista->index(fila, c).data().toString();
    };
    EdicionPLUs::ValoresFila v;
    // A typed code must start with its number: "abc" is no code 0.
    const QString codigo = texto(ModeloPLUs::ColCodigo).trimmed();
    if (cambios.contains(ModeloPLUs::ColCodigo) && (codigo.isEmpty() || !codigo.at(0).isDigit())) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10030) + u": "_s + GLOB740::CargaTexto(10007),
                         Dialogos::vbCritical);
        return false;
    }
    v.codigo = EdicionPLUs::NumeroInicial(codigo);
    v.nombre = texto(ModeloPLUs::ColNombre);
    v.precio = f.precios[0];
    if (cambios.contains(ModeloPLUs::ColPrecio)) {
        // A pasted text that is no number is refused, not stored as 0.
        const std::optional<qint64> precio =
            EdicionPLUs::PrecioTecleado(cambios.value(ModeloPLUs::ColPrecio).toString());
        if (!precio) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
            return false;
        }
        v.precio = *precio;
    }
    v.depto = EdicionPLUs::NumeroInicial(texto(ModeloPLUs::ColDepto));
    v.formato = EdicionPLUs::NumeroInicial(texto(ModeloPLUs::ColFormato));
    const int campo = EdicionPLUs::ComprobarFila(v);
    // Keeps the former code only when a different one was typed: changing 15 to 20 gives 15, while
    // editing another column gives 0.
    CodigoAnterior = cambios.contains(ModeloPLUs::ColCodigo) && v.codigo != f.codigo ? f.codigo : 0;
    // ComprobarFila returns 0 for a good row, or else the number of the text that names the
    // offending field, which is shown in front of the common message.
    if (campo != 0) {
        Dialogos::MsgBox(GLOB740::CargaTexto(campo) + u": "_s + GLOB740::CargaTexto(10007),
                         Dialogos::vbCritical);
        return false;
    }
    m_valores = v;
    return true;
}

// The list still holds the old code at this point, so f.codigo identifies the stored row while
// m_valores may carry a new code for it. Returning false keeps the edit open.
bool BrowPLUs::Grid_Update(int fila, const QMap<int, QVariant> &)
{
    const FilaPLU &f = m_lista->Fila(fila);
    try {
        EdicionPLUs::GuardarFila(m_db, f.seccion, f.codigo, m_valores);
    } catch (const ErrorEjecucion &e) {
        // Nothing was marked; the user's edit stays for correction.
        CodigoAnterior = 0;
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return true;
}

// Rereads under the code just stored, since the old one may no longer exist. The list's price is
// the first tariff, so the price grid on the same row is refreshed too; otherwise it would later
// write the former price back.
void BrowPLUs::Grid_AfterUpdate(int fila, const QMap<int, QVariant> &)
{
    CodigoAnterior = 0;
    m_lista->ReleerFila(fila, m_valores.codigo);
    if (fila == m_filaPrecios)
        LeerPrecios(fila);
}

// Code 0 asks the editor for a new PLU; EditarActual passes an existing code instead. An invalid
// QVariant stands for no department filter.
void BrowPLUs::MnCompleto_Click()
{
    xEditPLU::editar(this, GetSeccion(), DeptFiltro ? QVariant(*DeptFiltro) : QVariant(), 0);
}

// A half-typed row is stored before the full editor opens on the same PLU. If it is refused, the
// editor stays closed and the user remains on the row.
void BrowPLUs::MnCompletoM_Click()
{
    if (!Grid->confirmarFila())
        return;
    EditarActual();
}

// The reserved codes 1 and 2 get a message, while an empty list just returns the focus to the
// grid; neither opens the editor.
void BrowPLUs::EditarActual()
{
    const std::optional<PLU> actual = PLUActual();
    if (actual && actual->CodPLU < 3)
        Dialogos::MsgBox(GLOB740::CargaTexto(10562), Dialogos::vbCritical);
    if (!actual || actual->CodPLU < 3) {
        Grid->setFocus();
        return;
    }
    xEditPLU::editar(
        this, GetSeccion(), DeptFiltro ? QVariant(*DeptFiltro) : QVariant(), actual->CodPLU);
}

// Deletes the selected rows, or the current one if none is selected, after a confirmation. Pending
// edits are stored first, and the list is reloaded once at the end, so the row numbers gathered
// here stay valid throughout the loop.
void BrowPLUs::Borrar_Click()
{
    const int actual = FilaActual();
    if (actual < 0 || m_lista->Fila(actual).codigo < 3) {
        Grid->setFocus();
        return;
    }
    if (!Grid->confirmarFila()) {
        Grid->setFocus();
        return;
    }
    QList<int> filas;
    for (const QModelIndex &i : Grid->selectionModel()->selectedRows())
        filas << i.row();
    if (filas.isEmpty())
        filas << actual;
    std::sort(filas.begin(), filas.end());
    QString pregunta = GLOB740::CargaTexto(10029);
    Utiles::Reemplaza(u"#"_s, Utiles::IntTexto(int(filas.size())), pregunta);
    if (Dialogos::MsgBox(pregunta, Dialogos::vbOKCancel | Dialogos::vbQuestion) != Dialogos::vbOK) {
        Grid->setFocus();
        return;
    }
    // Keeps CargarLista and filaCambiada from writing prices until the new list is in place. The
    // last pending prices are therefore written explicitly just below.
    Borrando = true;
    // The price grid's row is written before its row may go.
    if (m_filaPrecios >= 0)
        EscribirPrecios(m_filaPrecios);
    m_filaPrecios = -1;
    // The reserved PLUs 1 and 2 stay wherever they stand in the selection.
    QSet<int> borradas;
    // Each PLU has its own transaction, so an error part way keeps the deletions already
    // committed. borradas then holds exactly those rows, and the landing place is worked out from
    // them.
    try {
        for (int f : std::as_const(filas)) {
            const FilaPLU &p = m_lista->Fila(f);
            if (p.codigo < 3)
                continue;
            // The row and its deletion mark go together, or neither.
            Transaccion tr;
            GLOB740::MarcarCross(p.seccion, p.codigo, true);
            m_db.Execute(u"DELETE FROM PLUSES WHERE SECCION = ? AND CODPLU = ?"_s,
                         {p.seccion, p.codigo});
            tr.CommitTrans();
            borradas.insert(f);
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // Land on the row after the last one deleted, or else the one before it.
    std::optional<int> destino;
    if (!borradas.isEmpty()) {
        const int ultima = *std::max_element(borradas.begin(), borradas.end());
        // When the last loaded row was deleted, the one after it may not have been fetched yet.
        // Asking for more rows avoids falling back to the row before.
        if (ultima + 1 >= m_lista->rowCount() && m_lista->canFetchMore({}))
            m_lista->fetchMore({});
        for (int f = ultima + 1; f < m_lista->rowCount() && !destino; ++f)
            if (!borradas.contains(f))
                destino = f;
        for (int f = ultima - 1; f >= 0 && !destino; --f)
            if (!borradas.contains(f))
                destino = f;
        if (destino) {
            // Turns an old row number into one of the reloaded list by taking off the deleted rows
            // above it. With 3, 4 and 6 deleted, the target is old row 7 and becomes 7 - 3 = 4. If
            // 6 was the last row, the target is old row 5 and becomes 5 - 2 = 3.
            int antes = 0;
            for (int f : std::as_const(borradas))
                if (f < *destino)
                    ++antes;
            *destino -= antes;
        }
    } else {
        // Nothing went, either because the rows were reserved or because the first deletion
        // failed, so the position stays.
        destino = actual;
    }
    CargarLista();
    if (destino) {
        // The reloaded list may hold just its first batch, so batches are fetched until the target
        // row exists or there are no more.
        while (*destino >= m_lista->rowCount() && m_lista->canFetchMore({}))
            m_lista->fetchMore({});
        Grid->irAFila(qMin(*destino, m_lista->rowCount() - 1));
    }
    Grid->setFocus();
    Borrando = false;
}

void BrowPLUs::irA(std::optional<int> fila)
{
    if (!fila)
        return;
    Grid->irAFila(*fila);
}

// Searches by code or by name according to the current order. Without a match the current row
// stays where it is.
void BrowPLUs::buscar(const QString &texto)
{
    try {
        irA(ModoCod->isChecked() ? m_lista->BuscarCodigo(EdicionPLUs::NumeroInicial(texto))
                                 : m_lista->BuscarNombre(texto));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

void BrowPLUs::OrdenCambiado()
{
    if (!m_cargado)
        return;
    // The PLU is copied before the reload because its row number means nothing in the other order;
    // it is then looked up again by code or by name.
    const std::optional<PLU> actual = PLUActual();
    if (!actual)
        return;
    CargarLista();
    buscar(ModoCod->isChecked() ? QString::number(actual->CodPLU) : actual->NomPLU);
}

// Keeps the count of open children that timer_Timer reads to decide where the window belongs.
// Calls arriving before loading or after unloading are ignored.
void BrowPLUs::UnHijoMas(bool x)
{
    if (!m_cargado)
        return;
    if (x)
        ++NumHijos;
    else
        --NumHijos;
}

void BrowPLUs::RefrescoRemoto(qint32 c, bool nofoco, const QString &n)
{
    if (!m_cargado)
        return;
    // The child has written the row: the price grid takes what is stored,
    // so reloading the list does not write the old prices back over it.
    if (const int fila = FilaActual(); fila >= 0) {
        m_lista->ReleerFila(fila, m_lista->Fila(fila).codigo);
        LeerPrecios(fila);
    }
    // Holds back Reposition for both the first row, which CargarLista selects in passing, and the
    // row that buscar then finds.
    Refrescando = true;
    CargarLista();
    buscar(ModoCod->isChecked() ? QString::number(c) : n);
    if (!nofoco)
        Grid->setFocus();
    Refrescando = false;
}

// Takes three lists of eight prices and ignores any other shape. They are flattened list after
// list: pre[1][2] goes to position 2 + 8 * 1 = 10. LeerPrecios follows so that the price grid does
// not later write its old values over the new ones.
void BrowPLUs::CambioPrecios(const QList<QList<qint64>> &pre)
{
    if (pre.size() != 3)
        return;
    for (const QList<qint64> &p : pre)
        if (p.size() != 8)
            return;
    const int fila = FilaActual();
    if (fila < 0)
        return;
    std::array<qint64, 24> todos{};
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            todos[t + 8 * p] = pre[p][t];
    const FilaPLU &f = m_lista->Fila(fila);
    try {
        EdicionPLUs::CambiarPrecios(m_db, f.seccion, f.codigo, todos);
        m_lista->ReleerFila(fila, f.codigo);
        LeerPrecios(fila);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

// While a cell is being edited the focus belongs to the editor inside the grid, not to the grid
// itself, hence the ancestor test.
bool BrowPLUs::preciosConFoco() const
{
    const QWidget *foco = QApplication::focusWidget();
    return foco && (foco == grdpre || grdpre->isAncestorOf(foco));
}

// Moves one row up or down within the list, fetching more rows when the step passes the last one
// loaded. The price being typed is confirmed first, so that leaving the row stores it.
void BrowPLUs::salto(int paso)
{
    const int fila = FilaActual();
    if (fila < 0)
        return;
    if (preciosConFoco())
        grdpre->confirmarFila();
    int destino = fila + paso;
    if (destino >= m_lista->rowCount() && m_lista->canFetchMore({}))
        m_lista->fetchMore({});
    destino = qBound(0, destino, m_lista->rowCount() - 1);
    if (destino != fila)
        Grid->irAFila(destino);
    else if (preciosConFoco())
        // Staying on the row still writes what the price grid holds.
        EscribirPrecios(fila);
}

void BrowPLUs::SaltoPagUp()
{
    salto(-1);
}

void BrowPLUs::SaltoPagDn()
{
    salto(1);
}

// Returning true consumes the key; returning false lets it go on to the widget it was meant for.
// Up and Down move the focus to the list and are still passed on.
bool BrowPLUs::teclaVentana(QWidget *foco, int tecla)
{
    const bool enGrid = foco == Grid || Grid->isAncestorOf(foco);
    const bool enPrecios = foco == grdpre || grdpre->isAncestorOf(foco);
    switch (tecla) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!enGrid)
            Grid->setFocus();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == EntBus) {
            const QString texto = EntBus->text();
            buscar(texto);
            Grid->setFocus();
            EntBus->clear();
            return true;
        }
        if (enPrecios) {
            // Enter in the price grid goes on to the next PLU, so one tariff after another can be
            // typed down the list. Leaving the row is what writes the prices.
            SaltoPagDn();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // While a cell of the list is being edited, Escape belongs to that editor. Otherwise it
        // closes the window, queued so that the unloading does not run inside the event filter.
        if (enGrid && Grid->editando())
            return false;
        QTimer::singleShot(0, this, &QWidget::close);
        return true;
    case Qt::Key_PageUp:
        SaltoPagUp();
        return true;
    case Qt::Key_PageDown:
        SaltoPagDn();
        return true;
    default:
        return false;
    }
}

// Sizes the price grid to its font without scroll bars, so its fixed size has to hold every row
// plus the frame on both sides: eight rows of 20 with a frame of 1 need 8 * 20 + 2 = 162 pixels.
// It runs again when the font changes.
void BrowPLUs::altoPrecios()
{
    // Rows tall enough for the grid's font, all eight in view.
    const int alto = Utiles::AltoFila(grdpre, kAltoFila);
    grdpre->verticalHeader()->setMinimumSectionSize(kAltoFila);
    grdpre->verticalHeader()->setDefaultSectionSize(alto);
    // Wide enough for the largest price (six digits and the separator).
    const int ancho = qMax(70, Utiles::AnchoCelda(grdpre, u"0000000"_s));
    grdpre->setColumnWidth(0, ancho);
    grdpre->setFixedSize(ancho + 2 * grdpre->frameWidth(),
                         alto * NumFilas + 2 * grdpre->frameWidth());
    int etiquetas = 0;
    for (const QLabel *l : lbTfa)
        etiquetas = qMax(etiquetas, l->sizeHint().width());
    m_sitioTarifas->changeSize(etiquetas, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    Panel5->updateGeometry();
    // A spacer resized after being added does not move its neighbours until the layout is
    // invalidated.
    if (Panel5->layout())
        Panel5->layout()->invalidate();
    colocarTarifas();
}

void BrowPLUs::colocarTarifas()
{
    // Each label level with its row as the grid now shows it; a row whose
    // middle is scrolled out of view takes its label with it.
    const QWidget *vista = grdpre->viewport();
    const QRect visible(vista->mapTo(Panel5, QPoint()), vista->size());
    const int ancho = m_sitioTarifas->sizeHint().width();
    // The labels sit left of the grid by their own width plus the layout's spacing: with the grid
    // at 40, labels of 10 and a spacing of 6, they start at 24.
    const int x = grdpre->x() - ancho - (Panel5->layout() ? Panel5->layout()->spacing() : 0);
    for (int t = 0; t < NumFilas; ++t) {
        const int arriba = visible.top() + grdpre->rowViewportPosition(t);
        const QRect fila(x, arriba, ancho, grdpre->rowHeight(t));
        lbTfa[t]->setGeometry(fila);
        lbTfa[t]->setVisible(visible.contains(QPoint(visible.left(), fila.center().y())));
    }
}

bool BrowPLUs::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == grdpre || watched == grdpre->viewport()) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show)) {
        // The view settles its place inside the grid only as it is shown.
        colocarTarifas();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Limits the keys to this window. Its menus are children too but are windows of their own,
        // so their keys are left to them.
        if (w && (w == this || isAncestorOf(w)) && w->window() == this)
            return teclaVentana(w, static_cast<QKeyEvent *>(event)->key());
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               (watched == Panel1 || watched == Panel2 || watched == Panel3 || watched == Panel4)) {
        // A double click on a panel stops or restarts the sliding. With the timer stopped, the
        // user can drag the window elsewhere without its being pulled back.
        if (timer->isActive())
            timer->stop();
        else
            timer->start();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BrowPLUs::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Grid->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(Grid, kAltoFila));
        altoPrecios();
    }
    // On coming back to the window the cursor returns to the price column of the current row,
    // except while a cell is being edited, as moving would disturb the typing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Grid->setFocus();
        const int fila = FilaActual();
        if (fila >= 0 && !Grid->editando())
            Grid->setCurrentIndex(m_lista->index(fila, ModeloPLUs::ColPrecio));
    }
}

// Each tick covers part of the way to the target: the resting place, or a spot near the screen's
// corner while children or listed windows are open. Horizontally 80 % of the distance remains:
// from 120 towards 20 the steps give 100, then 84. Cutting off the fraction turns a remaining
// pixel into 0, so the window does arrive.
void BrowPLUs::timer_Timer()
{
    int n = NumHijos;
    // Windows already destroyed leave null pointers in the list and are not counted.
    for (const QPointer<QWidget> &v : std::as_const(ListaFilas.ventanas))
        if (v)
            ++n;
    QPoint destino = Inicial;
    if (n >= 1) {
        destino = QPoint(int(300 / Utiles::TwipsPixelX()), int(300 / Utiles::TwipsPixelY()));
        m_fuera = true;
    } else {
        if (m_fuera) {
            m_fuera = false;
            // Once the last child is gone the count starts at 2 and drops on this tick and the
            // next, so the list takes the focus a single time, on the second tick.
            m_cuenta = 2;
        }
        if (m_cuenta > 0 && --m_cuenta == 0)
            Grid->setFocus();
    }
    const QPoint p = pos();
    move(int((p.x() - destino.x()) * 0.8) + destino.x(),
         int((p.y() - destino.y()) * 0.7) + destino.y());
}

// Unloads at once, while the window still exists; the deletion asked for by WA_DeleteOnClose comes
// later and finds m_cerrado set.
void BrowPLUs::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!m_cerrado)
        Form_Unload();
}

// Order matters here: the flag comes first to prevent a second run, then the filter and timer
// stop, then pending edits are written while the list is still filled, and only then are the other
// windows closed and the parent told.
void BrowPLUs::Form_Unload()
{
    m_cerrado = true;
    qApp->removeEventFilter(this);
    timer->stop();
    // What the user left typed is written as a move off the row would.
    if (Grid->filaPendiente() >= 0 || Grid->editando())
        Grid->confirmarFila();
    if (m_filaPrecios >= 0) {
        if (grdpre->editando())
            grdpre->terminarEdicion();
        EscribirPrecios(m_filaPrecios);
    }
    GLOB740::CerrarVerFils(ListaFilas);
    // From here on, late calls to UnHijoMas or RefrescoRemoto from closing children are ignored.
    m_cargado = false;
    QWidget *padre = m_padre;
    // Cleared before the tree is told, so nothing reached from that call finds this window still
    // tied to its parent.
    m_padre = nullptr;
    if (BrowGruposIf *arbol = BrowGruposIf::ArbolCargado(padre)) {
        arbol->UnHijoMenos();
        padre->activateWindow();
        padre->setFocus();
    }
    // Comes after the pending edits have been written, so what was typed last is already stored
    // when the sections are sent.
    EnvioSecciones::EnviarSecciones(
        GestCommIf::PorDefecto(), VentanaPrincipal::Existente(), [this](bool &noMas) {
            return QueHacemos::Pregunta(noMas, this);
        });
    m_lista->Vaciar();
}
