/*
 * Fits the EditorTeclas window to a keyboard spread over three pictures, of which at most one is
 * in view. Helpers paint the pictures, and GeometriaVRN turns points into cells and cells into key
 * numbers. Mouse and cursor overrides work on the panel in view, m_panel, while a key's marks are
 * placed from its number alone. m_panel changes only in setPanelActual(), reached from the option
 * buttons, the faceplate and alCargar(). Disponer() sets the cell size m_cw by m_ch that hit tests
 * and marks share, so it must run before either can match the window.
 */
#include "TecVRN.h"

#include "DibujosTeclado.h"
#include "GeometriaVRN.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "UtilesVentana.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using Nombrados::Control;
namespace G = GeometriaVRN;

namespace {

// Used for the pixmaps, the model and the panels' geometry in Disponer(), so the pictures show
// unscaled and a drawn pixel is a panel pixel.
constexpr QSize kPanelPx(710, 200);
constexpr QSize kCaratulaPx(148, 128); // shown stretched to 148 x 156
constexpr int kCambioPrecio = 10571;

const QColor kCuerpo(0x50, 0x50, 0x58);
const QColor kTapa(0xD8, 0xD8, 0xD8);

// Panel 1: the main keyboard, 4 rows of 14 keys: nine columns of free keys
// with small printed numbers, the digits, two columns of functions.
QPixmap dibujoPanel1()
{
    QPixmap img(kPanelPx);
    img.fill(kCuerpo);
    QPainter p(&img);
    static const char *const digitos[4][3] = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "00", "CL"}};
    // Twips at 15 to the pixel: a cell is 50 x 45.2 pixels, and the cap drawn in it 42 x 42.2,
    // which leaves the gaps between keys. The last column starts at 9 + 13 * 50 = 659 and ends at
    // 701, inside the 710-pixel picture.
    const double cw = 750 / 15.0, ch = 678 / 15.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 14; ++c) {
            const QRectF tecla(9 + c * cw, 11 + r * ch, (750 - 120) / 15.0, (678 - 45) / 15.0);
            const bool digito = c >= 9 && c <= 11;
            p.setPen(Qt::black);
            p.setBrush(digito    ? QColor(0xA0, 0xD0, 0xA0)
                       : c >= 12 ? QColor(0xF0, 0xB0, 0x60)
                                 : kTapa);
            p.drawRoundedRect(tecla, 3, 3);
            QFont f = p.font();
            // Numbers run along the rows here, not down the columns: row 1, column 0 prints 1 * 14
            // + 0 + 1 = 15.
            f.setPixelSize(digito ? 12 : 7);
            p.setFont(f);
            if (digito)
                p.drawText(tecla, Qt::AlignCenter, QString::fromLatin1(digitos[r][c - 9]));
            else if (c < 9)
                p.drawText(tecla.adjusted(2, 1, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop,
                           QString::number(r * 14 + c + 1));
        }
    return img;
}

// Panel 2: the right-hand edge of the device with four oval keys.
QPixmap dibujoPanel2()
{
    QPixmap img(kPanelPx);
    img.fill(kCuerpo);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(400, 0, 130, 200), kCuerpo.lighter(130));
    // Centres and half-axes come from GeometriaVRN, which also does the hit test, so the ovals
    // drawn follow the table there. drawEllipse() with a QPointF takes the centre, not a corner.
    const G::Elipses e = G::IniciarElipses();
    p.setPen(Qt::black);
    p.setBrush(kTapa);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(e.x[i], e.y[i]), e.SemiejeX, e.SemiejeY);
    return img;
}

// Panel 3: the top edge with a row of seven square keys; the seventh is no
// key of the keyboard.
QPixmap dibujoPanel3()
{
    QPixmap img(kPanelPx);
    img.fill(kCuerpo);
    QPainter p(&img);
    p.fillRect(QRect(0, 100, 710, 70), kCuerpo.lighter(130));
    const G::Cuadros q = G::IniciarCuadros();
    p.setPen(Qt::black);
    p.setBrush(kTapa);
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRect(q.x[i], q.y[i], q.LadoCuadro, q.LadoCuadro));
    // The seventh square has its place written here instead of in the table of squares, and a
    // darker cap sets it apart from the six keys.
    p.setBrush(kTapa.darker(130));
    p.drawRect(QRect(610, 119, q.LadoCuadro, q.LadoCuadro));
    return img;
}

// The whole device: square keys along the top, the display in the middle,
// four oval keys on the right and the keyboard along the bottom.
QPixmap dibujoCaratula()
{
    QPixmap img(kCaratulaPx);
    img.fill(kCuerpo);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(kTapa);
    for (int i = 0; i < 6; ++i)
        p.drawRect(8 + i * 16, 10, 10, 10);
    p.setBrush(QColor(0x40, 0x90, 0x40));
    p.drawRect(10, 34, 100, 40);
    p.setBrush(kTapa);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(122, 32 + i * 12, 18, 8);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 14; ++c)
            p.drawRect(4 + c * 10, 94 + r * 10, 8, 8);
    return img;
}

} // namespace

ModeloTeclado TecVRN::Modelo()
{
    ModeloTeclado m;
    m.elemento = 8;
    m.columnas = 14;
    m.filas = 4;
    m.teclasPorColumna = 4;
    // The grid describes panel 1 only, 14 * 4 = 56 keys; the ten others exist through the
    // overrides of NumeroTecla(), ColumnaTecla() and FilaTecla().
    m.imagenPx = kPanelPx;
    m.imagenTw = {120, 720};
    m.esperaMs = 500;
    return m;
}

TecVRN::TecVRN()
    : EditorTeclas(Modelo(), QStringLiteral("TecVRN"))
{
    SSPanel1->setObjectName(QStringLiteral("PanTop"));
    static const char *const nombres[3] = {"imagen1", "Imagen2", "Imagen3"};
    const QPixmap dibujos[3] = {dibujoPanel1(), dibujoPanel2(), dibujoPanel3()};
    for (std::size_t i = 0; i < 3; ++i) {
        QLabel *l = Control<QLabel>(this, QString::fromLatin1(nombres[i]));
        l->setPixmap(dibujos[i]);
        // Without tracking, Qt reports moves only while a button is held, and the hover state
        // would not follow the pointer.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        paneles[i] = l;
    }
    caratu = Control<QLabel>(this, QStringLiteral("caratu"));
    caratu->setPixmap(dibujoCaratula());
    caratu->setScaledContents(true);
    // caratu_Click() uses the position of the last move, so moves must arrive with no button
    // pressed.
    caratu->setMouseTracking(true);
    caratu->installEventFilter(this);
    Frame1 = Control<QGroupBox>(this, QStringLiteral("Frame1"));
    for (std::size_t i = 0; i < 3; ++i) {
        Option1[i] = Control<QRadioButton>(Frame1, QStringLiteral("Option1_%1").arg(i));
        // Rows 20 pixels apart: the last button ends at 18 + 40 + 18 = 76, inside the 82-pixel
        // height Disponer() gives the box.
        Option1[i]->setGeometry(8, 18 + int(i) * 20, 100, 18);
        connect(Option1[i], &QRadioButton::clicked, this, &TecVRN::Option1_Click);
        Option1[i]->installEventFilter(this); // the window's key preview
    }
    // The cursor is a drawn frame inside the panel in view: it takes no mouse.
    tecdn->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TecVRN::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::TecVRN,
                               [] { return VentanaUnica<TecVRN>(); });
}

QPixmap TecVRN::DibujoTeclado() const
{
    return dibujoPanel1();
}

// Gives null when the number, or m_panel for n = 0, lies outside 1 to 3; that happens once
// setPanelActual() has hidden all the panels, so callers test the result.
QLabel *TecVRN::ImagenPanel(int n) const
{
    if (n == 0)
        n = m_panel;
    return n >= 1 && n <= 3 ? paneles[std::size_t(n - 1)] : nullptr;
}

void TecVRN::setPanelActual(int n)
{
    for (int i = 1; i <= 3; ++i)
        paneles[std::size_t(i - 1)]->setVisible(i == n);
    m_panel = n;
    // A click before the mouse moves must not carry a cell of the old panel.
    m_sobreTecla = false;
    m_colRaton = m_filaRaton = -1;
}

bool TecVRN::esSuperficie(const QObject *obj) const
{
    return obj == paneles[0] || obj == paneles[1] || obj == paneles[2];
}

// The three panels need different tests: a regular grid on panel 1, ovals on 2 and squares on 3.
// The last two take the twips per pixel because their shapes are tabled in pixels. With no panel
// in view the cell stays 0, 0 and no test runs.
PosicionRaton TecVRN::hitTest(double x, double y) const
{
    const double tx = Utiles::TwipsPixelX();
    const double ty = Utiles::TwipsPixelY();
    PosicionRaton p;
    p.col = p.fila = 0;
    switch (m_panel) {
    case 1:
        return G::SeguirRatonPanel1(x, y, m_cw, m_ch);
    case 2:
        p.dentro = G::TeclaEnElipse(x, y, tx, ty, p.col, p.fila);
        break;
    case 3:
        p.dentro = G::TeclaEnCuadro(x, y, tx, ty, p.col, p.fila);
        break;
    default:
        break;
    }
    return p;
}

// A column and row mean a key only together with the panel in view; the same pair can name another
// key after a panel change. The reverse, ColumnaTecla() and FilaTecla(), needs the number alone.
int TecVRN::NumeroTecla(int col, int fila) const
{
    return G::NumeroTecla(m_panel, col, fila);
}

int TecVRN::ColumnaTecla(int k) const
{
    return G::ColumnaTecla(k);
}

int TecVRN::FilaTecla(int k) const
{
    return G::FilaTecla(k);
}

bool TecVRN::TeclaUsable(int col, int fila) const
{
    const int n = NumeroTecla(col, fila);
    return n >= 1 && n <= modelo().numTeclas();
}

// Does not ask which panel is in view, so keys on hidden panels get their marks too and show them
// when their panel appears.
bool TecVRN::TeclaDibujable(int n) const
{
    return n >= 1 && n <= modelo().numTeclas();
}

// Being a child of its panel, a mark hides and shows with it, and its position counts from the
// panel's corner, hence the zero origenMarcas(). Needs a real key number: 57 belongs to panel 2
// and gives paneles[1].
QWidget *TecVRN::contenedorMarca(int n)
{
    return paneles[std::size_t(G::PanelDeTecla(n) - 1)];
}

QPointF TecVRN::PonIcono(int n, QSizeF tam) const
{
    return G::PonIcono(n, tam, m_cw, m_ch, Utiles::TwipsPixelX(), Utiles::TwipsPixelY());
}

QPointF TecVRN::PonNumero(int n, QSizeF tam) const
{
    return G::PonNumero(n, tam, m_cw, m_ch, Utiles::TwipsPixelX(), Utiles::TwipsPixelY());
}

QPointF TecVRN::CentrarImagen(int n, QSizeF tam) const
{
    return G::CentrarImagen(n, tam, m_cw, m_ch, Utiles::TwipsPixelX(), Utiles::TwipsPixelY());
}

void TecVRN::AjustarEtiqueta(QLabel *e, int n)
{
    // Transparent on the main keyboard, opaque on the squares of panel 3.
    const int panel = G::PanelDeTecla(n);
    // Keys 57 to 60, on the ovals, match neither branch, and their labels keep the settings they
    // came with.
    if (panel == 1) {
        e->setAttribute(Qt::WA_TranslucentBackground, true);
        e->setAutoFillBackground(false);
    } else if (panel == 3) {
        e->setAttribute(Qt::WA_TranslucentBackground, false);
        e->setAutoFillBackground(true);
    }
}

void TecVRN::colocarMarco(int col, int fila)
{
    QLabel *panel = ImagenPanel(0);
    const int n = NumeroTecla(col, fila);
    if (!panel || n < 1)
        return;
    // setParent() hides a widget even when it was visible, so the frame changes parent only when
    // the panel differs. Nothing here shows it again.
    if (tecdn->parentWidget() != panel)
        tecdn->setParent(panel);
    const QPointF p = G::PosicionMarco(n,
                                       QSizeF(twx(tecdn->width()), twy(tecdn->height())),
                                       m_cw,
                                       m_ch,
                                       Utiles::TwipsPixelX(),
                                       Utiles::TwipsPixelY());
    tecdn->move(px(p.x()), py(p.y()));
}

QPoint TecVRN::anclaPanel() const
{
    QLabel *panel = ImagenPanel(0);
    const int n = NumeroTecla(m_colSel, m_filaSel);
    if (!panel || n < 1)
        return {};
    const QPointF p = G::AnclaPanel(n, m_cw, m_ch, Utiles::TwipsPixelX(), Utiles::TwipsPixelY());
    // The geometry answers relative to the panel; adding the panel's own position gives a point in
    // the window. With no panel or no selected key the result is 0, 0.
    return panel->pos() + QPoint(px(p.x()), py(p.y()));
}

// While there is no catalogue yet, the first flag is true, as for a Spanish one.
const DibujosTeclado::Tira &TecVRN::HojaFunciones() const
{
    // Drawn in this editor's palette order, so every function shows its own
    // picture.
    return DibujosTeclado::Funciones(!m_funciones || !m_funciones->NoEspanol(), true);
}

void TecVRN::prepararCatalogo(CodigosTecla &f)
{
    f.CambiarEntrada(28, kCambioPrecio, 199);
}

void TecVRN::alCargar()
{
    // The base window's single picture gives way to the three panels.
    imagen->hide();
    tecdn->setParent(paneles[0]);
    tecdn->resize(px(615), py(675));
    tecdn->setPixmap(DibujosTeclado::Marco(std::min(tecdn->width(), tecdn->height())));
    tecdn->hide();
    Frame1->setTitle(GLOB740::CargaTexto(6618));
    for (QRadioButton *o : Option1)
        o->setText(GLOB740::CargaTexto(6617));
    // setChecked() does not emit clicked(), so Option1_Click() does not run and panel 1 has to be
    // shown explicitly below.
    Option1[0]->setChecked(true);
    m_ratonX = m_ratonY = 0;
    setPanelActual(1);
}

void TecVRN::Disponer()
{
    const QRect p(QPoint(px(modelo().imagenTw.x()), py(modelo().imagenTw.y())), kPanelPx);
    // All three share one rectangle, so changing panel is just a matter of visibility.
    for (QLabel *l : paneles)
        l->setGeometry(p);
    // Taken from the panel's size in twips, the unit the geometry works in.
    m_cw = G::AnchoCelda(int(std::lround(twx(p.width()))));
    m_ch = G::AltoCelda(int(std::lround(twy(p.height()))));
    caratu->setGeometry(px(120), py(3720), px(2220), py(2340));

    // The lists side by side in a panel below the keys, right-aligned with
    // them.
    Label2->setGeometry(px(240), py(180), px(1515), py(240));
    LisHplu->setGeometry(px(240), py(420), px(1515), py(1815));
    hplu->setGeometry(px(1980), py(1980), px(915), py(285));
    Label3->setGeometry(px(3420), py(180), px(1155), py(240));
    LisTara->setGeometry(px(3360), py(420), px(1155), py(1815));
    Tara->setGeometry(px(4620), py(1980), px(555), py(285));
    // QRect::right() is the last pixel inside, so 1 is added to get the true edge. At 15 twips to
    // the pixel: 8 + 710 = 718.
    const int derecha = p.right() + 1;
    const int ancho = px(5415);
    panelplutar->setGeometry(derecha - ancho, p.bottom() + 1 + 2, ancho, py(2415));
    int x = derecha;
    const int lado = px(600);
    // Placed from the right edge leftwards, so on screen the order reads Copiar, Pegar, FinOK,
    // cancelo.
    for (QPushButton *b : {cancelo, FinOK, Pegar, Copiar}) {
        x -= lado;
        b->setGeometry(x, 0, lado, py(600));
    }
    basura->setGeometry(p.x(), (py(615) - 32) / 2, 32, 32);
    Frame1->setGeometry(Utiles::BordeDer(caratu) + 12, panelplutar->y(), 120, 82);

    PanShow->setGeometry(p.x(), Utiles::BordeInf(panelplutar) + 2, p.width(), py(285));
    ColocarEstado(PanShow->height());
    // The left margin is repeated on the right. The size must be fixed before the top strip is
    // laid out, since that takes its width from width().
    setFixedSize(p.x() + derecha, Utiles::BordeInf(PanShow) + 2);
    SSPanel1->setGeometry(0, 0, width(), py(615));
    for (QLabel *l : paneles)
        l->raise();
}

bool TecVRN::eventFilter(QObject *obj, QEvent *ev)
{
    // Handled here without asking the base. Moves store the pointer in twips and the release acts
    // on the stored point; returning false lets the label still receive the event.
    if (obj == caratu) {
        if (ev->type() == QEvent::MouseMove) {
            const QPointF p = static_cast<QMouseEvent *>(ev)->position();
            m_ratonX = int(std::lround(twx(p.x())));
            m_ratonY = int(std::lround(twy(p.y())));
        } else if (ev->type() == QEvent::MouseButtonRelease) {
            caratu_Click();
        }
        return false;
    }
    return EditorTeclas::eventFilter(obj, ev);
}

void TecVRN::caratu_Click()
{
    const int n = G::PanelDeCaratula(m_ratonX,
                                     m_ratonY,
                                     twx(caratu->width()),
                                     twy(caratu->height()),
                                     Utiles::TwipsPixelX(),
                                     Utiles::TwipsPixelY());
    // 0 means the click hit no panel's zone, and the current panel stays. Passing it on would hide
    // all three.
    if (n)
        setPanelActual(n);
}

void TecVRN::Option1_Click()
{
    // The three buttons share this slot, so it looks for the checked one; as siblings in Frame1
    // they exclude each other. Index 0 stands for panel 1.
    for (int i = 0; i < 3; ++i)
        if (Option1[std::size_t(i)]->isChecked()) {
            setPanelActual(i + 1);
            return;
        }
}
