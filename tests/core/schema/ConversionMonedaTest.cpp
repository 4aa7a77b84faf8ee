// Conversion of the stored prices between the national currency and the euro.
#include "ConversionMoneda.h"
#include "BaseNueva.h"
#include "ConLocale.h"

using ConversionMoneda::Sentido;

// Rounding to a whole number comes before rounding to the step. 6250 gives 62.5, then 62, then 60
// with step 5; going straight from 62.5, halfway between 60 and 65, a tie that goes up would end
// at 65.
TEST(ConvertirCampo, TablaDeCasos)
{
    struct Caso
    {
        Sentido sentido;
        // Decimals of the national currency; euro amounts are in cents. With 0, 100 units /
        // 166.386 = 0.601 euro, so 60; with 2, the same 100 units are written 10000.
        int nacional;
        float k;
        // 0 leaves the rounded amount as it is; above 0 the result is a multiple of it.
        qint64 paso;
        double valor;
        qint32 esperado;
    } casos[] = {
        {Sentido::AEuro, 0, 166.386f, 0, 100, 60}, // 60.1012
        {Sentido::AEuro, 0, 166.386f, 5, 100, 60},
        {Sentido::APtas, 0, 166.386f, 0, 601, 1000}, // 999.98
        {Sentido::APtas, 0, 166.386f, 5, 601, 1000},
        {Sentido::APtas, 0, 1.0f, 0, 6250, 62},      // an exact half goes to even
        {Sentido::APtas, 0, 1.0f, 5, 6250, 60},      // then the nearer multiple
        {Sentido::APtas, 0, 1.0f, 5, 6250 + 50, 65}, // 63 lies nearer 65
        {Sentido::APtas, 0, 1.0f, 4, 600, 8},        // 6 halfway between 4 and 8: up
        {Sentido::AEuro, 2, 166.386f, 0, 10000, 60}, // 100.00 national units
        {Sentido::APtas, 2, 166.386f, 0, 60, 9983},  // 99.8316 national units
        {Sentido::AEuro, 0, 166.386f, 0, -100, -60},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ConversionMoneda::ConvertirCampo(c.valor, c.sentido, c.k, c.nacional, c.paso),
                  c.esperado);
    }
    // 3e9 * 166.386 / 100 is about 4.99e9, beyond the 2147483647 of a 32-bit field, so no value
    // comes back.
    EXPECT_FALSE(ConversionMoneda::ConvertirCampo(3e9, Sentido::APtas, 166.386f, 0, 0));
}

TEST(LeerCambioYPaso, SegunLaConfiguracionRegional)
{
    const ConLocale es(kEspana);
    EXPECT_EQ(ConversionMoneda::LeerCambio(u"166,386"_s), 166.386f);
    EXPECT_EQ(ConversionMoneda::LeerCambio(u"166.386"_s), 166386.0f); // a grouping point
    for (const QString &nada : {u""_s, u"0"_s, u"12abc"_s, u"0,5"_s, u"abc"_s}) {
        SCOPED_TRACE(nada.toStdString());
        EXPECT_EQ(ConversionMoneda::LeerCambio(nada), std::nullopt);
    }
    // Unlike a rate, a step that cannot be read is not refused: it becomes 0, which means no step.
    EXPECT_EQ(ConversionMoneda::LeerPaso(u"5"_s), 5);
    EXPECT_EQ(ConversionMoneda::LeerPaso(u"2,5"_s), 2); // the leading number, to even
    EXPECT_EQ(ConversionMoneda::LeerPaso(u"x"_s), 0);
    EXPECT_EQ(ConversionMoneda::LeerPaso(u""_s), 0);
    EXPECT_EQ(ConversionMoneda::LeerPaso(u"-5"_s), -5); // not above 0: no step
    // In the C locale the point is the decimal sign, so the same notation that meant thousands
    // above now gives a fraction.
    const ConLocale c(QLocale::c());
    EXPECT_EQ(ConversionMoneda::LeerCambio(u"0.5"_s), 0.5f);
}

namespace {

// Starting with PLUSES empty, the row count and the names reported come only from what each test
// inserts.
class ConvertirTabla : public BaseSinPLUs
{
protected:
    // Reads the first field of the first row, so the query has to match a row.
    QVariant valor(const QString &sql) { return db.OpenRecordset(sql)[0].Value(); }
};

} // namespace

TEST_F(ConvertirTabla, PreciosCostesYOfertasEnUnaTransaccion)
{
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00, PRECIO_27, COSTE) "
               "VALUES (1, 1, 'UNO CON UN NOMBRE MUY LARGO', 100, 1000, 601)"_s);
    db.Execute(
        u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00) VALUES (1, 2, 'DOS', 200)"_s);
    db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_2) "
               "VALUES (1, 1, 1, 100, 1000)"_s);
    QStringList nombres;
    // The callback gets one name per PLU, here cut to its first 20 characters. The count returned
    // covers PLUs only: two, although an offer is converted too.
    const auto r = ConversionMoneda::Convertir(
        db, Sentido::AEuro, 166.386f, 0, 0, [&](const QString &n) { nombres << n; });
    EXPECT_TRUE(r.pluDesbordado.isEmpty());
    EXPECT_EQ(r.filas, 2);
    EXPECT_EQ(nombres, (QStringList{u"UNO CON UN NOMBRE MU"_s, u"DOS"_s}));
    // At 166.386, 100 gives 60, 1000 gives 601 and the cost 601 gives 361 (361.2).
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE CODPLU=1"_s), 60);
    EXPECT_EQ(valor(u"SELECT PRECIO_27 FROM PLUSES WHERE CODPLU=1"_s), 601);
    EXPECT_EQ(valor(u"SELECT COSTE FROM PLUSES WHERE CODPLU=1"_s), 361);
    // A price or cost that was never set stays Null instead of turning into 0.
    EXPECT_TRUE(valor(u"SELECT PRECIO_01 FROM PLUSES WHERE CODPLU=1"_s).isNull());
    EXPECT_TRUE(valor(u"SELECT COSTE FROM PLUSES WHERE CODPLU=2"_s).isNull());
    EXPECT_EQ(valor(u"SELECT PRECIO_0 FROM OFERTAS"_s), 60);
    EXPECT_TRUE(valor(u"SELECT PRECIO_1 FROM OFERTAS"_s).isNull());
    EXPECT_EQ(valor(u"SELECT PRECIO_2 FROM OFERTAS"_s), 601);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(ConvertirTabla, UnImporteQueNoCabeNoCambiaNadaYNombraElPLU)
{
    db.Execute(
        u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00) VALUES (1, 1, 'UNO', 100)"_s);
    // 2000000000 * 1.66386 is about 3.3e9, too large for a 32-bit amount.
    db.Execute(
        u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, COSTE) VALUES (1, 7, 'GRANDE', 2000000000)"_s);
    const auto r = ConversionMoneda::Convertir(db, Sentido::APtas, 166.386f, 0, 0);
    EXPECT_TRUE(r.pluDesbordado.contains(u"GRANDE"_s)) << r.pluDesbordado.toStdString();
    EXPECT_TRUE(r.pluDesbordado.contains(u"7"_s));
    // On its own PLU 1 would become 166; still reading 100 shows that one overflow leaves the
    // whole table as it was.
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE CODPLU=1"_s), 100);
    // The failed conversion must not leave its transaction open, or later work would fall inside
    // it.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}
