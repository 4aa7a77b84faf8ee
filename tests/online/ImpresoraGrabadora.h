/*
 * Turns each printer call into a short text that a test can compare with what it expects. The
 * setters only store the cursor, pen and font; Print and Line read that state, record an entry and
 * then move the cursor, so an entry depends on the calls made before it. Page and character sizes
 * are fixed, so expected positions can be worked out by hand.
 */
#pragma once
// A printer for the mask printer's tests: every character is 2 units wide,
// a text line 5 units high, the page 200 x 280; it records what is printed,
// drawn and painted, and the font each text was printed in.

#include "ImpresoraMascaras.h"

#include <QImage>
#include <QStringList>

class ImpresoraGrabadora : public ImpresoraMascaras
{
public:
    double ScaleWidth() const override { return 200; }
    double ScaleHeight() const override { return 280; }
    double CurrentX() const override { return x; }
    double CurrentY() const override { return y; }
    void setCurrentX(double v) override { x = v; }
    void setCurrentY(double v) override { y = v; }
    void setDrawWidth(int w) override { pluma = w; }
    void setFontName(const QString &n) override { letra = n; }
    void setFontSize(double p) override { puntos = p; }
    void setFontBold(bool s) override { negrita = s; }
    void setFontItalic(bool s) override { cursiva = s; }
    void setFontUnderline(bool s) override { subrayado = s; }
    // Font and size do not count: TOTAL is 10 wide at 10 or 14 points.
    double TextWidth(const QString &t) const override { return 2.0 * double(t.size()); }
    void Print(const QString &t, bool fin) override
    {
        // Recorded before the cursor moves, so it holds where the text starts; $ marks a finished
        // line, as in 0,0:A$.
        hechos << QStringLiteral("%1,%2:%3%4")
                      .arg(x)
                      .arg(y)
                      .arg(t, fin ? QStringLiteral("$") : QString());
        // With no style set the entry still ends in a blank, as in "Arial 14 ".
        letras << QStringLiteral("%1 %2 %3%4%5")
                      .arg(letra)
                      .arg(puntos)
                      .arg(negrita ? QStringLiteral("N") : QString(),
                           cursiva ? QStringLiteral("I") : QString(),
                           subrayado ? QStringLiteral("S") : QString());
        if (fin) {
            x = 0;
            y += 5;
        } else
            x += TextWidth(t);
    }
    void Line(double x1, double y1, double x2, double y2) override
    {
        hechos << QStringLiteral("L%1,%2-%3,%4w%5").arg(x1).arg(y1).arg(x2).arg(y2).arg(pluma);
        // Text printed next without a position of its own starts where the line ended.
        x = x2;
        y = y2;
    }
    void PaintPicture(const QImage &, double px, double py, double w, double h) override
    {
        // The picture's content is not recorded, and the cursor stays where it was.
        hechos << QStringLiteral("B%1,%2 %3x%4").arg(px).arg(py).arg(w).arg(h);
    }
    void NewPage() override { hechos << QStringLiteral("NewPage"); }
    void EndDoc() override { hechos << QStringLiteral("EndDoc"); }

    QStringList hechos;
    QStringList letras;
    double x = 0;
    double y = 0;
    int pluma = 1;
    QString letra = QStringLiteral("Arial");
    double puntos = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};
