// Delivery notes into and out of a warehouse's stock, with the cost update
// of purchases.
#include "Almacenes.h"
#include "BaseStock.h"
#include "db/ErrorEjecucion.h"

using namespace Qt::StringLiterals;

namespace {

class Incorporar : public BaseStock
{
protected:
    // Note num with its lines (section 1; code, units, grams, cost).
    void nota(int num, const QVariant &origen, std::initializer_list<std::array<qint64, 4>> ls)
    {
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO, Origen) "
                   "VALUES (?, '2025-06-10 00:00:00', 0, 0, ?)"_s,
                   {num, origen});
        for (const auto &l : ls)
            db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
                       "VALUES (?, 1, ?, ?, ?, ?)"_s,
                       {num, l[0], l[1], l[2], l[3]});
    }
    std::unique_ptr<Almacen> almacen(int cod)
    {
        auto a = std::make_unique<Almacen>();
        a->setCodigo(cod);
        return a;
    }
    void coste(int plu, const QVariant &c)
    {
        db.Execute(u"UPDATE PLUSES SET COSTE = ? WHERE SECCION = 1 AND CODPLU = ?"_s, {c, plu});
    }
    QString costeDe(int plu)
    {
        return filas(u"SELECT COSTE FROM PLUSES WHERE SECCION = 1 AND CODPLU = ?"_s, {plu})
            .value(0);
    }
    QString cabecera(int num)
    {
        return filas(u"SELECT stkADO, Almacen FROM ALBA_CAB WHERE NUMALB = ?"_s, {num}).value(0);
    }
    // Every table the incorporation may touch.
    QStringList volcado()
    {
        return filas(u"SELECT * FROM MovsAlm ORDER BY CODALM, SECCION, CODIGO"_s) +
               filas(u"SELECT SECCION, CODPLU, COSTE FROM PLUSES ORDER BY SECCION, CODPLU"_s) +
               filas(u"SELECT * FROM ALBA_CAB ORDER BY NUMALB"_s);
    }
};

TEST_F(Incorporar, CompraSinCosteYSuRetirada)
{
    coste(20, 70);
    contadores(1, 1, 10, {100, 0, 0, 0, 0, 0});
    nota(1, {}, {{20, 3, 0, 50}, {10, 0, 1500, 900}});
    auto a = almacen(1);
    ASSERT_TRUE(a->IncorporarAlbaran(1, 0, false));
    EXPECT_EQ(fila(1, 1, 20), u"0|0|3|0|0|0"_s);
    EXPECT_EQ(fila(1, 1, 10), u"100|0|1500|0|0|0"_s);
    EXPECT_EQ(costeDe(20), u"70"_s);
    EXPECT_EQ(cabecera(1), u"1|1"_s);

    ASSERT_TRUE(a->IncorporarAlbaran(1, 0, true));
    EXPECT_EQ(fila(1, 1, 20), QString()); // back to zeros: purged
    EXPECT_EQ(fila(1, 1, 10), u"100|0|0|0|0|0"_s);
    EXPECT_EQ(cabecera(1), u"0|-"_s);
}

TEST_F(Incorporar, TraspasoEntreAlmacenes)
{
    contadores(2, 1, 20, {500, 0, 0, 0, 0, 0});
    nota(1, 2, {{20, 300, 0, 10}});
    auto a = almacen(1);
    ASSERT_TRUE(a->IncorporarAlbaran(1, 1, false));
    EXPECT_EQ(fila(1, 1, 20), u"0|300|0|0|0|0"_s);
    EXPECT_EQ(fila(2, 1, 20), u"500|0|0|300|0|0"_s);
    EXPECT_EQ(costeDe(20), u"-"_s); // a transfer never touches costs
    EXPECT_EQ(cabecera(1), u"1|1"_s);

    // Applied to 1: warehouse 2 can neither apply nor undo it.
    const QStringList antes = volcado();
    EXPECT_FALSE(almacen(2)->IncorporarAlbaran(1, 0, false));
    EXPECT_FALSE(almacen(2)->IncorporarAlbaran(1, 0, true));
    EXPECT_EQ(volcado(), antes);

    ASSERT_TRUE(a->IncorporarAlbaran(1, 1, true));
    EXPECT_EQ(fila(1, 1, 20), QString());
    EXPECT_EQ(fila(2, 1, 20), u"500|0|0|0|0|0"_s); // the origin keeps its row
    EXPECT_EQ(cabecera(1), u"0|-"_s);

    EXPECT_FALSE(almacen(9)->IncorporarAlbaran(1, 0, false)); // no warehouse loaded
    EXPECT_FALSE(a->IncorporarAlbaran(8, 0, false));          // no such note
}

TEST_F(Incorporar, UnidadesYPesoSeSuman)
{
    nota(1, {}, {{30, 2, 500, 10}});
    ASSERT_TRUE(almacen(3)->IncorporarAlbaran(1, 0, false));
    EXPECT_EQ(fila(3, 1, 30), u"0|0|502|0|0|0"_s);
}

// 1000 g at 200, then 500 g at 260: 220; undone: 200 again.
TEST_F(Incorporar, CosteMedioIdaYVuelta)
{
    coste(10, 200);
    contadores(2, 1, 10, {1000, 0, 0, 0, 0, 0});
    nota(1, {}, {{10, 0, 500, 260}});
    auto a = almacen(1);
    ASSERT_TRUE(a->IncorporarAlbaran(1, 2, false));
    EXPECT_EQ(costeDe(10), u"220"_s);
    ASSERT_TRUE(a->IncorporarAlbaran(1, 2, true));
    EXPECT_EQ(costeDe(10), u"200"_s);
    // Mode 1 takes the line's cost, also when undone.
    ASSERT_TRUE(a->IncorporarAlbaran(1, 1, false));
    EXPECT_EQ(costeDe(10), u"260"_s);
    coste(10, 5);
    ASSERT_TRUE(a->IncorporarAlbaran(1, 1, true));
    EXPECT_EQ(costeDe(10), u"260"_s);
}

// The average needs a stock to weigh with; Null costs count as 0 and the
// quotient is stored half to even.
TEST_F(Incorporar, CosteMedioSinDivisorValido)
{
    struct Caso
    {
        qint64 stock;
        QVariant coste;
        qint64 cantidad;
        qint64 costeLinea;
        bool rev;
        const char16_t *resultado;
    };
    const Caso casos[] = {
        {0, 500, 100, 300, false, u"300"},    // no stock: the line's cost
        {-50, 500, 100, 300, false, u"300"},  // stock below 0
        {-100, 500, 100, 300, false, u"300"}, // stock + quantity 0
        {100, 500, 100, 300, true, u"500"},   // undo down to 0: kept
        {200, 500, 300, 300, true, u"500"},   // undo below 0: kept
        {0, 500, 100, 300, true, u"500"},     // undo without stock: kept
        {100, QVariant(), 100, 300, false, u"150"},
        {1, 0, 1, 5, false, u"2"}, // 2.5
        {1, 0, 1, 7, false, u"4"}, // 3.5
    };
    for (const Caso &c : casos) {
        db.Execute(u"DELETE FROM ALBA_CAB"_s);
        db.Execute(u"DELETE FROM MovsAlm"_s);
        coste(20, c.coste);
        if (c.stock != 0)
            contadores(2, 1, 20, {c.stock, 0, 0, 0, 0, 0});
        nota(1, {}, {{20, c.cantidad, 0, c.costeLinea}});
        if (c.rev)
            db.Execute(u"UPDATE ALBA_CAB SET stkADO = 1, Almacen = 1"_s);
        ASSERT_TRUE(almacen(1)->IncorporarAlbaran(1, 2, c.rev)) << c.stock;
        EXPECT_EQ(costeDe(20), QString::fromUtf16(c.resultado)) << c.stock << " " << c.rev;
    }
}

TEST_F(Incorporar, PrimeraCompraYLineasDelMismoArticulo)
{
    coste(10, 999);
    // Nothing in stock anywhere: the first line's cost; the second line
    // weighs with the stock the first one left.
    nota(1, {}, {{10, 0, 1000, 200}, {10, 0, 1000, 500}});
    ASSERT_TRUE(almacen(1)->IncorporarAlbaran(1, 2, false));
    EXPECT_EQ(costeDe(10), u"350"_s);
    EXPECT_EQ(fila(1, 1, 10), u"0|0|2000|0|0|0"_s);
}

TEST_F(Incorporar, LineaSinArticuloNoCambiaNada)
{
    contadores(1, 1, 20, {5, 0, 0, 0, 0, 0});
    nota(1, {}, {{20, 3, 0, 50}, {99, 1, 0, 50}});
    nota(2, 2, {{20, 3, 0, 50}, {99, 1, 0, 50}});
    const QStringList antes = volcado();
    EXPECT_FALSE(almacen(1)->IncorporarAlbaran(1, 1, false));
    EXPECT_FALSE(almacen(1)->IncorporarAlbaran(2, 1, false));
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(Incorporar, ErrorDelMotorDeshaceTodo)
{
    nota(1, {}, {{20, 3, 0, 50}, {10, 0, 100, 50}});
    db.Execute(u"CREATE TRIGGER t BEFORE UPDATE ON PLUSES WHEN NEW.CODPLU = 10 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    const QStringList antes = volcado();
    EXPECT_THROW(almacen(1)->IncorporarAlbaran(1, 1, false), ErrorBD);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(volcado(), antes);
}

} // namespace
