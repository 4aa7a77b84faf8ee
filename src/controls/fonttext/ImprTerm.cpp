/*
 * Shows one line of text as printer dots and lets the user edit it in place. The inner surface
 * receives the events: mouse events go straight out as signals, keys go through teclaAbajo() and
 * caracter(), and an edit ends in setTexto(). A new font or effect first settles the across extent
 * and the capacity, then calls dibujar(), which maps the text and paints it into an image that
 * paintEvent() only copies. m_cursor counts from 1 to one past the last character, and m_tim
 * blinks its bar while the surface has the focus.
 */
#include "ImprTerm.h"

#include "CodigoCp1252.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

using Verlipa::caracterCp1252;
using Verlipa::codigoCp1252;

namespace {

// The original's key codes of the Qt keys a host may act on.
int codigoTecla(int k)
{
    // Qt numbers these keys by their ASCII codes, letters as capitals, so Key_A is 65 and goes out
    // unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) ||
        k == Qt::Key_Space)
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    static const std::pair<int, int> tabla[] = {
        {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
        {Qt::Key_Return, 13},        {Qt::Key_Enter, 13},        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},       {Qt::Key_Alt, 18},          {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},      {Qt::Key_Escape, 27},       {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},      {Qt::Key_End, 35},          {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},          {Qt::Key_Up, 38},           {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},          {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
        {Qt::Key_Semicolon, 186},    {Qt::Key_Equal, 187},       {Qt::Key_Comma, 188},
        {Qt::Key_Minus, 189},        {Qt::Key_Period, 190},      {Qt::Key_Slash, 191},
        {Qt::Key_QuoteLeft, 192},    {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
    };
    for (const auto &[qt, vb] : tabla)
        if (qt == k)
            return vb;
    return 0;
}

int mascaraShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// MouseDown and MouseUp pass the one button that changed; MouseMove passes those held, so left and
// right together give 3.
int boton(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

// Keys that never give a character to type, whatever text Qt gives them.
bool sinCaracter(int k)
{
    switch (k) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return k >= Qt::Key_F1 && k <= Qt::Key_F35;
    }
}

// The printer's letters: accented letters it has, and the plain letter for
// those it has not.
QString mapearLetras(QString t)
{
    // No result is itself a letter of the table, so dibujar() can map an already mapped text again
    // without changing it.
    static const std::pair<char16_t, int> tabla[] = {
        {u'€', 127}, {u'Ñ', 136}, {u'ñ', 137}, {u'Ç', 139}, {u'ç', 160}, {u'á', 'a'}, {u'é', 145},
        {u'í', 'i'}, {u'ó', 'o'}, {u'ú', 'u'}, {u'à', 141}, {u'è', 142}, {u'ì', 'i'}, {u'ò', 'o'},
        {u'ù', 143}, {u'Á', 'A'}, {u'É', 'E'}, {u'Í', 'I'}, {u'Ó', 'O'}, {u'Ú', 'U'}, {u'À', 'A'},
        {u'È', 'E'}, {u'Ì', 'I'}, {u'Ò', 'O'}, {u'Ù', 'U'},
    };
    for (QChar &c : t)
        for (const auto &[letra, codigo] : tabla)
            if (c.unicode() == letra) {
                c = caracterCp1252(codigo);
                break;
            }
    return t;
}

} // namespace

// The drawing surface: keeps its drawing until the next draw or clear, takes
// the focus, the keys and the mouse, and hands them to the control.
class ImprTerm::Superficie : public QWidget
{
public:
    // Must not read the control here: it is still being built, and m_fondo gets its colour only
    // after this surface exists.
    explicit Superficie(ImprTerm *control)
        : QWidget(control)
        , m_control(control)
    {
        setObjectName(QStringLiteral("Base"));
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        // Qt then leaves the background unpainted, so paintEvent() has to cover the whole surface
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage dibujo;

    // Gives the drawing the surface's size. What was drawn stays; new room
    // shows the background.
    void ajustarDibujo()
    {
        if (dibujo.size() == size())
            return;
        QImage nuevo(size(), QImage::Format_RGB32);
        nuevo.fill(m_control->m_fondo);
        QPainter p(&nuevo);
        p.drawImage(0, 0, dibujo);
        // The painter must let go of the image before it is moved.
        p.end();
        dibujo = std::move(nuevo);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_control->m_fondo);
        p.drawImage(0, 0, dibujo);
    }

    void resizeEvent(QResizeEvent *) override { ajustarDibujo(); }

    void keyPressEvent(QKeyEvent *ev) override
    {
        m_control->teclaAbajo(ev->key(), mascaraShift(ev->modifiers()), ev->text());
    }

    void keyReleaseEvent(QKeyEvent *ev) override
    {
        // A held key repeats as presses, which may type again; its repeated releases are dropped,
        // so KeyUp waits for the real release.
        if (!ev->isAutoRepeat())
            m_control->teclaArriba(ev->key(), mascaraShift(ev->modifiers()));
    }

    void focusInEvent(QFocusEvent *) override { m_control->focoDentro(); }
    void focusOutEvent(QFocusEvent *) override { m_control->focoFuera(); }

    void mousePressEvent(QMouseEvent *ev) override
    {
        m_dobleClic = false;
        emit m_control->MouseDown(boton(ev->button()),
                                  mascaraShift(ev->modifiers()),
                                  int(ev->position().x()),
                                  int(ev->position().y()));
    }

    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Qt sends press, release, double-click, release. The first release has raised Click; this
        // flag keeps the second from raising another, though MouseUp still comes.
        m_dobleClic = true;
        emit m_control->DblClick();
    }

    void mouseMoveEvent(QMouseEvent *ev) override
    {
        emit m_control->MouseMove(boton(ev->buttons()),
                                  mascaraShift(ev->modifiers()),
                                  int(ev->position().x()),
                                  int(ev->position().y()));
    }

    void mouseReleaseEvent(QMouseEvent *ev) override
    {
        emit m_control->MouseUp(boton(ev->button()),
                                mascaraShift(ev->modifiers()),
                                int(ev->position().x()),
                                int(ev->position().y()));
        if (ev->button() == Qt::LeftButton && !m_dobleClic &&
            rect().contains(ev->position().toPoint()))
            emit m_control->Click();
        m_dobleClic = false;
    }

private:
    ImprTerm *m_control;
    bool m_dobleClic = false;
};

ImprTerm::ImprTerm(QWidget *parent)
    : QWidget(parent)
    , m_base(new Superficie(this))
    , m_lnCursor(new QWidget(m_base))
    , m_tim(new QTimer(this))
    , m_fondo(palette().color(QPalette::Base))
{
    setFocusProxy(m_base);
    m_lnCursor->setObjectName(QStringLiteral("lnCursor"));
    m_lnCursor->setAutoFillBackground(true);
    QPalette pc = m_lnCursor->palette();
    pc.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    m_lnCursor->setPalette(pc);
    m_lnCursor->hide();
    m_tim->setObjectName(QStringLiteral("Tim"));
    m_tim->setInterval(300);
    // Runs only between focoDentro() and focoFuera(), so the bar does not blink without the focus.
    connect(m_tim, &QTimer::timeout, this, [this] {
        m_lnCursor->setVisible(!m_lnCursor->isVisible());
    });

    m_base->setGeometry(rect());
    ponerCursor();
    // ponerCursor() ends by showing the bar, and the new control has no focus yet.
    m_lnCursor->hide();
    calcularCapacidad();
    fijarTransversal();
    dibujar();
}

ImprTerm::~ImprTerm() = default;

QWidget *ImprTerm::Base() const
{
    return m_base;
}

QSize ImprTerm::sizeHint() const
{
    return size();
}

int ImprTerm::extensionAlo() const
{
    return girado() ? height() : width();
}

void ImprTerm::cambiada(const char *nombre)
{
    emit PropiedadCambiada(QString::fromLatin1(nombre));
}

void ImprTerm::dibujar()
{
    m_texto = mapearLetras(m_texto);
    const int w = celdaAncho(), h = celdaAlto();
    // With AutoWidth set, resizeEvent() makes no redraw of its own, so this resize does not lead
    // back here.
    if (m_autoWidth)
        ajustarLargo();
    // A hidden control gets no resize events: the drawing takes the size here.
    m_base->ajustarDibujo();
    QImage &img = m_base->dibujo;
    img.fill(m_fondo);
    if (!m_texto.isEmpty()) {
        const QRgb tinta = palette().color(QPalette::Text).rgb();
        const int ancho = int(m_texto.size()) * w;
        for (int i = 0; i < m_texto.size(); ++i) {
            // A character without a printer code gives an index out of range: a blank cell.
            const int codigo = codigoCp1252(m_texto[i]);
            // Glyphs count from the blank, code 32: 'A' (65) is glyph 33. Codes below 32 also turn
            // negative, and dot() refuses them.
            const auto c = qint16(codigo < 0 ? -1 : codigo - 32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!m_fnt.dot(m_fuente, qint16(x), qint16(y), c))
                        continue;
                    const int col = i * w + x;
                    int px = col, py = y;
                    // At rotation 1 the line runs downwards: with 7 by 7 cells, column 1 of the
                    // third character is col 15, and its top row lands at px 6, py 15.
                    switch (m_rotacion) {
                    case 1:
                        px = h - 1 - y;
                        py = col;
                        break;
                    case 2:
                        px = ancho - 1 - col;
                        py = h - 1 - y;
                        break;
                    case 3:
                        px = y;
                        py = ancho - 1 - col;
                        break;
                    default:
                        break;
                    }
                    // setPixel() needs a point inside the image, so dots past an edge are dropped.
                    if (img.valid(px, py))
                        img.setPixel(px, py, tinta);
                }
        }
    }
    m_base->update();
}

void ImprTerm::calcularCapacidad()
{
    const int w = celdaAncho();
    m_capacidad = w > 0 ? extensionAlo() / w : 0;
    // 70 pixels hold ten cells of 7. Shrinking to 50 leaves room for seven: a ten-character text
    // loses its last three and the caret goes to 8, after the last one kept.
    if (!m_autoWidth && m_texto.size() > m_capacidad) {
        m_texto.truncate(m_capacidad);
        m_cursor = m_capacidad + 1;
    }
}

void ImprTerm::redimensionar(int ancho, int alto)
{
    resize(ancho, alto);
    // A resize while the control is hidden, or during the resize that shows
    // it, reaches no resize event: the surface follows here too.
    m_base->setGeometry(rect());
}

// The across extent belongs to the font and effect, so a height set by the host on an unturned
// control is put back to the cell height.
void ImprTerm::fijarTransversal()
{
    // resize() on a visible control calls resizeEvent() at once; the flag keeps that nested call
    // from coming back in here.
    m_dimensionando = true;
    const int h = celdaAlto();
    if (girado())
        redimensionar(h, height());
    else
        redimensionar(width(), h);
    m_dimensionando = false;
}

void ImprTerm::ajustarLargo()
{
    // An empty text keeps the length of one cell, so there is still room for the caret.
    const int largo = celdaAncho() * int(m_texto.isEmpty() ? 1 : m_texto.size());
    if (girado())
        redimensionar(width(), largo);
    else
        redimensionar(largo, height());
}

void ImprTerm::ponerCursor()
{
    const int w = celdaAncho();
    // Caret 3 on 7-pixel cells starts at 14. With a two-character text it stands at the end and
    // moves back to 12.
    int l = w * (m_cursor - 1);
    if (m_cursor > m_texto.size() && !m_texto.isEmpty())
        l -= 2; // after the last character the bar covers its spacing columns
    const int t = m_sobrescribir ? w + 1 : 2;
    const int sw = m_base->width(), sh = m_base->height();
    switch (m_rotacion) {
    case 1:
        m_lnCursor->setGeometry(0, l, sw, t);
        break;
    case 2:
        m_lnCursor->setGeometry(sw - (l + t), 0, t, sh);
        break;
    case 3:
        m_lnCursor->setGeometry(0, sh - (l + t), sw, t);
        break;
    default:
        m_lnCursor->setGeometry(l, 0, t, sh);
        break;
    }
    m_lnCursor->show();
}

// ponerCursor() shows the bar, so without this test a property change would leave it standing in
// an unfocused control.
void ImprTerm::ponerCursorSiFoco()
{
    if (m_base->hasFocus())
        ponerCursor();
}

void ImprTerm::setTexto(const QString &t)
{
    m_texto = t;
    if (!m_autoWidth && m_texto.size() > m_capacidad)
        m_texto.truncate(m_capacidad);
    // One past the end is a valid place: three characters allow 1 to 4.
    m_cursor = qMin(m_cursor, int(m_texto.size()) + 1);
    dibujar();
    cambiada("Texto");
}

void ImprTerm::setFuente(int fnt)
{
    if (fnt == m_fuente)
        return;
    m_fuente = qint16(fnt >= 0 && fnt < LblFnt::NmFnt ? fnt : 0);
    // The order matters: the capacity may cut the text, and the drawing must show what is left.
    // With efNORMAL, font 3 has 9-pixel cells, so 70 pixels hold seven.
    fijarTransversal();
    calcularCapacidad();
    dibujar();
    ponerCursorSiFoco();
    cambiada("Font");
}

void ImprTerm::setEfecto(int e)
{
    if (e == m_efecto)
        return;
    m_efecto = tpEfecto(e >= efNORMAL && e <= efGRANDE ? e : efNORMAL);
    // Has to precede the steps below, since they measure through m_fnt: font 0 goes from 7 to 14
    // pixels wide with efGRANDE.
    m_fnt.setEfecto(m_efecto);
    fijarTransversal();
    calcularCapacidad();
    dibujar();
    ponerCursorSiFoco();
    cambiada("Efecto");
}

void ImprTerm::setRotacion(int r)
{
    // C++ remainders keep the sign: -1 % 4 is -1, and adding 4 gives 3; 5 gives 1, then 5, then 1.
    const int nueva = ((r % 4) + 4) % 4;
    // The along and across extents stay what they were. The new rotation is
    // stored first, so the resizes below already fix the across extent and
    // the capacity by it.
    const int alo = extensionAlo();
    const int trans = girado() ? width() : height();
    m_rotacion = qint16(nueva);
    if (girado())
        redimensionar(trans, alo);
    else
        redimensionar(alo, trans);
    dibujar();
    ponerCursorSiFoco();
    cambiada("Rotacion");
}

void ImprTerm::setAutoWidth(bool a)
{
    m_autoWidth = a;
    if (a)
        ajustarLargo();
    cambiada("AutoWidth");
}

void ImprTerm::setBackColor(const QColor &c)
{
    m_fondo = c;
    dibujar();
    cambiada("BackColor");
}

void ImprTerm::setFicheroFont(const QString &p)
{
    m_fnt.setFicheroFont(p);
}

void ImprTerm::resizeEvent(QResizeEvent *)
{
    m_base->setGeometry(rect());
    if (!m_dimensionando)
        fijarTransversal();
    if (!m_autoWidth) {
        const qsizetype antes = m_texto.size();
        calcularCapacidad();
        // A longer control needs no redraw, as the surface keeps its dots and fills the new room;
        // a cut text does.
        if (m_texto.size() != antes) {
            dibujar();
            ponerCursorSiFoco();
        }
    }
    cambiada("Width");
    cambiada("Height");
}

void ImprTerm::changeEvent(QEvent *ev)
{
    if (ev->type() == QEvent::EnabledChange)
        cambiada("Enabled");
    QWidget::changeEvent(ev);
}

// Right, Left and Delete with nothing to act on are passed to the host as KeyDown, like the other
// keys not handled here. The same press may then type its text. Text 0x7F is held back, since code
// 127 is the printer's € and would be inserted.
void ImprTerm::teclaAbajo(int tecla, int shift, const QString &texto)
{
    const int len = int(m_texto.size());
    bool consumida = true;
    switch (tecla) {
    case Qt::Key_Right:
        if (m_cursor <= len) {
            ++m_cursor;
            ponerCursor();
        } else
            consumida = false;
        break;
    case Qt::Key_Left:
        if (m_cursor > 1) {
            --m_cursor;
            ponerCursor();
        } else
            consumida = false;
        break;
    case Qt::Key_Delete:
        if (m_cursor <= len) {
            setTexto(QString(m_texto).remove(m_cursor - 1, 1));
            ponerCursor();
        } else
            consumida = false;
        break;
    case Qt::Key_Insert:
        m_sobrescribir = !m_sobrescribir;
        ponerCursor();
        break;
    default:
        consumida = false;
        break;
    }
    if (!consumida) {
        m_teclaPasada = true;
        emit KeyDown(codigoTecla(tecla), shift);
    }
    // The character the key types, as the original's key-press step sees it.
    if (!texto.isEmpty() && !sinCaracter(tecla) && texto[0].unicode() != 0x7F) {
        // A character Windows-1252 has no code for reaches the host as "?".
        const int codigo = codigoCp1252(texto[0]);
        if (codigo < 0)
            emit KeyPress('?');
        else
            caracter(codigo);
    }
}

void ImprTerm::teclaArriba(int tecla, int shift)
{
    // While no press has been passed to the host, releases are kept from it too.
    if (!m_teclaPasada)
        return;
    m_teclaPasada = false;
    emit KeyUp(codigoTecla(tecla), shift);
}

void ImprTerm::caracter(int codigo)
{
    const int len = int(m_texto.size());
    QString nuevo = m_texto;
    // With the caret at 3 in "abc", index 1 is removed, leaving "ac" and the caret at 2.
    if (codigo == 8 && m_cursor > 1) {
        nuevo.remove(m_cursor - 2, 1);
        --m_cursor;
    } else if (codigo >= 32 && (len < m_capacidad || m_autoWidth)) {
        if (m_sobrescribir && m_cursor <= len)
            nuevo[m_cursor - 1] = caracterCp1252(codigo);
        else
            nuevo.insert(m_cursor - 1, caracterCp1252(codigo));
        ++m_cursor;
    } else {
        // What was not used goes to the host: control codes, a backspace at the start, and
        // characters for a full line without AutoWidth.
        emit KeyPress(codigo);
        return;
    }
    setTexto(nuevo);
    ponerCursor();
}

void ImprTerm::focoDentro()
{
    m_tim->start();
    ponerCursor();
    emit GotFocus();
}

void ImprTerm::focoFuera()
{
    // The timer has to stop too: its next tick would show the hidden bar again.
    m_tim->stop();
    m_lnCursor->hide();
    emit LostFocus();
}
