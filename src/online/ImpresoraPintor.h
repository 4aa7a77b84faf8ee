#pragma once
// The mask printer's printer on a paged device: millimetres turned into the
// device's pixels, the font in points, texts placed by their top-left
// corner. NewPage asks the device for a new page; EndDoc ends the painting
// (also done when the object goes).

#include "ImpresoraMascaras.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

class ImpresoraPintor : public ImpresoraMascaras
{
public:
    explicit ImpresoraPintor(QPagedPaintDevice &dispositivo);
    ~ImpresoraPintor() override;

    // False when the device cannot be painted on.
    bool Activa() const { return m_pintor.isActive(); }

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void setDrawWidth(int ancho) override { m_pluma = ancho < 1 ? 1 : ancho; }
    void setFontName(const QString &nombre) override;
    void setFontSize(double puntos) override;
    void setFontBold(bool si) override;
    void setFontItalic(bool si) override;
    void setFontUnderline(bool si) override;
    double TextWidth(const QString &texto) const override;
    void Print(const QString &texto, bool finLinea) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void PaintPicture(const QImage &imagen, double x, double y, double ancho, double alto) override;
    void NewPage() override;
    void EndDoc() override;

private:
    double pxX(double mm) const { return mm * m_pxmmX; }
    double pxY(double mm) const { return mm * m_pxmmY; }

    QPagedPaintDevice &m_dispositivo;
    QPainter m_pintor;
    QFont m_letra;
    double m_pxmmX = 1;
    double m_pxmmY = 1;
    double m_x = 0;
    double m_y = 0;
    int m_pluma = 1;
};
