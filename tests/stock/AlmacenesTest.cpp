// The warehouse collection: repair, codes, creation, names, the summed
// stock and the sales of a period taken off stock.
#include "Almacenes.h"
#include "BaseStock.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Almacenes.h"
#include "Grupo.h"
#include "Main7401.h"
#include "db/ErrorEjecucion.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

namespace {

using Coleccion = BaseStock;

QStringList nombres(Almacenes &a)
{
    QStringList v;
    for (const EntradaAlmacen &e : a.Lista())
        v << u"%1 %2"_s.arg(e.codigo).arg(e.nombre);
    return v;
}

// The repair the collection runs when it is made.
TEST_F(Coleccion, ReparacionAlCrear)
{
    {
        Almacenes a; // group 6 had none: it gets one named after it
        EXPECT_EQ(nombres(a).last(), u"4 Almacén de Cajas"_s);
        EXPECT_EQ(valor(u"SELECT Almacen FROM GRUPOS WHERE CODGPO = 6"_s).toInt(), 4);
        EXPECT_EQ(a.Lista().last().fchIni, QVariant());
    }
    // A warehouse already called so (any case): the group waits.
    db.Execute(u"UPDATE GRUPOS SET Almacen = NULL WHERE CODGPO = 6"_s);
    db.Execute(u"UPDATE ALMACEN SET NOMALM = 'almacén de cajas' WHERE CODALM = 4"_s);
    {
        Almacenes a; // warehouse 0 and 1 to 4
        EXPECT_EQ(a.Lista().size(), 5);
        EXPECT_EQ(valor(u"SELECT Almacen FROM GRUPOS WHERE CODGPO = 6"_s), QVariant());
    }
}

TEST_F(Coleccion, ReparacionDeAlmacenUnico)
{
    // Empty table: warehouse 1 for every group.
    db.Execute(u"UPDATE GRUPOS SET Almacen = NULL"_s);
    db.Execute(u"DELETE FROM ALMACEN"_s);
    {
        Almacenes a;
        EXPECT_EQ(nombres(a), QStringList{u"1 Almacén único"_s});
        EXPECT_EQ(filas(u"SELECT DISTINCT Almacen FROM GRUPOS"_s), QStringList{u"1"_s});
        EXPECT_TRUE(a.Lista().first().fchIni.isNull());
        EXPECT_TRUE(a.Lista().first().fchReg.isNull());
    }
    {
        Almacenes a; // alone it keeps its name
        EXPECT_EQ(nombres(a), QStringList{u"1 Almacén único"_s});
    }
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (2, 'Sur'), (3, ' Almacén único ')"_s);
    Almacenes a;
    EXPECT_EQ(nombres(a), (QStringList{u"1 Almacén 0001"_s, u"2 Sur"_s, u"3 Almacén 0003"_s}));
}

// A real start of a new file: the upgrade's warehouse 0 and the default group
// on it; the group gets a warehouse of its own.
TEST(ArranqueAlmacenes, ArchivoNuevo)
{
    CarpetaPrueba dir;
    Guion guion;
    Grupo::InstalarPorDefecto();
    MAIN7401::Servicios s;
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    s.crearAlmacenes = &Almacenes::Crear;
    ASSERT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::Interactivo);
    ASSERT_NE(Almacenes::LosAlmacenes(), nullptr);
    EXPECT_EQ(GLOB740::LosAlmacenes, Almacenes::LosAlmacenes());
    EXPECT_EQ(nombres(*Almacenes::LosAlmacenes()), (QStringList{u"0 "_s, u"1 Almacén de GRUPO"_s}));
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"SELECT Almacen FROM GRUPOS"_s);
    EXPECT_EQ(rs[u"Almacen"].toInt(), 1);
    rs.Close();
    db.Close();
    Upgrader::GrupoPorDefecto = nullptr;
}

TEST_F(Coleccion, Siguiente)
{
    Almacenes a; // 1 to 4 after the repair
    EXPECT_EQ(a.Siguiente(), 5);
    db.Execute(u"UPDATE GRUPOS SET Almacen = NULL"_s);
    db.Execute(u"DELETE FROM ALMACEN"_s);
    EXPECT_EQ(a.Siguiente(), 1);
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'a'), (2, 'b'), (5, 'c')"_s);
    EXPECT_EQ(a.Siguiente(), 6);
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (32767, 'd')"_s);
    EXPECT_EQ(a.Siguiente(), 3);
}

TEST_F(Coleccion, NuevoYNombres)
{
    Almacenes a;
    EXPECT_EQ(a.Nuevo(7, u"Norte"_s), nullptr);
    EXPECT_EQ(a.Nuevo(7, u"N O R T E"_s), nullptr);
    db.Execute(u"UPDATE ALMACEN SET NOMALM = 'Este' WHERE CODALM = 2"_s);
    EXPECT_EQ(a.Nuevo(7, u"Norte"_s), nullptr); // " norte " is still there
    EXPECT_EQ(a.Nuevo(2, u"Oeste"_s), nullptr); // code taken
    EXPECT_EQ(a.Nuevo(40000, u"Oeste"_s), nullptr);
    auto n = a.Nuevo(7, u"L'Oeste"_s);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Codigo(), 7);
    EXPECT_EQ(n->Nombre(), u"L'Oeste"_s);
    EXPECT_TRUE(n->FechaInicio().isNull());

    db.Execute(u"UPDATE ALMACEN SET NOMALM = 'Norte' WHERE CODALM = 2"_s);
    EXPECT_EQ(a.CodigoAlmacen(u"NORTE"_s), 2);
    EXPECT_EQ(a.CodigoAlmacen(u"norte"_s), 2);
    EXPECT_EQ(a.CodigoAlmacen(u"NORTE "_s), 0);
    EXPECT_EQ(a.CodigoAlmacen(u"Sur"_s), 0);

    EXPECT_EQ(a.Almacen(9), nullptr);
    // The upgrade's warehouse 0 has no name.
    auto cero = a.Almacen(0);
    ASSERT_NE(cero, nullptr);
    EXPECT_EQ(cero->Codigo(), 0);
    EXPECT_EQ(cero->Nombre(), QString());
}

TEST_F(Coleccion, Eliminar)
{
    Almacenes a;
    contadores(3, 1, 10, {1, 0, 0, 0, 0, 0});
    EXPECT_TRUE(a.Eliminar(3));
    EXPECT_EQ(fila(3, 1, 10), QString());
    EXPECT_FALSE(a.Eliminar(3));
    EXPECT_FALSE(a.Eliminar(2));    // group 5 names it
    EXPECT_EQ(a.Lista().size(), 4); // 0, 1, 2 and the repair's 4
}

TEST_F(Coleccion, ListaStock)
{
    Almacenes a;
    contadores(1, 1, 10, {10, 0, 0, 0, 0, 0});
    contadores(2, 1, 10, {0, 0, 0, 0, 4, 0});
    contadores(2, 1, 20, {0, 3, 0, 0, 3, 0});
    contadores(1, 2, 40, {2, 0, 0, 0, 0, 0});
    auto resumen = [](const QList<FilaStock> &l) {
        QStringList v;
        for (const FilaStock &f : l)
            v << u"%1/%2:%3"_s.arg(f.sec).arg(f.plu).arg(f.stock);
        return v;
    };
    EXPECT_EQ(a.ListaStock(0, 0, 0).size(), 7);
    EXPECT_EQ(resumen(a.ListaStock(0, 1, 0)), (QStringList{u"1/10:6"_s, u"2/40:2"_s}));
    EXPECT_EQ(resumen(a.ListaStock(0, 2, 0)), (QStringList{u"1/10:6"_s, u"1/20:0"_s, u"2/40:2"_s}));
    EXPECT_EQ(resumen(a.ListaStock(1, 1, 1)), QStringList{u"1/10:6"_s});
    EXPECT_EQ(a.ListaStock(1, 1, 0).first().contadores, (std::array<qint64, 6>{10, 0, 0, 0, 4, 0}));
}

class Venta : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        // Group 5 (warehouse 2) sold 1,250 g of PLU 10 and 3 units of PLU 20.
        periodo(50, true);
        venta(50, 5, 10, 4, 1250);
        venta(50, 5, 20, 3, 0);
        col = std::make_unique<Almacenes>();
        // The repair gave group 6 a warehouse: take it away again.
        db.Execute(u"UPDATE GRUPOS SET Almacen = NULL WHERE CODGPO = 6"_s);
    }
    std::unique_ptr<Almacenes> col;
};

TEST_F(Venta, AplicarYDeshacer)
{
    contadores(2, 1, 20, {6, 0, 0, 0, 0, 0});
    ASSERT_TRUE(col->DescontarVenta(50, 1));
    EXPECT_EQ(fila(2, 1, 10), u"0|0|0|0|1250|0"_s);
    EXPECT_EQ(fila(2, 1, 20), u"6|0|0|0|3|0"_s);
    EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 50"_s).toInt(), 1);
    ASSERT_TRUE(col->DescontarVenta(50, -1));
    EXPECT_EQ(fila(2, 1, 10), QString()); // six zeros: purged
    EXPECT_EQ(fila(2, 1, 20), u"6|0|0|0|0|0"_s);
    EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 50"_s).toInt(), 0);
    ASSERT_TRUE(col->DescontarVenta(50, 0));
    EXPECT_EQ(fila(2, 1, 10), QString());
    EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 50"_s).toInt(), 0);
}

// What is passed over: groups without a warehouse, empty sales, a PLU no
// longer in the master (counted by weight and refused by the relation).
TEST_F(Venta, FilasQueNoMuevenStock)
{
    venta(50, 6, 11, 1, 500); // group without warehouse
    venta(50, 9, 11, 1, 500); // group no longer there
    venta(50, 5, 11, 0, 0);   // nothing sold
    venta(50, 5, 99, 2, 700); // not in the master
    venta(50, 7, 40, 2, 900); // section 2, warehouse 1, sold by unit
    ASSERT_TRUE(col->DescontarVenta(50, 2));
    EXPECT_EQ(
        filas(
            u"SELECT CODALM, SECCION, CODIGO, Venta FROM MovsAlm ORDER BY CODALM, SECCION, CODIGO"_s),
        (QStringList{u"1|2|40|4"_s, u"2|1|10|2500"_s, u"2|1|20|6"_s}));
}

TEST_F(Venta, PeriodoNoProcesable)
{
    for (const QVariant &able : {QVariant(false), QVariant()}) {
        db.Execute(u"DELETE FROM COLUMNA"_s);
        periodo(50, able, 3);
        EXPECT_FALSE(col->DescontarVenta(50, 1));
        EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 50"_s).toInt(), 3);
        EXPECT_EQ(valor(u"SELECT count(*) FROM MovsAlm"_s).toInt(), 0);
    }
    EXPECT_FALSE(col->DescontarVenta(51, 1)); // no period
}

// An error half-way rolls everything back and leaves no transaction open.
TEST_F(Venta, ErrorAMitadNoDejaNada)
{
    contadores(2, 1, 20, {0, 0, 0, 0, 2147483646, 0});
    EXPECT_THROW(col->DescontarVenta(50, 1), ErrorVB);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(fila(2, 1, 10), QString());
    EXPECT_EQ(fila(2, 1, 20), u"0|0|0|0|2147483646|0"_s);
    EXPECT_TRUE(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 50"_s).isNull());
}

} // namespace
