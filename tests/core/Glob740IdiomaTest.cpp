#include "Glob740Idioma.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(Idioma, EntryZeroGivesTheLanguageCode)
{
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
    EXPECT_LT(GLOB740::UltimoRxDoc, GLOB740::PrimerRxDoc);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    EXPECT_EQ(GLOB740::NumFunciones, 29);
    EXPECT_EQ(GLOB740::UltimoTx, 11);
    EXPECT_EQ(GLOB740::UltimoRxDoc, 23);
}

TEST(Idioma, DecimalSeparatorFollowsTheLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    MAIN7401::DetectarSeparadorDecimal();
    EXPECT_EQ(GLOB740::SepDecimal, QStringLiteral(","));
    QLocale::setDefault(QLocale::c());
    MAIN7401::DetectarSeparadorDecimal();
    EXPECT_EQ(GLOB740::SepDecimal, QStringLiteral("."));
    QLocale::setDefault(antes);
}
