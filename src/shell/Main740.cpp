#include "Main740.h"

#include "AutomaticosIf.h"
#include "Dibujos.h"
#include "EntradasPersonales.h"
#include "GestCommIf.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "OnLineIf.h"
#include "OpcionMenu.h"
#include "PanelMenu.h"
#include "Pulsable.h"
#include "SysTray.h"
#include "Utiles.h"
#include "VentanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

QPointer<Main740> Main740::s_instancia;

namespace {

using Dibujos::Figura;
using Dibujos::Fuente;
using Dibujos::Tono;

constexpr int kAnchoColumna = 320; // width of the menu column
constexpr int kLadoIcono = 40;     // menu entry icons
constexpr int kMargen = 16;        // the title bar's margins, in pixels

int s_esperaCapturas = 60000;

Tono tonoDe(const EntradasMenu::Entrada &e)
{
    switch (e.accion) {
    case EntradasMenu::Accion::Panel2:
        return Tono::Almacen;
    case EntradasMenu::Accion::Panel3:
        return Tono::Avanzado;
    case EntradasMenu::Accion::MenuPersonal:
        return Tono::Personal;
    case EntradasMenu::Accion::AbrirVentana:
        break;
    }
    switch (e.panel) {
    case EntradasMenu::DeAlmacen:
        return Tono::Almacen;
    case EntradasMenu::Avanzado:
        return Tono::Avanzado;
    case EntradasMenu::Personal:
        return Tono::Personal;
    default:
        return Tono::Principal;
    }
}

// A window that counts as a loaded window of the program: not a menu, tool
// tip or splash screen, and not a window that bypasses the window manager
// (as the notification area's own icon window does where the platform has
// no tray of its own).
bool esVentanaDelPrograma(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SplashScreen:
        return false;
    default:
        break;
    }
    return !w->windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

bool dentroDe(const QWidget *w, const QWidget *ancestro)
{
    for (; w; w = w->parentWidget())
        if (w == ancestro)
            return true;
    return false;
}

bool esCronos(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("Cronos"))
            return true;
    return false;
}

Qt::WindowFlags banderasVentana()
{
    // Off the task bar only when the tray icon stands for the window;
    // without a tray the task bar is the way back to it.
    const Qt::WindowType tipo = SysTray::disponible() ? Qt::Tool : Qt::Window;
    return tipo | Qt::FramelessWindowHint;
}

void pintarColumna(QPainter &p, const QRect &r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x06, 0x12, 0x26, 235));
    g.setColorAt(1, QColor(0x0b, 0x22, 0x40, 220));
    p.fillRect(r, g);
    p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), QColor(0x3f, 0xc8, 0xe8, 120));
}

void pintarBarra(QPainter &p, const QRect &r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x3f, 0xc8, 0xe8));
    g.setColorAt(0.6, QColor(0x29, 0x8d, 0xe8));
    g.setColorAt(1, QColor(0x29, 0x8d, 0xe8, 60));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
}

QPixmap dibujo(const QWidget *w, Figura f, Tono t, int lado)
{
    return Dibujos::Icono(f, t, lado, w->devicePixelRatioF());
}

} // namespace

Main740 *Main740::Instancia()
{
    if (!s_instancia) {
        s_instancia = new Main740;
        VentanaPrincipal::Poner(s_instancia);
    }
    return s_instancia;
}

Main740 *Main740::Existente()
{
    return s_instancia;
}

void Main740::Registrar()
{
    VentanaPrincipal::RegistrarFabrica([]() -> QWidget * { return Instancia(); });
}

QString Main740::TextoVersion(int Major, int Minor, int Revision)
{
    // The revision letter counts from "A" for revision 1, so revision 0
    // gives the character just before it.
    return QStringLiteral("Ver. ") + Utiles::IntTexto(Major) + QLatin1Char('.') +
           Utiles::PadCeros(Minor, 2) + QChar(char16_t(u'A' + Revision - 1));
}

QColor Main740::ColorNormal(int Index)
{
    return Index >= 17 ? OpcionMenu::kCian : OpcionMenu::kBlanco;
}

void Main740::setEsperaCapturas(int ms)
{
    s_esperaCapturas = ms;
}

Main740::Main740(QWidget *parent)
    : QWidget(parent, banderasVentana())
{
    m_cargado = true;
    setObjectName(QStringLiteral("Main740"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window may hide in the tray while other windows come and go, so
    // the program ends when this window closes, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    setWindowIcon(QIcon(Dibujos::Icono(Figura::Logo, Tono::Principal, 64)));

    crearControles();
    GLOB740::TraducirForm(this);
    setWindowTitle(titulo[0]->text());

    titulo[1]->setText(TextoVersion(QT740_VERSION_MAJOR, QT740_VERSION_MINOR, QT740_VERSION_PATCH));
    SinCambioMenu = false;
    TituloPersonal = m_entradas[17]->texto();

    for (int i = 0; i <= 17; ++i)
        ColocarEntrada(entradaHabilitada(i), i);
    // A window registered later enables its entry at once.
    EntradasMenu::AlCambiar([principal = QPointer<Main740>(this)] {
        if (principal)
            principal->habilitarEntradas();
    });
    MostrarMenu(); // as designed: the main panel, the sub-panels hidden
    ConstruirMenuPersonal();

    syst = new SysTray(this);
    syst->setObjectName(QStringLiteral("syst"));
    connect(syst, &SysTray::DblClick, this, &Main740::syst_DblClick);
    syst->IniSysTray(windowIcon(), GLOB740::CargaTexto(5700));

    setWindowState(Qt::WindowMaximized);
    ajustarAPantalla();
}

Main740::~Main740()
{
    m_cargado = false;
}

void Main740::crearControles()
{
    setMouseTracking(true);
    fondo = new Pintado(QStringLiteral("fondo"), &Dibujos::PintarFondo, this);
    fondo->setMouseTracking(true);

    crearColumna();
    crearTitulo();

    frmini = new Pulsable(this);
    frmini->setObjectName(QStringLiteral("frmini"));
    frmini->setCursor(Qt::PointingHandCursor);
    frmini->setFocusPolicy(Qt::StrongFocus);
    imfMini = new QLabel(frmini);
    imfMini->setObjectName(QStringLiteral("imfMini"));
    imfMini->setPixmap(dibujo(this, Figura::Ocultar, Tono::Neutro, 30));
    auto *mini = new QHBoxLayout(frmini);
    mini->setContentsMargins(0, 0, 0, 0);
    mini->addWidget(imfMini);
    frmini->setFixedSize(imfMini->sizeHint());
    connect(frmini, &Pulsable::clicked, this, &Main740::clickEnOcultar);
    // Hiding is offered only where the tray icon can bring the window back.
    frmini->setVisible(SysTray::disponible());

    SSPanel1 = new QLabel(QStringLiteral("TXT5703"), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setStyleSheet(
        QStringLiteral("QLabel#SSPanel1 { background: #040d1c; color: #c4d3e3;"
                       " border-top: 1px solid rgba(63, 200, 232, 110); padding: 6px 16px; }"));

    auto *cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->setSpacing(0);
    cuerpo->addWidget(frMenus);
    cuerpo->addWidget(derecha, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addLayout(cuerpo, 1);
    raiz->addWidget(SSPanel1);

    // The entries, in index order, each on its panel.
    for (const EntradasMenu::Entrada &e : EntradasMenu::Entradas()) {
        PanelMenu *panel = e.panel == EntradasMenu::DeAlmacen  ? FrmMnu2
                           : e.panel == EntradasMenu::Avanzado ? FrmMnu3
                                                               : FrmMnu;
        crearEntrada(e.Index,
                     panel,
                     dibujo(this, e.figura, tonoDe(e), kLadoIcono),
                     QStringLiteral("TXT%1").arg(e.Texto, 4, 10, QLatin1Char('0')));
    }

    MnPersonal = new QMenu(QStringLiteral("Personal"), this);
    MnPersonal->setObjectName(QStringLiteral("MnPersonal"));
    MnAddPerso = MnPersonal->addAction(QStringLiteral("TXT5720"));
    MnAddPerso->setObjectName(QStringLiteral("MnAddPerso"));
    MnModPerso = MnPersonal->addAction(QStringLiteral("TXT5721"));
    MnModPerso->setObjectName(QStringLiteral("MnModPerso"));
    MnEliPerso = MnPersonal->addAction(QStringLiteral("TXT5722"));
    MnEliPerso->setObjectName(QStringLiteral("MnEliPerso"));
    connect(MnAddPerso, &QAction::triggered, this, &Main740::MnAddPerso_Click);
    connect(MnModPerso, &QAction::triggered, this, &Main740::MnModPerso_Click);
    connect(MnEliPerso, &QAction::triggered, this, &Main740::MnEliPerso_Click);
    // A pop-up menu does not take the activation from the window here, so
    // the flag that keeps the menu column through the menu is cleared when
    // the menu goes without having opened a dialog.
    connect(MnPersonal, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !QApplication::activeModalWidget())
                SinCambioMenu = false;
        });
    });
}

// The menu column: the four panels and the exit button.
void Main740::crearColumna()
{
    frMenus = new Pintado(QStringLiteral("frMenus"), &pintarColumna, this);
    frMenus->setFixedWidth(kAnchoColumna);
    frMenus->setMouseTracking(true);
    FrmMnu = new PanelMenu(QStringLiteral("FrmMnu"), {}, {}, {}, frMenus);
    FrmMnu2 = new PanelMenu(QStringLiteral("FrmMnu2"),
                            QStringLiteral("2"),
                            QStringLiteral("TXT5710"),
                            dibujo(this, Figura::Almacen, Tono::Almacen, 48),
                            frMenus);
    FrmMnu3 = new PanelMenu(QStringLiteral("FrmMnu3"),
                            QStringLiteral("3"),
                            QStringLiteral("TXT5711"),
                            dibujo(this, Figura::Avanzado, Tono::Avanzado, 48),
                            frMenus);
    // The personal panel's title is the same text as the main-panel entry
    // that leads to it.
    FrmMnu4 = new PanelMenu(QStringLiteral("FrmMnu4"),
                            QStringLiteral("4"),
                            QStringLiteral("TXT5712"),
                            dibujo(this, Figura::Personal, Tono::Personal, 48),
                            frMenus);
    auto *columna = new QVBoxLayout(frMenus);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    for (PanelMenu *p : {FrmMnu, FrmMnu2, FrmMnu3, FrmMnu4}) {
        columna->addWidget(p, 1);
        connect(p, &PanelMenu::tituloElegido, this, &Main740::MostrarMenu);
    }

    FrmSalir = new Pulsable(frMenus);
    FrmSalir->setObjectName(QStringLiteral("FrmSalir"));
    FrmSalir->setFixedSize(200, 56);
    FrmSalir->setFrameShape(QFrame::StyledPanel);
    FrmSalir->setFrameShadow(QFrame::Raised);
    FrmSalir->setAutoFillBackground(true);
    FrmSalir->setCursor(Qt::PointingHandCursor);
    FrmSalir->setFocusPolicy(Qt::StrongFocus);
    FrmSalir->setBackgroundRole(QPalette::Button);
    Image11 = new QLabel(FrmSalir);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setPixmap(dibujo(this, Figura::Salir, Tono::Neutro, 34));
    QSizePolicy sp = Image11->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    Image11->setSizePolicy(sp);
    Line1 = new QFrame(FrmSalir);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Label8 = new QLabel(QStringLiteral("TXT5713"), FrmSalir);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(Fuente(Label8, 15, QFont::Bold));
    Label8->setAlignment(Qt::AlignCenter);
    auto *salir = new QHBoxLayout(FrmSalir);
    salir->setContentsMargins(12, 6, 12, 6);
    salir->setSpacing(12);
    salir->addWidget(Image11);
    salir->addWidget(Line1);
    salir->addWidget(Label8, 1);
    // Red and without its picture while pressed.
    connect(FrmSalir, &Pulsable::pulsado, this, [this] {
        QPalette pal = FrmSalir->palette();
        pal.setColor(QPalette::Button, OpcionMenu::kRojo);
        FrmSalir->setPalette(pal);
        Image11->hide();
    });
    connect(FrmSalir, &Pulsable::soltado, this, [this] {
        FrmSalir->setPalette(QPalette());
        Image11->show();
    });
    connect(FrmSalir, &Pulsable::clicked, this, &Main740::clickEnSalir);
    columna->addWidget(FrmSalir, 0, Qt::AlignHCenter);
    columna->addSpacing(kMargen);
}

// The title area: logo, title, version, and the bar under them.
void Main740::crearTitulo()
{
    derecha = new QWidget(this);
    derecha->setObjectName(QStringLiteral("derecha"));
    derecha->setMouseTracking(true);
    // On a screen too narrow for the whole title the version text is cut at
    // the right rather than the window growing past the screen.
    derecha->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Image1 = new QLabel(derecha);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(dibujo(this, Figura::Logo, Tono::Principal, 112));
    titulo[0] = new QLabel(QStringLiteral("TXT5700"), derecha);
    titulo[0]->setObjectName(QStringLiteral("titulo_0"));
    titulo[0]->setFont(Fuente(titulo[0], 54, QFont::Black));
    Dibujos::ColorTexto(titulo[0], Qt::white);
    titulo[1] = new QLabel(derecha);
    titulo[1]->setObjectName(QStringLiteral("titulo_1"));
    titulo[1]->setFont(Fuente(titulo[1], 16, QFont::DemiBold));
    Dibujos::ColorTexto(titulo[1], QColor(0xb8, 0xe6, 0xf5));
    Shape1 = new Pintado(QStringLiteral("Shape1"), &pintarBarra, derecha);
    Shape1->setFixedHeight(7);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(0);
    cabecera->addWidget(Image1, 0, Qt::AlignVCenter);
    cabecera->addSpacing(32);
    cabecera->addWidget(titulo[0], 0, Qt::AlignVCenter);
    cabecera->addStretch(1);
    cabecera->addWidget(titulo[1], 0, Qt::AlignBottom);
    auto *zona = new QVBoxLayout(derecha);
    zona->setContentsMargins(kMargen, 40, kMargen, 0);
    zona->setSpacing(10);
    zona->addLayout(cabecera);
    zona->addWidget(Shape1);
    zona->addStretch(1);
}

void Main740::crearEntrada(int Index, PanelMenu *panel, const QPixmap &icono, const QString &tag)
{
    auto *e = new OpcionMenu(Index, icono, tag, ColorNormal(Index));
    panel->agregar(e);
    connect(e, &OpcionMenu::apuntada, this, [this, Index] { entradaApuntada(Index); });
    connect(e, &OpcionMenu::clicked, this, [this, Index](bool derecho) {
        entradaElegida(Index, derecho);
    });
    if (m_entradas.size() <= Index)
        m_entradas.resize(Index + 1);
    m_entradas[Index] = e;
}

bool Main740::entradaHabilitada(int Index) const
{
    const EntradasMenu::Entrada *e = EntradasMenu::Buscar(Index);
    if (!e)
        return true; // personal entries
    return e->accion != EntradasMenu::Accion::AbrirVentana || EntradasMenu::Registrada(Index);
}

void Main740::habilitarEntradas()
{
    for (int i = 0; i <= 17 && i < m_entradas.size(); ++i)
        m_entradas[i]->setEnabled(entradaHabilitada(i));
}

void Main740::ColocarEntrada(bool Habilitada, int Index)
{
    m_entradas[Index]->setEnabled(Habilitada);
    m_entradas[Index]->show();
}

void Main740::MostrarPanel(int n)
{
    const int antes = PanelVisible();
    // The panels going away first: two shown at once, even for a moment,
    // would ask the window for the room of both.
    PanelMenu *paneles[] = {FrmMnu, FrmMnu2, FrmMnu3, FrmMnu4};
    for (int i = 0; i < 4; ++i)
        if (i + 1 != n)
            paneles[i]->hide();
    if (n >= 1 && n <= 4)
        paneles[n - 1]->show();
    frMenus->setVisible(n >= 1);
    if (n < 1 || n > 4)
        return;
    // A panel that opens takes the keyboard's focus to its first entry,
    // unless the focus is in it already.
    QWidget *foco = focusWidget();
    if (foco && paneles[n - 1]->isAncestorOf(foco))
        return;
    if (n != antes || !foco || foco->isHidden())
        if (OpcionMenu *e = paneles[n - 1]->primeraEntrada())
            e->setFocus(Qt::OtherFocusReason);
}

void Main740::verTitulo(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Shape1, Image1, titulo[0], titulo[1]})
        w->setVisible(visible);
}

void Main740::MostrarMenu()
{
    MostrarPanel(1);
    verTitulo(true);
}

void Main740::OcultarMenu()
{
    MostrarPanel(0);
    verTitulo(false);
}

int Main740::PanelVisible() const
{
    if (frMenus->isHidden())
        return 0;
    const PanelMenu *paneles[] = {FrmMnu, FrmMnu2, FrmMnu3, FrmMnu4};
    for (int i = 0; i < 4; ++i)
        if (!paneles[i]->isHidden())
            return i + 1;
    return 0;
}

QColor Main740::ColorEntrada(int Index) const
{
    const OpcionMenu *e = m_entradas.value(Index);
    return e ? e->color() : QColor();
}

void Main740::colorReposo()
{
    for (OpcionMenu *e : std::as_const(m_entradas))
        e->reposar();
}

void Main740::entradaApuntada(int Index)
{
    // The entry under the pointer has lit itself up; every other one rests.
    for (OpcionMenu *e : std::as_const(m_entradas))
        if (e->Index() != Index)
            e->reposar();
}

void Main740::mouseMoveEvent(QMouseEvent *event)
{
    // The pointer over the background, the title or a panel (anywhere but
    // on an entry): every entry rests.
    colorReposo();
    QWidget::mouseMoveEvent(event);
}

void Main740::EjecutarMenu(int Index)
{
    if (Index >= 18) {
        if (Index < m_entradas.size())
            EjecutarPersonal(m_entradas[Index]->texto());
        return;
    }
    const EntradasMenu::Entrada *e = EntradasMenu::Buscar(Index);
    if (!e)
        return;
    switch (e->accion) {
    case EntradasMenu::Accion::AbrirVentana:
        EntradasMenu::Abrir(Index, this);
        break;
    case EntradasMenu::Accion::Panel2:
        MostrarPanel(2);
        break;
    case EntradasMenu::Accion::Panel3:
        MostrarPanel(3);
        break;
    case EntradasMenu::Accion::MenuPersonal: {
        const int n = numeroPersonales();
        if (n == 0)
            AbrirMenuPersonal(17);
        else if (n == 1)
            EjecutarPersonal(m_entradas[17]->texto());
        else
            MostrarPanel(4);
        break;
    }
    }
}

void Main740::entradaElegida(int Index, bool derecho)
{
    // A right click opens the context menu of a personal entry and does
    // nothing on any other.
    const bool personal = Index >= 18 || (Index == 17 && numeroPersonales() <= 1);
    if (!derecho)
        EjecutarMenu(Index);
    else if (personal)
        AbrirMenuPersonal(Index);
}

void Main740::clickEnSalir()
{
    if (PanelVisible() == 2 || PanelVisible() == 3)
        MostrarMenu();
    else
        close();
}

void Main740::clickEnOcultar()
{
    int visibles = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && esVentanaDelPrograma(w))
            ++visibles;
    if (visibles < 2 && SysTray::disponible())
        hide();
}

void Main740::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (!SinCambioMenu)
                MostrarMenu();
            SinCambioMenu = false;
        } else if (!SinCambioMenu) {
            OcultarMenu();
        }
    }
    QWidget::changeEvent(event);
}

void Main740::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Main740::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fondo->setGeometry(rect());
    fondo->lower();
    frmini->move(width() - kMargen - frmini->width(), 12);
    frmini->raise();
}

void Main740::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *w = windowHandle())
        connect(w, &QWindow::screenChanged, this, &Main740::ajustarAPantalla, Qt::UniqueConnection);
    ajustarAPantalla();
}

void Main740::ajustarAPantalla()
{
    // The window covers the part of the screen it is on that windows may
    // use, and never grows past it: a panel too tall for it scrolls.
    QScreen *s = screen();
    if (!s)
        return;
    connect(s,
            &QScreen::availableGeometryChanged,
            this,
            &Main740::ajustarAPantalla,
            Qt::UniqueConnection);
    const QRect zona = s->availableGeometry();
    setMaximumSize(zona.size());
    if (!isMinimized())
        setGeometry(zona);
    GLOB740::AltoLibre = zona.height() - SSPanel1->sizeHint().height();
}

void Main740::syst_DblClick(int)
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}
// ---- The personal entries' area -------------------------------------------

namespace {

// An entry of the list is {title, file}; a gap left by the settings file
// reads as an entry with no title.
QString tituloPersonal(const QVariant &entrada)
{
    return entrada.toStringList().value(0);
}

bool hayElemPerso()
{
    const AutomaticosIf *a = AutomaticosIf::Actual();
    return a && a->HayElemPerso();
}

} // namespace

int Main740::numeroPersonales() const
{
    return int(EntradasPersonales::Lista().size());
}

void Main740::ConstruirMenuPersonal()
{
    const QVariantList lista = EntradasPersonales::Lista();
    const int n = int(lista.size());
    m_entradas[17]->setTexto(n == 1 ? tituloPersonal(lista[0]) : TituloPersonal);
    if (n >= 2) {
        const QPixmap icono = m_entradas[17]->icono();
        for (int k = 0; k < n; ++k) {
            const int i = k + 18;
            if (m_entradas.size() <= i)
                crearEntrada(i, FrmMnu4, icono, {});
            m_entradas[i]->setTexto(tituloPersonal(lista[k]));
            m_entradas[i]->show();
        }
    }
    // Entries beyond the list go; the panel shown stays as it was unless the
    // personal panel is no longer needed.
    const int ultimo = n >= 2 ? n + 18 : 18;
    while (m_entradas.size() > ultimo) {
        FrmMnu4->quitar(m_entradas.last());
        delete m_entradas.takeLast();
    }
    if (n <= 1)
        MostrarMenu();
}

void Main740::AbrirMenuPersonal(int Index)
{
    SinCambioMenu = true;
    // Adding and changing entries need the entry dialog of the automatic
    // processes; without it those two stay disabled.
    MnAddPerso->setEnabled(hayElemPerso());
    MnModPerso->setEnabled(hayElemPerso() && numeroPersonales() > 0);
    MnEliPerso->setEnabled(numeroPersonales() > 0);
    IndiceElegido = Index;
    // Under the pointer when the pointer chose the entry; opened by the
    // keyboard, under the entry.
    QPoint donde = QCursor::pos();
    if (const OpcionMenu *e = m_entradas.value(Index);
        e && e->isVisible() && !e->rect().contains(e->mapFromGlobal(donde)))
        donde = e->mapToGlobal(QPoint(0, e->height()));
    MnPersonal->popup(donde);
}

void Main740::EjecutarPersonal(const QString &Titulo)
{
    // When the scheduler has taken over, this window closes as the user's
    // own closing does; the scheduler shows it again when it ends.
    if (EntradasPersonales::Ejecutar(Titulo, this))
        close();
}

void Main740::MnAddPerso_Click()
{
    AutomaticosIf *a = AutomaticosIf::Actual();
    if (!a)
        return;
    QString nombre;
    QString fichero;
    int posicion = 0;
    if (!a->Nuevo(nombre, fichero, posicion))
        return;
    EntradasPersonales::Insertar(posicion, nombre, fichero);
    ConstruirMenuPersonal();
}

void Main740::MnModPerso_Click()
{
    AutomaticosIf *a = AutomaticosIf::Actual();
    const QVariantList lista = EntradasPersonales::Lista();
    if (!a || lista.isEmpty())
        return;
    const int k = lista.size() == 1 ? 0 : IndiceElegido - 18;
    if (k < 0 || k >= lista.size())
        return;
    const QStringList entrada = lista[k].toStringList();
    QString nombre = entrada.value(0);
    QString fichero = entrada.value(1);
    int posicion = k;
    if (!a->editar(nombre, fichero, posicion))
        return;
    EntradasPersonales::Modificar(k, posicion, nombre, fichero);
    ConstruirMenuPersonal();
}

void Main740::MnEliPerso_Click()
{
    const int n = numeroPersonales();
    if (n == 0)
        return;
    EntradasPersonales::Eliminar(n == 1 ? 0 : IndiceElegido - 18);
    ConstruirMenuPersonal();
}

// ---- Closing ---------------------------------------------------------------

bool Main740::cerrarVentanas()
{
    QList<QPointer<QWidget>> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && esVentanaDelPrograma(w) && !esCronos(w) && !dynamic_cast<OnLineIf *>(w))
            ventanas.append(w);
    for (const QPointer<QWidget> &w : std::as_const(ventanas))
        if (w && w->isWindow() && !w->close())
            return false;
    return true;
}

void Main740::SuspenderCapturas()
{
    const QList<QPointer<QWidget>> capturas = GLOB740::CapturasActivas.values();
    for (const QPointer<QWidget> &w : capturas)
        if (auto *c = dynamic_cast<OnLineIf *>(w.data()))
            c->SuspenderCaptura(false);
    if (GLOB740::CapturasEnMarcha() == 0)
        return;
    // Each capture leaves the collection once its link has closed; timers
    // and channel events run meanwhile. A capture whose link never answers
    // does not hold the program open for ever: after the wait its window is
    // simply unloaded.
    QEventLoop bucle;
    QObject::connect(
        &GLOB740::CapturasActivas, &GLOB740::ColeccionCapturas::cambio, &bucle, [&bucle] {
            if (GLOB740::CapturasEnMarcha() == 0)
                bucle.quit();
        });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    limite.start(s_esperaCapturas);
    bucle.exec();
    // Those that outlived the wait are unloaded all the same.
    const QList<QPointer<QWidget>> quedan = GLOB740::CapturasActivas.values();
    for (const QPointer<QWidget> &w : quedan)
        if (w)
            w->close();
}

bool Main740::DescargaTodo()
{
    // The manager is asked first: while it refuses, nothing else is touched,
    // so the captures go on and the tray icon stays.
    if (GestCommIf *g = GestCommIf::Actual(); g && g->Cargado()) {
        g->Descargar();
        if (g->Cargado())
            return true;
    }
    if (!cerrarVentanas())
        return true;
    SuspenderCapturas();
    return false;
}

void Main740::closeEvent(QCloseEvent *event)
{
    // A second close while this one waits for the captures is ignored.
    if (m_cerrando) {
        event->ignore();
        return;
    }
    m_cerrando = true;
    const bool cancelar = DescargaTodo();
    m_cerrando = false;
    if (cancelar) {
        event->ignore();
        return;
    }
    if (syst) {
        syst->FinSysTray();
        delete syst;
        syst = nullptr;
    }
    m_cargado = false;
    GLOB740::GrabarIni();
    event->accept();

    // A scheduler left open keeps the program running; it shows this window
    // again when it closes.
    bool quedan = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!dentroDe(w, this) && esVentanaDelPrograma(w) && (w->isVisible() || esCronos(w)))
            quedan = true;
    if (!quedan)
        QCoreApplication::quit();
}
