// The period editor's logic: reading an entry and its checks, writing the
// pending entries, reading the period's dates, and the save of a period
// with its entries in one transaction that keeps its week, month, year and
// stock right.

#include "BaseTotales.h"

#include "ConLocale.h"
#include "EdicionPeriodo.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Textos.h"
#include "Periodos.h"

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

// Runs the period editor's functions without its window: texts become entries through LeerEntrada,
// GrabarEntradas or GrabarPeriodo writes them, and the tests compare the resulting rows as text.
// The currency index is process-wide and changes how amounts are stored, so each test that depends
// on it sets it and the fixture puts it back.
class EdicionPeriodo : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        antes = GLOB740::ixMonedaNativa;
    }
    void TearDown() override
    {
        GLOB740::ixMonedaNativa = antes;
        BaseTotales::TearDown();
    }

    // An entry of group 1 read as the window reads it.
    static EntradaManual entrada(int tipo,
                                 const QString &codigo,
                                 const QString &con,
                                 const QString &pes = {},
                                 const QString &imp = {},
                                 int signo = 1,
                                 const QString &hora = {})
    {
        // The amount text fills both Imp and Dct, which is why SCO equals IMP in the rows these
        // entries produce. The check is an EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        TextosEntrada t;
        t.Grupo = 1;
        t.Codigo = codigo;
        t.Hora = hora;
        t.Con = con;
        t.Pes = pes;
        t.Imp = imp;
        t.Dct = imp;
        EntradaManual e;
        EXPECT_EQ(LeerEntrada(tipo, t, signo, e), 0);
        return e;
    }
    QStringList plu(qint32 link)
    {
        return filas(u"SELECT CODI, CON, PES, IMP, SCO FROM TOTPLU WHERE LINK = ? ORDER BY CODI"_s,
                     {link});
    }
    // A missing period gives an empty string, so a comparison fails cleanly instead of reading the
    // first item of an empty list.
    QString columna(qint32 link)
    {
        const QStringList f = filas(
            u"SELECT TIPO, Fecha1, FechaF, ACUM2, stkABLE, stkADO FROM COLUMNA WHERE LINK = ?"_s,
            {link});
        return f.isEmpty() ? QString() : f.first();
    }
    // Totals and COLUMNA together, including the accumulation flags and the stock count, so that
    // one comparison shows whether a failed save left anything behind.
    QStringList todo() { return totales() + filas(u"SELECT * FROM COLUMNA ORDER BY LINK"_s); }

    // The cases type decimals with a comma, as in "1,5", so this region has to be in force while
    // they are read.
    ConLocale region{kEspana};
    quint8 antes = 0;
};

TEST_F(EdicionPeriodo, LasEntradasSeSumanEnSusFilas)
{
    struct Caso
    {
        const char *nombre;
        int moneda;
        int tipo;
        QList<EntradaManual> entradas;
        QString tabla;
        QStringList esperado; // CODI[|HORA]|CON|PES|IMP|SCO
    };
    // With currency 1 amounts are stored in hundredths: 2,35 and 1 make 235 + 100 = 335. Weights
    // are stored in thousandths: 1,5 and 0,25 make 1500 + 250 = 1750. Codes "0000010" and "10" are
    // the same key, so both entries fall in one row. All entries are read here, before the loop
    // sets each case's currency, so the scaling of the amount has to happen when they are written.
    const Caso casos[] = {
        {"dos entradas de un PLU se suman",
         1,
         16,
         {entrada(16, u"0000010"_s, u"2"_s, u"1,5"_s, u"2,35"_s),
          entrada(16, u"10"_s, u"1"_s, u"0,25"_s, u"1"_s)},
         u"TOTPLU"_s,
         {u"10|3|1750|335|335"_s}},
        {"sumar y restar lo mismo no deja fila",
         1,
         16,
         {entrada(16, u"10"_s, u"2"_s, u"1,5"_s, u"2,35"_s),
          entrada(16, u"10"_s, u"2"_s, u"1,5"_s, u"2,35"_s, -1)},
         u"TOTPLU"_s,
         {}},
        {"restar de una fila que no hay la deja en negativo",
         1,
         16,
         {entrada(16, u"12"_s, u"3"_s, u"0,5"_s, u"1"_s, -1)},
         u"TOTPLU"_s,
         {u"12|-3|-500|-100|-100"_s}},
        {"el gran total lleva el grupo como código",
         1,
         17,
         {entrada(17, {}, u"4"_s, {}, u"10"_s)},
         u"TOTGRT"_s,
         {u"1|4|0|1000|1000"_s}},
        {"en moneda nacional el importe se guarda como se teclea",
         0,
         18,
         {entrada(18, u"0007  ANA"_s, u"1"_s, {}, u"235"_s)},
         u"TOTOPE"_s,
         {u"7|1|0|235|235"_s}},
        {"operador por hora: la hora es parte de la clave",
         1,
         21,
         {entrada(21, u"0007  ANA"_s, u"1"_s, {}, u"1"_s, 1, u"9"_s),
          entrada(21, u"0007  ANA"_s, u"1"_s, {}, u"1"_s, 1, u"10"_s),
          entrada(21, u"0007  ANA"_s, u"1"_s, {}, u"1"_s, 1, u"9"_s)},
         u"TOTOPHOR"_s,
         {u"7|9|2|0|200|200"_s, u"7|10|1|0|100|100"_s}},
    };
    for (const Caso &c : casos) {
        // The cases share period 3, group 1 and some codes, so rows left by one would be added to
        // the next.
        db.Execute(u"DELETE FROM %1"_s.arg(c.tabla));
        GLOB740::ixMonedaNativa = quint8(c.moneda);
        GrabarEntradas(c.tipo, c.entradas, 3);
        // Only kind 21 has an hour column. The text carries its own comma and is used in both the
        // field list and the order, where the closing LINK keeps the SQL valid when it is empty.
        const QString hora = c.tipo == 21 ? u"HORA, "_s : QString();
        EXPECT_EQ(filas(u"SELECT CODI, %1CON, PES, IMP, SCO FROM %2 WHERE LINK = 3 AND GRUPO = 1 "
                        "ORDER BY CODI, %1LINK"_s.arg(hora, c.tabla)),
                  c.esperado)
            << c.nombre;
    }
}

TEST_F(EdicionPeriodo, UnaEntradaSinLoQuePideSeRechaza)
{
    struct Caso
    {
        int tipo;
        int grupo;
        QString codigo, hora;
        int mensaje;
    };
    // Each refusal has the message of the field at fault, and 0 means accepted. A code of only
    // zeros counts as no code. Hours run from 0 to 23, so "23" and "0" pass and "24" does not.
    // Kind 21 needs both operator and hour and gives 10776 whichever is wrong.
    const Caso casos[] = {
        {17, 0, {}, {}, 10771},
        {16, 0, u"10"_s, {}, 10771},
        {16, 1, {}, {}, 10772},
        {16, 1, u"0000000"_s, {}, 10772},
        {18, 1, {}, {}, 10773},
        {19, 1, {}, {}, 10774},
        {20, 1, {}, {}, 10775},
        {20, 1, u"24"_s, {}, 10775},
        {20, 1, u"23"_s, {}, 0},
        {21, 1, u"0007  ANA"_s, u"24"_s, 10776},
        {21, 1, u"0007  ANA"_s, {}, 10776},
        {21, 1, {}, u"5"_s, 10776},
        {21, 1, u"0007  ANA"_s, u"0"_s, 0},
    };
    for (const Caso &c : casos) {
        TextosEntrada t;
        t.Grupo = c.grupo;
        t.Codigo = c.codigo;
        t.Hora = c.hora;
        t.Con = u"1"_s;
        EntradaManual e;
        // A marker that differs from the typed 1, so a refused reading that wrote to the entry
        // would show.
        e.Con = 99;
        EXPECT_EQ(LeerEntrada(c.tipo, t, 1, e), c.mensaje) << c.tipo << " " << c.mensaje;
        if (c.mensaje != 0) {
            EXPECT_EQ(e.Con, 99) << "a refused entry gives nothing";
        }
    }
}

TEST_F(EdicionPeriodo, LasFechasDelPeriodoSegunSuTipo)
{
    struct Caso
    {
        int tipo;
        QString inicio, fin;
        int mensaje;
        QDateTime desde, hasta;
    };
    // 15 March 2024 is a Friday, so its week runs from Monday 11 to Sunday 17. Kinds 1 to 4 ignore
    // the typed time and widen to whole days ending at 23:59:59. Kind 5 keeps both ends as typed
    // and needs the end to be later than the start, so equal dates give 10338. A text that is no
    // date gives 10334.
    const Caso casos[] = {
        {1, u"15/03/2024 10:20:00"_s, {}, 0, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59)},
        {2, u"15/03/2024"_s, {}, 0, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59)},
        {3, u"15/03/2024"_s, {}, 0, dia(2024, 3, 1), dia(2024, 3, 31, 23, 59, 59)},
        {4, u"15/03/2024"_s, {}, 0, dia(2024, 1, 1), dia(2024, 12, 31, 23, 59, 59)},
        {5,
         u"15/03/2024 10:00:00"_s,
         u"16/03/2024 9:30"_s,
         0,
         dia(2024, 3, 15, 10),
         dia(2024, 3, 16, 9, 30)},
        {5, u"15/03/2024"_s, u"15/03/2024"_s, 10338, {}, {}},
        {5, u"16/03/2024"_s, u"15/03/2024"_s, 10338, {}, {}},
        {5, u"15/03/2024"_s, u"mañana"_s, 10334, {}, {}},
        {1, u"35/03/2024"_s, {}, 10334, {}, {}},
        // No kind chosen: no widening, both ends the start.
        {0, u"15/03/2024 10:20:00"_s, {}, 0, dia(2024, 3, 15, 10, 20), dia(2024, 3, 15, 10, 20)},
    };
    for (const Caso &c : casos) {
        // New variables for each case, so a refused one is seen to leave both dates null and not
        // those of the case before.
        QDateTime desde, hasta;
        EXPECT_EQ(FechasPeriodo(c.tipo, c.inicio, c.fin, desde, hasta), c.mensaje)
            << c.tipo << " " << c.inicio.toStdString();
        EXPECT_EQ(desde, c.desde) << c.tipo << " " << c.inicio.toStdString();
        EXPECT_EQ(hasta, c.hasta) << c.tipo << " " << c.inicio.toStdString();
    }
}

TEST_F(EdicionPeriodo, UnPeriodoNuevoConSusEntradas)
{
    GLOB740::ixMonedaNativa = 1;
    EntradasPendientes e;
    e.Agregar(16, entrada(16, u"10"_s, u"2"_s, u"1,5"_s, u"2,35"_s));
    e.Agregar(17, entrada(17, {}, u"2"_s, {}, u"2,35"_s));
    // The -1 asks for a new period; COLUMNA is empty, so it gets LINK 1.
    const qint32 link = GrabarPeriodo(1, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59), -1, e);
    EXPECT_EQ(link, 1);
    // A period made by the editor starts unaccumulated and not stockable, with a Null stock count.
    EXPECT_EQ(columna(link), u"1|2024-03-15T00:00:00.000|2024-03-15T23:59:59.000|0|false|-"_s);
    EXPECT_EQ(plu(link), QStringList{u"10|2|1500|235|235"_s});
    EXPECT_EQ(filas(u"SELECT CODI, CON FROM TOTGRT WHERE LINK = ?"_s, {link}),
              QStringList{u"1|2"_s});
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

// A day accumulated into its week and applied to stock, moved to the next
// week with an entry added: the old week loses the day's figures, the new
// week gets them with the entry, and the stock stays applied once.
TEST_F(EdicionPeriodo, CambiarUnDiaAcumuladoLoLlevaASuNuevaSemana)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    QDateTime d1 = dia(2024, 3, 11), h1;
    const qint32 lunes = NuevoPeriodo(1, d1, h1, true, u"lunes"_s);
    QDateTime d2 = dia(2024, 3, 12), h2;
    const qint32 martes = NuevoPeriodo(1, d2, h2, true, u"martes"_s);
    fila(u"TOTPLU"_s, lunes, 1, 10, 2, 500, 100, 0);
    fila(u"TOTPLU"_s, martes, 1, 10, 1, 100, 50, 0);
    // The flags carry the request in and the result out: only the week is asked for, and it is
    // checked afterwards. The stock value of -1 has each day applied to stock as well, leaving
    // stkADO at 1.
    for (qint32 l : {lunes, martes}) {
        bool semana = true, mes = false, anno = false;
        int stock = -1;
        AcumularTodo(l, semana, mes, anno, stock);
        ASSERT_TRUE(semana);
    }
    QString descr;
    QDateTime s1 = dia(2024, 3, 11), f1;
    const qint32 semana1 = BuscarPeriodo(2, s1, f1, descr);
    // Both days are in the week: 2 + 1 units, 500 + 100 of weight and 100 + 50 of amount.
    ASSERT_EQ(plu(semana1), QStringList{u"10|3|600|150|0"_s});
    // Clears the calls made while preparing, so the check below sees only those of the save.
    almacenes.llamadas.clear();

    GLOB740::ixMonedaNativa = 1;
    EntradasPendientes e;
    e.Agregar(16, entrada(16, u"10"_s, u"5"_s, {}, {}));
    EXPECT_EQ(GrabarPeriodo(1, dia(2024, 3, 18), dia(2024, 3, 18, 23, 59, 59), lunes, e), lunes);

    // The old week keeps only Tuesday: 3 - 2 = 1 unit, 600 - 500 = 100 and 150 - 100 = 50. The
    // take-back has to use Monday's figures from before the entry; with the 5 new units included
    // it would leave -4.
    EXPECT_EQ(plu(semana1), QStringList{u"10|1|100|50|0"_s});
    QDateTime s2 = dia(2024, 3, 18), f2;
    const qint32 semana2 = BuscarPeriodo(2, s2, f2, descr);
    ASSERT_GT(semana2, 0);
    // Monday's 2 units and the entry's 5 make 7; weight and amount stay, as the entry has none.
    EXPECT_EQ(plu(semana2), QStringList{u"10|7|500|100|0"_s});
    EXPECT_EQ(plu(lunes), QStringList{u"10|7|500|100|0"_s});
    EXPECT_EQ(columna(lunes), u"1|2024-03-18T00:00:00.000|2024-03-18T23:59:59.000|1|true|1"_s);
    // The take-back comes before the new application, so stkADO goes from 1 to 0 and back to 1.
    EXPECT_EQ(almacenes.llamadas, (QStringList{u"%1:-1"_s.arg(lunes), u"%1:1"_s.arg(lunes)}));
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

TEST_F(EdicionPeriodo, UnPeriodoQueNuncaLlegoAlStockNoLlegaAlCambiarlo)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    QDateTime d = dia(2024, 3, 11), h;
    const qint32 lunes = NuevoPeriodo(1, d, h, true, u"lunes"_s);
    EXPECT_EQ(GrabarPeriodo(1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59), lunes, {}), lunes);
    // The stock double may have turned Null into 0, and both mean not applied, so they are read
    // alike.
    EXPECT_EQ(filas(u"SELECT Fecha1, coalesce(stkADO, 0) FROM COLUMNA"_s),
              QStringList{u"2024-03-12T00:00:00.000|0"_s});
    // One call in all, over the creation and the save, and with delta 0: no -1 for something never
    // applied, and no 1 after the change.
    EXPECT_EQ(almacenes.llamadas, QStringList{u"%1:0"_s.arg(lunes)});
}

TEST_F(EdicionPeriodo, UnDiaQuePasaASerSemanaDejaDeAcumularseEnSemanas)
{
    QDateTime d = dia(2024, 3, 11), h;
    const qint32 lunes = NuevoPeriodo(1, d, h, false, QString());
    fila(u"TOTPLU"_s, lunes, 1, 10, 2, 500, 100, 0);
    bool semana = true, mes = true, anno = false;
    int stock = 0;
    // The day goes into its week and its month, not into a year or the stock.
    AcumularTodo(lunes, semana, mes, anno, stock);
    EXPECT_EQ(GrabarPeriodo(2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59), lunes, {}), lunes);
    // A week cannot be part of a week, so ACUM2 is cleared, while the month is still valid and
    // ACUM3 stays set.
    EXPECT_EQ(filas(u"SELECT ACUM2, ACUM3 FROM COLUMNA WHERE LINK = ?"_s, {lunes}),
              QStringList{u"0|1"_s});
    // The first week is the converted period itself, with its 2 units. The second is the one it
    // was accumulated into, whose row stays with 0 after the take-back. The month shows 2 and not
    // 4, so the figures were not added a second time.
    EXPECT_EQ(filas(u"SELECT C.TIPO, T.CON FROM TOTPLU AS T JOIN COLUMNA AS C ON C.LINK = T.LINK "
                    "ORDER BY C.TIPO, C.LINK"_s),
              (QStringList{u"2|2"_s, u"2|0"_s, u"3|2"_s}));
}

TEST_F(EdicionPeriodo, UnaGrabacionQueFallaNoDejaNada)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    QDateTime d = dia(2024, 3, 11), h;
    const qint32 lunes = NuevoPeriodo(1, d, h, true, u"lunes"_s);
    fila(u"TOTPLU"_s, lunes, 1, 10, 2, 500, 100, 0);
    // Everything is asked for, so the failing save has a week, a month, a year and the stock to
    // restore.
    bool semana = true, mes = true, anno = true;
    int stock = -1;
    AcumularTodo(lunes, semana, mes, anno, stock);
    GLOB740::ixMonedaNativa = 1;
    EntradasPendientes e;
    e.Agregar(16, entrada(16, u"10"_s, u"5"_s));
    // Kind 20 goes to TOTHOR, the table the trigger guards, so the failure comes late in the save.
    e.Agregar(20, entrada(20, u"9"_s, u"1"_s));
    // The hour entry is written after the period was taken back, changed
    // and given its PLU entry.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTHOR BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    const QStringList antesDe = todo();

    EXPECT_EQ(GrabarPeriodo(1, dia(2024, 3, 18), dia(2024, 3, 18), lunes, e), -1);
    // The state includes stkADO, so this also shows that the stock's own update was undone with
    // the rest.
    EXPECT_EQ(todo(), antesDe);
    EXPECT_EQ(guion.preguntas().size(), 1);
    // The failed save must close its transaction itself; an open one would swallow the statements
    // that follow.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);

    // A new period that the database refuses: its message and 10343.
    db.Execute(u"DROP TRIGGER rechazo"_s);
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON COLUMNA BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    EXPECT_EQ(GrabarPeriodo(1, dia(2024, 3, 18), dia(2024, 3, 18), -1, e), -1);
    EXPECT_EQ(todo(), antesDe);
    // One dialog from the first failure and two from this one, so the last is at index 2.
    ASSERT_EQ(guion.preguntas().size(), 3);
    EXPECT_EQ(guion.preguntas()[2].texto, GLOB740::CargaTexto(10343));
    EXPECT_EQ(guion.preguntas()[2].estilo, Dialogos::vbCritical);

    // A period deleted meanwhile is not made again.
    db.Execute(u"DELETE FROM COLUMNA WHERE LINK = ?"_s, {lunes});
    // Taken after the deletion: the period's TOTPLU rows and the totals it was accumulated into
    // are still there, and the refused save must leave them alone.
    const QStringList sinEl = todo();
    EXPECT_EQ(GrabarPeriodo(1, dia(2024, 3, 18), dia(2024, 3, 18), lunes, e), -1);
    EXPECT_EQ(todo(), sinEl);
}

TEST_F(EdicionPeriodo, LasListasDelGrupo)
{
    db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (7, 'ANA'), (3, 'LUIS')"_s);
    // The slots hold a known operator, an empty slot, a code with no row in OPERS and another
    // known one, out of numeric order.
    db.Execute(u"UPDATE GRUPOS SET OP01_C = 7, OP02_C = 0, OP03_C = 12, OP04_C = 3 "
               "WHERE CODGPO = 2"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 4, 'Quesos'), "
               "(1, 1, 'Carnes')"_s);
    // Code 5 exists in both sections under different names, and 20 is inserted before 5, so the
    // result proves both the filter by section and the order by code.
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (2, 20, 'JAMON'), "
               "(2, 5, 'CHORIZO'), (1, 5, 'TERNERA')"_s);
    int tipo = 0, seccion = 0;
    ASSERT_TRUE(DatosGrupo(2, tipo, seccion));
    EXPECT_EQ(seccion, 2);
    EXPECT_FALSE(DatosGrupo(9, tipo, seccion));
    // Operators come in slot order, not by code. Slot 0 is skipped, and the unknown 12 is kept
    // with an empty name. The code has four digits and two spaces before the name, the form the
    // entries above are read from.
    EXPECT_EQ(OperadoresGrupo(2), (QStringList{u"0007  ANA"_s, u"0012  "_s, u"0003  LUIS"_s}));
    EXPECT_EQ(DepartamentosSeccion(2), QStringList{u"04  Quesos"_s});
    const QList<QPair<qint32, QString>> plus{{5, u"CHORIZO"_s}, {20, u"JAMON"_s}};
    EXPECT_EQ(PlusSeccion(2), plus);
    EXPECT_EQ(Grupos().size(), 2);
    EXPECT_EQ(Grupos().last(), (QPair<int, QString>{2, u"CAJAS"_s}));
}

} // namespace
