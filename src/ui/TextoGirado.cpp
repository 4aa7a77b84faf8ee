/*
 * Draws a text turned about the widget's centre and asks layouts for the room it takes. rectTexto
 * measures the text unturned; sizeHint uses the turned bounding box of that rectangle and
 * paintEvent the rectangle itself, so hint and drawing agree. Changes of text, angle or font renew
 * both layout and painting, a change of alignment only the painting.
 */
#include "TextoGirado.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <cmath>

TextoGirado::TextoGirado(QWidget *parent)
    : QWidget(parent)
{}

TextoGirado::TextoGirado(const QString &texto, double angulo, QWidget *parent)
    : QWidget(parent)
    , m_texto(texto)
{
    setAngulo(angulo);
}

void TextoGirado::setText(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    updateGeometry();
    update();
}

void TextoGirado::setAngulo(double grados)
{
    // Brings the angle into one turn before comparing: -90 is kept as 270 and 450 as 90.
    grados = std::fmod(grados, 360.0);
    if (grados < 0)
        grados += 360.0;
    if (grados == m_angulo)
        return;
    m_angulo = grados;
    updateGeometry();
    update();
}

void TextoGirado::setAlignment(Qt::Alignment a)
{
    m_alineacion = a;
    update();
}

QRectF TextoGirado::rectTexto() const
{
    const QFontMetricsF fm(font());
    // The huge rectangle keeps the measurement from being limited by the available space.
    const QRectF r = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, m_texto);
    // An empty text still gets the height of one line.
    const QSizeF s(r.width(), qMax(r.height(), fm.height()));
    return QRectF(QPointF(-s.width() / 2, -s.height() / 2), s);
}

QRectF TextoGirado::rectGirado() const
{
    QTransform giro;
    // Qt turns clockwise for positive angles because y grows downwards, hence the minus sign.
    giro.rotate(-m_angulo);
    return giro.mapRect(rectTexto());
}

QSize TextoGirado::sizeHint() const
{
    const QRectF r = rectGirado();
    return QSize(int(std::ceil(r.width())) + 2, int(std::ceil(r.height())) + 2);
}

void TextoGirado::paintEvent(QPaintEvent *)
{
    if (m_texto.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // The room the text has, measured along its own directions: the widget's
    // rectangle turned back by the angle, as far as it fits inside.
    const QRectF texto = rectTexto();
    const double rad = m_angulo * M_PI / 180.0;
    const double c = std::abs(std::cos(rad));
    const double s = std::abs(std::sin(rad));
    double largo = texto.width();
    double alto = texto.height();
    // Along the text: the widget's extent in the text's direction.
    if (c > 1e-9 || s > 1e-9) {
        // A turned box needs largo * c + alto * s of width and largo * s + alto * c of height;
        // each is solved here for largo. At 90 degrees c is practically 0, so the width sets no
        // limit, and a widget 100 high gives a largo of 100.
        const double porAncho = c > 1e-9 ? (width() - alto * s) / c : 1e9;
        const double porAlto = s > 1e-9 ? (height() - alto * c) / s : 1e9;
        largo = qMax(largo, qMin(porAncho, porAlto));
    }
    const QRectF caja(-largo / 2, -alto / 2, largo, alto);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(-m_angulo);
    p.drawText(caja, int(m_alineacion & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, m_texto);
}

void TextoGirado::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}
