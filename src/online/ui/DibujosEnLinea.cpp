/*
 * Paints the button icons with QPainter and builds buttons around them. Icono starts from a
 * transparent pixmap and a thin dark pen, then each case paints back to front, changing pen and
 * brush as it goes. BotonDibujo puts the result on a named button.
 */
#include "DibujosEnLinea.h"

#include "Nombrados.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace DibujosEnLinea {

namespace {

// A sheet of paper with lines: a ticket.
void papel(QPainter &p, const QRectF &r, int lineas)
{
    // The brush stays white afterwards, so a caller that goes on to fill another shape sets its
    // own first.
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int i = 1; i <= lineas; ++i) {
        // Dividing by lineas + 1 leaves equal gaps above, between and below: a sheet 18 high from
        // y 3 with 4 lines has them at 6.6, 10.2, 13.8 and 17.4.
        const qreal y = r.top() + i * r.height() / (lineas + 1);
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

} // namespace

QIcon Icono(Boton boton)
{
    QPixmap px(24, 24);
    // A new QPixmap holds undefined pixels until it is filled.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    switch (boton) {
    case Boton::Iniciar: {
        QPainterPath t;
        t.moveTo(6, 4);
        t.lineTo(20, 12);
        t.lineTo(6, 20);
        t.closeSubpath();
        p.fillPath(t, QColor(30, 150, 30));
        p.drawPath(t);
        break;
    }
    case Boton::Abiertas:
        papel(p, QRectF(5, 3, 14, 18), 4);
        p.setBrush(QColor(240, 180, 0));
        p.drawEllipse(QRectF(13, 13, 9, 9));
        break;
    case Boton::Cerradas:
        papel(p, QRectF(5, 3, 14, 18), 4);
        p.setPen(QPen(QColor(30, 150, 30), 2.5));
        p.drawLine(QPointF(12, 17), QPointF(15, 21));
        p.drawLine(QPointF(15, 21), QPointF(22, 12));
        break;
    case Boton::Imprimir:
        // The order gives the depth: the body covers the foot of the rear sheet, and the front
        // sheet is painted over the body.
        papel(p, QRectF(7, 2, 10, 8), 0);
        p.setBrush(QColor(160, 160, 170));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        papel(p, QRectF(6, 15, 12, 7), 1);
        break;
    case Boton::Borrar:
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(6, 7, 12, 14));
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawRect(QRectF(10, 3, 4, 3));
        for (qreal x : {9.5, 12.0, 14.5})
            p.drawLine(QPointF(x, 9), QPointF(x, 19));
        break;
    case Boton::Detalle:
        papel(p, QRectF(3, 2, 13, 17), 4);
        // The alpha of 200 lets the sheet's lines show through the lens.
        p.setBrush(QColor(200, 230, 255, 200));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawEllipse(QRectF(11, 10, 8, 8));
        p.drawLine(QPointF(18, 17), QPointF(22, 21));
        break;
    case Boton::Filtrar: {
        QPainterPath f;
        f.moveTo(3, 4);
        f.lineTo(21, 4);
        f.lineTo(14, 12);
        f.lineTo(14, 20);
        f.lineTo(10, 18);
        f.lineTo(10, 12);
        f.closeSubpath();
        p.fillPath(f, QColor(70, 120, 200));
        p.drawPath(f);
        break;
    }
    case Boton::Salir:
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(4, 3, 11, 18));
        p.setPen(QPen(QColor(200, 30, 30), 2.5));
        p.drawLine(QPointF(11, 12), QPointF(21, 12));
        p.drawLine(QPointF(17, 8), QPointF(21, 12));
        p.drawLine(QPointF(17, 16), QPointF(21, 12));
        break;
    }
    // Painting has to end before the pixmap is handed on to the icon.
    p.end();
    return QIcon(px);
}

QPushButton *
BotonDibujo(QWidget *padre, const QString &nombre, Boton dibujo, const QString &tip, int lado)
{
    auto *b = Nombrados::Control<QPushButton>(padre, nombre);
    b->setIcon(Icono(dibujo));
    b->setIconSize(QSize(lado, lado));
    b->setToolTip(tip);
    return b;
}

} // namespace DibujosEnLinea
