/*
 * Shows the task queue and the channels of a GestComm in one window, and turns buttons, menus and
 * keys into calls on it. Control goes one way and news the other: the window asks the manager, and
 * redraws when the manager's signals come back. The selected task is held in three places, the
 * grid's current index, m_filaVerde and the manager's TareaSel, which SeleccionarFila brings into
 * step while m_refrescando blocks re-entry. The controls must exist before they are translated,
 * and the first state is drawn after the signals are connected. Unloading ends in alDescargarse,
 * which hides the window and deletes it later.
 */
#include "gestcomm.h"

#include "Conversiones.h"
#include "Diagnostico.h"
#include "Dialogos.h"
#include "DibujosComm.h"
#include "EntradasMenu.h"
#include "GestComm.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "GrpDlg.h"
#include "Nombrados.h"
#include "RxPLUDlg.h"
#include "TxPLUdlg.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaCerrSes.h"
#include "combzIP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

// A QPointer, so it turns null by itself if the window is destroyed without passing through
// alDescargarse.
QPointer<gestcomm> gestcomm::s_instancia;

namespace {

constexpr int kFilasVisibles = 8;
constexpr int kAltoFila = 20;
constexpr int kLadoBoton = 28;
const QColor kVerde(0, 255, 0);

// Widths of the grid's columns, in pixels.
constexpr int kAnchos[7] = {32, 20, 110, 176, 32, 64, 32};

// Names a control after its channel: "PanelCanal" and 2 give "PanelCanal_2".
QString conIndice(const char *nombre, int k)
{
    return QLatin1String(nombre) + u'_' + QString::number(k);
}

// The grid draws the state of each task as its picture, the chosen row of
// the manual mode in green and every other row white; Qt's own selection and
// focus marks are not drawn.
class PintorFilas : public QStyledItemDelegate
{
public:
    // Takes the green row by reference, so the delegate sees each later change of the window's
    // field; the field must outlive it. A change still needs a viewport update to be seen.
    PintorFilas(const int &filaVerde, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_filaVerde(filaVerde)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &i) const override
    {
        QStyleOptionViewItem o(opcion);
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // Column 0 stays white even in the chosen row.
        const bool verde = i.row() == m_filaVerde && i.column() >= 1;
        p->fillRect(o.rect, verde ? kVerde : QColor(Qt::white));
        o.backgroundBrush = Qt::NoBrush;
        if (i.column() == ModeloTareas::ColEstado) {
            const QVariant e = i.data(ModeloTareas::RolEstado);
            if (e.isValid()) {
                // The picture is made for the screen's pixel ratio, so it is centred by its size
                // in logical pixels, not in device pixels.
                const QPixmap px = DibujosComm::Estado(e.toInt(), p->device()->devicePixelRatioF());
                const QSize s = px.deviceIndependentSize().toSize();
                p->drawPixmap(QRect(o.rect.center() - QPoint(s.width() / 2, s.height() / 2), s),
                              px);
            }
            // The state column ends here, so the standard painting never writes over the picture.
            return;
        }
        QStyledItemDelegate::paint(p, o, i);
    }

private:
    const int &m_filaVerde;
};

} // namespace

// ---------------------------------------------------------------------------
// Default instance

void gestcomm::Instalar()
{
    // The pointer to the window is not kept here: its constructor stores it in s_instancia. With
    // propio true the window also becomes the parent of the manager, so the two are destroyed
    // together.
    GestCommIf::RegistrarFabrica([]() -> GestCommIf * {
        auto *g = new GestComm();
        new gestcomm(g, true);
        return g;
    });
    EntradasMenu::Registrar(3, [](QWidget *Duenno) {
        if (GestCommIf *g = GestCommIf::PorDefecto())
            g->Mostrar(Duenno);
    });
}

gestcomm *gestcomm::Instancia()
{
    // Asking for the default manager may run the factory of Instalar, which sets s_instancia on
    // the way; that is why it is tested again. The result is still null when the current manager
    // is not a GestComm, so callers must check it.
    if (!s_instancia) {
        GestCommIf::PorDefecto();
        // A manager made without its window gets one.
        if (!s_instancia)
            if (auto *g = dynamic_cast<GestComm *>(GestCommIf::Actual()))
                new gestcomm(g);
    }
    return s_instancia;
}

gestcomm *gestcomm::Existente()
{
    // Unlike Instancia this creates nothing, and gives null when there is no window.
    return s_instancia;
}

// ---------------------------------------------------------------------------
// Load

gestcomm::gestcomm(GestComm *g, bool propio, QWidget *parent)
    : QMainWindow(parent)
    , m_gestor(g)
    , m_propio(propio)
{
    setObjectName(QStringLiteral("gestcomm"));
    setWindowTitle(QStringLiteral("TXT5300"));
    // As a child of the window, an owned manager is deleted with it.
    if (propio)
        g->setParent(this);
    s_instancia = this;

    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("centro"));
    setCentralWidget(centro);
    crearPanel3D1();
    crearRejilla();
    m_canales = new QWidget(centro);
    m_canales->setObjectName(QStringLiteral("canales"));
    auto *filaCanales = new QHBoxLayout(m_canales);
    filaCanales->setContentsMargins(0, 0, 0, 0);
    filaCanales->addStretch(1);
    auto *todo = new QVBoxLayout(centro);
    todo->setContentsMargins(6, 4, 6, 6);
    todo->addWidget(Panel3D1);
    todo->addWidget(s_espe);
    todo->addWidget(m_canales);
    crearMenus();
    for (int k = 0; k < 4; ++k)
        CrearPanelCanal(k);

    // Comes after the controls and menus are built, because their captions and tips are still tags
    // until then.
    GLOB740::TraducirForm(this);
    // The spaces are added to the translated tips; added earlier they would have become part of
    // the tags.
    for (QToolButton *b : {RunP, PauseP, StopP, TrashP, Diagn, AutoP})
        b->setToolTip(u' ' + b->toolTip() + u' ');

    connect(g, &GestComm::tareaAnadida, this, &gestcomm::tareaAnadida);
    // The session menu is open only while the queue is empty.
    connect(g, &GestComm::colaVacia, this, [this](bool vacia) {
        MnSes->menuAction()->setEnabled(vacia);
    });
    connect(g, &GestComm::iconosCanal, this, &gestcomm::IconosCanal);
    connect(g, &GestComm::sesionCambiada, this, [this] {
        MenusSesion();
        IconoBandeja();
    });
    connect(g, &GestComm::modoCambiado, this, &gestcomm::CambioAModo);
    connect(g, &GestComm::mostrarse, this, &gestcomm::Mostrar);
    connect(g, &GestComm::ocultarse, this, &QWidget::hide);
    connect(g, &GestComm::descargado, this, &gestcomm::alDescargarse);
    // Covers a manager destroyed without announcing its unloading. After a normal unloading
    // m_descargado is already set and nothing is done twice.
    connect(g, &QObject::destroyed, this, [this] {
        if (!m_descargado)
            alDescargarse();
    });
    connect(&g->s_espe(), &QAbstractItemModel::rowsRemoved, this, &gestcomm::filasQuitadas);
    connect(&g->s_espe(), &QAbstractItemModel::dataChanged, this, &gestcomm::ResaltarCanal);

    // What the manager did while it loaded, before the window listened.
    m_refrescando = true;
    // With m_refrescando raised, SeleccionarFila returns at once, so this call leaves TareaSel
    // alone.
    MostrarFila(1);
    m_refrescando = false;
    // Signals sent before the connections above were missed, so each channel is drawn once from
    // its present state.
    for (int k = 0; k < g->UsoCanales().size(); ++k)
        IconosCanal(k, false);
    CambioAModo(g->ModoAuto());
    MenusSesion();
    IconoBandeja();
    MnSes->menuAction()->setEnabled(g->NumTareas() == 0);
    adjustSize();
    // From here the size is fixed, so whoever adds a panel later must lift the limit first, as
    // CrearPanelCanal does.
    setFixedSize(sizeHint());
}

gestcomm::~gestcomm()
{
    // An owned manager dies with the window's children: it has nothing more
    // to tell a window that is going.
    if (m_gestor)
        disconnect(m_gestor, nullptr, this, nullptr);
}

void gestcomm::crearPanel3D1()
{
    Panel3D1 = new QFrame(centralWidget());
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::StyledPanel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    const qreal ratio = devicePixelRatioF();
    using B = DibujosComm::Boton;
    const std::tuple<QToolButton **, const char *, const char *, B> botones[] = {
        {&RunP, "RunP", "TXT5335", B::Lanzar},
        {&PauseP, "PauseP", "TXT5336", B::Pausa},
        {&StopP, "StopP", "TXT5337", B::Detener},
        {&TrashP, "TrashP", "TXT5338", B::Eliminar},
        {&Diagn, "Diagn", "TXT5339", B::Diagnostico},
        {&AutoP, "AutoP", "TXT5340", B::Automatico},
    };
    // Side by side without gaps; ManuP covers the whole row.
    int x = 4;
    // The six buttons start at x = 4, 32, 60, 88, 116 and 144, each 28 wide.
    for (const auto &[b, nombre, consejo, figura] : botones) {
        *b = new QToolButton(Panel3D1);
        (*b)->setObjectName(QLatin1String(nombre));
        (*b)->setToolTip(QLatin1String(consejo));
        (*b)->setIcon(QIcon(DibujosComm::Icono(figura, ratio)));
        (*b)->setIconSize(QSize(20, 20));
        (*b)->setAutoRaise(false);
        (*b)->setGeometry(x, 4, kLadoBoton, kLadoBoton);
        x += kLadoBoton;
    }
    // Created after the six buttons, so it lies above them when shown. It runs from 4 to 172,
    // which makes it 168 wide.
    ManuP = new QPushButton(QStringLiteral("TXT5301"), Panel3D1);
    ManuP->setObjectName(QStringLiteral("ManuP"));
    ManuP->setGeometry(
        RunP->x(), RunP->y(), AutoP->x() + AutoP->width() - RunP->x(), RunP->height());

    ImgLlena = new QLabel(Panel3D1);
    ImgLlena->setObjectName(QStringLiteral("ImgLlena"));
    ImgLlena->setPixmap(DibujosComm::Bandeja(true, ratio));
    // A QLabel has no double-click signal, so eventFilter catches the event for it.
    ImgLlena->installEventFilter(this);
    imgVacia = new QLabel(Panel3D1);
    imgVacia->setObjectName(QStringLiteral("imgVacia"));
    imgVacia->setPixmap(DibujosComm::Bandeja(false, ratio));
    Panel3D1->setFixedHeight(kLadoBoton + 8);
    // The buttons keep their places; the inbox sits at the right end.
    auto *fila = new QHBoxLayout(Panel3D1);
    fila->setContentsMargins(0, 0, 6, 0);
    // The six buttons are placed by hand and unknown to the layout; this spacing of 172 keeps
    // their room free.
    fila->addSpacing(AutoP->x() + AutoP->width());
    fila->addStretch(1);
    fila->addWidget(ImgLlena);
    fila->addWidget(imgVacia);

    connect(RunP, &QToolButton::clicked, this, &gestcomm::RunP_Click);
    connect(PauseP, &QToolButton::clicked, this, &gestcomm::PauseP_Click);
    connect(StopP, &QToolButton::clicked, this, &gestcomm::StopP_Click);
    connect(TrashP, &QToolButton::clicked, this, &gestcomm::TrashP_Click);
    connect(Diagn, &QToolButton::clicked, this, &gestcomm::MostrarDiagnostico);
    // The click only asks the manager; the window's own CambioAModo runs when modoCambiado comes
    // back.
    connect(AutoP, &QToolButton::clicked, this, [this] { m_gestor->CambioAModo(true); });
    connect(ManuP, &QPushButton::clicked, this, [this] { m_gestor->CambioAModo(false); });
}

void gestcomm::crearRejilla()
{
    s_espe = new QTableView(centralWidget());
    s_espe->setObjectName(QStringLiteral("s_espe"));
    // The model is the manager's own, so the grid follows the queue without copying it. It must be
    // set before the selection model is connected below, since setModel makes a new one.
    s_espe->setModel(&m_gestor->s_espe());
    s_espe->setItemDelegate(new PintorFilas(m_filaVerde, s_espe));
    s_espe->setSelectionMode(QAbstractItemView::NoSelection);
    s_espe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the scroll bar count in rows, which FilaVisible and desplazar depend on.
    s_espe->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    s_espe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s_espe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    s_espe->verticalHeader()->hide();
    s_espe->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    s_espe->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(s_espe, kAltoFila));
    s_espe->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    s_espe->horizontalHeader()->setHighlightSections(false);
    s_espe->setWordWrap(false);
    QFont cabecera = s_espe->horizontalHeader()->font();
    cabecera.setPointSizeF(cabecera.pointSizeF() * 0.85);
    s_espe->horizontalHeader()->setFont(cabecera);
    int ancho = 0;
    // The widths add up to 466 pixels, the base of the grid's minimum width.
    for (int c = 0; c < 7; ++c) {
        s_espe->setColumnWidth(c, kAnchos[c]);
        ancho += kAnchos[c];
    }
    // Exactly eight rows under the headers.
    const int marco = 2 * s_espe->frameWidth();
    s_espe->setFixedHeight(s_espe->horizontalHeader()->sizeHint().height() +
                           kFilasVisibles * s_espe->verticalHeader()->defaultSectionSize() + marco);
    s_espe->setMinimumWidth(ancho + s_espe->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                            marco + 2);
    // When the channel panels make the window wider, the destination takes
    // the room.
    s_espe->horizontalHeader()->setSectionResizeMode(ModeloTareas::ColDestino,
                                                     QHeaderView::Stretch);
    // Qt counts rows from 0 and SeleccionarFila from 1. When there is no current row, -1 becomes 0
    // and is refused there.
    connect(s_espe->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [this](const QModelIndex &actual) { SeleccionarFila(actual.row() + 1); });
    connect(s_espe, &QTableView::doubleClicked, this, &gestcomm::MostrarDiagnostico);
}

QAction *gestcomm::entrada(QMenu *menu, const char *nombre, const char *tag, bool soloEspanol)
{
    QAction *a = Nombrados::Entrada(menu, QLatin1String(nombre), QLatin1String(tag));
    // The property only marks the entry; nothing is hidden at this point.
    if (soloEspanol)
        a->setProperty("Tag", QStringLiteral("VISIBLE:E"));
    return a;
}

void gestcomm::crearMenus()
{
    TxCosa = menuBar()->addMenu(QStringLiteral("TXT5304"));
    TxCosa->setObjectName(QStringLiteral("TxCosa"));
    MnTxFch = entrada(TxCosa, "MnTxFch", "TXT5305");
    MnTxPLU = entrada(TxCosa, "MnTxPLU", "TXT5306");
    MnSoloPrecios = entrada(TxCosa, "MnSoloPrecios", "TXT5307", true);
    MnTxTec = entrada(TxCosa, "MnTxTec", "TXT5308");
    MnTxEtq = entrada(TxCosa, "MnTxEtq", "TXT5309");
    MnTxTick = entrada(TxCosa, "MnTxTick", "TXT5310");
    MnTxCfg = entrada(TxCosa, "MnTxCfg", "TXT5311");
    MnTxCfB = entrada(TxCosa, "MnTxCfB", "TXT5312");
    MnZero = entrada(TxCosa, "MnZero", "TXT5313");
    MnBorr = entrada(TxCosa, "MnBorr", "TXT5314", true);
    MnCerr = entrada(TxCosa, "MnCerr", "TXT5315", true);

    RxCosa = menuBar()->addMenu(QStringLiteral("TXT5320"));
    RxCosa->setObjectName(QStringLiteral("RxCosa"));
    MnRxPLU = entrada(RxCosa, "MnRxPLU", "TXT5321");
    MnRxGrT = entrada(RxCosa, "MnRxGrT", "TXT5322");
    MnRxOpe = entrada(RxCosa, "MnRxOpe", "TXT5323");
    MnRxDep = entrada(RxCosa, "MnRxDep", "TXT5324");
    MnRxHor = entrada(RxCosa, "MnRxHor", "TXT5325");
    MnRxOpH = entrada(RxCosa, "MnRxOpH", "TXT5326", true);
    MnRxPed = entrada(RxCosa, "MnRxPed", "TXT5327", true);
    MnRxInv = entrada(RxCosa, "MnRxInv", "TXT5328", true);

    MnSes = menuBar()->addMenu(QStringLiteral("TXT5330"));
    MnSes->setObjectName(QStringLiteral("MnSes"));
    MnAbrSs = entrada(MnSes, "MnAbrSs", "TXT5331");
    MnCerSs = entrada(MnSes, "MnCerSs", "TXT5332");
    MnCanSs = entrada(MnSes, "MnCanSs", "TXT5333");

    // The entries that ask the group dialog: kind, title, and what it asks.
    const std::tuple<QAction *, int, int, int> grupos[] = {
        {MnTxFch, 7, 10202, 0},
        {MnTxTec, 2, 10205, 1},
        {MnTxTick, 3, 10206, 1},
        {MnTxCfg, 4, 10207, 0},
        {MnTxCfB, 5, 10208, 1},
        {MnZero, 6, 10209, 2},
        {MnTxEtq, 8, 10210, 1},
        {MnCerr, 9, 10116, 0},
        {MnBorr, 10, 10117, 0},
        {MnRxGrT, 17, 10212, 0},
        {MnRxOpe, 18, 10213, 0},
        {MnRxDep, 19, 10214, 0},
        {MnRxHor, 20, 10215, 0},
        {MnRxOpH, 21, 10216, 0},
        {MnRxPed, 22, 10217, 0},
        {MnRxInv, 23, 10218, 0},
    };
    // Kind, title and flag are copied into each handler, because the table is local to this method
    // and gone by the time an entry is triggered.
    for (const auto &[a, kind, titulo, flag] : grupos)
        connect(a, &QAction::triggered, this, [this, kind = kind, titulo = titulo, flag = flag] {
            MenuGrupo(kind, titulo, flag);
        });
    connect(MnTxPLU, &QAction::triggered, this, [this] { TransmitirPLUs(false); });
    connect(MnSoloPrecios, &QAction::triggered, this, [this] { TransmitirPLUs(true); });
    connect(MnRxPLU, &QAction::triggered, this, &gestcomm::MnRxPLU_Click);
    connect(MnAbrSs, &QAction::triggered, this, &gestcomm::MnAbrSs_Click);
    connect(MnCerSs, &QAction::triggered, this, &gestcomm::MnCerSs_Click);
    connect(MnCanSs, &QAction::triggered, this, &gestcomm::MnCanSs_Click);
}

void gestcomm::CrearPanelCanal(int k)
{
    // Adds panels until index k exists: with four present, asking for 6 makes 4, 5 and 6, and
    // asking for 2 makes none. The seven lists grow together, so one index finds all the parts of
    // a channel.
    while (PanelCanal.size() <= k) {
        const int n = int(PanelCanal.size());
        auto *p = new QFrame(m_canales);
        p->setObjectName(conIndice("PanelCanal", n));
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Raised);
        p->setAutoFillBackground(true);
        auto etiqueta = [p, n](const char *nombre, const QString &texto) {
            auto *l = new QLabel(texto, p);
            l->setObjectName(conIndice(nombre, n));
            return l;
        };
        QLabel *semaforo = etiqueta("CanSemf", {});
        semaforo->setFixedSize(33, 13);
        QLabel *sts = etiqueta("CanSts", {});
        sts->setFixedSize(32, 32);
        // These captions are loaded directly, because a panel may be made long after TraducirForm
        // has run.
        QLabel *l1 = etiqueta("Label1", GLOB740::CargaTexto(5303));
        QLabel *l2 = etiqueta("Label2", GLOB740::CargaTexto(5302));
        QLabel *tar = etiqueta("lbtar", {});
        QLabel *tel = etiqueta("telef", {});
        tel->setMinimumWidth(90);
        QFont negrita = tar->font();
        negrita.setBold(true);
        tar->setFont(negrita);
        auto *r = new QGridLayout(p);
        r->setContentsMargins(5, 4, 5, 4);
        r->setVerticalSpacing(1);
        r->addWidget(sts, 0, 0, 2, 1);
        r->addWidget(semaforo, 0, 1, Qt::AlignLeft | Qt::AlignTop);
        r->addWidget(l1, 2, 0);
        r->addWidget(tel, 2, 1);
        r->addWidget(l2, 3, 0);
        r->addWidget(tar, 3, 1);
        PanelCanal.append(p);
        CanSemf.append(semaforo);
        CanSts.append(sts);
        Label1.append(l1);
        Label2.append(l2);
        lbtar.append(tar);
        telef.append(tel);
        // The panels of connector links come after the four channels.
        auto *fila = static_cast<QHBoxLayout *>(m_canales->layout());
        // The constructor left a stretch as the last item; inserting before it keeps the panels in
        // order at the left.
        fila->insertWidget(fila->count() - 1, p);
        // A child added to a window already on screen stays hidden until shown, and the fixed size
        // would leave it no room. The limits are lifted, the window is measured again and then
        // fixed at its new size. The first four panels skip this, as the constructor sizes the
        // window after them.
        if (n >= 4) {
            p->show();
            setFixedSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            setMinimumSize(0, 0);
            adjustSize();
            setFixedSize(sizeHint());
        }
    }
}

// ---------------------------------------------------------------------------
// What the manager announces

void gestcomm::CambioAModo(bool autom)
{
    // These six buttons serve the manual mode only; in automatic mode ManuP lies over them as the
    // way back.
    for (QToolButton *b : {RunP, PauseP, StopP, TrashP, Diagn, AutoP})
        b->setEnabled(!autom);
    ManuP->setEnabled(autom);
    ManuP->setVisible(autom);
    // Selecting the same row again works out the green mark for the new mode: none in automatic,
    // the current row in manual if there are tasks. With no current row this is 0 and does
    // nothing, hence the separate updates below.
    SeleccionarFila(filaActual() + 1);
    s_espe->viewport()->update();
    ResaltarCanal();
    if (!autom)
        s_espe->setFocus();
}

void gestcomm::tareaAnadida(int fila)
{
    // A long kind name widens its column.
    const int ancho = s_espe->fontMetrics().horizontalAdvance(
                          m_gestor->s_espe().celda(fila, ModeloTareas::ColTarea)) +
                      8;
    // The column only ever widens, so a short name does not take back the room a longer one
    // needed.
    if (ancho > s_espe->columnWidth(ModeloTareas::ColTarea))
        s_espe->setColumnWidth(ModeloTareas::ColTarea, ancho);
    // With the flag up, MostrarFila can scroll to the current row but cannot change the selection.
    m_refrescando = true;
    if (!m_gestor->ModoAuto() && filaActual() >= 0)
        MostrarFila(filaActual() + 1);
    m_refrescando = false;
}

void gestcomm::filasQuitadas()
{
    if (m_gestor->NumTareas() == 0) {
        s_espe->setCurrentIndex(m_gestor->s_espe().index(0, 1));
        // No row is green while the queue is empty.
        m_filaVerde = -1;
        s_espe->viewport()->update();
        return;
    }
    // The removal may have moved the grid's current index, so the green row and TareaSel are taken
    // again from where it now stands.
    SeleccionarFila(filaActual() + 1);
}

void gestcomm::IconosCanal(int k, bool check)
{
    // The manager may be gone, and k must be a channel it knows.
    if (!m_gestor || k < 0 || k >= m_gestor->UsoCanales().size())
        return;
    // Connector links have no panel until their first news, so it is made here before the lists
    // are indexed.
    CrearPanelCanal(k);
    using L = DibujosComm::Luz;
    using U = DibujosComm::Uso;
    const int e = int(m_gestor->UsoCanales().at(k).EstadoCanal);
    L luz = L::Apagada;
    // A state not listed leaves the light off. States 4, 8 and 9 alternate by m_parpadeo: starting
    // from false, the first call draws red and the next one off.
    switch (e) {
    case 1:
    case 3:
    case 10:
        luz = L::Verde;
        break;
    case 2:
    case 5:
    case 6:
    case 7:
        luz = L::Ambar;
        break;
    case 4:
    case 8:
    case 9:
        // Blinks: each tick redraws it.
        luz = m_parpadeo ? L::Apagada : L::Roja;
        m_parpadeo = !m_parpadeo;
        break;
    default:
        break;
    }
    const qreal ratio = devicePixelRatioF();
    CanSemf[k]->setPixmap(DibujosComm::Semaforo(luz, ratio));
    // The light is also kept as a number, since a pixmap cannot be asked which one it shows.
    CanSemf[k]->setProperty("luz", int(luz));
    // GLOB740::Canales is read one place further on: channel 2 is entry 3. Links from index 4 up
    // are never treated as modems, and the test of k comes first so that the array is not read for
    // them.
    const bool modem = k < 4 && GLOB740::Canales[std::size_t(k + 1)].Device == 1;
    U uso = e == 0 ? U::Tercero : e == 3 ? U::Libre : U::Ocupado;
    // State 0 is drawn as Tercero, 3 as Libre and the rest as Ocupado. A modem drawn as Ocupado
    // becomes Tercero if its link reports Portadora, which is asked only when check is set. The
    // size and null tests must precede that call.
    if (modem && uso == U::Ocupado && check && k < GLOB740::Enlaces.size() && GLOB740::Enlaces[k] &&
        GLOB740::Enlaces[k]->Portadora())
        uso = U::Tercero;
    CanSts[k]->setPixmap(DibujosComm::Canal(modem, uso, ratio));
    CanSts[k]->setProperty("uso", int(uso));
    // ResaltarCanal reads this text back as a number and compares it with the task's Id, so the
    // text must begin with that number.
    lbtar[k]->setText(m_gestor->lbtar(k));
    // A long address or link name is shortened; its tip tells it whole.
    const QString destino = m_gestor->telef(k);
    // Cut to the minimum width, not the current one, so that a long text cannot push the panel
    // wider.
    telef[k]->setText(
        telef[k]->fontMetrics().elidedText(destino, Qt::ElideRight, telef[k]->minimumWidth()));
    telef[k]->setToolTip(destino);
    // Must follow the new text, which decides whether this panel is highlighted.
    ResaltarCanal();
}

void gestcomm::ResaltarCanal()
{
    if (!m_gestor)
        return;
    const int sel = m_gestor->TareaSel;
    // Nothing is highlighted in automatic mode, with an empty queue or with a TareaSel outside it;
    // the range test also protects the read of Tareas below.
    const bool resalta = m_gestor->NumTareas() > 0 && !m_gestor->ModoAuto() && sel >= 0 &&
                         sel < m_gestor->NumTareas();
    const qint32 id = resalta ? m_gestor->Tareas().at(std::size_t(sel)).Id : -1;
    // Only the four fixed channels are coloured, not the panels of connector links.
    for (int k = 0; k < 4 && k < PanelCanal.size(); ++k) {
        const bool verde = resalta && int(Conversiones::Val(lbtar[k]->text())) == id;
        QPalette pal = PanelCanal[k]->palette();
        // Panels that do not match go back to the application's button colour, which clears an
        // earlier highlight.
        pal.setColor(QPalette::Window,
                     verde ? kVerde : QApplication::palette().color(QPalette::Button));
        PanelCanal[k]->setPalette(pal);
    }
}

void gestcomm::MenusSesion()
{
    // At 0 only MnAbrSs is enabled, at 1 only MnCanSs, and at 2 MnCanSs together with MnCerSs if
    // its window is registered.
    const int e = GLOB740::EstadoSesion;
    MnAbrSs->setEnabled(e == 0);
    // Memorizing needs the session-closing window.
    MnCerSs->setEnabled(e == 2 && VentanaCerrSes::Registrada());
    MnCanSs->setEnabled(e >= 1);
}

void gestcomm::IconoBandeja()
{
    // Exactly one of the two pictures is visible, the full one only in state 2.
    const bool llena = GLOB740::EstadoSesion == 2;
    ImgLlena->setVisible(llena);
    imgVacia->setVisible(!llena);
}

// ---------------------------------------------------------------------------
// The grid

int gestcomm::filaActual() const
{
    // With no current row this gives -1; callers add 1, and the resulting 0 is refused by
    // SeleccionarFila and MostrarFila.
    return s_espe->currentIndex().isValid() ? s_espe->currentIndex().row() : -1;
}

void gestcomm::SeleccionarFila(int r)
{
    // r counts from 1, so r = 3 means grid row 2 and TareaSel 2. Calls made while the flag is up
    // are dropped.
    if (r < 1 || m_refrescando || !m_gestor)
        return;
    // setCurrentIndex below emits currentRowChanged, whose handler calls this method again; the
    // flag ends that second call at once.
    m_refrescando = true;
    const bool verde = !m_gestor->ModoAuto() && m_gestor->NumTareas() > 0;
    // In automatic mode the green mark goes away, yet TareaSel is still set below.
    m_filaVerde = verde ? r - 1 : -1;
    if (filaActual() != r - 1)
        s_espe->setCurrentIndex(m_gestor->s_espe().index(r - 1, 1));
    m_gestor->TareaSel = r - 1;
    s_espe->viewport()->update();
    m_refrescando = false;
    // Done last, as it reads the TareaSel just stored.
    ResaltarCanal();
}

bool gestcomm::FilaVisible() const
{
    // Scrolled to 5, the grid shows rows 5 to 12: row 12 passes, being below 5 + 8, and row 13
    // does not.
    return filaActual() < s_espe->verticalScrollBar()->value() + kFilasVisibles;
}

void gestcomm::desplazar()
{
    // Puts the current row seventh of the eight: row 20 scrolls to 14. Rows 0 to 6 scroll to the
    // top.
    s_espe->verticalScrollBar()->setValue(qMax(0, filaActual() - 6));
}

void gestcomm::MostrarFila(int r)
{
    if (r == 0)
        return;
    // Selects first, because FilaVisible and desplazar work on the grid's current row.
    SeleccionarFila(r);
    if (!FilaVisible())
        desplazar();
    ResaltarCanal();
}

void gestcomm::MostrarDiagnostico()
{
    const int i = m_gestor->TareaSel;
    // A double click reaches this as well as the button, so the queue may be empty or the
    // selection outside it.
    if (m_gestor->NumTareas() == 0 || i < 0 || i >= m_gestor->NumTareas())
        return;
    // The reference points into the manager's queue. Everything needed from it is copied to the
    // dialog before exec, whose event loop may let the queue change.
    const TareaCom &t = m_gestor->Tareas().at(std::size_t(i));
    Diagnostico d(this);
    const QPoint rejilla = s_espe->mapTo(this, QPoint(0, 0));
    // The offsets are in twips: at 15 per pixel, 1500 is 100 pixels and 500 is 33.
    d.move(x() + rejilla.x() + qRound(1500 / Utiles::TwipsPixelX()),
           y() + rejilla.y() + qRound(500 / Utiles::TwipsPixelY()));
    d.setS(QString::number(int(t.Situacion)));
    d.setSinCanal(m_gestor->SinCanal(i));
    d.setCod(QString::number(t.CodError));
    d.exec();
}

// ---------------------------------------------------------------------------
// Buttons

void gestcomm::RunP_Click()
{
    // A task scrolled out below the view is not launched: the first click brings its row into
    // sight and the next one acts. PauseP_Click and TrashP_Click follow the same rule.
    if (FilaVisible())
        m_gestor->LanzarTarea(m_gestor->TareaSel);
    else
        desplazar();
}

void gestcomm::PauseP_Click()
{
    if (FilaVisible())
        m_gestor->PausarTarea(m_gestor->TareaSel);
    else
        desplazar();
}

void gestcomm::StopP_Click()
{
    // Stopping does not wait for the row to be in view; it needs only a selection.
    if (m_gestor->TareaSel >= 0)
        m_gestor->DetenerTarea(m_gestor->TareaSel);
}

void gestcomm::TrashP_Click()
{
    if (FilaVisible())
        m_gestor->AbortarTarea(m_gestor->TareaSel);
    else
        desplazar();
}

// ---------------------------------------------------------------------------
// Menus

void gestcomm::NuevaTareaMenu(int dno, int kind, bool toos, const QVariant &dd, const QVariant &ht)
{
    // NuevaTarea reports through res. Only 1 brings up the message, and the answer to it is not
    // used.
    int res = 0;
    // kind goes last here, although it is the second parameter of this method.
    m_gestor->NuevaTarea(dno, res, toos, dd, ht, kind);
    if (res == 1) {
        Dialogos::Peticion p;
        p.clase = QStringLiteral("MyMsgBox.Decide");
        p.texto = GLOB740::CargaTexto(10307) + GLOB740::CargaTexto(10308) + u'\n' +
                  GLOB740::CargaTexto(10309);
        p.estilo = Dialogos::vbCritical;
        Dialogos::preguntar(p);
    }
    Panel3D1->update();
}

void gestcomm::MenuGrupo(int kind, int titulo, int flag)
{
    GrpDlg d(this);
    d.inicio(kind, GLOB740::CargaTexto(titulo), flag);
    GrpDlg::Eleccion e;
    // A cancelled dialog creates no task.
    if (!d.ENTER(e))
        return;
    // flag 1 asked a device (all of them when none was typed), flag 2 the
    // report option.
    const bool todos = flag == 1   ? !e.NumBalanza.has_value()
                       : flag == 2 ? e.ConInforme.value_or(true)
                                   : true;
    const qint32 primero = flag == 1 ? e.NumBalanza.value_or(0) - 1 : -1;
    // One task is made for each group, so Todas over three groups queues three.
    for (int g : e.Grupos)
        NuevaTareaMenu(g, kind, todos, primero, 0);
}

void gestcomm::TransmitirPLUs(bool soloPrecios)
{
    // The kind goes both to the dialog, which lists groups by it, and to the tasks created below.
    const int kind = soloPrecios ? 11 : 1;
    TxPLUdlg d(this);
    d.inicio(kind, GLOB740::CargaTexto(soloPrecios ? 10204 : 10203));
    DialogoPLU::Respuesta r;
    if (!d.ENTER(r))
        return;
    for (int g : r.Grupos)
        NuevaTareaMenu(g, kind, r.Todos, r.Desde, r.Hasta);
}

void gestcomm::MnRxPLU_Click()
{
    RxPLUDlg d(this);
    DialogoPLU::Respuesta r;
    // No inicio is needed here: this dialog supplies its own kind and caption.
    if (!d.ENTER(r))
        return;
    for (int g : r.Grupos)
        NuevaTareaMenu(g, 16, r.Todos, r.Desde, r.Hasta);
}

void gestcomm::MnAbrSs_Click()
{
    m_gestor->LaSesion(0, 1);
}

void gestcomm::MnCerSs_Click()
{
    // State 1 is ended directly; state 2 goes through the closing window, which is shown above
    // this one.
    if (GLOB740::EstadoSesion == 1)
        m_gestor->LaSesion(0, 0);
    else if (GLOB740::EstadoSesion == 2)
        VentanaCerrSes::Mostrar(this);
}

void gestcomm::MnCanSs_Click()
{
    if (GLOB740::EstadoSesion == 1) {
        m_gestor->LaSesion(0, 0);
    } else if (GLOB740::EstadoSesion == 2) {
        // In state 2 there are received totals that could still be memorized, so the session is
        // dropped only after OK. State 1 asks nothing.
        Dialogos::Peticion p;
        p.clase = QStringLiteral("MyMsgBox.Decide");
        p.texto = GLOB740::CargaTexto(10310);
        p.estilo = Dialogos::vbOKCancel + Dialogos::vbExclamation;
        if (Dialogos::preguntar(p).boton == Dialogos::vbOK)
            m_gestor->LaSesion(0, 0);
    }
}

void gestcomm::ImgLlena_DblClick()
{
    // The same condition that enables the session menu: no task may be left in the queue.
    if (m_gestor->NumTareas() == 0)
        VentanaCerrSes::Mostrar(this);
}

// ---------------------------------------------------------------------------
// Showing, keys and unloading

void gestcomm::Mostrar(QWidget *w)
{
    // Kept for alDescargarse, which looks at the caller's name and may give the focus back to it.
    m_llamante = w;
    // Owned by its caller, above it.
    Utiles::MostrarSobre(this, w);
}

void gestcomm::keyPressEvent(QKeyEvent *event)
{
    // The Vigilante need not be a widget; the cast then gives null, hay is false and the keys are
    // treated as if there were none.
    auto *vigilante = m_gestor ? dynamic_cast<QWidget *>(m_gestor->Vigilante()) : nullptr;
    const bool hay = m_gestor && m_gestor->HayVigilante() && vigilante;
    if (event->key() == Qt::Key_Escape) {
        if (hay) {
            // Escape goes to the Vigilante while there is one; only without it does the key ask
            // the manager to unload.
            vigilante->activateWindow();
            vigilante->setFocus();
            // A fresh event is sent, as the original still belongs to this window. sendEvent
            // returns once it is handled, so a local object will do.
            QKeyEvent copia(QEvent::KeyPress, Qt::Key_Escape, event->modifiers());
            QApplication::sendEvent(vigilante, &copia);
        } else if (m_gestor) {
            m_gestor->Descargar();
        }
        return;
    }
    // Without a Vigilante, Control falls through to the base class like other keys.
    if (event->key() == Qt::Key_Control && hay) {
        vigilante->activateWindow();
        vigilante->setFocus();
        QKeyEvent copia(QEvent::KeyPress, Qt::Key_Control, event->modifiers());
        QApplication::sendEvent(vigilante, &copia);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool gestcomm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ImgLlena && evento->type() == QEvent::MouseButtonDblClick) {
        ImgLlena_DblClick();
        // True ends the double click here; other events go to the base class.
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void gestcomm::closeEvent(QCloseEvent *event)
{
    // Once unloaded, or with no manager left to ask, the window may close.
    if (m_descargado || !m_gestor) {
        event->accept();
        return;
    }
    // The manager decides; it unloads the window when it may.
    event->ignore();
    // If the manager agrees, its descargado signal runs alDescargarse, which hides the window.
    m_gestor->Descargar();
}

void gestcomm::alDescargarse()
{
    // Both descargado and the destruction of the manager lead here; only the first has effect.
    if (m_descargado)
        return;
    m_descargado = true;
    // The field is cleared, so the rest works on this copy. Being a QPointer, it turns null if the
    // caller is destroyed while the closing window is up.
    const QPointer<QWidget> llamante = m_llamante;
    m_llamante = nullptr;
    const QString quien = llamante ? llamante->objectName() : QString();
    const bool cerrando = m_gestor && m_gestor->CerrarAlAcabar();
    // Received totals are offered to be memorized, unless an automatic
    // process or a group editor opened the manager and will see to them.
    const bool memorizar =
        GLOB740::EstadoSesion == 2 && quien != u"Automat" && !(cerrando && quien == u"EdiGrupo");
    hide();
    if (memorizar)
        VentanaCerrSes::Mostrar(llamante);
    // In state 2 the caller is activated only when the manager is closing; otherwise it would come
    // up over the closing window just offered.
    if ((cerrando || GLOB740::EstadoSesion != 2) && llamante)
        llamante->activateWindow();
    // A newer window may have registered itself meanwhile, and its entry must stay.
    if (s_instancia == this)
        s_instancia = nullptr;
    // This runs inside a signal of the manager, which may be a child of this window. Deleting at
    // once would destroy the sender during its own signal, so it waits for the event loop.
    deleteLater();
}
