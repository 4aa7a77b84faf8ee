// The operations on the periods selected in the browser: the check before
// accumulating, accumulation and its undo, the sum into one period and the
// stock application, silent and with the user's answers.

#include "BaseTotales.h"

#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "OperacionesPeriodos.h"
#include "Periodos.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

// Runs the period operations on the test database and compares the rows they leave. A period is a
// row of COLUMNA and its totals are the rows of TOTPLU and TOTGRT with the same LINK, so the tests
// write such rows, call op with a list of links and read the result back with the helpers here.
// AcumularEn, SumarSelec and StockSelec take silence as their first argument; when it is false,
// the answers must be queued in guion before the call, in the order in which the questions come.
// The outcome arrives in the reference r, apart from what a call returns.
class Operaciones : public BaseTotales
{
protected:
    // A period with its mark of kind marca set (0: none).
    void
    periodo(qint32 link, int tipo, const QDateTime &desde, const QDateTime &hasta, int marca = 0)
    {
        // The qualifier is needed: this overload hides the inherited one and has a default for
        // marca, so a plain call with four arguments would call itself without end.
        BaseTotales::periodo(link, tipo, desde, hasta);
        // A column name cannot be a bound parameter, so the kind is put into the text: marca 2
        // sets ACUM2, the mark of a period already accumulated into its week.
        if (marca)
            db.Execute(u"UPDATE COLUMNA SET ACUM%1 = 1 WHERE LINK = ?"_s.arg(marca), {link});
    }
    // Writes day d of March 2024 as a period of kind 1, from 00:00:00 to 23:59:59. The link is
    // independent of the day.
    void unDia(qint32 link, int d, int marca = 0)
    {
        periodo(
            link, 1, BaseTotales::dia(2024, 3, d), BaseTotales::dia(2024, 3, d, 23, 59, 59), marca);
    }
    // The column has three states the tests tell apart: null while nothing was decided, false, and
    // true for a period that may go to stock.
    void stock(qint32 link, const QVariant &able)
    {
        db.Execute(u"UPDATE COLUMNA SET stkABLE = ? WHERE LINK = ?"_s, {able, link});
    }
    // Gives the row as one string with its fields joined by bars, a null shown as a dash, or an
    // empty string when the period does not exist.
    QString columna(qint32 link)
    {
        const QStringList f = filas(u"SELECT TIPO, Fecha1, FechaF, DESCR, ACUM2, stkABLE, stkADO "
                                    "FROM COLUMNA WHERE LINK = ?"_s,
                                    {link});
        return f.isEmpty() ? QString() : f.first();
    }
    // Gives one "code|count" string for each row, so article 10 with a count of 5 reads "10|5".
    // The order by code makes the lists comparable.
    QStringList plu(qint32 link)
    {
        return filas(u"SELECT CODI, CON FROM TOTPLU WHERE LINK = ? ORDER BY CODI"_s, {link});
    }

    // GoogleTest builds a new fixture for each test, so a ConfirmarSuma set in one test does not
    // reach the next.
    OperacionesPeriodos op;
};

// The check answers 0 when nothing stands in the way, 1 when another period that overlaps is
// already accumulated into the same kind, and 2 when the period itself is.
TEST_F(Operaciones, EstadoAcumuladoBuscaPeriodosSolapadosYaAcumulados)
{
    struct Per
    {
        qint32 link;
        int tipo;
        QDateTime desde, hasta;
        int marca;
    };
    struct Caso
    {
        const char *nombre;
        QList<Per> periodos; // the first is the one checked
        // The kind of period to accumulate into, which selects the ACUM mark that counts: 2 for
        // the week, 3 for the month.
        int tipo;
        int esperado;
    };
    const auto d = [](int m, int dd, int h = 0, int mi = 0, int s = 0) {
        return BaseTotales::dia(2024, m, dd, h, mi, s);
    };
    // 11 March 2024 is a Monday. A day ends at its last second, not at the next midnight, so
    // consecutive days share no instant.
    const QDateTime lunes = d(3, 11), finLunes = d(3, 11, 23, 59, 59);
    const QDateTime martes = d(3, 12), finMartes = d(3, 12, 23, 59, 59);
    // Sharing one instant is no overlap: in the case of periods that only touch, one ends at
    // Tuesday 00:00:00, where the checked day starts, and the other starts at 23:59:59, where it
    // ends, and the answer is 0. In the last two cases the week of 4 to 10 March counts for 5
    // March, while the week from 26 February to 3 March does not count for 1 March, since it
    // starts in the month before.
    const Caso casos[] = {
        {"nada acumulado", {{1, 1, lunes, finLunes, 0}}, 2, 0},
        {"el mismo periodo ya acumulado", {{1, 1, lunes, finLunes, 2}}, 2, 2},
        {"otro que empieza dentro",
         {{1, 1, lunes, finLunes, 0}, {2, 5, d(3, 11, 12), d(3, 12, 12), 2}},
         2,
         1},
        {"otro que empezó antes y sigue",
         {{1, 1, martes, finMartes, 0}, {2, 5, d(3, 11, 12), d(3, 12, 12), 2}},
         2,
         1},
        {"otros que solo tocan",
         {{1, 1, martes, finMartes, 0},
          {2, 5, lunes, martes, 2},
          {3, 5, finMartes, d(3, 13, 12), 2}},
         2,
         0},
        {"otro acumulado en otro tipo",
         {{1, 1, lunes, finLunes, 0}, {2, 5, d(3, 11, 12), d(3, 12, 12), 3}},
         2,
         0},
        {"semana del mes acumulada en el mes",
         {{1, 1, d(3, 5), d(3, 5, 23, 59, 59), 0}, {2, 2, d(3, 4), d(3, 10, 23, 59, 59), 3}},
         3,
         1},
        {"semana que empieza antes del mes",
         {{1, 1, d(3, 1), d(3, 1, 23, 59, 59), 0}, {2, 2, d(2, 26), d(3, 3, 23, 59, 59), 3}},
         3,
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases use the same links again, so the periods of the previous one must go first.
        db.Execute(u"DELETE FROM COLUMNA"_s);
        for (const Per &p : c.periodos)
            periodo(p.link, p.tipo, p.desde, p.hasta, p.marca);
        const Per &p = c.periodos.first();
        EXPECT_EQ(EstadoAcumulado(1, p.desde, p.hasta, c.tipo), c.esperado);
    }
    // The counter back at zero shows that the checks closed the tables they opened.
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Operaciones, AcumularEnSilencioSaltaLoAcumuladoYNoSeParaPorSolapes)
{
    unDia(1, 11);
    // Both days lie in the week of 11 to 17 March, so they share one destination.
    unDia(2, 12);
    // Accumulated into its week, and overlapping day 2.
    periodo(3, 5, dia(2024, 3, 12, 6), dia(2024, 3, 13), 2);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    bool r = false;
    op.AcumularEn(true, 2, {1}, r);
    EXPECT_TRUE(r);
    // Day 1 is in the list again but already carries its mark, so only day 2 is added: 2 + 3 = 5.
    // Adding day 1 twice would give 7. The overlap of day 2 with period 3 does not stop a silent
    // call.
    op.AcumularEn(true, 2, {1, 2}, r);
    EXPECT_TRUE(r);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    // The operation made the week itself, so its link is looked up by kind.
    const QVariant semana = valor(u"SELECT LINK FROM COLUMNA WHERE TIPO = 2"_s);
    EXPECT_EQ(plu(semana.toInt()), QStringList{u"10|5"_s});
    EXPECT_EQ(valor(u"SELECT ACUM2 FROM COLUMNA WHERE LINK = 2"_s).toBool(), true);

    // A period that does not lie within one week cannot go into it.
    periodo(9, 5, dia(2024, 3, 15), dia(2024, 3, 19));
    // Friday 15 to Tuesday 19 March crosses the end of the week on Sunday 17. The flag is still
    // true from the call before, so the false comes from this one.
    op.AcumularEn(true, 2, {9}, r);
    EXPECT_FALSE(r);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Operaciones, AcumularEnAvisaDeLoAcumuladoYPreguntaPorLosSolapes)
{
    unDia(1, 11, 2);
    unDia(2, 12);
    periodo(3, 5, dia(2024, 3, 12, 6), dia(2024, 3, 13), 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    // The answers follow the order of the links: OK closes the notice that day 1 is already
    // accumulated, No refuses day 2 because of its overlap with period 3.
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbNo);
    bool r = false;
    op.AcumularEn(false, 2, {1, 2}, r);
    // A refusal by the user is not a failure, so the flag ends true although nothing was
    // accumulated.
    EXPECT_TRUE(r);
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10311));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbCritical);
    EXPECT_EQ(guion.preguntas()[1].texto, GLOB740::CargaTexto(10312));
    EXPECT_EQ(guion.preguntas()[1].estilo, Dialogos::vbYesNo + Dialogos::vbExclamation);
    // With day 1 skipped and day 2 refused, no empty week is left behind.
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA WHERE TIPO = 2"_s).toInt(), 0);

    // The same overlap, now accepted: the week is made and takes the 3 of day 2.
    guion.responder(Dialogos::vbYes);
    op.AcumularEn(false, 2, {2}, r);
    EXPECT_TRUE(r);
    EXPECT_EQ(plu(valor(u"SELECT LINK FROM COLUMNA WHERE TIPO = 2"_s).toInt()),
              QStringList{u"10|3"_s});
}

TEST_F(Operaciones, DesacumularDaElResultadoDelUltimo)
{
    unDia(1, 11);
    unDia(2, 12);
    bool r = false;
    op.AcumularEn(true, 2, {1}, r);
    ASSERT_TRUE(r);
    // Day 2 was never accumulated: its undo fails, and it is the last.
    op.DesacumularDe(2, {1, 2}, r);
    // The flag tells only about the last link: the undo of day 1 succeeded, as its cleared mark
    // shows, yet the result is false.
    EXPECT_FALSE(r);
    EXPECT_FALSE(valor(u"SELECT ACUM2 FROM COLUMNA WHERE LINK = 1"_s).toBool());
    // Day 1 has to be accumulated again, or the next call would have nothing to undo. There the
    // failing day comes first and the flag ends true.
    op.AcumularEn(true, 2, {1}, r);
    op.DesacumularDe(2, {2, 1}, r);
    EXPECT_TRUE(r);
}

TEST_F(Operaciones, SumaEnSilencio)
{
    // Friday and the next Monday.
    unDia(1, 8);
    unDia(2, 11);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    fila(u"TOTGRT"_s, 2, 1, 1, 7);
    // A snapshot of the totals, to show that summing a period into itself does not double them.
    const QStringList antes = totales();
    bool r = false;

    // The destination alone: it is its own day, nothing is added.
    EXPECT_EQ(op.SumarSelec(true, {1}, r), 1);
    EXPECT_TRUE(r);
    EXPECT_EQ(totales(), antes);
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 2);

    // The two days are no one period: kind 5 from the first start
    // to the last end, made for the sum, not for stock.
    EXPECT_EQ(op.SumarSelec(true, {2, 1}, r), 5);
    EXPECT_TRUE(r);
    // Monday was given first, yet the interval starts on Friday: the bounds come from the dates,
    // not from the order of the links. After the dates come an empty description, no week mark,
    // false for stock and a null stkADO.
    EXPECT_EQ(columna(3), u"5|2024-03-08T00:00:00.000|2024-03-11T23:59:59.000||0|false|-"_s);
    EXPECT_EQ(plu(3), QStringList{u"10|5"_s});
    EXPECT_EQ(valor(u"SELECT CON FROM TOTGRT WHERE LINK = 3"_s).toInt(), 7);
    // The summed periods stay.
    EXPECT_EQ(plu(1), QStringList{u"10|2"_s});
    EXPECT_TRUE(guion.preguntas().isEmpty());

    // Again: the period now exists and takes the sum once more.
    EXPECT_EQ(op.SumarSelec(true, {1, 2}, r), 5);
    // The reversed selection gives the same interval and so finds period 3 again: 5 + 2 + 3 = 10.
    EXPECT_EQ(plu(3), QStringList{u"10|10"_s});
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 3);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Operaciones, SumaDaUnTipoSoloSiElIntervaloEsEsePeriodoEntero)
{
    struct Caso
    {
        const char *nombre;
        QList<int> dias; // days of March 2024, each a day period
        int tipo;
        QDateTime desde, hasta;
    };
    // Wednesday 13 to Tuesday 19 spans seven days but is not a week from Monday to Sunday, so its
    // kind is 5, as for Monday to Wednesday. Only the days 11 to 17 give kind 2.
    const Caso casos[] = {
        {"un dia", {12}, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59)},
        {"lunes a miercoles", {11, 12, 13}, 5, dia(2024, 3, 11), dia(2024, 3, 13, 23, 59, 59)},
        {"la semana entera",
         {11, 12, 13, 14, 15, 16, 17},
         2,
         dia(2024, 3, 11),
         dia(2024, 3, 17, 23, 59, 59)},
        {"miercoles a martes", {13, 19}, 5, dia(2024, 3, 13), dia(2024, 3, 19, 23, 59, 59)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db.Execute(u"DELETE FROM COLUMNA"_s);
        db.Execute(u"DELETE FROM TOTPLU"_s);
        QList<qint32> links;
        for (int d : c.dias) {
            // The day number is also the link, so the list of days serves to name the source
            // periods later.
            unDia(d, d);
            fila(u"TOTPLU"_s, d, 1, 10, 1, 1100);
            links.append(d);
        }
        bool r = false;
        EXPECT_EQ(op.SumarSelec(true, links, r), c.tipo);
        EXPECT_TRUE(r);
        // The destination: the day itself, or the one period made for the sum.
        QStringList dias;
        for (int d : c.dias)
            dias.append(QString::number(d));
        // The text is appended right after "C.", which qualifies LINK, a column both joined tables
        // have. For the days 13 and 19 it becomes C.LINK NOT IN (13,19), leaving the period made
        // by the sum.
        const QString donde = c.dias.size() == 1 ? u"LINK = %1"_s.arg(c.dias.first())
                                                 : u"LINK NOT IN (%1)"_s.arg(dias.join(u','));
        // Each day brings a count of 1 and 1100 in PES, so three days must give 3 and 3300, and
        // the single day keeps its own 1 and 1100.
        EXPECT_EQ(filas(u"SELECT C.TIPO, C.FECHA1, C.FECHAF, P.CON, P.PES FROM COLUMNA C "
                        "JOIN TOTPLU P ON P.LINK = C.LINK WHERE C."_s +
                        donde),
                  QStringList{u"%1|%2|%3|%4|%5"_s.arg(c.tipo)
                                  .arg(c.desde.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s),
                                       c.hasta.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s))
                                  .arg(c.dias.size())
                                  .arg(c.dias.size() * 1100)});
    }

    // The three days summed are no week: accumulating them into their week
    // afterwards counts each once.
    db.Execute(u"DELETE FROM COLUMNA"_s);
    db.Execute(u"DELETE FROM TOTPLU"_s);
    for (int d : {11, 12, 13}) {
        unDia(d, d);
        fila(u"TOTPLU"_s, d, 1, 10, 1, 1100);
    }
    bool r = false;
    // The sum makes a period of kind 5 that already holds 3 and 3300. Had it been taken for the
    // week, the accumulation that follows would add the days to it again and give 6 and 6600.
    op.SumarSelec(true, {11, 12, 13}, r);
    op.AcumularEn(true, 2, {11, 12, 13}, r);
    EXPECT_TRUE(r);
    EXPECT_EQ(filas(u"SELECT P.CON, P.PES FROM TOTPLU P JOIN COLUMNA C ON C.LINK = P.LINK "
                    "WHERE C.TIPO = 2"_s),
              QStringList{u"3|3300"_s});
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Operaciones, SumaSinDestinoOQueFallaNoEscribeNada)
{
    // Friday and the next Monday.
    unDia(1, 8);
    unDia(2, 11);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 11, 3);
    // Starts true, so that the false expected below must have been written by the call.
    bool r = true;
    EXPECT_EQ(op.SumarSelec(true, {}, r), 0);
    EXPECT_FALSE(r);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_EQ(op.SumarSelec(false, {}, r), 0);
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10345)});

    // The destination cannot be made.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON COLUMNA BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    const QStringList antes = totales();
    r = true;
    EXPECT_EQ(op.SumarSelec(true, {1, 2}, r), 0);
    EXPECT_FALSE(r);
    EXPECT_EQ(totales(), antes);
    // A destination not yet made has the link -1, so rows below 1 would be totals written without
    // a period.
    EXPECT_EQ(valor(u"SELECT count(*) FROM TOTPLU WHERE LINK < 1"_s).toInt(), 0);

    // Confirmed, the destination cannot be made either (its message shown).
    op.ConfirmarSuma = [](DestinoSuma &d) {
        // Keeps the destination as one still to be made and accepts it, so the sum must insert it
        // and meets the trigger.
        d.Link = -1;
        return true;
    };
    r = true;
    EXPECT_EQ(op.SumarSelec(false, {1, 2}, r), 0);
    EXPECT_FALSE(r);
    EXPECT_EQ(totales(), antes);

    // The merge fails half-way: the destination keeps its former totals.
    db.Execute(u"DROP TRIGGER rechazo"_s);
    // This period has exactly the interval of the sum, so it is found as the destination and the
    // trigger on COLUMNA is no longer what fails.
    periodo(9, 5, dia(2024, 3, 8), dia(2024, 3, 11, 23, 59, 59));
    fila(u"TOTPLU"_s, 9, 1, 10, 1);
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTPLU BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    r = true;
    // The return value still gives the kind of the destination; only the flag tells that the merge
    // failed.
    EXPECT_EQ(op.SumarSelec(true, {1, 2}, r), 5);
    EXPECT_FALSE(r);
    // Neither the 2 of article 10 nor the new article 11 stays, so the merge is undone as a whole.
    EXPECT_EQ(plu(9), QStringList{u"10|1"_s});
    // A transaction left open would take in the writes that follow.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);

    // With no destination yet, the failed merge leaves no empty one.
    db.Execute(u"DELETE FROM TOTPLU WHERE LINK = 9"_s);
    db.Execute(u"DELETE FROM COLUMNA WHERE LINK = 9"_s);
    r = true;
    op.SumarSelec(true, {1, 2}, r);
    EXPECT_FALSE(r);
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 2);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(Operaciones, SumaConfirmadaOCancelada)
{
    // Friday and the next Monday.
    unDia(1, 8);
    unDia(2, 11);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    DestinoSuma visto;
    bool aceptar = false;
    // The confirmation gives the description of a new destination; the
    // sum makes it in its own commit.
    op.ConfirmarSuma = [&](DestinoSuma &d) {
        // The copy is taken before the description is filled in, so visto shows what the sum
        // offered.
        visto = d;
        if (aceptar && d.Link < 1)
            d.Descr = u"suma"_s;
        return aceptar;
    };
    const QStringList antes = totales();
    bool r = false;
    EXPECT_EQ(op.SumarSelec(false, {1, 2}, r), 0);
    // Cancelling returns 0 like a failure, but leaves the flag true; the two are told apart by it.
    EXPECT_TRUE(r);
    EXPECT_EQ(totales(), antes);
    EXPECT_EQ(visto.Tipo, 5);
    EXPECT_EQ(visto.Desde, dia(2024, 3, 8));
    EXPECT_EQ(visto.Hasta, dia(2024, 3, 11, 23, 59, 59));
    EXPECT_EQ(visto.Link, -1);

    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 2);

    // Accepted, but the merge fails: no destination is left behind.
    aceptar = true;
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTPLU BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    op.SumarSelec(false, {1, 2}, r);
    EXPECT_FALSE(r);
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 2);
    db.Execute(u"DROP TRIGGER rechazo"_s);

    EXPECT_EQ(op.SumarSelec(false, {1, 2}, r), 5);
    EXPECT_TRUE(r);
    EXPECT_EQ(plu(3), QStringList{u"10|5"_s});
    // The next time it exists and comes with its description.
    aceptar = false;
    op.SumarSelec(false, {1, 2}, r);
    // The accepted sum gave the period its link, so the offer now carries 3 instead of -1, and the
    // callback leaves its description alone.
    EXPECT_EQ(visto.Link, 3);
    EXPECT_EQ(visto.Descr, u"suma"_s);
}

TEST_F(Operaciones, StockEnSilencioSaltaLoNoProcesable)
{
    AlmacenesDePrueba almacenes(db);
    // The operation reaches the warehouses through this global, so it must be set before
    // StockSelec is called.
    GLOB740::LosAlmacenes = &almacenes;
    unDia(1, 11);
    unDia(2, 12);
    stock(2, true);
    struct Caso
    {
        QList<qint32> links;
        bool esperado;
        QStringList llamadas;
    };
    // Period 1 is not marked for stock and is skipped, which counts as false. The flag follows the
    // last link: {1, 2} ends true, {2, 1} ends false although period 2 was applied. A call is
    // noted as the link and a sign, 1 to apply and -1 to undo.
    const Caso casos[] = {
        {{1}, false, {}},
        {{1, 2}, true, {u"2:1"_s}},
        {{2, 1}, false, {u"2:1"_s}},
    };
    for (const Caso &c : casos) {
        almacenes.llamadas.clear();
        // Starts as the opposite of what is expected, so a call that never set it would be
        // noticed.
        bool r = !c.esperado;
        EXPECT_TRUE(op.StockSelec(true, false, c.links, r));
        EXPECT_EQ(r, c.esperado) << c.links.size();
        EXPECT_EQ(almacenes.llamadas, c.llamadas);
    }
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_EQ(columna(1), u"1|2024-03-11T00:00:00.000|2024-03-11T23:59:59.000|x|0|-|-"_s);
}

TEST_F(Operaciones, StockPreguntaYProcesaLoNoMarcadoSiSeQuiere)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    unDia(1, 11);
    unDia(2, 12);
    stock(2, true);
    bool r = false;

    // Cancel at the question: nothing.
    guion.responder(Dialogos::vbCancel);
    // False means that the process did not start; the flag stays true because cancelling is no
    // failure.
    EXPECT_FALSE(op.StockSelec(false, false, {1, 2}, r));
    EXPECT_TRUE(r);
    EXPECT_EQ(guion.textos().last(),
              GLOB740::CargaTexto(10346) + GLOB740::CargaTexto(10347) + u'\n' +
                  GLOB740::CargaTexto(10350));
    EXPECT_TRUE(almacenes.llamadas.isEmpty());

    // Period 1 is left when the user cancels the process.
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbCancel);
    // OK answers the opening question and Cancel the one about period 1. Period 2 is marked, so it
    // is applied first and asks nothing.
    EXPECT_TRUE(op.StockSelec(false, false, {2, 1}, r));
    EXPECT_TRUE(r);
    EXPECT_EQ(guion.preguntas().last().clase, kNoStkBleDecide);
    EXPECT_EQ(almacenes.llamadas, QStringList{u"2:1"_s});

    // Processed anyway: marked for stock and applied.
    almacenes.llamadas.clear();
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    EXPECT_TRUE(op.StockSelec(false, false, {1}, r));
    EXPECT_TRUE(r);
    EXPECT_EQ(almacenes.llamadas, QStringList{u"1:1"_s});
    EXPECT_EQ(columna(1), u"1|2024-03-11T00:00:00.000|2024-03-11T23:59:59.000|x|0|true|1"_s);

    // The undo asks its own question and takes it back.
    almacenes.llamadas.clear();
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(op.StockSelec(false, true, {1}, r));
    EXPECT_EQ(guion.textos().last(),
              GLOB740::CargaTexto(10348) + GLOB740::CargaTexto(10349) + u'\n' +
                  GLOB740::CargaTexto(10350));
    // The second argument asks for the undo, which reaches the warehouses with the sign reversed.
    EXPECT_EQ(almacenes.llamadas, QStringList{u"1:-1"_s});
    // No queued answer is left over, so as many questions were asked as were expected.
    EXPECT_EQ(guion.pendientes(), 0);
}

TEST_F(Operaciones, StockQueNoSeAplicaNoDejaMarcaNiSeAplicaSinAlmacenes)
{
    class Rechazo : public DescuentoVentas
    {
    public:
        bool DescontarVenta(qint32, qint16) override { return false; }
    } rechazo;
    GLOB740::LosAlmacenes = &rechazo;
    unDia(1, 11);
    unDia(2, 12);
    stock(2, true);
    bool r = true;
    // The second OK agrees to process period 1 although it is not marked, which is what would set
    // its mark.
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    EXPECT_TRUE(op.StockSelec(false, false, {1}, r));
    EXPECT_FALSE(r);
    // The mark goes back to null when the warehouses refuse, so the period can be asked about
    // again.
    EXPECT_EQ(valor(u"SELECT stkABLE FROM COLUMNA WHERE LINK = 1"_s), QVariant());
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);

    // No warehouses: no stock question, and nothing can be applied.
    GLOB740::LosAlmacenes = nullptr;
    const qsizetype antes = guion.preguntas().size();
    guion.responder(Dialogos::vbOK);
    r = true;
    EXPECT_TRUE(op.StockSelec(false, false, {1}, r));
    EXPECT_TRUE(r);
    // Only the opening question is added. With warehouses, the unmarked period 1 would have
    // brought a second one.
    EXPECT_EQ(guion.preguntas().size(), antes + 1);
    r = true;
    EXPECT_TRUE(op.StockSelec(true, false, {2}, r));
    // Period 2 is marked for stock, so here the missing warehouses make it fail, whereas the
    // unmarked period 1 was passed over with the flag true.
    EXPECT_FALSE(r);

    // No selection.
    EXPECT_FALSE(op.StockSelec(false, false, {}, r));
    // An empty selection counts as a failure, unlike a cancelled question, which also returns
    // false but leaves the flag true.
    EXPECT_FALSE(r);
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10345));
}

} // namespace
