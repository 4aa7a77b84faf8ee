/*
 * Exercises recordsets opened from SQL text or from a stored query: moving, editing, cloning,
 * reading while writing, and looking up fields by name. Plain queries on one table can be edited,
 * while joins, groupings and similar queries refuse Edit, except for a view that exposes the row
 * id of its lines as __fila__. The edits are mostly checked through a second recordset, which
 * shows that they reached the table and not just the recordset that made them.
 */
#include "BasePrueba.h"

using namespace Qt::StringLiterals;

namespace {

class RecordsetSql : public BasePrueba
{
protected:
    void SetUp() override
    {
        BasePrueba::SetUp();
        anadir({{1, 10, "A", 100}, {1, 20, "B", 200}, {1, 30, "C", 300}, {2, 5, "D", 50}});
        // These rows point to codes 10 and 20 of section 1, so the foreign key needs anadir to
        // have run first. Code 30 has no stock, which later tests rely on.
        db.Execute(u"INSERT INTO STOCK VALUES (1, 10, 7), (1, 20, 8)"_s);
    }
};

TEST_F(RecordsetSql, RecordCountTrasMoveLastYVueltaAlPrincipio)
{
    Recordset rs = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=? ORDER BY CODPLU"_s, {1});
    EXPECT_EQ(rs.Type(), Recordset::dbOpenDynaset);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 10);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 30);
    rs.MoveFirst();
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{10, 20, 30}));
    // The walk above ended past the last row, so one step back lands on 30 and not on 20.
    rs.MovePrevious();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 30);

    Recordset vacio = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=9"_s);
    EXPECT_TRUE(vacio.Eof());
    EXPECT_TRUE(vacio.Bof());
    EXPECT_EQ(vacio.RecordCount(), 0);
    EXPECT_THROW(vacio.MoveLast(), ErrorBD);
}

TEST_F(RecordsetSql, EdicionAltaYBorradoSobreUnaSolaTabla)
{
    // NOMPLU is read and written under the alias Nombre, so the layer has to map it back to the
    // real column. SECCION is not selected, and that is why the new record further down cannot be
    // completed.
    Recordset rs = db.OpenRecordset(u"select CODPLU, NOMPLU as Nombre from PLUSES where SECCION=1 "
                                    "order by CODPLU"_s);
    rs.MoveNext();
    rs.Edit();
    rs[u"Nombre"] = u"Bebe"_s;
    rs.Update();
    EXPECT_EQ(rs[u"Nombre"].toString(), u"Bebe"_s);
    rs.AddNew();
    rs[u"CODPLU"] = 40;
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), 3314) << "SECCION is required, not in the query";
    // The failed Update leaves the new record pending, and CancelUpdate discards it.
    rs.CancelUpdate();
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 2);
    // The position stays at the deleted row, so a single MoveNext reaches 20 and does not skip it.
    rs.MoveNext();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 20);

    // A separate recordset on the table confirms that both the new name and the deletion were
    // stored.
    Recordset tabla = db.OpenRecordset(u"PLUSES"_s);
    tabla.setIndex(u"PrimaryKey"_s);
    tabla.Seek(u"=", 1, 20);
    EXPECT_EQ(tabla[u"NOMPLU"].toString(), u"Bebe"_s);
    tabla.Seek(u"=", 1, 10);
    EXPECT_TRUE(tabla.NoMatch());
}

TEST_F(RecordsetSql, ConsultasQueNoSonDeUnaTablaNoSeModifican)
{
    // All of these can be read but answer Edit with 3027, even SELECT ALL on a single table.
    // QPRECIOS is tried inside a SELECT and, added in the loop, by its bare name; it is a view
    // without a __fila__ column.
    const QStringList consultas{
        u"SELECT P.CODPLU, S.CANT FROM PLUSES P JOIN STOCK S ON S.SECCION=P.SECCION AND S.CODIGO=P.CODPLU"_s,
        u"SELECT DISTINCT SECCION FROM PLUSES"_s,
        u"SELECT SECCION, count(*) AS N FROM PLUSES GROUP BY SECCION"_s,
        u"SELECT ALL PLUSES.CODPLU FROM PLUSES"_s,
        u"SELECT P.CODPLU FROM PLUSES P, STOCK S WHERE S.CODIGO=P.CODPLU"_s,
        u"SELECT * FROM QPRECIOS WHERE CODPLU=10"_s,
        u"SELECT CODPLU FROM (SELECT * FROM PLUSES)"_s,
    };
    db.Execute(u"CREATE VIEW QPRECIOS AS SELECT CODPLU, PRECIO FROM PLUSES"_s);
    for (const QString &sql : consultas + QStringList{u"qprecios"_s}) {
        Recordset rs = db.OpenRecordset(sql);
        // Edit without a current record has an error of its own, 3021, so a row must be present
        // for the 3027 below to speak about the query.
        ASSERT_FALSE(rs.Eof()) << sql.toStdString();
        EXPECT_EQ(numeroDeError([&] { rs.Edit(); }), 3027) << sql.toStdString();
    }
    // Code 5 costs 50, so 50 / 100 gives 0 between integers and 50 / 100.0 gives 0.5.
    Recordset suma = db.OpenRecordset(u"SELECT PRECIO / 100 AS E FROM PLUSES WHERE CODPLU=5"_s);
    EXPECT_EQ(suma[u"E"].toInt(), 0) << "integer division stays the engine's own here";
    Recordset real = db.OpenRecordset(u"SELECT PRECIO / 100.0 AS E FROM PLUSES WHERE CODPLU=5"_s);
    EXPECT_DOUBLE_EQ(real[u"E"].toDouble(), 0.5);
    // Fields of a join with the same name are told apart by their table.
    Recordset junta = db.OpenRecordset(u"SELECT * FROM STOCK LEFT JOIN PLUSES ON "
                                       "PLUSES.SECCION=STOCK.SECCION AND CODPLU=CODIGO*3 "
                                       "ORDER BY CODIGO"_s);
    EXPECT_EQ(junta[u"stock.seccion"].toInt(), 1);
    EXPECT_EQ(junta[u"PLUSES.CODPLU"].toInt(), 30);
    junta.MoveNext();
    EXPECT_EQ(junta[u"SECCION"].toInt(), 1) << "the plain name is the first field";
    EXPECT_TRUE(junta[u"PLUSES.SECCION"].isNull());
}

TEST_F(RecordsetSql, UnaTablaSeModificaComoQuieraQueSeNombre)
{
    // Quotes, brackets, an alias, lower case, a literal containing "from" and a comma, and a
    // subquery in the WHERE must not make a query on one table look like a join. Each text yields
    // code 10 as its first row.
    const QStringList consultas{
        u"select NOMPLU from \"PLUSES\" as p where CODPLU=10"_s,
        u"SELECT NOMPLU FROM [PLUSES] p ORDER BY SECCION, CODPLU LIMIT 1"_s,
        u"SELECT NOMPLU FROM pluses WHERE NOMPLU <> 'x from y, z' AND CODPLU=10"_s,
        u"SELECT NOMPLU FROM PLUSES WHERE CODPLU IN (SELECT CODIGO FROM STOCK) LIMIT 1"_s,
    };
    for (const QString &sql : consultas) {
        Recordset rs = db.OpenRecordset(sql);
        ASSERT_FALSE(rs.Eof()) << sql.toStdString();
        rs.Edit();
        rs[u"NOMPLU"] = u"Z"_s;
        rs.Update();
        EXPECT_EQ(filas(db, u"SELECT NOMPLU FROM PLUSES WHERE CODPLU=10"_s), QStringList{u"Z"_s})
            << sql.toStdString();
        // Puts the old name back, or the next query would pass its check on the Z left by this
        // one.
        db.Execute(u"UPDATE PLUSES SET NOMPLU='A' WHERE CODPLU=10"_s);
    }
}

TEST_F(RecordsetSql, UnCampoQueFaltaSeSabePreguntando)
{
    Recordset rs = db.OpenRecordset(u"SELECT CODPLU, NOMPLU AS Nombre FROM PLUSES"_s);
    EXPECT_TRUE(rs.ExisteCampo(u"nombre"));
    EXPECT_TRUE(rs.ExisteCampo(u"PLUSES.NOMPLU"));
    EXPECT_FALSE(rs.ExisteCampo(u"PRECIO"));
    // Asking with ExisteCampo is the way to avoid this error: reading a field that the query lacks
    // throws 3265, even though the table has it.
    EXPECT_EQ(numeroDeError([&] { rs[u"PRECIO"].Value(); }), 3265);
    Recordset tabla = db.OpenRecordset(u"PLUSES"_s);
    EXPECT_TRUE(tabla.ExisteCampo(u"precio"));
    EXPECT_FALSE(tabla.ExisteCampo(u"OP21_C"));
}

TEST_F(RecordsetSql, LasColumnasCalculadasYDeOtrasTablasSonDeSoloLectura)
{
    Recordset rs =
        db.OpenRecordset(u"SELECT PRECIO, PRECIO / 100.0 AS EUROS FROM PLUSES WHERE CODPLU=10"_s);
    EXPECT_DOUBLE_EQ(rs[u"EUROS"].toDouble(), 1.0);
    rs.Edit();
    // The refusal comes on assignment, not on Update, and leaves the edit open, so the price can
    // still be changed and saved.
    EXPECT_EQ(numeroDeError([&] { rs[u"EUROS"] = 2; }), 3164);
    rs[u"PRECIO"] = 250;
    rs.Update();
    EXPECT_EQ(db.OpenRecordset(u"SELECT PRECIO FROM PLUSES WHERE CODPLU=10"_s)[u"PRECIO"].toInt(),
              250);

    // A stored query that names the row id of its lines as "__fila__" is
    // edited through, as the document editors do with their lines.
    db.Execute(u"CREATE VIEW QLINEAS AS SELECT STOCK._rowid_ AS __fila__, STOCK.SECCION, CODIGO, "
               "CANT, NOMPLU FROM STOCK LEFT JOIN PLUSES ON PLUSES.SECCION=STOCK.SECCION AND "
               "CODPLU=CODIGO"_s);
    // One line matches, the stock row (1, 20, 8) with the name B from PLUSES. CANT belongs to
    // STOCK and can be written; NOMPLU comes from the joined table and cannot.
    Recordset lineas = db.OpenRecordset(u"SELECT * FROM QLINEAS WHERE CODIGO=?"_s, {20});
    EXPECT_EQ(lineas.FieldCount(), 4) << "the row id is not a field";
    EXPECT_EQ(lineas[u"NOMPLU"].toString(), u"B"_s);
    lineas.Edit();
    EXPECT_EQ(numeroDeError([&] { lineas[u"NOMPLU"] = u"X"_s; }), 3164);
    lineas[u"CANT"] = 80;
    lineas.Update();
    lineas.AddNew();
    lineas[u"SECCION"] = 1;
    // Code 30 lies outside the query's filter, yet the row goes into STOCK. The foreign key
    // accepts it because PLUSES holds (1, 30).
    lineas[u"CODIGO"] = 30;
    lineas[u"CANT"] = 9;
    lineas.Update();
    Recordset stock = db.OpenRecordset(u"SELECT CODIGO, CANT FROM STOCK ORDER BY CODIGO"_s);
    EXPECT_EQ(codigosHastaElFinal(stock, "CANT"), (QList<int>{7, 80, 9}));
    // The first line is still the one for code 20, so the delete leaves the stock of 10 and 30.
    lineas.MoveFirst();
    lineas.Delete();
    EXPECT_EQ(db.OpenRecordset(u"STOCK"_s).RecordCount(), 2);
}

TEST_F(RecordsetSql, MarcasYClonCompartenLasFilas)
{
    Recordset rs = db.OpenRecordset(u"SELECT * FROM PLUSES ORDER BY SECCION, CODPLU"_s);
    rs.MoveNext();
    const Recordset::Marca segunda = rs.Bookmark();
    Recordset clon = rs.Clone();
    EXPECT_EQ(clon[u"CODPLU"].toInt(), 20);
    clon.MoveLast();
    clon.Edit();
    clon[u"PRECIO"] = 1;
    clon.Update();
    rs.MoveLast();
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 1) << "an edit through the clone shows in the original";
    rs.setBookmark(segunda);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 20);
    clon.setBookmark(segunda);
    // rs stands on this same row, so it must notice the delete: reading the field and going back
    // to the bookmark both throw.
    clon.Delete();
    EXPECT_THROW(rs[u"CODPLU"].Value(), ErrorBD) << "the shared row is gone";
    EXPECT_THROW(rs.setBookmark(segunda), ErrorBD);
    rs.MoveFirst();
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{10, 30, 5}));
}

TEST_F(RecordsetSql, LeerMientrasOtroEscribeNoSeInterrumpe)
{
    // The groups-then-marks pattern: one query read forward while the same
    // connection writes other rows after each one.
    Recordset grupos = db.OpenRecordset(u"SELECT CODPLU FROM PLUSES WHERE SECCION=1"_s);
    Recordset marcas = db.OpenRecordset(u"STOCK"_s);
    QList<int> vistos;
    for (; !grupos.Eof(); grupos.MoveNext()) {
        vistos << grupos[u"CODPLU"].toInt();
        db.Execute(u"UPDATE STOCK SET CANT=CANT+1"_s);
        // The codes added are 101, 102 and 103, all in section 1 and so matching the query being
        // read. If the walk picked them up, each step would add another row and it would not end.
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, ?)"_s, {100 + vistos.size()});
    }
    EXPECT_EQ(vistos, (QList<int>{10, 20, 30})) << "the rows as they were when first written";
}

TEST_F(RecordsetSql, NombresSinDistinguirMayusculas)
{
    Recordset rs = db.OpenRecordset(u"select codplu, NomPlu from pluses where seccion=2"_s);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 5);
    EXPECT_EQ(rs[u"nomplu"].toString(), u"D"_s);
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.Fields(1).Name(), u"NOMPLU"_s) << "a field keeps the table's spelling";
    EXPECT_TRUE(db.ExisteTabla(u"pluses"_s));
    EXPECT_TRUE(db.ExisteCampo(u"PLUSES"_s, u"codbarext"_s));
    EXPECT_TRUE(db.ExisteIndice(u"Pluses"_s, u"primarykey"_s));
    EXPECT_FALSE(db.ExisteIndice(u"STOCK"_s, u"PrimaryKey"_s));
    // The fixture names this index "PLUSES:NOMBRE" in the engine; callers use just the part after
    // the colon.
    EXPECT_EQ(db.CamposIndice(u"PLUSES"_s, u"NOMBRE"_s), (QStringList{u"SECCION"_s, u"NOMPLU"_s}));
}

} // namespace

namespace {

// The names a report's query binds its values by, as the engine parses them.
TEST_F(RecordsetSql, NombresParametrosGivesEachParameterItsNameInOrder)
{
    // The prefix is dropped whether it is a colon, an at sign or a dollar, and a bare question
    // mark gives an empty name that still holds its place in the list.
    EXPECT_EQ(db.NombresParametros(u"SELECT PRECIO / :factor, :Desde, @b, $c, ? FROM PLUSES"_s),
              (QStringList{u"factor"_s, u"Desde"_s, u"b"_s, u"c"_s, QString()}));
    // Numbered parameters come out by number and not by where they appear in the text.
    EXPECT_EQ(db.NombresParametros(u"SELECT ?2, ?1"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(db.NombresParametros(u"SELECT * FROM PLUSES"_s), QStringList());
    EXPECT_THROW(db.NombresParametros(u"SELECT * FROM NOHAY WHERE x = :a"_s), ErrorBD);
}

} // namespace
