// Totals exchange files: lines of both layouts byte for byte and back,
// values that do not fit, headers written and read, the period kind of a
// header's limits.

#include "FicheroExp.h"
#include "ConLocale.h"
#include "Glob740Idioma.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace FicheroExp;

namespace {

// Checks the text form of totals rows and of the two header lines that open a section. Rows built
// by fila go through TextoLinea in the 50-character own layout or the 42-character "QTM" one, come
// back through LeerLinea and are compared as strings made by texto, with Cabe judging afterwards
// whether the values read can be kept. Headers are written with EscribirCabecera, read with
// LeerCabecera through a callback that supplies lines, and classified with TipoDeLimites. Which
// kinds are accepted depends on the global language setting, so the fixture sets it around each
// test.
QDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Spanish installation (kinds 16 to 21) unless told otherwise; put back after.
class Exp : public ::testing::Test
{
protected:
    void SetUp() override { idioma(0); }
    void TearDown() override { idioma(0); }
    // The language is set first and ConstantesIdioma follows, since later code reads constants
    // such as UltimoRx and not the index. With 0 lines of kind 21 are accepted; with 1 UltimoRx is
    // 20 and they are refused, as RefusedLines shows.
    static void idioma(int i)
    {
        GLOB740::FijarIdioma(i);
        GLOB740::ConstantesIdioma();
    }
};

// The arguments go by position and have nearly all the same type, so the compiler does not notice
// two that are swapped. The order is that of the row's key (kind, group, section, code, hour) and
// then Imp, Sco, Pes, Con, which is also the order of the values in a line.
FilaTotal fila(int tipo,
               qint64 grupo,
               qint64 seccion,
               qint64 codi,
               qint64 hora,
               qint64 imp,
               qint64 sco,
               qint64 pes,
               qint64 con)
{
    FilaTotal f;
    f.Tipo = tipo;
    f.Grupo = grupo;
    f.Seccion = seccion;
    f.Codi = codi;
    f.Hora = hora;
    f.Imp = imp;
    f.Sco = sco;
    f.Pes = pes;
    f.Con = con;
    return f;
}

// One string per row makes a failed comparison readable: fila(16, 1, 0, 1234, 0, 150000, 0, 2500,
// 3) gives "16 g1 c1234 h0 150000/0/2500/3". The section does not appear, so rows that differ in
// it alone give the same text.
std::string texto(const FilaTotal &f)
{
    return QStringLiteral("%1 g%2 c%3 h%4 %5/%6/%7/%8")
        .arg(f.Tipo)
        .arg(f.Grupo)
        .arg(f.Codi)
        .arg(f.Hora)
        .arg(f.Imp)
        .arg(f.Sco)
        .arg(f.Pes)
        .arg(f.Con)
        .toStdString();
}

// The own layout is kind 2, group 4, section 3, code 7, then Imp 10, Sco 10, Pes 8 and Con 6
// characters, 50 in all. "QTM" keeps the 34 characters of values but has only 8 before them: here
// 01, group 01 and code 1234, with no section.
TEST_F(Exp, KnownLinesBothWays)
{
    const FilaTotal plu = fila(16, 1, 2, 1234, 0, 150000, 0, 2500, 3);
    QString l;
    ASSERT_TRUE(TextoLinea(plu, false, l));
    EXPECT_EQ(l, u"01000100200012340000150000000000000000002500000003"_s);
    ASSERT_TRUE(TextoLinea(plu, true, l));
    EXPECT_EQ(l, u"010112340000150000000000000000002500000003"_s);

    // Kind 21 splits the seven characters of the code into five for the code and two for the hour:
    // 0003, 001, 12345, 09.
    ASSERT_TRUE(TextoLinea(fila(21, 3, 1, 12345, 9, 1, 0, 0, 1), false, l));
    ASSERT_EQ(l.size(), 50);
    EXPECT_EQ(l.mid(2, 14), u"00030011234509"_s);

    // In "QTM" a grand total has a single number of six characters after its kind, so group 7
    // gives 02000007 and section 4 is not written.
    ASSERT_TRUE(TextoLinea(fila(17, 7, 4, 7, 0, 5, 6, 7, 8), true, l));
    ASSERT_EQ(l.size(), 42);
    EXPECT_TRUE(l.startsWith(u"02000007"_s));

    // Read back: the section is not; the grand total's code is its group.
    const struct
    {
        const char16_t *linea;
        FilaTotal leida;
    } lecturas[] = {
        {u"01000100200012340000150000000000000000002500000003",
         fila(16, 1, 0, 1234, 0, 150000, 0, 2500, 3)},
        {u"010112340000150000000000000000002500000003",
         fila(16, 1, 0, 1234, 0, 150000, 0, 2500, 3)},
        {u"020000070000000005000000000600000007000008", fila(17, 7, 0, 7, 0, 5, 6, 7, 8)},
        // The older product's operators and departments: group from 5-6,
        // code from 7-8.
        {u"030005120000000001000000000000000000000001", fila(18, 5, 0, 12, 0, 1, 0, 0, 1)},
        {u"040305120000000001000000000000000000000001", fila(19, 5, 0, 12, 0, 1, 0, 0, 1)},
        {u"060400090000000001000000000000000000000001", fila(20, 4, 0, 9, 0, 1, 0, 0, 1)},
        {u"070412090000000001000000000000000000000001", fila(21, 4, 0, 12, 9, 1, 0, 0, 1)},
        // Leading blanks are ignored.
        {u"01   1002   12340000150000000000000000002500000003",
         fila(16, 1, 0, 1234, 0, 150000, 0, 2500, 3)},
    };
    // The length tells the layouts apart, so one reader serves both. In 04030512 the 03 is passed
    // over, 05 is the group and 12 the code; in 07041209 the group is 04, the code 12 and the hour
    // 09.
    for (const auto &c : lecturas) {
        const QString linea = QString::fromUtf16(c.linea);
        SCOPED_TRACE(linea.toStdString());
        FilaTotal f;
        ASSERT_TRUE(LeerLinea(linea, f));
        EXPECT_EQ(texto(f), texto(c.leida));
    }
}

TEST_F(Exp, RoundTrips)
{
    // The own layout: every kind, all but the section.
    for (int tipo = 16; tipo <= 21; ++tipo) {
        // Each field is filled to its width, except Sco. Kind 21 has five digits of code because
        // the hour takes the other two. Sco is one more than a signed 32-bit number holds and
        // still comes back whole: writing and reading lines go by the field's width, and the
        // column's limit is left to Cabe.
        const FilaTotal f = fila(tipo,
                                 9999,
                                 12,
                                 tipo == 21 ? 99999 : 9999999,
                                 tipo == 21 ? 23 : 0,
                                 9999999999,
                                 2147483648,
                                 99999999,
                                 999999);
        QString l;
        ASSERT_TRUE(TextoLinea(f, false, l)) << tipo;
        FilaTotal g;
        ASSERT_TRUE(LeerLinea(l, g)) << l.toStdString();
        FilaTotal esperada = f;
        esperada.Seccion = 0;
        EXPECT_EQ(texto(g), texto(esperada));
    }
    // "QTM": PLU, hour and operator per hour come back whole.
    for (const FilaTotal &f : {fila(16, 12, 0, 4321, 0, 10, 20, 30, 40),
                               fila(20, 3, 0, 14, 0, 10, 20, 30, 40),
                               fila(21, 3, 0, 7, 18, 10, 20, 30, 40)}) {
        // The six characters between kind and values are shared out by kind: 12 and 4321 for kind
        // 16, 03 and 0014 for kind 20, and 03, 07 and 18 for group, code and hour of kind 21.
        QString l;
        ASSERT_TRUE(TextoLinea(f, true, l));
        FilaTotal g;
        ASSERT_TRUE(LeerLinea(l, g)) << l.toStdString();
        EXPECT_EQ(texto(g), texto(f));
    }
}

TEST_F(Exp, NegativeValuesTakeTheSignedForm)
{
    // A refund of a PLU not sold that day: the sign takes the first
    // character of the field, the digits the rest.
    const struct
    {
        FilaTotal f;
        bool qtm;
        const char16_t *linea;
    } casos[] = {
        {fila(16, 1, 2, 1234, 0, -250, 0, 0, -1),
         false,
         u"0100010020001234-000000250000000000000000000-00001"},
        {fila(16, 1, 0, 1234, 0, -250, -3, -1500, -1),
         true,
         u"01011234-000000250-000000003-0001500-00001"},
        {fila(16, 1, 0, 1234, 0, -999999999, 0, 0, -99999),
         false,
         u"0100010000001234-999999999000000000000000000-99999"},
    };
    // The field keeps its width, so a negative number has one digit less: -250 in ten characters
    // is -000000250 and -1 in six is -00001. The last case has the lowest values the form can
    // take, nine digits for Imp and five for Con.
    for (const auto &c : casos) {
        SCOPED_TRACE(texto(c.f));
        QString l;
        ASSERT_TRUE(TextoLinea(c.f, c.qtm, l));
        EXPECT_EQ(l, QString::fromUtf16(c.linea));
        FilaTotal g;
        ASSERT_TRUE(LeerLinea(l, g));
        FilaTotal esperada = c.f;
        esperada.Seccion = 0;
        EXPECT_EQ(texto(g), texto(esperada));
    }
}

// Each case but the last is one step past a width, which depends on the layout: code 10000 is too
// long for the four characters of "QTM", while the own layout has seven. -100000 fails in a field
// of six because the sign needs a place too. Kind 5 has no line at all.
TEST_F(Exp, ValuesThatDoNotFitWriteNoLine)
{
    const struct
    {
        FilaTotal f;
        bool qtm;
    } casos[] = {
        {fila(16, 1, 1, 1, 0, 0, 0, 0, -100000), false},
        {fila(16, 1, 1, 1, 0, -1000000000, 0, 0, 1), true},
        {fila(16, 1, 1, 1, 0, 0, 0, 100000000, 1), false},
        {fila(16, 1, 1, 1, 0, 10000000000, 0, 0, 1), false},
        {fila(16, 1, 1, 1, 0, 0, 0, 0, 1000000), false},
        {fila(16, 1, 1, 10000, 0, 0, 0, 0, 1), true},
        {fila(18, 100, 1, 1, 0, 0, 0, 0, 1), true},
        {fila(19, 1, 100, 1, 0, 0, 0, 0, 1), true},
        {fila(21, 1, 1, 1, 100, 0, 0, 0, 1), true},
        {fila(21, 1, 1, 100000, 1, 0, 0, 0, 1), false},
        {fila(16, 10000, 1, 1, 0, 0, 0, 0, 1), false},
        {fila(5, 1, 1, 1, 0, 0, 0, 0, 1), false},
    };
    for (const auto &c : casos) {
        // The output string starts with a known text to prove that a refusal leaves it as it was;
        // a caller never finds half a line in it.
        QString l = u"sin tocar"_s;
        EXPECT_FALSE(TextoLinea(c.f, c.qtm, l)) << texto(c.f);
        EXPECT_EQ(l, u"sin tocar"_s);
    }
}

// Fields are read as numbers (decimals, an exponent) and rounded half to
// even; Cabe holds each value to its column and its own-layout field.
TEST_F(Exp, FieldsRoundedAndHeldToTheirLimits)
{
    // The cuts below follow the columns of this line: values start at 16, Sco at 26 and Con at 44.
    // A "QTM" line is made from eight characters of its own and the 34 from position 16.
    const QString base = u"01000100200012340000150000000000000000002500000003"_s;
    const struct
    {
        QString linea;
        const char *leida;
        // What Cabe must answer. 2147483647 in Imp is accepted and 2147483648 is not, though both
        // have ten digits: there the column is the limit. For Con it is the field, so 999999
        // passes and 1E6, seven digits once read, does not.
        bool cabe;
    } casos[] = {
        {base.left(16) + u"00000003.5"
                         "00000002.5"
                         "000002.5"
                         "0003.5"_s,
         "16 g1 c1234 h0 4/2/2/4",
         true},
        {base.left(16) + u"2147483647"_s + base.mid(26),
         "16 g1 c1234 h0 2147483647/0/2500/3",
         true},
        {base.left(16) + u"2147483648"_s + base.mid(26),
         "16 g1 c1234 h0 2147483648/0/2500/3",
         false},
        {base.left(44) + u"1E6   "_s, "16 g1 c1234 h0 150000/0/2500/1000000", false},
        {base.left(44) + u"999999"_s, "16 g1 c1234 h0 150000/0/2500/999999", true},
        {u"02100000"_s + base.mid(16, 34), "17 g100000 c100000 h0 150000/0/2500/3", false},
        {u"02009999"_s + base.mid(16, 34), "17 g9999 c9999 h0 150000/0/2500/3", true},
        {base.left(9) + u"1E300  "_s + base.mid(16),
         "16 g1 c9223372036854775807 h0 150000/0/2500/3",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea.toStdString());
        FilaTotal f;
        // Reading succeeds even for values that do not fit, so a caller has to ask Cabe before
        // storing a row. A number too large for 64 bits, such as the code 1E300, is held at the
        // highest qint64 and does not wrap round to one that would look valid.
        ASSERT_TRUE(LeerLinea(c.linea, f));
        EXPECT_EQ(texto(f), c.leida);
        EXPECT_EQ(Cabe(f), c.cabe);
    }
}

TEST_F(Exp, RefusedLines)
{
    const QString buena = u"01000100200012340000150000000000000000002500000003"_s;
    FilaTotal f;
    // Lengths 49 and 51 belong to neither layout. The number 05 lies between two kinds in use but
    // stands for none, and is refused with 50 characters and with 42.
    for (const QString &l : {buena.left(49),
                             buena + u'0',
                             u"05"_s + buena.mid(2),
                             u"99"_s + buena.mid(2),
                             u"05"_s + buena.mid(10),
                             QString()})
        EXPECT_FALSE(LeerLinea(l, f)) << l.toStdString();
    // An installation without operators per hour refuses their lines.
    const QString oph = u"07"_s + buena.mid(2);
    EXPECT_TRUE(LeerLinea(oph, f));
    idioma(1);
    ASSERT_EQ(GLOB740::UltimoRx, 20);
    EXPECT_FALSE(LeerLinea(oph, f));
    // Only the kinds past UltimoRx are lost: the PLU line is still read after the change of
    // language.
    EXPECT_TRUE(LeerLinea(buena, f));
}

TEST_F(Exp, HeadersWrittenWithFixedSeparators)
{
    // German writes dates with dots, so a header made with the machine's locale would differ here.
    // The file must read the same on any machine.
    ConLocale otro(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(
        EscribirCabecera(
            1, u"Ventas"_s, u"15/03/2024"_s, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59)),
        (QStringList{u"*Ventas-15/03/2024"_s, u"*15/03/2024 00:00:00  15/03/2024 23:59:59"_s}));
    // Kind 5 has no date after its description.
    EXPECT_EQ(
        EscribirCabecera(5, u"Feria"_s, u"x"_s, dia(2024, 3, 15, 9), dia(2024, 3, 17, 20)).first(),
        u"*Feria"_s);
    // Nineteen characters, with the numbers at fixed places. That is why 1/3/2024 is refused
    // below: without the leading zeros each later figure is out of its place.
    EXPECT_EQ(LeerLimite(u"31/12/2023 23:59:58"), dia(2023, 12, 31, 23, 59, 58));
    // By position: other separators read the same; no date is no date.
    EXPECT_EQ(LeerLimite(u"31.12.2023-23.59.58"), dia(2023, 12, 31, 23, 59, 58));
    for (QStringView t : {u"31/02/2023 10:00:00",
                          u"Ventas de marzo 2024",
                          u"1/3/2024 10:00:00",
                          u"31/12/2023 23:59"})
        EXPECT_FALSE(LeerLimite(t).isValid()) << t.toString().toStdString();
}

TEST_F(Exp, ReadingHeaders)
{
    const QString limites = u"*15/03/2024 00:00:00  15/03/2024 23:59:59"_s;
    const QString datos = u"01000100200012340000150000000000000000002500000003"_s;
    const struct
    {
        QStringList lineas;
        bool ok;
        const char16_t *descr;
        qsizetype quedan; // lines left unread
    } casos[] = {
        {{u"*Ventas"_s, limites, datos}, true, u"Ventas", 1},
        {{limites, u"*Ventas"_s, datos}, true, u"Ventas", 1},
        // Data before the first header is skipped.
        {{datos, datos, u"*Ventas"_s, limites}, true, u"Ventas", 0},
        {{limites}, false, u"", 0},
        {{u"*Ventas"_s}, false, u"Ventas", 0},
        {{u"*Ventas"_s, datos, limites}, false, u"Ventas", 1},
        {{u"*Ventas"_s, u"*Otra"_s, limites}, false, u"Ventas", 1},
        {{}, false, u"", 0},
    };
    // The two header lines may come in either order but must be next to each other. After a
    // description, a data line or a second description ends the attempt; that line is already
    // consumed, so only the limits remain unread.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lineas.join(u" | ").toStdString());
        QStringList resto = c.lineas;
        QString primera;
        Cabecera cab;
        const bool ok = LeerCabecera(
            primera,
            [&](QString &s) {
                // False tells LeerCabecera that the input is over. Taking lines off the list lets
                // the test see how far it read.
                if (resto.isEmpty())
                    return false;
                s = resto.takeFirst();
                return true;
            },
            cab);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cab.Descr, QString::fromUtf16(c.descr));
        EXPECT_EQ(resto.size(), c.quedan);
        // The limits are compared only on success; the description is checked in failed cases too,
        // since it is kept once read.
        if (ok) {
            EXPECT_EQ(cab.Desde, dia(2024, 3, 15));
            EXPECT_EQ(cab.Hasta, dia(2024, 3, 15, 23, 59, 59));
        }
    }
    // A line the caller already read is taken first.
    QString primera = limites;
    QStringList resto{u"*Ventas"_s};
    Cabecera cab;
    EXPECT_TRUE(LeerCabecera(
        primera,
        [&](QString &s) { return resto.isEmpty() ? false : (s = resto.takeFirst(), true); },
        cab));
    // The line handed over is emptied once used, so that a caller passing the same variable again
    // does not offer it twice.
    EXPECT_TRUE(primera.isEmpty());
}

TEST_F(Exp, PeriodKindOfLimits)
{
    // Limits include their last second, so a whole day ends at 23:59:59. One second less, as in a
    // case below, is already kind 5.
    const QTime fin(23, 59, 59);
    const struct
    {
        QDateTime desde, hasta;
        int tipo;
    } casos[] = {
        {dia(2024, 3, 15), QDateTime(QDate(2024, 3, 15), fin), 1},
        {dia(2024, 3, 11), QDateTime(QDate(2024, 3, 17), fin), 2},
        {dia(2024, 3, 1), QDateTime(QDate(2024, 3, 31), fin), 3},
        {dia(2024, 1, 1), QDateTime(QDate(2024, 12, 31), fin), 4},
        // Friday to Sunday is no week; a day's business hours are no day.
        {dia(2024, 3, 15), QDateTime(QDate(2024, 3, 17), fin), 5},
        {dia(2024, 3, 15, 9), dia(2024, 3, 15, 21), 5},
        {dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 58), 5},
        // A month that starts on a Monday and is one week long is neither.
        {dia(2024, 1, 1), QDateTime(QDate(2024, 1, 31), fin), 3},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TipoDeLimites(c.desde, c.hasta), c.tipo) << c.desde.toString().toStdString();
}

// An empty QVariant, which is how a database null arrives, counts as zero. The last sum,
// 6000000000, needs 64 bits and must not be cut to 32.
TEST_F(Exp, SumarValor)
{
    EXPECT_EQ(FicheroExp::SumarValor(QVariant(), 7), 7);
    EXPECT_EQ(FicheroExp::SumarValor(QVariant(5), 7), 12);
    EXPECT_EQ(FicheroExp::SumarValor(QVariant(qint64(3000000000)), 3000000000), 6000000000);
}

} // namespace
