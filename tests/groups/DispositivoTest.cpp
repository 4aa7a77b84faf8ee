// Scale and cash register models apart from their texts and rows: defaults,
// the keyboard defaults of a model, indexed members.

#include "Balanza.h"
#include "Registradora.h"
#include "TecladosDefault.h"
#include "db/ErrorBD.h"

#include <gtest/gtest.h>

TEST(Teclado, NuevoVacioYElModeloCargaLosTextosPorDefecto)
{
    // The three texts stay empty until a model is set; setTipo is what loads them.
    obTeclado t;
    EXPECT_TRUE(t.TeclasStr.isEmpty());
    EXPECT_TRUE(t.HardPLUsStr.isEmpty());
    EXPECT_TRUE(t.HardTaraStr.isEmpty());
    t.setTipo(1);
    EXPECT_EQ(t.TeclasStr, TecladosDefault::TecladoModelo(1));
    EXPECT_EQ(t.HardPLUsStr, TecladosDefault::HardPluDefecto());
    EXPECT_EQ(t.HardTaraStr, TecladosDefault::TarasDefecto());
    EXPECT_FALSE(t.TeclasStr.isEmpty());
    // Each entry ends in a line break, so the breaks count the entries: 110 for the PLU list and
    // 20 for the tares.
    EXPECT_EQ(t.HardPLUsStr.count(QStringLiteral("\r\n")), 110);
    EXPECT_EQ(t.HardTaraStr.count(QStringLiteral("\r\n")), 20);
}

TEST(Teclado, CambiarElModeloDeUnDispositivoDescartaLoEditado)
{
    Registradora r;
    r.setTipo(1);
    r.Teclado.HardTaraStr = QStringLiteral("01:0100\r\n");
    // Setting the same model again also reloads the texts, so edits made before setTipo are lost.
    r.setTipo(1);
    EXPECT_EQ(r.tipo(), 1);
    EXPECT_EQ(r.Teclado.HardTaraStr, TecladosDefault::TarasDefecto());
    Balanza b;
    b.setTipo(8);
    EXPECT_EQ(b.Teclado.TeclasStr, TecladosDefault::TecladoModelo(8));
}

TEST(Publicidad, TiempoEsElMismoValorQueMTiempoSinComprobarRango)
{
    obPublici p;
    EXPECT_EQ(p.Tiempo(), 0);
    EXPECT_EQ(p.Modo, 0);
    EXPECT_TRUE(p.mensaje.isEmpty());
    // The model takes 250 without complaint. The limit belongs to the database, whose validation
    // rule refuses that value when the group is saved.
    p.setTiempo(250);
    EXPECT_EQ(p.Tiempo(), 250);
    EXPECT_EQ(p.mTiempo, 250);
}

TEST(Balanza, ValoresIniciales)
{
    Balanza b;
    EXPECT_EQ(b.tipo(), 0);
    EXPECT_FALSE(b.Numero.isValid());
    EXPECT_FALSE(b.PL_pFija.isValid());
    // A new device has six lines, each of them empty.
    EXPECT_EQ(b.RazonSo, QStringLiteral("C:0:\r\n").repeated(6));
    EXPECT_EQ(b.CassModo(1), 0);
    EXPECT_EQ(b.CassOper(1), 1);
    EXPECT_EQ(b.CassModo(2), 2);
    EXPECT_EQ(b.CassModo(3), 2);
    EXPECT_EQ(b.CassOper(3), 1);
    EXPECT_EQ(b.Formato(11), QString());
    EXPECT_TRUE(b.Teclado.TeclasStr.isEmpty());
    EXPECT_EQ(b.CB_tpEAN, 2);
    EXPECT_EQ(b.PL_digEn, 7);
}

TEST(Balanza, TipoDeGrupoPorModelo)
{
    // Models 1 and 6 belong to group type 1, 7 to type 2 and 8 to type 4. Models 0 and 9, just
    // outside the range, give 0.
    const std::pair<int, int> casos[] = {{1, 1}, {6, 1}, {7, 2}, {8, 4}, {0, 0}, {9, 0}};
    for (const auto &[modelo, tipoGrupo] : casos) {
        Balanza b;
        b.setTipo(modelo);
        EXPECT_EQ(b.TipoDeGrupo(), tipoGrupo) << modelo;
    }
}

TEST(Balanza, IndicesFueraDeRangoLanzanErrorNueve)
{
    Balanza b;
    // Returns the number of the error thrown, or 0 when nothing is thrown, so a missing check
    // fails the comparison with 9.
    auto numero = [](auto &&f) {
        try {
            f();
        } catch (const ErrorVB &e) {
            return e.numero();
        }
        return 0;
    };
    // Both sides just past each range are tried: formats run from 11 to 20 and the Cass members
    // from 1 to 3.
    EXPECT_EQ(numero([&] { b.setFormato(10, QStringLiteral("1")); }), 9);
    EXPECT_EQ(numero([&] { (void)b.Formato(21); }), 9);
    EXPECT_EQ(numero([&] { b.setCassModo(0, 1); }), 9);
    EXPECT_EQ(numero([&] { (void)b.CassOper(4); }), 9);
    // The top index itself must be accepted and hold its value.
    b.setFormato(20, QStringLiteral("5"));
    EXPECT_EQ(b.Formato(20), QStringLiteral("5"));
}
