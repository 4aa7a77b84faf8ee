// The header text of the three printer families: read, brought into range,
// and built back.
#include "CabeceraTicket.h"

#include <gtest/gtest.h>

using namespace CabeceraTicket;

namespace {

// Lines joined with CR LF after each one.
QString lineas(std::initializer_list<const char *> l)
{
    // Empty, and built up in the loop, so the last line ends in CR LF too; an empty list gives an
    // empty text.
    QString t;
    for (const char *s : l)
        t += QString::fromUtf8(s) + QStringLiteral("\r\n");
    return t;
}

QString repetir(const char *linea, int n)
{
    // The n copies each carry their own CR LF, so results can be joined with + to expect one block
    // of lines after another.
    QString t;
    for (int i = 0; i < n; ++i)
        t += QString::fromUtf8(linea) + QStringLiteral("\r\n");
    return t;
}

} // namespace

TEST(CabeceraTicket, DefaultHeaderReadsAsEmptyTopLinesAndSavesUnchanged)
{
    // Six lines marked C at size 0 with no text: the count of top lines is then the whole header,
    // 6, and nothing is added or dropped on the way back.
    const QString defecto = repetir("C:0:", 6);
    const Cabecera c = leer(Familia::Soc, defecto);
    EXPECT_EQ(c.lineasArriba, 6);
    ASSERT_EQ(c.lineas.size(), 6u);
    for (const Linea &l : c.lineas)
        EXPECT_EQ(l, (Linea{0, QString()}));
    EXPECT_EQ(construir(Familia::Soc, c), defecto);
    // VRN reads the same text as six empty normal top lines.
    EXPECT_EQ(construir(Familia::Vrn, leer(Familia::Vrn, defecto)), defecto);
}

TEST(CabeceraTicket, TopLinesCountUpToTheLastCLine)
{
    // The C on the second line makes lineasArriba 2, so the first line counts as a top line
    // although it was marked P. No mark is kept per line: construir writes C for the first
    // lineasArriba lines and P for the rest, which turns "P:1:UNO" into "C:1:UNO". The four lines
    // not given come out as "P:0:".
    const Cabecera c = leer(Familia::Soc, lineas({"P:1:UNO", "C:2:DOS"}));
    EXPECT_EQ(c.lineasArriba, 2);
    EXPECT_EQ(c.lineas[0], (Linea{1, QStringLiteral("UNO")}));
    EXPECT_EQ(c.lineas[1], (Linea{2, QStringLiteral("DOS")}));
    EXPECT_EQ(construir(Familia::Soc, c),
              lineas({"C:1:UNO", "C:2:DOS", "P:0:", "P:0:", "P:0:", "P:0:"}));

    // Only a capital C marks a top line: P, an unknown letter and a small c all leave the count at
    // 0.
    EXPECT_EQ(leer(Familia::Soc, lineas({"P:0:A", "X:0:B", "c:0:C"})).lineasArriba, 0);
}

TEST(CabeceraTicket, LineCountIsTheFamilysWhateverTheText)
{
    // Two lines too many for this family: the seventh and eighth are dropped. Three lines, below,
    // are filled up to six with empty P lines.
    const QString ocho = repetir("P:1:L", 8);
    EXPECT_EQ(construir(Familia::Soc, leer(Familia::Soc, ocho)), repetir("P:1:L", 6));
    EXPECT_EQ(construir(Familia::Soc, leer(Familia::Soc, repetir("C:1:L", 3))),
              repetir("C:1:L", 3) + repetir("P:0:", 3));
    // A last line without its CR LF still counts; an empty text is all empty lines.
    EXPECT_EQ(leer(Familia::Soc, QStringLiteral("C:0:A\r\nC:1:B")).lineas[1].texto, u"B");
    EXPECT_EQ(construir(Familia::Soc, leer(Familia::Soc, QString())), repetir("P:0:", 6));
}

TEST(CabeceraTicket, SizeFieldsBroughtIntoRange)
{
    struct Caso
    {
        Familia f;
        const char *campo;
        qint16 tam;
    };
    // Soc keeps 0 to 4 and takes anything else as 0. Vrn takes a number out of range as 3, even a
    // negative one, but a text that is no number as 0. S4TM knows only 1; the rest is 0.
    const Caso casos[] = {
        {Familia::Soc, "9", 0},
        {Familia::Soc, "x", 0},
        {Familia::Soc, "", 0},
        {Familia::Soc, "-1", 0},
        {Familia::Soc, "4", 4},
        {Familia::Vrn, "7", 3},
        {Familia::Vrn, "-1", 3},
        {Familia::Vrn, "x", 0},
        {Familia::Vrn, "2", 2},
        {Familia::S4TM, "1", 1},
        {Familia::S4TM, "2", 0},
        {Familia::S4TM, "x", 0},
        {Familia::S4TM, "0", 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tamLeido(c.f, QString::fromUtf8(c.campo)), c.tam) << int(c.f) << " " << c.campo;
}

TEST(CabeceraTicket, OnlyTheFirstTwoColonsSeparate)
{
    // The text starts after the second colon and keeps its own colons, so an hour such as 10:30
    // survives the reading.
    const Cabecera c = leer(Familia::Soc, lineas({"C:0:HORA: 10:30"}));
    EXPECT_EQ(c.lineas[0].texto, u"HORA: 10:30");
}

TEST(CabeceraTicket, TextsCutToTheLineCapacity)
{
    // Thirty letters are more than a Soc line holds at size 0, so leer keeps 27.
    const QString treinta(30, u'A');
    const Cabecera c = leer(Familia::Soc, QStringLiteral("C:0:") + treinta);
    EXPECT_EQ(c.lineas[0].texto, QString(27, u'A'));

    // The size is changed after the reading, as when it is stepped in an editor, so construir has
    // to cut again by the new size: the 27 letters kept by leer become 21.
    Cabecera fuente3 = c;
    fuente3.lineas[0].tam = 3;
    EXPECT_TRUE(
        construir(Familia::Soc, fuente3)
            .startsWith(QStringLiteral("C:3:") + QString(21, u'A') + QStringLiteral("\r\n")));

    // VRN: normal and double height keep 37, double width 18.
    const Cabecera v = leer(Familia::Vrn, QStringLiteral("C:1:") + treinta);
    // Thirty letters are under the limit of 37 and stay whole, which leaves enough text for the
    // cut to 18 below.
    EXPECT_EQ(v.lineas[0].texto, treinta);
    Cabecera ancha = v;
    ancha.lineas[0].tam = 2;
    EXPECT_TRUE(
        construir(Familia::Vrn, ancha)
            .startsWith(QStringLiteral("C:2:") + QString(18, u'A') + QStringLiteral("\r\n")));

    // S4TM at size 1 holds 26.
    EXPECT_EQ(leer(Familia::S4TM, QStringLiteral("C:1:") + treinta).lineas[0].texto.size(), 26);
}

TEST(CabeceraTicket, VrnStyleSevenIsStyleThree)
{
    // The 7 becomes 3 when read, so the header is written back with 3 and the 7 is not restored.
    const Cabecera c = leer(Familia::Vrn, lineas({"C:7:GRANDE"}));
    EXPECT_EQ(c.lineas[0].tam, 3);
    EXPECT_TRUE(construir(Familia::Vrn, c).startsWith(QStringLiteral("C:3:GRANDE\r\n")));
}

TEST(CabeceraTicket, FourTmHasFiveLinesOfOneOrZero)
{
    // Six lines read by a family of five: the sixth is dropped and the count of top lines stops at
    // 5 with it.
    const QString defecto = repetir("C:0:", 6);
    const Cabecera d = leer(Familia::S4TM, defecto);
    EXPECT_EQ(d.lineasArriba, 5);
    EXPECT_EQ(construir(Familia::S4TM, d), repetir("C:0:", 5));

    // Sizes 2 and x both become 0, the C on the second line gives two top lines, and F, the sixth,
    // is lost.
    const Cabecera c =
        leer(Familia::S4TM, lineas({"C:2:A", "C:1:B", "P:x:C", "P:1:D", "P:1:E", "P:1:F"}));
    EXPECT_EQ(construir(Familia::S4TM, c), lineas({"C:0:A", "C:1:B", "P:0:C", "P:1:D", "P:1:E"}));
}

TEST(CabeceraTicket, SteppingTheSizeWrapsRound)
{
    // Each family wraps at its own largest size: 4 for Soc, 3 for Vrn and 1 for S4TM.
    EXPECT_EQ(tamSiguiente(Familia::Soc, 4), 0);
    EXPECT_EQ(tamSiguiente(Familia::Soc, 1), 2);
    EXPECT_EQ(tamSiguiente(Familia::Vrn, 3), 0);
    EXPECT_EQ(tamSiguiente(Familia::S4TM, 1), 0);
    EXPECT_EQ(tamSiguiente(Familia::S4TM, 0), 1);
}
