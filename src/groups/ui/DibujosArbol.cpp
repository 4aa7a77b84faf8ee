/*
 * Draws the tree's node pictures and the panel's button pictures in code, so no image files are
 * loaded. The two public functions match a key to a painter function and hand it to dibujar, which
 * runs it once per size and collects the results in one QIcon. The painters share no state: each
 * receives a fresh QPainter and sets its own pens and brushes. Nothing is cached, so each call
 * with a known key draws its icon again.
 */
#include "DibujosArbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace DibujosArbol {
namespace {

using Pintor = std::function<void(QPainter &)>;

// Pictures are drawn on a 16 × 16 grid scaled to the size asked for.
QIcon dibujar(const Pintor &pintor)
{
    QIcon icono;
    // The scale factors are 1, 2 and 3, so one grid unit covers a whole number of pixels in each
    // size.
    for (int lado : {16, 32, 48}) {
        QPixmap pm(lado, lado);
        // A new pixmap has undefined contents; without this fill the area around the drawing would
        // show garbage.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 16.0, lado / 16.0);
        pintor(p);
        icono.addPixmap(pm);
    }
    return icono;
}

QPen trazo(const QColor &c, qreal ancho = 1.0)
{
    // The width is in grid units and grows with the painter's scale: 1.0 is one pixel at size 16
    // and three at 48.
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void carpeta(QPainter &p, bool abierta)
{
    // Coordinates ending in .5 centre a one-unit pen on a grid cell, which keeps straight edges
    // sharp under antialiasing.
    const QColor borde(0x8a, 0x6d, 0x1e);
    p.setPen(trazo(borde));
    p.setBrush(QColor(0xe8, 0xc0, 0x4c));
    QPainterPath fondo;
    fondo.moveTo(1.5, 3.5);
    fondo.lineTo(6, 3.5);
    fondo.lineTo(7.5, 5);
    fondo.lineTo(14.5, 5);
    fondo.lineTo(14.5, 13.5);
    fondo.lineTo(1.5, 13.5);
    fondo.closeSubpath();
    p.drawPath(fondo);
    p.setBrush(QColor(0xf7, 0xd8, 0x6a));
    if (abierta) {
        // The open flap is a parallelogram: its top edge is shifted two units to the right of its
        // bottom edge, so it sticks out one unit past the back, which ends at 14.5.
        QPolygonF tapa{{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}};
        p.drawPolygon(tapa);
    } else {
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

// A scale: pan on a column over a base with a display; tono tells the lines apart.
void balanza(QPainter &p, const QColor &tono)
{
    // The outline is derived from tono, so a new tint needs no border colour of its own.
    p.setPen(trazo(tono.darker(170)));
    p.setBrush(QColor(0xd8, 0xdc, 0xe0));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 3), 1.5, 1.5); // pan
    p.drawLine(QPointF(8, 5.5), QPointF(8, 8.5));
    p.setBrush(tono);
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6), 1.5, 1.5);
    p.setBrush(QColor(0x1d, 0x33, 0x2a));
    // The outline pen is dropped here, so anything drawn after the display would need its own pen.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4.5, 10, 7, 2.5)); // display
}

void caja(QPainter &p)
{
    const QColor tono(0x3f, 0x7f, 0xbf);
    p.setPen(trazo(tono.darker(170)));
    p.setBrush(QColor(0x1d, 0x33, 0x2a));
    p.drawRect(QRectF(8.5, 1.5, 6, 3.5)); // customer display
    p.setBrush(tono);
    QPolygonF cuerpo{{1.5, 6.5}, {14.5, 6.5}, {14.5, 11.5}, {1.5, 11.5}};
    p.drawPolygon(cuerpo);
    p.setBrush(tono.darker(130));
    p.drawRect(QRectF(0.5, 11.5, 15, 3)); // drawer
    p.setPen(trazo(Qt::white, 1.2));
    for (int fila = 0; fila < 2; ++fila)
        for (int col = 0; col < 4; ++col)
            p.drawPoint(QPointF(3 + col * 2.2, 8 + fila * 2));
}

void etiqueta(QPainter &p)
{
    p.setPen(trazo(QColor(0x2e, 0x6b, 0x35)));
    p.setBrush(QColor(0x7c, 0xc4, 0x7f));
    // The first point is the tag's tip at the left, level with the hole at y 8.
    QPolygonF forma{{1.5, 8}, {7, 2.5}, {14.5, 2.5}, {14.5, 13.5}, {7, 13.5}};
    p.drawPolygon(forma);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(6, 8), 1.3, 1.3);
}

void totales(QPainter &p)
{
    p.setPen(trazo(QColor(0x33, 0x33, 0x33)));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    const QColor colores[] = {
        QColor(0x3f, 0x7f, 0xbf), QColor(0xe0, 0x8a, 0x2c), QColor(0x4c, 0xa6, 0x4f)};
    const qreal altos[] = {6, 11, 8};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        // Bars stand on the base line at 14.5, so the top is 14.5 minus the height: the middle
        // one, 11 high, starts at 3.5. Steps of 4 with a width of 3 leave gaps of one unit.
        p.drawRect(QRectF(2.5 + i * 4, 14.5 - altos[i], 3, altos[i]));
    }
}

void borrar(QPainter &p)
{
    p.setPen(trazo(QColor(0xb0, 0x20, 0x20), 2.6));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void hoja(QPainter &p, const QRectF &r)
{
    p.setPen(trazo(QColor(0x55, 0x5f, 0x6b)));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(trazo(QColor(0x9a, 0xa4, 0xb0)));
    // Text lines start 2.5 below the top edge and stop more than one unit above the bottom: a
    // sheet from 1.5 to 11.5 gets lines at 4, 6, 8 and 10.
    for (qreal y = r.top() + 2.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
}

void copia(QPainter &p)
{
    hoja(p, QRectF(1.5, 1.5, 8.5, 10));
    // Drawn second so that its white fill hides the corner of the first sheet where they overlap.
    hoja(p, QRectF(6, 4.5, 8.5, 10));
}

void nuevo(QPainter &p)
{
    hoja(p, QRectF(2.5, 1.5, 9, 12));
    p.setPen(trazo(QColor(0x2e, 0x8b, 0x3a), 2.2));
    // The two strokes cross at (12, 11.5) with arms of 3 units, over the sheet's lower right edge.
    p.drawLine(QPointF(12, 8.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
}

void salir(QPainter &p)
{
    p.setPen(trazo(QColor(0x55, 0x3a, 0x22)));
    p.setBrush(QColor(0xa8, 0x74, 0x46));
    p.drawRect(QRectF(2.5, 1.5, 7, 13)); // door
    p.setPen(trazo(QColor(0xb0, 0x20, 0x20), 1.8));
    // The shaft and both barbs end at (14.5, 8), which forms the arrow's head.
    p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
}

} // namespace

QIcon IconoNodo(const QString &clave)
{
    // Keys are compared exactly, case included. The three scale keys share one drawing and differ
    // only in tint.
    if (clave == u"scc")
        return dibujar([](QPainter &p) { carpeta(p, false); });
    if (clave == u"sec")
        return dibujar([](QPainter &p) { carpeta(p, true); });
    if (clave == u"gpo")
        return dibujar([](QPainter &p) { balanza(p, QColor(0xc9, 0xd3, 0xdd)); });
    if (clave == u"e4t")
        return dibujar([](QPainter &p) { balanza(p, QColor(0xe5, 0x9b, 0x4e)); });
    if (clave == u"vrn")
        return dibujar([](QPainter &p) { balanza(p, QColor(0x8f, 0x6f, 0xc9)); });
    if (clave == u"cja")
        return dibujar(&caja);
    if (clave == u"dpt")
        return dibujar(&etiqueta);
    // An unknown key gives a null icon, not an error, so a new kind of node needs a branch above
    // to get a picture.
    return {};
}

QIcon IconoBoton(const QString &boton)
{
    if (boton == u"Totales")
        return dibujar(&totales);
    if (boton == u"Borrar")
        return dibujar(&borrar);
    if (boton == u"Copia")
        return dibujar(&copia);
    if (boton == u"Nuevo")
        return dibujar(&nuevo);
    if (boton == u"Salir")
        return dibujar(&salir);
    return {};
}

} // namespace DibujosArbol
