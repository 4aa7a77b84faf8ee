/*
 * Runs the modal window in which a scale's keys, direct PLUs and direct tares are edited. Editarlo
 * loads the three texts into m_teclas, shows the window and writes the texts back only when the
 * user accepts; m_teclas and the key catalogue m_funciones live from loading until Descargar.
 * Mouse events reach the keyboard picture through eventFilter: a click selects a key and opens the
 * edit panel, while holding the button still starts a drag that moves the key's code. The panel's
 * value is read by LeerPanel and stored by GuardarTecla, whereas the two lists store each change
 * of their boxes at once. Each change of a key goes into m_teclas first and is then redrawn from
 * there by DibujarTecla.
 */
#include "EditorTeclas.h"

#include "Dialogos.h"
#include "DibujosTeclado.h"
#include "Glob740Textos.h"
#include "LecturaTeclado.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanasOpciones.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using GLOB740::CargaTexto;
using Nombrados::Control;
using Utiles::PadCeros;

namespace {

// Texts of the window.
constexpr int kMascara = 6608;
constexpr int kOpcionTipo = 6610; // 6610 .. 6616
constexpr int kListaPlus = 6625;
constexpr int kListaTaras = 6626;
constexpr int kValorIncorrecto = 10007;
constexpr int kRangoValores = 10008;

// Stored sizes and places, twips.
constexpr int kAltoBarra = 615;
constexpr int kLadoBoton = 600;
constexpr int kTopListas = 720;
constexpr int kAnchoListas = 1815;
constexpr int kAltoEstado = 285;
constexpr int kAnchoPanel = 3975;
constexpr int kAltoPanel = 2175;
constexpr int kLadoBotonPanel = 615;
constexpr int kAnchoEtiqueta = 285;
constexpr int kAltoEtiqueta = 165;

// Number boxes of types 1 .. 5: name, up-down name, range label name, length.
struct CajaTipo
{
    const char *caja;
    const char *flechas;
    const char *rango;
    int largo;
};
// Entry i belongs to key type i + 1, and so do the entries of kPanelesCaja, cajas, panelesCaja and
// rangos. AbrirPanel and ElegirTipo index by that rule, so the order must follow the type numbers.
// The length is the digit count of the largest number: 3 for 110, 1 for 4.
constexpr CajaTipo kCajas[5] = {
    {"txHplu", "UpDown1", "Label4", 3},
    {"txOper", "UpDown2", "lbOper", 2},
    {"txtara", "UpDown3", "lbTara", 2},
    {"txdepd", "UpDown4", "lbDep", 2},
    {"txtotd", "UpDown5", "lbTot", 1},
};
constexpr const char *kPanelesCaja[5] = {"HpluP", "OperP", "taraP", "DepDP", "TotDP"};

// Colour of the number label of a numbered key type (1 .. 5).
QColor colorNumero(int tipo)
{
    switch (tipo) {
    case TipoPluDirecto:
        return QColor(0x00, 0x80, 0x00);
    case TipoOperador:
        return QColor(0x00, 0x00, 0xFF);
    case TipoTaraDirecta:
        return QColor(0xFF, 0x00, 0x00);
    case TipoDepartamento:
        return QColor(0xFF, 0x00, 0xFF);
    default:
        return QColor(Qt::black);
    }
}

QString nombre(const char *n)
{
    return QString::fromLatin1(n);
}

} // namespace

// The grid gets a dummy size of 1 x 1 here. Cargar replaces it once the picture has its real size,
// so nothing may ask it for positions before that.
EditorTeclas::EditorTeclas(const ModeloTeclado &modelo, const QString &nombreVentana)
    : VentanaTeclado(nombreVentana)
    , m_modelo(modelo)
    , m_rejilla(modelo, 1, 1)
{
    construir();
}

EditorTeclas::~EditorTeclas() = default;

// --- Conversions -----------------------------------------------------------

QPoint EditorTeclas::PuntoImagen(double xTw, double yTw) const
{
    // floor, unlike a plain conversion to int, keeps points left of or above the origin negative:
    // at 15 twips to a pixel, -1 twip gives pixel -1 and not pixel 0.
    return {int(std::floor(xTw / Utiles::TwipsPixelX())),
            int(std::floor(yTw / Utiles::TwipsPixelY()))};
}

// --- Construction ----------------------------------------------------------

void EditorTeclas::construir()
{
    SSPanel1 = Control<QFrame>(this, QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    Copiar = BotonBarra(SSPanel1, QStringLiteral("Copiar"), QStyle::SP_FileDialogContentsView);
    Pegar = BotonBarra(SSPanel1, QStringLiteral("Pegar"), QStyle::SP_DialogOpenButton);
    FinOK = BotonBarra(SSPanel1, QStringLiteral("FinOK"), QStyle::SP_DialogOkButton);
    cancelo = BotonBarra(SSPanel1, QStringLiteral("cancelo"), QStyle::SP_DialogCancelButton);
    connect(Copiar, &QPushButton::clicked, this, &EditorTeclas::CopiarTeclado);
    connect(Pegar, &QPushButton::clicked, this, &EditorTeclas::PegarTeclado);
    connect(FinOK, &QPushButton::clicked, this, &EditorTeclas::FinOK_Click);
    connect(cancelo, &QPushButton::clicked, this, &EditorTeclas::cancelo_Click);

    basura = Control<QLabel>(SSPanel1, QStringLiteral("basura"));

    imagen = Control<QLabel>(this, QStringLiteral("imagen"));
    // Without tracking, moves would arrive only with a button held down, and the status line could
    // not follow the mouse.
    imagen->setMouseTracking(true);
    imagen->installEventFilter(this);

    tecdn = Control<QLabel>(this, QStringLiteral("tecdn"));
    tecdn->setMouseTracking(true);
    tecdn->installEventFilter(this);
    tecdn->hide();

    // A hidden pattern for the number labels: etiquetaDe copies its font and alignment. Its name
    // has the prefix of the real labels, so Soltar has to exclude it explicitly.
    etq0 = Control<QLabel>(this, QStringLiteral("etq_0"));
    QFont pequena = etq0->font();
    pequena.setPixelSize(9);
    etq0->setFont(pequena);
    etq0->setAttribute(Qt::WA_TranslucentBackground);
    etq0->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    etq0->hide();

    construirPanel();
    construirListas();

    // tim measures how long the button is held before a drag starts; Cargar sets its interval from
    // the model. Timer1 watches the focus while the window is open.
    tim = Control<QTimer>(this, QStringLiteral("tim"));
    connect(tim, &QTimer::timeout, this, &EditorTeclas::tim_Timer);
    Timer1 = Control<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &EditorTeclas::Timer1_Timer);

    // Key preview: the window sees every key before the control with the
    // focus.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
}

// Builds the panel with the controls of all seven key types at once. The two palettes and the five
// number boxes share the same place, and ElegirTipo shows the one that belongs to the chosen type.
void EditorTeclas::construirPanel()
{
    PanEdi = Control<QGroupBox>(this, QStringLiteral("PanEdi"));
    PanEdi->setAutoFillBackground(true);
    PanEdi->resize(px(kAnchoPanel), py(kAltoPanel));
    PanEdi->hide();

    const int arriba = 18;
    for (int i = 0; i < 7; ++i) {
        ImgTpo[std::size_t(i)] = Control<QLabel>(PanEdi, QStringLiteral("ImgTpo_%1").arg(i));
        ImgTpo[std::size_t(i)]->setGeometry(6, arriba + i * 17, 16, 16);
        ImgTpo[std::size_t(i)]->installEventFilter(this);
        OpTpo[std::size_t(i)] = Control<QRadioButton>(PanEdi, QStringLiteral("OpTpo_%1").arg(i));
        OpTpo[std::size_t(i)]->setGeometry(24, arriba + i * 17, 40, 16);
        // clicked comes only from the user. Code that calls setChecked must call ElegirTipo
        // itself, as AbrirPanel and eventFilter do.
        connect(OpTpo[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { ElegirTipo(i); });
        ttloEd[std::size_t(i)] = Control<QLabel>(PanEdi, QStringLiteral("ttloEd_%1").arg(i));
        ttloEd[std::size_t(i)]->setGeometry(68, 16, 100, 16);
        QFont negrita = ttloEd[std::size_t(i)]->font();
        negrita.setBold(true);
        ttloEd[std::size_t(i)]->setFont(negrita);
    }

    const QPoint medio(68, 34);
    imgNums = Control<QLabel>(PanEdi, QStringLiteral("imgNums"));
    imgNums->setPixmap(DibujosTeclado::Numeros().dibujo);
    imgNums->setGeometry(QRect(medio, DibujosTeclado::Numeros().dibujo.size()));
    imgNums->installEventFilter(this);
    CursNum = Control<QLabel>(PanEdi, QStringLiteral("CursNum"));
    CursNum->setPixmap(DibujosTeclado::Cursor(24));
    CursNum->resize(26, 26);
    // The cursor lies over the palette; letting the mouse through keeps the cell beneath it
    // clickable.
    CursNum->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImgTecs = Control<QLabel>(PanEdi, QStringLiteral("ImgTecs"));
    // Only the size is taken here, and it is the same for every function sheet. Cargar sets the
    // picture, because the sheet depends on the catalogue.
    ImgTecs->setGeometry(QRect(medio, DibujosTeclado::Funciones(true).dibujo.size()));
    ImgTecs->installEventFilter(this);
    CursTec = Control<QLabel>(PanEdi, QStringLiteral("CursTec"));
    CursTec->setPixmap(DibujosTeclado::Cursor(24));
    CursTec->resize(26, 26);
    CursTec->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (std::size_t i = 0; i < 5; ++i) {
        auto *p = Control<QFrame>(PanEdi, nombre(kPanelesCaja[i]));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setGeometry(QRect(medio, QSize(px(2175), py(1455))));
        panelesCaja[i] = p;
        auto *caja = Control<QLineEdit>(p, nombre(kCajas[i].caja));
        caja->setMaxLength(kCajas[i].largo);
        caja->setGeometry(20, 30, 34, 22);
        // textChanged also fires on setText, so the code shown in lbFun follows typing, the arrow
        // buttons and AbrirPanel alike.
        connect(caja, &QLineEdit::textChanged, this, &EditorTeclas::MostrarCodigo);
        cajas[i] = caja;
        // The up-down control: steps the box between 1 and its maximum.
        auto *flechas = Control<QWidget>(p, nombre(kCajas[i].flechas));
        flechas->setGeometry(54, 30, 16, 22);
        auto *arriba1 = Control<QToolButton>(flechas, QStringLiteral("arriba"));
        arriba1->setArrowType(Qt::UpArrow);
        arriba1->setGeometry(0, 0, 16, 11);
        // The arrow buttons take no focus, so the keyboard stays with the number box.
        arriba1->setFocusPolicy(Qt::NoFocus);
        auto *abajo = Control<QToolButton>(flechas, QStringLiteral("abajo"));
        abajo->setArrowType(Qt::DownArrow);
        abajo->setGeometry(0, 11, 16, 11);
        abajo->setFocusPolicy(Qt::NoFocus);
        const int tipo = int(i) + 1;
        // Worked out at each click and not here, because the catalogue with the number of
        // departments does not exist until Cargar. The default of 20 serves operators and direct
        // tares.
        const auto maximo = [this, tipo] {
            switch (tipo) {
            case TipoPluDirecto:
                return TextosTeclado::NumHardPLU;
            case TipoDepartamento:
                return m_funciones ? m_funciones->NumDepartamentos() : 10;
            case TipoTotalDirecto:
                return 4;
            default:
                return 20;
            }
        };
        connect(arriba1, &QToolButton::clicked, this, [this, caja, maximo] {
            pasoCaja(caja, maximo(), 1);
        });
        connect(abajo, &QToolButton::clicked, this, [this, caja, maximo] {
            pasoCaja(caja, maximo(), -1);
        });
        rangos[i] = Control<QLabel>(p, nombre(kCajas[i].rango));
        rangos[i]->setGeometry(20, 60, 110, 16);
    }
    // The range of departments, rangos[3], is missing here because it depends on the catalogue;
    // Cargar writes it.
    rangos[0]->setText(QStringLiteral("[1 .. 110]"));
    rangos[1]->setText(QStringLiteral("[1 .. 20]"));
    rangos[2]->setText(QStringLiteral("[1 .. 20]"));
    rangos[4]->setText(QStringLiteral("[1 .. 4]"));

    // While a palette is shown the focus rests here, so that no visible control holds it and the
    // keys still pass through the event filter.
    dumm = Control<QLineEdit>(PanEdi, QStringLiteral("dumm"));
    dumm->setGeometry(-40, -40, 10, 10); // takes the focus, never seen
    dumm->setReadOnly(true);

    lbMask = Control<QLabel>(PanEdi, QStringLiteral("lbMask"));
    lbMask->hide();
    lbFun = Control<QLabel>(PanEdi, QStringLiteral("lbFun"));
    lbFun->setGeometry(168, 16, 44, 16);
    lbFun->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int lado = px(kLadoBotonPanel);
    const int x = px(kAnchoPanel) - lado - 4;
    const auto boton = [this, lado, x](const QString &n, QStyle::StandardPixmap icono, int fila) {
        auto *b = Control<QPushButton>(PanEdi, n);
        b->setIcon(style()->standardIcon(icono));
        // The button is kept from answering Return as a default button, and below from taking the
        // focus out of the box or palette being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 16 + fila * (lado + 1), lado, lado);
        return b;
    };
    KOTecla = boton(QStringLiteral("KOTecla"), QStyle::SP_DialogCancelButton, 0);
    BorrTecla = boton(QStringLiteral("BorrTecla"), QStyle::SP_TrashIcon, 1);
    OKTecla = boton(QStringLiteral("OKTecla"), QStyle::SP_DialogApplyButton, 2);
    connect(KOTecla, &QPushButton::clicked, this, &EditorTeclas::KOTecla_Click);
    connect(BorrTecla, &QPushButton::clicked, this, &EditorTeclas::BorrTecla_Click);
    // OK stores the key and goes straight on to the next one, so a whole keyboard can be entered
    // in sequence.
    connect(OKTecla, &QPushButton::clicked, this, &EditorTeclas::SiguienteTecla);
}

void EditorTeclas::construirListas()
{
    panelplutar = Control<QFrame>(this, QStringLiteral("panelplutar"));
    panelplutar->setFrameShape(QFrame::Panel);
    panelplutar->setFrameShadow(QFrame::Raised);
    Label2 = Control<QLabel>(panelplutar, QStringLiteral("Label2"));
    LisHplu = Control<QListWidget>(panelplutar, QStringLiteral("LisHplu"));
    hplu = Control<QLineEdit>(panelplutar, QStringLiteral("hplu"));
    // Seven digits, the width of TextosTeclado::PluMaximo; the tare box below has four for
    // TaraMaxima.
    hplu->setMaxLength(7);
    // Rows and boxes feed each other: selecting a row fills the box, and a change of the box
    // writes the row's slot. m_seleccionando is set while a row is being shown, so that filling
    // the box does not count as an edit.
    connect(LisHplu, &QListWidget::currentRowChanged, this, &EditorTeclas::LisHplu_Seleccion);
    connect(hplu, &QLineEdit::textChanged, this, &EditorTeclas::hplu_Change);
    Label3 = Control<QLabel>(panelplutar, QStringLiteral("Label3"));
    LisTara = Control<QListWidget>(panelplutar, QStringLiteral("LisTara"));
    Tara = Control<QLineEdit>(panelplutar, QStringLiteral("Tara"));
    Tara->setMaxLength(4);
    connect(LisTara, &QListWidget::currentRowChanged, this, &EditorTeclas::LisTara_Seleccion);
    connect(Tara, &QLineEdit::textChanged, this, &EditorTeclas::Tara_Change);
    Label2->setBuddy(LisHplu);
    Label3->setBuddy(LisTara);
    for (QListWidget *l : {LisHplu, LisTara}) {
        QFont fija = l->font();
        fija.setFamily(QStringLiteral("monospace"));
        fija.setStyleHint(QFont::TypeWriter);
        l->setFont(fija);
    }
}

// --- Load and unload -------------------------------------------------------

void EditorTeclas::Cargar()
{
    // Texts of the language in force.
    TextosEstado();
    lbMask->setText(CargaTexto(kMascara));
    Label2->setText(CargaTexto(kListaPlus));
    Label3->setText(CargaTexto(kListaTaras));
    Copiar->setToolTip(CargaTexto(4042));
    Pegar->setToolTip(CargaTexto(4062));
    FinOK->setToolTip(CargaTexto(2));
    cancelo->setToolTip(CargaTexto(3));
    // AbrirPanel overwrites lbMask with the key number added, so the bare text is kept here to
    // start from each time.
    m_mascara = lbMask->text();

    // A new catalogue for every opening. It has to be ready before the lines below, which ask it
    // for the departments, the function sheet and the types to show.
    m_funciones.emplace();
    prepararCatalogo(*m_funciones);
    const CodigosTecla &f = *m_funciones;
    rangos[3]->setText(QStringLiteral("[1..") + Utiles::IntTexto(f.NumDepartamentos()) +
                       QStringLiteral("]"));
    m_aceptado = false;
    m_panelAbierto = false;
    m_teclaEditada = 0;

    ImgTecs->setPixmap(HojaFunciones().dibujo);
    // Type 0 is always visible and keeps its place, so the rows are laid out from the same height
    // at every opening.
    int top = ImgTpo[0]->y();
    for (int i = 0; i < 7; ++i) {
        const std::size_t j = std::size_t(i);
        ImgTpo[j]->setPixmap(DibujosTeclado::Tipos().Celda(i));
        OpTpo[j]->setText(CargaTexto(kOpcionTipo + i));
        ttloEd[j]->setText(TituloTipo(i));
        // Departments and direct totals are offered only outside Spain. With both hidden, type 6
        // moves up two rows of 17 pixels, from 120 to 86.
        const bool visible = (i != TipoDepartamento && i != TipoTotalDirecto) || f.NoEspanol();
        ImgTpo[j]->setVisible(visible);
        OpTpo[j]->setVisible(visible);
        // Hidden types leave no gap.
        if (visible) {
            ImgTpo[j]->move(ImgTpo[j]->x(), top);
            OpTpo[j]->move(OpTpo[j]->x(), top);
            top += ImgTpo[0]->height() + 1;
        }
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for a moment. With no button checked tipoElegido gives -1 and LeerPanel has nothing to
        // store.
        OpTpo[j]->setAutoExclusive(false);
        OpTpo[j]->setChecked(false);
        OpTpo[j]->setAutoExclusive(true);
    }
    m_celdaTecValida = true;
    SituarCursor(true, 0);
    SituarCursor(false, 0);
    for (QWidget *w : {static_cast<QWidget *>(imgNums),
                       static_cast<QWidget *>(CursNum),
                       static_cast<QWidget *>(ImgTecs),
                       static_cast<QWidget *>(CursTec)})
        w->hide();
    for (QFrame *p : panelesCaja)
        p->hide();
    for (QLabel *t : ttloEd)
        t->hide();
    for (QLineEdit *c : cajas)
        c->clear();

    m_sobreTecla = false;
    // -1 stands for no key, both under the mouse and selected.
    m_colRaton = m_filaRaton = m_colSel = m_filaSel = -1;
    terminarArrastre();
    LimpiarInfo();

    basura->setPixmap(DibujosTeclado::Papelera(papeleraTransparente()));
    imagen->setPixmap(DibujoTeclado());
    // The place comes in twips and the size in pixels. Disponer lines up the lists and the status
    // line with this rectangle, so it must be set first.
    imagen->setGeometry(px(m_modelo.imagenTw.x()),
                        py(m_modelo.imagenTw.y()),
                        m_modelo.imagenPx.width(),
                        m_modelo.imagenPx.height());
    tim->setInterval(m_modelo.esperaMs);
    tim->stop();
    Disponer();

    imagen->raise();
    tecdn->raise();
    // The grid works in twips, so the picture's size in pixels is converted back and rounded. The
    // frame below takes its size from this new grid.
    m_rejilla = RejillaTeclado(
        m_modelo, int(std::lround(twx(imagen->width()))), int(std::lround(twy(imagen->height()))));
    tecdn->resize(px(m_rejilla.AnchoCelda()), py(m_rejilla.AltoCelda()));
    tecdn->setPixmap(DibujosTeclado::Marco(tecdn->width()));
    tecdn->hide();
    PanEdi->hide();
    // Runs when the layout and the grid are ready, but before Editarlo loads the keys: m_teclas
    // cannot be relied on here.
    alCargar();
    Timer1->start();
}

// Decides which object's mouse events eventFilter treats as events on the keyboard picture.
bool EditorTeclas::esSuperficie(const QObject *obj) const
{
    return obj == imagen;
}

// The pixel position that ponerEn adds to a mark's place in the grid. The key number does not
// matter here, because all keys lie on one picture.
QPoint EditorTeclas::origenMarcas(int) const
{
    return imagen->pos();
}

bool EditorTeclas::TeclaDibujable(int n) const
{
    // Key numbers start at 1, but the grid's ColumnaTecla and FilaTecla count from 0, hence n - 1.
    return m_rejilla.TeclaUsable(m_rejilla.ColumnaTecla(n - 1), m_rejilla.FilaTecla(n - 1));
}

QPointF EditorTeclas::PonIcono(int n, QSizeF) const
{
    return m_rejilla.PonIcono(n);
}

QPointF EditorTeclas::PonNumero(int n, QSizeF tam) const
{
    return m_rejilla.PonNumero(n, tam.toSize());
}

QPointF EditorTeclas::CentrarImagen(int n, QSizeF tam) const
{
    return m_rejilla.CentrarImagen(n, tam.toSize());
}

// The offset is computed in twips and converted once, so the rounding error does not grow with the
// column, as it would if a rounded cell width were multiplied.
void EditorTeclas::colocarMarco(int col, int fila)
{
    tecdn->move(imagen->pos() +
                QPoint(px(m_rejilla.AnchoCelda() * col), py(m_rejilla.AltoCelda() * fila)));
}

// The centre of the selected cell, where AbrirPanel puts a corner of the panel. m_colSel and
// m_filaSel must be set before the call.
QPoint EditorTeclas::anclaPanel() const
{
    return imagen->pos() +
           QPoint(px(m_rejilla.AnchoCelda() * m_colSel + m_rejilla.AnchoCelda() / 2.0),
                  py(m_rejilla.AltoCelda() * m_filaSel + m_rejilla.AltoCelda() / 2.0));
}

// Falls back to Spain's sheet while there is no catalogue.
const DibujosTeclado::Tira &EditorTeclas::HojaFunciones() const
{
    return DibujosTeclado::Funciones(!m_funciones || !m_funciones->NoEspanol());
}

// Places everything from the picture outwards: the list panel to its right, the buttons against
// the panel's right edge, the status line level with the panel's bottom, and last the fixed size
// of the window, which follows from those.
void EditorTeclas::Disponer()
{
    const Disposicion d = ColocarControles();
    Label2->setGeometry(px(120), py(120), px(1515), py(240));
    LisHplu->setGeometry(px(120), py(360), px(1515), py(d.alturaLisHplu));
    hplu->setGeometry(px(720), py(d.topHplu), px(915), py(285));
    // The tare list's caption shows whole in the font in use: it grows to the
    // left, its right edge kept, up to the panel's margin.
    const int derecha3 = px(480) + px(1155);
    // At 15 twips to a pixel the right edge is 32 + 77 = 109. A caption 90 pixels wide starts at
    // 19, one of 120 would start at -11 and is held at the margin, 8; a short one stays at 32.
    const int izquierda3 =
        std::max(px(120), std::min(px(480), derecha3 - Label3->sizeHint().width()));
    Label3->setGeometry(izquierda3, py(d.topLabel3), derecha3 - izquierda3, py(240));
    LisTara->setGeometry(px(480), py(d.topLisTara), px(1155), py(840));
    Tara->setGeometry(px(1080), py(d.topTara), px(555), py(285));

    panelplutar->setGeometry(
        Utiles::BordeDer(imagen) + 6, py(kTopListas), px(kAnchoListas), py(d.alturaListas));
    const int derecha = Utiles::BordeDer(panelplutar);
    const int lado = px(kLadoBoton);
    int x = derecha;
    for (QPushButton *b : {cancelo, FinOK, Pegar, Copiar}) {
        // x moves left before each button is placed, so cancelo ends up rightmost and Copiar
        // leftmost.
        x -= lado;
        b->setGeometry(x, 0, lado, py(kLadoBoton));
    }
    basura->setGeometry(imagen->x(), (py(kAltoBarra) - 32) / 2, 32, 32);

    const int altoEstado = py(kAltoEstado);
    PanShow->setGeometry(
        imagen->x(), Utiles::BordeInf(panelplutar) - altoEstado, imagen->width(), altoEstado);
    ColocarEstado(altoEstado);

    const int ancho = derecha + 10;
    setFixedSize(ancho, Utiles::BordeInf(PanShow) + 34);
    SSPanel1->setGeometry(0, 0, ancho, py(kAltoBarra));
}

void EditorTeclas::Descargar()
{
    // An unfinished drag is closed first, because it has changed the cursor of the whole
    // application. The timers stop before the data they work with is released.
    terminarArrastre();
    tim->stop();
    Timer1->stop();
    for (int n = 1; n <= m_marcas.size(); ++n)
        quitarMarca(n, true, true);
    // quitarMarca finds the labels through this list, so it is emptied only after the loop.
    m_marcas.clear();
    m_funciones.reset();
    // From here on the handlers of the lists and boxes return at once: they check m_teclas before
    // doing anything.
    m_teclas.reset();
    m_cola.clear();
    PanEdi->hide();
    tecdn->hide();
    m_panelAbierto = false;
    m_colSel = m_filaSel = -1;
}

// --- Entry -----------------------------------------------------------------

bool EditorTeclas::Editarlo(
    QString &vtec, QString &vhp, QString &vta, PadreOpciones &dad, std::optional<qint16> ix)
{
    // Edits the three texts in place. Cargar comes first, since drawing needs its catalogue, grid
    // and layout; the keys are loaded after it and drawn before exec blocks until the window
    // closes. On cancel the caller's texts stay exactly as they were.
    Cargar();
    PonerTitulo(dad, ix);

    const int k = m_modelo.numTeclas();
    m_teclas.emplace(k);
    m_teclas->CargarTeclado(vtec, vhp, vta);
    m_cola.clear();
    if (m_modelo.conservarHasta > 0)
        m_cola = colaDe(vtec);
    // One mark per key, still without labels. DibujarTodas runs over the size of this list, so it
    // must be set before drawing.
    m_marcas = QList<Marca>(k);
    RellenarListas();
    DibujarTodas();

    exec();

    if (m_aceptado) {
        m_teclas->GrabarTeclado(vtec, vhp, vta);
        // GrabarTeclado empties vtec before writing it, so the kept lines can only be added
        // afterwards.
        vtec += m_cola;
    }
    const bool aceptado = m_aceptado;
    Descargar();
    return aceptado;
}

QString EditorTeclas::colaDe(const QString &vtec) const
{
    QString cola;
    const int desde = m_modelo.numTeclas();
    const int hasta =
        m_modelo.conservarHasta > 0 && m_modelo.conservarHasta < int(GLOB740::TeclasModelo.size())
            ? GLOB740::TeclasModelo[std::size_t(m_modelo.conservarHasta)]
            : 0;
    for (const QString &linea : LecturaTeclado::Lineas(vtec)) {
        if (linea.size() < 4)
            continue;
        const std::optional<qint64> n = LecturaTeclado::ValorNumerico(QStringView(linea).left(3));
        if (n && *n > desde && *n <= hasta)
            cola += linea + QStringLiteral("\r\n");
    }
    return cola;
}

int EditorTeclas::TipoTecla(int codigo) const
{
    // While the window is not loaded a default catalogue answers, so the call also works before
    // Cargar and after Descargar.
    return m_funciones ? m_funciones->TipoTecla(codigo) : CodigosTecla().TipoTecla(codigo);
}

int EditorTeclas::numerocosa(int codigo, int tipo) const
{
    return m_funciones ? m_funciones->numerocosa(codigo, tipo)
                       : CodigosTecla().numerocosa(codigo, tipo);
}

// Numbers outside the keyboard, and any call without a loaded keyboard, count as an empty key.
int EditorTeclas::codigo(int n) const
{
    return m_teclas && n >= 1 && n <= m_teclas->numTeclas() ? m_teclas->codigo(n) : CodigoVacio;
}

void EditorTeclas::FinOK_Click()
{
    // While the panel is open its value has not been stored yet, so OK is ignored until that key
    // is saved or dropped.
    if (m_panelAbierto)
        return;
    m_aceptado = true;
    accept();
}

void EditorTeclas::cancelo_Click()
{
    // Closing the window by other means has the same effect, because Cargar already set m_aceptado
    // to false.
    m_aceptado = false;
    reject();
}

// --- Picture, marks and the status line ---------------------------------------

void EditorTeclas::SeguirRaton(double x, double y)
{
    // Updates the key under the mouse from a place in twips. The status line is rewritten only on
    // entering a key or passing to another one, and emptied on leaving.
    const PosicionRaton p = hitTest(x, y);
    m_colRaton = p.col;
    m_filaRaton = p.fila;
    m_dxRaton = p.dx;
    m_dyRaton = p.dy;
    // A jump from one key straight onto another shows the new one too.
    const bool otra = NumeroTecla(p.col, p.fila) != NmT->text().toInt();
    if (p.dentro && (!m_sobreTecla || otra))
        MostrarInfo();
    if (m_sobreTecla && !p.dentro)
        LimpiarInfo();
    m_sobreTecla = p.dentro;
    // Every move restarts a running wait, so a drag begins only after the mouse has been held
    // still for the whole interval.
    if (tim->isActive())
        tim->start();
}

// Fills the status line. NmT is more than a display: SeguirRaton and tim_Timer read the key number
// back from it, so it must hold the bare number.
void EditorTeclas::MostrarInfo()
{
    const int n = NumeroTecla(m_colRaton, m_filaRaton);
    if (!m_teclas || n < 1 || n > m_teclas->numTeclas())
        return;
    const int c = m_teclas->codigo(n);
    NmT->setText(QString::number(n));
    NFu->setText(QStringLiteral("(") + PadCeros(c, 3) + QStringLiteral(")   ") +
                 m_funciones->Descripcion(c));
}

void EditorTeclas::LimpiarInfo()
{
    // An empty number reads back as 0, which SeguirRaton takes as a change of key, and as invalid
    // in tim_Timer, so no drag can start from it.
    NmT->clear();
    NFu->clear();
}

// The flags choose what goes: a numeric or function key keeps its picture but loses its number
// label, an empty key loses both. Numbers outside the list are ignored.
void EditorTeclas::quitarMarca(int n, bool dibujo, bool etiqueta)
{
    if (n < 1 || n > m_marcas.size())
        return;
    Marca &m = m_marcas[n - 1];
    if (dibujo)
        Quitar(m.Dibujo);
    if (etiqueta)
        Quitar(m.Etiqueta);
}

// The label is created when the key first needs it and reused afterwards. The number is not
// checked here: DibujarTecla has done so.
QLabel *EditorTeclas::dibujoDe(int n)
{
    Marca &m = m_marcas[n - 1];
    if (!m.Dibujo) {
        m.Dibujo = Control<QLabel>(this, QStringLiteral("Img_%1").arg(n));
        // The mouse acts through the picture on the keyboard beneath.
        m.Dibujo->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m.Dibujo;
}

// Unlike the picture, the number label receives the mouse itself, so it needs tracking and the
// event filter. eventFilter and Soltar recognise it by the "etq_" at the start of its name, which
// must therefore stay.
QLabel *EditorTeclas::etiquetaDe(int n)
{
    Marca &m = m_marcas[n - 1];
    if (!m.Etiqueta) {
        auto *e = Control<QLabel>(this, QStringLiteral("etq_%1").arg(n));
        e->setFont(etq0->font());
        e->setAttribute(Qt::WA_TranslucentBackground);
        e->setAlignment(etq0->alignment());
        e->resize(px(kAnchoEtiqueta), py(kAltoEtiqueta));
        e->setMouseTracking(true);
        e->installEventFilter(this);
        m.Etiqueta = e;
    }
    return m.Etiqueta;
}

// Places a mark at a point given in twips from the corner of the key picture. A change of parent
// hides a widget in Qt, so show is needed even for a label that was visible before.
void EditorTeclas::ponerEn(QLabel *ctl, int n, QPointF tw)
{
    QWidget *contenedor = contenedorMarca(n);
    if (ctl->parentWidget() != contenedor)
        ctl->setParent(contenedor);
    ctl->move(origenMarcas(n) + QPoint(px(tw.x()), py(tw.y())));
    ctl->raise();
    ctl->show();
}

// Brings the marks of key n in line with its code. An empty key has none, a numeric or function
// key has one centred picture, and the other types have an icon and a coloured number. It can be
// repeated at any time, since existing labels are reused.
void EditorTeclas::DibujarTecla(int n)
{
    if (!m_teclas || n < 1 || n > m_marcas.size() || !TeclaDibujable(n))
        return;
    const int c = m_teclas->codigo(n);
    if (c == CodigoVacio) {
        quitarMarca(n, true, true);
        return;
    }
    const auto tamTw = [this](const QLabel *l) {
        return QSizeF(twx(l->width()), twy(l->height()));
    };
    const int tipo = m_funciones->TipoTecla(c);
    QLabel *d = dibujoDe(n);
    if (tipo == TipoNumerica || tipo == TipoOtras) {
        // The key may have held a numbered type before; its number would stay on top of the new
        // picture.
        quitarMarca(n, false, true);
        // For a numeric key the code is also the cell number, 0 to 11. A function code has to be
        // translated into its cell by the catalogue.
        const QPixmap pm = tipo == TipoNumerica
                               ? DibujosTeclado::Numeros().Celda(c)
                               : HojaFunciones().Celda(m_funciones->CeldaDeCodigo(c));
        d->setPixmap(pm);
        // The size is set before placing, because the position is worked out from the label's
        // current size.
        d->resize(pm.size());
        ponerEn(d, n, CentrarImagen(n, tamTw(d)));
        return;
    }
    const QPixmap pm = DibujosTeclado::Tipos().Celda(tipo);
    d->setPixmap(pm);
    d->resize(pm.size());
    ponerEn(d, n, PonIcono(n, tamTw(d)));
    QLabel *e = etiquetaDe(n);
    // The label shows the number within its type, not the key code, always in three digits:
    // operator 5 reads "005".
    e->setText(PadCeros(m_funciones->numerocosa(c, tipo), 3));
    QPalette pal = e->palette();
    pal.setColor(QPalette::WindowText, colorNumero(tipo));
    e->setPalette(pal);
    ponerEn(e, n, PonNumero(n, tamTw(e)));
    AjustarEtiqueta(e, n);
}

void EditorTeclas::DibujarTodas()
{
    for (int n = 1; n <= m_marcas.size(); ++n)
        DibujarTecla(n);
}

// --- Mouse -----------------------------------------------------------------

bool EditorTeclas::eventFilter(QObject *obj, QEvent *ev)
{
    const QEvent::Type t = ev->type();
    if (t == QEvent::KeyPress)
        return previaTeclado(obj, static_cast<QKeyEvent *>(ev));
    const bool raton = t == QEvent::MouseMove || t == QEvent::MouseButtonPress ||
                       t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
    if (!raton)
        return QDialog::eventFilter(obj, ev);
    auto *me = static_cast<QMouseEvent *>(ev);
    // Qt reports the second press of a double click as an event of its own. Taken as a plain
    // press, it starts the wait and clears m_arrastrado, so that the release that follows finds a
    // matching press.
    const QEvent::Type tipo = t == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : t;
    if (esSuperficie(obj)) {
        ratonImagen(tipo, me->position(), me->globalPosition(), me->button());
        return true;
    }
    if (obj == tecdn) {
        ratonMarco(tipo, me->position(), me->globalPosition(), me->button());
        return true;
    }
    if (auto *l = qobject_cast<QLabel *>(obj); l && l->objectName().startsWith(u"etq_")) {
        // A number label hands its mouse to the picture beneath.
        ratonImagen(tipo,
                    imagenActual()->mapFromGlobal(me->globalPosition()),
                    me->globalPosition(),
                    me->button());
        return true;
    }
    if ((obj == imgNums || obj == ImgTecs) && tipo == QEvent::MouseButtonRelease) {
        const bool numerica = obj == imgNums;
        const DibujosTeclado::Tira &tira =
            numerica ? DibujosTeclado::Numeros() : DibujosTeclado::Funciones(true);
        auto *img = static_cast<QLabel *>(obj);
        // Cells are measured on the label as it stands. On the function sheet, 144 pixels wide
        // with 6 columns, a release at (50, 30) falls in column 2 of row 1, that is cell 1 * 6 + 2
        // = 8.
        const double w = double(img->width()) / tira.columnas;
        const double h = double(img->height()) / tira.filas;
        const QPointF p = me->position();
        // Qt keeps sending the mouse to the widget where the button went down, so the release may
        // lie outside the palette; then nothing is chosen.
        if (p.x() < 0 || p.y() < 0 || p.x() >= img->width() || p.y() >= img->height())
            return true;
        const int celda = int(p.y() / h) * tira.columnas + int(p.x() / w);
        if (!numerica)
            m_celdaTecValida = true;
        SituarCursor(numerica, celda);
        return true;
    }
    if (tipo == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 7; ++i)
            if (obj == ImgTpo[std::size_t(i)]) {
                // setChecked does not emit clicked, so the panel is switched by hand.
                OpTpo[std::size_t(i)]->setChecked(true);
                ElegirTipo(i);
                return true;
            }
    }
    return QDialog::eventFilter(obj, ev);
}

// Moves over the picture, the frame and the number labels do not get here, because eventFilter
// consumes them.
void EditorTeclas::mouseMoveEvent(QMouseEvent *ev)
{
    // The mouse left the picture.
    if (m_sobreTecla)
        LimpiarInfo();
    m_sobreTecla = false;
    m_colRaton = m_filaRaton = -1;
    QDialog::mouseMoveEvent(ev);
}

// Tells a click from a drag. The press starts the wait; if tim runs out before the release,
// tim_Timer opens a drag and the release drops the key, otherwise the release is a click. Places
// arrive in pixels and are passed on in twips.
void EditorTeclas::ratonImagen(QEvent::Type tipo,
                               QPointF pos,
                               QPointF global,
                               Qt::MouseButton boton)
{
    const double x = twx(pos.x());
    const double y = twy(pos.y());
    if (tipo == QEvent::MouseMove) {
        SeguirRaton(x, y);
        return;
    }
    if (boton != Qt::LeftButton)
        return;
    if (tipo == QEvent::MouseButtonPress) {
        // The button goes down where the mouse is.
        SeguirRaton(x, y);
        // Set again when a drag starts, so that the release ending it is never taken for a click
        // as well.
        m_arrastrado = false;
        tim->start();
        return;
    }
    // Stopped on release, or a drag could begin with no button down.
    tim->stop();
    if (m_arrastre) {
        Soltar(global);
        return;
    }
    if (!m_arrastrado)
        imagen_Click();
}

// The frame covers the selected key and catches the mouse there, so this stands in for ratonImagen
// on that one key. A click on it stores the key and closes the panel; if the value is refused,
// both stay open.
void EditorTeclas::ratonMarco(QEvent::Type tipo, QPointF pos, QPointF global, Qt::MouseButton boton)
{
    if (tipo == QEvent::MouseMove && m_arrastre == 0) {
        m_colRaton = m_colSel;
        m_filaRaton = m_filaSel;
        // pos counts from the corner of the frame, that is within a single cell, so it is enough
        // to test it against the cell's active zone.
        const bool dentro = m_rejilla.EnZonaActiva(twx(pos.x()), twy(pos.y()));
        if (dentro && !m_sobreTecla)
            MostrarInfo();
        if (m_sobreTecla && !dentro)
            LimpiarInfo();
        m_sobreTecla = dentro;
        return;
    }
    if (m_arrastre) {
        // A drag that started on the picture and is over the frame now.
        ratonImagen(tipo, imagenActual()->mapFromGlobal(global), global, boton);
        return;
    }
    if (tipo == QEvent::MouseButtonRelease && boton == Qt::LeftButton && GuardarTecla())
        Deseleccionar();
}

void EditorTeclas::imagen_Click()
{
    if (m_sobreTecla && NumeroTecla(m_colRaton, m_filaRaton) >= 1)
        SeleccionarTecla(m_colRaton, m_filaRaton);
    else
        Pitido();
}

// --- Key-edit panel --------------------------------------------------------

void EditorTeclas::SeleccionarTecla(int col, int fila)
{
    // The key being edited is stored before moving on. A number out of range keeps the selection
    // where it is.
    if (tecdn->isVisible() && !GuardarTecla())
        return;
    const int n = NumeroTecla(col, fila);
    // Choosing the selected key again closes it. The key number is compared too, because the same
    // cell counts as another key when its number differs.
    if (col == m_colSel && fila == m_filaSel && n == m_teclaEditada) {
        Deseleccionar();
        return;
    }
    if (n < 1)
        return;
    colocarMarco(col, fila);
    tecdn->show();
    tecdn->raise();
    // Set before AbrirPanel, which places the panel by the selected cell.
    m_colSel = col;
    m_filaSel = fila;
    AbrirPanel(n);
}

// Removes the selection without storing anything; callers that want the value kept call
// GuardarTecla first.
void EditorTeclas::Deseleccionar()
{
    tecdn->hide();
    PanEdi->hide();
    m_panelAbierto = false;
    m_colSel = m_filaSel = -1;
}

// Shows the panel for key n with its present code translated into type, cell or number. The type
// serves as an index into OpTpo, and the boxes are reached with tipo - 1, so TipoTecla must answer
// 0 to 6 for every code, that of an empty key included.
void EditorTeclas::AbrirPanel(int n)
{
    m_teclaEditada = n;
    lbMask->setText(m_mascara + QString::number(n));
    const int c = m_teclas->codigo(n);
    const int tipo = m_funciones->TipoTecla(c);
    QString titulo = lbMask->text();
    Utiles::Reemplaza(QStringLiteral("#"), Utiles::IntTexto(n), titulo);
    PanEdi->setTitle(titulo);

    const QPoint ancla = anclaPanel();
    int x = ancla.x();
    int y = ancla.y();
    // The panel opens to the right of and below the key unless it would pass 95% of the window,
    // and then it is turned to the other side. In a window 600 pixels wide, a 265-pixel panel at
    // 400 would reach 665, past 570, so it moves to 135.
    if (x + PanEdi->width() > 0.95 * width())
        x -= PanEdi->width();
    if (y + PanEdi->height() > 0.95 * height())
        y -= PanEdi->height();
    PanEdi->move(x, y);
    PanEdi->show();
    PanEdi->raise();

    OpTpo[std::size_t(tipo)]->setChecked(true);
    ElegirTipo(tipo);
    const int numero = m_funciones->numerocosa(c, tipo);
    if (tipo == TipoNumerica) {
        SituarCursor(true, c);
        dumm->setFocus();
    } else if (tipo == TipoOtras) {
        const int celda = m_funciones->CeldaDeCodigo(c);
        // A code may have no cell of its own in the palette. Translating the cell back shows
        // whether it stands for this code; if not, LeerPanel reports nothing to store and the key
        // keeps its code until the user picks a cell.
        m_celdaTecValida = m_funciones->CodigoDeCelda(celda) == c;
        SituarCursor(false, celda);
        dumm->setFocus();
    } else {
        QLineEdit *caja = cajas[std::size_t(tipo - 1)];
        caja->setText(QString::number(numero));
        caja->setFocus();
        // The old number is selected, so the first digit typed replaces it.
        caja->selectAll();
    }
    MostrarCodigo();
    m_panelAbierto = true;
}

int EditorTeclas::tipoElegido() const
{
    for (int i = 0; i < 7; ++i)
        if (OpTpo[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

// Shows the controls of type i and hides those of the others. For a palette the focus goes to dumm
// and not to a radio button, for a numbered type to its box.
void EditorTeclas::ElegirTipo(int i)
{
    imgNums->setVisible(i == TipoNumerica);
    CursNum->setVisible(i == TipoNumerica);
    ImgTecs->setVisible(i == TipoOtras);
    CursTec->setVisible(i == TipoOtras);
    // Panel j belongs to type j + 1, since type 0, the numeric keys, has a palette and no box.
    for (int j = 0; j < 5; ++j)
        panelesCaja[std::size_t(j)]->setVisible(i == j + 1);
    for (int j = 0; j < 7; ++j)
        ttloEd[std::size_t(j)]->setVisible(i == j);
    CursNum->raise();
    CursTec->raise();
    if (i == TipoNumerica || i == TipoOtras)
        dumm->setFocus();
    else if (i >= 1 && i <= 5)
        cajas[std::size_t(i - 1)]->setFocus();
    MostrarCodigo();
}

void EditorTeclas::SituarCursor(bool numerica, int celda)
{
    // Only rows and columns are used from the strip, and all function sheets have 6 x 4, so
    // Spain's serves for every country.
    const DibujosTeclado::Tira &tira =
        numerica ? DibujosTeclado::Numeros() : DibujosTeclado::Funciones(true);
    QLabel *img = numerica ? imgNums : ImgTecs;
    QLabel *cursor = numerica ? CursNum : CursTec;
    const int w = img->width() / tira.columnas;
    const int h = img->height() / tira.filas;
    // The cursor picture is one pixel larger than the cell on each side, hence the -1. For
    // function cell 8, column 2 and row 1, it goes to x = 68 + 48 - 1 = 115 and y = 34 + 24 - 1 =
    // 57.
    cursor->move(img->x() + (celda % tira.columnas) * w - 1,
                 img->y() + (celda / tira.columnas) * h - 1);
    (numerica ? m_celdaNum : m_celdaTec) = celda;
    MostrarCodigo();
}

// Moves the cursor by one cell and stops at the edges instead of wrapping. On the numeric palette
// of 4 x 3, Down from cell 8 would give 12, which is outside, and Right from cell 3 would change
// row, so both stay.
void EditorTeclas::moverCursor(int tecla)
{
    const bool numerica = tipoElegido() == TipoNumerica;
    const DibujosTeclado::Tira &tira =
        numerica ? DibujosTeclado::Numeros() : DibujosTeclado::Funciones(true);
    const int cols = tira.columnas;
    int celda = numerica ? m_celdaNum : m_celdaTec;
    switch (tecla) {
    case Qt::Key_Up:
        if (celda >= cols)
            celda -= cols;
        break;
    case Qt::Key_Down:
        if (celda + cols < tira.filas * cols)
            celda += cols;
        break;
    case Qt::Key_Left:
        if (celda % cols > 0)
            --celda;
        break;
    case Qt::Key_Right:
        if (celda % cols < cols - 1)
            ++celda;
        break;
    default:
        break;
    }
    // Any arrow key counts as choosing the cell, even when the cursor is at an edge and does not
    // move.
    if (!numerica)
        m_celdaTecValida = true;
    SituarCursor(numerica, celda);
}

// Reads a number box into one of three states: 0 when it holds no number, 1 when the number is
// outside 1 .. maximo, 2 when it is valid. base is the code just before the first of the type, so
// number 1 gives the first code.
EditorTeclas::Lectura EditorTeclas::ValidarNumero(const QLineEdit *caja, int maximo, int base) const
{
    Lectura l;
    const QString texto = caja->text();
    const std::optional<qint64> v = LecturaTeclado::ValorNumerico(texto);
    if (!v)
        return l;
    l.estado = 1;
    // Any number out of range, however large, gets the range message.
    if (*v > 0 && *v <= maximo) {
        l.estado = 2;
        l.codigo = int(*v) + base;
    } else {
        l.rango = QStringLiteral(" 1 .. ") + QString::number(maximo) + QStringLiteral("]");
    }
    return l;
}

// The one place where the panel is turned into a key code. It changes nothing, so MostrarCodigo
// can call it on every keystroke; GuardarTecla acts on the same result. State 0 also covers no
// chosen type and a function cell that does not stand for the key's code.
EditorTeclas::Lectura EditorTeclas::LeerPanel() const
{
    Lectura l;
    if (!m_funciones)
        return l;
    const CodigosTecla &f = *m_funciones;
    switch (tipoElegido()) {
    case TipoNumerica:
        l.estado = 2;
        l.codigo = m_celdaNum;
        break;
    case TipoPluDirecto:
        l = ValidarNumero(cajas[0], TextosTeclado::NumHardPLU, PrimerPluDirecto - 1);
        break;
    case TipoOperador:
        l = ValidarNumero(cajas[1], 20, PrimerOperador - 1);
        break;
    case TipoTaraDirecta:
        l = ValidarNumero(cajas[2], TextosTeclado::NumTaras, PrimeraTaraDirecta - 1);
        break;
    case TipoDepartamento:
        l = ValidarNumero(cajas[3], f.NumDepartamentos(), PrimerDepartamento - 1);
        break;
    case TipoTotalDirecto:
        // The direct totals follow the euro code: total 1 is CodigoEuro() + 1 and total 4 is
        // CodigoEuro() + 4.
        l = ValidarNumero(cajas[4], 4, f.CodigoEuro());
        break;
    case TipoOtras:
        if (m_celdaTecValida) {
            l.estado = 2;
            l.codigo = f.CodigoDeCelda(m_celdaTec);
        }
        break;
    default:
        break;
    }
    return l;
}

// Previews the code that saving would store, and leaves the field blank while there is no valid
// one.
void EditorTeclas::MostrarCodigo()
{
    const Lectura l = LeerPanel();
    lbFun->setText(l.estado == 2 ? QStringLiteral("(") + PadCeros(l.codigo, 3) + QStringLiteral(")")
                                 : QString());
}

// Returns false only for a number out of range, after telling the user. With nothing to read, such
// as an empty box, it returns true and the key keeps its code: clearing the box does not erase the
// key. In that case the panel is left for the caller to close.
bool EditorTeclas::GuardarTecla()
{
    const Lectura l = LeerPanel();
    if (l.estado == 0)
        return true;
    if (l.estado == 1) {
        Dialogos::MsgBox(CargaTexto(kValorIncorrecto) + QStringLiteral("\n") +
                             CargaTexto(kRangoValores) + l.rango,
                         Dialogos::vbCritical | Dialogos::vbOKOnly);
        return false;
    }
    m_teclas->setCodigo(m_teclaEditada, l.codigo);
    DibujarTecla(m_teclaEditada);
    PanEdi->hide();
    m_panelAbierto = false;
    return true;
}

// Stores the key and selects the next usable one, going back to the first after the last.
void EditorTeclas::SiguienteTecla()
{
    if (m_colSel == -1)
        return;
    if (!GuardarTecla())
        return;
    const int total = m_teclas->numTeclas();
    // A cell that is no key of the picture in view counts as the one
    // before the first key.
    int k = std::max(NumeroTecla(m_colSel, m_filaSel), 0) - 1;
    // k counts from 0 and key numbers from 1. From key 5, k starts at 4 and the first step gives
    // 5, which is key 6; from the last key it returns to 0. The limit ends the search even if no
    // key is usable.
    for (int vueltas = 0; vueltas <= total; ++vueltas) {
        ++k;
        if (k >= total)
            k = 0;
        if (TeclaUsable(ColumnaTecla(k), FilaTecla(k)))
            break;
    }
    // The frame is still visible, so SeleccionarTecla stores the old key once more, with the same
    // code. If the search came back to the same key, the selection is closed.
    SeleccionarTecla(ColumnaTecla(k), FilaTecla(k));
}

// Closes the panel and drops its value. Deleting, moving and pasting keys use it too, when the
// panel would otherwise write an outdated code later.
void EditorTeclas::KOTecla_Click()
{
    PanEdi->hide();
    tecdn->hide();
    m_colSel = m_filaSel = -1;
    m_panelAbierto = false;
}

void EditorTeclas::BorrTecla_Click()
{
    m_teclas->setCodigo(m_teclaEditada, CodigoVacio);
    DibujarTecla(m_teclaEditada);
    // Closed without saving, because GuardarTecla would put the panel's old value back.
    KOTecla_Click();
}

void EditorTeclas::pasoCaja(QLineEdit *caja, int maximo, int paso)
{
    const std::optional<qint64> v = LecturaTeclado::ValorNumerico(caja->text());
    qint64 n = v ? *v : 0;
    // An empty box counts as 0, so either arrow gives 1. A number above the maximum comes back to
    // it: 200 in the direct-PLU box becomes 110.
    n = std::clamp<qint64>(n + paso, 1, maximo);
    caja->setText(QString::number(n));
    caja->setFocus();
}

void EditorTeclas::Timer1_Timer()
{
    if (!m_panelAbierto)
        return;
    // ElegirTipo moves the focus to dumm only once. This check repeats it when the focus returns
    // to the radio button of a palette type, for instance with Tab.
    for (int i : {TipoNumerica, TipoOtras}) {
        QRadioButton *o = OpTpo[std::size_t(i)];
        if (o->isChecked() && o->hasFocus())
            dumm->setFocus();
    }
}

bool EditorTeclas::previaTeclado(QObject *obj, QKeyEvent *k)
{
    const int tipo = tipoElegido();
    // With a palette open the arrow keys, Return and Escape belong to it, whichever control has
    // the focus; only after that do the lists and their boxes get their turn. Returning true keeps
    // the key from the control.
    const bool paleta = m_panelAbierto && (tipo == TipoNumerica || tipo == TipoOtras);
    const bool cajaConTeclas = obj == cajas[0] || obj == cajas[1] || obj == cajas[2];
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (paleta) {
            moverCursor(k->key());
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (paleta || cajaConTeclas) {
            SiguienteTecla();
            return true;
        }
        break;
    case Qt::Key_Escape:
        if (paleta || cajaConTeclas) {
            KOTecla_Click();
            return true;
        }
        break;
    default:
        break;
    }
    if (obj == LisHplu)
        return teclaLista(hplu, k);
    if (obj == LisTara)
        return teclaLista(Tara, k);
    if (obj == hplu || obj == Tara)
        return teclaCaja(obj == hplu ? LisHplu : LisTara, k);
    return false;
}

// --- Lists -----------------------------------------------------------------

void EditorTeclas::RellenarListas()
{
    // Keeps the boxes from writing to m_teclas while the lists are rebuilt. The guard restores the
    // previous value, so the nested one in LisHplu_Seleccion leaves it set.
    const QScopedValueRollback mostrando(m_seleccionando, true);
    LisHplu->clear();
    for (int i = 1; i <= TextosTeclado::NumHardPLU; ++i)
        LisHplu->addItem(m_teclas->filaHplu(i));
    LisTara->clear();
    for (int i = 1; i <= TextosTeclado::NumTaras; ++i)
        LisTara->addItem(m_teclas->filaTara(i));
    LisHplu->setCurrentRow(0);
    LisTara->setCurrentRow(0);
    // Selecting the first rows has just copied their values into the boxes, so the boxes are
    // emptied after it.
    hplu->clear();
    Tara->clear();
}

// Rewrites the rows in place, which keeps the selected row. The items must exist already, so
// RellenarListas has to run first.
void EditorTeclas::refrescarFilas()
{
    const QScopedValueRollback mostrando(m_seleccionando, true);
    for (int i = 1; i <= TextosTeclado::NumHardPLU; ++i)
        LisHplu->item(i - 1)->setText(m_teclas->filaHplu(i));
    for (int i = 1; i <= TextosTeclado::NumTaras; ++i)
        LisTara->item(i - 1)->setText(m_teclas->filaTara(i));
}

void EditorTeclas::LisHplu_Seleccion()
{
    if (!m_teclas || LisHplu->currentRow() < 0)
        return;
    // Showing a row never changes it.
    const QString fila = LisHplu->currentItem()->text();
    // A loaded slot may hold PLU 1 or 2, which hplu_Change turns into an empty slot; without this
    // guard, just looking at such a row would erase it.
    const QScopedValueRollback mostrando(m_seleccionando, true);
    // The value starts after the four characters of "NNN:": "005:0000071" gives "0000071", and an
    // empty slot, "005:", gives an empty box.
    hplu->setText(fila.size() < 5 ? QString() : fila.mid(4));
    hplu->selectAll();
}

void EditorTeclas::LisTara_Seleccion()
{
    if (!m_teclas || LisTara->currentRow() < 0)
        return;
    const QString fila = LisTara->currentItem()->text();
    const QScopedValueRollback mostrando(m_seleccionando, true);
    // The tare prefix "NN:" is one character shorter than that of the PLU rows.
    Tara->setText(fila.size() < 4 ? QString() : fila.mid(3));
}

void EditorTeclas::hplu_Change()
{
    const int fila = LisHplu->currentRow();
    if (m_seleccionando || !m_teclas || fila < 0)
        return;
    // PLU numbers 1 and 2 cannot be direct PLUs: the slot becomes empty.
    const std::optional<qint64> v = LecturaTeclado::ValorNumerico(hplu->text());
    // An empty box also empties the slot. Typing 71 with the fifth row selected stores PLU 71 in
    // slot 5, and the row becomes "005:0000071" while the box keeps the text as typed.
    m_teclas->setPlu(fila + 1, v && *v >= 3 ? int(*v) : TextosTeclado::SinValor);
    LisHplu->item(fila)->setText(m_teclas->filaHplu(fila + 1));
}

void EditorTeclas::Tara_Change()
{
    const int fila = LisTara->currentRow();
    if (m_seleccionando || !m_teclas || fila < 0)
        return;
    const std::optional<qint64> v = LecturaTeclado::ValorNumerico(Tara->text());
    // 0 is a value here and is written as "0000"; only a box without a number leaves the tare
    // empty.
    m_teclas->setTara(fila + 1, v ? int(*v) : TextosTeclado::SinValor);
    LisTara->item(fila)->setText(m_teclas->filaTara(fila + 1));
}

// Lets the user type straight onto a list row: the digit is added to the box, which takes the
// focus and stores the new value through its change handler. Backspace empties the box and with it
// the slot.
bool EditorTeclas::teclaLista(QLineEdit *caja, QKeyEvent *k)
{
    const QString texto = k->text();
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
    if (texto.size() == 1 && texto.at(0).isDigit() && texto.at(0).unicode() < 128) {
        caja->setFocus();
        caja->setText(caja->text() + texto);
        caja->setCursorPosition(int(caja->text().size()));
        return true;
    }
    if (k->key() == Qt::Key_Backspace) {
        caja->setFocus();
        caja->clear();
        return true;
    }
    return false;
}

// Moves through the list from within the box: Return and Down go to the next row, Up to the
// previous one, and the box then shows the new row's value.
bool EditorTeclas::teclaCaja(QListWidget *lista, QKeyEvent *k)
{
    const int fila = lista->currentRow();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (fila + 1 < lista->count())
            lista->setCurrentRow(fila + 1);
        // Consumed on the last row too, so that Return does not reach the dialog and press a
        // button there.
        return true;
    case Qt::Key_Up:
        if (fila > 0)
            lista->setCurrentRow(fila - 1);
        return true;
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    // Digits only: any other character is dropped.
    const QString texto = k->text();
    // Control characters are not printable and pass, so Ctrl+C still reaches the box.
    return !texto.isEmpty() && texto.at(0).isPrint() &&
           !(texto.at(0).isDigit() && texto.at(0).unicode() < 128);
}

// Copies the keyboard as edited so far, accepted or not. A value still open in the key panel is
// not included, because it enters m_teclas only when stored.
void EditorTeclas::CopiarTeclado()
{
    if (m_teclas)
        QApplication::clipboard()->setText(m_teclas->CopiarTeclado());
}

void EditorTeclas::PegarTeclado()
{
    if (!m_teclas)
        return;
    switch (m_teclas->PegarTeclado(QApplication::clipboard()->text())) {
    case TextosTeclado::Pegado::Todo:
        // The open panel holds a value of the keyboard that was replaced.
        if (m_panelAbierto)
            KOTecla_Click();
        // Every key is redrawn, since any code may have changed. The lines kept in m_cola are not
        // touched: on saving they are still those of the text that was opened.
        DibujarTodas();
        refrescarFilas();
        break;
    case TextosTeclado::Pegado::Listas:
        refrescarFilas();
        break;
    case TextosTeclado::Pegado::Nada:
        break;
    }
}

// --- Moving keys with the mouse ------------------------------------------------

void EditorTeclas::tim_Timer()
{
    // Stopped at once, so that one press starts at most one drag.
    tim->stop();
    bool ok = false;
    const int n = NmT->text().toInt(&ok);
    if (!ok || !m_sobreTecla || !m_teclas || n < 1 || n > m_marcas.size())
        return;
    // An empty key has nothing to carry, and a key without a picture cannot be picked up either.
    if (m_teclas->codigo(n) < CodigoVacio && m_marcas.at(n - 1).Dibujo) {
        m_arrastre = n;
        m_arrastrado = true;
        // Forgetting the key under the mouse makes the next move show the status line again, even
        // over the same key.
        m_sobreTecla = false;
        // Override cursors are stacked, so each one needs exactly one restore; terminarArrastre
        // does it.
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
    }
}

// Restores the cursor only if a drag is under way, so it can be called at any time, as Cargar and
// Descargar do.
void EditorTeclas::terminarArrastre()
{
    if (m_arrastre)
        QApplication::restoreOverrideCursor();
    m_arrastre = 0;
}

void EditorTeclas::Soltar(QPointF global)
{
    // The dragged key is read before terminarArrastre sets it to 0.
    const int s = m_arrastre;
    terminarArrastre();
    const QPointF p = mapFromGlobal(global);
    // childAt passes over the key pictures, which let the mouse through, and so finds the keyboard
    // picture under them. Anywhere other than the trash can or the keyboard, the drop changes
    // nothing.
    QWidget *destino = childAt(p.toPoint());
    if (destino == basura) {
        Vaciar(s);
        return;
    }
    const bool etiqueta = destino && destino != etq0 && destino->objectName().startsWith(u"etq_");
    if (destino == imagenActual() || destino == tecdn || etiqueta)
        SoltarEnTecla(s, imagenActual()->mapFromGlobal(global));
}

void EditorTeclas::SoltarEnTecla(int s, QPointF posImagen)
{
    const double x = twx(posImagen.x());
    const double y = twy(posImagen.y());
    // Works out the target key from the place of the drop before it is read below.
    SeguirRaton(x, y);
    const int n = NumeroTecla(m_colRaton, m_filaRaton);
    // Dropping a key on itself or outside a key's active zone leaves everything as it was.
    if (s != n && n >= 1 && m_sobreTecla) {
        // The panel would store its old value over the moved code.
        if (m_panelAbierto && (m_teclaEditada == n || m_teclaEditada == s))
            KOTecla_Click();
        // The code is copied before the source is emptied. Whatever the target held is replaced,
        // not exchanged: the move leaves the source key empty.
        m_teclas->setCodigo(n, m_teclas->codigo(s));
        DibujarTecla(n);
        m_teclas->setCodigo(s, CodigoVacio);
        DibujarTecla(s);
        // The status line shows what the target holds now.
        MostrarInfo();
    }
    SeguirRaton(x, y);
}

void EditorTeclas::Vaciar(int n)
{
    // An open panel for this key would store its old code again on closing, so it is dropped
    // first.
    if (m_panelAbierto && m_teclaEditada == n)
        KOTecla_Click();
    m_teclas->setCodigo(n, CodigoVacio);
    DibujarTecla(n);
}
