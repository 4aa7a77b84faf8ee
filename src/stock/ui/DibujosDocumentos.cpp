/*
 * Paints a 40 by 40 pixmap on a transparent ground with a single QPainter and returns one of two
 * pictures. The inventory sheet returns early, so deshacer has no effect on it; the box between
 * shelves uses deshacer for the direction and colour of its arrow.
 */
#include "DibujosDocumentos.h"

#include <QPainter>
#include <QPainterPath>

namespace DibujosDocumentos {

QPixmap Dibujo(bool inventario, bool deshacer)
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.5));
    if (inventario) {
        // A sheet with ticked lines.
        g.setBrush(Qt::white);
        g.drawRect(QRectF(8, 4, 24, 32));
        for (int i = 0; i < 4; ++i) {
            // The four lines fall at 11, 17.5, 24 and 30.5, inside the sheet, which spans 4 to 36.
            const qreal y = 11 + i * 6.5;
            g.setPen(QPen(Qt::darkGreen, 2));
            g.drawLine(QPointF(11, y), QPointF(13, y + 2));
            g.drawLine(QPointF(13, y + 2), QPointF(16, y - 2));
            g.setPen(QPen(Qt::gray, 1.5));
            g.drawLine(QPointF(18, y), QPointF(29, y));
        }
        return p;
    }
    // Two shelves and a box with an arrow between them.
    g.setBrush(QColor(0xC0, 0x90, 0x50));
    g.drawRect(QRectF(2, 26, 12, 10));
    g.drawRect(QRectF(26, 26, 12, 10));
    g.setBrush(QColor(0xE0, 0xB0, 0x60));
    g.drawRect(QRectF(14, 6, 12, 10));
    QPainterPath flecha;
    const qreal d = deshacer ? -1 : 1;
    // The sign d mirrors the arrow about x = 20: serving runs from 8 to 32, undoing from 32 to 8,
    // and the head follows x1.
    const qreal x0 = 20 - 12 * d;
    const qreal x1 = 20 + 12 * d;
    flecha.moveTo(x0, 21);
    flecha.lineTo(x1, 21);
    g.setPen(QPen(deshacer ? Qt::darkRed : Qt::darkGreen, 2.5));
    g.setBrush(Qt::NoBrush);
    g.drawPath(flecha);
    g.drawLine(QPointF(x1, 21), QPointF(x1 - 4 * d, 17));
    g.drawLine(QPointF(x1, 21), QPointF(x1 - 4 * d, 25));
    return p;
}

} // namespace DibujosDocumentos
