/*
 * Draws texts, lines and pictures with one QPainter, begun on the device at construction and ended
 * by EndDoc. The position is kept in millimetres and turned into pixels when something is drawn.
 * With the painter inactive nothing is drawn, yet Print and Line still move the position, so a
 * caller's layout sums come out the same.
 */
#include "ImpresoraPintor.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPen>

using namespace Qt::StringLiterals;

ImpresoraPintor::ImpresoraPintor(QPagedPaintDevice &dispositivo)
    : m_dispositivo(dispositivo)
    , m_letra(u"Arial"_s, 10)
{
    // Pixels per millimetre: at 254 dpi this is 254 / 25.4 = 10, so x = 20 mm lands on pixel 200.
    m_pxmmX = dispositivo.logicalDpiX() / 25.4;
    m_pxmmY = dispositivo.logicalDpiY() / 25.4;
    m_pintor.begin(&dispositivo);
}

ImpresoraPintor::~ImpresoraPintor()
{
    EndDoc();
}

double ImpresoraPintor::ScaleWidth() const
{
    return m_dispositivo.width() / m_pxmmX;
}

double ImpresoraPintor::ScaleHeight() const
{
    return m_dispositivo.height() / m_pxmmY;
}

void ImpresoraPintor::setFontName(const QString &nombre)
{
    m_letra.setFamily(nombre);
}

void ImpresoraPintor::setFontSize(double puntos)
{
    // QFont needs a size above zero; any other value keeps the previous one.
    if (puntos > 0)
        m_letra.setPointSizeF(puntos);
}

void ImpresoraPintor::setFontBold(bool si)
{
    m_letra.setBold(si);
}

void ImpresoraPintor::setFontItalic(bool si)
{
    m_letra.setItalic(si);
}

void ImpresoraPintor::setFontUnderline(bool si)
{
    m_letra.setUnderline(si);
}

double ImpresoraPintor::TextWidth(const QString &texto) const
{
    return QFontMetricsF(m_letra, &m_dispositivo).horizontalAdvance(texto) / m_pxmmX;
}

void ImpresoraPintor::Print(const QString &texto, bool finLinea)
{
    const QFontMetricsF m(m_letra, &m_dispositivo);
    if (m_pintor.isActive() && !texto.isEmpty()) {
        m_pintor.setFont(m_letra);
        m_pintor.setPen(Qt::black);
        // drawText places the baseline, so the ascent is added to the top edge.
        m_pintor.drawText(QPointF(pxX(m_x), pxY(m_y) + m.ascent()), texto);
    }
    if (finLinea) {
        m_x = 0;
        m_y += m.lineSpacing() / m_pxmmY;
    } else
        m_x += m.horizontalAdvance(texto) / m_pxmmX;
}

void ImpresoraPintor::Line(double x1, double y1, double x2, double y2)
{
    if (m_pintor.isActive()) {
        m_pintor.setPen(QPen(Qt::black, m_pluma));
        m_pintor.drawLine(QPointF(pxX(x1), pxY(y1)), QPointF(pxX(x2), pxY(y2)));
    }
    m_x = x2;
    m_y = y2;
}

void ImpresoraPintor::PaintPicture(
    const QImage &imagen, double x, double y, double ancho, double alto)
{
    if (m_pintor.isActive())
        m_pintor.drawImage(QRectF(pxX(x), pxY(y), pxX(ancho), pxY(alto)), imagen);
}

void ImpresoraPintor::NewPage()
{
    if (m_pintor.isActive())
        m_dispositivo.newPage();
}

void ImpresoraPintor::EndDoc()
{
    // The destructor calls this again after an explicit EndDoc; the second call then does nothing.
    if (m_pintor.isActive())
        m_pintor.end();
}
