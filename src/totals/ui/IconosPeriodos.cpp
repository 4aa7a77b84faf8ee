/*
 * Paints small pictures with QPainter, so no image files are needed. Icono prepares a transparent
 * square pixmap, scales the painter to a grid of 24 units and hands it to dibujar, which composes
 * each figure from shared shapes and an arrow or mark on top. Bandera works apart from that, in
 * plain pixels on a fixed 30 by 20 pixmap. The helpers leave their pen and brush set in the
 * painter, so whatever is drawn next must set its own.
 */
#include "IconosPeriodos.h"

#include <QPainter>

#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace IconosPeriodos {

namespace {

// A sheet of the period list: a page with ruled lines.
void hoja(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 90), 1.2));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(4, 3, 15, 19));
    // Gives three lines, at y = 8, 12 and 16.
    for (int y = 8; y <= 18; y += 4)
        p.drawLine(QPointF(7, y), QPointF(16, y));
}

// Draws the shaft and then a filled triangular head along the same direction. The two points must
// differ, since the direction is divided by their distance. From (21,23) to (21,8), u is (0,-1)
// and n is (1,0), so the tip lies at (21,6) and the back corners at (25,13) and (17,13).
void flecha(QPainter &p, QPointF desde, QPointF hasta, const QColor &color)
{
    p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(desde, hasta);
    const QPointF d = hasta - desde;
    const qreal largo = std::hypot(d.x(), d.y());
    const QPointF u = d / largo;
    const QPointF n(-u.y(), u.x());
    QPainterPath punta;
    punta.moveTo(hasta + u * 2);
    punta.lineTo(hasta - u * 5 + n * 4);
    punta.lineTo(hasta - u * 5 - n * 4);
    punta.closeSubpath();
    // Without an outline the head keeps the exact size of its path.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(punta);
}

// Three stacked bars: a period inside a larger one.
void pila(QPainter &p)
{
    p.setPen(QPen(QColor(40, 70, 40), 1));
    const QColor tonos[3] = {QColor(120, 190, 120), QColor(90, 160, 90), QColor(60, 130, 60)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(tonos[i]);
        // Each bar is 6 units narrower and starts 3 further right than the one below, so all stay
        // centred on x = 12: widths 18, 12 and 6, at y = 15, 10 and 5.
        p.drawRect(QRectF(3 + i * 3, 15 - i * 5, 18 - i * 6, 4));
    }
}

// A warehouse box.
void caja(QPainter &p)
{
    p.setPen(QPen(QColor(110, 70, 30), 1.2));
    p.setBrush(QColor(215, 170, 110));
    p.drawRect(QRectF(3, 9, 15, 13));
    p.drawLine(QPointF(3, 13), QPointF(18, 13));
}

// The base shape is painted first because later strokes cover earlier ones. Opposite actions share
// a base and differ in the arrow's direction and colour.
void dibujar(QPainter &p, Figura f)
{
    const QColor verde(30, 140, 50), rojo(200, 40, 40), azul(40, 90, 190);
    switch (f) {
    case Figura::Nuevo:
        hoja(p);
        p.setPen(QPen(verde, 3));
        p.drawLine(QPointF(20, 14), QPointF(20, 24));
        p.drawLine(QPointF(15, 19), QPointF(25, 19));
        break;
    case Figura::Cambiar:
        hoja(p);
        p.setPen(QPen(QColor(200, 150, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 22), QPointF(23, 9));
        // The thin black stroke continues the thick one from its lower end, as the point of a
        // pencil.
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(10, 24), QPointF(12, 22));
        break;
    case Figura::Borrar:
        hoja(p);
        p.setPen(QPen(rojo, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 13), QPointF(23, 22));
        p.drawLine(QPointF(23, 13), QPointF(14, 22));
        break;
    case Figura::Acumular:
        pila(p);
        flecha(p, QPointF(21, 23), QPointF(21, 8), azul);
        break;
    case Figura::Desacumular:
        pila(p);
        flecha(p, QPointF(21, 6), QPointF(21, 21), rojo);
        break;
    // The braces give the font its own scope; without them the later case labels would jump over
    // its initialization, which C++ rejects.
    case Figura::Sumar: {
        QFont letra = p.font();
        // Counted in grid units, since the painter's scale applies to text too: at 28 pixels a
        // side the letter is about 23 high.
        letra.setPixelSize(20);
        letra.setBold(true);
        p.setFont(letra);
        p.setPen(azul);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("\u03A3"));
        break;
    }
    case Figura::Stock:
        caja(p);
        // The arrow runs out of the box here and back into it for DesStock.
        flecha(p, QPointF(10, 12), QPointF(22, 2), rojo);
        break;
    case Figura::DesStock:
        caja(p);
        flecha(p, QPointF(22, 2), QPointF(12, 10), verde);
        break;
    case Figura::Ver:
        p.setPen(QPen(QColor(50, 50, 50), 2.5));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setPen(QPen(QColor(50, 50, 50), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(22, 22));
        break;
    case Figura::Importar:
        hoja(p);
        flecha(p, QPointF(24, 2), QPointF(14, 12), verde);
        break;
    case Figura::Exportar:
        hoja(p);
        flecha(p, QPointF(12, 13), QPointF(23, 3), azul);
        break;
    case Figura::Salir:
        p.setPen(QPen(QColor(80, 50, 30), 1.5));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(5, 3, 12, 19));
        p.setBrush(QColor(230, 200, 60));
        p.drawEllipse(QPointF(14, 13), 1.2, 1.2);
        flecha(p, QPointF(13, 22), QPointF(23, 22), rojo);
        break;
    }
}

} // namespace

QIcon Icono(Figura figura, int lado)
{
    QPixmap px(lado, lado);
    // A new pixmap holds undefined contents, so it must be cleared before anything is drawn on it.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 24 units.
    p.scale(lado / 24.0, lado / 24.0);
    dibujar(p, figura);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(px);
}

QPixmap Bandera(int moneda)
{
    QPixmap p(QSize(30, 20));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(QSize(30, 20)));
    if (moneda == 0) {
        g.fillRect(r, QColor(0xAA, 0x15, 0x1B));
        // The middle stripe takes half the height: 5, 10 and 5 pixels of the 20.
        g.fillRect(QRectF(0, r.height() / 4, r.width(), r.height() / 2), QColor(0xF1, 0xBF, 0x00));
    } else {
        // Any value other than 0 lands here, not just 1.
        g.fillRect(r, QColor(0x00, 0x33, 0x99));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xFF, 0xCC, 0x00));
        const QPointF c = r.center();
        const double radio = r.height() * 0.33;
        for (int i = 0; i < 12; ++i) {
            // Steps of 30 degrees, so twelve close the circle. The radius is 6.6 pixels and the
            // first dot is centred at (21.6, 10); at this size plain dots stand for the stars.
            const double a = i * M_PI / 6;
            g.drawEllipse(c + QPointF(radio * std::cos(a), radio * std::sin(a)), 1.3, 1.3);
        }
    }
    g.end();
    return p;
}

} // namespace IconosPeriodos
