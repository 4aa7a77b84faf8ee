/*
 * Draws each picture from plain shapes on a transparent canvas, in fixed logical coordinates that
 * do not change with the pixel ratio. Every public function makes its own canvas and painter,
 * picks colours and shapes from its arguments and returns the pixmap. Nothing is kept between
 * calls, so a caller that repaints often may want to store the results.
 */
#include "DibujosComm.h"

#include <QPainter>
#include <QPainterPath>

namespace DibujosComm {
namespace {

const QColor tinta(40, 60, 110);

// At ratio 1.5 a 20 x 20 canvas has 30 x 30 real pixels, yet painters still address it as 20 x 20.
// The fill is needed because a new pixmap starts with undefined contents.
QPixmap lienzo(int ancho, int alto, qreal ratio)
{
    QPixmap px(QSize(ancho, alto) * ratio);
    px.setDevicePixelRatio(ratio);
    px.fill(Qt::transparent);
    return px;
}

// Render hints belong to the painter, not the pixmap, so each new painter needs this call.
void preparar(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
}

} // namespace

QPixmap Icono(Boton boton, qreal ratio)
{
    QPixmap px = lienzo(20, 20, ratio);
    QPainter p(&px);
    preparar(p);
    // The common outline; a case that needs another pen replaces it.
    p.setPen(QPen(tinta, 1.2));
    switch (boton) {
    case Boton::Lanzar:
        p.setBrush(QColor(40, 160, 60));
        p.drawPolygon(QPolygonF({{5, 3}, {17, 10}, {5, 17}}));
        break;
    case Boton::Pausa:
        p.setBrush(QColor(220, 160, 30));
        p.drawRect(QRectF(4, 3, 4.5, 14));
        p.drawRect(QRectF(11.5, 3, 4.5, 14));
        break;
    case Boton::Detener:
        p.setBrush(QColor(200, 50, 40));
        p.drawRect(QRectF(4, 4, 12, 12));
        break;
    case Boton::Eliminar:
        p.setBrush(QColor(190, 195, 205));
        p.drawRect(QRectF(5, 6, 10, 12));
        p.drawLine(QPointF(3, 5), QPointF(17, 5));
        p.drawRect(QRectF(8, 2.5, 4, 2.5));
        // Three grooves inside the bin body, which spans x 5 to 15.
        for (const qreal x : {8.0, 10.0, 12.0})
            p.drawLine(QPointF(x, 8.5), QPointF(x, 15.5));
        break;
    case Boton::Diagnostico:
        p.setBrush(QColor(225, 235, 250));
        p.setPen(QPen(tinta, 2));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        // The handle starts on the rim of the lens: at 45 degrees the circle reaches 8 + 5 x
        // 0.707, about 11.5.
        p.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
        break;
    case Boton::Automatico: {
        p.setPen(QPen(QColor(40, 110, 170), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one runs from 30 to 300 degrees, leaving a quarter open, and the arrow head sits near
        // its starting end.
        p.drawArc(QRectF(3, 3, 14, 14), 30 * 16, 270 * 16);
        p.setBrush(QColor(40, 110, 170));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{13, 1.5}, {18.5, 5}, {12.5, 8}}));
        QFont f = p.font();
        // A pixel size follows the picture's coordinates; a point size would also depend on the
        // resolution of the device.
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        // Text is drawn with the pen, which was switched off for the arrow head.
        p.setPen(tinta);
        p.drawText(QRectF(3, 3, 14, 14), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    }
    return px;
}

// A state outside 0 to 8 gives a fully transparent picture, not a null one.
QPixmap Estado(int estado, qreal ratio)
{
    QPixmap px = lienzo(16, 16, ratio);
    QPainter p(&px);
    preparar(p);
    p.setPen(QPen(tinta, 1));
    switch (estado) {
    case 0: // waiting: a clock
        p.setBrush(QColor(245, 245, 245));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case 1: // connecting: two plugs meeting
    case 2: // connecting again (amber)
        // Both states share the drawing below and differ only in this colour.
        p.setBrush(estado == 1 ? QColor(80, 170, 230) : QColor(235, 170, 40));
        p.drawRect(QRectF(1.5, 5.5, 5, 5));
        p.drawRect(QRectF(9.5, 5.5, 5, 5));
        p.drawLine(QPointF(6.5, 7), QPointF(9.5, 7));
        p.drawLine(QPointF(6.5, 9), QPointF(9.5, 9));
        break;
    case 3: // transferring: two arrows
        p.setBrush(QColor(40, 160, 60));
        p.drawPolygon(
            QPolygonF({{1, 4}, {10, 4}, {10, 1.5}, {15, 5.5}, {10, 9.5}, {10, 7}, {1, 7}}));
        p.setBrush(QColor(40, 110, 170));
        // The first arrow turned half a turn about the point (8, 8.5): its tip at (15, 5.5)
        // becomes (1, 11.5).
        p.drawPolygon(
            QPolygonF({{15, 10}, {6, 10}, {6, 7.5}, {1, 11.5}, {6, 15.5}, {6, 13}, {15, 13}}));
        break;
    case 4: // finished: a tick
        p.setPen(QPen(QColor(40, 160, 60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
        break;
    case 5: // refused: a no-entry sign
        p.setBrush(QColor(200, 50, 40));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::white);
        // Without a pen the white bar has no outline against the red disc.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3.5, 6.5, 9, 3));
        break;
    case 6: // interrupted: a warning triangle
        p.setBrush(QColor(235, 170, 40));
        p.drawPolygon(QPolygonF({{8, 1.5}, {15, 14.5}, {1, 14.5}}));
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        // A point is as wide as the pen, so the 1.6 pen makes a visible dot.
        p.drawPoint(QPointF(8, 12.5));
        break;
    case 7: // held: pause bars
        p.setBrush(QColor(220, 160, 30));
        p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
        p.drawRect(QRectF(9, 2.5, 3.5, 11));
        break;
    case 8: // stopped by the user: a red square
        p.setBrush(QColor(200, 50, 40));
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    default:
        break;
    }
    return px;
}

QPixmap Semaforo(Luz luz, qreal ratio)
{
    QPixmap px = lienzo(33, 13, ratio);
    QPainter p(&px);
    preparar(p);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(60, 60, 60));
    // The half-pixel offset centres the one-pixel outline on whole pixels at ratio 1 and keeps it
    // inside the canvas.
    p.drawRoundedRect(QRectF(0.5, 0.5, 32, 12), 4, 4);
    // Both tables follow the order of Luz after Apagada; changing that order means changing them
    // too.
    const QColor encendidas[3] = {QColor(40, 220, 60), QColor(250, 190, 30), QColor(240, 50, 40)};
    const QColor apagadas[3] = {QColor(30, 80, 35), QColor(90, 75, 25), QColor(90, 30, 25)};
    for (int i = 0; i < 3; ++i) {
        // Ambar is 2, so lamp 1 lights, centred at x 16.5. Apagada is 0 and matches no lamp,
        // leaving all three dark.
        const bool lit = int(luz) == i + 1;
        p.setBrush(lit ? encendidas[i] : apagadas[i]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(6.5 + i * 10, 6.5), 4, 4);
    }
    return px;
}

QPixmap Canal(bool modem, Uso uso, qreal ratio)
{
    QPixmap px = lienzo(32, 32, ratio);
    QPainter p(&px);
    preparar(p);
    // Tercero has two meanings: for a plug it is not configured and drawn grey, for a modem it is
    // the line up and keeps the busy body colour.
    const bool apagado = !modem && uso == Uso::Tercero;
    const QColor cuerpo = apagado             ? QColor(200, 200, 200)
                          : uso == Uso::Libre ? QColor(215, 220, 232)
                                              : QColor(170, 210, 245);
    p.setPen(QPen(apagado ? QColor(150, 150, 150) : tinta, 1.5));
    p.setBrush(cuerpo);
    if (modem) {
        p.drawRoundedRect(QRectF(3, 15, 26, 11), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(8, 4, 16, 14), 0, 180 * 16);
        // The lamps tell apart the two modem uses that share a body colour: amber when busy, green
        // with the line up, grey when free.
        const QColor luz = uso == Uso::Libre     ? QColor(120, 120, 120)
                           : uso == Uso::Ocupado ? QColor(250, 190, 30)
                                                 : QColor(40, 200, 60);
        p.setBrush(luz);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(9 + i * 7, 20.5), 2, 2);
    } else {
        p.drawPolygon(QPolygonF({{4, 10}, {28, 10}, {24, 23}, {8, 23}}));
        p.setBrush(apagado ? QColor(150, 150, 150) : tinta);
        p.setPen(Qt::NoPen);
        // Five pins from x 8.5 to 23.5 in steps of 3.75; the four below start half a step further
        // right, so they fall in the gaps.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(8.5 + i * 3.75, 14), 1.1, 1.1);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(10.4 + i * 3.75, 18.5), 1.1, 1.1);
        // A busy plug gets a green cable; an unconfigured one is struck through below. A free one
        // gets neither.
        if (uso == Uso::Ocupado) {
            p.setPen(QPen(QColor(40, 160, 60), 2));
            p.drawLine(QPointF(16, 23), QPointF(16, 30));
        }
        if (apagado) {
            p.setPen(QPen(QColor(170, 40, 40), 2));
            p.drawLine(QPointF(6, 6), QPointF(26, 27));
        }
    }
    return px;
}

QPixmap Bandeja(bool llena, qreal ratio)
{
    QPixmap px = lienzo(40, 32, ratio);
    QPainter p(&px);
    preparar(p);
    if (llena) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        // The sheets are drawn before the tray so that its front covers their lower part: the last
        // one reaches y 24, while the tray begins at 18. Each sheet is shifted 2 right and 3 down
        // from the one before.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(QRectF(9 + i * 2, 4 + i * 3, 20, 14));
            p.setPen(QPen(QColor(150, 170, 200), 1));
            p.drawLine(QPointF(12 + i * 2, 9 + i * 3), QPointF(26 + i * 2, 9 + i * 3));
            // Back to grey for the outline of the next sheet, since the text line changed the pen.
            p.setPen(QPen(QColor(120, 120, 120), 1));
        }
    }
    p.setPen(QPen(tinta, 1.5));
    p.setBrush(llena ? QColor(240, 200, 90) : QColor(205, 210, 220));
    QPainterPath bandeja;
    bandeja.moveTo(3, 18);
    bandeja.lineTo(13, 18);
    bandeja.lineTo(15, 22);
    bandeja.lineTo(25, 22);
    bandeja.lineTo(27, 18);
    bandeja.lineTo(37, 18);
    bandeja.lineTo(35, 29);
    bandeja.lineTo(5, 29);
    // Joins (5, 29) back to (3, 18), which draws the left side of the tray.
    bandeja.closeSubpath();
    p.drawPath(bandeja);
    return px;
}

} // namespace DibujosComm
