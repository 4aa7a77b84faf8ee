/*
 * Compares the default keyboards and lists that TecladosDefault builds with expected texts kept in
 * data files, for listed and unlisted models in six languages. It then checks that the form
 * without a language follows the global one, spot-checks single lines, and passes the defaults
 * through the editors' own load and save code to see that they come back unchanged.
 */
#include "TecladosDefault.h"
#include "DatosPrueba.h"
#include "Glob740Idioma.h"
#include "TextosTeclado.h"

#include <gtest/gtest.h>

namespace {

// The layout file a device of model m gets in language i.
QString layoutEsperado(int modelo, int idioma)
{
    // Languages 1, 3 and 4 share one layout; 0, 2 and 5 have their own. Only models 1 and 5 use
    // this suffix, while model 3 sets just language 5 apart.
    const QString sufijo1y5 = idioma == 0   ? QStringLiteral("idioma0")
                              : idioma == 2 ? QStringLiteral("idioma2")
                              : idioma == 5 ? QStringLiteral("idioma5")
                                            : QStringLiteral("idioma134");
    switch (modelo) {
    case 1:
        return QStringLiteral("modelo1_%1.txt").arg(sufijo1y5);
    case 2:
        return QStringLiteral("modelo2.txt");
    case 3:
        return idioma == 5 ? QStringLiteral("modelo3_idioma5.txt")
                           : QStringLiteral("modelo3_idioma0a4.txt");
    case 7:
        return QStringLiteral("modelo7.txt");
    case 8:
        return QStringLiteral("modelo8.txt");
    default:
        return QStringLiteral("modelo5_%1.txt").arg(sufijo1y5);
    }
}

} // namespace

TEST(TecladosDefault, EveryModelAndLanguageGetsItsListedLayout)
{
    // Models 0, 4, 6, 9, -1 and 100 have no layout of their own and must get that of model 5.
    for (int modelo : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 100}) {
        for (int idioma = 0; idioma <= 5; ++idioma) {
            SCOPED_TRACE(testing::Message() << "model " << modelo << " language " << idioma);
            EXPECT_EQ(TecladosDefault::TecladoModelo(modelo, idioma),
                      leerDato(layoutEsperado(modelo, idioma)));
        }
    }
}

TEST(TecladosDefault, ListsAreTheListedOnes)
{
    EXPECT_EQ(TecladosDefault::HardPluDefecto(), leerDato(QStringLiteral("hardplu.txt")));
    EXPECT_EQ(TecladosDefault::TarasDefecto(), leerDato(QStringLiteral("taras.txt")));
}

TEST(TecladosDefault, FollowsTheLanguageInForceAtEachCall)
{
    GLOB740::FijarIdioma(2);
    EXPECT_EQ(TecladosDefault::TecladoModelo(1), TecladosDefault::TecladoModelo(1, 2));
    // A second language in the same test shows that the first one was not kept from the earlier
    // call.
    GLOB740::FijarIdioma(3);
    EXPECT_EQ(TecladosDefault::TecladoModelo(5), TecladosDefault::TecladoModelo(5, 3));
    GLOB740::FijarIdioma(0);
}

TEST(TecladosDefault, KnownLines)
{
    const auto linea = [](int modelo, int n) {
        return TecladosDefault::TecladoModelo(modelo, 0).mid((n - 1) * 9, 7);
    };
    EXPECT_EQ(linea(1, 1), u"001:021");
    // Key 90 holds 110, which is direct PLU 110 - 20 = 90.
    EXPECT_EQ(linea(1, 90), u"090:110");
    EXPECT_EQ(linea(1, 91), u"091:111");
    EXPECT_EQ(linea(1, 100), u"100:018");
    EXPECT_EQ(linea(1, 125), u"125:003");
    EXPECT_EQ(linea(2, 2), u"002:033");
    EXPECT_EQ(linea(2, 9), u"009:022");
    EXPECT_EQ(linea(3, 6), u"006:133");
    EXPECT_EQ(linea(3, 9), u"009:026");
    EXPECT_EQ(linea(5, 55), u"055:131");
    EXPECT_EQ(linea(8, 42), u"042:199");
    EXPECT_EQ(linea(8, 66), u"066:019");
}

// What a device receives must be readable by its own editor: the keys come
// back as written.
TEST(TecladosDefault, EditorsReadTheDefaultsBack)
{
    for (int modelo : {1, 2, 3, 5, 8}) {
        const QString tec = TecladosDefault::TecladoModelo(modelo, 0);
        // Each key has one line ended by CR LF, so counting the line ends gives the number of keys
        // the editor must be built with.
        const int teclas = int(tec.count(QStringLiteral("\r\n")));
        TextosTeclado t(teclas);
        t.CargarTeclado(tec, TecladosDefault::HardPluDefecto(), TecladosDefault::TarasDefecto());
        QString tec2, hp2, ta2;
        t.GrabarTeclado(tec2, hp2, ta2);
        EXPECT_EQ(tec2, tec) << "model " << modelo;
        EXPECT_EQ(hp2, TecladosDefault::HardPluDefecto());
        EXPECT_EQ(ta2, TecladosDefault::TarasDefecto());
    }
    // A new model-7 device opens with 28 empty keys, in its own format.
    const QString tec7 = TecladosDefault::TecladoModelo(7, 0);
    const QList<Teclado4TM::Asignacion> teclas = Teclado4TM::CargarTeclado(tec7, 28);
    for (const auto &a : teclas)
        EXPECT_EQ(a.Clase, Teclado4TM::ClaseN);
    // Empty keys alone would prove little, since a text in the other models' form also loads as
    // empty. Writing them back and comparing shows that the default is in this format.
    EXPECT_EQ(Teclado4TM::GrabarTeclado(teclas), tec7);
}
