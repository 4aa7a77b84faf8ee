#pragma once
// LblFnt, the store of the five dot-matrix fonts of the devices' ticket and
// label printer. For a font, a glyph, the print effect and one dot of the
// character cell it answers whether the dot is inked, and it gives the cell
// size in dots. It starts on the built-in glyphs (the table HFnt, compiled in
// from resources/fonts/HFnt.txt) and can take the glyphs of a font file in
// the LBLFNT.BIN layout instead.
//
// A glyph is one byte per dot row, top row first, bit 7 the leftmost dot. A
// cell is the glyph plus two spacing columns on its right; the effect
// stretches it (see fntWid and fntHei).

#include "VerlipaGlobal.h"

#include <QByteArray>
#include <QString>

#include <array>

// Print effect.
enum tpEfecto : qint32 {
    efNORMAL = 0, // the plain cell, w + 2 by h
    efSOMBRA = 1, // two rows more: the first and the last glyph rows shown twice
    efDUPLIC = 2, // double height
    efANCHO2 = 3, // double width
    efGRANDE = 4, // double width and height
};

class VERLIPA_EXPORT LblFnt
{
public:
    static constexpr int NmFnt = 5;   // fonts 0 to 4
    static constexpr int NmChr = 130; // glyph indexes 0 to 130 (codes 32 to 162)

    // Layout of the font file: five sections, one record of h bytes per
    // code 32 to 162 in each.
    static constexpr qint64 LargoFichero = 10218;

    LblFnt();

    // The effect of the next dot, fntWid and fntHei calls. A value outside
    // 0 to 4 is kept; it gives cells of size 0 and no dots.
    tpEfecto Efecto() const { return m_efecto; }
    void setEfecto(tpEfecto e) { m_efecto = e; }

    // Whether dot (x, y) of the cell of glyph index c (code - 32) in font fnt
    // is inked under the current effect. Anything out of range answers false.
    bool dot(qint16 fnt, qint16 x, qint16 y, qint16 c) const;

    // The cell size in dots under the current effect; 0 for a font or an
    // effect out of range.
    qint16 fntWid(qint16 fnt) const;
    qint16 fntHei(qint16 fnt) const;

    // The font file in use, "" while the built-in glyphs are. Setting it
    // loads the file; one that cannot be opened or read whole (shorter than
    // LargoFichero) leaves the built-in glyphs in use and the path "".
    QString FicheroFont() const { return m_fichero; }
    void setFicheroFont(const QString &p);

    // Glyph width and height in dots of a font, 0 outside 0 to 4.
    static int anchoGlifo(int fnt);
    static int altoGlifo(int fnt);

    // Each font's glyphs: 131 records of altoGlifo bytes, one after another.
    using Fuentes = std::array<QByteArray, NmFnt>;

private:
    static const Fuentes &incorporadas();

    tpEfecto m_efecto = efNORMAL;
    QString m_fichero;
    Fuentes m_deFichero; // the file's glyphs, used while m_fichero is set
};
