/*
 * Pins down the conversions between text, numbers, dates and QVariant values, and the masks that
 * turn values into text. Most tests walk a table of inputs and expected results, so a new case is
 * usually one more row. Where the result depends on regional settings, the test creates a
 * ConLocale first and keeps it in scope during the calls. Many conversions also report success
 * through a bool pointer; several tests preset that flag to the opposite of what they expect, so a
 * call that leaves it untouched fails.
 */
#include "Conversiones.h"
#include "ConLocale.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <optional>

using namespace Conversiones;

// Val takes the longest leading part that reads as a number and drops the rest, giving 0 when
// there is none. Blanks are skipped even between digits, so "  1 2 3" is 123. Only "." is a
// decimal mark, in any region: "1,5" stops at the comma and gives 1.
TEST(Val, ReadsTheLeadingNumberTheOldWay)
{
    // D works as an exponent letter like E, and a bare "&" means octal like "&O": "&17" is 8 + 7 =
    // 15. Hexadecimal values are signed by size: "&HFFFF" fills 16 bits and is -1, "&h10000" needs
    // more and is 65536, and "&HFFFFFFFF" fills 32 bits and is -1 again.
    const struct
    {
        const char16_t *texto;
        double valor;
    } casos[] = {
        {u"  -12.5e", -12.5}, {u"1,5", 1},       {u"", 0},
        {u"abc", 0},          {u"  1 2 3", 123}, {u"\t\n42x", 42},
        {u"-.5", -0.5},       {u"+7 kg", 7},     {u"1.2.3", 1.2},
        {u"--5", 0},          {u"1e3", 1000},    {u"1.5D2", 150},
        {u"2E-1", 0.2},       {u"&HFF", 255},    {u"&HFFFF", -1},
        {u"&h10000", 65536},  {u"&O17", 15},     {u"&17", 15},
        {u"&HFFFFFFFF", -1},  {u"007", 7},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf16(c.texto)), c.valor)
            << QString::fromUtf16(c.texto).toStdString();
}

TEST(Val, ANumberTooLargeGivesZeroAndSaysSo)
{
    // The flag starts true, so the first overflow has to clear it. 1e400 is beyond a double and
    // &H100000000 needs 33 bits. The last call shows that a success sets the flag again after a
    // failure.
    bool ok = true;
    EXPECT_EQ(Val(u"1e400", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Val(u"&H100000000", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Val(u"12", &ok), 12);
    EXPECT_TRUE(ok);
}

// The range is checked after rounding, not before. 32767.5 lies between 32767 and 32768, goes to
// the even 32768 and no longer fits 16 bits; -32768.5 goes to the even -32768 and fits. NaN and
// infinity fail like an overflow, with result 0.
TEST(Redondeo, HalvesGoToTheEvenNeighbourAndOverflowIsReported)
{
    const struct
    {
        double x;
        int entero;
        bool cabe;
    } casos16[] = {
        {2.5, 2, true},
        {3.5, 4, true},
        {-2.5, -2, true},
        {-3.5, -4, true},
        {2.4999, 2, true},
        {0.5, 0, true},
        {1.5, 2, true},
        {32767.4, 32767, true},
        {32767.5, 0, false},
        {40000, 0, false},
        {-32768.5, -32768, true},
        {-32768.6, 0, false},
        {NAN, 0, false},
        {INFINITY, 0, false},
    };
    for (const auto &c : casos16) {
        // Preset to the wrong answer, so CInt must write the flag in both outcomes.
        bool ok = !c.cabe;
        EXPECT_EQ(CInt(c.x, &ok), c.entero) << c.x;
        EXPECT_EQ(ok, c.cabe) << c.x;
    }
    bool ok = false;
    // The same rule at 32 bits: 40000.5 goes down to the even 40000, while 2147483647.5 goes up to
    // 2147483648, one past the largest value.
    EXPECT_EQ(CLng(40000.5, &ok), 40000);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CLng(2147483647.5, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CLng(-2147483648.0, &ok), std::numeric_limits<qint32>::min());
    EXPECT_TRUE(ok);
}

TEST(Variantes, NumbersFromValuesThatMayBeEmptyNullOrText)
{
    const ConLocale es(kEspana);
    bool ok = false;
    // Empty and Null both give 0, so only the flag tells them apart.
    EXPECT_EQ(CDbl(QVariant(), &ok), 0);
    EXPECT_TRUE(ok) << "Empty is 0";
    EXPECT_EQ(CDbl(Nulo(), &ok), 0);
    EXPECT_FALSE(ok) << "Null is no number";
    // True counts as -1, not 1.
    EXPECT_EQ(CDbl(QVariant(true)), -1);
    // Text is trimmed and read with the regional comma first.
    EXPECT_EQ(CDbl(QVariant(QStringLiteral(" 1,5 ")), &ok), 1.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CDbl(QVariant(QStringLiteral("2.25")), &ok), 2.25)
        << "dot read when the region fails";
    EXPECT_EQ(CDbl(QVariant(QStringLiteral("abc")), &ok), 0);
    EXPECT_FALSE(ok);
    // A date becomes its serial, the days counted from 30 December 1899.
    EXPECT_EQ(CDbl(QVariant(QDate(2001, 3, 5))), 36955);
    // The text is read as 2.5 and then rounded to the even neighbour, 2.
    EXPECT_EQ(CInt(QVariant(QStringLiteral("2,5"))), 2);
    EXPECT_EQ(CInt(QVariant(40000), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CLng(QVariant(40000), &ok), 40000);
    EXPECT_TRUE(ok);
    // The two states exclude each other: an invalid QVariant is empty, while Null is a value of
    // its own. Code that tests for one does not catch the other.
    EXPECT_TRUE(EsNulo(Nulo()));
    EXPECT_FALSE(EsVacio(Nulo()));
    EXPECT_TRUE(EsVacio(QVariant()));
    EXPECT_TRUE(EsNulo(QVariant(QMetaType::fromType<int>()))) << "a typed field without value";
}

// Under Spanish settings "." groups thousands only when one to three digits, not starting with 0,
// come before it and exactly three follow each one. Otherwise a single "." is the decimal mark.
TEST(Variantes, RegionalNumbersReadWithTheRegionalSeparators)
{
    struct Caso
    {
        const char *texto;
        std::optional<double> valor; // empty: not a number
    };
    // "1.500.5" fails because its last group has one digit and two dots cannot both be decimal
    // marks. "1,234.5" fails because a dot follows the decimal comma. ".234" has nothing before
    // the dot to group, so it is 0.234. Unlike Val, trailing letters make the whole text fail
    // instead of being dropped.
    const Caso espanol[] = {
        {"2.053", 2053},
        {"1.234.567", 1234567},
        {"2.053,20", 2053.2},
        {"-6.000,00", -6000},
        {" +12,34 ", 12.34},
        {"1.5", 1.5}, // no group of three digits: "." is the decimal mark
        {"2.25", 2.25},
        {"1.2345", 1.2345},
        {"1234.567", 1234.567}, // four digits before it: no grouping
        {"0.500", 0.5},         // a leading 0 groups nothing
        {"1.500.5", {}},
        {",5", 0.5},
        {"5,", 5},
        {"1,5E3", 1500},
        {"", {}},
        {",", {}},
        {"-", {}},
        {".234", 0.234},
        {"1.", 1},
        {"1..234", {}},
        {"1,2,3", {}},
        {"1,234.5", {}},
        {"1 234", {}},
        {"--1", {}},
        {"1,5e", {}},
        {"12a", {}},
        {"1e400", {}},
    };
    const ConLocale es(kEspana);
    for (const Caso &c : espanol) {
        // Starts as the opposite of the expected outcome, so an unwritten flag is caught.
        bool ok = !c.valor;
        const double x = NumeroRegional(QString::fromUtf8(c.texto), &ok);
        EXPECT_EQ(ok, c.valor.has_value()) << c.texto;
        EXPECT_DOUBLE_EQ(x, c.valor.value_or(0)) << c.texto;
    }

    // A space-like grouping separator takes any single space.
    const ConLocale fr(QLocale(QLocale::French, QLocale::France));
    for (const QString &t : {QStringLiteral("1\u202F234,5"),
                             QStringLiteral("1\u00A0234,5"),
                             QStringLiteral("1 234,5")}) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(NumeroRegional(t, &ok), 1234.5);
        EXPECT_TRUE(ok);
    }
    // Two spaces in a row are no grouping separator, so the text is refused, not read as 1234.
    bool ok = true;
    NumeroRegional(QStringLiteral("1  234"), &ok);
    EXPECT_FALSE(ok);
}

// Typed numbers read the same under any regional settings: "," and "." are
// both the decimal mark unless they group thousands (one to three digits,
// then exactly three after each separator).
TEST(Variantes, RegionalNumbersTakeEitherDecimalMark)
{
    struct Caso
    {
        const char *texto;
        double valor;
    };
    // No row can be taken as grouped, so all regions must agree. "-0,125" has three digits after
    // the comma, but its leading 0 groups nothing, so it stays -0.125 even where the comma
    // separates thousands.
    const Caso casos[] = {
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"1,50", 1.5},
        {"1.50", 1.5},
        {"7,5", 7.5},
        {"2.25", 2.25},
        {"-0,125", -0.125},
        {"12,3456", 12.3456},
    };
    for (const QLocale &l : kMaquinas) {
        const ConLocale region(l);
        for (const Caso &c : casos) {
            bool ok = false;
            EXPECT_DOUBLE_EQ(NumeroRegional(QString::fromUtf8(c.texto), &ok), c.valor)
                << c.texto << " " << l.name().toStdString();
            EXPECT_TRUE(ok) << c.texto << " " << l.name().toStdString();
        }
    }
    // Where the separator groups thousands, it does so by the regional rule.
    const struct
    {
        QLocale region;
        const char *texto;
        double valor;
    } grupos[] = {
        {kEspana, "1.500", 1500},
        {kEspana, "1.500,5", 1500.5},
        {kEspana, "1,500", 1.5},
        {kEEUU, "1,500", 1500},
        {kEEUU, "1,500.5", 1500.5},
        {kEEUU, "1.500", 1.5},
    };
    for (const auto &g : grupos) {
        const ConLocale region(g.region);
        EXPECT_DOUBLE_EQ(NumeroRegional(QString::fromUtf8(g.texto)), g.valor)
            << g.texto << " " << g.region.name().toStdString();
    }
}

// CStr writes the regional decimal mark but leaves text values untouched. Empty and Null both
// become an empty string, so the difference between them is lost here.
TEST(Variantes, TextsOfValues)
{
    const ConLocale es(kEspana);
    EXPECT_EQ(CStr(QVariant()), QString());
    EXPECT_EQ(CStr(Nulo()), QString());
    EXPECT_EQ(CStr(QVariant(1.5)), QStringLiteral("1,5"));
    EXPECT_EQ(CStr(QVariant(-3)), QStringLiteral("-3"));
    EXPECT_EQ(CStr(QVariant(1e15)), QStringLiteral("1E+15"));
    // The sum is stored as 0.30000000000000004; cutting it to 15 digits removes the binary noise.
    EXPECT_EQ(CStr(QVariant(0.1 + 0.2)), QStringLiteral("0,3")) << "15 significant digits";
    EXPECT_EQ(CStr(QVariant(true)), QStringLiteral("True"));
    // A QDate shows no time, while a QDateTime with a time of day shows both parts.
    EXPECT_EQ(CStr(QVariant(QDate(2001, 3, 5))), QStringLiteral("05/03/2001"));
    EXPECT_EQ(CStr(QVariant(QDateTime(QDate(2001, 3, 5), QTime(14, 30, 5)))),
              QStringLiteral("05/03/2001 14:30:05"));
    EXPECT_EQ(CStr(QVariant(QTime(14, 30, 5))), QStringLiteral("14:30:05"));
    EXPECT_EQ(CStr(QVariant(QStringLiteral("tal cual"))), QStringLiteral("tal cual"));
}

TEST(Fechas, SerialsCountDaysFromTheEndOf1899)
{
    EXPECT_EQ(DiaCero(), QDate(1899, 12, 30));
    EXPECT_EQ(SerialFecha(QDate(2001, 3, 5)), 36955);
    EXPECT_EQ(SerialFecha(QDateTime(QDate(2001, 3, 5), QTime(12, 0))), 36955.5);
    // Before day zero the whole part counts days backwards, but the fraction is still the time
    // forward from midnight. So -1.25 is one day before 30 December, at 6:00, and not 30 hours
    // before it.
    EXPECT_EQ(SerialFecha(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(SerialFecha(QTime(18, 0)), 0.75);
    EXPECT_EQ(FechaSerial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(FechaSerial(36955.5), QDateTime(QDate(2001, 3, 5), QTime(12, 0)));
    // The fraction is about 86399.999 seconds, which rounds to 86400, a full day, so the carry has
    // to reach the date.
    EXPECT_EQ(FechaSerial(36955.99999999), QDateTime(QDate(2001, 3, 6), QTime(0, 0)))
        << "rounded to the second, into the next day";
    // NaN and a serial beyond the supported dates give an invalid QDateTime instead of a wrapped
    // one.
    EXPECT_FALSE(FechaSerial(NAN).isValid());
    EXPECT_FALSE(FechaSerial(1e9).isValid());
    const QDateTime m(QDate(2024, 2, 29), QTime(23, 59, 59));
    // Going to a serial and back must return the same second, even at the end of a leap day.
    EXPECT_EQ(FechaSerial(SerialFecha(m)), m);
}

// Months and days outside their range carry into the neighbouring year or month. Day 0 is the last
// day of the month before, and month 0 is the December before.
TEST(Fechas, DateSerialOverflowsLikeTheOriginal)
{
    // Of the short years, 1 and 29 land in the 2000s, 30 and 99 in the 1900s. Year 10000 gives an
    // invalid date. For day -400 of January 2001, day 0 is 31 December 2000; 366 days back is 31
    // December 1999, and 34 more is 27 November.
    const struct
    {
        int a, m, d;
        QDate esperada;
    } casos[] = {
        {2001, 13, 1, {2002, 1, 1}},
        {2001, 3, 0, {2001, 2, 28}},
        {2001, 0, 1, {2000, 12, 1}},
        {2001, -1, 1, {2000, 11, 1}},
        {2000, 2, 30, {2000, 3, 1}},
        {1, 1, 1, {2001, 1, 1}},
        {29, 6, 1, {2029, 6, 1}},
        {30, 6, 1, {1930, 6, 1}},
        {99, 12, 31, {1999, 12, 31}},
        {10000, 1, 1, {}},
        {2001, 1, -400, {1999, 11, 27}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DateSerial(c.a, c.m, c.d), c.esperada) << c.a << "/" << c.m << "/" << c.d;
}

// The result runs from 1 to 7, starting at the given first day, which is Sunday when none is
// given. Monday is therefore 2 by default, 1 counted from Monday and 3 counted from Saturday.
TEST(Fechas, WeekdaysCountFromTheGivenFirstDay)
{
    const QDate lunes(2001, 3, 5);
    EXPECT_EQ(Weekday(lunes), 2);
    EXPECT_EQ(Weekday(lunes, vbMonday), 1);
    EXPECT_EQ(Weekday(lunes.addDays(-1)), 1);
    EXPECT_EQ(Weekday(lunes.addDays(-1), vbMonday), 7);
    EXPECT_EQ(Weekday(lunes, vbSaturday), 3);
    {
        // The Spanish settings live only in this block and end before the American ones below are
        // created.
        const ConLocale es(kEspana);
        EXPECT_EQ(PrimerDiaSistema(), vbMonday);
        EXPECT_EQ(Weekday(lunes, vbUseSystemDayOfWeek), 1);
        // With no first day given, WeekdayName follows the region, so position 1 is "lunes" here
        // and "Sun" under the American settings. The same number from Weekday needs the same first
        // day to get the right name.
        EXPECT_EQ(WeekdayName(1), QStringLiteral("lunes"));
        EXPECT_EQ(WeekdayName(7, false, vbMonday), QStringLiteral("domingo"));
        EXPECT_EQ(WeekdayName(1, false, vbSunday), QStringLiteral("domingo"));
        // A position past 7 gives an empty string.
        EXPECT_EQ(WeekdayName(8), QString());
    }
    const ConLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(PrimerDiaSistema(), vbSunday);
    EXPECT_EQ(WeekdayName(1, true), QStringLiteral("Sun"));
}

// The region decides the order of day and month, except when the year comes first. An impossible
// order is refused, never swapped: "17.05.2024" has no month 17 when read month first.
TEST(Fechas, CDateReadsRegionalDatesAndTimes)
{
    // A time alone falls on day zero, 30 December 1899, which keeps its serial below 1. "12:00 am"
    // is midnight, hour 0. An empty pair of braces is an invalid QDateTime, meaning that the text
    // must be refused.
    const struct
    {
        const char *texto;
        QDateTime es; // day first
        QDateTime us; // month first
    } casos[] = {
        {"05/03/2001 14:30:00", {{2001, 3, 5}, {14, 30}}, {{2001, 5, 3}, {14, 30}}},
        {"5-3-01", {{2001, 3, 5}, {0, 0}}, {{2001, 5, 3}, {0, 0}}},
        {"17.05.2024 9:05", {{2024, 5, 17}, {9, 5}}, {}},
        {"2001/03/05", {{2001, 3, 5}, {0, 0}}, {{2001, 3, 5}, {0, 0}}},
        {"2001-03-05 07:08:09", {{2001, 3, 5}, {7, 8, 9}}, {{2001, 3, 5}, {7, 8, 9}}},
        {"08:00", {{1899, 12, 30}, {8, 0}}, {{1899, 12, 30}, {8, 0}}},
        {"2:07:09 PM", {{1899, 12, 30}, {14, 7, 9}}, {{1899, 12, 30}, {14, 7, 9}}},
        {"12:00 am", {{1899, 12, 30}, {0, 0}}, {{1899, 12, 30}, {0, 0}}},
        {"31/02/2001", {}, {}},
        {"25:00", {}, {}},
        {"mañana", {}, {}},
        {"", {}, {}},
    };
    for (bool espanol : {true, false}) {
        const ConLocale l(espanol ? kEspana : QLocale(QLocale::English, QLocale::UnitedStates));
        for (const auto &c : casos) {
            bool ok = false;
            const QDateTime esperado = espanol ? c.es : c.us;
            EXPECT_EQ(CDate(QString::fromUtf8(c.texto), &ok), esperado) << c.texto;
            EXPECT_EQ(ok, esperado.isValid()) << c.texto;
        }
    }
}

// Dates kept in files read day first under any regional settings.
TEST(Fechas, CDateDiaMesReadsDayFirstEverywhere)
{
    // "12/18/2026" must fail even where the month usually comes first: month 18 does not exist,
    // and the parts are not swapped to rescue it.
    const struct
    {
        const char *texto;
        QDateTime fecha;
    } casos[] = {
        {"05/03/2025 10:00:00", {{2025, 3, 5}, {10, 0}}},
        {"18/12/2026 04:57:33", {{2026, 12, 18}, {4, 57, 33}}},
        {"18/12/2026", {{2026, 12, 18}, {0, 0}}},
        {"2026-12-18 04:57:33", {{2026, 12, 18}, {4, 57, 33}}},
        {"12/18/2026", {}},
    };
    for (const QLocale &l : kMaquinas) {
        const ConLocale region(l);
        for (const auto &c : casos) {
            bool ok = false;
            EXPECT_EQ(CDateDiaMes(QString::fromUtf8(c.texto), &ok), c.fecha)
                << c.texto << " " << l.name().toStdString();
            EXPECT_EQ(ok, c.fecha.isValid()) << c.texto;
        }
    }
}

// With the year first and each part padded to a fixed width, comparing the texts gives the same
// order as comparing the dates.
TEST(Fechas, DatabaseTextIsSortableAndRegionFree)
{
    const ConLocale es(kEspana);
    const QDateTime m(QDate(2001, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(TextoFechaBD(m), QStringLiteral("2001-03-05 07:08:09"));
    EXPECT_EQ(FechaDeTextoBD(QStringLiteral("2001-03-05 07:08:09")), m);
    EXPECT_EQ(FechaDeTextoBD(QStringLiteral("2001-03-05")), QDateTime(m.date(), QTime(0, 0)));
    // Reading is strict: day-first text, an impossible day, a "T" between date and time and an
    // empty string all give an invalid value.
    for (const char *malo : {"05/03/2001", "2001-02-30 00:00:00", "2001-03-05T07:08:09", ""})
        EXPECT_FALSE(FechaDeTextoBD(QString::fromLatin1(malo)).isValid()) << malo;
    // An invalid date becomes an empty string.
    EXPECT_EQ(TextoFechaBD(QDateTime()), QString());
}

// Sections split by ";" serve positive, negative, zero and null values in that order. With no
// section of its own, a negative takes the first one plus a minus sign and a null gives an empty
// string. Text that is no number comes back unchanged, while "12" is formatted as 12.
TEST(Format, NumberMasks)
{
    // Halves go away from zero here, unlike CInt: 2.5 with "0" gives 3. 1.005 gives 1.01 although
    // its stored double is slightly smaller. A value that rounds to zero loses its sign, so -0.001
    // gives "0.00".
    const struct
    {
        QVariant valor;
        // A comma between digit places turns on grouping by threes, wherever it stands. Commas
        // just before the decimal point divide by 1000 each, so "0,,.0" shows 1500000 as 1.5. "%"
        // multiplies by 100, and a written decimal point stays even when no digit follows it.
        const char *mascara;
        const char *c;  // C locale
        const char *es; // Spanish
    } casos[] = {
        {7, "0000", "0007", "0007"},
        {12345, "0000", "12345", "12345"},
        {5, "00", "05", "05"},
        {0, "#", "", ""},
        {5, "0#", "05", "05"},
        {5, " ##0", " 5", " 5"},
        {1.5, "##0.000#;-##0.000;#", "1.500", "1,500"},
        {-1.5, "##0.000#;-##0.000;#", "-1.500", "-1,500"},
        {1.23456, "##0.000#;-##0.000;#", "1.2346", "1,2346"},
        {0, "##0.000#;-##0.000;#", "", ""},
        {1234567, "#,##0", "1,234,567", "1.234.567"},
        {1234.5, "###,##0.00", "1,234.50", "1.234,50"},
        {-1234.5, "#,##0.00", "-1,234.50", "-1.234,50"},
        {0.125, "#0.00", "0.13", "0,13"},
        {1.005, "0.00", "1.01", "1,01"},
        {2.5, "0", "3", "3"},
        {-2.5, "0", "-3", "-3"},
        {-0.001, "0.00", "0.00", "0,00"},
        {0.5, "#.00", ".50", ",50"},
        {1, "0.##", "1.", "1,"},
        {12.5, "###0.000000", "12.500000", "12,500000"},
        {1234567, "##,###,##0", "1,234,567", "1.234.567"},
        {1500000, "0,,.0", "1.5", "1,5"},
        {0.256, "0%", "26%", "26%"},
        {5, "\"N.\" 00", "N. 05", "N. 05"},
        {5, "\\#0", "#5", "#5"},
        {0, "0;-0;\"cero\"", "cero", "cero"},
        {-3, "0;(0)", "(3)", "(3)"},
        {QStringLiteral("12"), "0000", "0012", "0012"},
        {QStringLiteral("abc"), "0000", "abc", "abc"},
        {QVariant::fromValue(nullptr), "0;0;0;\"nada\"", "nada", "nada"},
        {QVariant::fromValue(nullptr), "0000", "", ""},
        {1234.5, "Standard", "1,234.50", "1.234,50"},
        {3.14159, "Fixed", "3.14", "3,14"},
        {0.5, "Percent", "50.00%", "50,00%"},
    };
    for (bool espanol : {false, true}) {
        const ConLocale l(espanol ? kEspana : QLocale::c());
        for (const auto &c : casos)
            EXPECT_EQ(Format(c.valor, QString::fromLatin1(c.mascara)),
                      QString::fromLatin1(espanol ? c.es : c.c))
                << c.mascara << " " << c.valor.toString().toStdString();
    }
}

// "mm" means minutes after an hour and month elsewhere, so "hh:mm" gives 14:07 but "dd/mm" gives
// 05/03; "nn" is minutes in every row that uses it. Letter case does not matter. An AM/PM or a/p
// mark turns the hour to the 12-hour clock, 14 to 2.
TEST(Format, DateMasks)
{
    const QDateTime m(QDate(2001, 3, 5), QTime(14, 7, 9));
    // Only the month and weekday names differ between the two columns. A backslash or quotes keep
    // letters literal, as in "\E\X" and "de". "w" is 2 because Monday is counted from Sunday, and
    // "y" is the day of the year, 31 + 28 + 5 = 64.
    const struct
    {
        const char *mascara;
        const char16_t *c;
        const char16_t *es;
    } casos[] = {
        {"dd/mm/yyyy", u"05/03/2001", u"05/03/2001"},
        {"dd/MM/yyyy", u"05/03/2001", u"05/03/2001"},
        {"d/m/yy", u"5/3/01", u"5/3/01"},
        {"hh:nn:ss", u"14:07:09", u"14:07:09"},
        {"hh:mm", u"14:07", u"14:07"},
        {"HH:MM:SS", u"14:07:09", u"14:07:09"},
        {"dd/mm/yyyy hh:nn:ss", u"05/03/2001 14:07:09", u"05/03/2001 14:07:09"},
        {"dd/mm/yy  hh:nn:ss", u"05/03/01  14:07:09", u"05/03/01  14:07:09"},
        {"dd-mmm-yyyy", u"05-Mar-2001", u"05-mar-2001"},
        {"dddd d \"de\" mmmm", u"Monday 5 de March", u"lunes 5 de marzo"},
        {"\\E\\Xyymmdd", u"EX010305", u"EX010305"},
        {"h:nn AM/PM", u"2:07 PM", u"2:07 PM"},
        {"h:nn a/p", u"2:07 p", u"2:07 p"},
        {"Short Time", u"14:07", u"14:07"},
        {"Short Date", u"05/03/2001", u"05/03/2001"},
        {"w", u"2", u"2"},
        {"q", u"1", u"1"},
        {"y", u"64", u"64"},
    };
    for (bool espanol : {false, true}) {
        const ConLocale l(espanol ? kEspana : QLocale::c());
        for (const auto &c : casos)
            EXPECT_EQ(Format(m, QString::fromLatin1(c.mascara)),
                      QString::fromUtf16(espanol ? c.es : c.c))
                << c.mascara;
    }
    const ConLocale es(kEspana);
    EXPECT_EQ(Format(36955.5, QStringLiteral("dd/mm/yyyy hh:nn")),
              QStringLiteral("05/03/2001 12:00"))
        << "a number is a date serial";
    EXPECT_EQ(Format(QTime(8, 0), QStringLiteral("hh:nn")), QStringLiteral("08:00"));
    EXPECT_EQ(Format(QDate(2001, 3, 5), QStringLiteral("General Date")),
              QStringLiteral("05/03/2001"));
    // Created while the Spanish settings are still in scope; the later ones decide the short date.
    const ConLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Format(QDate(2001, 3, 5), QStringLiteral("Short Date")),
              QStringLiteral("03/05/2001"));
}

TEST(Format, YesNoWordsFollowTheRegionalLanguage)
{
    {
        const ConLocale es(kEspana);
        EXPECT_EQ(Format(true, QStringLiteral("Yes/No")), QStringLiteral("Sí"));
        EXPECT_EQ(Format(false, QStringLiteral("yes/no")), QStringLiteral("No"));
        // Any value that is a number can be asked for: 5 is not zero, so it reads as yes. Text
        // that is no number passes through unchanged.
        EXPECT_EQ(Format(5, QStringLiteral("Yes/No")), QStringLiteral("Sí"));
        EXPECT_EQ(Format(QStringLiteral("abc"), QStringLiteral("Yes/No")), QStringLiteral("abc"));
    }
    const ConLocale c(QLocale::c());
    EXPECT_EQ(Format(true, QStringLiteral("Yes/No")), QStringLiteral("Yes"));
    EXPECT_EQ(Format(true, QStringLiteral("True/False")), QStringLiteral("True"));
    EXPECT_EQ(Format(false, QStringLiteral("On/Off")), QStringLiteral("Off"));
    // Spanish words are recognised here although the C locale is active, and letter case is
    // ignored.
    EXPECT_TRUE(EsPalabraSi(QStringLiteral("SÍ")));
    EXPECT_TRUE(EsPalabraSi(QStringLiteral("yes")));
    EXPECT_FALSE(EsPalabraSi(QStringLiteral("No")));
    EXPECT_FALSE(EsPalabraSi(QString()));
}

// The words of every language the program has are read under any regional
// settings; letter case counts only when asked to.
TEST(Format, YesNoWordsOfEveryLanguageRead)
{
    const struct
    {
        const char16_t *palabra;
        // 1 is yes, 0 is no and -1 is neither; the first column is the exact comparison, the
        // second ignores case. "Si" without its accent and "Sí " with a trailing space stay -1 in
        // both, since nothing is trimmed and accents count.
        int exacta, sinCaso;
    } casos[] = {
        {u"Sí", 1, 1},
        {u"Yes", 1, 1},
        {u"Oui", 1, 1},
        {u"Sì", 1, 1},
        {u"Tak", 1, 1},
        {u"Sim", 1, 1},
        {u"No", 0, 0},
        {u"Non", 0, 0},
        {u"Nie", 0, 0},
        {u"Não", 0, 0},
        {u"SÍ", -1, 1},
        {u"yes", -1, 1},
        {u"NO", -1, 0},
        {u"Si", -1, -1},
        {u"", -1, -1},
        {u"Sí ", -1, -1},
    };
    for (const QLocale &l : kMaquinas) {
        const ConLocale region(l);
        for (const auto &c : casos) {
            const QString p = QString::fromUtf16(c.palabra);
            EXPECT_EQ(ValorPalabraSiNo(p), c.exacta)
                << p.toStdString() << " " << l.name().toStdString();
            EXPECT_EQ(ValorPalabraSiNo(p, Qt::CaseInsensitive), c.sinCaso) << p.toStdString();
        }
    }
}
