// The stored queries on a small fixture, against rows worked out by hand.

#include "BaseNueva.h"

namespace {

// Each test gets these rows afresh. Expected rows are written as the fields joined by a bar, with
// nothing between two bars where a field is Null.
class Consultas : public BaseNueva
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
        db = abrir();
        // Order matters: the ALBA_CAB header goes in before its ALBA_LIN rows because a relation
        // ties them. Article 99 is left out of PLUSES on purpose, to show a line without its
        // article. Group 1 of the totals rows is the one that the default-group builder inserted
        // during crear(), with section 1 and name GRUPO.
        ejecutar(
            db,
            {
                // per kilogram, per 100 g, per unit
                "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE) VALUES (1, 10, "
                "'Manzana', 0, 200)",
                "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE) VALUES (1, 11, "
                "'Queso', 1, 150)",
                "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE) VALUES (1, 12, 'Pan', "
                "2, 80)",
                "INSERT INTO INVE_LIN VALUES (1, 1, 10, 0, 1500)",
                "INSERT INTO INVE_LIN VALUES (1, 1, 11, 0, 250)",
                "INSERT INTO INVE_LIN VALUES (1, 1, 12, 3, 0)",
                "INSERT INTO INVE_LIN VALUES (1, 1, 99, 5, 0)",
                "INSERT INTO PEDI_LIN VALUES (4, 1, 10, 0, 2250, 0, 2.25)",
                "INSERT INTO PEDI_LIN VALUES (4, 1, 12, 6, 0, 5, 0)",
                "INSERT INTO ALBA_CAB (NUMALB) VALUES (2)",
                "INSERT INTO ALBA_LIN VALUES (2, 1, 10, 0, 1250, 300)",
                "INSERT INTO ALBA_LIN VALUES (2, 1, 12, 4, 0, 90)",
                "INSERT INTO OPERS VALUES (7, 'Ana')",
                "INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 3, 'Frutería')",
                "INSERT INTO COLUMNA (LINK, TIPO, Fecha1, FechaF, DESCR) VALUES (5, 1, "
                "'2024-03-11 00:00:00', '2024-03-11 23:59:59', 'Lunes')",
                // an inbox row (LINK 0) and a period row of each kind; the
                // section of a totals row is its group's, whatever the row's
                // own column holds (Null, or a section it never had)
                "INSERT INTO TOTPLU VALUES (0, 1, NULL, 10, 1, 500, 100, 0)",
                "INSERT INTO TOTPLU VALUES (5, 1, 7, 10, 3, 1750, 350, 20)",
                "INSERT INTO TOTGRT VALUES (5, 1, NULL, 2, 9, 0, 900, 0)",
                "INSERT INTO TOTOPE VALUES (5, 1, NULL, 7, 4, 0, 400, 0)",
                "INSERT INTO TOTDEP VALUES (5, 1, NULL, 3, 2, 0, 200, 0)",
                "INSERT INTO TOTHOR VALUES (5, 1, NULL, 9, 6, 0, 600, 0)",
                "INSERT INTO TOTOPHOR VALUES (5, 1, NULL, 7, 10, 1, 0, 100, 5)",
                "INSERT INTO ALMACEN (CODALM) VALUES (2)",
                "INSERT INTO MovsAlm VALUES (0, 1, 10, 1000, 50, 200, 30, 120, 5, NULL)",
                "INSERT INTO MovsAlm VALUES (2, 1, 10, 10, 0, 0, 0, 1, 0, NULL)",
            });
    }
    // The leading :: selects the free function; without it the name would find this one-argument
    // member and the call would not compile.
    QStringList filas(const QString &sql) { return ::filas(db, sql); }

    BaseDatos db;
};

// By hand: 200 * 1.5 kg = 300, 150 * 0.25 kg = 37.5 and 80 * 3 units = 240. Article 99 has no
// PLUSES row, yet its line still appears, with name, cost, amount and CADA empty.
TEST_F(Consultas, LineasConSuImporteSegunLaFormaDeVenta)
{
    // Cost times kilograms or units: a weighed article's cost is per kilogram
    // also when it is priced per 100 g.
    EXPECT_EQ(filas(u"SELECT * FROM QLININV ORDER BY CODIGO"_s),
              (QStringList{u"1|1|10|Manzana|0|1500|200|300|0"_s,
                           u"1|1|11|Queso|0|250|150|37.5|1"_s,
                           u"1|1|12|Pan|3|0|80|240|2"_s,
                           u"1|1|99||5|0|||"_s}));
    // The amount follows the quantity ordered, not the one served: 6 units * 80 = 480 although
    // SERV_UNI is 5, and 2.25 kg * 200 = 450.
    EXPECT_EQ(
        filas(u"SELECT * FROM QLINPED ORDER BY CODIGO"_s),
        (QStringList{u"4|1|10|Manzana|0|2250|0|2.25|450|0"_s, u"4|1|12|Pan|6|0|5|0|480|2"_s}));
    // Delivery notes use the cost stored in the line, not the article's: 1.25 kg * 300 = 375,
    // where the 200 in PLUSES would give 250; likewise 4 * 90 = 360.
    EXPECT_EQ(
        filas(u"SELECT NUMALB, CODIGO, NOMPLU, COSTE, IMPORTE FROM QLINALB ORDER BY CODIGO"_s),
        (QStringList{u"2|10|Manzana|300|375"_s, u"2|12|Pan|90|360"_s}));
    // Weights keep their decimals.
    Recordset r = db.OpenRecordset(u"SELECT IMPORTE FROM QLININV WHERE CODIGO=10"_s);
    db.Execute(u"UPDATE INVE_LIN SET PESO=1234 WHERE CODIGO=10"_s);
    r = db.OpenRecordset(u"SELECT IMPORTE FROM QLININV WHERE CODIGO=10"_s);
    // 200 * 1.234 kg = 246.8; a weight cut to whole kilograms would give 200.
    EXPECT_DOUBLE_EQ(r[u"IMPORTE"].toDouble(), 246.8);
}

// A query that joins lines with PLUSES still accepts edits and new rows, but only in the fields
// that belong to the line table.
TEST_F(Consultas, LasLineasSeEditanALaTravesDeSuConsulta)
{
    Recordset rs = db.OpenRecordset(u"SELECT * FROM QLINPED WHERE NUMPED=? ORDER BY CODIGO"_s, {4});
    // In CODIGO order the last line of order 4 is article 12, whose SERV_UNI starts at 5.
    rs.MoveLast();
    rs.Edit();
    rs[u"SERV_UNI"] = 6;
    // NOMPLU comes from PLUSES, so assigning it raises 3164. The refusal does not end the edit:
    // the Update that follows still stores SERV_UNI.
    EXPECT_EQ(numeroDeError([&] { rs[u"NOMPLU"] = u"x"_s; }), 3164);
    rs.Update();
    EXPECT_EQ(filas(u"SELECT SERV_UNI FROM PEDI_LIN WHERE CODIGO=12"_s), QStringList{u"6"_s});
    // The new row sets line fields alone; the amount is worked out when the query is read again:
    // 150 * 0.1 kg = 15.
    Recordset inv = db.OpenRecordset(u"QLININV"_s);
    inv.AddNew();
    inv[u"NUMINV"] = 2;
    inv[u"SECCION"] = 1;
    inv[u"CODIGO"] = 11;
    inv[u"PESO"] = 100;
    inv.Update();
    EXPECT_EQ(filas(u"SELECT IMPORTE FROM QLININV WHERE NUMINV=2"_s), QStringList{u"15"_s});
}

TEST_F(Consultas, TotalesConElNombreDeCadaElemento)
{
    // All six queries share these column names, so one list and one loop can check them.
    const QString campos = u"SECCION, GRUPO, CODI, NOMBRE, CON, PES, IMP, SCO, LINK"_s;
    struct Caso
    {
        const char16_t *consulta;
        QStringList filas;
    };
    // Both QNTPLU rows must show section 1, though the table holds Null in one and 7 in the other.
    // QNTGRT takes its name from group 1, not from CODI 2, and an hour has no name, so NOMBRE
    // stays empty in QNTHOR.
    const Caso casos[] = {
        {u"QNTPLU", {u"1|1|10|Manzana|1|500|100|0|0"_s, u"1|1|10|Manzana|3|1750|350|20|5"_s}},
        {u"QNTGRT", {u"1|1|2|GRUPO|9|0|900|0|5"_s}},
        {u"QNTOPE", {u"1|1|7|Ana|4|0|400|0|5"_s}},
        {u"QNTDEP", {u"1|1|3|Frutería|2|0|200|0|5"_s}},
        {u"QNTHOR", {u"1|1|9||6|0|600|0|5"_s}},
        {u"QNTOPH", {u"1|1|7|Ana|1|0|100|5|5"_s}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(
            filas(u"SELECT %1 FROM %2 ORDER BY LINK"_s.arg(campos, QString::fromUtf16(c.consulta))),
            c.filas)
            << QString::fromUtf16(c.consulta).toStdString();
    // HORA is not in the common list, so the hour of the operator-by-hour rows is checked
    // separately.
    EXPECT_EQ(filas(u"SELECT HORA FROM QNTOPH"_s), QStringList{u"10"_s});
    EXPECT_EQ(filas(u"SELECT SECCION, GRUPO, CODI, HORA, CON, PES, IMP, SCO, LINK FROM QTOPH"_s),
              QStringList{u"1|1|7|10|1|0|100|5|5"_s});
    // QLINK is every PLU row; a reader narrows it with a condition of its own.
    EXPECT_EQ(filas(u"SELECT LINK FROM QLINK ORDER BY LINK"_s), (QStringList{u"0"_s, u"5"_s}));
}

// With the old texts, the LINK 0 row would be dropped by QLINK, and the LINK 5 row would show
// section 7 and find no article name. Getting both rows with section 1 and their name proves that
// the start replaced both queries.
TEST_F(Consultas, UnFicheroAnteriorRecibeLasConsultasDeTotalesAlArrancar)
{
    // The totals queries as older files hold them: the row's own section,
    // and QLINK left narrowed by a report.
    Esquema::ponerSqlConsulta(db,
                              u"QNTPLU"_s,
                              u"SELECT T.SECCION AS SECCION, T.CODI AS CODI, P.NOMPLU AS NOMBRE, "
                              "T.LINK AS LINK FROM QLINK AS T LEFT JOIN PLUSES AS P ON P.SECCION "
                              "= T.SECCION AND P.CODPLU = T.CODI"_s);
    Esquema::ponerSqlConsulta(db, u"QLINK"_s, u"SELECT * FROM TOTPLU WHERE LINK=5"_s);
    // The handle is closed so that crear() meets an existing file, as on a normal start.
    db.Close();
    crear();
    db = abrir();
    EXPECT_EQ(filas(u"SELECT SECCION, CODI, NOMBRE, LINK FROM QNTPLU ORDER BY LINK"_s),
              (QStringList{u"1|10|Manzana|0"_s, u"1|10|Manzana|5"_s}));
}

// TOTPLU holds rows for LINK 0 and LINK 5, but only 5 has a period in COLUMNA, so a single row
// comes out, carrying that period's dates and description.
TEST_F(Consultas, UnElementoPorPeriodosSinLaBandeja)
{
    const QString campos =
        u"DIA1, DIAF, NOMBRE, GRUPO, TIPO, SECCION, CODI, CON, PES, IMP, SCO, LINK"_s;
    EXPECT_EQ(
        filas(u"SELECT %1 FROM QNFPLU"_s.arg(campos)),
        QStringList{
            u"2024-03-11T00:00:00.000|2024-03-11T23:59:59.000|Lunes|1|1|1|10|3|1750|350|20|5"_s});
    for (const char16_t *q : {u"QNFGRT", u"QNFOPE", u"QNFDEP"})
        EXPECT_EQ(filas(u"SELECT NOMBRE, TIPO FROM %1"_s.arg(QString::fromUtf16(q))),
                  QStringList{u"Lunes|1"_s});
    // Checks the type as well as the value: the field arrives as a QDateTime, not as the text that
    // was inserted.
    Recordset rs = db.OpenRecordset(u"SELECT DIA1 FROM QNFPLU"_s);
    EXPECT_EQ(rs[u"DIA1"].Value(), QVariant(QDateTime(QDate(2024, 3, 11), QTime(0, 0))));
}

// The rows of warehouses 0 and 2 merge into one: 1095 + 9 = 1104. Each column is added up
// separately, so sIni is 1000 + 10 and sVen 120 + 1. Articles 11 and 12 have no movements and give
// no row.
TEST_F(Consultas, StockDeCadaArticuloEnTodosLosAlmacenes)
{
    // (1000 + 50 + 200 - 30 - 120 - 5) + (10 - 1)
    EXPECT_EQ(
        filas(u"SELECT SECCION, CODIGO, STOCK, sIni, sEnt, sCom, sSal, sVen, sMer FROM STOCKPLU"_s),
        QStringList{u"1|10|1104|1010|50|200|30|121|5"_s});
}

} // namespace
