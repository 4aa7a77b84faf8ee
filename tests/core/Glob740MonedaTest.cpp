#include "Glob740Moneda.h"
#include "ConLocale.h"
#include "Glob740Ajustes.h"

#include <gtest/gtest.h>

using namespace GLOB740;

namespace {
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
    EXPECT_EQ(FactorMoneda(), 100);
    EXPECT_EQ(FormatoPrecio(1234, 1), QStringLiteral("12,34"));
    EXPECT_EQ(FormatoPrecio(1234, 0), QStringLiteral("2.053"));
    EXPECT_EQ(FormatoPrecio(1234, 7), QStringLiteral("0"));
    EXPECT_EQ(TextoAPrecio(QStringLiteral("12,34"), 1), 1234);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("1000"), 0), 601);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("doce"), 1), 0);
    EXPECT_EQ(TextoAPrecio(QStringLiteral("99999999999"), 1), 0) << "too large to store";
    EXPECT_DOUBLE_EQ(FactorPrecio(1), 100.0);
    EXPECT_NEAR(FactorPrecio(0), 100.0 / 166.386, 1e-6);
}

TEST(Moneda, NationalStorageWithoutDecimals)
{
    const ConLocale es(kEspana);
    const Moneda m(0, 166.386f, 0);
    EXPECT_EQ(FactorMoneda(), 1);
    EXPECT_EQ(FormatoPrecio(2053, 0), QStringLiteral("2.053"));
    EXPECT_EQ(FormatoPrecio(2053, 1), QStringLiteral("12,34"));
    EXPECT_NEAR(FactorPrecio(1), 166.386, 1e-4);
}

TEST(Moneda, ZeroEuroFactorNeverDivides)
{
    const ConLocale es(kEspana);
    const Moneda m(1, 0.0f, 0);
    EXPECT_EQ(FormatoPrecio(1234, 0), QStringLiteral("12"));
    EXPECT_EQ(TextoAPrecio(QStringLiteral("12"), 0), 1200);
    EXPECT_DOUBLE_EQ(FactorPrecio(0), 100.0);
}

TEST(Moneda, MasksAndFactors)
{
    const Moneda m(1, 166.386f, 3);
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
    EXPECT_TRUE(EsAPeso(QVariant()));
    EXPECT_TRUE(EsAPeso(QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(EsAPeso(QVariant(2)));
    EXPECT_EQ(FormatoCantidad(1500, 0), QStringLiteral("1,500"));
    EXPECT_EQ(FormatoCantidad(1500, 2), QStringLiteral("1.500"));
    EXPECT_EQ(TextoACantidad(QStringLiteral("1,2345"), 0), 1235);
    EXPECT_EQ(TextoACantidad(QStringLiteral("2,7"), 2), 2);
    EXPECT_EQ(TextoACantidad(QStringLiteral("-2,5"), 2), -3);
    EXPECT_EQ(TextoACantidad(QStringLiteral("nada"), 0), 0);
    EXPECT_EQ(TextoACantidad(QStringLiteral("9999999999"), 2), 0);
}
