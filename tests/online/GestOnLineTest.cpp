/*
 * Checks the store of ticket lines: how open lines are numbered and cancelled, closed into
 * Transacs and reopened, and what remains after a refused write. Most of this runs through one
 * table of cases, each with a preparation, an operation and the full contents expected in both
 * tables. The store keeps its handles and its use count in globals, so Almacen opens it in SetUp,
 * while tests about opening start from BaseCaptura and call AbrirEnLinea themselves. The last
 * tests cover the purge of old open lines and the creation of missing tables, indexes and views.
 */
#include "BaseCaptura.h"

#include "Consultas.h"
#include "GestOnLine.h"
#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "db/ErrorEjecucion.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

#include <functional>

using namespace Qt::StringLiterals;
using namespace GestOnLine;

namespace {

class Almacen : public BaseCaptura
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: it sets the path and creates the file that AbrirEnLinea
        // opens.
        BaseCaptura::SetUp();
        AbrirEnLinea();
    }
};

// One scenario for the store. The expected lists hold both tables complete, so a row changed or
// removed by mistake fails the case as surely as a wrong result.
struct CasoAlmacen
{
    const char *nombre;
    std::function<void(Almacen &)> preparar;
    std::function<QVariant()> operacion; // its result, when it has one
    QVariant resultado;
    QStringList abiertas;
    QStringList cerradas;
};

// Open lines put in place through the store itself, so their numbers are
// the store's.
void insertar(int grupo, int opera, std::initializer_list<int> plus, int tipo = 1)
{
    for (int plu : plus)
        InsertarLinea(qint16(grupo), qint16(opera), BaseCaptura::linea(tipo, plu));
}

// The amount is set apart from quantity and price, so two lines can differ in it alone, as the
// cancellation case needs.
LineaCaptura L(qint32 tipo, qint32 plu, qint32 impor = 100)
{
    return BaseCaptura::linea(tipo, plu, 1, 100, impor);
}

// For cases whose effect shows only in the tables: the invalid QVariant equals the empty expected
// result.
QVariant nada()
{
    return {};
}

} // namespace

TEST_F(Almacen, CasosDelAlmacen)
{
    const std::vector<CasoAlmacen> casos = {
        {"numbering goes by operator, whatever comes in between",
         [](Almacen &) {
             insertar(1, 1, {10});
             insertar(1, 2, {20});
             insertar(1, 1, {11});
             insertar(2, 1, {30});
             insertar(1, 1, {12});
         },
         nada,
         {},
         {u"1|1|1|1|10|1|100|100"_s,
          u"1|1|2|1|11|1|100|100"_s,
          u"1|1|3|1|12|1|100|100"_s,
          u"1|2|1|1|20|1|100|100"_s,
          u"2|1|1|1|30|1|100|100"_s},
         {}},
        {"after line 2 of 3 was cancelled the next line is 4",
         [&](Almacen &) {
             insertar(1, 1, {10, 11, 12});
             ASSERT_TRUE(AnularLinea(1, 1, L(8, 11)));
             insertar(1, 1, {13});
         },
         nada,
         {},
         {u"1|1|1|1|10|1|100|100"_s, u"1|1|3|1|12|1|100|100"_s, u"1|1|4|1|13|1|100|100"_s},
         {}},
        {"the operator whose lines end the index",
         [](Almacen &a) {
             a.abierta(1, 1, 1, L(1, 10));
             // A single row numbered 6 tells the last line number apart from a count of rows,
             // which would be 1. Nothing follows it in key order.
             a.abierta(1, 5, 6, L(1, 50));
         },
         [] { return QVariant(UltimaLinea(1, 5)); },
         6,
         {u"1|1|1|1|10|1|100|100"_s, u"1|5|6|1|50|1|100|100"_s},
         {}},
        {"an operator with no line before another's",
         [](Almacen &a) { a.abierta(1, 5, 1, L(1, 50)); },
         [] { return QVariant(UltimaLinea(1, 4)); },
         0,
         {u"1|5|1|1|50|1|100|100"_s},
         {}},
        {"code 9 removes only the operator's first equal line of kind 2",
         [&](Almacen &a) {
             a.abierta(1, 1, 1, L(2, 7, 150));                                    // another amount
             a.abierta(1, 1, 2, L(1, 7));                                         // another kind
             // Scale 4 and yesterday's date differ from the cancelling line, yet this is the row
             // removed: neither takes part in the match, and among equal rows the lowest line
             // number goes.
             a.abierta(1, 1, 3, linea(2, 7, 1, 100, 100, 4, kAhora.addDays(-1))); // matches
             a.abierta(1, 1, 4, L(2, 7));                                         // matches, later
             a.abierta(1, 2, 1, L(2, 7)); // another operator
             a.abierta(2, 1, 1, L(2, 7)); // another group
         },
         [&] { return QVariant(AnularLinea(1, 1, L(9, 7))); },
         true,
         {u"1|1|1|2|7|1|100|150"_s,
          u"1|1|2|1|7|1|100|100"_s,
          u"1|1|4|2|7|1|100|100"_s,
          u"1|2|1|2|7|1|100|100"_s,
          u"2|1|1|2|7|1|100|100"_s},
         {}},
        {"a cancellation with no match among the table's last rows",
         [&](Almacen &a) {
             // This row has the PLU being cancelled but belongs to another group and operator. The
             // search for operator 9 must end without result instead of falling back on it.
             a.abierta(1, 1, 1, L(2, 7));
             a.abierta(3, 9, 1, L(2, 8));
         },
         [&] { return QVariant(AnularLinea(3, 9, L(9, 7))); },
         false,
         {u"1|1|1|2|7|1|100|100"_s, u"3|9|1|2|8|1|100|100"_s},
         {}},
        {"a code outside 8 to 14 cancels nothing",
         [&](Almacen &a) { a.abierta(1, 1, 1, L(1, 7)); },
         [&] { return QVariant(AnularLinea(1, 1, L(15, 7))); },
         false,
         {u"1|1|1|1|7|1|100|100"_s},
         {}},
        {"a close of lines 1, 2, 4 adds line 5 under the highest docID + 1",
         [&](Almacen &a) {
             // Belongs to another group, yet it sets the next document number: docID is counted
             // over the whole table, so the close below gets 7 + 1 = 8.
             a.cerrada(7, 1, 2, 1, 15);
             a.abierta(1, 1, 1, L(1, 10));
             a.abierta(1, 1, 2, L(1, 11));
             a.abierta(1, 1, 4, L(3, 12));
             a.abierta(1, 2, 1, L(1, 20));
         },
         [&] {
             CerrarTicket(1, 1, 345, linea(15, 0, 0, 0, 1234, 2));
             return QVariant();
         },
         {},
         {u"1|2|1|1|20|1|100|100"_s},
         {u"7|1|0|2|1|9|15|0|100"_s,
          u"8|1|0|1|1|345|1|10|100"_s,
          u"8|2|0|1|1|345|1|11|100"_s,
          u"8|4|0|1|1|345|3|12|100"_s,
          u"8|5|0|1|1|345|15|0|1234"_s}},
        {"a close with no open line on an empty table: docID 1, line 1",
         [&](Almacen &a) { a.abierta(1, 2, 1, L(1, 20)); },
         [&] {
             // With nothing open for operator 1 the closing line is the whole ticket. Both numbers
             // start from 0 + 1, and operator 2's open line stays where it is.
             CerrarTicket(1, 1, 3, L(15, 0));
             return QVariant(UltimoDocID());
         },
         1,
         {u"1|2|1|1|20|1|100|100"_s},
         {u"1|1|0|1|1|3|15|0|100"_s}},
        {"a reopening right after a close brings lines 1, 2, 4 back",
         [&](Almacen &a) {
             a.cerrada(3, 1, 1, 1, 1, 90); // an older ticket of the operator
             a.cerrada(3, 2, 1, 1, 15);
             a.abierta(1, 1, 1, L(1, 10));
             a.abierta(1, 1, 2, L(1, 11));
             a.abierta(1, 1, 4, L(3, 12));
             CerrarTicket(1, 1, 345, L(15, 0));
             // Written after the close on purpose: placed before it, the close would get docID 10,
             // the highest, and the case would no longer show a later ticket of someone else being
             // passed over.
             a.cerrada(9, 1, 1, 2, 15); // a later ticket of another operator
         },
         [] { return QVariant(ReabrirTicket(1, 1)); },
         true,
         {u"1|1|1|1|10|1|100|100"_s, u"1|1|2|1|11|1|100|100"_s, u"1|1|4|3|12|1|100|100"_s},
         {u"3|1|0|1|1|9|1|90|100"_s, u"3|2|0|1|1|9|15|0|100"_s, u"9|1|0|1|2|9|15|0|100"_s}},
        {"a reopening while the operator has open lines does nothing",
         [&](Almacen &a) {
             // A closed ticket is there to be reopened, so it is the open line below that stops
             // it.
             a.cerrada(3, 1, 1, 1, 1, 90);
             a.abierta(1, 1, 1, L(1, 10));
         },
         [] { return QVariant(ReabrirTicket(1, 1)); },
         false,
         {u"1|1|1|1|10|1|100|100"_s},
         {u"3|1|0|1|1|9|1|90|100"_s}},
        {"a reopening with no ticket of the operator does nothing",
         [&](Almacen &a) { a.cerrada(3, 1, 1, 2, 15); },
         [] { return QVariant(ReabrirTicket(1, 1)); },
         false,
         {},
         {u"3|1|0|1|2|9|15|0|100"_s}},
        {"open lines counted by group, 0 for all",
         [](Almacen &) {
             insertar(1, 1, {10, 11});
             insertar(2, 1, {30});
         },
         [] {
             // The four counts travel as one list because an operation returns a single value.
             // Group 3 has no lines and gives 0, and the argument 0 gives 2 + 1 = 3.
             return QVariant(QStringList{QString::number(ContarAbiertas(1)),
                                         QString::number(ContarAbiertas(2)),
                                         QString::number(ContarAbiertas(3)),
                                         QString::number(ContarAbiertas(0))});
         },
         QStringList{u"2"_s, u"1"_s, u"0"_s, u"3"_s},
         {u"1|1|1|1|10|1|100|100"_s, u"1|1|2|1|11|1|100|100"_s, u"2|1|1|1|30|1|100|100"_s},
         {}},
    };
    for (const CasoAlmacen &c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one database and one open store, so both tables are emptied first;
        // leftover rows would shift the line and document numbers.
        db.Execute(u"DELETE FROM TikAbier"_s);
        db.Execute(u"DELETE FROM Transacs"_s);
        c.preparar(*this);
        // The operation has to run before the tables are read, since the lists below describe what
        // it leaves behind.
        EXPECT_EQ(c.operacion(), c.resultado);
        EXPECT_EQ(abiertas(), c.abiertas);
        EXPECT_EQ(cerradas(), c.cerradas);
    }
}

TEST_F(Almacen, LaLineaCerradaConservaFechaYBalanza)
{
    const QDateTime ayer = kAhora.addDays(-1);
    // Scale 3 and yesterday's date differ from those of the closing line, so a close that stamped
    // its own values on every row would show.
    InsertarLinea(1, 1, linea(1, 10, 250, 400, 1000, 3, ayer));
    CerrarTicket(1, 1, 77, linea(15, 0, 0, 0, 1000, 2));
    EXPECT_EQ(filas(u"SELECT linea, balan, fecha FROM Transacs ORDER BY linea"_s),
              (QStringList{u"1|3|2024-03-14T10:30:00.000"_s, u"2|2|2024-03-15T10:30:00.000"_s}));
    // The way back keeps them too: the line returns with its scale, date, quantity and price, and
    // the closing line does not come with it.
    ASSERT_TRUE(ReabrirTicket(1, 1));
    EXPECT_EQ(filas(u"SELECT linea, balan, fecha, canti, preci FROM TikAbier"_s),
              QStringList{u"1|3|2024-03-14T10:30:00.000|250|400"_s});
}

TEST_F(Almacen, UnDisparadorQueRechazaLaTerceraLineaDejaElTicketAbierto)
{
    // Five lines with the refusal at the third, so the close fails with two rows already written.
    // Both tables must then read as before: the ticket moves whole or not at all.
    insertar(1, 1, {10, 11, 12, 13, 14});
    const QStringList antes = abiertas();
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON Transacs WHEN NEW.linea = 3 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_THROW(CerrarTicket(1, 1, 5, linea(15, 0)), ErrorBD);
    EXPECT_EQ(abiertas(), antes);
    EXPECT_EQ(cerradas(), QStringList{});
    // The store goes on: without the refusal the same close goes through.
    db.Execute(u"DROP TRIGGER rechazo"_s);
    CerrarTicket(1, 1, 5, linea(15, 0));
    // The five sales lines plus the closing one.
    EXPECT_EQ(cerradas().size(), 6);
    EXPECT_EQ(ContarAbiertas(1), 0);
}

TEST_F(Almacen, UnaReaperturaRechazadaDejaElTicketCerrado)
{
    insertar(1, 1, {10, 11, 12});
    CerrarTicket(1, 1, 5, linea(15, 0));
    const QStringList antes = cerradas();
    // Refuses the second of three lines, so one row has already gone back when the reopening
    // fails; that row must disappear again and the closed ticket stay complete.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TikAbier WHEN NEW.linea = 2 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_THROW(ReabrirTicket(1, 1), ErrorBD);
    EXPECT_EQ(cerradas(), antes);
    EXPECT_EQ(abiertas(), QStringList{});
}

TEST_F(Almacen, NumerosQueDesbordan)
{
    // 32767 is the largest line number a qint16 holds. Inserting and closing both need the next
    // one, 32768, so both throw ErrorVB and leave the tables as they were.
    abierta(1, 1, 32767, linea(1, 10));
    EXPECT_THROW(InsertarLinea(1, 1, linea(1, 11)), ErrorVB);
    EXPECT_THROW(CerrarTicket(1, 1, 1, linea(15, 0)), ErrorVB);
    EXPECT_EQ(abiertas().size(), 1);
    EXPECT_EQ(cerradas(), QStringList{});
}

// ---------------------------------------------------------------- uses

TEST_F(BaseCaptura, DosUsosYDosCierres)
{
    // Each opening adds a use. The first give-back leaves base and recordsets open for the other
    // user, and only the one that brings the count to 0 closes them.
    AbrirEnLinea();
    AbrirEnLinea();
    EXPECT_EQ(UsosEnLinea, 2);
    CerrarEnLinea();
    EXPECT_TRUE(BaseEnLinea.isOpen());
    EXPECT_TRUE(RsTikAbier.isOpen());
    // Shows that the store still works with one use left. This is also the line that UltimaLinea
    // finds at the end, after the store has been closed and opened again.
    InsertarLinea(1, 1, linea(1, 10));
    CerrarEnLinea();
    EXPECT_EQ(UsosEnLinea, 0);
    EXPECT_FALSE(BaseEnLinea.isOpen());
    EXPECT_FALSE(RsTikAbier.isOpen());
    EXPECT_FALSE(RsTransacs.isOpen());
    // One give-back too many changes nothing; the store opens again.
    CerrarEnLinea();
    EXPECT_EQ(UsosEnLinea, 0);
    AbrirEnLinea();
    EXPECT_EQ(UltimaLinea(1, 1), 1);
}

TEST_F(BaseCaptura, UnaAperturaFallidaNoSeQuedaConElUso)
{
    GLOB740::RutaBD = carpeta.ruta(u"no-esta.MDB"_s);
    EXPECT_THROW(AbrirEnLinea(), ErrorBD);
    // A failed opening that kept its use would leave the count at 1 with no base behind it; the
    // next opening, with the right path, must count as the first.
    EXPECT_EQ(UsosEnLinea, 0);
    EXPECT_FALSE(BaseEnLinea.isOpen());
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    AbrirEnLinea();
    EXPECT_EQ(UsosEnLinea, 1);
    EXPECT_TRUE(RsTransacs.isOpen());
}

// ---------------------------------------------------------------- purge

TEST_F(BaseCaptura, LaPurgaDelDiaUnoDeMes)
{
    Reloj::fijar(QDateTime(QDate(2024, 3, 1), QTime(9, 15)));
    // Lines dated before today go, whatever their time: 29 February 23:59:59 is removed and 1
    // March 00:00:00 stays, as does 23:59:59 today, later than the clock. On the first of a month
    // the day number alone would mislead, since 29 and 31 are greater than 1.
    const std::pair<int, QDateTime> lineas[] = {
        {1, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {2, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0))},
        {3, QDateTime(QDate(2023, 12, 31), QTime(12, 0))},
        {4, QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))},
    };
    for (const auto &[n, fecha] : lineas)
        abierta(1, 1, n, linea(1, n, 1, 100, 100, 1, fecha));
    PurgarTikAbier();
    EXPECT_EQ(filas(u"SELECT linea FROM TikAbier ORDER BY linea"_s), (QStringList{u"2"_s, u"4"_s}));
}

TEST_F(BaseCaptura, LaPurgaSinTablaNoEsError)
{
    // QTKAB selects from TikAbier, so the view is removed along with its table.
    db.Execute(u"DROP VIEW QTKAB"_s);
    db.Execute(u"DROP TABLE TikAbier"_s);
    EXPECT_NO_THROW(PurgarTikAbier());
    // A missing table is tolerated, a missing file is not: the purge opens the base by its path
    // and that error reaches the caller.
    GLOB740::RutaBD = carpeta.ruta(u"no-esta.MDB"_s);
    EXPECT_THROW(PurgarTikAbier(), ErrorBD);
}

// ---------------------------------------------------------------- creation

namespace {

// Every table, index and view of the file with its SQL.
QStringList esquema(BaseDatos &db)
{
    // SQLite keeps a null sql for the indexes it makes itself, and joining null to a text gives
    // null; coalesce keeps the type and name of such entries.
    return Consultas::Filas(
        db,
        u"SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name"_s);
}

} // namespace

TEST_F(BaseCaptura, UnFicheroVacioRecibeTablasIndicesYConsultas)
{
    db.Close();
    GLOB740::RutaBD = carpeta.ruta(u"VACIO.MDB"_s);
    // Replaces the complete base of the fixture with a bare file. db stays open on it, so what is
    // read below is what AbrirEnLinea created there.
    db = DBEngine::CreateDatabase(GLOB740::RutaBD);
    AbrirEnLinea();
    EXPECT_EQ(db.NombresCampos(u"TikAbier"_s),
              (QStringList{u"grupo"_s,
                           u"opera"_s,
                           u"linea"_s,
                           u"fecha"_s,
                           u"balan"_s,
                           u"tipoT"_s,
                           u"cdPLU"_s,
                           u"canti"_s,
                           u"preci"_s,
                           u"impor"_s}));
    EXPECT_EQ(db.NombresCampos(u"Transacs"_s),
              (QStringList{u"docID"_s,
                           u"linea"_s,
                           u"tagID"_s,
                           u"grupo"_s,
                           u"balan"_s,
                           u"numTK"_s,
                           u"opera"_s,
                           u"fecha"_s,
                           u"tipoT"_s,
                           u"cdPLU"_s,
                           u"canti"_s,
                           u"preci"_s,
                           u"impor"_s}));
    // Columns are taken by position in the order just checked: 0 is docID, 1 is linea and 7 is
    // fecha.
    const Esquema::DefTabla t = Esquema::leerTabla(db, u"Transacs"_s);
    EXPECT_TRUE(t.columnas[0].definicion.startsWith(u"INTEGER"_s));  // Long
    EXPECT_TRUE(t.columnas[1].definicion.startsWith(u"SMALLINT"_s)); // Integer
    EXPECT_EQ(t.columnas[7].definicion, u"DATETIME"_s);
    EXPECT_EQ(db.CamposIndice(u"TikAbier"_s, u"key"_s),
              (QStringList{u"grupo"_s, u"opera"_s, u"linea"_s}));
    EXPECT_EQ(db.CamposIndice(u"Transacs"_s, u"docID"_s), (QStringList{u"docID"_s, u"linea"_s}));
    EXPECT_EQ(db.CamposIndice(u"Transacs"_s, u"scann"_s),
              (QStringList{u"tagID"_s, u"grupo"_s, u"balan"_s, u"numTK"_s, u"linea"_s}));
    EXPECT_EQ(db.CamposIndice(u"Transacs"_s, u"cierres"_s), (QStringList{u"tipoT"_s, u"fecha"_s}));
    EXPECT_TRUE(db.ExisteConsulta(u"QTKAB"_s));
    EXPECT_TRUE(db.ExisteConsulta(u"QTKCE"_s));
    // "key" and "docID" refuse a second equal key; "scann" does not.
    InsertarLinea(1, 1, linea(1, 10));
    EXPECT_THROW(abierta(1, 1, 1, linea(1, 10)), ErrorBD);
    cerrada(1, 1, 1, 1, 15);
    EXPECT_THROW(cerrada(1, 1, 1, 1, 15), ErrorBD);
    // Moving the stored row to docID 2 frees the key 1, 1. The row added next then repeats tag,
    // group, scale, ticket and line, which are all the fields of "scann".
    db.Execute(u"UPDATE Transacs SET docID = 2"_s);
    EXPECT_NO_THROW(cerrada(1, 1, 1, 1, 15));
}

TEST_F(BaseCaptura, CadaObjetoQueFaltaSeCreaSolo)
{
    db.Execute(u"DROP VIEW QTKCE"_s);
    // Two renames leave a table whose name differs from TikAbier only in case. The opening has to
    // recognise it and not create a second one.
    db.Execute(u"ALTER TABLE TikAbier RENAME TO otra"_s);
    db.Execute(u"ALTER TABLE otra RENAME TO TIKABIER"_s);
    // Group 7 with section 4 gives both views something to join: the value 4 they return as secc
    // comes from this row.
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION) VALUES (7, 'G', 4)"_s);
    cerrada(1, 1, 7, 1, 15);
    AbrirEnLinea();
    EXPECT_EQ(filas(u"SELECT docID, secc FROM QTKCE"_s), QStringList{u"1|4"_s});
    EXPECT_EQ(filas(u"SELECT name FROM sqlite_master WHERE type = 'table' AND "
                    "lower(name) = 'tikabier'"_s),
              QStringList{u"TIKABIER"_s});
    InsertarLinea(7, 1, linea(1, 10));
    EXPECT_EQ(filas(u"SELECT grupo, secc FROM QTKAB"_s), QStringList{u"7|4"_s});
    // Brings the use count back to 0, so the next call is a real opening that looks at the tables
    // again, not just one more use.
    CerrarEnLinea();
    // A second opening finds everything there and changes nothing.
    const QStringList antes = esquema(db);
    AbrirEnLinea();
    EXPECT_EQ(esquema(db), antes);
}

TEST_F(BaseCaptura, LasBasesNuevasTraenLasTablasDeCaptura)
{
    for (const QString &t : {u"TikAbier"_s, u"Transacs"_s})
        EXPECT_TRUE(db.ExisteTabla(t)) << t.toStdString();
    // The left join keeps lines whose group is not in GRUPOS; their secc is then null.
    EXPECT_EQ(Esquema::sqlConsulta(db, u"QTKAB"_s),
              u"select TikAbier.*, GRUPOS.Seccion as secc from TikAbier left join GRUPOS on "
              "TikAbier.grupo=GRUPOS.CODGPO"_s);
    // The answer is false on a base that already has everything.
    EXPECT_FALSE(GestOnLine::CrearTablas(db));
    // A file of before the capture tables gets them at the next start.
    db.Execute(u"DROP VIEW QTKAB"_s);
    db.Execute(u"DROP TABLE TikAbier"_s);
    // The handle is given up before the start-up check works on the file and taken again
    // afterwards. Here it is Upgrader that restores the table, its key and the view, with no call
    // to AbrirEnLinea.
    db.Close();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos());
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    EXPECT_TRUE(db.ExisteTabla(u"TikAbier"_s));
    EXPECT_EQ(db.CamposIndice(u"TikAbier"_s, u"key"_s),
              (QStringList{u"grupo"_s, u"opera"_s, u"linea"_s}));
    EXPECT_TRUE(db.ExisteConsulta(u"QTKAB"_s));
}
