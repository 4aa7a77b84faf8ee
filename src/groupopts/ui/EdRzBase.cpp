/*
 * Builds a window that edits the header lines of a ticket on a drawing of it, and moves the lines
 * smoothly whenever the layout changes. The constructor creates the widgets, a derived constructor
 * then calls ponerCuerpo and last terminar, which needs the derived class's virtual functions.
 * Focus, keys, sample clicks and buttons all act on m_lineaActual or m_lineasArriba and then call
 * Recolocar. Recolocar only writes destinations; Tim_Timer moves the widgets towards them. A
 * line's size is stored nowhere but in the control's own font and effect, read back through tamDe.
 */
#include "EdRzBase.h"

#include "Dispositivo.h"
#include "ImprTerm.h"
#include "Reloj.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>

#include <cmath>

using CabeceraTicket::Cabecera;

namespace {

constexpr double kPaso = 0.6; // share of the remaining way covered per step
constexpr int kMargen = 8;
constexpr int kAnchoBoton = 40;
constexpr int kAltoMuestra = 36; // a sample panel
constexpr int kCodigoArriba = 38;
constexpr int kCodigoAbajo = 40;
constexpr int kShiftCtrl = 2;
constexpr int kShiftAlt = 4;

QPushButton *dibujo(QPushButton *b, QStyle::StandardPixmap p, const QString &tag)
{
    b->setText(QString());
    b->setIcon(b->style()->standardIcon(p));
    b->setToolTip(tag);
    b->setFixedSize(kAnchoBoton, kAnchoBoton);
    b->setFocusPolicy(Qt::NoFocus); // the focus stays on the current line
    return b;
}

// The colour goes into the palette's Window role, which a child widget paints only with
// autoFillBackground on, so the frames passed here have it switched on first.
void ponerFondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

EdRzBase::EdRzBase(const QString &caption, const Diseno &diseno, QWidget *parent)
    : DialogoDispositivo(caption, QStringLiteral("Cancelar"), parent)
    , m_diseno(diseno)
    , m_lineasArriba(CabeceraTicket::numLineas(diseno.familia))
{
    const int n = CabeceraTicket::numLineas(diseno.familia);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    ponerFondo(Shape1, Qt::white);
    // The outline reaches kMargen beyond the lines on both sides: lines at 72 and 189 wide give a
    // frame at 64 that is 205 wide.
    Shape1->setGeometry(diseno.izquierda - kMargen,
                        diseno.shapeTop,
                        diseno.anchoLinea + 2 * kMargen,
                        diseno.shapeAlto);

    cuerpo = new QFrame(this);
    cuerpo->setObjectName(QStringLiteral("cuerpo"));
    cuerpo->setAutoFillBackground(true);
    ponerFondo(cuerpo, Qt::white);

    const QColor tooltip = palette().color(QPalette::ToolTipBase);
    for (int i = 0; i < n; ++i) {
        auto *l = new ImprTerm(this);
        l->setObjectName(QStringLiteral("LinTk_%1").arg(i));
        l->setBackColor(tooltip);
        l->resize(diseno.anchoLinea, l->height());
        // A hidden widget hears of its new size only when shown, and the line
        // computes its character capacity from that size: tell it now, before
        // any text is put in.
        QResizeEvent ancho(l->size(), QSize());
        QCoreApplication::sendEvent(l, &ancho);
        // The captured i is the line's index in LinTk, so the order of that vector must not change
        // once these connections exist.
        connect(l, &ImprTerm::GotFocus, this, [this, i] { focoEn(i); });
        connect(l, &ImprTerm::LostFocus, this, [this, i] { focoFuera(i); });
        connect(l, &ImprTerm::KeyDown, this, [this, i](int c, int s) { tecla(i, c, s); });
        l->Base()->installEventFilter(this);
        if (i > 0)
            setTabOrder(LinTk.back(), l);
        LinTk.push_back(l);
    }

    for (int k = 0; k < diseno.muestras; ++k) {
        auto *p = new QFrame(this);
        p->setObjectName(QStringLiteral("panMues_%1").arg(k));
        p->setFrameShape(QFrame::StyledPanel);
        p->setAutoFillBackground(true);
        // Panels stand 44 pixels apart: with shapeTop 32 their tops are 32, 76, 120 and so on.
        // With izquierda 72 each is 48 wide and ends at 56, 8 pixels short of the outline.
        p->setGeometry(kMargen,
                       diseno.shapeTop + k * (kAltoMuestra + kMargen),
                       diseno.izquierda - 3 * kMargen,
                       kAltoMuestra);
        // A click beside the sample text lands on the panel and is caught by eventFilter; one on
        // the text arrives through Click below. Both end in muestraElegida.
        p->installEventFilter(this);
        auto *m = new ImprTerm(p);
        m->setObjectName(QStringLiteral("Mues_%1").arg(k));
        m->setAutoWidth(true);
        m->Base()->setFocusPolicy(Qt::NoFocus);
        m->setTexto(QStringLiteral("Abc"));
        connect(m, &ImprTerm::Click, this, [this, k] { muestraElegida(k); });
        panMues.push_back(p);
        Mues.push_back(m);
    }

    const int xBotones = diseno.izquierda + diseno.anchoLinea + 3 * kMargen;
    LinArba = dibujo(new QPushButton(this), QStyle::SP_ArrowUp, QStringLiteral("TXT3944"));
    LinArba->setObjectName(QStringLiteral("LinArba"));
    LinAbjo = dibujo(new QPushButton(this), QStyle::SP_ArrowDown, QStringLiteral("TXT3943"));
    LinAbjo->setObjectName(QStringLiteral("LinAbjo"));
    connect(LinArba, &QPushButton::clicked, this, &EdRzBase::masArriba);
    connect(LinAbjo, &QPushButton::clicked, this, &EdRzBase::menosArriba);
    dibujo(Guardar, QStyle::SP_DialogSaveButton, QStringLiteral("TXT3941"));
    dibujo(ATodas, QStyle::SP_DialogApplyButton, QStringLiteral("TXT3942"));
    dibujo(Cancel, QStyle::SP_DialogCancelButton, QStringLiteral("TXT0013"));
    int y = diseno.shapeTop;
    for (QPushButton *b : {LinArba, LinAbjo, Guardar, ATodas, Cancel}) {
        b->move(xBotones, y);
        // Buttons follow each other at 48 pixels, with 16 more after LinAbjo to set the two arrows
        // apart: from 32 they stand at 32, 80, 144, 192 and 240.
        y += kAnchoBoton + kMargen + (b == LinAbjo ? 2 * kMargen : 0);
    }
    // The height takes whichever reaches lower, the outline or the column of buttons. It has to be
    // final before terminar, because Recolocar may centre the block on height().
    setFixedSize(xBotones + kAnchoBoton + 2 * kMargen,
                 qMax(diseno.shapeTop + diseno.shapeAlto, y) + 2 * kMargen);

    Tim = new QTimer(this);
    Tim->setObjectName(QStringLiteral("Tim"));
    Tim->setInterval(Intervalo);
    connect(Tim, &QTimer::timeout, this, &EdRzBase::Tim_Timer);
}

EdRzBase::~EdRzBase()
{
    // The children go after this: a line losing the focus then must not
    // reach the samples, which may be gone already.
    for (ImprTerm *l : LinTk)
        disconnect(l, nullptr, this, nullptr);
}

// Has to run before terminar, which takes the body's position as the start of its glide.
void EdRzBase::ponerCuerpo(const std::vector<LineaCuerpo> &lineas)
{
    // Centres the body on the lines even where it is the wider one: 72 + (189 - 201) / 2 puts it
    // at 66.
    const int x = m_diseno.izquierda + (m_diseno.anchoLinea - m_diseno.cuerpoAncho) / 2;
    cuerpo->setGeometry(x, m_diseno.shapeTop, m_diseno.cuerpoAncho, m_diseno.cuerpoAlto);
    std::vector<ImprTerm *> controles;
    int alto = 0;
    for (const LineaCuerpo &l : lineas) {
        auto *c = new ImprTerm(cuerpo);
        c->setObjectName(l.nombre);
        c->setAutoWidth(true);
        c->Base()->setFocusPolicy(Qt::NoFocus);
        c->setBackColor(Qt::white);
        c->setFuente(l.fuente);
        c->setEfecto(l.efecto);
        c->setTexto(l.texto);
        // The height is read only after font, effect and text are set, since the control's size
        // can depend on them.
        alto += c->height();
        controles.push_back(c);
    }
    // The lines spread evenly over the body's height.
    const int hueco = qMax(0, (m_diseno.cuerpoAlto - alto) / int(lineas.size() + 1));
    // There is one gap more than there are lines, above the first and below the last included: six
    // lines totalling 84 pixels in a body of 105 leave 21 / 7 = 3. Lines too tall for the body get
    // no gap and run over its lower edge.
    int y = hueco;
    for (std::size_t i = 0; i < controles.size(); ++i) {
        ImprTerm *c = controles[i];
        c->move(lineas[i].derecha ? m_diseno.cuerpoAncho - c->width() - 2 : 2, y);
        y += c->height() + hueco;
    }
}

QString EdRzBase::fechaMuestra()
{
    return QLocale().toString(Reloj::ahora(), QStringLiteral("    dd-MMM-yy     hh:mm")).toUpper();
}

// To be called once, as the last step of the derived constructor: it uses ponerTam and
// tamDeMuestra, and a second call would append to m_top and m_left again.
void EdRzBase::terminar()
{
    traducir();
    // Taken while no line is highlighted yet; focoFuera restores this colour.
    m_colorNormal = LinTk[0]->BackColor();
    for (std::size_t k = 0; k < Mues.size(); ++k) {
        ponerTam(Mues[k], tamDeMuestra(int(k)));
        QFrame *p = panMues[k];
        Mues[k]->move((p->width() - Mues[k]->width()) / 2, (p->height() - Mues[k]->height()) / 2);
    }
    // The designed places, from which everything glides.
    const int n = int(LinTk.size());
    int y = m_diseno.shapeTop + kMargen;
    for (int i = 0; i < n; ++i) {
        ponerTam(LinTk[std::size_t(i)], 0);
        LinTk[std::size_t(i)]->move(m_diseno.izquierda, y);
        m_top.push_back(y);
        m_left.push_back(m_diseno.izquierda);
        y += LinTk[std::size_t(i)]->height() + kMargen;
    }
    m_destTop = m_top;
    m_destLeft = m_left;
    // The body starts where it already stands; the Recolocar below gives it a new destination.
    m_cuerpoTop = m_cuerpoDestino = cuerpo->y();
    Shape1->lower();
    Recolocar();
    // The timer keeps running from here on, so a later change only has to set new destinations.
    Tim->start();
}

QPoint EdRzBase::destinoLinea(int i) const
{
    return QPoint(int(std::lround(m_destLeft[std::size_t(i)])),
                  int(std::lround(m_destTop[std::size_t(i)])));
}

void EdRzBase::Recolocar()
{
    const int n = int(LinTk.size());
    const int hueco = m_diseno.hueco;
    double y = 0;
    for (int i = 0; i < n; ++i) {
        if (i == m_lineasArriba) {
            if (i > 0)
                y += hueco;
            m_cuerpoDestino = y;
            y += m_diseno.cuerpoAlto + hueco;
        }
        const qint16 t = tamDe(LinTk[std::size_t(i)]);
        m_destTop[std::size_t(i)] = y;
        m_destLeft[std::size_t(i)] = m_diseno.izquierda + sangria(t);
        y += LinTk[std::size_t(i)]->height() + espacio(t);
    }
    // With every line on top the loop never meets the index m_lineasArriba, so the body is placed
    // here, below the last line.
    if (m_lineasArriba == n) {
        y += hueco;
        m_cuerpoDestino = y;
        y += m_diseno.cuerpoAlto;
    }
    const double desde = m_diseno.centrarEnVentana ? 0 : m_diseno.shapeTop;
    const double alto = m_diseno.centrarEnVentana ? height() : m_diseno.shapeAlto;
    // A block taller than the space gives a negative half, so it sticks out equally above and
    // below.
    const double desplazamiento = desde + (alto - y) / 2;
    for (double &d : m_destTop)
        d += desplazamiento;
    m_cuerpoDestino += desplazamiento;
}

void EdRzBase::Tim_Timer()
{
    for (std::size_t i = 0; i < LinTk.size(); ++i) {
        m_top[i] += (m_destTop[i] - m_top[i]) * kPaso;
        m_left[i] += (m_destLeft[i] - m_left[i]) * kPaso;
        LinTk[i]->move(int(std::lround(m_left[i])), int(std::lround(m_top[i])));
    }
    m_cuerpoTop += (m_cuerpoDestino - m_cuerpoTop) * kPaso;
    cuerpo->move(cuerpo->x(), int(std::lround(m_cuerpoTop)));
}

// The result of leer must hold at least as many lines as LinTk, since it is indexed without a
// check. Recolocar comes last because it needs the heights that the new sizes give.
void EdRzBase::LeerCabecera(const QString &texto)
{
    const Cabecera c = CabeceraTicket::leer(m_diseno.familia, texto);
    m_lineasArriba = c.lineasArriba;
    for (std::size_t i = 0; i < LinTk.size(); ++i) {
        ponerTam(LinTk[i], c.lineas[i].tam);
        LinTk[i]->setTexto(c.lineas[i].texto);
    }
    Recolocar();
}

QString EdRzBase::TextoCabecera() const
{
    Cabecera c;
    c.lineasArriba = m_lineasArriba;
    for (const ImprTerm *l : LinTk)
        c.lineas.push_back({tamDe(l), l->Texto()});
    return CabeceraTicket::construir(m_diseno.familia, c);
}

void EdRzBase::cargar(Dispositivo &d)
{
    LeerCabecera(d.RazonSo);
    LinTk[0]->setFocus();
}

void EdRzBase::guardar(Dispositivo &d) const
{
    d.RazonSo = TextoCabecera();
}

void EdRzBase::enfocar(int i)
{
    LinTk[std::size_t(i)]->setFocus();
}

void EdRzBase::focoEn(int i)
{
    ImprTerm *l = LinTk[std::size_t(i)];
    l->setBackColor(m_colorResalte);
    // A negative sample number turns into a huge unsigned one, so the one comparison below rejects
    // it as well.
    const std::size_t k = std::size_t(muestraDe(tamDe(l)));
    if (k < Mues.size()) {
        Mues[k]->setBackColor(Qt::white);
        ponerFondo(panMues[k], Qt::white);
    }
    m_lineaActual = i;
}

// Undoes focoEn, and finds the sample through the line's present size. It therefore has to run
// before a size change: going from size 1 to 3, a later call would clear sample 3 and leave sample
// 1 white. m_lineaActual stays as it is, so buttons and samples still know their line.
void EdRzBase::focoFuera(int i)
{
    ImprTerm *l = LinTk[std::size_t(i)];
    l->setBackColor(m_colorNormal);
    const std::size_t k = std::size_t(muestraDe(tamDe(l)));
    if (k < Mues.size()) {
        const QColor fondo = palette().color(QPalette::Window);
        ponerFondo(panMues[k], fondo);
        Mues[k]->setBackColor(fondo);
    }
}

void EdRzBase::muestraElegida(int k)
{
    // The line may have kept the focus: the sample it highlights changes.
    focoFuera(m_lineaActual);
    ponerTam(LinTk[std::size_t(m_lineaActual)], tamDeMuestra(k));
    Recolocar();
    enfocar(m_lineaActual);
    // Setting the focus on a line that already has it raises no focus event, so the highlight is
    // renewed directly. Doing it twice only sets the same colours again.
    focoEn(m_lineaActual);
}

// The first line below the body moves above it. The count stays between 0 and the number of lines,
// and at the limit the call only returns the focus to the current line.
void EdRzBase::masArriba()
{
    if (m_lineasArriba < int(LinTk.size()))
        ++m_lineasArriba;
    Recolocar();
    enfocar(m_lineaActual);
}

void EdRzBase::menosArriba()
{
    if (m_lineasArriba > 0)
        --m_lineasArriba;
    Recolocar();
    enfocar(m_lineaActual);
}

void EdRzBase::tecla(int i, int codigo, int shift)
{
    // shift is a set of bits: Ctrl is tested by its bit, whereas plain arrows need 0, so Shift
    // with an arrow does nothing. The arrows stop at the first and last line without wrapping
    // round.
    const int ultima = int(LinTk.size()) - 1;
    if (codigo == kCodigoArriba) {
        if (shift & kShiftCtrl)
            masArriba();
        else if (shift == 0 && i > 0)
            enfocar(i - 1);
    } else if (codigo == kCodigoAbajo) {
        if (shift & kShiftCtrl)
            menosArriba();
        else if (shift == 0 && i < ultima)
            enfocar(i + 1);
    } else if ((codigo == 70 || codigo == 102) && (shift & kShiftAlt)) {
        // 70 and 102 are the codes of F and f. The focus does not move here, so the highlight is
        // taken off the old size's sample and put on the new one by hand.
        ImprTerm *l = LinTk[std::size_t(i)];
        focoFuera(i);
        ponerTam(l, CabeceraTicket::tamSiguiente(m_diseno.familia, tamDe(l)));
        Recolocar();
        focoEn(i);
    }
}

bool EdRzBase::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        // Alt+F is the window's: the line would also type the letter.
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F && (k->modifiers() & Qt::AltModifier))
            for (std::size_t i = 0; i < LinTk.size(); ++i)
                if (o == LinTk[i]->Base()) {
                    tecla(int(i), 70, kShiftAlt);
                    return true;
                }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        for (std::size_t k = 0; k < panMues.size(); ++k)
            if (o == panMues[k]) {
                muestraElegida(int(k));
                return true;
            }
    }
    return DialogoDispositivo::eventFilter(o, e);
}
