/*
 * Checks how stored integer amounts and quantities become text and how typed text becomes stored
 * integers. The result depends on two sets of shared state: the currency globals, filled in
 * through Moneda, and the default locale, set through ConLocale or FijarIdioma. Currency 0 is the
 * national one and 1 the euro. When the currency shown is not the one stored, the value passes
 * through the exchange rate. Several cases write a value, read it back and compare.
 */
#include "Glob740Moneda.h"
#include "ConLocale.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Idioma.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace GLOB740;

namespace {
// Building one sets the currency globals. Nothing is put back when it goes, so a case that depends
// on them has to build its own first.
struct Moneda
{
    Moneda(quint8 nativa, float cambio, quint8 decimales)
    {
        ixMonedaNativa = nativa;
        CambioEuro = cambio;
        DecimalesNacional = decimales;
    }
};
} // namespace

TEST(Moneda, EuroStorageOnASpanishSystem)
{
    const ConLocale es(kEspana);
    const Moneda m(1, 166.386f, 0);
    // Euro amounts are stored in cents, so 1234 is 12.34 euro.
    EXPECT_EQ(FactorMoneda(), 100);
    EXPECT_EQ(FormatoPrecio(1234, 1), QStringLiteral("12,34"));
    // 12.34 x 166.386 = 2053.2, shown without decimals and with a point between thousands.
    EXPECT_EQ(FormatoPrecio(1234, 0), QStringLiteral("2.053"));
    // A currency that does not exist shows as 0.
    EXPECT_EQ(FormatoPrecio(1234, 7), QStringLiteral("0"));
    EXPECT_EQ(TextoAPrecio(QStringLiteral("12,34"), 1), 1234);
    // 1000 / 166.386 = 6.0101 euro, stored as 601 cents.
    EXPECT_EQ(TextoAPrecio(QStringLiteral("1000"), 0), 601);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("doce"), 1), 0);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("99999999999"), 1), 0) << "too large to store";
    EXPECT_DOUBLE_EQ(FactorPrecio(1), 100.0);
    // How many stored units one national unit is worth: about 0.601 cents.
    EXPECT_NEAR(FactorPrecio(0), 100.0 / 166.386, 1e-6);
}

// Every typed price: a number whose stored value fits the six digits of a
// scale's PLU record, in either currency shown.
TEST(Moneda, PrecioTecleadoDentroDeLoQueGuardanLosEquipos)
{
    const ConLocale es(kEspana);
    const struct
    {
        quint8 nativa;
        QString texto;
        int moneda;
        // Empty means the text is refused, which is not the same as 0, a valid price. The limit
        // applies to the stored value, not the typed one: 6010 euro x 166.386 rounds to 999980 and
        // fits, while 6011 gives 1000146 and does not.
        std::optional<qint32> precio;
    } casos[] = {
        {1, QStringLiteral("9999,99"), 1, 999999},
        {1, QStringLiteral("10000"), 1, std::nullopt},
        {1, QStringLiteral("99999999"), 1, std::nullopt},
        {1, QStringLiteral("99999999999"), 1, std::nullopt},
        {1, QStringLiteral("0"), 1, 0},
        {1, QStringLiteral("-1"), 1, std::nullopt},
        {1, QStringLiteral("abc"), 1, std::nullopt},
        {1, QStringLiteral("1.662.000"), 0, 998882},
        {1, QStringLiteral("1.665.000"), 0, std::nullopt},
        {0, QStringLiteral("999.999"), 0, 999999},
        {0, QStringLiteral("1.000.000"), 0, std::nullopt},
        {0, QStringLiteral("6010"), 1, 999980},
        {0, QStringLiteral("6011"), 1, std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " " + std::to_string(c.moneda));
        const Moneda m(c.nativa, 166.386f, 0);
        EXPECT_EQ(PrecioTecleado(c.texto, c.moneda), c.precio);
    }
}

TEST(Moneda, NationalStorageWithoutDecimals)
{
    const ConLocale es(kEspana);
    const Moneda m(0, 166.386f, 0);
    // Without national decimals, the stored number is the amount itself.
    EXPECT_EQ(FactorMoneda(), 1);
    EXPECT_EQ(FormatoPrecio(2053, 0), QStringLiteral("2.053"));
    // 2053 / 166.386 = 12.339, rounded to two decimals.
    EXPECT_EQ(FormatoPrecio(2053, 1), QStringLiteral("12,34"));
    // The tolerance allows for the rate being held as a float.
    EXPECT_NEAR(FactorPrecio(1), 166.386, 1e-4);
}

TEST(Moneda, ZeroEuroFactorNeverDivides)
{
    const ConLocale es(kEspana);
    const Moneda m(1, 0.0f, 0);
    // With a rate of 0 the amount is left unconverted: 12.34 shown without decimals is 12.
    EXPECT_EQ(FormatoPrecio(1234, 0), QStringLiteral("12"));
    EXPECT_EQ(TextoAPrecio(QStringLiteral("12"), 0), 1200);
    EXPECT_DOUBLE_EQ(FactorPrecio(0), 100.0);
}

TEST(Moneda, MasksAndFactors)
{
    const Moneda m(1, 166.386f, 3);
    // The three decimals come from the national setting. The euro keeps two whatever that setting
    // says, and an unknown currency has none.
    EXPECT_EQ(MascaraMoneda(0), QStringLiteral("##,##0.000"));
    EXPECT_EQ(MascaraMoneda(1), QStringLiteral("###,##0.00"));
    EXPECT_EQ(MascaraMoneda(2), QStringLiteral("##,###,##0"));
    EXPECT_EQ(FactorDecimales(0), 1);
    EXPECT_EQ(FactorDecimales(6), 1000000);
    EXPECT_FALSE(DecimalesMoneda(2).has_value());
}

TEST(Cantidad, WeightsAndUnits)
{
    const ConLocale es(kEspana);
    EXPECT_TRUE(EsAPeso(QVariant(0)));
    EXPECT_TRUE(EsAPeso(QVariant(1)));
    // A missing or non-numeric type counts as sold by weight.
    EXPECT_TRUE(EsAPeso(QVariant()));
    EXPECT_TRUE(EsAPeso(QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(EsAPeso(QVariant(2)));
    // The same 1500 is 1.5 kg by weight, with a decimal comma, and fifteen hundred units by piece,
    // with a grouping point.
    EXPECT_EQ(FormatoCantidad(1500, 0), QStringLiteral("1,500"));
    EXPECT_EQ(FormatoCantidad(1500, 2), QStringLiteral("1.500"));
    // 1.2345 x 1000 = 1234.5, which rounds up to 1235.
    EXPECT_EQ(TextoACantidad(QStringLiteral("1,2345"), 0), 1235);
    EXPECT_EQ(TextoACantidad(QStringLiteral("2,7"), 2), 2);
    // Units round downwards, not towards zero: 2.7 gives 2, but -2.5 gives -3.
    EXPECT_EQ(TextoACantidad(QStringLiteral("-2,5"), 2), -3);
    EXPECT_EQ(TextoACantidad(QStringLiteral("nada"), 0), 0);
    EXPECT_EQ(TextoACantidad(QStringLiteral("9999999999"), 2), 0);
}

TEST(Moneda, GroupedAmountsReadBackOnASpanishSystem)
{
    const ConLocale es(kEspana);
    const Moneda m(0, 166.386f, 0);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("2.053"), 0), 2053);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("1.234.567"), 0), 1234567);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("2.053,20"), 0), 2053);
    // 6000 x 166.386 = 998316.
    EXPECT_EQ(TextoAPrecio(QStringLiteral("6.000,00"), 1), 998316) << "6000 euro, national storage";
    EXPECT_EQ(TextoACantidad(QStringLiteral("1.500"), 2), 1500);
    EXPECT_EQ(TextoACantidad(QStringLiteral("1.234,5"), 0), 1234500);
}

// Whatever the language, every amount and quantity the program writes reads
// back as the value it shows.
TEST(Moneda, WrittenTextsReadBackInEveryLanguage)
{
    const QLocale idiomas[] = {
        kEspana,
        QLocale(QLocale::Italian, QLocale::Italy),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::Polish, QLocale::Poland),
        QLocale(QLocale::Portuguese, QLocale::Portugal),
    };
    struct Almacen
    {
        quint8 nativa;
        quint8 decimales;
    };
    // Euro in cents, national without decimals, and national with two.
    const Almacen almacenes[] = {{1, 0}, {0, 0}, {0, 2}};
    const qint32 importes[] = {0, 5, 1234, 205320, 600000, 123456789, -600000, 2000000000};
    const qint32 cantidades[] = {0, 7, 1500, 999999, 1234567, -2500, 2147483647};
    for (const QLocale &idioma : idiomas) {
        const ConLocale l(idioma);
        const std::string nombre = idioma.name().toStdString();
        for (const Almacen &a : almacenes) {
            const Moneda m(a.nativa, 166.386f, a.decimales);
            for (const qint32 v : importes) {
                for (const int moneda : {0, 1}) {
                    const QString t = FormatoPrecio(v, moneda);
                    const qint32 leido = TextoAPrecio(t, moneda);
                    // Converting can lose digits, so the text is compared, not the number. In
                    // national storage 1234 shows as 7.42 euro, which reads back as 1235 and shows
                    // as 7.42 again.
                    EXPECT_EQ(FormatoPrecio(leido, moneda), t)
                        << nombre << " " << t.toStdString() << " currency " << moneda;
                    // No rate is involved here, so the stored value has to come back exactly.
                    if (moneda == a.nativa) {
                        EXPECT_EQ(leido, v) << nombre << " " << t.toStdString();
                    }
                }
            }
        }
        for (const qint32 q : cantidades)
            for (const int tipo : {0, 2})
                EXPECT_EQ(TextoACantidad(FormatoCantidad(q, tipo), tipo), q)
                    << nombre << " " << FormatoCantidad(q, tipo).toStdString();
    }
}

// Typed amounts and quantities take "," or "." as the decimal mark in the
// program's language, whatever the machine's locale: "2,5" is never 25.
TEST(Moneda, TypedAmountsTakeEitherDecimalMarkOnAnyMachine)
{
    // A single point is a decimal mark in "2.25" but a thousands mark in "1.500", where exactly
    // three digits follow it. That text is therefore 1500 euro, or 150000 cents.
    const struct
    {
        const char *texto;
        qint32 precio;   // euro, stored in cents
        qint32 cantidad; // by weight, in grams
    } casos[] = {
        {"2,5", 250, 2500},
        {"2.5", 250, 2500},
        {"1,50", 150, 1500},
        {"1.50", 150, 1500},
        {"2.25", 225, 2250},
        {"1.500", 150000, 1500000},
        {"1.500,25", 150025, 1500250},
    };
    for (const QLocale &maquina : kMaquinas) {
        const ConLocale l(maquina);
        // Comes after the machine's locale so that the language's rules are the ones in force.
        FijarIdioma(0);
        const Moneda m(1, 166.386f, 0);
        for (const auto &c : casos) {
            const QString t = QString::fromUtf8(c.texto);
            EXPECT_EQ(TextoAPrecio(t, 1), c.precio)
                << c.texto << " " << maquina.name().toStdString();
            EXPECT_EQ(TextoACantidad(t, 0), c.cantidad) << c.texto;
        }
    }
}
