/*
 * Draws a label format as boxes the mouse can move, resize, turn and remove, and keeps the field
 * records in step with them. Fixed pools of texts, barcodes, lines and frames are built once; the
 * Ctl maps tie each control in use to its field's index in Lista. Changes to the set of fields go
 * through Lista, which answers with CampoAgregado and CampoQuitado. ColocaCampo turns a record
 * into a box and LeeCampo turns the box back into a record, so the two must agree. Hovering fills
 * Zona, CtlSel and CtlBorde, which the press, drag and release then act on.
 */
#include "LienzoEtiqueta.h"

#include "Conversiones.h"
#include "DatosCampo.h"
#include "Dialogos.h"
#include "EdiCampo.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Glob740Varios.h"
#include "ImprTerm.h"
#include "LblFnt.h"
#include "Nombrados.h"
#include "Rotext.h"
#include "Utiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Etiquetas;
using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The canvas as designed, in dots: the ruler and the frame on the left, the
// label area inside the frame, the trash line at the far left.
constexpr int kAnchoMarco = 300;
constexpr int kAltoMarco = 600;
constexpr int kBasuraX = 4;
constexpr int kReglaX = 8;
constexpr int kAnchoRegla = 40;
constexpr int kBanda = 16; // the frame's band around the label area
constexpr int kMarcoX = 52;
constexpr int kMarcoY = 30;
constexpr int kAreaX = kMarcoX + kBanda;
constexpr int kAreaY = kMarcoY + kBanda;
constexpr int kEje = 14; // how far the axes reach out of the area's corner
constexpr int kAparcaX = 280;
constexpr int kAparcaY = 4;

const QColor kAmarillo(255, 255, 128);

// The digits shown under every barcode (a sample, not a code of any PLU).
const QString kCifras = u"1234567890128"_s;

// Tags of the pools.
constexpr int kTagArea = 1;
// The tag of a text, line or barcode is its base plus its rotation, 0 to 3, so a text turned three
// quarters has 5. Frames do not turn and keep 6. The ranges must not overlap, as the tag alone
// tells the pool.
constexpr int kTagTexto = 2;
constexpr int kTagMarco = 6;
constexpr int kTagLinea = 7;
constexpr int kTagBarras = 11;

bool esTexto(int tag)
{
    return tag >= kTagTexto && tag < kTagTexto + 4;
}
bool esLinea(int tag)
{
    return tag >= kTagLinea && tag < kTagLinea + 4;
}
bool esBarras(int tag)
{
    return tag >= kTagBarras && tag < kTagBarras + 4;
}

// Dots of a position or size; negative values go down (a field may stand
// partly left of or above the area).
int dots(double v)
{
    // A plain cast would round towards zero: -0.5 gives -1 here, not 0.
    return int(std::floor(v));
}

void colorFondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void transparente(QWidget *w)
{
    // The canvas under it gets the events, in its own coordinates, so pointer and control
    // positions compare directly.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}

// A rectangle drawn by its border only, Espesor dots thick.
class CajaMarco : public QWidget
{
public:
    using QWidget::QWidget;
    int Grosor = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A border thicker than the box is cut to its smaller side, which fills the box; a size or
        // thickness of 0 draws nothing.
        const int g = qMin(Grosor, qMin(width(), height()));
        if (g <= 0)
            return;
        p.fillRect(0, 0, width(), g, Qt::black);
        p.fillRect(0, height() - g, width(), g, Qt::black);
        p.fillRect(0, 0, g, height(), Qt::black);
        p.fillRect(width() - g, 0, g, height(), Qt::black);
    }
};

// The bars picture of a barcode: bars across its length, the digits at the
// side of the field's baseline.
class Barras : public QWidget
{
public:
    using QWidget::QWidget;
    int Rotacion = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const bool girado = Rotacion % 2 == 1;
        const int largo = girado ? height() : width();
        // Integer division makes the rhythm: positions 0, 4, 8 and 9 stay white, 1 to 3 and 5 to 7
        // are black.
        for (int i = 0; i < largo; ++i) {
            // A fixed pattern of thin and thick bars.
            if ((i * 7 / 3) % 3 == 0)
                continue;
            if (girado)
                p.fillRect(0, i, width(), 1, Qt::black);
            else
                p.fillRect(i, 0, 1, height(), Qt::black);
        }
    }
};

} // namespace

LineaLienzo::LineaLienzo(QWidget *parent)
    : QWidget(parent)
{
    colorFondo(this, Qt::black);
    transparente(this);
}

void LineaLienzo::Refresh()
{
    const int x = qMin(X1, X2), y = qMin(Y1, Y2);
    // An axis has no extent one way, so each side is at least 1 dot: X1 54 and X2 68 on the same Y
    // give a box of 14 by 1.
    setGeometry(x, y, qMax(1, qAbs(X2 - X1)), qMax(1, qAbs(Y2 - Y1)));
    update();
}

LienzoEtiqueta::LienzoEtiqueta(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"Marco"_s);
    setFixedWidth(kAnchoMarco);
    resize(kAnchoMarco, kAltoMarco);
    setMinimumHeight(kAreaY + kAltoMaximo + kBanda);
    // Without tracking, Qt sends moves only while a button is down, and hovering could not choose
    // the control to press on.
    setMouseTracking(true);
    colorFondo(this, QColor(192, 192, 192));

    basura = Control<LineaLienzo>(this, u"basura"_s);
    basura->X1 = basura->X2 = kBasuraX;
    basura->Y1 = 0;
    basura->Y2 = kAltoMarco;
    basura->Refresh();

    Regleta = Control<QWidget>(this, u"Regleta"_s);
    transparente(Regleta);
    Regleta->setGeometry(kReglaX, kMarcoY, kAnchoRegla, kAltoMarco);
    afo[0] = Control<QFrame>(Regleta, u"afo_0"_s);
    lbAfo[0] = Control<QLabel>(Regleta, u"lbAfo_0"_s);

    Shape1 = Control<QFrame>(this, u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    transparente(Shape1);
    Shape1->setGeometry(kMarcoX, kMarcoY, kAnchoMaximo + 2 * kBanda, kAltoMaximo + 2 * kBanda);

    Shape = Control<QFrame>(this, u"Shape"_s);
    Shape->setProperty("Tag", kTagArea);
    colorFondo(Shape, Qt::white);
    transparente(Shape);
    Shape->setGeometry(kAreaX, kAreaY, kAnchoMaximo, kAltoMaximo);
    // The right and bottom edges are the fixed ones: FijaOrigen measures the label's width
    // leftwards and its height upwards from here.
    LimiteX = Shape->x() + Shape->width();
    LimiteY = Shape->y() + Shape->height();

    ejex = Control<LineaLienzo>(this, u"ejex"_s);
    ejex->X1 = kAreaX - kEje;
    ejey = Control<LineaLienzo>(this, u"ejey"_s);
    ejey->Y1 = kAreaY - kEje;
    lbx0 = Control<QLabel>(this, u"lbx0"_s);
    lbx0->setGeometry(kAreaX, 6, 40, 16);
    lby0 = Control<QLabel>(this, u"lby0"_s);
    lby0->setGeometry(kAreaX + 48, 6, 40, 16);
    transparente(lbx0);
    transparente(lby0);

    AparcaX = kAparcaX;
    AparcaY = kAparcaY;

    lbPos = Control<QLabel>(this, u"lbPos"_s, u"(000,000)"_s);
    LbMov = Control<QLabel>(this, u"LbMov"_s, u">>(000,000)"_s);
    lbPos->setGeometry(kAreaX + 96, 6, 70, 16);
    LbMov->setGeometry(kAreaX + 166, 6, 80, 16);
    transparente(lbPos);
    transparente(LbMov);
    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    tim->setInterval(10);
    // The edit dialog opens from this timer, after the release handler has returned, and the flag
    // makes each request open it once.
    tim->setSingleShot(true);
    connect(tim, &QTimer::timeout, this, [this] {
        if (AbrirPropiedades) {
            AbrirPropiedades = false;
            EditarCampo();
        }
    });

    // Rectangles and lines first, so texts and barcodes lie over them.
    for (int i = 0; i < kMarcos; ++i) {
        auto *r = Control<CajaMarco>(this, u"Square_%1"_s.arg(i));
        r->setProperty("Tag", kTagMarco);
        Square[size_t(i)] = r;
    }
    for (int i = 0; i < kLineas; ++i) {
        Linea[size_t(i)] = Control<QWidget>(this, u"Linea_%1"_s.arg(i));
        colorFondo(Linea[size_t(i)], Qt::black);
        Linea[size_t(i)]->setProperty("Tag", kTagLinea);
    }
    for (int i = 0; i < kTextos; ++i) {
        QWidget *caja = Control<QWidget>(this, u"vtextc_%1"_s.arg(i));
        caja->setProperty("Tag", kTagTexto);
        colorFondo(caja, kAmarillo);
        ImprTerm *t = Control<ImprTerm>(caja, u"ImprTerm_%1"_s.arg(i));
        // The control only draws: the canvas takes the mouse and nothing
        // here is typed into.
        transparente(t);
        transparente(t->Base());
        QPalette p = t->palette();
        p.setColor(QPalette::Text, Qt::black);
        t->setPalette(p);
        t->setAutoWidth(true);
        vtextc[size_t(i)] = caja;
        txImpr[size_t(i)] = t;
    }
    for (int i = 0; i < kBarras; ++i) {
        QWidget *caja = Control<QWidget>(this, u"BarCod_%1"_s.arg(i));
        caja->setProperty("Tag", kTagBarras);
        colorFondo(caja, Qt::white);
        auto *barras = new Barras(caja);
        barras->setObjectName(u"bcnp_%1"_s.arg(i));
        auto *cifras = Control<Rotext>(barras, u"bcnr_%1"_s.arg(i));
        cifras->setText(kCifras);
        QFont f = cifras->font();
        f.setPixelSize(8);
        cifras->setFont(f);
        colorFondo(cifras, Qt::white);
        BarCod[size_t(i)] = caja;
        bcnp[size_t(i)] = barras;
        bcnr[size_t(i)] = cifras;
    }

    // Every pool control and every canvas control lets the mouse through;
    // free controls wait hidden at the parking place.
    auto aparcar = [this](QWidget *c, int index, int ancho, int alto) {
        transparente(c);
        // Index stays with the control for good: it is its position in its pool and in that pool's
        // map.
        c->setProperty("Index", index);
        c->setGeometry(AparcaX, AparcaY, ancho, alto);
        c->hide();
    };
    for (int i = 0; i < kTextos; ++i)
        aparcar(vtextc[size_t(i)], i, 1, 1);
    for (int i = 0; i < kBarras; ++i)
        aparcar(BarCod[size_t(i)], i, AltoBarras(), 30);
    for (int i = 0; i < kLineas; ++i)
        aparcar(Linea[size_t(i)], i, 1, 1);
    for (int i = 0; i < kMarcos; ++i)
        aparcar(Square[size_t(i)], i, 1, 1);

    // -1 marks a free control; the other values are indexes into Lista.
    CtlTexto.fill(-1);
    CtlMarco.fill(-1);
    CtlLinea.fill(-1);
    CtlBarras.fill(-1);

    Lista.setLienzo(this);
    IniciaRegla();
    FijaOrigen();
}

LienzoEtiqueta::~LienzoEtiqueta()
{
    // The list must not keep a pointer to a canvas that is going away.
    Lista.setLienzo(nullptr);
}

// ---- Fonts and texts --------------------------------------------------------

int LienzoEtiqueta::fntWid(int fuente)
{
    return LblFnt::anchoGlifo(fuente);
}

int LienzoEtiqueta::fntHei(int fuente)
{
    return LblFnt::altoGlifo(fuente);
}

int LienzoEtiqueta::AnchoFuente(int fuente)
{
    const int w = fntWid(fuente);
    // Two blank columns part the characters. A glyph width of 0 stays 0, so a font without glyphs
    // gives a text box of no width.
    return w > 0 ? w + 2 : 0;
}

int LienzoEtiqueta::AltoFuente(int fuente)
{
    return fntHei(fuente);
}

// Counts the characters the field is drawn with on the canvas. A fixed text has its own length, or
// 8 when it is empty, the same 8 blanks TextoMuestra then gives.
int LienzoEtiqueta::LargoCampo(int tipo, int numtexto) const
{
    switch (tipo) {
    case Peso:
    case Tara:
    case Unidades:
        return 6;
    case Precio:
    case Importe:
    case PrecioAlternativo:
    case ImporteAlternativo:
    case CodigoPLU:
        return 7;
    case NombrePLU:
    case TextoDescripcion:
    case RazonSocial:
        return 27;
    case LineaTexto: {
        const int n = int(GLOB740::TextoFijo(numtexto, Lista.JuegoTextos).size());
        return n >= 1 ? n : 8;
    }
    default:
        return 8;
    }
}

QString LienzoEtiqueta::TextoMuestra(int tipo, int numtexto, int numlinea) const
{
    if (tipo == LineaTexto) {
        const QString t = GLOB740::TextoFijo(numtexto, Lista.JuegoTextos);
        return t.isEmpty() ? QString(8, u' ') : t;
    }
    // The samples are consecutive texts, so the numeric order of the field types is tied to the
    // text table.
    QString t = GLOB740::CargaTexto(10467 + tipo);
    if (tipo == RazonSocial)
        t.replace(u'#', Utiles::IntTexto(numlinea));
    return t;
}

void LienzoEtiqueta::cargaficherofont()
{
    const QString fichero = QDir(GLOB740::DirTrabajo).filePath(u"LBLFNT.BIN"_s);
    for (ImprTerm *t : txImpr)
        t->setFicheroFont(fichero);
    // A text box's size comes from the font's glyphs, so the texts already placed are placed
    // again; the other pools do not depend on the font.
    for (int i = 0; i < Lista.NumCampos(); ++i)
        if (TipoControl(Lista.Campo(i).Tipo) == kTagTexto)
            ColocaCampo(i);
}

void LienzoEtiqueta::IniciaRegla()
{
    for (int i = 0; i < kMarcasRegla; ++i) {
        if (!afo[size_t(i)]) {
            afo[size_t(i)] = Control<QFrame>(Regleta, u"afo_%1"_s.arg(i));
            lbAfo[size_t(i)] = Control<QLabel>(Regleta, u"lbAfo_%1"_s.arg(i));
        }
        QFrame *tick = afo[size_t(i)];
        QLabel *lb = lbAfo[size_t(i)];
        // A tick every 562 twips (about a centimetre), the first at 225.
        const int y = qRound((225.0 + 562.0 * i) / 15.0);
        colorFondo(tick, Qt::black);
        // Each tick is rounded from the full distance, so errors do not add up: the first three
        // fall at 15, 52 and 90 dots.
        tick->setGeometry(0, y, Regleta->width(), 1);
        lb->setText(Utiles::IntTexto(i));
        lb->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        const int alto = lb->sizeHint().height();
        lb->setGeometry(0, y - alto, Regleta->width() - 5, alto);
        tick->show();
        lb->show();
    }
}

// ---- Tags, pools and maps ---------------------------------------------------

int LienzoEtiqueta::Tag(const QWidget *c)
{
    bool ok = false;
    const int t = c ? c->property("Tag").toInt(&ok) : 0;
    return ok ? t : 0;
}

int LienzoEtiqueta::Index(const QWidget *c)
{
    return c ? c->property("Index").toInt() : 0;
}

QVariant LienzoEtiqueta::UltimoIndice(int tag)
{
    if (esTexto(tag))
        return kTextos - 1;
    if (tag == kTagMarco || esLinea(tag))
        return kLineas - 1;
    if (esBarras(tag))
        return kBarras - 1;
    return {};
}

int *LienzoEtiqueta::Mapa(int tag, int index)
{
    // Gives the slot itself, so CampoQuitado can free it. The bounds test comes first, and a tag
    // of no pool, such as the area's, ends here with a null pointer, which leaves barcodes as the
    // one case for the last line.
    const QVariant ultimo = UltimoIndice(tag);
    if (ultimo.isNull() || index < 0 || index > ultimo.toInt())
        return nullptr;
    if (esTexto(tag))
        return &CtlTexto[size_t(index)];
    if (tag == kTagMarco)
        return &CtlMarco[size_t(index)];
    if (esLinea(tag))
        return &CtlLinea[size_t(index)];
    return &CtlBarras[size_t(index)];
}

int LienzoEtiqueta::CampoDeControl(const QWidget *c) const
{
    // A null control is fine: its tag is 0, there is no slot and the result is -1, the same as for
    // a free control. The cast only lets Mapa be reused; nothing is written.
    const int *m = const_cast<LienzoEtiqueta *>(this)->Mapa(Tag(c), Index(c));
    return m ? *m : -1;
}

QWidget *LienzoEtiqueta::ControlDe(int i) const
{
    // The argument must be a real field index: -1 would match the first free control.
    for (int k = 0; k < kTextos; ++k)
        if (CtlTexto[size_t(k)] == i)
            return vtextc[size_t(k)];
    for (int k = 0; k < kMarcos; ++k)
        if (CtlMarco[size_t(k)] == i)
            return Square[size_t(k)];
    for (int k = 0; k < kLineas; ++k)
        if (CtlLinea[size_t(k)] == i)
            return Linea[size_t(k)];
    for (int k = 0; k < kBarras; ++k)
        if (CtlBarras[size_t(k)] == i)
            return BarCod[size_t(k)];
    return nullptr;
}

void LienzoEtiqueta::AgregarCampo(const CampoEtq &rec)
{
    Lista.AgregarCampo(rec);
}

void LienzoEtiqueta::CampoAgregado(int i)
{
    // The list has checked the pool's capacity: a free control is there.
    const CampoEtq &c = Lista.Campo(i);
    QWidget *ctl = nullptr;
    auto tomar = [&](auto &mapa, auto &pool) {
        for (size_t k = 0; k < mapa.size(); ++k)
            if (mapa[k] < 0) {
                // The slot is filled before ColocaCampo runs, as that finds the control through
                // the map.
                mapa[k] = i;
                ctl = pool[k];
                return;
            }
    };
    switch (TipoControl(c.Tipo)) {
    case kTagBarras:
        tomar(CtlBarras, BarCod);
        break;
    case kTagLinea:
        tomar(CtlLinea, Linea);
        break;
    case kTagMarco:
        tomar(CtlMarco, Square);
        break;
    default:
        tomar(CtlTexto, vtextc);
        break;
    }
    if (!ctl)
        return;
    ColocaCampo(i);
    ctl->show();
}

void LienzoEtiqueta::QuitaCampo(QWidget *c)
{
    const int fi = CampoDeControl(c);
    if (fi >= 0)
        Lista.QuitaCampo(fi);
}

void LienzoEtiqueta::CampoQuitado(int i)
{
    // Found before the maps shift, while i still means the removed field.
    QWidget *c = ControlDe(i);
    if (int *m = c ? Mapa(Tag(c), Index(c)) : nullptr)
        *m = -1;
    // Closes the gap left in the list: with field 2 of 5 removed, 3 becomes 2 and 4 becomes 3,
    // while free slots stay at -1.
    auto cerrar = [i](auto &mapa) {
        for (int &f : mapa)
            if (f > i)
                --f;
    };
    cerrar(CtlTexto);
    cerrar(CtlMarco);
    cerrar(CtlLinea);
    cerrar(CtlBarras);
    if (c)
        Libera(c);
}

void LienzoEtiqueta::Libera(QWidget *c)
{
    c->hide();
    c->move(AparcaX, AparcaY);
    // A drag can end here, when the field leaves the canvas; clearing its state stops the next
    // mouse move from dragging a parked control.
    Zona = 0;
    Redimensiona = false;
    Moviendo = false;
    CtlBorde = nullptr;
    if (CtlSel == c)
        CtlSel = nullptr;
}

void LienzoEtiqueta::FormatoVacio()
{
    Lista.FormatoVacio();
}

void LienzoEtiqueta::OrigenFijado()
{
    FijaOrigen();
}

// ---- Placing and reading back -----------------------------------------------

void LienzoEtiqueta::GiraCaja(int rot, int &ancho, int &alto, int &izq, int &arriba)
{
    // Takes the unturned box, whose bottom left corner is the field's X, Y, and turns it about
    // that point, which becomes the top left (1), top right (2) or bottom right (3) corner. A box
    // of 60 by 10 at X 100, Y 80 starts at left 100, top 70; turned once it is 10 by 60 at 100,
    // 80; twice, 60 by 10 at 40, 80; three times, 10 by 60 at 90, 20.
    if (rot % 2 != 0)
        std::swap(ancho, alto);
    const int W = ancho, H = alto;
    switch (rot) {
    case 1:
        arriba += W;
        break;
    case 2:
        arriba += H;
        izq -= W;
        break;
    case 3:
        arriba += W - H;
        izq -= W;
        break;
    default:
        break;
    }
}

void LienzoEtiqueta::ColocaCampo(int i)
{
    const CampoEtq &c = Lista.Campo(i);
    QWidget *ctl = ControlDe(i);
    if (!ctl)
        return;
    const int left0 = Shape->x() + dots(c.X);
    switch (TipoControl(c.Tipo)) {
    case kTagBarras: {
        int ancho = AltoBarras(), alto = dots(c.Altura), izq = left0;
        int arriba = Shape->y() + dots(c.Y) - alto;
        GiraCaja(c.Rotacion, ancho, alto, izq, arriba);
        // Turned a quarter, the box is as wide as the bars are high, so a
        // barcode of any rotation reads back its own height.
        ctl->setGeometry(izq, arriba, qMax(ancho, 0), qMax(alto, 0));
        // LeeCampo gets the rotation from the tag, so the tag must follow every change of the
        // record's rotation.
        ctl->setProperty("Tag", kTagBarras + c.Rotacion);
        const int k = Index(ctl);
        bcnr[size_t(k)]->setAngle((360 - 90 * c.Rotacion) % 360);
        DibujaBarras(k, c.Rotacion);
        break;
    }
    case kTagLinea: {
        int ancho = c.Longitud, alto = c.Espesor, izq = left0;
        int arriba = Shape->y() + dots(c.Y) - c.Espesor;
        GiraCaja(c.Rotacion, ancho, alto, izq, arriba);
        ctl->setGeometry(izq, arriba, qMax(ancho, 0), qMax(alto, 0));
        ctl->setProperty("Tag", kTagLinea + c.Rotacion);
        break;
    }
    case kTagMarco: {
        // A second corner left of or above the first still gives the box
        // between the two corners; read back, the corners come in order.
        const int x1 = dots(c.X), y1 = dots(c.Y);
        ctl->setGeometry(Shape->x() + qMin(x1, c.X2),
                         Shape->y() + qMin(y1, c.Y2),
                         qAbs(c.X2 - x1),
                         qAbs(c.Y2 - y1));
        static_cast<CajaMarco *>(ctl)->Grosor = c.Espesor;
        ctl->update();
        break;
    }
    default: {
        const int h = AltoFuente(c.Fuente);
        // A long text is cut to the label's greatest width. Ten characters in a glyph 8 wide ask
        // for 10 * (8 + 2) = 100 dots.
        int w = qMin(LargoCampo(c.Tipo, c.NumTexto) * AnchoFuente(c.Fuente), int(kAnchoMaximo));
        int alto = h, izq = left0, arriba = Shape->y() + dots(c.Y) - h;
        GiraCaja(c.Rotacion, w, alto, izq, arriba);
        ctl->setGeometry(izq, arriba, w, alto);
        const QColor fondo = c.Tipo == LineaTexto ? QColor(Qt::white) : kAmarillo;
        colorFondo(ctl, fondo);
        ImprTerm *t = txImpr[size_t(Index(ctl))];
        t->setBackColor(fondo);
        t->setFuente(c.Fuente);
        t->setRotacion(c.Rotacion);
        t->setTexto(TextoMuestra(c.Tipo, c.NumTexto, c.NumLinea));
        // The control draws the two spacing columns after the last character
        // too; turned half or three quarters they come first, and the box
        // leaves them out.
        t->move(c.Rotacion == 2 ? -2 : 0, c.Rotacion == 3 ? -2 : 0);
        ctl->setProperty("Tag", kTagTexto + c.Rotacion);
        break;
    }
    }
    ctl->setVisible(true);
}

void LienzoEtiqueta::LeeCampo(int i)
{
    LeeCampo(ControlDe(i));
}

void LienzoEtiqueta::LeeCampo(QWidget *c)
{
    const int i = CampoDeControl(c);
    if (i < 0)
        return;
    // Goes the opposite way to ColocaCampo, from the box back to the corner that GiraCaja turned
    // it about. The box of 10 by 60 at left 90, top 20 with rotation 3 reads back as X 100, Y 80.
    // Positions come back in whole dots, so a fraction in the record is lost.
    CampoEtq &r = Lista.Campo(i);
    const int tag = Tag(c);
    int dx = c->x() - Shape->x(), dy = c->y() - Shape->y();
    const int w = c->width(), h = c->height();
    int rot = 0;
    if (esTexto(tag))
        rot = tag - kTagTexto;
    else if (esLinea(tag)) {
        rot = tag - kTagLinea;
        Lista.Cambia(r.Longitud, rot % 2 == 0 ? w : h);
    } else if (esBarras(tag))
        rot = tag - kTagBarras;
    Lista.Cambia(r.Rotacion, rot);
    // The far corner is taken before dx and dy move to the anchor.
    Lista.Cambia(r.X2, dx + w);
    Lista.Cambia(r.Y2, dy + h);
    const bool anclaBase = tag != kTagMarco;
    switch (rot) {
    case 1:
        Lista.Cambia(r.Altura, w);
        Lista.Cambia(r.Longitud, h);
        break;
    case 2:
        dx += w;
        Lista.Cambia(r.Altura, h);
        Lista.Cambia(r.Longitud, w);
        break;
    case 3:
        dx += w;
        dy += h;
        Lista.Cambia(r.Altura, w);
        Lista.Cambia(r.Longitud, h);
        break;
    default:
        // A frame is held by its top left corner; the rest, unturned, by the bottom left.
        if (anclaBase)
            dy += h;
        Lista.Cambia(r.Altura, h);
        Lista.Cambia(r.Longitud, w);
        break;
    }
    Lista.Cambia(r.X, dx);
    Lista.Cambia(r.Y, dy);
}

void LienzoEtiqueta::FijaOrigen(int que)
{
    // The argument is a set of bits: 1 places the label area and its axes, 2 places the fields
    // again. The two readings are refreshed in either case. The area keeps its right and bottom
    // edges, so a wider label reaches further left and a larger top margin lowers the top.
    const int ancho = dots(Lista.AnchoEtq), alto = kAltoMaximo - dots(Lista.MargenSuperior);
    const int left = LimiteX - ancho, top = LimiteY - alto;
    if (que & 1) {
        Shape->setGeometry(left, top, ancho, alto);
        ejex->Y1 = ejex->Y2 = top;
        ejex->X2 = left;
        ejey->X1 = ejey->X2 = left;
        ejey->Y2 = top;
        ejex->Refresh();
        ejey->Refresh();
    }
    if (que & 2)
        for (int i = 0; i < Lista.NumCampos(); ++i)
            ColocaCampo(i);
    lbx0->setText(Utiles::PadCeros(ancho, 3));
    lby0->setText(Utiles::PadCeros(dots(Lista.MargenSuperior), 3));
}

void LienzoEtiqueta::DibujaBarras(int i, int rot)
{
    QWidget *caja = BarCod[size_t(i)];
    auto *barras = static_cast<Barras *>(bcnp[size_t(i)]);
    Rotext *cifras = bcnr[size_t(i)];
    // The bars do not follow their box by themselves, so this runs after a change of its size or
    // rotation. A box of 120 by 40 with rotation 0 gets bars of 100 by 38 at 10, 2 and the digits
    // on their last 9 rows; with rotation 2 the bars start at the top and the digits lie on their
    // first 9 rows.
    barras->Rotacion = rot;
    const int w = caja->width(), h = caja->height();
    constexpr int kMargen = 20; // dots narrower than the box, centred
    constexpr int kCifras = 9;  // the strip of the digits
    if (rot % 2 == 0) {
        const int bh = qMax(1, h - 2);
        barras->setGeometry(kMargen / 2, rot == 0 ? h - bh : 0, qMax(1, w - kMargen), bh);
        const int ch = qMin(kCifras, bh);
        cifras->setGeometry(0, rot == 0 ? bh - ch : 0, barras->width(), ch);
    } else {
        // Turned a quarter, the bars lie across and the baseline side is the
        // left (1) or the right (3).
        const int bw = qMax(1, w - 2);
        barras->setGeometry(rot == 1 ? 0 : w - bw, kMargen / 2, bw, qMax(1, h - kMargen));
        const int cw = qMin(kCifras, bw);
        cifras->setGeometry(rot == 1 ? 0 : bw - cw, 0, cw, barras->height());
    }
    barras->update();
}

// ---- Editing with the mouse -------------------------------------------------

namespace {

constexpr int kTolerancia = 4; // pixels of an edge either side

// A position on the dot grid; 0 becomes 1, as a control never stands on the
// canvas's own edge.
int ajustaPixel(int t)
{
    // Only 0 is changed: negative positions pass, so a field can be dragged off to the left and
    // removed.
    return t == 0 ? 1 : t;
}

int boton(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int mayusculas(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

QString lectura(double x, double y)
{
    const auto redondo = [](double v) { return qint64(Conversiones::RedondeoBancario(v)); };
    if (x < 0 || x > kAnchoMaximo || y < 0 || y > kAltoMaximo)
        return {};
    return u"("_s + Utiles::PadCeros(redondo(x), 3) + u","_s + Utiles::PadCeros(redondo(y), 3) +
           u")"_s;
}

} // namespace

QList<QWidget *> LienzoEtiqueta::ControlesMarco() const
{
    // The order is the priority under the pointer: texts win over barcodes, lines and frames, and
    // the area comes last, so a field on its edge can still be grabbed.
    QList<QWidget *> l;
    for (QWidget *w : vtextc)
        l << w;
    for (QWidget *w : BarCod)
        l << w;
    for (QWidget *w : Linea)
        l << w;
    for (QWidget *w : Square)
        l << w;
    l << Shape;
    return l;
}

bool LienzoEtiqueta::ZonaControl(QWidget *c, int x, int y)
{
    // Zona must be 0 on entry, since bits are only added: 4 inside, 1 right edge, 2 bottom edge, 8
    // and 16 the area's left and top edges. A frame's corner gives 1 + 2 = 3.
    const int L = c->x(), T = c->y(), R = L + c->width(), B = T + c->height();
    const int tag = Tag(c);
    const int tx = kTolerancia, ty = kTolerancia;
    const bool horizontal = tag == kTagLinea || tag == kTagLinea + 2;
    const bool vertical = tag == kTagLinea + 1 || tag == kTagLinea + 3;
    // Inside.
    if (esTexto(tag)) {
        if (L < x && x < R && T < y && y < B)
            Zona |= 4;
    } else if (tag == kTagMarco || esBarras(tag)) {
        // Stops short of the right and bottom edges, so that the inside of a frame or barcode does
        // not overlap the edge used to resize it.
        if (L < x && x < R - tx && T < y && y < B - ty)
            Zona |= 4;
    } else if (horizontal) {
        if (L < x && x < R && ((T <= y && y < B) || qAbs(y - B) < ty))
            Zona |= 4;
    } else if (vertical) {
        if (T < y && y < B && ((L <= x && x < R) || qAbs(x - R) < tx))
            Zona |= 4;
    }
    // Edges.
    if (tag == kTagArea) {
        // The reach starts at the outer end of the axis, so the stretch of line outside the corner
        // can be dragged too.
        if (qAbs(x - L) < tx && y >= qMin(ejey->Y1, ejey->Y2))
            Zona |= 8;
        if (qAbs(y - T) < ty && x >= qMin(ejex->X1, ejex->X2))
            Zona |= 16;
    } else if (tag == kTagMarco) {
        if (qAbs(x - R) < tx && T < y && y < B)
            Zona |= 1;
        if (qAbs(y - B) < ty && L < x && x < R)
            Zona |= 2;
    } else if (esBarras(tag)) {
        // The bars' height is the box's height, or its width turned a
        // quarter.
        if (tag % 2 == 1 && qAbs(y - B) < ty && L < x && x < R)
            Zona |= 2;
        // Barcode tags start at 11, so the even tags, 12 and 14, are the quarter turns, whose bar
        // height runs across.
        if (tag % 2 == 0 && qAbs(x - R) < tx && T < y && y < B)
            Zona |= 1;
    } else if (horizontal) {
        if (qAbs(x - R) < tx && qAbs(y - B) < ty)
            Zona |= 1;
    } else if (vertical) {
        if (qAbs(x - R) < tx && qAbs(y - B) < ty)
            Zona |= 2;
    }
    return Zona >= 1;
}

void LienzoEtiqueta::RatonAbajo(int Button, int, int x, int y)
{
    for (int i = 0; i < Lista.NumCampos(); ++i)
        LeeCampo(ControlDe(i));
    if (Button != 1) {
        PidePropiedades = true;
        return;
    }
    // The zone comes from the last hover, so a press acts on what the pointer was last seen over.
    Redimensiona = CtlBorde && (Zona & (1 | 2 | 8 | 16));
    if (CtlSel && (Zona & 4)) {
        Moviendo = true;
        // The grip inside the control: held 5 dots from its left edge, it keeps that distance to
        // the pointer and does not jump.
        AgarreX = x - CtlSel->x();
        AgarreY = y - CtlSel->y();
    }
    const QRect marco = Shape1->geometry(), area = Shape->geometry();
    const bool enMarco = marco.left() < x && x < marco.left() + marco.width() && marco.top() < y &&
                         y < marco.top() + marco.height();
    // The band around the label area is the handle that slides the frame and the ruler up or down.
    if (Zona == 0 && enMarco && !area.contains(x, y)) {
        ArrastraRegla = true;
        ArribaInicial = Shape1->y();
        UltimaY = y;
    }
}

void LienzoEtiqueta::RatonMueve(int, int, int x, int y)
{
    if (PidePropiedades) {
        QApplication::beep();
        return;
    }
    if (ArrastraRegla) {
        // Only the frame and the ruler follow the pointer; the label area is moved at the release
        // by the whole distance.
        Shape1->move(Shape1->x(), Shape1->y() + (y - UltimaY));
        Regleta->move(Regleta->x(), Shape1->y());
        UltimaY = y;
        return;
    }
    if (Moviendo && CtlSel) {
        CtlSel->move(ajustaPixel(x - AgarreX), ajustaPixel(y - AgarreY));
        LeeCampo(CtlSel);
        const int i = CampoDeControl(CtlSel);
        if (i >= 0)
            MuestraDesplaza(Lista.Campo(i).X, Lista.Campo(i).Y);
        // This comes last, because the field may be removed here, which clears CtlSel and shifts
        // the field indexes.
        QuitaSiFuera(CtlSel);
        return;
    }
    if (Redimensiona && CtlBorde) {
        const int left = CtlBorde->x(), top = CtlBorde->y();
        if (Zona & 1)
            CtlBorde->resize(ajustaPixel(qBound(1, x - left, int(kAnchoMaximo))),
                             CtlBorde->height());
        if (Zona & 2)
            CtlBorde->resize(CtlBorde->width(), ajustaPixel(qBound(1, y - top, int(kAltoMaximo))));
        // The right edge is fixed, so moving 20 dots to the left widens the label by 20.
        if (Zona & 8)
            Lista.Cambia(Lista.AnchoEtq, qBound(1, LimiteX - x, int(kAnchoMaximo)));
        // Undoes the sum by which FijaOrigen finds the top: a pointer 30 dots below the highest
        // position gives a margin of 30.
        if (Zona & 16)
            Lista.Cambia(Lista.MargenSuperior,
                         qBound(0, y - LimiteY + kAltoMaximo, int(kAltoMaximo)));
        if (Zona & (8 | 16)) {
            OrigenMovido = true;
            // Only the area and its axes follow the drag; RatonArriba runs FijaOrigen again at the
            // end.
            FijaOrigen(1);
        }
        if (Zona & (1 | 2)) {
            if (esBarras(Tag(CtlBorde)))
                DibujaBarras(Index(CtlBorde), Tag(CtlBorde) - kTagBarras);
            QuitaSiFuera(CtlBorde);
        }
        return;
    }

    // Hovering: the first control under the pointer.
    Zona = 0;
    QWidget *hallado = nullptr;
    // Free controls are hidden and so are passed over. A control that adds no bit leaves Zona at 0
    // for the next one.
    for (QWidget *c : ControlesMarco())
        if (c->isVisibleTo(this) && ZonaControl(c, x, y)) {
            hallado = c;
            break;
        }
    if (hallado) {
        switch (Zona) {
        case 1:
        case 8:
            setCursor(Qt::SizeHorCursor);
            break;
        case 2:
        case 16:
            setCursor(Qt::SizeVerCursor);
            break;
        case 3:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case 4: {
            const int tag = Tag(hallado);
            if (tag == kTagLinea || tag == kTagLinea + 2)
                setCursor(Qt::SizeVerCursor);
            else if (esLinea(tag))
                setCursor(Qt::SizeHorCursor);
            else
                setCursor(Qt::SizeAllCursor);
            break;
        }
        default:
            break;
        }
        // An edge goes before the inside, as the end of a line can give both. One of the two
        // pointers is set and the other is null.
        if (Zona & (1 | 2 | 8 | 16)) {
            CtlBorde = hallado;
            CtlSel = nullptr;
        } else if (Zona & 4) {
            LeeCampo(hallado);
            CtlSel = hallado;
            CtlBorde = nullptr;
        }
    }
    LbMov->clear();
    if (Zona == 0) {
        SueltaPuntero();
        MuestraPosicion(x - Shape->x(), y - Shape->y());
    } else if (!(Zona & 4)) {
        lbPos->clear();
    } else if (const int i = CampoDeControl(CtlSel); i >= 0) {
        MuestraPosicion(Lista.Campo(i).X, Lista.Campo(i).Y);
    }
}

void LienzoEtiqueta::RatonArriba(int, int, int, int)
{
    if (ArrastraRegla) {
        // LimiteY must follow the area before FijaOrigen runs, since that places the area upwards
        // from it.
        const int d = Shape1->y() - ArribaInicial;
        Shape->move(Shape->x(), Shape->y() + d);
        LimiteY = Shape->y() + Shape->height();
        FijaOrigen();
        ArrastraRegla = false;
    }
    if (OrigenMovido) {
        FijaOrigen();
        OrigenMovido = false;
    }
    if (CtlSel)
        LeeCampo(CtlSel);
    // The drag does not write the new size to the record, so it is read here, before Zona and
    // CtlBorde are cleared.
    if (CtlBorde && (Zona & (1 | 2)))
        LeeCampo(CtlBorde);
    if (PidePropiedades) {
        PidePropiedades = false;
        AbrirPropiedades = true;
        tim->start();
    }
    // CtlSel is kept after the release: the properties timer and a double click both need it.
    Redimensiona = false;
    Moviendo = false;
    Zona = 0;
    CtlBorde = nullptr;
    unsetCursor();
}

void LienzoEtiqueta::SueltaPuntero()
{
    unsetCursor();
    CtlSel = nullptr;
    CtlBorde = nullptr;
}

void LienzoEtiqueta::QuitaSiFuera(QWidget *c)
{
    if (Lista.NumCampos() == 0 || CampoDeControl(c) < 0)
        return;
    // Outside means wholly past the trash line, above the frame, to the right of it, or with the
    // bottom in the window's last 20 dots or below. With the trash line at 4, a box 30 wide at -30
    // ends at 0 and is removed.
    const int derecha = c->x() + c->width(), abajo = c->y() + c->height();
    const QRect marco = Shape1->geometry();
    if (derecha < basura->X1 || abajo < marco.top() || c->x() > marco.left() + marco.width() ||
        abajo > window()->height() - 20)
        QuitaCampo(c);
}

void LienzoEtiqueta::GiraCampo(QWidget *c)
{
    const int i = CampoDeControl(c);
    if (i < 0)
        return;
    c->hide();
    // The box is read first, so that the turn starts from the place where it stands now.
    LeeCampo(c);
    const int tag = Tag(c);
    CampoEtq &r = Lista.Campo(i);
    // Only the rotation changes; X and Y stay, so the field swings about its anchor. Texts and
    // lines go 0, 1, 2, 3 and back to 0, barcodes turn by a half, and frames are just placed
    // again.
    if (esTexto(tag) || esLinea(tag))
        Lista.Cambia(r.Rotacion, (r.Rotacion + 1) % 4);
    else if (esBarras(tag))
        Lista.Cambia(r.Rotacion, (r.Rotacion + 2) % 4); // 0 and 2, or 1 and 3
    ColocaCampo(i);
    c->show();
}

void LienzoEtiqueta::MuestraPosicion(double x, double y)
{
    lbPos->setText(lectura(x, y));
}

void LienzoEtiqueta::MuestraDesplaza(double x, double y)
{
    const QString t = lectura(x, y);
    LbMov->setText(t.isEmpty() ? t : u">>"_s + t);
}

void LienzoEtiqueta::EditarCampo()
{
    int i = CampoDeControl(CtlSel);
    if (i < 0)
        return;
    const CampoEtq antes = Lista.Campo(i);
    QVariantList datos = DatosDe(antes);
    EdiCampo dlg(window());
    dlg.DatosCampo(true, Lista.JuegoTextos, datos);
    dlg.exec();
    if (!dlg.ResultCampo(datos))
        return;
    const CampoEtq nuevo = CampoDe(datos);
    if (TipoControl(nuevo.Tipo) != TipoControl(antes.Tipo)) {
        // The field changes pool: refused before anything is removed when
        // the new pool has no free control.
        const auto enPool =
            std::count_if(Lista.Campos().cbegin(), Lista.Campos().cend(), [&](const CampoEtq &c) {
                return TipoControl(c.Tipo) == TipoControl(nuevo.Tipo);
            });
        // A count equal to the capacity is already full: the field being changed is not in it, as
        // it still sits in the old pool.
        if (enPool >= CapacidadControl(nuevo.Tipo)) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10486), Dialogos::vbCritical);
            return;
        }
        // Removing clears CtlSel and shifts the indexes, so both are set anew: the field goes to
        // the end of the list, with a control from the other pool.
        QuitaCampo(CtlSel);
        AgregarCampo(CampoNuevo(nuevo.Tipo, nuevo.NumTexto));
        i = Lista.NumCampos() - 1;
        CtlSel = ControlDe(i);
        Lista.Modificado = true;
    }
    // Every edit marks the format changed, also one that keeps the box.
    Lista.Cambia(Lista.Campo(i), nuevo);
    ColocaCampo(i);
}

void LienzoEtiqueta::mousePressEvent(QMouseEvent *ev)
{
    RatonAbajo(boton(ev->button()),
               mayusculas(ev->modifiers()),
               int(ev->position().x()),
               int(ev->position().y()));
}

void LienzoEtiqueta::mouseMoveEvent(QMouseEvent *ev)
{
    RatonMueve(boton(ev->buttons()),
               mayusculas(ev->modifiers()),
               int(ev->position().x()),
               int(ev->position().y()));
}

void LienzoEtiqueta::mouseReleaseEvent(QMouseEvent *ev)
{
    // A release passes the button that came up, which Qt no longer includes in buttons().
    RatonArriba(boton(ev->button()),
                mayusculas(ev->modifiers()),
                int(ev->position().x()),
                int(ev->position().y()));
}

void LienzoEtiqueta::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt sends this event in place of the second press, so no drag starts. CtlSel is left from the
    // first click.
    if (CtlSel)
        GiraCampo(CtlSel);
}
