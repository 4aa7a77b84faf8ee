#pragma once
// The printer the mask printer draws on: the printer operations masks read
// and change, in millimetres from the top-left corner of the printable area.
// ImpresoraPintor paints on any paged device of the report layer (a PDF
// writer, a printer, the pages of a preview); tests record the calls.

#include <QString>

class QImage;

class ImpresoraMascaras
{
public:
    virtual ~ImpresoraMascaras() = default;

    // The printable area.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // The current position: where the next text's top-left corner goes.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    // The pen of lines, in device pixels.
    virtual void setDrawWidth(int ancho) = 0;
    virtual void setFontName(const QString &nombre) = 0;
    virtual void setFontSize(double puntos) = 0;
    virtual void setFontBold(bool si) = 0;
    virtual void setFontItalic(bool si) = 0;
    virtual void setFontUnderline(bool si) = 0;
    // The width of a text in the current font.
    virtual double TextWidth(const QString &texto) const = 0;
    // Prints a text at the current position; the position moves just after
    // it, or with finLinea to the left edge one text line lower.
    virtual void Print(const QString &texto, bool finLinea) = 0;
    // A black line; the position moves to its end.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // A picture stretched into the rectangle; the position stays.
    virtual void
    PaintPicture(const QImage &imagen, double x, double y, double ancho, double alto) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
};
