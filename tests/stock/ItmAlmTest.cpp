// The counters of one article in one warehouse.
#include "Almacenes.h"
#include "BaseStock.h"
#include "db/ErrorEjecucion.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

class Contadores : public BaseStock
{
protected:
    std::unique_ptr<ItmAlm> item(int alm, int sec, int plu)
    {
        Almacenes a;
        auto w = a.Almacen(alm);
        return w->Item(sec, plu);
    }
};

constexpr qint64 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin = std::numeric_limits<qint32>::min();

TEST_F(Contadores, FilaQueFaltaSonSeisCerosYElPrimerEscritoLaCrea)
{
    auto i = item(1, 1, 10);
    EXPECT_EQ(i->Stock(), 0);
    i->setStock(5);
    EXPECT_EQ(fila(1, 1, 10), u"0|0|0|0|0|-5"_s);
    EXPECT_EQ(i->Stock(), 5);
    EXPECT_EQ(valor(u"SELECT tag FROM MovsAlm WHERE CODALM=1 AND CODIGO=10"_s), QVariant());

    // A counter set to 0 on a missing row still makes a row of zeros.
    auto j = item(1, 1, 11);
    j->setCompra(0);
    EXPECT_EQ(fila(1, 1, 11), u"0|0|0|0|0|0"_s);
    j->setVenta(7);
    EXPECT_EQ(fila(1, 1, 11), u"0|0|0|0|7|0"_s);
    EXPECT_EQ(j->Venta(), 7);
    EXPECT_EQ(j->Stock(), -7);
}

TEST_F(Contadores, UnidadDeVentaDelMaestro)
{
    db.Execute(u"DELETE FROM PLUSES WHERE CODPLU = 40"_s);
    const struct
    {
        int sec, plu;
        qint16 cada;
    } casos[] = {{1, 10, 0}, {1, 11, 1}, {1, 20, 2}, {1, 30, 0}, {2, 40, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(item(1, c.sec, c.plu)->cada(), c.cada) << c.plu;
}

// Stock set directly keeps what others booked since the object read the row.
TEST_F(Contadores, StockDesdeLaFilaGuardada)
{
    contadores(2, 1, 10, {10, 5, 0, 3, 2, 1});
    auto i = item(2, 1, 10);
    EXPECT_EQ(i->Stock(), 9);
    db.Execute(u"UPDATE MovsAlm SET Compra = Compra + 4 WHERE CODALM = 2 AND CODIGO = 10"_s);
    i->setStock(20);
    EXPECT_EQ(fila(2, 1, 10), u"10|5|4|3|2|-6"_s);
    EXPECT_EQ(i->Stock(), 20);
    EXPECT_EQ(i->Compra(), 4);
}

TEST_F(Contadores, LimitesDe32Bits)
{
    contadores(1, 1, 10, {kMax, 1, 0, 0, 0, 0});
    auto i = item(1, 1, 10);
    EXPECT_THROW(i->Stock(), ErrorVB);
    EXPECT_THROW(i->setStock(0), ErrorVB);
    EXPECT_EQ(fila(1, 1, 10), u"2147483647|1|0|0|0|0"_s);

    contadores(1, 1, 11, {0, 0, 0, 0, 0, 0});
    auto j = item(1, 1, 11);
    j->setSalida(qint32(kMax));
    j->setStock(0);
    EXPECT_EQ(j->Merma(), -kMax);
    EXPECT_THROW(j->setStock(2), ErrorVB); // Merma would be kMin - 1
    EXPECT_EQ(fila(1, 1, 11), u"0|0|0|2147483647|0|-2147483647"_s);
    j->setStock(1);
    EXPECT_EQ(j->Merma(), kMin);
}

// A row the relations refuse (a PLU not in the master) is not written and
// the counter held stays as it was.
TEST_F(Contadores, FilaRechazada)
{
    auto i = item(1, 1, 99);
    i->setCompra(5);
    EXPECT_EQ(i->Compra(), 0);
    EXPECT_EQ(fila(1, 1, 99), QString());
}

} // namespace
