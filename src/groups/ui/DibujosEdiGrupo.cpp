/*
 * Paints each icon with QPainter on request, so the editor depends on no image files. Every
 * picture goes through dibujar, which makes the pixmap and painter and hands the painter to a
 * function that only draws; trazo supplies the pens. Nothing is cached: each call paints a new
 * picture, so a caller that needs one often should keep it. Like any QPixmap code, it needs the Qt
 * GUI application to exist first.
 */
#include "DibujosEdiGrupo.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace DibujosEdiGrupo {
namespace {

// Side of every picture in pixels. The shapes below use fixed coordinates meant for 32, so
// changing this alone would crop them or leave a margin, not scale them.
constexpr int kLado = 32;

// The fill comes before the painter starts because a new QPixmap holds undefined pixels; whatever
// pintor leaves untouched stays transparent.
QPixmap dibujar(const std::function<void(QPainter &)> &pintor)
{
    QPixmap pm(kLado, kLado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    pintor(p);
    return pm;
}

QPen trazo(const QColor &c, qreal ancho = 1.5)
{
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A counter scale: pan on a column, body with a display; each model has
// its colour and its number on the body.
void balanza(QPainter &p, const QColor &tono, int modelo)
{
    // darker(180) divides the brightness by 1.8, so the outline follows the model's colour without
    // a second table.
    p.setPen(trazo(tono.darker(180)));
    p.setBrush(QColor(0xd8, 0xdc, 0xe0));
    p.drawRoundedRect(QRectF(3.5, 4.5, 25, 5), 2, 2);
    p.drawLine(QPointF(16, 9.5), QPointF(16, 14.5));
    p.setBrush(tono);
    p.drawRoundedRect(QRectF(4.5, 14.5, 23, 14), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x33, 0x2a));
    p.drawRect(QRectF(7, 17, 12, 5));
    // The size is set in pixels, not points, so the digit fits its 8 by 8 box whatever the
    // screen's resolution.
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(19, 16, 8, 8), Qt::AlignCenter, QString::number(modelo));
}

// A cash register: display on a post, a body with its keys, the drawer.
void caja(QPainter &p)
{
    const QColor tono(0x4a, 0x5a, 0x6a);
    p.setPen(trazo(tono.darker(160)));
    p.setBrush(QColor(0x1d, 0x33, 0x2a));
    p.drawRect(QRectF(17.5, 3.5, 11, 6));
    p.drawLine(QPointF(22, 9.5), QPointF(22, 12.5));
    p.setBrush(tono);
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2);
    p.setBrush(QColor(0xd8, 0xdc, 0xe0));
    // Two rows of four keys: columns start at 6.5, 11.5, 16.5 and 21.5, rows at 14.5 and 18.5, so
    // the last key ends at 24.5, 20.5, inside the body.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(6.5 + c * 5, 14.5 + f * 4, 3, 2));
    p.setBrush(tono.darker(130));
    p.drawRect(QRectF(2.5, 23.5, 27, 5));
}

} // namespace

// Skips 1008, which belongs to the cash register: model 7 gives 1007, model 8 gives 1009, and 0 or
// 9 gives 0, for which Recurso returns a null picture.
int RecursoDeModelo(int modelo)
{
    if (modelo >= 1 && modelo <= 7)
        return 1000 + modelo;
    return modelo == 8 ? 1009 : 0;
}

QPixmap Recurso(int recurso)
{
    // In model order, model n at index n - 1; a new model needs a colour here as well as wider
    // range checks below and in RecursoDeModelo.
    static const QColor tonos[] = {
        QColor(0x3f, 0x7f, 0xbf),
        QColor(0x4f, 0x9f, 0x5f),
        QColor(0xbf, 0x6f, 0x2f),
        QColor(0x8f, 0x4f, 0xaf),
        QColor(0x2f, 0x9f, 0x9f),
        QColor(0xaf, 0x3f, 0x4f),
        QColor(0x6f, 0x6f, 0x6f),
        QColor(0x9f, 0x8f, 0x1f),
    };
    if (recurso == 1008)
        return dibujar(caja);
    // Turns the resource number back into a model: 1003 gives 3 and uses tonos[2], 1009 gives 8
    // and uses tonos[7], and 0 gives -1000, which the range check rejects before the table is
    // indexed.
    const int modelo = recurso == 1009 ? 8 : recurso - 1000;
    if (modelo < 1 || modelo > 8 || (modelo == 8 && recurso != 1009))
        return {};
    // Capturing by reference works because dibujar calls the function before it returns.
    return dibujar([&](QPainter &p) { balanza(p, tonos[modelo - 1], modelo); });
}

// Sets no brush, so only the dashed border is painted and the inside stays transparent.
QPixmap CasillaVacia()
{
    return dibujar([](QPainter &p) {
        QPen pen = trazo(QColor(0x90, 0x90, 0x90), 1);
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawRect(QRectF(4.5, 4.5, 23, 23));
    });
}

QPixmap Portapapeles()
{
    return dibujar([](QPainter &p) {
        p.setPen(trazo(QColor(0x6a, 0x4a, 0x1e)));
        p.setBrush(QColor(0xc8, 0x96, 0x50));
        p.drawRoundedRect(QRectF(6.5, 5.5, 19, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 9.5, 13, 17));
        p.setBrush(QColor(0x9a, 0x9a, 0x9a));
        p.drawRoundedRect(QRectF(11.5, 3.5, 9, 5), 1.5, 1.5);
        p.setPen(trazo(QColor(0x70, 0x70, 0x70), 1));
        // Writing lines at 14, 17, 20 and 23, within the sheet that runs from 9.5 to 26.5.
        for (int y = 14; y <= 23; y += 3)
            p.drawLine(QPointF(11.5, y), QPointF(20.5, y));
    });
}

QPixmap Papelera()
{
    return dibujar([](QPainter &p) {
        p.setPen(trazo(QColor(0x40, 0x40, 0x48)));
        p.setBrush(QColor(0xa8, 0xb0, 0xb8));
        QPainterPath cubo;
        cubo.moveTo(8.5, 10.5);
        cubo.lineTo(23.5, 10.5);
        cubo.lineTo(21.5, 29.5);
        cubo.lineTo(10.5, 29.5);
        cubo.closeSubpath();
        p.drawPath(cubo);
        p.drawRect(QRectF(6.5, 7.5, 19, 3));
        p.drawLine(QPointF(13.5, 7.5), QPointF(14.5, 4.5));
        p.drawLine(QPointF(14.5, 4.5), QPointF(17.5, 4.5));
        p.drawLine(QPointF(17.5, 4.5), QPointF(18.5, 7.5));
        for (qreal x : {12.5, 16.0, 19.5})
            p.drawLine(QPointF(x, 13.5), QPointF(x, 26.5));
    });
}

// An unknown mode paints nothing and gives a transparent 32 by 32 picture, not a null one as
// Recurso does.
QPixmap Modo(int modo)
{
    return dibujar([modo](QPainter &p) {
        const QColor oscuro(0x30, 0x30, 0x38);
        p.setPen(trazo(oscuro));
        switch (modo) {
        case 0: // no line: a crossed circle
            p.setBrush(QColor(0xf0, 0xd0, 0xd0));
            p.drawEllipse(QRectF(5.5, 5.5, 21, 21));
            p.setPen(trazo(QColor(0xb0, 0x20, 0x20), 2.5));
            p.drawLine(QPointF(10, 10), QPointF(22, 22));
            p.drawLine(QPointF(22, 10), QPointF(10, 22));
            break;
        case 1: // modem: a box with lights under a handset
            p.setBrush(QColor(0xd0, 0xd0, 0xc0));
            p.drawRoundedRect(QRectF(3.5, 15.5, 25, 11), 2, 2);
            p.setBrush(QColor(0x30, 0xc0, 0x30));
            for (qreal x : {8.0, 12.0, 16.0})
                p.drawEllipse(QPointF(x, 21), 1.3, 1.3);
            p.setBrush(oscuro);
            p.drawRoundedRect(QRectF(7.5, 6.5, 17, 5), 2.5, 2.5);
            break;
        case 2: // direct line: a serial plug
            p.setBrush(QColor(0x90, 0xa8, 0xc8));
            p.drawPolygon(QPolygonF{{4.5, 10.5}, {27.5, 10.5}, {24.5, 21.5}, {7.5, 21.5}});
            p.setBrush(oscuro);
            // Five pins, at 9, 12.5, 16, 19.5 and 23. These steps are exact in binary, so the
            // comparison does include 23; the row below has four, from 10.8 to 21.3.
            for (qreal x = 9; x <= 23; x += 3.5)
                p.drawEllipse(QPointF(x, 14), 0.9, 0.9);
            for (qreal x = 10.8; x <= 21.5; x += 3.5)
                p.drawEllipse(QPointF(x, 18), 0.9, 0.9);
            p.drawLine(QPointF(16, 21.5), QPointF(16, 29.5));
            break;
        case 3: // TCP/IP: three linked nodes
            p.setBrush(QColor(0x60, 0xa0, 0xe0));
            // The links go first so that the nodes cover their ends.
            p.drawLine(QPointF(16, 9), QPointF(8, 24));
            p.drawLine(QPointF(16, 9), QPointF(24, 24));
            p.drawLine(QPointF(8, 24), QPointF(24, 24));
            for (const QPointF &c : {QPointF(16, 9), QPointF(8, 24), QPointF(24, 24)})
                p.drawEllipse(c, 4.5, 4.5);
            break;
        case 4: { // connector: a cog
            p.setBrush(QColor(0xc0, 0x90, 0x30));
            QPainterPath rueda;
            for (int k = 0; k < 8; ++k) {
                const QPointF c(16, 16);
                QTransform t;
                t.translate(c.x(), c.y());
                t.rotate(k * 45);
                // The tooth is defined pointing up from the origin, between radius 7 and 13. The
                // transform turns it first and moves it to the centre afterwards: k = 2 turns it
                // 90 degrees, to the right. Its inner end overlaps the wheel of radius 9.
                rueda.addPolygon(t.map(QPolygonF(QRectF(-2.5, -13, 5, 6))));
            }
            rueda.addEllipse(QPointF(16, 16), 9, 9);
            // Merges teeth and wheel into one outline; without it the overlaps would be left
            // unfilled by the path's odd-even rule and show inner lines.
            p.drawPath(rueda.simplified());
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
            break;
        }
        default:
            break;
        }
    });
}

QPixmap Guardar()
{
    return dibujar([](QPainter &p) {
        p.setPen(trazo(QColor(0x20, 0x30, 0x60)));
        p.setBrush(QColor(0x40, 0x60, 0xb0));
        p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 2, 2);
        p.setBrush(QColor(0xe8, 0xe8, 0xe8));
        p.drawRect(QRectF(9.5, 4.5, 13, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 17.5, 15, 10));
    });
}

QPixmap Abandonar()
{
    return dibujar([](QPainter &p) {
        p.setPen(trazo(QColor(0x50, 0x30, 0x10)));
        p.setBrush(QColor(0xb0, 0x80, 0x50));
        p.drawRect(QRectF(6.5, 4.5, 14, 24));
        p.setPen(trazo(QColor(0xb0, 0x20, 0x20), 2.5));
        p.drawLine(QPointF(16, 16), QPointF(28, 16));
        p.drawLine(QPointF(24, 12), QPointF(28, 16));
        p.drawLine(QPointF(24, 20), QPointF(28, 16));
    });
}

} // namespace DibujosEdiGrupo
