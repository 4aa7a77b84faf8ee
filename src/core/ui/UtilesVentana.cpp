#include "UtilesVentana.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace Utiles {

void SelTexto(QWidget *caja)
{
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        l->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(caja))
        s->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(caja)) {
        if (c->lineEdit())
            c->lineEdit()->selectAll();
    } else if (auto *t = qobject_cast<QTextEdit *>(caja))
        t->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        p->selectAll();
}

int BordeInf(const QWidget *c)
{
    return c ? c->y() + c->height() : 0;
}

int BordeDer(const QWidget *c)
{
    return c ? c->x() + c->width() : 0;
}

namespace {
double twipsPorPixel(bool horizontal)
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const double ppp = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 0;
    return ppp > 0 ? 1440.0 / ppp : 15.0;
}
} // namespace

double TwipsPixelX()
{
    return twipsPorPixel(true);
}

double TwipsPixelY()
{
    return twipsPorPixel(false);
}

void AjustaHoriz(int anchoContenedor, QWidget *control)
{
    if (control)
        control->move((anchoContenedor - control->width()) / 2, control->y());
}

QMargins MarcoVentana(const QWidget *ventana)
{
    if (!ventana || !ventana->isWindow())
        return {};
    const QRect f = ventana->frameGeometry();
    const QRect g = ventana->geometry();
    const QMargins real(
        g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // A frame with its title bar is what the window system says it is.
    if (real.top() > real.left())
        return real;
    const Qt::WindowFlags flags = ventana->windowFlags();
    const Qt::WindowType tipo = ventana->windowType();
    // A maximised window is fitted by the window system, frame and all.
    if (flags.testFlag(Qt::FramelessWindowHint) || tipo == Qt::Popup || tipo == Qt::ToolTip ||
        tipo == Qt::SplashScreen || tipo == Qt::Desktop ||
        (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return real;
    // No title bar yet: the window is not shown, or the platform reports
    // bare borders. The title bar and borders the style draws stand in.
    const QStyle *st = ventana->style();
    const int borde =
        std::max(real.left(), st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana));
    const int titulo = st->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, ventana);
    return {borde, titulo + borde, borde, borde};
}

int AltoSinMarco(const QWidget *ventana, int alto)
{
    const QMargins m = MarcoVentana(ventana);
    return alto - m.top() - m.bottom();
}

namespace {

// The rectangle moved, first left and up, then right and down, as far as
// it takes to lie inside the area (or start at its top left corner when
// larger than it).
QRect dentroDe(QRect f, const QRect &area)
{
    if (f.right() > area.right())
        f.moveRight(area.right());
    if (f.bottom() > area.bottom())
        f.moveBottom(area.bottom());
    if (f.left() < area.left())
        f.moveLeft(area.left());
    if (f.top() < area.top())
        f.moveTop(area.top());
    return f;
}

// The available area of the screen a window is on.
QRect areaLibre(const QWidget *ventana)
{
    const QScreen *s = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// Shrinks a window whose frame (margins m around it) is larger than the area.
void reducir(QWidget *ventana, const QRect &area, const QMargins &m)
{
    const QSize maximo = area.size().shrunkBy(m);
    if (ventana->width() > maximo.width() || ventana->height() > maximo.height())
        ventana->resize(ventana->size().boundedTo(maximo));
}

// Keeps a shown window's frame on the available area of its screen. The
// window's position is where its frame starts: the frame the window system
// has drawn, or the one it is still to draw around the client area at the
// place the opener gave the window, so a window that fits is not moved.
void Encajar(QWidget *ventana)
{
    if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = areaLibre(ventana);
    if (area.isEmpty())
        return;
    const QMargins m = MarcoVentana(ventana);
    reducir(ventana, area, m);
    const QRect f(ventana->pos(), ventana->size().grownBy(m));
    const QRect dentro = dentroDe(f, area);
    if (dentro.topLeft() != f.topLeft())
        ventana->move(dentro.topLeft());
}

} // namespace

void AjustaVentana(QWidget *ventana, int modo)
{
    if (!ventana)
        return;
    const QRect area = areaLibre(ventana);
    if (area.isEmpty())
        return;
    if (modo == 1)
        reducir(ventana, area, MarcoVentana(ventana));
    const QRect f = dentroDe(ventana->geometry().marginsAdded(MarcoVentana(ventana)), area);
    // move() places the frame where the window system draws one, and the
    // client area where it does not yet.
    const QRect ahora = ventana->geometry().marginsAdded(MarcoVentana(ventana));
    if (f.topLeft() != ahora.topLeft())
        ventana->move(ventana->pos() + (f.topLeft() - ahora.topLeft()));
}

Qt::WindowFlags FlagsPropia(Qt::WindowFlags flags)
{
    if ((flags & Qt::WindowType_Mask) != Qt::Window)
        return flags;
    return (flags & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}

void HacerPropia(QWidget *ventana, QWidget *duenno)
{
    if (!duenno)
        return;
    const Qt::WindowFlags flags = FlagsPropia(ventana->windowFlags());
    if (ventana->parentWidget() != duenno || ventana->windowFlags() != flags)
        ventana->setParent(duenno, flags);
}

void MostrarSobre(QWidget *ventana, QWidget *padre)
{
    HacerPropia(ventana, padre);
    ventana->show();
    Encajar(ventana);
    ventana->raise();
    ventana->activateWindow();
}

int AnchoColumna(const QHeaderView *cabecera, int columna, int ancho)
{
    if (!cabecera || !cabecera->model())
        return ancho;
    const QString titulo =
        cabecera->model()->headerData(columna, cabecera->orientation()).toString();
    if (titulo.isEmpty())
        return ancho;
    const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    return std::max(ancho, cabecera->fontMetrics().horizontalAdvance(titulo) + 2 * margen + 2);
}

int AnchoColumna(const QHeaderView *cabecera, int columna, int ancho, const QString &muestra)
{
    const int w = AnchoColumna(cabecera, columna, ancho);
    if (!cabecera || muestra.isEmpty())
        return w;
    // The cells are drawn in the table's font, the header's parent.
    const QWidget *vista = cabecera->parentWidget() ? cabecera->parentWidget() : cabecera;
    return std::max(w, AnchoCelda(vista, muestra));
}

int AnchoCelda(const QWidget *vista, const QString &texto, const QFont *fuente)
{
    // An item's text is inset by the focus frame's margin and one pixel on
    // each side; the grid line takes one more.
    const int margen =
        vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    const QFontMetrics fm = fuente ? QFontMetrics(*fuente) : vista->fontMetrics();
    return fm.horizontalAdvance(texto) + 2 * margen + 1;
}

int AltoFila(const QWidget *vista, int alto)
{
    return qMax(alto, vista->fontMetrics().height() + 4);
}

int AnchoCaja(const QLineEdit *caja, const QString &muestra)
{
    // What the frame and the style take: the box's width less its contents'.
    QStyleOptionFrame opcion;
    opcion.initFrom(caja);
    opcion.rect = caja->rect();
    opcion.lineWidth = caja->hasFrame()
                           ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja)
                           : 0;
    const int contenido =
        caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja).width();
    const QMargins m = caja->textMargins();
    // The line edit keeps two pixels each side of its text, and one for the cursor.
    const int necesita = caja->fontMetrics().horizontalAdvance(muestra) + 2 * 2 + 1 + m.left() +
                         m.right() + (caja->width() - contenido);
    return std::max(caja->width(), necesita);
}

void CancelarConEscape(QAbstractButton *boton)
{
    if (!boton)
        return;
    auto *atajo = new QShortcut(QKeySequence(Qt::Key_Escape), boton);
    atajo->setContext(Qt::WindowShortcut);
    QObject::connect(atajo, &QShortcut::activated, boton, [boton] {
        if (boton->isVisible() && boton->isEnabled())
            boton->click();
    });
}

} // namespace Utiles
