/*
 * Builds a menu row out of two clickable labels and turns their mouse input and the row's own keys
 * into two signals, apuntada and clicked. The handlers share two pieces of state: m_color, which
 * hovering and releasing test before choosing the next colour, and BotonDerecho, which carries the
 * mouse button from a press to the click after it.
 */
#include "OpcionMenu.h"

#include "Dibujos.h"
#include "Pulsable.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

OpcionMenu::OpcionMenu(
    int Index, const QPixmap &icono, const QString &tag, const QColor &reposo, QWidget *parent)
    : QWidget(parent)
    , m_index(Index)
    , m_reposo(reposo)
{
    setObjectName(QStringLiteral("OpcionMenu_%1").arg(Index));
    setFocusPolicy(Qt::StrongFocus);
    imgMnu = new Pulsable(this);
    imgMnu->setObjectName(QStringLiteral("imgMnu_%1").arg(Index));
    imgMnu->setPixmap(icono);
    lbMnu = new Pulsable(tag, this);
    lbMnu->setObjectName(QStringLiteral("lbMnu_%1").arg(Index));
    lbMnu->setFont(Dibujos::Fuente(lbMnu, 14, QFont::DemiBold));
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    fila->addWidget(imgMnu);
    fila->addWidget(lbMnu, 1);

    for (Pulsable *p : {imgMnu, lbMnu}) {
        p->setCursor(Qt::PointingHandCursor);
        p->setMouseTracking(true);
        // Under the pointer the entry lights up, unless it is pressed.
        connect(p, &Pulsable::apuntado, this, [this] {
            // The test keeps a pressed entry red while the pointer moves over it. Once yellow, the
            // text stays so until a press or a call of reposar.
            if (m_color == m_reposo)
                pintar(kAmarillo);
            emit apuntada();
        });
        connect(p, &Pulsable::soltado, this, [this] {
            if (m_color == kRojo)
                pintar(kAmarillo);
        });
    }
    // Any button on the picture presses the entry; on the text only the
    // left one does, the right one opens context menus.
    connect(imgMnu, &Pulsable::pulsado, this, [this] { pintar(kRojo); });
    connect(lbMnu, &Pulsable::pulsado, this, [this](Qt::MouseButton b) {
        BotonDerecho = b == Qt::RightButton;
        if (!BotonDerecho)
            pintar(kRojo);
    });
    connect(imgMnu, &Pulsable::clicked, this, [this] { emit clicked(false); });
    connect(lbMnu, &Pulsable::clicked, this, [this] {
        // Copied and cleared before the signal goes out, so a slot that runs its own event loop,
        // as a context menu does, finds the flag already reset.
        const bool derecho = BotonDerecho;
        BotonDerecho = false;
        emit clicked(derecho);
    });
    // m_color starts as an invalid QColor, so pintar does not take a valid resting colour for the
    // current one and skip it.
    pintar(m_reposo);
}

QString OpcionMenu::texto() const
{
    return lbMnu->text();
}

void OpcionMenu::setTexto(const QString &texto)
{
    lbMnu->setText(texto);
}

QPixmap OpcionMenu::icono() const
{
    return imgMnu->pixmap();
}

void OpcionMenu::reposar()
{
    pintar(m_reposo);
}

void OpcionMenu::pintar(const QColor &c)
{
    if (m_color == c)
        return;
    m_color = c;
    Dibujos::ColorTexto(lbMnu, c);
}

void OpcionMenu::keyPressEvent(QKeyEvent *e)
{
    if (EsTeclaDeEleccion(e)) {
        e->accept();
        emit clicked(false);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Menu:
        e->accept();
        emit clicked(true);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Arrows on the numeric keypad carry KeypadModifier and still count as plain. With Shift,
        // Ctrl or Alt held the key goes on to QWidget.
        if (!(e->modifiers() & ~Qt::KeypadModifier)) {
            e->accept();
            focusNextPrevChild(e->key() == Qt::Key_Down);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

void OpcionMenu::paintEvent(QPaintEvent *)
{
    if (hasFocus()) {
        QPainter p(this);
        Dibujos::PintarFoco(p, rect());
    }
}
