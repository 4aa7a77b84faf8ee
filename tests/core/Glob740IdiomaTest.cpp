/*
 * Checks what follows from the program's language: its code, the function and task ranges, the
 * decimal separator, dates, names and Qt's own button texts. FijarIdioma selects the language, and
 * ConstantesIdioma or DetectarSeparadorDecimal is then called to bring the values that depend on
 * it up to date. The language and Qt's default locale are shared by the whole process, so the
 * order of these calls matters and cases put back what they change.
 */
#include "Glob740Idioma.h"
#include "ConLocale.h"
#include "Conversiones.h"
#include "Glob740Marcas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

TEST(Idioma, EntryZeroGivesTheLanguageCode)
{
    // Codes match by exact case. Anything unknown, the empty text included, gives 0, the same as
    // "E".
    const std::pair<const char16_t *, int> casos[] = {
        {u"E", 0},
        {u"I", 1},
        {u"F", 2},
        {u"UK", 3},
        {u"PL", 4},
        {u"P", 5},
        {u"p", 0},
        {u"", 0},
        {u"uk", 0},
    };
    for (auto [texto, idioma] : casos)
        EXPECT_EQ(GLOB740::IdiomaDeTexto(QString::fromUtf16(texto)), idioma);
}

TEST(Idioma, CodeRangesFollowSpanishOrNot)
{
    GLOB740::FijarIdioma(3);
    GLOB740::ConstantesIdioma();
    EXPECT_TRUE(GLOB740::NoEspanol);
    EXPECT_EQ(GLOB740::NumFunciones, 30);
    EXPECT_EQ(GLOB740::UltimoTx, 8);
    EXPECT_EQ(GLOB740::UltimoRx, 20);
    // The last code lies below the first, so the range is empty and a loop from first to last
    // would not run.
    EXPECT_LT(GLOB740::UltimoRxDoc, GLOB740::PrimerRxDoc);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    EXPECT_EQ(GLOB740::NumFunciones, 29);
    EXPECT_EQ(GLOB740::UltimoTx, 11);
    EXPECT_EQ(GLOB740::UltimoRxDoc, 23);
}

TEST(Idioma, DecimalSeparatorFollowsTheLocale)
{
    // A default-built QLocale copies the current default, which is what the last line of the case
    // restores.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    MAIN7401::DetectarSeparadorDecimal();
    EXPECT_EQ(GLOB740::SepDecimal, QStringLiteral(","));
    QLocale::setDefault(QLocale::c());
    MAIN7401::DetectarSeparadorDecimal();
    EXPECT_EQ(GLOB740::SepDecimal, QStringLiteral("."));
    QLocale::setDefault(antes);
}

// The program's language sets the regional rules and Qt's own texts; the
// machine's locale (set before, as Qt takes it from the environment) leaves
// no trace.
TEST(Idioma, TheLanguageSetsTheRegionalRulesWhateverTheMachine)
{
    struct Caso
    {
        int idioma;
        const char16_t *decimal, *si, *botonSi, *cancelar;
    };
    const Caso casos[] = {
        {0, u",", u"Sí", u"&Sí", u"Cancelar"},
        {3, u".", u"Yes", u"&Yes", u"Cancel"},
    };
    for (const QLocale &maquina : kMaquinas) {
        // The machine's locale has to be in place before FijarIdioma runs. The other way round, it
        // would replace the rules the language has just set.
        const ConLocale l(maquina);
        for (const Caso &c : casos) {
            SCOPED_TRACE(maquina.name().toStdString() + " " + std::to_string(c.idioma));
            GLOB740::FijarIdioma(c.idioma);
            MAIN7401::DetectarSeparadorDecimal();
            EXPECT_EQ(GLOB740::SepDecimal, QString::fromUtf16(c.decimal));
            // Monday and a day-first date are expected for English too, so the rules are not those
            // of a United States locale.
            EXPECT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
            EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat).front(), u'd');
            EXPECT_EQ(Conversiones::PalabraSiNo(true), QString::fromUtf16(c.si));
            // QPlatformTheme is the context under which Qt looks up the texts of its standard
            // buttons.
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"),
                      QString::fromUtf16(c.botonSi));
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                      QString::fromUtf16(c.cancelar));
        }
    }
    GLOB740::FijarIdioma(0);
}

// Dates written into traces and export files, typed dates, month and day
// names and week numbers follow the program's language under any machine
// locale.
TEST(Idioma, DatesAndNamesFollowTheProgramsLanguage)
{
    using namespace Conversiones;
    // Day 18 cannot be a month, so swapped fields would show in the text.
    const QDateTime momento(QDate(2026, 12, 18), QTime(4, 57, 33));
    const QDate domingo(2025, 6, 15);
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        const ConLocale l(maquina);
        GLOB740::FijarIdioma(0);
        EXPECT_EQ(Format(momento, u"General Date"_s), u"18/12/2026 04:57:33"_s);
        EXPECT_EQ(Format(momento, u"Short Date"_s), u"18/12/2026"_s);
        EXPECT_EQ(Format(QDate(2024, 3, 1), u"mmmm yyyy"_s), u"marzo 2024"_s);
        // The day comes first: 5 March, not 3 May.
        EXPECT_EQ(CDate(u"05/03/2025"_s), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        // Days count from Monday as 1, so the Sunday below is 7.
        EXPECT_EQ(WeekdayName(1), u"lunes"_s);
        EXPECT_EQ(Weekday(domingo, vbUseSystemDayOfWeek), 7);
        // A Sunday closes its week.
        EXPECT_EQ(GLOB740::NumeroSemana(domingo), 24);
        EXPECT_EQ(GLOB740::NumeroSemana(domingo.addDays(1)), 25);
    }
}
