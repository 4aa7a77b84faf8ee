#include "Glob740Textos.h"

#include <gtest/gtest.h>

TEST(Textos, LoadDropsOneFinalQuote)
{
    EXPECT_EQ(GLOB740::TextoCrudo(0), QStringLiteral("E"));
    EXPECT_EQ(GLOB740::CargaTexto(10013), QStringLiteral("Error no controlado núm. "));
    EXPECT_EQ(GLOB740::CargaTexto(999999), QString());
    EXPECT_FALSE(GLOB740::ExisteTexto(999999));
}
