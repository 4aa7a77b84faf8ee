/*
 * Draws the icons, the window background and the focus frame as vector shapes. Icono maps a 100 x
 * 100 box onto the pixmap, paints a tile or a disc, then shrinks the box so that glifo places the
 * figure inside a margin. The glyph helpers share one painter and leave their pen and brush
 * behind, so every shape must set what it needs before drawing. PintarFondo and PintarFoco work on
 * the caller's painter and restore its state.
 */
#include "Dibujos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWidget>
#include <QtMath>

namespace Dibujos {
namespace {

// The two ends of a tone's gradient. The dark one is also handed to glifo as the colour of details
// drawn over white.
struct Par
{
    QColor claro;
    QColor oscuro;
};

Par colores(Tono t)
{
    switch (t) {
    case Tono::Principal:
        return {QColor(0x29, 0x8d, 0xe8), QColor(0x15, 0x57, 0xb0)};
    case Tono::Almacen:
        return {QColor(0xff, 0x9f, 0x1c), QColor(0xe0, 0x62, 0x00)};
    case Tono::Avanzado:
        return {QColor(0xa1, 0x4b, 0xc9), QColor(0x5e, 0x1f, 0x8f)};
    case Tono::Personal:
        return {QColor(0x1c, 0xc8, 0xd8), QColor(0x00, 0x7c, 0x8c)};
    case Tono::Neutro:
        return {QColor(0x7b, 0x8f, 0xa1), QColor(0x3c, 0x4d, 0x5c)};
    }
    // Reached only by a value that matches no case. With no default label, the compiler can warn
    // when a new tone is left out.
    return {Qt::gray, Qt::darkGray};
}

// Every glyph is drawn in a 100 x 100 box, white on the tile.
void baldosa(QPainter &p, Tono t)
{
    const Par c = colores(t);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, c.claro);
    g.setColorAt(1, c.oscuro);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 22, 22);
    // A soft highlight across the upper half.
    QLinearGradient brillo(0, 3, 0, 55);
    // The white fades from alpha 70 to 0 at y 55, just below the highlight's lower edge at 54, so
    // no visible border remains there.
    brillo.setColorAt(0, QColor(255, 255, 255, 70));
    brillo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(brillo);
    p.drawRoundedRect(QRectF(6, 6, 88, 48), 19, 19);
}

// Solid white, no outline: how most glyph shapes are filled.
void blanco(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
}

// A closed outline through the given corners.
QPainterPath poligono(const QPolygonF &esquinas)
{
    QPainterPath camino;
    camino.addPolygon(esquinas);
    camino.closeSubpath();
    return camino;
}

QPen trazo(qreal ancho, const QColor &c = Qt::white)
{
    QPen pen(c, ancho);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void flecha(QPainter &p, QPointF desde, QPointF hasta, qreal ancho)
{
    p.setPen(trazo(ancho));
    p.drawLine(desde, hasta);
    // Built backwards, from the tip to the tail, so its angle is the direction in which the two
    // barbs open.
    const QLineF l(hasta, desde);
    const qreal a = qDegreesToRadians(l.angle());
    const qreal punta = ancho * 2.4;
    for (qreal d : {+0.6, -0.6}) {
        // QLineF angles grow anticlockwise while y grows downwards, hence the minus for y. For an
        // arrow from (20, 36) to (78, 36) of width 8, the angle is 180 degrees and the barbs are
        // 19.2 long, ending near (62, 47) and (62, 25).
        const QPointF q(hasta.x() + punta * qCos(a + d), hasta.y() - punta * qSin(a + d));
        p.drawLine(hasta, q);
    }
}

void balanza(QPainter &p, const QColor &pantalla)
{
    blanco(p);
    p.drawRoundedRect(QRectF(28, 18, 44, 26), 5, 5); // display tower
    p.drawRect(QRectF(45, 43, 10, 12));              // neck
    const QPainterPath plato = poligono({{16, 56}, {84, 56}, {78, 64}, {22, 64}});
    p.drawPath(plato);
    p.drawRoundedRect(QRectF(20, 67, 60, 15), 4, 4); // base
    p.setBrush(pantalla);
    p.drawRoundedRect(QRectF(33, 23, 34, 13), 2, 2);
    p.setBrush(QColor(180, 255, 200));
    // Four digits 7.5 apart, from x 37 to 64.5, inside the screen that spans 33 to 67.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(37 + i * 7.5, 27, 5, 5));
}

void engranaje(QPainter &p, QPointF c, qreal r)
{
    QPolygonF contorno;
    const int dientes = 8;
    // Sixteen steps of 22.5 degrees alternate between tooth and gap. Each adds two points at one
    // radius, and its end angle is the next step's start, which makes the tooth sides radial. With
    // r 34 the teeth reach 34 and the gaps 26.5.
    for (int i = 0; i < dientes * 2; ++i) {
        const qreal radio = (i % 2 == 0) ? r : r * 0.78;
        const qreal a0 = (i - 0.5) * M_PI / dientes;
        const qreal a1 = (i + 0.5) * M_PI / dientes;
        contorno << QPointF(c.x() + radio * qCos(a0), c.y() + radio * qSin(a0))
                 << QPointF(c.x() + radio * qCos(a1), c.y() + radio * qSin(a1));
    }
    QPainterPath rueda = poligono(contorno);
    rueda.addEllipse(c, r * 0.34, r * 0.34);
    // Under the odd-even rule the inner circle counts as outside, so the tile shows through the
    // hub.
    rueda.setFillRule(Qt::OddEvenFill);
    blanco(p);
    p.drawPath(rueda);
}

void documento(QPainter &p)
{
    const QPainterPath hoja = poligono({{26, 16}, {60, 16}, {74, 30}, {74, 84}, {26, 84}});
    blanco(p);
    p.drawPath(hoja);
    // Translucent black shades the fold over the white sheet. This brush stays set on return, so a
    // caller that fills a shape next must choose its own.
    p.setBrush(QColor(0, 0, 0, 45));
    const QPainterPath pliegue = poligono({{60, 16}, {60, 30}, {74, 30}});
    p.drawPath(pliegue);
}

// fondo is the dark tone of the tile: details in that colour look cut out of the white shape. A
// figure without a case leaves the tile bare.
void glifo(QPainter &p, Figura f, const QColor &fondo)
{
    switch (f) {
    case Figura::Balanza:
    case Figura::Logo:
        balanza(p, fondo.darker(160));
        break;
    case Figura::Articulo: {
        QPainterPath tag = poligono({{50, 16}, {84, 16}, {84, 50}, {48, 86}, {14, 52}});
        // The string hole of the tag, left open by the odd-even rule set next.
        tag.addEllipse(QPointF(70, 30), 6, 6);
        tag.setFillRule(Qt::OddEvenFill);
        blanco(p);
        p.drawPath(tag);
        p.setPen(trazo(5, fondo));
        p.drawLine(QPointF(38, 52), QPointF(56, 34));
        p.drawLine(QPointF(46, 60), QPointF(58, 48));
        break;
    }
    case Figura::Operador:
        blanco(p);
        p.drawEllipse(QPointF(50, 34), 15, 15);
        // Angles are in sixteenths of a degree: 0 to 180 keeps the upper half of the circle. The
        // shoulders therefore rise from y 82 to 54, leaving 5 units below the head, which ends at
        // 49.
        p.drawChord(QRectF(22, 54, 56, 56), 0, 180 * 16);
        break;
    case Figura::EnviarRecibir:
        flecha(p, QPointF(20, 36), QPointF(78, 36), 8);
        flecha(p, QPointF(80, 64), QPointF(22, 64), 8);
        break;
    case Figura::Totales:
        blanco(p);
        // The three bars have different tops but the same foot: 52 + 28, 32 + 48 and 18 + 62 all
        // give 80, just above the base line at 82.
        p.drawRoundedRect(QRectF(20, 52, 14, 28), 2, 2);
        p.drawRoundedRect(QRectF(43, 32, 14, 48), 2, 2);
        p.drawRoundedRect(QRectF(66, 18, 14, 62), 2, 2);
        p.drawRect(QRectF(14, 82, 72, 5));
        break;
    case Figura::Etiqueta: {
        blanco(p);
        p.drawRoundedRect(QRectF(14, 24, 72, 52), 6, 6);
        p.setBrush(fondo.darker(130));
        const qreal barras[] = {3, 2, 5, 2, 3, 6, 2, 4, 2, 3, 5};
        qreal x = 22;
        for (int i = 0; i < 11; ++i) {
            // Even entries are bars and odd ones are spaces, each followed by 1.5 more. The first
            // bar covers 22 to 25, the space of 2 moves x to 30, and the last bar ends at 74,
            // inside the label's edge at 86.
            if (i % 2 == 0)
                p.drawRect(QRectF(x, 32, barras[i], 30));
            x += barras[i] + 1.5;
        }
        p.drawRect(QRectF(22, 66, 40, 4));
        break;
    }
    case Figura::Almacen: {
        blanco(p);
        p.drawRect(QRectF(18, 38, 64, 44));
        const QPainterPath tapa = poligono({{14, 38}, {26, 20}, {74, 20}, {86, 38}});
        p.drawPath(tapa);
        p.setBrush(fondo);
        p.drawRect(QRectF(44, 20, 12, 30));
        p.drawRect(QRectF(26, 64, 20, 6));
        break;
    }
    case Figura::Avanzado:
        engranaje(p, QPointF(50, 50), 34);
        break;
    case Figura::Oferta:
        p.setPen(trazo(9));
        p.drawLine(QPointF(26, 78), QPointF(74, 22));
        p.setPen(trazo(7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 32), 10, 10);
        p.drawEllipse(QPointF(68, 68), 10, 10);
        break;
    case Figura::AlbaranCompra:
        documento(p);
        // Drawn stroke by stroke in the tile's colour, because flecha draws in white and would
        // vanish on the sheet.
        p.setPen(trazo(7, fondo));
        p.drawLine(QPointF(50, 36), QPointF(50, 68));
        p.drawLine(QPointF(38, 56), QPointF(50, 68));
        p.drawLine(QPointF(62, 56), QPointF(50, 68));
        break;
    case Figura::Traspaso:
        blanco(p);
        p.drawRoundedRect(QRectF(10, 30, 50, 36), 3, 3);
        p.drawRoundedRect(QRectF(62, 42, 26, 24), 4, 4);
        p.setBrush(fondo);
        p.drawRect(QRectF(68, 47, 14, 9));
        p.setBrush(Qt::white);
        // The outline in the tile's colour separates the white wheels from the white body they
        // overlap.
        p.setPen(QPen(fondo, 4));
        p.drawEllipse(QPointF(26, 70), 9, 9);
        p.drawEllipse(QPointF(74, 70), 9, 9);
        break;
    case Figura::Pedido:
        p.setPen(trazo(7));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(12, 20),
                                  QPointF(24, 20),
                                  QPointF(34, 62),
                                  QPointF(76, 62),
                                  QPointF(84, 32),
                                  QPointF(28, 32)}));
        blanco(p);
        p.drawEllipse(QPointF(38, 76), 7, 7);
        p.drawEllipse(QPointF(72, 76), 7, 7);
        break;
    case Figura::Inventario:
        blanco(p);
        p.drawRoundedRect(QRectF(22, 18, 56, 68), 5, 5);
        p.setBrush(fondo.darker(140));
        p.drawRoundedRect(QRectF(38, 12, 24, 12), 3, 3);
        p.setPen(trazo(5, fondo));
        for (int i = 0; i < 3; ++i) {
            // Rows at y 38, 54 and 70, each with a tick mark and a line beside it.
            const qreal y = 38 + i * 16;
            p.drawPolyline(QPolygonF({QPointF(30, y), QPointF(34, y + 4), QPointF(41, y - 4)}));
            p.drawLine(QPointF(48, y), QPointF(70, y));
        }
        break;
    case Figura::GestionAlmacen: {
        blanco(p);
        const QPainterPath nave = poligono({{12, 42}, {50, 18}, {88, 42}, {88, 84}, {12, 84}});
        p.drawPath(nave);
        p.setBrush(fondo);
        p.drawRect(QRectF(32, 52, 36, 32));
        p.setPen(QPen(Qt::white, 3));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(32, 60 + i * 8), QPointF(68, 60 + i * 8));
        break;
    }
    case Figura::Automatico:
        p.setPen(trazo(7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 50), 32, 32);
        p.drawLine(QPointF(50, 50), QPointF(50, 30));
        p.drawLine(QPointF(50, 50), QPointF(66, 58));
        break;
    case Figura::EnLinea:
        blanco(p);
        p.drawEllipse(QPointF(50, 70), 8, 8);
        p.setPen(trazo(7));
        p.setBrush(Qt::NoBrush);
        for (int r : {22, 38, 54})
            p.drawArc(QRectF(50 - r, 70 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        break;
    case Figura::Configuracion:
        p.setPen(trazo(6));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(18, 28 + i * 22), QPointF(82, 28 + i * 22));
        p.setPen(QPen(fondo, 4));
        p.setBrush(Qt::white);
        // The knobs' heights 28, 50 and 72 repeat the 28 + i * 22 of the bars above; change both
        // together.
        p.drawEllipse(QPointF(36, 28), 9, 9);
        p.drawEllipse(QPointF(64, 50), 9, 9);
        p.drawEllipse(QPointF(44, 72), 9, 9);
        break;
    case Figura::Personal: {
        QPolygonF estrella;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 36 : 15;
            // Starts at the top, since y grows downwards, and turns 36 degrees per point between
            // radii 36 and 15. The centre is at 53, not 50, because the lower tips reach only 29
            // below it: the star then spans about 17 to 82.
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            estrella << QPointF(50 + r * qCos(a), 53 + r * qSin(a));
        }
        blanco(p);
        p.drawPath(poligono(estrella));
        break;
    }
    case Figura::Salir:
        p.setPen(trazo(9));
        p.setBrush(Qt::NoBrush);
        // The gap of the ring faces the bar, at the top.
        p.drawArc(QRectF(22, 24, 56, 56), 60 * 16, -300 * 16);
        // The arc starts at 60 degrees and runs 300 clockwise to 120, leaving the 60 degrees
        // around the top open for this bar.
        p.drawLine(QPointF(50, 16), QPointF(50, 50));
        break;
    case Figura::Ocultar:
        p.setPen(trazo(11));
        p.drawLine(QPointF(28, 66), QPointF(72, 66));
        break;
    }
}

} // namespace

QPixmap Icono(Figura figura, Tono tono, int lado, qreal ratio)
{
    // Sized in device pixels: a side of 32 at ratio 1.5 gives 48. With the ratio set before the
    // painter opens, drawing still uses 32 logical units and stays sharp.
    QPixmap pm(QSize(lado, lado) * ratio);
    pm.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, and the corners outside the tile are not painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 100.0, lado / 100.0);
    if (figura == Figura::Logo) {
        // The logo is round, to set it apart from the menu tiles.
        const Par c = colores(tono);
        QRadialGradient g(QPointF(40, 35), 70);
        g.setColorAt(0, c.claro.lighter(125));
        g.setColorAt(1, c.oscuro);
        p.setPen(QPen(QColor(255, 255, 255, 200), 3));
        p.setBrush(g);
        p.drawEllipse(QRectF(3, 3, 94, 94));
        // Moved before scaling, so the offset is in units of the outer box: the scale spans 12 to
        // 88 across and 10 to 86 down, slightly above the middle.
        p.translate(12, 10);
        p.scale(0.76, 0.76);
        glifo(p, figura, c.oscuro);
    } else {
        baldosa(p, tono);
        // Centred: 15 + 100 * 0.7 = 85, a margin of 15 on each side.
        p.translate(15, 15);
        p.scale(0.7, 0.7);
        glifo(p, figura, colores(tono).oscuro);
    }
    return pm;
}

void PintarFondo(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(0x0a, 0x1a, 0x33));
    g.setColorAt(0.55, QColor(0x0f, 0x33, 0x5c));
    g.setColorAt(1.0, QColor(0x0b, 0x5b, 0x73));
    p.fillRect(r, g);
    // Faint rings like a scale's dial, low on the right.
    const qreal base = qMax(r.width(), r.height());
    // Measures follow the longer side, so the rings keep their proportion to the window. At 1000 x
    // 600 the centre is about 120 in from the right and 50 below the bottom, with radii from 210
    // to 660. The rings are not clipped to r.
    const QPointF centro(r.right() - base * 0.12, r.bottom() + base * 0.05);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 6; ++i) {
        // Each ring outwards is a little fainter, from alpha 15 to 10.
        p.setPen(QPen(QColor(255, 255, 255, 16 - i), base * 0.012));
        const qreal radio = base * (0.12 + i * 0.09);
        p.drawEllipse(centro, radio, radio);
    }
    // A soft light from the upper left.
    QRadialGradient luz(QPointF(r.left() + r.width() * 0.35, r.top()), base * 0.6);
    // Past its radius a gradient keeps its last colour, here fully transparent, so filling the
    // whole rectangle changes only the lit area.
    luz.setColorAt(0, QColor(255, 255, 255, 28));
    luz.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, luz);
    p.restore();
}

void PintarFoco(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3f, 0xc8, 0xe8), 2));
    p.setBrush(QColor(255, 255, 255, 36));
    // A pen 2 wide covers 1 on each side of its line, so moving in by 1 keeps the frame within r.
    const QRectF marco = QRectF(r).adjusted(1, 1, -1, -1);
    p.drawRoundedRect(marco, 6, 6);
    p.restore();
}

void ColorTexto(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    // Set for both active and inactive windows, so the text keeps its colour when the window loses
    // focus. Disabled text takes a fixed grey whatever c is.
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x80, 0x96));
    w->setPalette(pal);
}

QFont Fuente(const QWidget *w, qreal puntos, QFont::Weight peso)
{
    // A copy: the widget's own font stays as it is, and the result keeps its family and style.
    QFont f = w->font();
    f.setPointSizeF(puntos);
    f.setWeight(peso);
    return f;
}

} // namespace Dibujos
