/*
 * Checks the glyph store LblFnt, which answers through dot() whether a dot of a character is inked
 * for a font, a position in the cell and the current effect. The compiled-in glyphs are compared
 * with the text table and with the binary font file, both found through paths fixed at build time.
 * dot() takes the character code minus 32, and the cell size from fntWid() and fntHei() changes
 * with setEfecto(), so the expected positions depend on the effect set before.
 */
#include "LblFnt.h"

#include "CarpetaPrueba.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The table as it ships: (font, code) -> hex entry.
std::map<std::pair<int, int>, QByteArray> tabla()
{
    // Reads tab-separated lines of font, code and hex bytes; blank lines, comments and lines
    // without three columns are skipped. A file that cannot be opened yields an empty map, which
    // the entry count in the first test then reports.
    std::map<std::pair<int, int>, QByteArray> t;
    QFile f(QStringLiteral(VERLIPA_TABLA));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    for (const QByteArray &l : f.readAll().split('\n')) {
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        const QList<QByteArray> c = l.split('\t');
        if (c.size() == 3)
            t[{c[0].toInt(), c[1].toInt()}] = c[2];
    }
    return t;
}

// The glyph as the store shows it under efNORMAL, as hex row bytes: reading
// the dots back must give the table's entry.
QByteArray glifoLeido(const LblFnt &f, int fnt, int codigo)
{
    // Rebuilds one byte per row with column 0 in the top bit, so ink in column 2 gives 0x80 >> 2 =
    // 0x20. Eight columns are read even from a 7-dot cell, since a column outside the cell answers
    // false. An effect that stretches the cell would repeat rows and break the comparison.
    QByteArray filas;
    for (int y = 0; y < f.fntHei(qint16(fnt)); ++y) {
        unsigned fila = 0;
        for (int x = 0; x < 8; ++x)
            if (f.dot(qint16(fnt), qint16(x), qint16(y), qint16(codigo - 32)))
                fila |= 0x80u >> x;
        filas.append(char(fila));
    }
    return filas.toHex().toUpper();
}

bool hayTinta(const LblFnt &f, int fnt, int codigo)
{
    for (int y = 0; y < f.fntHei(qint16(fnt)); ++y)
        for (int x = 0; x < f.fntWid(qint16(fnt)); ++x)
            if (f.dot(qint16(fnt), qint16(x), qint16(y), qint16(codigo - 32)))
                return true;
    return false;
}

} // namespace

TEST(LblFnt, LaTablaTraeLasFilasFijadasYElLargoDeCadaFuente)
{
    const auto t = tabla();
    // Five fonts with codes 32 to 162, so 131 glyphs in each.
    ASSERT_EQ(t.size(), 5u * 131u);
    // Length in hex digits, two per row: 14 is 7 rows for font 0 and 46 is 23 rows for font 4.
    const int largo[5] = {14, 24, 36, 36, 46};
    // 5-dot fonts use bits 7-3 and 7-dot fonts bits 7-1; the taller fonts
    // keep their descender rows blank.
    const unsigned fueraDelGlifo[5] = {0x07, 0x07, 0x07, 0x01, 0x01};
    const int descendentes[5] = {0, 3, 4, 4, 4};
    for (const auto &[clave, hex] : t) {
        const auto [fnt, codigo] = clave;
        ASSERT_EQ(hex.size(), largo[fnt]) << fnt << " " << codigo;
        const QByteArray filas = QByteArray::fromHex(hex);
        for (int r = 0; r < filas.size(); ++r) {
            const auto b = static_cast<unsigned char>(filas[r]);
            EXPECT_EQ(b & fueraDelGlifo[fnt], 0u) << fnt << " " << codigo << " " << r;
            // Picks the bottom rows, for example rows 19 to 22 of the 23 in font 4.
            if (r >= filas.size() - descendentes[fnt]) {
                EXPECT_EQ(b, 0u) << fnt << " " << codigo << " " << r;
            }
        }
    }

    // Glyphs fixed by value, checked in the table and in the compiled-in copy alike. The entry for
    // code 33 has 20 in rows 0 to 4 and 6, which is column 2 inked with a gap in row 5.
    const struct
    {
        int fnt, codigo;
        const char *entrada;
    } fijas[] = {
        {0, 32, "00000000000000"},
        {0, 33, "20202020200020"},
        {0, 48, "70888888888870"},
        {0, 65, "20508888F88888"},
        {0, 127, "3840F040F04038"},
        {1, 136, "50280088C8A8988888000000"},
        {3, 65, "7CFEC6C6C6C6C6FEFEC6C6C6C6C600000000"},
        {4, 65, "7CFEC6C6C6C6C6C6C6FEFEC6C6C6C6C6C6C6C600000000"},
    };
    LblFnt f;
    for (const auto &c : fijas) {
        EXPECT_EQ(t.at({c.fnt, c.codigo}), QByteArray(c.entrada)) << c.fnt << " " << c.codigo;
        // The compiled-in copy answers with the same bytes.
        EXPECT_EQ(glifoLeido(f, c.fnt, c.codigo), QByteArray(c.entrada))
            << c.fnt << " " << c.codigo;
    }
}

TEST(LblFnt, ElEspacioEnBlancoYLasLetrasDelTextoConTinta)
{
    LblFnt f;
    // The codes the text control maps letters onto: euro, N and n with
    // tilde, C with cedilla, a, e, u grave, e acute, c with cedilla.
    const int mapeadas[] = {127, 136, 137, 139, 141, 142, 143, 145, 160};
    for (int fnt = 0; fnt < 5; ++fnt) {
        EXPECT_FALSE(hayTinta(f, fnt, 32)) << fnt;
        for (int codigo : mapeadas)
            EXPECT_TRUE(hayTinta(f, fnt, codigo)) << fnt << " " << codigo;
        for (int codigo = 33; codigo <= 126; ++codigo)
            EXPECT_TRUE(hayTinta(f, fnt, codigo)) << fnt << " " << codigo;
    }
}

TEST(LblFnt, TamanoDeCeldaPorFuenteYEfecto)
{
    // efSOMBRA adds two rows, efDUPLIC doubles the height, efANCHO2 the width and efGRANDE both. A
    // font or effect outside 0 to 4 gives a cell of 0 x 0, so loops over the cell do nothing.
    const struct
    {
        int fnt, efecto, ancho, alto;
    } casos[] = {
        {0, efNORMAL, 7, 7},
        {0, efSOMBRA, 7, 9},
        {0, efDUPLIC, 7, 14},
        {0, efANCHO2, 14, 7},
        {0, efGRANDE, 14, 14},
        {1, efNORMAL, 7, 12},
        {2, efNORMAL, 7, 18},
        {3, efNORMAL, 9, 18},
        {3, efANCHO2, 18, 18},
        {4, efGRANDE, 18, 46},
        {5, efNORMAL, 0, 0},
        {-1, efNORMAL, 0, 0},
        {0, 5, 0, 0},
        {0, -1, 0, 0},
    };
    LblFnt f;
    for (const auto &c : casos) {
        f.setEfecto(tpEfecto(c.efecto));
        EXPECT_EQ(f.fntWid(qint16(c.fnt)), c.ancho) << c.fnt << " " << c.efecto;
        EXPECT_EQ(f.fntHei(qint16(c.fnt)), c.alto) << c.fnt << " " << c.efecto;
    }
}

TEST(LblFnt, PuntosDeLaAdmiracionBajoCadaEfecto)
{
    LblFnt f;
    const qint16 excl = 1; // "!"
    // Row bytes of "!" in font 0: column 2 in rows 0-4 and 6.
    const auto columna2 = [](int filaGlifo) { return filaGlifo != 5; };

    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(f.dot(0, qint16(x), qint16(y), excl), x == 2 && columna2(y)) << x << "," << y;

    f.setEfecto(efSOMBRA);
    // Nine shown rows come from seven: the first and last glyph rows appear twice. The gap in
    // glyph row 5 therefore shows at y = 6.
    const int filaDe[9] = {0, 0, 1, 2, 3, 4, 5, 6, 6};
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(f.dot(0, 2, qint16(y), excl), columna2(filaDe[y])) << y;

    f.setEfecto(efDUPLIC);
    for (int y = 0; y < 14; ++y)
        EXPECT_EQ(f.dot(0, 2, qint16(y), excl), columna2(y / 2)) << y;

    f.setEfecto(efANCHO2);
    // Each glyph column covers two dots, so column 2 fills x = 4 and 5.
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(f.dot(0, qint16(x), 0, excl), x == 4 || x == 5) << x;

    f.setEfecto(efGRANDE);
    // Both coordinates are halved: (5, 13) reads column 2 of row 6, inked, while (5, 11) reads row
    // 5, the gap.
    EXPECT_TRUE(f.dot(0, 5, 13, excl));
    EXPECT_FALSE(f.dot(0, 5, 11, excl));
}

TEST(LblFnt, FueraDeRangoNoHayPunto)
{
    LblFnt f;
    const qint16 a = 65 - 32;
    // A dot known to be inked, row 2 of "A" being 88. The calls below change one argument at a
    // time, so a false answer comes from that argument alone.
    ASSERT_TRUE(f.dot(0, 0, 2, a));
    EXPECT_FALSE(f.dot(0, 0, 2, 131)); // code 163
    EXPECT_FALSE(f.dot(0, 0, 2, -1));
    EXPECT_FALSE(f.dot(5, 0, 2, a));
    EXPECT_FALSE(f.dot(-1, 0, 2, a));
    EXPECT_FALSE(f.dot(0, -1, 2, a));
    EXPECT_FALSE(f.dot(0, 7, 2, a));
    EXPECT_FALSE(f.dot(0, 0, 7, a));
    f.setEfecto(tpEfecto(7));
    EXPECT_FALSE(f.dot(0, 0, 2, a));
}

TEST(LblFnt, FicheroDeUnosEntintaTodoMenosLaNovenaColumna)
{
    CarpetaPrueba dir;
    LblFnt f;
    // One byte per glyph row: 131 glyphs x (7 + 12 + 18 + 18 + 23) rows = 10218 bytes.
    const QString ruta = dir.escribir(u"UNOS.BIN"_s, QByteArray(10218, char(0xFF)));
    f.setFicheroFont(ruta);
    EXPECT_EQ(f.FicheroFont(), ruta);
    for (int fnt = 0; fnt < 5; ++fnt) {
        const int ancho = f.fntWid(qint16(fnt));
        for (int x = 0; x < ancho; ++x) {
            const bool tinta = x < 8; // column 8 of the 7-dot fonts never shows
            EXPECT_EQ(f.dot(qint16(fnt), qint16(x), 0, 0), tinta) << fnt << " " << x;
            // Glyph 130 is code 162, the last one, so its bottom row is the last byte stored for
            // the font.
            EXPECT_EQ(f.dot(qint16(fnt), qint16(x), qint16(f.fntHei(qint16(fnt)) - 1), 130), tinta)
                << fnt << " " << x;
        }
    }
}

TEST(LblFnt, FicheroQueNoSePuedeLeerEnteroDejaLosGlifosIncorporados)
{
    CarpetaPrueba dir;
    const QString corto = dir.escribir(u"CORTO.BIN"_s, QByteArray(10000, char(0xFF)));
    const QString entero = dir.escribir(u"ENTERO.BIN"_s, QByteArray(10218, char(0xFF)));
    for (const QString &ruta : {dir.ruta(u"NOESTA.BIN"_s), corto, dir.ruta(QString()), QString()}) {
        LblFnt f;
        f.setFicheroFont(entero); // a good file first: a bad one goes back to the table
        f.setFicheroFont(ruta);
        EXPECT_EQ(f.FicheroFont(), QString()) << ruta.toStdString();
        // Column 0 of "!" is blank in the built-in glyph but would be inked by the file of ones,
        // so this tells which source is in use.
        EXPECT_FALSE(f.dot(0, 0, 0, 1)) << ruta.toStdString();
        EXPECT_TRUE(f.dot(0, 2, 0, 1)) << ruta.toStdString();
    }
}

TEST(LblFnt, CambiarElEfectoTrasCargarNoVuelveALeer)
{
    CarpetaPrueba dir;
    // Glyph "!" of font 0 with only its top row inked, everything else blank.
    QByteArray bytes(10218, '\0');
    // Glyphs of font 0 lie one after another, 7 bytes each, so glyph 1 starts at byte 7. The value
    // 0x20 inks column 2.
    bytes[7 * 1] = char(0x20);
    const QString ruta = dir.escribir(u"FUENTE.BIN"_s, bytes);
    LblFnt f;
    f.setFicheroFont(ruta);
    // With the file gone, any later attempt to read it again would lose these glyphs.
    ASSERT_TRUE(QFile::remove(ruta));

    EXPECT_TRUE(f.dot(0, 2, 0, 1));
    EXPECT_FALSE(f.dot(0, 2, 1, 1));
    f.setEfecto(efGRANDE);
    EXPECT_EQ(f.fntWid(0), 14);
    EXPECT_EQ(f.fntHei(0), 14);
    // The doubled cell shows glyph row 0 at y = 0 and 1, so y = 2 is already the blank row 1.
    EXPECT_TRUE(f.dot(0, 5, 1, 1));
    EXPECT_FALSE(f.dot(0, 5, 2, 1));
    EXPECT_EQ(f.FicheroFont(), ruta);
}

TEST(LblFnt, ElFicheroQueEscribeLaCompilacionDibujaLoMismoQueLaTabla)
{
    const QString ruta = QStringLiteral(VERLIPA_LBLFNT);
    ASSERT_EQ(QFile(ruta).size(), 10218);
    LblFnt incorporada, deFichero;
    deFichero.setFicheroFont(ruta);
    ASSERT_EQ(deFichero.FicheroFont(), ruta);
    for (int efecto = efNORMAL; efecto <= efGRANDE; ++efecto) {
        incorporada.setEfecto(tpEfecto(efecto));
        deFichero.setEfecto(tpEfecto(efecto));
        // The character index runs to 131, one past the last glyph, so both stores must also agree
        // on a code that has no dots.
        for (qint16 fnt = 0; fnt < 5; ++fnt)
            for (qint16 c = 0; c <= 131; ++c)
                for (qint16 y = 0; y < incorporada.fntHei(fnt); ++y)
                    for (qint16 x = 0; x < incorporada.fntWid(fnt); ++x)
                        ASSERT_EQ(deFichero.dot(fnt, x, y, c), incorporada.dot(fnt, x, y, c))
                            << efecto << " " << fnt << " " << c << " " << x << "," << y;
    }
}
