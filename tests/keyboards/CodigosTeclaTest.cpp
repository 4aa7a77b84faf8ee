/*
 * Checks how CodigosTecla turns a key code into a type, a number within that type, a palette cell
 * and a description. The tests build an object for a given language and compare it with tables of
 * expected values; the type from TipoTecla is handed on to numerocosa. The language moves the
 * boundaries of the codes above 182, so one code can be a department in one language and something
 * else in another. One test goes through the GLOB740 language globals and puts them back to 0.
 */
#include "CodigosTecla.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"

#include <gtest/gtest.h>

TEST(CodigosTecla, ClassificationByLanguage)
{
    struct Caso
    {
        int idioma, codigo, tipo, numero;
    };
    // The rows sit in pairs around the boundaries. A number is the code less the last code before
    // its range: 130 - 20 = 110 for a direct PLU, 150 - 130 = 20 for an operator, 182 - 162 = 20
    // for a direct tare. In languages 1 and 2 the departments start at 183, ten or twenty of them;
    // the euro code follows, then four direct totals, so 207 - 203 = 4 in language 2.
    const Caso casos[] = {
        {0, 0, TipoNumerica, 0},        {0, 9, TipoNumerica, 9},
        {0, 10, TipoNumerica, 10},      {0, 11, TipoNumerica, 11},
        {0, 12, TipoOtras, 0},          {0, 20, TipoOtras, 0},
        {0, 21, TipoPluDirecto, 1},     {0, 130, TipoPluDirecto, 110},
        {0, 131, TipoOperador, 1},      {0, 150, TipoOperador, 20},
        {0, 151, TipoOtras, 0},         {0, 162, TipoOtras, 0},
        {0, 163, TipoTaraDirecta, 1},   {0, 182, TipoTaraDirecta, 20},
        {0, 183, TipoOtras, 0},         {0, 184, TipoOtras, 0},
        {0, 193, TipoOtras, 0},         {0, 194, TipoOtras, 0},
        {0, 198, TipoOtras, 0},         {0, 999, TipoOtras, 0},
        {0, -1, TipoOtras, 0},          {0, 1000, TipoOtras, 0},
        {1, 183, TipoDepartamento, 1},  {1, 192, TipoDepartamento, 10},
        {1, 193, TipoOtras, 0},         {1, 194, TipoTotalDirecto, 1},
        {1, 197, TipoTotalDirecto, 4},  {1, 198, TipoOtras, 0},
        {1, 203, TipoOtras, 0},         {2, 183, TipoDepartamento, 1},
        {2, 202, TipoDepartamento, 20}, {2, 203, TipoOtras, 0},
        {2, 204, TipoTotalDirecto, 1},  {2, 207, TipoTotalDirecto, 4},
        {2, 208, TipoOtras, 0},         {5, 192, TipoDepartamento, 10},
        {5, 197, TipoTotalDirecto, 4},  {3, 21, TipoPluDirecto, 1},
    };
    for (const Caso &c : casos) {
        const CodigosTecla codigos(c.idioma);
        const int tipo = codigos.TipoTecla(c.codigo);
        EXPECT_EQ(tipo, c.tipo) << "language " << c.idioma << " code " << c.codigo;
        // The type found above is passed on as it is, because numerocosa relies on its caller for
        // it.
        EXPECT_EQ(codigos.numerocosa(c.codigo, tipo), c.numero)
            << "language " << c.idioma << " code " << c.codigo;
    }
}

TEST(CodigosTecla, NumberWithinATypeDoesNotCheckTheType)
{
    const CodigosTecla codigos(0);
    // 21 is the first direct PLU, yet the tare rule is applied as asked: 21 - 162 = -141. A caller
    // must pass the type that TipoTecla gives for the same code.
    EXPECT_EQ(codigos.numerocosa(21, TipoTaraDirecta), -141);
    EXPECT_EQ(codigos.numerocosa(50, 7), 0);
    EXPECT_EQ(codigos.numerocosa(50, -1), 0);
}

TEST(CodigosTecla, LanguageValuesAndDefaultFromTheGlobals)
{
    EXPECT_EQ(CodigosTecla(2).NumDepartamentos(), 20);
    EXPECT_EQ(CodigosTecla(2).CodigoEuro(), 203);
    // With ten departments, 183 to 192, the euro code is 193; the twenty of language 2 push it to
    // 203.
    EXPECT_EQ(CodigosTecla(4).NumDepartamentos(), 10);
    EXPECT_EQ(CodigosTecla(4).CodigoEuro(), 193);
    EXPECT_EQ(CodigosTecla(0).NumFunciones(), 29);
    EXPECT_EQ(CodigosTecla(1).NumFunciones(), 30);

    GLOB740::FijarIdioma(2);
    GLOB740::ConstantesIdioma();
    // Built without a language, the object takes the one set in the globals by the calls above.
    // Code 202 is department 20 under language 2, which shows that the setting arrived.
    const CodigosTecla actual;
    EXPECT_EQ(actual.TipoTecla(202), TipoDepartamento);
    EXPECT_EQ(actual.NumFunciones(), 30);
    // The globals outlive the test, so the language goes back to 0 for tests that run later in the
    // same process.
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
}

TEST(CodigosTecla, PaletteCellsFollowTheCatalogue)
{
    // Codes 12 to 20 and 151 to 162 fill cells 0 to 20 in both lists; only the tail differs. Here
    // 183, 193, 185 and 999 take cells 21 to 24, out of numeric order, so a cell cannot be worked
    // out from the size of its code.
    const QList<int> espanol = {12,  13,  14,  15,  16,  17,  18,  19,  20,  151, 152, 153, 154,
                                155, 156, 157, 158, 159, 160, 161, 162, 183, 193, 185, 999};
    const QList<int> otros = {12,  13,  14,  15,  16,  17,  18,  19,  20,  151, 152, 153,
                              154, 155, 156, 157, 158, 159, 160, 161, 162, 203, 208, 999};
    const struct
    {
        int idioma;
        // Held by reference: the lists are declared before this array and so outlive it.
        const QList<int> &celdas;
    } casos[] = {{0, espanol}, {2, otros}};
    for (const auto &c : casos) {
        const CodigosTecla codigos(c.idioma);
        for (int celda = 0; celda < c.celdas.size(); ++celda) {
            EXPECT_EQ(codigos.CodigoDeCelda(celda), c.celdas[celda])
                << "language " << c.idioma << " cell " << celda;
            EXPECT_EQ(codigos.CeldaDeCodigo(c.celdas[celda]), celda)
                << "language " << c.idioma << " cell " << celda;
        }
        // Beyond the last cell: the empty key.
        EXPECT_EQ(codigos.CodigoDeCelda(int(c.celdas.size())), 999);
        EXPECT_EQ(codigos.CodigoDeCelda(40), 999);
        // Even a cell past the end gives a text of the full 30 characters.
        EXPECT_EQ(codigos.TextoDeCelda(40).size(), 30);
    }
    // Codes the catalogue does not hold fall on cell 22: the euro key in
    // Spanish, the on-line key elsewhere.
    EXPECT_EQ(CodigosTecla(0).CeldaDeCodigo(184), 22);
    EXPECT_EQ(CodigosTecla(0).CeldaDeCodigo(198), 22);
    // 183 is department 1 in language 1, so it has no cell of its own there.
    EXPECT_EQ(CodigosTecla(1).CeldaDeCodigo(183), 22);
    EXPECT_EQ(CodigosTecla(1).CodigoDeCelda(22), 198);
}

TEST(CodigosTecla, NumericKeyLabels)
{
    EXPECT_EQ(CodigosTecla::TextoNumerica(0), u"0");
    EXPECT_EQ(CodigosTecla::TextoNumerica(9), u"9");
    EXPECT_EQ(CodigosTecla::TextoNumerica(10), u"00");
    EXPECT_EQ(CodigosTecla::TextoNumerica(11), u"000");
}

TEST(CodigosTecla, DescriptionJoinsTheEntryTextAndTheNumber)
{
    const CodigosTecla es(0);
    EXPECT_TRUE(es.Descripcion(5).endsWith(u" 5"));
    EXPECT_TRUE(es.Descripcion(11).endsWith(u" 000"));
    EXPECT_TRUE(es.Descripcion(33).endsWith(u"13"));
    // A direct PLU joins its number without a space, while a numeric key has one. This check is
    // needed because a text ending in " 13" would also pass the line above.
    EXPECT_FALSE(es.Descripcion(33).endsWith(u" 13"));
    EXPECT_TRUE(CodigosTecla(2).Descripcion(207).endsWith(u"4"));
}

TEST(CodigosTecla, DescriptionTexts)
{
    if (!GLOB740::ExisteTexto(10076) || !GLOB740::ExisteTexto(10557))
        GTEST_SKIP() << "string table without the keyboard texts";
    // The numbers are those within the type: 140 - 130 = 10, 170 - 162 = 8, 196 - 193 = 3. Code
    // 183 is a single function in language 0 but department 1 in language 1, hence the digit at
    // the end of its text.
    const struct
    {
        int idioma, codigo;
        const char16_t *texto;
    } casos[] = {
        {0, 5, u"Numérica: 5"},      {0, 11, u"Numérica: 000"},
        {0, 33, u"PLU directo:13"},  {0, 140, u"Operador:10"},
        {0, 170, u"Tara Directa:8"}, {0, 12, u"TOTAL"},
        {0, 20, u"Peso Cero"},       {0, 151, u"Precio Especial"},
        {0, 162, u"Tara Manual"},    {0, 183, u"Cambio Caducidad"},
        {0, 185, u"Cambio precio"},  {0, 193, u"EURO"},
        {0, 184, u"EURO"}, // not in the catalogue: the text of cell 22
        {0, 999, u"NULO"},           {1, 183, u"Cambio Caducidad1"},
        {1, 196, u"Cambio precio3"}, {1, 193, u"EURO"},
        {1, 198, u"ONLINE"},         {1, 999, u"NULO"},
        {2, 208, u"ONLINE"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(CodigosTecla(c.idioma).Descripcion(c.codigo), QString::fromUtf16(c.texto))
            << "language " << c.idioma << " code " << c.codigo;
    }
    EXPECT_EQ(TituloTipo(0), u"Numérica");
    EXPECT_EQ(TituloTipo(4), u"Depart. Directos");
    EXPECT_EQ(TituloTipo(6), u"Otras...");
    EXPECT_EQ(CodigosTecla(0).TextoDeCelda(0), QStringLiteral("TOTAL").leftJustified(30));
}

TEST(CodigosTecla, AnEditorsOwnEntry28)
{
    // The model-8 editor lists price change (code 199) in every language.
    CodigosTecla es(0), uno(1), dos(2);
    for (CodigosTecla *c : {&es, &uno, &dos})
        c->CambiarEntrada(28, 10571, 199);
    // In language 0 the new code takes the cell that 185 had.
    EXPECT_EQ(es.CeldaDeCodigo(199), 23);
    EXPECT_EQ(es.CodigoDeCelda(23), 199);
    EXPECT_EQ(es.Descripcion(199), QStringLiteral("Cambio de precio"));
    // In language 1 the changed entry takes cell 22 and moves the on-line key from 22 to 23.
    EXPECT_EQ(uno.CeldaDeCodigo(199), 22);
    EXPECT_EQ(uno.CodigoDeCelda(23), 198); // on-line after it
    // Direct totals keep the catalogue's own heading.
    EXPECT_EQ(uno.Descripcion(194), QStringLiteral("Cambio precio1"));
    // Under language 2, 199 is department 17 by the shared rules.
    EXPECT_EQ(dos.TipoTecla(199), TipoDepartamento);
    // 199 - 182 = 17: changing an entry does not alter how codes are classified.
    EXPECT_EQ(dos.numerocosa(199, TipoDepartamento), 17);
}
