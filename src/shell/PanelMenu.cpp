#include "PanelMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PanelMenu::PanelMenu(const QString &nombre,
                     const QString &sufijoTitulo,
                     const QString &tagTitulo,
                     const QPixmap &iconoTitulo,
                     QWidget *parent)
    : QFrame(parent)
{
    setObjectName(nombre);
    setMouseTracking(true);
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(22, 24, 14, 12);
    columna->setSpacing(0);
    if (!tagTitulo.isEmpty()) {
        imgTtlo = new QLabel(this);
        imgTtlo->setObjectName(QStringLiteral("imgTtlo") + sufijoTitulo);
        imgTtlo->setPixmap(iconoTitulo);
        imgTtlo->setCursor(Qt::PointingHandCursor);
        lbTtlo = new QLabel(tagTitulo, this);
        lbTtlo->setObjectName(QStringLiteral("lbTtlo") + sufijoTitulo);
        lbTtlo->setCursor(Qt::PointingHandCursor);
        lbTtlo->setWordWrap(true);
        QFont f = lbTtlo->font();
        f.setPointSizeF(15);
        f.setBold(true);
        lbTtlo->setFont(f);
        QPalette pal = lbTtlo->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        lbTtlo->setPalette(pal);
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
    m_entradas = new QVBoxLayout;
    m_entradas->setSpacing(10);
    columna->addLayout(m_entradas);
    columna->addStretch(1);
}

void PanelMenu::agregar(QLabel *icono, QLabel *texto)
{
    icono->setParent(this);
    texto->setParent(this);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(14);
    fila->addWidget(icono);
    fila->addWidget(texto, 1);
    m_entradas->addLayout(fila);
}

void PanelMenu::quitar(QLabel *icono, QLabel *texto)
{
    for (int i = 0; i < m_entradas->count(); ++i) {
        auto *fila = qobject_cast<QHBoxLayout *>(m_entradas->itemAt(i)->layout());
        if (fila && fila->indexOf(icono) >= 0) {
            fila->removeWidget(icono);
            fila->removeWidget(texto);
            delete m_entradas->takeAt(i);
            return;
        }
    }
}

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
