// One warehouse: loading, renumbering, renaming, dates, references,
// initialisation and its stock list.
#include "Almacenes.h"
#include "BaseStock.h"
#include "db/ErrorEjecucion.h"

using namespace Qt::StringLiterals;

namespace {

// Each test works on the fresh database that BaseStock sets up, with warehouses 0 to 3 and groups
// 5 to 7.
class UnAlmacen : public BaseStock
{
protected:
    // setCodigo on a new object can only load: an unknown code raises no error and leaves the
    // object empty, with Codigo() at 0.
    std::unique_ptr<Almacen> cargado(int cod)
    {
        auto a = std::make_unique<Almacen>();
        a->setCodigo(cod);
        return a;
    }
};

TEST_F(UnAlmacen, CargaORenumera)
{
    auto a = cargado(2);
    EXPECT_EQ(a->Nombre(), u"Norte"_s);
    a->setCodigo(1); // an existing code loads that warehouse
    EXPECT_EQ(a->Codigo(), 1);
    EXPECT_EQ(a->Nombre(), u"Central"_s);

    auto vacio = cargado(9); // nothing loaded: nothing renumbered
    EXPECT_EQ(vacio->Codigo(), 0);
    EXPECT_FALSE(vacio->Inicializar(1));
    vacio->setNombre(u"Otro"_s);
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALMACEN WHERE NOMALM = 'Otro'"_s).toInt(), 0);
    // 40000 is above 32767, the largest signed 16-bit value; the call throws and the object keeps
    // warehouse 1.
    EXPECT_THROW(a->setCodigo(40000), ErrorVB);
    EXPECT_EQ(a->Codigo(), 1);
}

// Groups, notes, orders, counters and the origin of transfer notes follow a
// renumbering, all in one go.
TEST_F(UnAlmacen, RenumerarArrastraReferencias)
{
    contadores(2, 1, 10, {1, 0, 0, 0, 0, 0});
    // Warehouse 2 is the destination of note 1 and the origin of note 2. Note 3 does not touch it,
    // so the origins Null and 0 must come through unchanged.
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, Almacen, Origen) VALUES (1, 2, NULL), "
               "(2, 1, 2), (3, 1, 0)"_s);
    db.Execute(u"INSERT INTO PEDI_CAB (NUMPED, GRUPO, Almacen) VALUES (4, 5, 2)"_s);
    auto a = cargado(2);
    EXPECT_EQ(a->AlbaranesInvolucrados(), (QList<qint32>{1, 2}));
    // Code 8 is free and a warehouse is loaded, so this call renumbers instead of loading.
    a->setCodigo(8);
    EXPECT_EQ(a->Codigo(), 8);
    EXPECT_EQ(a->Nombre(), u"Norte"_s);
    EXPECT_EQ(filas(u"SELECT CODGPO FROM GRUPOS WHERE Almacen = 8"_s), QStringList{u"5"_s});
    EXPECT_EQ(filas(u"SELECT NUMALB, Almacen, Origen FROM ALBA_CAB ORDER BY NUMALB"_s),
              (QStringList{u"1|8|-"_s, u"2|1|8"_s, u"3|1|0"_s}));
    EXPECT_EQ(filas(u"SELECT NUMPED FROM PEDI_CAB WHERE Almacen = 8"_s), QStringList{u"4"_s});
    EXPECT_EQ(fila(8, 1, 10), u"1|0|0|0|0|0"_s);
    EXPECT_EQ(a->GruposInvolucrados(), QList<qint32>{5});
    EXPECT_EQ(a->PedidosInvolucrados(), QList<qint32>{4});
    EXPECT_EQ(a->AlbaranesInvolucrados(), (QList<qint32>{1, 2}));
    EXPECT_TRUE(a->InventariosInvolucrados().isEmpty());
}

TEST_F(UnAlmacen, NombreYFechas)
{
    auto a = cargado(1);
    // Both this name and the empty one are refused without an error, so the name stays Central.
    a->setNombre(u"Norte"_s); // another warehouse's name
    a->setNombre(u""_s);
    EXPECT_EQ(a->Nombre(), u"Central"_s);
    a->setNombre(u"Central"_s); // its own name
    // The apostrophe checks that the name reaches the table intact and does not end an SQL
    // literal.
    a->setNombre(u"L'Hospitalet"_s);
    EXPECT_EQ(valor(u"SELECT NOMALM FROM ALMACEN WHERE CODALM = 1"_s).toString(),
              u"L'Hospitalet"_s);
    EXPECT_EQ(a->Nombre(), u"L'Hospitalet"_s);

    const QDateTime dia(QDate(2025, 1, 2), QTime(0, 0));
    a->setFechaRegulacion(dia);
    // Setting the start date also clears the regularisation date, which is why that one is set
    // first.
    a->setFechaInicio(QDate(2025, 3, 4));
    EXPECT_EQ(a->FechaInicio().toDateTime(), QDateTime(QDate(2025, 3, 4), QTime(0, 0)));
    EXPECT_TRUE(a->FechaRegulacion().isNull());
    a->setFechaRegulacion(u"mañana"_s); // neither a date nor Null
    EXPECT_TRUE(a->FechaRegulacion().isNull());
    // Section 1 onwards drops FCHINI and leaves FCHREG, where "-" stands for Null.
    EXPECT_EQ(
        filas(u"SELECT FCHINI, FCHREG FROM ALMACEN WHERE CODALM = 1"_s).value(0).section(u'|', 1),
        u"-"_s);
    // An invalid QVariant stores Null; a second object reads it back from the table.
    a->setFechaInicio(QVariant());
    EXPECT_TRUE(cargado(1)->FechaInicio().isNull());
}

TEST_F(UnAlmacen, Inicializar)
{
    // Stock is Inicial + Entrada + Compra - Salida - Venta - Merma: here 10 + 5 + 0 - 3 - 2 - 1 =
    // 9, and for article 11 it is 4 - 4 = 0.
    contadores(2, 1, 10, {10, 5, 0, 3, 2, 1});
    contadores(2, 1, 11, {0, 4, 0, 0, 4, 0});
    contadores(1, 1, 10, {7, 0, 0, 0, 0, 0});
    // Every row is tagged so that the Null found later proves that Inicializar cleared it.
    db.Execute(u"UPDATE MovsAlm SET tag = 1"_s);
    auto a = cargado(2);
    a->setFechaRegulacion(QDate(2025, 1, 1));
    // Mode 1 carries the stock into Inicial and zeroes the other five counters.
    EXPECT_TRUE(a->Inicializar(1));
    EXPECT_EQ(fila(2, 1, 10), u"9|0|0|0|0|0"_s);
    EXPECT_EQ(fila(2, 1, 11), QString()); // stock 0: purged
    EXPECT_EQ(valor(u"SELECT tag FROM MovsAlm WHERE CODALM = 2"_s), QVariant());
    EXPECT_EQ(fila(1, 1, 10), u"7|0|0|0|0|0"_s);
    EXPECT_EQ(a->FechaInicio().toDateTime().date(), kHoy);
    EXPECT_TRUE(a->FechaRegulacion().isNull());

    // Mode 2 leaves no row even for article 10, which still had stock 9.
    EXPECT_TRUE(a->Inicializar(2));
    EXPECT_EQ(fila(2, 1, 10), QString());
    EXPECT_FALSE(a->Inicializar(2)); // no counter rows left
    EXPECT_FALSE(a->Inicializar(3));
}

TEST_F(UnAlmacen, InicializarSinCaberEnElContadorNoEscribeNada)
{
    // 2147483647 + 1 does not fit a 32-bit counter. Article 11 would become 2 but must keep 1|1,
    // so no partial result survives.
    contadores(2, 1, 10, {2147483647, 1, 0, 0, 0, 0});
    contadores(2, 1, 11, {1, 1, 0, 0, 0, 0});
    auto a = cargado(2);
    EXPECT_THROW(a->Inicializar(1), ErrorVB);
    EXPECT_EQ(fila(2, 1, 11), u"1|1|0|0|0|0"_s);
    EXPECT_TRUE(a->FechaInicio().isNull());
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(UnAlmacen, Lista)
{
    contadores(2, 1, 10, {10, 0, 0, 0, 0, 0});
    // 5 in and 5 sold give stock 0 with a row present, which tells filter 1 from filter 2.
    contadores(2, 1, 20, {0, 5, 0, 0, 5, 0});
    contadores(1, 1, 11, {3, 0, 0, 0, 0, 0});
    auto a = cargado(2);
    auto codigos = [](const QList<FilaStock> &l) {
        QStringList v;
        for (const FilaStock &f : l)
            v << u"%1/%2:%3"_s.arg(f.sec).arg(f.plu).arg(f.stock);
        return v;
    };
    // The second argument filters: 1 leaves out stock 0, 2 keeps articles that have a counter row,
    // and 0 also lists those without one, such as 2/40.
    EXPECT_EQ(codigos(a->Lista(0, 1, 0)), QStringList{u"1/10:10"_s});
    EXPECT_EQ(codigos(a->Lista(0, 2, 0)), (QStringList{u"1/10:10"_s, u"1/20:0"_s}));
    EXPECT_EQ(codigos(a->Lista(2, 0, 0)), QStringList{u"2/40:0"_s});
    // A third argument of 1 sorts by name.
    const QList<FilaStock> todos = a->Lista(0, 0, 1);
    EXPECT_EQ(todos.size(), 7);
    for (qsizetype k = 1; k < todos.size(); ++k)
        EXPECT_LE(todos[k - 1].nom, todos[k].nom);
    for (const FilaStock &f : todos) {
        if (f.plu == 20) {
            EXPECT_EQ(f.cad, u"2"_s);
            EXPECT_EQ(f.contadores, (std::array<qint64, 6>{0, 5, 0, 0, 5, 0}));
        } else if (f.plu == 30) {
            // The CADA of article 30 is Null and comes out as an empty string.
            EXPECT_EQ(f.cad, QString());
        }
    }
}

} // namespace
