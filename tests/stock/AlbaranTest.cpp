// Delivery notes: the note in memory, its header setters, its lines and
// their saving; the collection's lists, numbering and deletion.
#include "Albaranes.h"
#include "BaseStock.h"
#include "Conversiones.h"
#include "db/ErrorEjecucion.h"

using namespace Qt::StringLiterals;

namespace {

const QDateTime kDia(kHoy, QTime(0, 0));

// Gives each test a collection over the database that BaseStock prepares, and helpers that read
// the stored rows back. The tests compare a note in memory with its rows in ALBA_CAB and ALBA_LIN,
// since some changes are written at once and lines only by UpdateLins.
class Notas : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        albs = std::make_unique<Albaranes>();
    }
    // The collection is released before the base class takes down what it was working on.
    void TearDown() override
    {
        albs.reset();
        BaseStock::TearDown();
    }
    // Note num, made by the collection.
    std::unique_ptr<Albaran> nota(qint32 num) { return albs->Albaran(num); }
    // In an empty table this note gets number 1, with supplier 7 and observation "x"; the literals
    // in the tests below rely on that.
    std::unique_ptr<Albaran> nueva()
    {
        auto a = albs->Nuevo(kDia, 7, u"x"_s);
        EXPECT_TRUE(a);
        return a;
    }
    // One string per stored line, its fields joined with "|", in the order the rows were inserted.
    // This shows the order in which UpdateLins wrote them as well as their values.
    QStringList lineas(qint32 num)
    {
        return filas(u"SELECT SECCION, CODIGO, UNIDS, PESO, COSTE FROM ALBA_LIN WHERE NUMALB = ? "
                     "ORDER BY rowid"_s,
                     {num});
    }
    QStringList numeros(const QList<FilaAlbaran> &l)
    {
        QStringList r;
        for (const FilaAlbaran &f : l)
            r << QString::number(f.numero);
        return r;
    }

    std::unique_ptr<Albaranes> albs;
};

TEST_F(Notas, NulosSeLeenComoCero)
{
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB) VALUES (3)"_s);
    db.Execute(u"UPDATE ALBA_CAB SET stkADO = NULL"_s);
    auto a = nota(3);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Numero(), 3);
    EXPECT_EQ(a->Proveedor(), 0);
    EXPECT_EQ(a->Almacen(), 0);
    EXPECT_EQ(a->Origen(), 0);
    EXPECT_EQ(a->nStock(), 0);
    EXPECT_EQ(a->Observacion(), QString());
    EXPECT_EQ(a->Fecha(), QDateTime(Conversiones::DiaCero(), QTime(0, 0)));
    EXPECT_EQ(a->nLineas(), 0);
    // A number without a header gives a null pointer, not an empty note.
    EXPECT_FALSE(nota(4));
}

TEST_F(Notas, LineasEnMemoria)
{
    auto a = nueva();
    EXPECT_TRUE(a->NuevaLinea(1, 20, 3, 200));    // units
    EXPECT_TRUE(a->NuevaLinea(1, 10, 1500, 200)); // grams, cost per kilogram
    EXPECT_FALSE(a->NuevaLinea(1, 20, 9, 1));     // already on the note
    EXPECT_FALSE(a->NuevaLinea(1, 99, 9, 1));     // not in PLUSES
    ASSERT_EQ(a->nLineas(), 2);
    EXPECT_EQ(a->Linea(1).toList(),
              (QVariantList{1, 20, u"HUEVOS"_s, 3, 0, 200.0, 600.0, qint16(2)}));
    // The amount in a weight line is grams times cost, 1500 * 200 = 300000, not yet divided by
    // 1000. Total() does divide it: 600 for the units line plus 300 makes the 900 below.
    EXPECT_EQ(a->Linea(2).toList().at(6).toDouble(), 300000.0);
    EXPECT_DOUBLE_EQ(a->Total(), 900.0);
    EXPECT_TRUE(Conversiones::EsNulo(a->Linea(3)));
    EXPECT_EQ(a->Cantidad(3), 0);

    // A change between units and weight carries the quantity over.
    EXPECT_TRUE(a->SetPLU(1, 1, 11));
    // Product 11 goes by weight, so the 3 units of the old product become 3 in the weight field
    // and the units drop to 0. The cost stays at 200.
    EXPECT_EQ(a->Linea(1).toList().mid(2, 4), (QVariantList{u"QUESO"_s, 0, 3, 200.0}));
    EXPECT_FALSE(a->SetPLU(1, 1, 10)); // another line has it
    EXPECT_TRUE(a->SetPLU(2, 1, 10));  // its own line may keep it
    EXPECT_FALSE(a->SetPLU(3, 1, 20));
    a->setCantidad(2, 5);
    a->setCoste(2, 2.5);
    EXPECT_EQ(a->Cantidad(2), 5);

    ASSERT_TRUE(a->NuevaLinea(1, 20, 4, 10));
    EXPECT_TRUE(a->EliminarLinea(2));
    EXPECT_EQ(a->nLineas(), 2);
    EXPECT_EQ(a->Linea(2).toList().at(1), 20);
    EXPECT_TRUE(a->EliminarLinea(1));
    EXPECT_TRUE(a->EliminarLinea(1));
    EXPECT_FALSE(a->EliminarLinea(1));
    EXPECT_EQ(a->nLineas(), 0);
    EXPECT_EQ(a->Total(), 0);
}

// Costs and totals keep their cents past what single precision holds.
TEST_F(Notas, TotalEnDoblePrecision)
{
    auto a = nueva();
    // 16777216 is 2 to the 24th, beyond which a float can't hold every whole number. Adding 1 in
    // single precision would give 16777216 again instead of 16777217.
    ASSERT_TRUE(a->NuevaLinea(1, 20, 1, 16777216));
    ASSERT_TRUE(a->NuevaLinea(2, 40, 1, 1));
    EXPECT_EQ(a->Total(), 16777217.0);
}

TEST_F(Notas, GuardarLineas)
{
    auto a = nueva();
    // The cost is rounded to a whole number when saved: 2.5 becomes 2 and the 3.5 of the next line
    // becomes 4, where rounding halves up would have stored 3 and 4.
    ASSERT_TRUE(a->NuevaLinea(1, 20, 3, 2.5)); // stored half to even
    ASSERT_TRUE(a->NuevaLinea(1, 10, 1500, 3.5));
    ASSERT_TRUE(a->NuevaLinea(1, 11, 250, 120));
    EXPECT_TRUE(a->UpdateLins());
    EXPECT_EQ(lineas(1), (QStringList{u"1|20|3|0|2"_s, u"1|10|0|1500|4"_s, u"1|11|0|250|120"_s}));

    // A product that left PLUSES stays on the note and is written back.
    db.Execute(u"DELETE FROM PLUSES WHERE CODPLU = 10"_s);
    auto b = nota(1);
    ASSERT_EQ(b->nLineas(), 3);
    // Read back after its product was deleted, the line has an empty name but still counts as
    // weight, with the stored cost: 1500 * 4 = 6000.
    EXPECT_EQ(b->Linea(2).toList(),
              (QVariantList{1, 10, QString(), 0, 1500, 4.0, 6000.0, qint16(0)}));
    ASSERT_TRUE(b->EliminarLinea(1));
    EXPECT_TRUE(b->UpdateLins());
    EXPECT_EQ(lineas(1), (QStringList{u"1|10|0|1500|4"_s, u"1|11|0|250|120"_s}));

    // Inside a caller's transaction it is a part of it.
    {
        // This transaction is never committed, so leaving the block undoes the save and both rows
        // are back, although b holds only one line by then. The level of 1 shows that UpdateLins
        // left the caller's transaction open.
        Transaccion tr;
        ASSERT_TRUE(b->EliminarLinea(1));
        EXPECT_TRUE(b->UpdateLins());
        EXPECT_EQ(DBEngine::NivelTransaccion(), 1);
    }
    EXPECT_EQ(lineas(1).size(), 2);

    while (b->nLineas() > 0)
        b->EliminarLinea(1);
    // Saving a note without lines is valid and removes the rows stored for it.
    EXPECT_TRUE(b->UpdateLins());
    EXPECT_TRUE(lineas(1).isEmpty());
}

TEST_F(Notas, GuardarLineasQueFallaNoDejaNada)
{
    auto a = nueva();
    ASSERT_TRUE(a->NuevaLinea(1, 20, 3, 5));
    ASSERT_TRUE(a->UpdateLins());
    ASSERT_TRUE(a->NuevaLinea(1, 10, 100, 5));
    ASSERT_TRUE(a->NuevaLinea(1, 11, 100, 5));
    // An engine error half-way: everything rolled back, the error reaches
    // the caller and no transaction stays open.
    db.Execute(u"CREATE TRIGGER t BEFORE INSERT ON ALBA_LIN WHEN NEW.CODIGO = 11 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    // The trigger refuses only product 11, the last of three lines, so the failure comes after the
    // save has begun. The single row left is the one from the first, successful save.
    EXPECT_THROW(a->UpdateLins(), ErrorBD);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(lineas(1), QStringList{u"1|20|3|0|5"_s});
    // A note deleted meanwhile: its lines are refused, nothing is stored.
    db.Execute(u"DROP TRIGGER t"_s);
    ASSERT_TRUE(albs->Eliminar(1));
    EXPECT_FALSE(a->UpdateLins());
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_TRUE(lineas(1).isEmpty());
}

// Applied notes keep their lines, while their header stays editable.
TEST_F(Notas, NotaEnStockCongelaLasLineas)
{
    auto a = nueva();
    ASSERT_TRUE(a->NuevaLinea(1, 20, 3, 5));
    a->setAlmacen(1);
    ASSERT_EQ(a->nStock(), 1);
    EXPECT_FALSE(a->NuevaLinea(1, 10, 1, 1));
    EXPECT_FALSE(a->EliminarLinea(1));
    EXPECT_FALSE(a->SetPLU(1, 1, 10));
    // These setters return nothing, so a refused change shows only in the values read afterwards,
    // still 3 and 5.
    a->setCantidad(1, 9);
    a->setCoste(1, 9);
    EXPECT_EQ(a->Cantidad(1), 3);
    EXPECT_EQ(a->Coste(1), 5);
    const QDateTime otro(kHoy.addDays(3), QTime(0, 0));
    // Header setters write to ALBA_CAB at once, without UpdateLins, which is why the query below
    // already finds both values. The quotes in the text must arrive unchanged.
    a->setFecha(otro);
    a->setObservacion(u"Pedido 'urgente'"_s);
    EXPECT_EQ(a->Fecha(), otro);
    EXPECT_EQ(filas(u"SELECT FECHA || '', OBSERVA FROM ALBA_CAB"_s),
              QStringList{u"2025-06-13 00:00:00|Pedido 'urgente'"_s});
}

// Supplier and origin exclude each other: setting one stores NULL in the other, which then reads
// as 0. Setting the origin to 0 is the exception and leaves the supplier alone.
TEST_F(Notas, ProveedorUOrigen)
{
    auto a = nueva(); // supplier 7
    a->setOrigen(2);
    EXPECT_EQ(filas(u"SELECT PROVEE, Origen FROM ALBA_CAB"_s), QStringList{u"-|2"_s});
    EXPECT_EQ(a->Proveedor(), 0);
    EXPECT_EQ(a->Origen(), 2);
    a->setProveedor(7);
    EXPECT_EQ(filas(u"SELECT PROVEE, Origen FROM ALBA_CAB"_s), QStringList{u"7|-"_s});
    EXPECT_EQ(a->Origen(), 0);
    EXPECT_EQ(a->Proveedor(), 7);
    a->setOrigen(0); // no origin, supplier kept
    EXPECT_EQ(filas(u"SELECT PROVEE, Origen FROM ALBA_CAB"_s), QStringList{u"7|-"_s});

    // A note deleted meanwhile keeps its fields and writes nothing.
    ASSERT_TRUE(albs->Eliminar(1));
    a->setOrigen(3);
    a->setObservacion(u"y"_s);
    a->setAlmacen(1);
    // The setters didn't take the new values into memory, as there was no row left to write:
    // origin 0, text "x" and warehouse 0 are what the note had before.
    EXPECT_EQ(a->Origen(), 0);
    EXPECT_EQ(a->Observacion(), u"x"_s);
    EXPECT_EQ(a->Almacen(), 0);
}

TEST_F(Notas, AlmacenYAplicacion)
{
    // A row gives the state stored beforehand, the warehouse x passed to setAlmacen, and the
    // result in the table and in nStock(). Moving from warehouse 1 to 3 with stkADO at 2 keeps the
    // 2, while a move to 0 clears both fields.
    struct Caso
    {
        int stkAdo;
        int almacen;
        int x;
        const char16_t *guardado; // Almacen|stkADO
        int nStock;
    };
    const Caso casos[] = {
        {0, 0, 9, u"-|0", 0}, // no such warehouse
        {0, 0, 2, u"2|1", 1},
        {2, 1, 0, u"-|0", 0},
        {2, 1, 3, u"3|2", 2},
        {0, 0, 0, u"-|0", 0},
    };
    // The header is made again for each row, so no case depends on the one before. A starting
    // warehouse of 0 is stored as NULL.
    for (const Caso &c : casos) {
        db.Execute(u"DELETE FROM ALBA_CAB"_s);
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, stkADO, Almacen) VALUES (1, ?, ?)"_s,
                   {c.stkAdo, c.almacen ? QVariant(c.almacen) : QVariant()});
        auto a = nota(1);
        a->setAlmacen(c.x);
        EXPECT_EQ(filas(u"SELECT Almacen, stkADO FROM ALBA_CAB"_s),
                  QStringList{QString::fromUtf16(c.guardado)})
            << c.x;
        EXPECT_EQ(a->nStock(), c.nStock) << c.x;
    }
}

TEST_F(Notas, Numeracion)
{
    auto a = albs->Nuevo(kDia, 3, u"d'Or"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Numero(), 1);
    EXPECT_EQ(a->Observacion(), u"d'Or"_s);
    EXPECT_EQ(filas(u"SELECT NUMALB, FECHA || '', PROVEE, OBSERVA, stkADO, Almacen, Origen "
                    "FROM ALBA_CAB"_s),
              QStringList{u"1|2025-06-10 00:00:00|3|d'Or|0|-|-"_s});
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB) VALUES (2), (5)"_s);
    // With 1, 2 and 5 in use the next number is 6: one more than the highest, and the gap at 3 and
    // 4 is not filled.
    EXPECT_EQ(albs->Nuevo(kDia, 0, {})->Numero(), 6);

    // Another program took the number meanwhile: nothing.
    db.Execute(u"CREATE TRIGGER t BEFORE INSERT ON ALBA_CAB WHEN NEW.NUMALB = 7 "
               "BEGIN INSERT INTO ALBA_CAB (NUMALB) VALUES (7); END"_s);
    // The trigger puts in number 7 just before the note's own insert, which then finds it taken,
    // and Nuevo returns null.
    EXPECT_FALSE(albs->Nuevo(kDia, 0, {}));
}

TEST_F(Notas, EliminarSeLlevaLasLineasYNoTocaElStock)
{
    auto a = nueva();
    ASSERT_TRUE(a->NuevaLinea(1, 20, 3, 5));
    ASSERT_TRUE(a->UpdateLins());
    a->setAlmacen(1);
    // The counters are set by hand to a known 3 units, so the check at the end can tell that the
    // deletion didn't subtract the note's quantity.
    contadores(1, 1, 20, {0, 0, 3, 0, 0, 0});
    EXPECT_TRUE(albs->Eliminar(1));
    EXPECT_FALSE(albs->Eliminar(1));
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALBA_LIN"_s).toInt(), 0);
    EXPECT_EQ(fila(1, 1, 20), u"0|0|3|0|0|0"_s);
}

// The browsers' filters, passed as their fields stand.
TEST_F(Notas, FiltrosDeLasListas)
{
    const QDateTime ayer(kHoy.addDays(-1), QTime(0, 0));
    // Notes 1 to 3 have no origin and are purchases; 4 to 6 have one and are transfers. ?1 is
    // yesterday and ?2 today, so every date, supplier and warehouse case can be worked out from
    // this table.
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO, Almacen, Origen) VALUES "
               "(1, ?1, 0, 0, NULL, NULL), (2, ?2, 4, 1, 3, NULL), (3, ?2, 4, 0, NULL, NULL), "
               "(4, ?1, 0, 1, 1, 2), (5, ?2, NULL, 0, NULL, 1), (6, ?2, 0, 0, NULL, 9)"_s,
               {ayer, kDia});
    const FiltroAlbaran nada = std::nullopt;
    const QVariant vacio;
    // Null and an empty QVariant are not the same filter: for a supplier, Null sets no condition,
    // while an empty value asks for supplier 0 and finds only note 1.
    const QVariant nulo = Conversiones::Nulo();
    struct Caso
    {
        FiltroAlbaran dde, hta, prv, alm;
        QStringList compras;
    };
    const Caso casos[] = {
        {nada, nada, nada, nada, {u"1"_s, u"2"_s, u"3"_s}},
        {nulo, u"no"_s, nulo, u""_s, {u"1"_s, u"2"_s, u"3"_s}},
        {nada, nada, vacio, nada, {u"1"_s}},                 // Empty is supplier 0
        {nada, nada, u""_s, nada, {u"1"_s, u"2"_s, u"3"_s}}, // "" is no condition
        {nada, nada, u"4"_s, nada, {u"2"_s, u"3"_s}},
        {nada, nada, nada, 0, {u"1"_s, u"3"_s}}, // without a warehouse
        {nada, nada, nada, vacio, {u"1"_s, u"3"_s}},
        {nada, nada, nada, 3, {u"2"_s}},
        {kDia, kDia, nada, nada, {u"2"_s, u"3"_s}}, // one day
        {nada, ayer.date(), nada, nada, {u"1"_s}},
        {u"10/06/2025"_s, nada, 4, 3, {u"2"_s}},
    };
    // The case with "10/06/2025" must be read as 10 June, day first. The default locale is shared
    // by the whole process, so it is put back right after the loop.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    for (const Caso &c : casos)
        EXPECT_EQ(numeros(albs->ListaCompras(c.dde, c.hta, c.prv, c.alm)), c.compras)
            << numeros(albs->ListaCompras(c.dde, c.hta, c.prv, c.alm)).join(u',').toStdString();
    QLocale::setDefault(QLocale::c());

    struct CasoOrigen
    {
        FiltroAlbaran org;
        QStringList traspasos;
    };
    const CasoOrigen origenes[] = {
        {nada, {u"4"_s, u"5"_s, u"6"_s}},
        {nulo, {u"4"_s, u"5"_s, u"6"_s}},
        {vacio, {u"4"_s, u"5"_s, u"6"_s}},
        {0, {u"4"_s, u"5"_s, u"6"_s}},
        {2, {u"4"_s}},
        {u"2"_s, {u"4"_s}},
        {u"x"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}}, // no condition at all
    };
    for (const CasoOrigen &c : origenes)
        EXPECT_EQ(numeros(albs->ListaTraspasos(nada, nada, nada, nada, c.org)), c.traspasos);

    // Rows carry the names of both warehouses; one that is gone reads "".
    const QList<FilaAlbaran> t = albs->ListaTraspasos();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].nomAlmacen, u"Central"_s);
    EXPECT_EQ(t[0].origen, 2);
    EXPECT_EQ(t[0].nomOrigen, u"Norte"_s);
    EXPECT_EQ(t[0].stkAdo, 1);
    // The third row is note 6, whose origin 9 has no warehouse: the number is kept and the name is
    // empty.
    EXPECT_EQ(t[2].origen, 9);
    EXPECT_EQ(t[2].nomOrigen, QString());
    const QList<FilaAlbaran> c = albs->ListaCompras(nada, nada, 4);
    EXPECT_EQ(c[0].proveedor, 4);
    EXPECT_EQ(c[0].nomAlmacen, u" norte "_s);
    EXPECT_EQ(c[0].fecha, kDia);

    // This deletes the three purchases and leaves the transfers, so the empty list also shows that
    // transfers don't slip in among the purchases.
    db.Execute(u"DELETE FROM ALBA_CAB WHERE Origen IS NULL"_s);
    EXPECT_TRUE(albs->ListaCompras().isEmpty());
}

} // namespace
