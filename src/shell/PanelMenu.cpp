/*
 * Lays out an optional clickable title over a scrolling column of entries, and provides a frame
 * whose painting is a function handed to it. The constructor ends the column with a stretch, and
 * the other methods rely on it: agregar inserts ahead of it and primeraEntrada steps over it. A
 * click on either part of the title goes out as tituloElegido.
 */
#include "PanelMenu.h"

#include "Dibujos.h"
#include "OpcionMenu.h"
#include "Pulsable.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

PanelMenu::PanelMenu(const QString &nombre,
                     const QString &sufijoTitulo,
                     const QString &tagTitulo,
                     const QPixmap &iconoTitulo,
                     QWidget *parent)
    : QFrame(parent)
{
    setObjectName(nombre);
    // Tracking is set on the panel, the content and the viewport separately, since a widget
    // receives moves with no button held only when its own setting is on.
    setMouseTracking(true);
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(22, 24, 14, 12);
    columna->setSpacing(0);
    // Without a title, imgTtlo and lbTtlo stay null and the scroll area is the only item in the
    // layout.
    if (!tagTitulo.isEmpty()) {
        imgTtlo = new Pulsable(this);
        imgTtlo->setObjectName(QStringLiteral("imgTtlo") + sufijoTitulo);
        imgTtlo->setPixmap(iconoTitulo);
        lbTtlo = new Pulsable(tagTitulo, this);
        lbTtlo->setObjectName(QStringLiteral("lbTtlo") + sufijoTitulo);
        lbTtlo->setWordWrap(true);
        lbTtlo->setFont(Dibujos::Fuente(lbTtlo, 15, QFont::Bold));
        QPalette pal = lbTtlo->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        lbTtlo->setPalette(pal);
        for (Pulsable *p : {imgTtlo, lbTtlo}) {
            p->setCursor(Qt::PointingHandCursor);
            connect(p, &Pulsable::clicked, this, &PanelMenu::tituloElegido);
        }
        // The title's text is where the keyboard finds the way back.
        lbTtlo->setFocusPolicy(Qt::StrongFocus);
        auto *fila = new QHBoxLayout;
        fila->setSpacing(12);
        fila->addWidget(imgTtlo);
        fila->addWidget(lbTtlo, 1);
        columna->addLayout(fila);
        auto *raya = new QFrame(this);
        raya->setFixedHeight(2);
        raya->setAutoFillBackground(true);
        QPalette pr = raya->palette();
        pr.setColor(QPalette::Window, QColor(255, 255, 255, 70));
        raya->setPalette(pr);
        columna->addSpacing(12);
        columna->addWidget(raya);
        columna->addSpacing(14);
    }

    // The entries, in a column that scrolls when it does not fit; the
    // panel's own painting shows through.
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("entradas"));
    contenido->setMouseTracking(true);
    m_entradas = new QVBoxLayout(contenido);
    m_entradas->setContentsMargins(0, 0, 0, 0);
    m_entradas->setSpacing(10);
    m_entradas->addStretch(1);
    m_desplazable = new QScrollArea(this);
    m_desplazable->setObjectName(QStringLiteral("desplazable"));
    m_desplazable->setFrameShape(QFrame::NoFrame);
    // The focus goes to the entries, not to the column around them.
    m_desplazable->setFocusPolicy(Qt::NoFocus);
    m_desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desplazable->setWidgetResizable(true);
    m_desplazable->setWidget(contenido);
    m_desplazable->viewport()->setAutoFillBackground(false);
    m_desplazable->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
        " QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90);"
        " border-radius: 4px; min-height: 32px; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    m_desplazable->viewport()->setMouseTracking(true);
    // This has to follow setWidget, which turns the property on; cleared any earlier, the content
    // would cover the panel's painting.
    contenido->setAutoFillBackground(false);
    columna->addWidget(m_desplazable, 1);
}

// With two entries count() is 3, so the new one goes in at index 2 and the stretch moves to 3. The
// layout also makes the entry a child of the content widget.
void PanelMenu::agregar(OpcionMenu *entrada)
{
    // Before the stretch that keeps the entries at the top.
    m_entradas->insertWidget(m_entradas->count() - 1, entrada);
}

void PanelMenu::quitar(OpcionMenu *entrada)
{
    // Only the layout lets go of the entry: it remains a child of the content widget, and stays
    // visible if it was, until the caller hides, moves or deletes it.
    m_entradas->removeWidget(entrada);
}

OpcionMenu *PanelMenu::primeraEntrada() const
{
    // The stretch has no widget, and qobject_cast turns that null into null. isHidden is asked
    // instead of isVisible because isVisible is also false for every entry while the panel itself
    // is not shown.
    for (int i = 0; i < m_entradas->count(); ++i)
        if (auto *e = qobject_cast<OpcionMenu *>(m_entradas->itemAt(i)->widget()))
            if (e->isEnabled() && !e->isHidden())
                return e;
    return nullptr;
}

// pintor must hold a callable, because an empty std::function would throw at the first paint.
Pintado::Pintado(const QString &nombre, Pintor pintor, QWidget *parent)
    : QFrame(parent)
    , m_pintor(std::move(pintor))
{
    setObjectName(nombre);
}

void Pintado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_pintor(p, rect());
}
