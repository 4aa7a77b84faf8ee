// The fixed part of the PLU code follows the digit count; the barcode mask
// takes its seven letters only.
#include "ReglasOpciones.h"

#include <gtest/gtest.h>

using namespace ReglasOpciones;

TEST(ReglasOpciones, FixedPartShownForTheStoredValue)
{
    EXPECT_EQ(ParteFijaInicial(QVariant(), 5), u"00");
    EXPECT_EQ(ParteFijaInicial(QVariant(), 7), u"");
    EXPECT_EQ(ParteFijaInicial(QVariant(12), 4), u"012");
    // A stored number wider than its field keeps its first digits.
    EXPECT_EQ(ParteFijaInicial(QVariant(12345), 5), u"12");
    // A count outside 2 to 7 is taken at its nearest limit.
    EXPECT_EQ(ParteFijaInicial(QVariant(), 9), u"");
    EXPECT_EQ(ParteFijaInicial(QVariant(), 0), u"00000");
}

TEST(ReglasOpciones, FixedPartFollowsTheDigitCount)
{
    QString t = QStringLiteral("123");
    t = AjustarParteFija(t, 6);
    EXPECT_EQ(t, u"1");
    t = AjustarParteFija(t, 4);
    EXPECT_EQ(t, u"001");
    EXPECT_EQ(AjustarParteFija(QStringLiteral("001"), 7), u"");
    EXPECT_EQ(AjustarParteFija(QString(), 5), u"00");
}

TEST(ReglasOpciones, FixedPartStored)
{
    EXPECT_FALSE(ParteFijaGuardada(QString()).isValid());
    EXPECT_EQ(ParteFijaGuardada(QStringLiteral("007")), QVariant(7));
    EXPECT_EQ(ParteFijaGuardada(QStringLiteral("00")), QVariant(0));
}

TEST(ReglasOpciones, FormatMaskLetters)
{
    EXPECT_EQ(LetraFormato(u'k'), QChar(u'K'));
    for (QChar c : QStringLiteral("CKIBSOQ"))
        EXPECT_EQ(LetraFormato(c.toLower()), c);
    for (QChar c : QStringLiteral("X5 a-"))
        EXPECT_TRUE(LetraFormato(c).isNull()) << QString(c).toStdString();
}
