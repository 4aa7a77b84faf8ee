// Quantities as the stock windows show and read them.
#include "CantidadStock.h"
#include "ConLocale.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs two tables of cases through CantidadStock: Texto turns a stored quantity into text, and
// Leer turns typed text back into a whole number. A ConLocale object sets the locale before the
// calls, because decimal and grouping signs come from it. The unit code decides whether the last
// three digits are decimals.
struct CasoTexto
{
    QLocale locale;
    qint64 cantidad;
    QVariant cada;
    QString texto;
};

TEST(CantidadStock, TextoPorUnidadYSeparadoresRegionales)
{
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    // The same text can mean two amounts: "1,500" is 1.5 with a decimal comma for Spain and code
    // 1, but fifteen hundred with a grouping comma for the US and code 2. Zero gives empty text.
    const CasoTexto casos[] = {
        {QLocale::c(), 1500, 0, u"1.500"_s},
        {kEspana, 1500, 1, u"1,500"_s},
        {QLocale::c(), -1500, 0, u"-1.500"_s},
        {ingles, 1500, 2, u"1,500"_s},
        {ingles, 0, 2, QString()},
        {ingles, 0, 0, QString()},
        // A unit code empty or outside 0-2 counts as weight.
        {ingles, 2500, QVariant(), u"2.500"_s},
        {ingles, 2500, 7, u"2.500"_s},
        {ingles, 2500, u""_s, u"2.500"_s},
    };
    for (const CasoTexto &c : casos) {
        ConLocale l(c.locale);
        EXPECT_EQ(CantidadStock::Texto(c.cantidad, c.cada), c.texto)
            << c.cantidad << " " << c.cada.toString().toStdString();
    }
}

TEST(CantidadStock, LeerRedondeaAlParYNoPierdeGramos)
{
    ConLocale l(kEspana);
    struct Caso
    {
        QString texto;
        QVariant cada;
        std::optional<qint32> valor;
    };
    // Codes 0 and 1 multiply by 1000, so "2,5" gives 2500, while code 2 rounds to a whole count.
    // "3000000" would become 3,000,000,000, above the qint32 limit of 2,147,483,647, and yields no
    // value.
    const Caso casos[] = {
        {u"2,5"_s, 0, 2500},
        {u"3,6"_s, 2, 4},
        {u"2,5"_s, 2, 2},
        {u"3,5"_s, 2, 4},
        {u""_s, 0, 0},
        {u","_s, 0, std::nullopt},
        {u"abc"_s, 2, std::nullopt},
        // Past some 16,777 kg a single-precision product lost grams.
        {u"16777,217"_s, 0, 16777217},
        {u"98765,432"_s, 1, 98765432},
        {u"3000000"_s, 0, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CantidadStock::Leer(c.texto, c.cada), c.valor) << c.texto.toStdString();
}

} // namespace
