// The totals store: lookups by kind, one row's counters, the merge of one
// period into another and the deletion of a group's rows of one kind.

#include "BaseTotales.h"

#include "Glob740Idioma.h"
#include "Totales.h"

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

TEST(TiposDeTotal, CadaTipoConSuTablaConsultaCodigoYColumnas)
{
    // For one kind: table, query, file code, and the session columns for start, end and mark.
    // Kinds 15 and 22 lie just outside the range and must give empty strings.
    struct Caso
    {
        int tipo;
        QString tabla, consulta, codigo, desde, hasta, sesion;
    };
    const Caso casos[] = {
        {15, {}, {}, {}, {}, {}, {}},
        {16, u"TOTPLU"_s, u"QNTPLU"_s, u"01"_s, u"DD_PLU"_s, u"HT_PLU"_s, u"SS_PLU"_s},
        {20, u"TOTHOR"_s, u"QNTHOR"_s, u"06"_s, u"DD_HOR"_s, u"HT_HOR"_s, u"SS_HOR"_s},
        {21, u"TOTOPHOR"_s, u"QNTOPH"_s, u"07"_s, u"DD_OPH"_s, u"HT_OPH"_s, u"SS_OPH"_s},
        {22, {}, {}, {}, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(TablaTotal(c.tipo), c.tabla);
        EXPECT_EQ(ConsultaTotal(c.tipo), c.consulta);
        EXPECT_EQ(CodigoTotal(c.tipo), c.codigo);
        EXPECT_EQ(ColumnaDesde(c.tipo), c.desde);
        EXPECT_EQ(ColumnaHasta(c.tipo), c.hasta);
        EXPECT_EQ(ColumnaSesion(c.tipo), c.sesion);
    }
    // No kind has the file code "05".
    QStringList codigos;
    // Because "05" is skipped, the code is not simply the kind minus 15: 19 gives "04" but 20
    // gives "06".
    for (int k = 16; k <= 21; ++k)
        codigos << CodigoTotal(k);
    EXPECT_EQ(codigos.join(u','), u"01,02,03,04,06,07"_s);
}

class Totales : public BaseTotales
{
};

TEST_F(Totales, SumarContadoresReemplazaOSumaConElSignoDado)
{
    // An empty QVariant is stored as Null.
    const QVariant nulo;
    struct Caso
    {
        const char *nombre;
        int reemplazar;
        // Only a boolean true negates; an unset value, false or the number -1 all leave the sign
        // as it is.
        QVariant signo;
        // Both lists hold CON, PES, IMP and SCO in that order.
        QVariantList destino, origen;
        // A dash stands for Null. The two sides are not alike when adding: a Null destination
        // counts as zero (Null and 10 give 10), while a Null source makes the result Null (1 and
        // Null give Null).
        QString resultado; // CON|PES|IMP|SCO
    };
    const Caso casos[] = {
        {"replace", 1, {}, {1, 2, 3, 4}, {10, 20, 30, 40}, u"10|20|30|40"_s},
        {"replace negated", 1, true, {1, 2, 3, 4}, {10, 20, 30, 40}, u"-10|-20|-30|-40"_s},
        {"add", 0, false, {1, 2, 3, 4}, {10, 20, 30, 40}, u"11|22|33|44"_s},
        {"add, missing sign", 0, {}, {1, 2, 3, 4}, {10, 20, 30, 40}, u"11|22|33|44"_s},
        {"add, the number -1 is no sign", 0, -1, {1, 2, 3, 4}, {10, 20, 30, 40}, u"11|22|33|44"_s},
        {"subtract", 0, true, {1, 2, 3, 4}, {10, 20, 30, 40}, u"-9|-18|-27|-36"_s},
        {"add to Null", 0, {}, {nulo, 2, nulo, 4}, {10, 20, 30, 40}, u"10|22|30|44"_s},
        {"add Null", 0, {}, {1, 2, 3, 4}, {nulo, 20, nulo, 40}, u"-|22|-|44"_s},
        {"replace with Null", 1, {}, {1, 2, 3, 4}, {10, nulo, 30, 40}, u"10|-|30|40"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty table, or the rows of the case before would be selected
        // too.
        db.Execute(u"DELETE FROM TOTPLU"_s);
        fila(u"TOTPLU"_s, 1, 1, 5, c.origen[0], c.origen[1], c.origen[2], c.origen[3]);
        fila(u"TOTPLU"_s, 2, 1, 5, c.destino[0], c.destino[1], c.destino[2], c.destino[3]);
        Recordset origen = db.OpenRecordset(u"SELECT * FROM TOTPLU WHERE LINK = 1"_s);
        Recordset destino = db.OpenRecordset(u"SELECT * FROM TOTPLU WHERE LINK = 2"_s);
        // SumarContadores only sets fields, so the caller has to open the edit before it and save
        // after it.
        destino.Edit();
        SumarContadores(destino, origen, c.reemplazar, c.signo);
        destino.Update();
        EXPECT_EQ(filas(u"SELECT CON, PES, IMP, SCO FROM TOTPLU WHERE LINK = 2"_s),
                  QStringList{c.resultado});
        EXPECT_EQ(filas(u"SELECT count(*) FROM TOTPLU WHERE LINK = 1"_s), QStringList{u"1"_s});
    }
}

TEST_F(Totales, LasClavesSeComparanPorGrupoCodigoYHora)
{
    filaHora(1, 1, 9, 12, 1, 1); // row 1
    filaHora(1, 2, 3, 8, 1, 1);  // row 2
    filaHora(1, 2, 3, 9, 1, 1);  // row 3
    filaHora(1, 2, 4, 0, 1, 1);  // row 4
    const auto rs = [&](int n) {
        // rowid follows the order of insertion in the empty table, which gives the row numbers
        // noted above.
        return db.OpenRecordset(u"SELECT * FROM TOTOPHOR WHERE rowid = ?"_s, {n});
    };
    struct Caso
    {
        // a and b are row numbers; clave is the result expected when comparing group and code,
        // hora when the hour counts too. -1 means a comes first, 0 equal, 1 that b comes first.
        int a, b, clave, hora;
    };
    // Group before code, code before hour.
    const Caso casos[] = {{1, 2, -1, -1}, {2, 3, 0, -1}, {4, 3, 1, 1}, {3, 3, 0, 0}, {3, 1, 1, 1}};
    // Rows 2 and 3 share group 2 and code 3, so the first comparison gives 0 and the hours 8 and 9
    // give -1. Row 4 comes after row 3 by its code, although its hour 0 is the lower one.
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(MismaClave(rs(c.a), rs(c.b)), c.clave);
        EXPECT_EQ(MismaClaveHora(rs(c.a), rs(c.b)), c.hora);
    }

    Recordset nueva = db.OpenRecordset(u"TOTOPHOR"_s);
    nueva.AddNew();
    // The arguments are group, code, hour and last the link, unlike the column order, where the
    // link comes first.
    CopiarClaveHora(nueva, 2, 7, 13, 9);
    nueva.Update();
    EXPECT_EQ(filas(u"SELECT LINK, GRUPO, CODI, HORA FROM TOTOPHOR WHERE LINK = 9"_s),
              QStringList{u"9|2|7|13"_s});
}

TEST_F(Totales, UnPeriodoSumadoAUnoVacioYRestadoDejaCeros)
{
    fila(u"TOTPLU"_s, 1, 1, 10, 3, 1750, 350, 20);
    fila(u"TOTPLU"_s, 1, 2, 4, 1, 0, 90, 0);
    fila(u"TOTGRT"_s, 1, 1, 2, 9, 0, 900, 0);
    fila(u"TOTOPE"_s, 1, 1, 7, 4, 0, 400, 0);
    fila(u"TOTDEP"_s, 1, 1, 3, 2, 0, 200, 0);
    fila(u"TOTHOR"_s, 1, 1, 9, 6, 0, 600, 0);
    filaHora(1, 1, 7, 10, 1, 100);
    filaHora(1, 1, 7, 11, 2, 150);
    const QStringList antes = totales();

    bool ok = false;
    // The destination comes first, the source second: period 1 is added into period 5, which has
    // no rows yet.
    AcumularTotales(5, 1, ok);
    EXPECT_TRUE(ok);
    QStringList esperado = antes;
    // Each row of period 1 must appear once more with the same table and values and only its link
    // changed.
    for (const QString &f : antes)
        esperado << f.section(u'|', 0, 0) + u"|5|"_s + f.section(u'|', 2); // LINK 1 becomes 5
    // Both lists are sorted because the copies were appended at the end, not where totales() lists
    // them.
    esperado.sort();
    QStringList ahora = totales();
    ahora.sort();
    EXPECT_EQ(ahora, esperado);

    // The last argument turns the merge into a subtraction: 3 less 3 leaves 0.
    AcumularTotales(5, 1, ok, true);
    EXPECT_TRUE(ok);
    // A row that reaches zero stays in the table, so a container keeps the keys it once received.
    EXPECT_EQ(filas(u"SELECT CODI, CON, PES, IMP, SCO FROM TOTPLU WHERE LINK = 5 ORDER BY CODI"_s),
              (QStringList{u"4|0|0|0|0"_s, u"10|0|0|0|0"_s}));
    EXPECT_EQ(filas(u"SELECT HORA, CON, IMP FROM TOTOPHOR WHERE LINK = 5 ORDER BY HORA"_s),
              (QStringList{u"10|0|0"_s, u"11|0|0"_s}));
    for (const char *t : {"TOTGRT", "TOTOPE", "TOTDEP", "TOTHOR"})
        EXPECT_EQ(filas(u"SELECT CON, IMP FROM %1 WHERE LINK = 5"_s.arg(QLatin1StringView(t))),
                  QStringList{u"0|0"_s})
            << t;
    // The source is never changed.
    EXPECT_EQ(filas(u"SELECT * FROM TOTPLU WHERE LINK = 1 ORDER BY GRUPO"_s),
              (QStringList{u"1|1|-|10|3|1750|350|20"_s, u"1|2|-|4|1|0|90|0"_s}));
}

TEST_F(Totales, ClavesDeUnSoloLado)
{
    // Destination: code 10 (shared), code 11 (destination only).
    // Source: code 10 and code 12 (source only), and another group's 10.
    fila(u"TOTPLU"_s, 5, 1, 10, 1, 100, 10, 0);
    // This key has no partner in the source and must come through the merge untouched.
    fila(u"TOTPLU"_s, 5, 1, 11, 7, 700, 70, 7);
    fila(u"TOTPLU"_s, 1, 1, 10, 2, 200, 20, 2);
    fila(u"TOTPLU"_s, 1, 1, 12, 3, 300, 30, 3);
    // Same code as the shared one but in group 2: it must become a row of its own and not be added
    // to group 1.
    fila(u"TOTPLU"_s, 1, 2, 10, 4, 400, 40, 4);
    // Rows of other periods and of the inbox are not read.
    fila(u"TOTPLU"_s, 0, 1, 10, 99, 99, 99, 99);
    fila(u"TOTPLU"_s, 2, 1, 10, 99, 99, 99, 99);
    filaHora(5, 1, 7, 10, 1, 10);
    filaHora(1, 1, 7, 10, 1, 10);
    filaHora(1, 1, 7, 12, 5, 50);

    bool ok = false;
    AcumularTotales(5, 1, ok, false);
    ASSERT_TRUE(ok);
    const QString sql = u"SELECT GRUPO, CODI, CON, PES, IMP, SCO FROM TOTPLU WHERE LINK = 5 "
                        "ORDER BY GRUPO, CODI"_s;
    // Code 10 adds up counter by counter: 1 and 2 give 3, 100 and 200 give 300, 10 and 20 give 30,
    // 0 and 2 give 2. Code 12 and group 2's code 10 are copied as they are.
    EXPECT_EQ(filas(sql),
              (QStringList{u"1|10|3|300|30|2"_s,
                           u"1|11|7|700|70|7"_s,
                           u"1|12|3|300|30|3"_s,
                           u"2|10|4|400|40|4"_s}));
    // Hour 10 is on both sides and adds up to 2 and 20; hour 12 is only in the source and is
    // copied.
    EXPECT_EQ(filas(u"SELECT HORA, CON, IMP FROM TOTOPHOR WHERE LINK = 5 ORDER BY HORA"_s),
              (QStringList{u"10|2|20"_s, u"12|5|50"_s}));

    // Taking out a period never added leaves negative rows.
    AcumularTotales(6, 1, ok, true);
    // Period 6 had no rows, so each source row is written with its sign turned, 2 becoming -2.
    EXPECT_EQ(filas(u"SELECT GRUPO, CODI, CON, IMP FROM TOTPLU WHERE LINK = 6 ORDER BY GRUPO, "
                    "CODI"_s),
              (QStringList{u"1|10|-2|-20"_s, u"1|12|-3|-30"_s, u"2|10|-4|-40"_s}));
}

TEST_F(Totales, SinElEspanolTambienSeFusionanLasHorasPorOperador)
{
    GLOB740::FijarIdioma(3);
    GLOB740::ConstantesIdioma();
    // In this language the last received kind is 20, which leaves out the operator-per-hour kind
    // 21. A merge that stopped at this limit would lose those rows.
    ASSERT_EQ(GLOB740::UltimoRx, 20);
    fila(u"TOTHOR"_s, 1, 1, 9, 6, 0, 600, 0);
    filaHora(1, 1, 7, 10, 1, 100);
    bool ok = false;
    AcumularTotales(5, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(filas(u"SELECT CON, IMP FROM TOTHOR WHERE LINK = 5"_s), QStringList{u"6|600"_s});
    EXPECT_EQ(filas(u"SELECT CON, IMP FROM TOTOPHOR WHERE LINK = 5"_s), QStringList{u"1|100"_s});
}

TEST_F(Totales, UnErrorEnLaFusionLaDeshaceEnteraYLlegaComoErrorBD)
{
    fila(u"TOTPLU"_s, 1, 1, 10, 3, 1750, 350, 20);
    // The shared key would go from 1 to 4 before the failure, so an update has to be undone as
    // well as inserts.
    fila(u"TOTPLU"_s, 5, 1, 10, 1, 0, 10, 0);
    filaHora(1, 1, 7, 10, 1, 100);
    // The last table of the merge refuses every new row.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTOPHOR BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    const QStringList antes = totales();
    bool ok = true;
    // The error reaches the caller as an exception and ok is cleared too, so it must be caught by
    // whoever calls this directly.
    EXPECT_THROW(AcumularTotales(5, 1, ok), ErrorBD);
    EXPECT_FALSE(ok);
    EXPECT_EQ(totales(), antes);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);

    // Inside a caller's transaction only the merge's own work is undone.
    {
        Transaccion t;
        // This row belongs to the caller's transaction and was written before the merge, so it has
        // to outlive the merge's rollback.
        fila(u"TOTGRT"_s, 1, 1, 2, 9, 0, 900, 0);
        EXPECT_THROW(AcumularTotales(5, 1, ok), ErrorBD);
        EXPECT_EQ(filas(u"SELECT count(*) FROM TOTGRT"_s), QStringList{u"1"_s});
        // Still 1 and not 4: the merge's own change is gone although the outer transaction is
        // open.
        EXPECT_EQ(filas(u"SELECT CON FROM TOTPLU WHERE LINK = 5"_s), QStringList{u"1"_s});
    }
}

TEST_F(Totales, BorrarTotalesDeLaBandejaReiniciaSoloElIntervaloDelGrupoYTipo)
{
    // Both groups get the same dates, so a change that spills over to the other group or to the
    // GRT columns is visible.
    db.Execute(u"UPDATE Sesiones SET PZERO = '2024-03-01 07:00:00', DD_PLU = '2024-02-01 "
               "00:00:00', HT_PLU = '2024-03-10 08:00:00', DD_GRT = '2024-02-02 00:00:00', "
               "HT_GRT = '2024-03-11 08:00:00'"_s);
    fila(u"TOTPLU"_s, 0, 1, 10, 1);
    fila(u"TOTPLU"_s, 0, 1, 11, 1);
    fila(u"TOTPLU"_s, 0, 2, 10, 1);
    fila(u"TOTPLU"_s, 3, 1, 10, 1);
    fila(u"TOTGRT"_s, 0, 1, 1, 1);
    const QString sesiones = u"SELECT CODGPO, PZERO, DD_PLU, HT_PLU, DD_GRT, HT_GRT FROM "
                             "Sesiones ORDER BY CODGPO"_s;

    const QStringList antes = totales();
    const QStringList sesionesAntes = filas(sesiones);
    // The kinds just below and just above the valid range must touch neither totals nor session.
    for (int tipo : {15, 22}) {
        BorrarTotales(0, 1, tipo);
        EXPECT_EQ(totales(), antes);
        EXPECT_EQ(filas(sesiones), sesionesAntes);
    }

    // Link 0 is the inbox. Only rows that match link, group and kind all at once are deleted.
    BorrarTotales(0, 1, 16);
    EXPECT_EQ(filas(u"SELECT LINK, GRUPO, CODI FROM TOTPLU ORDER BY LINK, GRUPO"_s),
              (QStringList{u"0|2|10"_s, u"3|1|10"_s}));
    EXPECT_EQ(filas(u"SELECT count(*) FROM TOTGRT"_s), QStringList{u"1"_s});
    const QString marzo1 = u"2024-03-01T07:00:00.000"_s;
    // For group 1 the PLU interval starts again at the zeroing moment, 1 March 07:00, and its end
    // becomes Null until the next reception. Its GRT interval and the whole of group 2 stay.
    EXPECT_EQ(
        filas(sesiones),
        (QStringList{u"1|%1|%1|-|2024-02-02T00:00:00.000|2024-03-11T08:00:00.000"_s.arg(marzo1),
                     sesionesAntes[1]}));

    // In a period the session interval stays.
    BorrarTotales(3, 1, 16);
    EXPECT_EQ(filas(u"SELECT LINK FROM TOTPLU"_s), QStringList{u"0"_s});
    // Fields 2 and 3 are DD_PLU and HT_PLU, still as the inbox deletion left them.
    EXPECT_EQ(filas(sesiones)[0].section(u'|', 2, 3), marzo1 + u"|-"_s);
}

TEST_F(Totales, CadaLectorAcotaSusFilasSinTocarQLINK)
{
    periodo(5, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
    periodo(6, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59));
    fila(u"TOTPLU"_s, 0, 1, 10, 1);
    fila(u"TOTPLU"_s, 5, 1, 10, 2);
    fila(u"TOTPLU"_s, 5, 1, 11, 3);
    fila(u"TOTPLU"_s, 6, 1, 10, 4);
    // Keeps the stored definition of QLINK, to prove at the end that readers do not redefine it.
    const QString qlink = valor(u"SELECT sql FROM sqlite_master WHERE name = 'QLINK'"_s).toString();

    // Two windows at once: one on period 5, one on item 10 in every period.
    const FiltroTotales periodo5 = AbrirTotalesPeriodo(5, true);
    // The flag says what the number is: true for a period, false for an item looked up across the
    // periods.
    const FiltroTotales articulo10 = AbrirTotalesPeriodo(10, false);
    // A filter is a condition and its parameters, which must travel together; each query adds its
    // own order.
    EXPECT_EQ(filas(u"SELECT CODI, CON FROM QNTPLU WHERE "_s + periodo5.Sql + u" ORDER BY CODI"_s,
                    periodo5.Parametros),
              (QStringList{u"10|2"_s, u"11|3"_s}));
    // The inbox also has item 10, with 1, but the filter leaves it out: only periods 5 and 6 come
    // back.
    EXPECT_EQ(filas(u"SELECT LINK, CON FROM QLINK WHERE "_s + articulo10.Sql + u" ORDER BY LINK"_s,
                    articulo10.Parametros),
              (QStringList{u"5|2"_s, u"6|4"_s}));
    EXPECT_EQ(
        filas(u"SELECT NOMBRE, CON FROM QNFPLU WHERE "_s + articulo10.Sql + u" ORDER BY DIA1"_s,
              articulo10.Parametros),
        (QStringList{u"x|2"_s, u"x|4"_s}));
    // Without a filter QLINK still shows all four rows, the inbox row among them, so the narrowing
    // lies in the filters alone and two readers cannot disturb each other.
    EXPECT_EQ(filas(u"SELECT count(*) FROM QLINK"_s), QStringList{u"4"_s});
    EXPECT_EQ(valor(u"SELECT sql FROM sqlite_master WHERE name = 'QLINK'"_s).toString(), qlink);
}

} // namespace
