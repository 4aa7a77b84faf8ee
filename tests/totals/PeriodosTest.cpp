// Periods: kinds, boundaries, creation, search, deletion, description and
// the accumulation of a period into its week, month and year, with its
// stock applications taken back and done again.

#include "BaseTotales.h"

#include "ConLocale.h"
#include "Glob740Almacenes.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Periodos.h"
#include "Totales.h"

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

// Time parts left out are zero, so dia(2024, 3, 15) is the first instant of that day.
QDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

TEST(TiposDePeriodo, LimitesDeCadaTipo)
{
    struct Caso
    {
        // LimitesPeriodo gets momento as its start date; desde and hasta are the bounds it must
        // write back.
        int tipo;
        QDateTime momento, desde, hasta;
    };
    const Caso casos[] = {
        {1, dia(2024, 3, 15, 10, 30), dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59)},
        // Monday to Sunday: a Sunday closes its week, a Monday opens one.
        {2, dia(2024, 1, 7, 15), dia(2024, 1, 1), dia(2024, 1, 7, 23, 59, 59)},
        {2, dia(2024, 1, 8), dia(2024, 1, 8), dia(2024, 1, 14, 23, 59, 59)},
        {2, dia(2024, 2, 29, 12), dia(2024, 2, 26), dia(2024, 3, 3, 23, 59, 59)},
        {3, dia(2023, 12, 15), dia(2023, 12, 1), dia(2023, 12, 31, 23, 59, 59)},
        {3, dia(2024, 2, 10), dia(2024, 2, 1), dia(2024, 2, 29, 23, 59, 59)},
        {3, dia(2023, 2, 10), dia(2023, 2, 1), dia(2023, 2, 28, 23, 59, 59)},
        {4, dia(2024, 7, 4, 8), dia(2024, 1, 1), dia(2024, 12, 31, 23, 59, 59)},
    };
    // The table runs under two locales because a US week starts on Sunday. Sunday 7 January 2024
    // must still close the week opened on Monday 1 January, whatever the locale says about the
    // first weekday.
    for (const QLocale &l : {kEspana, QLocale(QLocale::English, QLocale::UnitedStates)}) {
        ConLocale conLocale(l);
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.tipo << " " << c.momento.toString().toStdString());
            // hasta goes in without a date: for kinds 1 to 4 both bounds come from the start date
            // alone.
            QDateTime desde = c.momento, hasta;
            LimitesPeriodo(c.tipo, desde, hasta);
            EXPECT_EQ(desde, c.desde);
            EXPECT_EQ(hasta, c.hasta);
        }
    }
    // Kind 5 and unknown kinds change neither date.
    for (int tipo : {5, 0, 9}) {
        QDateTime desde = dia(2024, 1, 7, 15), hasta = dia(2024, 1, 9, 9, 1, 2);
        LimitesPeriodo(tipo, desde, hasta);
        EXPECT_EQ(desde, dia(2024, 1, 7, 15));
        EXPECT_EQ(hasta, dia(2024, 1, 9, 9, 1, 2));
    }
}

TEST(TiposDePeriodo, NombresFormatosYDescripcion)
{
    // The expected texts hold Spanish month names, so the test fixes the locale rather than take
    // the machine's.
    ConLocale conLocale(kEspana);
    EXPECT_EQ(NombreTipoPeriodo(1), u"DIARIO"_s);
    EXPECT_EQ(NombreTipoPeriodo(4), u"ANUAL"_s);
    // Kinds without a name of their own share the one that kind 5 shows below.
    EXPECT_EQ(NombreTipoPeriodo(7), u"OTROS"_s);
    EXPECT_EQ(FormatoTipoPeriodo(0), FormatoTipoPeriodo(5));
    // The two moments differ in day, hour and seconds, so the kind 5 text shows which part came
    // from which argument.
    const QDateTime lunes = dia(2024, 1, 8, 15, 30), martes = dia(2024, 1, 9, 9, 0, 5);
    struct Caso
    {
        int tipo;
        QString texto;
    };
    const Caso casos[] = {
        {1, u"8 enero 2024    (DIARIO)"_s},
        {2, u"Semana 8 01 24    (SEMANAL)"_s},
        {3, u"2024 enero    (MENSUAL)"_s},
        {4, u"Año 2024    (ANUAL)"_s},
        {5, u"08/01/24  15:30:00 --- 09/01/24  09:00:05    (OTROS)"_s},
        // Only kind 5 shows its end.
        {6, u"08/01/24  15:30:00    (OTROS)"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DescribirPeriodo(c.tipo, lunes, martes), c.texto) << c.tipo;
}

// Fixture for the tests that need the database: it reads back rows of COLUMNA and wraps calls that
// write into their date arguments.
class Periodos : public BaseTotales
{
protected:
    // Gives the period's row as one text with its fields parted by a bar and Null shown as a dash,
    // or an empty string when the link has no row.
    QString columna(qint32 link)
    {
        const QStringList f = filas(u"SELECT TIPO, Fecha1, FechaF, DESCR, ACUM2, ACUM3, ACUM4, "
                                    "stkABLE, stkADO FROM COLUMNA WHERE LINK = ?"_s,
                                    {link});
        return f.isEmpty() ? QString() : f.first();
    }
    // The kind becomes part of the column name, ACUM2 to ACUM4, so only 2, 3 and 4 may be passed.
    // A column name cannot be bound as a parameter, hence the arg() call, while the link is bound.
    bool marcado(qint32 link, int tipo)
    {
        return valor(u"SELECT ACUM%1 FROM COLUMNA WHERE LINK = ?"_s.arg(tipo), {link}).toBool();
    }
    // Works on copies because NuevoPeriodo writes the widened bounds back into its date arguments.
    // Callers of this helper see only the new number, or -1 on failure.
    qint32 nuevo(int tipo, const QDateTime &momento, bool stock = false)
    {
        QDateTime desde = momento, hasta = momento;
        return NuevoPeriodo(tipo, desde, hasta, stock, u"p"_s);
    }
    // Gives the number of the period of that kind holding the moment, or -1 if there is none; the
    // bounds and description that BuscarPeriodo fills in are dropped. For kind 5 it finds only a
    // period whose start and end are both this moment.
    qint32 buscar(int tipo, const QDateTime &momento)
    {
        QDateTime desde = momento, hasta = momento;
        QString descr;
        return BuscarPeriodo(tipo, desde, hasta, descr);
    }
    // A recordset on COLUMNA on period link, as the callers hand it over.
    Recordset fila(qint32 link)
    {
        Recordset rs = db.OpenRecordset(u"COLUMNA"_s);
        // Seek searches by the current index, so the index has to be chosen first.
        rs.setIndex(u"LINK"_s);
        rs.Seek(u"=", link);
        return rs;
    }
    using BaseTotales::fila;
};

TEST_F(Periodos, NuevoPeriodoNumeraTrasElMasAltoYEnsanchaLasFechas)
{
    // 10 January 2024 is a Wednesday, so both bounds must move: back to Monday the 8th and on to
    // the last second of Sunday the 14th.
    QDateTime desde = dia(2024, 1, 10, 13, 5), hasta = dia(2024, 1, 10, 18);
    EXPECT_EQ(NuevoPeriodo(2, desde, hasta, true, u"Semana #S"_s), 1);
    EXPECT_EQ(desde, dia(2024, 1, 8));
    EXPECT_EQ(hasta, dia(2024, 1, 14, 23, 59, 59));
    // The description is stored as given, "#S" included. The stock flag is set but stkADO starts
    // as Null, not 0, and none of the three accumulation marks is on.
    EXPECT_EQ(columna(1),
              u"2|2024-01-08T00:00:00.000|2024-01-14T23:59:59.000|Semana #S|0|0|0|"
              "true|-"_s);
    // With links 7, 2 and 1 in the table, the highest number is not the last one inserted. The
    // next period must be 8: neither the row count plus one (4) nor the last inserted plus one
    // (2).
    db.Execute(u"UPDATE COLUMNA SET LINK = 7"_s);
    periodo(2, 1, dia(2024, 1, 1), dia(2024, 1, 1, 23, 59, 59));
    periodo(1, 1, dia(2024, 1, 2), dia(2024, 1, 2, 23, 59, 59));
    // Kind 5 is not widened, so this period starts and ends at 09:15.
    EXPECT_EQ(nuevo(5, dia(2024, 1, 3, 9, 15)), 8);
    EXPECT_EQ(columna(8).section(u'|', 0, 2),
              u"5|2024-01-03T09:15:00.000|2024-01-03T09:15:00.000"_s);
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Periodos, NuevoPeriodoQueFallaAvisaYNoEscribeNada)
{
    QDateTime desde = dia(2024, 1, 10), hasta = desde;
    // The 51-character description makes the write fail. The caller gets -1 and the user one
    // message; no exception comes out.
    EXPECT_EQ(NuevoPeriodo(1, desde, hasta, false, QString(51, u'x')), -1);
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"0"_s});
    // The failing path must close its table too, or the count of open tables would stay above
    // zero.
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Periodos, BuscarPeriodoPorTipoYFechas)
{
    // Monday 11 March 2024 gets a day, the week that starts on it and a free period, so the start
    // date alone cannot tell them apart: the kind has to count.
    periodo(3, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
    periodo(4, 2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59));
    periodo(5, 5, dia(2024, 3, 11, 9), dia(2024, 3, 12, 9));
    db.Execute(u"UPDATE COLUMNA SET DESCR = 'Lunes' WHERE LINK = 3"_s);

    // The start is inside the day and the end is unset. The search first widens them to the bounds
    // of the kind, then looks for those bounds, and hands the end back.
    QDateTime desde = dia(2024, 3, 11, 17, 45), hasta;
    QString descr;
    EXPECT_EQ(BuscarPeriodo(1, desde, hasta, descr), 3);
    EXPECT_EQ(descr, u"Lunes"_s);
    EXPECT_EQ(hasta, dia(2024, 3, 11, 23, 59, 59));
    // The last hour of Sunday the 17th still belongs to the week that began on the 11th.
    EXPECT_EQ(buscar(2, dia(2024, 3, 17, 23)), 4);
    EXPECT_EQ(buscar(1, dia(2024, 3, 12)), -1);
    // A day and a week inside March do not stand in for the month itself.
    EXPECT_EQ(buscar(3, dia(2024, 3, 11)), -1);
    // Kind 5: both dates exactly.
    desde = dia(2024, 3, 11, 9), hasta = dia(2024, 3, 12, 9);
    EXPECT_EQ(BuscarPeriodo(5, desde, hasta, descr), 5);
    // One second more on the end is enough to miss, since kind 5 is compared without widening.
    hasta = dia(2024, 3, 12, 9, 0, 1);
    EXPECT_EQ(BuscarPeriodo(5, desde, hasta, descr), -1);
}

TEST_F(Periodos, BorrarPeriodoConSusFilasDeTodosLosTipos)
{
    periodo(3, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
    periodo(4, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59));
    // Both periods get rows in all six totals tables, so a delete that reaches too far shows up in
    // period 4.
    for (qint32 link : {3, 4}) {
        for (const char16_t *t : {u"TOTPLU", u"TOTGRT", u"TOTOPE", u"TOTDEP", u"TOTHOR"})
            fila(QString::fromUtf16(t), link, 1, 1, 1);
        filaHora(link, 1, 1, 10, 1, 1);
    }
    // A link without rows gives no line at all, so the single line "4|1" proves both that period 3
    // is empty and that period 4 kept its row.
    const QString cuenta = u"SELECT LINK, count(*) FROM %1 GROUP BY LINK ORDER BY LINK"_s;
    // Whatever the language: the operator-per-hour rows go too, or they
    // would come back when number 3 is used again.
    GLOB740::FijarIdioma(3);
    GLOB740::ConstantesIdioma();
    bool ok = false;
    // Kind 0 takes the rows of all kinds along with the period itself.
    BorrarPeriodo(3, 0, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(filas(u"SELECT LINK FROM COLUMNA"_s), QStringList{u"4"_s});
    for (const QString &t : {u"TOTPLU"_s, u"TOTHOR"_s, u"TOTOPHOR"_s})
        EXPECT_EQ(filas(cuenta.arg(t)), QStringList{u"4|1"_s}) << t.toStdString();

    // One kind alone; an unknown kind changes nothing.
    BorrarPeriodo(4, 15, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(filas(u"SELECT LINK FROM COLUMNA"_s), QStringList{u"4"_s});
    // A single kind removes the TOTPLU rows and also the period's row in COLUMNA, while rows of
    // the other kinds stay, as the TOTGRT check shows.
    BorrarPeriodo(4, 16, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"0"_s});
    EXPECT_EQ(filas(cuenta.arg(u"TOTPLU"_s)), QStringList{});
    EXPECT_EQ(filas(cuenta.arg(u"TOTGRT"_s)), QStringList{u"4|1"_s});

    // A missing period is no failure.
    ok = false;
    BorrarPeriodo(9, 0, ok);
    EXPECT_TRUE(ok);
}

TEST_F(Periodos, BorrarPeriodoDeSusFechas)
{
    periodo(3, 2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59));
    fila(u"TOTPLU"_s, 3, 1, 1, 1);
    filaHora(3, 1, 1, 10, 1, 1);
    // 20 March falls in the week of the 18th to the 24th, which does not exist. ok starts as true
    // here, so it tells nothing about whether a period was found.
    QDateTime desde = dia(2024, 3, 20), hasta;
    bool ok = true;
    BorrarPeriodoDe(2, desde, hasta, ok); // no such week: Ok left alone
    EXPECT_TRUE(ok);
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"1"_s});
    // Thursday the 14th is widened to the week of the 11th, which is period 3. ok is set to false
    // first so that the true must come from the call.
    desde = dia(2024, 3, 14);
    ok = false;
    BorrarPeriodoDe(2, desde, hasta, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(totales(), QStringList{});
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"0"_s});
}

TEST_F(Periodos, UnDiaSeAcumulaEnSuSemanaYSeDesacumula)
{
    const qint32 lunes = nuevo(1, dia(2024, 3, 11));
    // After the table come link, group, code and the counters CON, PES, IMP and SCO. filaHora
    // takes link, group, code, hour, CON and IMP.
    fila(u"TOTPLU"_s, lunes, 1, 10, 2, 500, 100, 0);
    filaHora(lunes, 1, 7, 10, 1, 100);
    {
        // The block ends the recordset's life before the results are read and before the open
        // tables are counted at the end.
        Recordset rs = fila(lunes);
        EXPECT_TRUE(AcumularPeriodo(2, rs));
    }
    const qint32 semana = buscar(2, dia(2024, 3, 11));
    // No week existed, so the accumulation made it, numbered after the day. Its description is
    // empty, which is why the expected text ends in a bar.
    ASSERT_GT(semana, lunes);
    EXPECT_EQ(columna(semana).section(u'|', 0, 3),
              u"2|2024-03-11T00:00:00.000|2024-03-17T23:59:59.000|"_s);
    EXPECT_TRUE(marcado(lunes, 2));
    const QString sql = u"SELECT CON, IMP FROM %1 WHERE LINK = ?"_s;
    EXPECT_EQ(filas(sql.arg(u"TOTPLU"_s), {semana}), QStringList{u"2|100"_s});
    EXPECT_EQ(filas(sql.arg(u"TOTOPHOR"_s), {semana}), QStringList{u"1|100"_s});
    // The mark is not looked at before adding: a second call adds again.
    {
        Recordset rs = fila(lunes);
        EXPECT_TRUE(AcumularPeriodo(2, rs));
    }
    EXPECT_EQ(filas(sql.arg(u"TOTPLU"_s), {semana}), QStringList{u"4|200"_s});

    {
        Recordset rs = fila(lunes);
        EXPECT_TRUE(DesacumularPeriodo(2, rs));
        // The first call clears the mark in the row this same recordset stands on, so the second
        // sees it gone and refuses.
        EXPECT_FALSE(DesacumularPeriodo(2, rs)); // the mark is gone
    }
    EXPECT_FALSE(marcado(lunes, 2));
    // Two additions gave 4 and 200; one removal takes off 2 and 100. The mark is a yes or no, not
    // a count, so what the second addition left can no longer be taken out through it.
    EXPECT_EQ(filas(sql.arg(u"TOTPLU"_s), {semana}), QStringList{u"2|100"_s});
    EXPECT_EQ(filas(sql.arg(u"TOTOPHOR"_s), {semana}), QStringList{u"1|100"_s});
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Periodos, LoQueNoCabeEnUnSoloContenedorNoSeAcumula)
{
    // A week across the end of February; a week into weeks; kinds that
    // hold nothing.
    const qint32 semana = nuevo(2, dia(2024, 2, 28));
    // The week runs from 26 February to 3 March, so no single month holds it, but the year 2024
    // does.
    fila(u"TOTPLU"_s, semana, 1, 10, 2);
    Recordset rs = fila(semana);
    EXPECT_FALSE(AcumularPeriodo(3, rs));
    EXPECT_FALSE(AcumularPeriodo(2, rs));
    EXPECT_FALSE(AcumularPeriodo(1, rs));
    EXPECT_FALSE(AcumularPeriodo(5, rs));
    EXPECT_TRUE(AcumularPeriodo(4, rs));
    EXPECT_FALSE(marcado(semana, 3));
    // Only the week and the year exist: the refused calls made no container either.
    EXPECT_EQ(filas(u"SELECT TIPO FROM COLUMNA ORDER BY LINK"_s), (QStringList{u"2"_s, u"4"_s}));

    // Not marked: nothing to take out.
    const qint32 dia1 = nuevo(1, dia(2024, 3, 1));
    fila(u"TOTPLU"_s, dia1, 1, 10, 2);
    // 1 March lies in the week already stored above, so a container to subtract from does exist.
    // Only the missing mark stops the removal.
    const QStringList ahora = totales();
    Recordset r1 = fila(dia1);
    EXPECT_FALSE(DesacumularPeriodo(2, r1));
    EXPECT_EQ(totales(), ahora);
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"3"_s});
}

TEST_F(Periodos, UnaFusionQueFallaSeDeshaceYSeAvisa)
{
    const qint32 lunes = nuevo(1, dia(2024, 3, 11));
    fila(u"TOTPLU"_s, lunes, 1, 10, 2);
    filaHora(lunes, 1, 7, 10, 1, 100);
    // The trigger lets the TOTPLU part of the merge go through and fails it later, at the
    // operator-per-hour rows, so there is work to undo.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTOPHOR BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    Recordset rs = fila(lunes);
    // The database error does not reach the caller: it becomes false and one message, with the
    // mark left off.
    EXPECT_FALSE(AcumularPeriodo(2, rs));
    EXPECT_FALSE(marcado(lunes, 2));
    EXPECT_EQ(guion.preguntas().size(), 1);
    // The week was to be made in the merge's commit: none is left behind.
    EXPECT_LT(buscar(2, dia(2024, 3, 11)), 0);
    EXPECT_EQ(filas(u"SELECT count(*) FROM COLUMNA"_s), QStringList{u"1"_s});
    // The transaction must be closed after the failure, or later writes would land inside it.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(Periodos, DeshacerYRehacerTodoAplicaElStockUnaVez)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    const qint32 lunes = nuevo(1, dia(2024, 3, 11), true);
    fila(u"TOTPLU"_s, lunes, 1, 10, 2, 500, 100, 0);
    // Pretends the stock was applied three times, so that taking it back has to undo all three and
    // not just one.
    db.Execute(u"UPDATE COLUMNA SET stkADO = 3 WHERE LINK = ?"_s, {lunes});
    // These variables go both ways: they tell AcumularTodo what to do and come back with what was
    // done. Stock enters as 0, so it is not asked for.
    bool semana = true, mes = true, anno = true;
    int stock = 0;
    AcumularTodo(lunes, semana, mes, anno, stock);
    EXPECT_TRUE(semana && mes && anno);
    EXPECT_EQ(stock, 0);
    // Kinds above 1 are the containers; the day's own row is left out. The order by kind gives
    // week, month, year.
    const QString enContenedores = u"SELECT C.TIPO, T.CON FROM TOTPLU AS T JOIN COLUMNA AS C ON "
                                   "C.LINK = T.LINK WHERE C.TIPO > 1 ORDER BY C.TIPO"_s;
    EXPECT_EQ(filas(enContenedores), (QStringList{u"2|2"_s, u"3|2"_s, u"4|2"_s}));

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        almacenes.llamadas.clear();
        // DesacumularTodo reports what it took out in the same variables, whatever they held:
        // stock goes in as 0 the first time and comes back as -1. Passing them on unchanged to
        // AcumularTodo puts back just that.
        DesacumularTodo(lunes, semana, mes, anno, stock);
        EXPECT_TRUE(semana && mes && anno);
        EXPECT_EQ(stock, -1);
        // The containers keep their rows with zero counters; nothing is deleted.
        EXPECT_EQ(filas(enContenedores), (QStringList{u"2|0"_s, u"3|0"_s, u"4|0"_s}));
        EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = ?"_s, {lunes}).toInt(), 0);
        AcumularTodo(lunes, semana, mes, anno, stock);
        EXPECT_TRUE(semana && mes && anno);
        EXPECT_EQ(stock, -1);
        EXPECT_EQ(filas(enContenedores), (QStringList{u"2|2"_s, u"3|2"_s, u"4|2"_s}));
        EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = ?"_s, {lunes}).toInt(), 1);
        // The first round takes back 3 applications and makes 1, so the second has only 1 to take
        // back. The stock thus ends up applied once, however often the pair is repeated.
        EXPECT_EQ(
            almacenes.llamadas,
            (QStringList{u"%1:%2"_s.arg(lunes).arg(vez == 0 ? -3 : -1), u"%1:1"_s.arg(lunes)}));
    }
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Periodos, SinAlmacenesNiPeriodoNoSeTocaElStock)
{
    const qint32 lunes = nuevo(1, dia(2024, 3, 11), true);
    // Only stock is asked for, so nothing but the missing collection decides the outcome.
    bool semana = false, mes = false, anno = false;
    int stock = -1;
    // No warehouse collection yet: no stock, no error.
    AcumularTodo(lunes, semana, mes, anno, stock);
    EXPECT_EQ(stock, 0);
    DesacumularTodo(lunes, semana, mes, anno, stock);
    EXPECT_EQ(stock, 0);
    // The stock count is still Null, as on a new period: neither call wrote it.
    EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = ?"_s, {lunes}), QVariant());

    // A missing period leaves every argument as it was.
    semana = true, mes = false, anno = true, stock = -2;
    AcumularTodo(99, semana, mes, anno, stock);
    EXPECT_TRUE(semana && !mes && anno);
    EXPECT_EQ(stock, -2);
    // Unlike AcumularTodo, this call clears its results even when the period does not exist, so a
    // later redo with them would have nothing to do.
    DesacumularTodo(99, semana, mes, anno, stock);
    EXPECT_TRUE(!semana && !mes && !anno);
    EXPECT_EQ(stock, 0);
}

} // namespace
