// Inventories applied to stock and orders served, through the runs and
// through the warehouse's own entry points.
#include "AplicarDocumentos.h"
#include "Almacen.h"
#include "DocumentosBase.h"

using namespace Qt::StringLiterals;
using namespace AplicarDocumentos;

namespace {

class AplicarDocs : public BaseDocumentos
{
protected:
    QString fecha(const char *col, int alm)
    {
        const QVariant v =
            valor(u"SELECT %1 FROM ALMACEN WHERE CODALM = ?"_s.arg(QLatin1String(col)), {alm});
        return v.isNull() ? u"-"_s : v.toDateTime().toString(u"yyyy-MM-dd"_s);
    }
    std::unique_ptr<Almacen> almacen(int cod)
    {
        auto a = std::make_unique<Almacen>();
        a->setCodigo(cod);
        return a;
    }
};

// Group 5 is of warehouse 2, section 1; group 7 of warehouse 1, section 2.
TEST_F(AplicarDocs, InventarioRegularizaEInicializa)
{
    struct Caso
    {
        ModoInventario modo;
        QString huevos, jamon, queso;
        const char *fechaPuesta;
    };
    const Caso casos[] = {
        // 5 counted against stock 8 -> Merma 3; JAMON not counted -> stock 0;
        // QUESO counted without a row gets one.
        {ModoInventario::Regularizar,
         u"8|0|0|0|0|3"_s,
         u"1500|0|0|0|200|1300"_s,
         u"0|0|0|0|0|-700"_s,
         "FCHREG"},
        {ModoInventario::Inicializar,
         u"5|0|0|0|0|0"_s,
         u"0|0|0|0|0|0"_s,
         u"700|0|0|0|0|0"_s,
         "FCHINI"},
    };
    for (const Caso &c : casos) {
        db.Execute(u"DELETE FROM MovsAlm"_s);
        db.Execute(u"DELETE FROM INVE_CAB"_s);
        db.Execute(u"DELETE FROM INVE_LIN"_s);
        db.Execute(u"UPDATE ALMACEN SET FCHINI = NULL, FCHREG = NULL"_s);
        contadores(2, 1, 20, {8, 0, 0, 0, 0, 0});
        contadores(2, 1, 10, {1500, 0, 0, 0, 200, 0});
        contadores(1, 1, 20, {7, 0, 0, 0, 0, 0});
        inventario(57, 5, {{1, 20, 5, 999}, {1, 11, 9, 700}});
        std::vector<int> progreso;
        Seguimiento s;
        s.progreso = [&](int p) { progreso.push_back(p); };
        EXPECT_EQ(Inventarios({57}, c.modo, s), Resultado::Hecho);
        EXPECT_EQ(fila(2, 1, 20), c.huevos);
        EXPECT_EQ(fila(2, 1, 10), c.jamon);
        EXPECT_EQ(fila(2, 1, 11), c.queso);
        // Other warehouses untouched.
        EXPECT_EQ(fila(1, 1, 20), u"7|0|0|0|0|0"_s);
        EXPECT_EQ(inv(57), u"1"_s);
        EXPECT_EQ(fecha(c.fechaPuesta, 2), u"2025-06-10"_s);
        EXPECT_EQ(fecha(c.fechaPuesta, 1), u"-"_s);
        ASSERT_FALSE(progreso.empty());
        EXPECT_EQ(progreso.back(), 100);
        EXPECT_LE(*std::max_element(progreso.begin(), progreso.end()), 100);
    }
}

TEST_F(AplicarDocs, LineasDeUnArticuloSeSumanEnAmbosModos)
{
    for (ModoInventario modo : {ModoInventario::Regularizar, ModoInventario::Inicializar}) {
        db.Execute(u"DELETE FROM MovsAlm"_s);
        db.Execute(u"DELETE FROM INVE_CAB"_s);
        db.Execute(u"DELETE FROM INVE_LIN"_s);
        contadores(2, 1, 20, {8, 2, 0, 0, 0, 0});
        inventario(1, 5, {{1, 20, 2, 0}, {1, 20, 3, 0}});
        inventario(2, 5, {{1, 20, 4, 0}});
        ASSERT_EQ(Inventarios({1, 2}, modo), Resultado::Hecho);
        EXPECT_EQ(valor(u"SELECT Inicial+Entrada+Compra-Salida-Venta-Merma FROM MovsAlm "
                        "WHERE CODALM = 2 AND CODIGO = 20"_s)
                      .toInt(),
                  9);
        if (modo == ModoInventario::Inicializar) {
            EXPECT_EQ(fila(2, 1, 20), u"9|0|0|0|0|0"_s);
        }
    }
}

TEST_F(AplicarDocs, CantidadContadaPorTipoDeVenta)
{
    // CADA 0, 1 and Null count the weight, 2 the units.
    inventario(3, 5, {{1, 10, 7, 700}, {1, 11, 7, 700}, {1, 30, 7, 700}, {1, 20, 7, 700}});
    ASSERT_EQ(Inventarios({3}, ModoInventario::Inicializar), Resultado::Hecho);
    EXPECT_EQ(filas(u"SELECT CODIGO, Inicial FROM MovsAlm WHERE CODALM = 2 ORDER BY CODIGO"_s),
              (QStringList{u"10|700"_s, u"11|700"_s, u"20|7"_s, u"30|700"_s}));
}

TEST_F(AplicarDocs, InventarioVacioYDocumentosQueSeDejan)
{
    contadores(2, 1, 20, {8, 0, 0, 0, 0, 0});
    contadores(1, 1, 20, {6, 0, 0, 0, 0, 0});
    // Without a header, of a group without warehouse: left out.
    inventario(8, 6, {{1, 20, 1, 0}});
    EXPECT_EQ(Inventarios({99, 8}, ModoInventario::Regularizar), Resultado::SinDocumentos);
    EXPECT_EQ(fila(1, 1, 20), u"6|0|0|0|0|0"_s);
    EXPECT_EQ(inv(8), u"0"_s);

    // An empty inventory zeroes its warehouse and stamps it, stkADO stays;
    // a line of an article not in PLUSES is skipped.
    inventario(9, 5, {});
    inventario(10, 7, {{2, 99, 5, 5}});
    EXPECT_EQ(Inventarios({9, 10, 8}, ModoInventario::Regularizar), Resultado::Hecho);
    EXPECT_EQ(fila(2, 1, 20), u"8|0|0|0|0|8"_s);
    EXPECT_EQ(fila(1, 1, 20), u"6|0|0|0|0|6"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO = 99"_s).toInt(), 0);
    EXPECT_EQ(inv(9), u"0"_s);
    EXPECT_EQ(inv(10), u"0"_s);
    EXPECT_EQ(inv(8), u"0"_s);
    EXPECT_EQ(fecha("FCHREG", 2), u"2025-06-10"_s);
}

TEST_F(AplicarDocs, CancelarDejaTodoComoEstaba)
{
    contadores(2, 1, 20, {8, 0, 0, 0, 0, 0});
    inventario(1, 5, {{1, 20, 2, 0}, {1, 10, 0, 300}});
    const QStringList antes = volcado();
    int puntos = 0;
    Seguimiento s;
    s.seguir = [&] { return ++puntos < 3; };
    EXPECT_EQ(Inventarios({1}, ModoInventario::Inicializar, s), Resultado::Cancelado);
    EXPECT_EQ(volcado(), antes);
}

TEST_F(AplicarDocs, ServirYDeshacerPedidos)
{
    // Group 5 (warehouse 2) asks; warehouse 1 serves 4 eggs and 2 kg of ham.
    pedido(12, 5, {{1, 20, 4, 0.0}, {1, 10, 0, 2.0}, {1, 99, 3, 0.0}});
    QList<qint32> hechos;
    EXPECT_EQ(Pedidos({12}, false, 1, hechos), Resultado::Hecho);
    EXPECT_EQ(fila(2, 1, 20), u"0|4|0|0|0|0"_s);
    EXPECT_EQ(fila(1, 1, 20), u"0|0|0|4|0|0"_s);
    EXPECT_EQ(fila(2, 1, 10), u"0|2000|0|0|0|0"_s);
    EXPECT_EQ(fila(1, 1, 10), u"0|0|0|2000|0|0"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO = 99"_s).toInt(), 0);
    EXPECT_EQ(ped(12), u"1|1"_s);
    EXPECT_EQ(hechos, QList<qint32>{12});
    // Already done in this run: not booked again.
    EXPECT_EQ(Pedidos({12}, false, 1, hechos), Resultado::Hecho);
    EXPECT_EQ(ped(12), u"1|1"_s);

    // Served again from 3: the first serving warehouse stays.
    hechos.clear();
    EXPECT_EQ(Pedidos({12}, false, 3, hechos), Resultado::Hecho);
    EXPECT_EQ(ped(12), u"2|1"_s);
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|4|0|0"_s);

    // Undone twice: the warehouse the header records gives back each time,
    // whatever is chosen in the dialog.
    for (int i = 0; i < 2; ++i) {
        hechos.clear();
        EXPECT_EQ(Pedidos({12}, true, 3, hechos), Resultado::Hecho);
    }
    EXPECT_EQ(ped(12), u"0|-"_s);
    EXPECT_EQ(fila(2, 1, 20), u"0|0|0|0|0|0"_s);
    EXPECT_EQ(fila(1, 1, 20), u"0|0|0|-4|0|0"_s);
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|4|0|0"_s);
    // Nothing recorded as serving: left out.
    hechos.clear();
    EXPECT_EQ(Pedidos({12}, true, 1, hechos), Resultado::Hecho);
    EXPECT_TRUE(hechos.isEmpty());
    EXPECT_EQ(ped(12), u"0|-"_s);
}

TEST_F(AplicarDocs, DeshacerUnPedidoDevuelveAlAlmacenQueRecibio)
{
    // Group 5 (warehouse 2) receives 4 eggs from warehouse 3, then moves to
    // warehouse 1, and warehouse 2 is renumbered 8: the undo takes the eggs
    // out of the warehouse that received them.
    pedido(12, 5, {{1, 20, 4, 0.0}});
    QList<qint32> hechos;
    EXPECT_EQ(Pedidos({12}, false, 3, hechos), Resultado::Hecho);
    db.Execute(u"UPDATE GRUPOS SET Almacen = 1 WHERE CODGPO = 5"_s);
    db.Execute(u"UPDATE ALMACEN SET CODALM = 8 WHERE CODALM = 2"_s);
    EXPECT_EQ(fila(8, 1, 20), u"0|4|0|0|0|0"_s);
    hechos.clear();
    EXPECT_EQ(Pedidos({12}, true, 3, hechos), Resultado::Hecho);
    EXPECT_EQ(fila(8, 1, 20), u"0|0|0|0|0|0"_s);
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|0|0|0"_s);
    EXPECT_EQ(fila(1, 1, 20), QString());
    EXPECT_EQ(ped(12), u"0|-"_s);

    // An order served before the receiving warehouse was recorded gives back
    // from the group's warehouse, as it always did.
    pedido(13, 5, {{1, 20, 2, 0.0}}, 1, 3);
    hechos.clear();
    EXPECT_EQ(Pedidos({13}, true, 3, hechos), Resultado::Hecho);
    EXPECT_EQ(fila(1, 1, 20), u"0|-2|0|0|0|0"_s);
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|-2|0|0"_s);
}

TEST_F(AplicarDocs, PedidosQueNoMuevenNada)
{
    // From the group's own warehouse: both counters of one row.
    pedido(1, 5, {{1, 20, 4, 0.0}});
    // No lines; a group without warehouse; no header.
    pedido(2, 5, {});
    pedido(3, 6, {{1, 20, 4, 0.0}});
    QList<qint32> hechos;
    EXPECT_EQ(Pedidos({1, 2, 3, 77}, false, 2, hechos), Resultado::Hecho);
    EXPECT_EQ(fila(2, 1, 20), u"0|4|0|4|0|0"_s);
    EXPECT_EQ(ped(1), u"1|2"_s);
    EXPECT_EQ(ped(2), u"0|-"_s);
    EXPECT_EQ(ped(3), u"0|-"_s);
    EXPECT_EQ(hechos, QList<qint32>{1});
}

TEST_F(AplicarDocs, UnPedidoCanceladoQuedaEntero)
{
    pedido(1, 5, {{1, 20, 4, 0.0}, {1, 11, 0, 1.5}});
    pedido(2, 5, {{1, 20, 1, 0.0}});
    QList<qint32> hechos;
    Seguimiento s;
    s.seguir = [] { return false; };
    EXPECT_EQ(Pedidos({1, 2}, false, 1, hechos, s), Resultado::Cancelado);
    EXPECT_EQ(hechos, QList<qint32>{1});
    EXPECT_EQ(fila(2, 1, 11), u"0|1500|0|0|0|0"_s);
    EXPECT_EQ(ped(2), u"0|-"_s);
    // Started again: the first is not booked twice.
    EXPECT_EQ(Pedidos({1, 2}, false, 1, hechos), Resultado::Hecho);
    EXPECT_EQ(fila(2, 1, 20), u"0|5|0|0|0|0"_s);
    EXPECT_EQ(ped(1), u"1|1"_s);
    EXPECT_EQ(ped(2), u"1|1"_s);
}

TEST_F(AplicarDocs, PuntosDeEntradaDelAlmacen)
{
    // Rebuild warehouse 2 from an inventory of its group.
    contadores(2, 1, 30, {4, 0, 0, 0, 0, 0});
    inventario(5, 5, {{1, 20, 12, 0}, {1, 10, 0, 3500}});
    inventario(6, 7, {{2, 40, 1, 0}});
    auto dos = almacen(2);
    EXPECT_FALSE(dos->CrearDeInventario(6));
    EXPECT_FALSE(dos->CrearDeInventario(404));
    EXPECT_TRUE(dos->CrearDeInventario(5));
    EXPECT_EQ(filas(u"SELECT CODIGO, Inicial, Entrada, Compra, Salida, Venta, Merma FROM MovsAlm "
                    "WHERE CODALM = 2 ORDER BY CODIGO"_s),
              (QStringList{u"10|3500|0|0|0|0|0"_s, u"20|12|0|0|0|0|0"_s, u"30|0|0|0|0|0|0"_s}));
    EXPECT_EQ(fecha("FCHINI", 2), u"2025-06-10"_s);
    EXPECT_EQ(inv(5), u"1"_s);

    // Regularise: counted 10 against 15.
    db.Execute(u"UPDATE MovsAlm SET Compra = 3 WHERE CODALM = 2 AND CODIGO = 20"_s);
    db.Execute(u"UPDATE INVE_LIN SET UNIDS = 10 WHERE NUMINV = 5 AND CODIGO = 20"_s);
    EXPECT_TRUE(dos->RegularizarConInventario(5));
    EXPECT_EQ(fila(2, 1, 20), u"12|0|3|0|0|5"_s);
    EXPECT_EQ(fecha("FCHREG", 2), u"2025-06-10"_s);

    // One article, with and without a row.
    EXPECT_TRUE(dos->RegularizarUnElemento(1, 11, 250));
    EXPECT_EQ(filas(u"SELECT Inicial, Merma, tag FROM MovsAlm WHERE CODALM = 2 AND CODIGO = 11"_s),
              QStringList{u"250|0|-"_s});
    EXPECT_TRUE(dos->RegularizarUnElemento(1, 20, 1));
    EXPECT_EQ(fila(2, 1, 20), u"12|0|3|0|0|14"_s);

    // Serve an order of group 7 (warehouse 1) from warehouse 2; only 2 undoes it.
    pedido(30, 7, {{2, 40, 6, 0.0}});
    EXPECT_TRUE(dos->ServirPedido(30));
    EXPECT_EQ(ped(30), u"1|2"_s);
    EXPECT_EQ(fila(1, 2, 40), u"0|6|0|0|0|0"_s);
    EXPECT_EQ(fila(2, 2, 40), u"0|0|0|6|0|0"_s);
    EXPECT_FALSE(almacen(3)->ServirPedido(30, true));
    EXPECT_EQ(ped(30), u"1|2"_s);
    EXPECT_TRUE(dos->ServirPedido(30, true));
    EXPECT_EQ(ped(30), u"0|-"_s);
    EXPECT_EQ(fila(1, 2, 40), u"0|0|0|0|0|0"_s);
    EXPECT_FALSE(dos->ServirPedido(31));
}

TEST(Porcentaje, RedondeaAlParYNoPasaDeCien)
{
    EXPECT_EQ(Porcentaje(1, 8), 12); // 12.5
    EXPECT_EQ(Porcentaje(3, 8), 38); // 37.5
    EXPECT_EQ(Porcentaje(9, 8), 100);
    EXPECT_EQ(Porcentaje(0, 0), 100);
}

} // namespace
