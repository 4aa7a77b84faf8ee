// The incorporation of a 5,000-line purchase note with the average cost
// (Almacen::IncorporarAlbaran, mode 2) into a warehouse where half of its
// products already have counter rows, then its undoing, against the same
// counter, cost and header updates as plain prepared statements on a raw
// SQLite connection, in one transaction. Both run on copies of one file in
// the same process; each run is rolled back outside the measurement, so
// every run starts from the same state. The ratio of the medians is printed
// at the end.

#include "Almacen.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Main7401.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include "Medianas.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Sets two ways of doing the same stock work against each other and times them. ficheros() builds
// the filled database once and copies it. Crudo then works on the copy through its own SQLite
// connection, while the other benchmark drives Almacen on the first file through DBEngine. In
// both, one iteration is a full round, the note in and then out again, inside a transaction that
// is opened and rolled back with the clock paused, so no commit is ever timed. main prepares the
// settings and files first, runs both, and asks the reporter for the ratio last.
constexpr int kLineas = 5000;
constexpr int kNota = 1;
constexpr int kAlmacen = 1;

// Accepts the three codes that mean success for the calls made here: OK from prepare, exec or
// open, and DONE or ROW from a step. Any other code ends the process, since a time taken over
// failed statements would mean nothing.
void comprobar(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "SQLite: %s\n", db ? sqlite3_errmsg(db) : "?");
        std::exit(1);
    }
}

// The temporary folder owns both files and deletes them when it is destroyed, so this object has
// to outlive every connection to them; ficheros() keeps it static for that reason.
struct Ficheros
{
    QTemporaryDir dir;
    QString capa;
    QString cruda;
};

// Products 1..5000 of section 1 (even codes weighed), half of them with a
// counter row in the warehouse, and the note with one line per product.
void llenar(BaseDatos &db)
{
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (?, 'A')"_s, {kAlmacen});
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO) "
               "VALUES (?, '2025-01-01 00:00:00', 1, 0)"_s,
               {kNota});
    for (int c = 1; c <= kLineas; ++c) {
        const bool peso = c % 2 == 0;
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE) "
                   "VALUES (1, ?, ?, ?, ?)"_s,
                   {c, u"P%1"_s.arg(c), peso ? 0 : 2, 100 + c % 50});
        // The remainders 0 and 1 take in one even and one odd code out of every four, so weighed
        // and unit products are equally split between those with a counter row and those without:
        // 4 and 5 get one, 6 and 7 do not.
        if (c % 4 < 2)
            db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, Compra, "
                       "Salida, Venta, Merma) VALUES (?, 1, ?, ?, 0, 0, 0, 0, 0)"_s,
                       {kAlmacen, c, peso ? 2000 : 20});
        // Just one of UNIDS and PESO is non-zero on a line, which lets incorporar() add the two to
        // get the quantity: 7 for an odd code, 1500 for an even one.
        db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
                   "VALUES (?, 1, ?, ?, ?, ?)"_s,
                   {kNota, c, peso ? 0 : 7, peso ? 1500 : 0, 120 + c % 30});
    }
}

const Ficheros &ficheros()
{
    static Ficheros f;
    // The initialiser of a static runs once, so later calls return the same paths without building
    // anything again.
    static const bool hecho = [] {
        f.capa = f.dir.filePath(u"albaran.mdb"_s);
        f.cruda = f.dir.filePath(u"albaran-crudo.mdb"_s);
        // Through the start-up path: the template and every upgrade step.
        GLOB740::RutaBD = f.capa;
        if (!Upgrader::AbrirBaseDatos())
            std::exit(1);
        {
            BaseDatos db = DBEngine::OpenDatabase(f.capa);
            Transaccion t;
            db.Execute(u"DELETE FROM GRUPOS"_s);
            db.Execute(u"DELETE FROM PLUSES"_s);
            db.Execute(u"DELETE FROM ALMACEN"_s);
            llenar(db);
            t.CommitTrans();
        }
        // Copied only after the inner block has ended and its transaction and database objects are
        // gone. QFile::copy takes the main file alone, so rows still waiting in a separate WAL
        // file would be missing from the copy.
        if (!QFile::copy(f.capa, f.cruda))
            std::exit(1);
        return true;
    }();
    Q_UNUSED(hecho)
    return f;
}

struct Crudo
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *lineas = nullptr, *stock = nullptr, *coste = nullptr, *ponCoste = nullptr,
                 *contador = nullptr, *sumar = nullptr, *insertar = nullptr, *cabecera = nullptr,
                 *purgar = nullptr;

    sqlite3_stmt *preparar(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        comprobar(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        return st;
    }
    // The reset makes the statement ready for new bindings; SQLite refuses to bind to one that has
    // been stepped and not reset.
    void paso(sqlite3_stmt *st)
    {
        comprobar(sqlite3_step(st), db);
        sqlite3_reset(st);
    }

    // The same work as the incorporation: per line the stock over every
    // warehouse, the product's cost and the average, the counter (added to,
    // or inserted), then the header and the purge of empty rows.
    void incorporar(int signo)
    {
        struct L
        {
            int sec, plu;
            qint64 q, cos;
        };
        std::vector<L> ls;
        sqlite3_bind_int(lineas, 1, kNota);
        // The lines are read in full before the first write. With signo -1 the quantities turn
        // negative, and the same code below then takes the note out.
        while (sqlite3_step(lineas) == SQLITE_ROW)
            ls.push_back(
                {sqlite3_column_int(lineas, 0),
                 sqlite3_column_int(lineas, 1),
                 signo * (sqlite3_column_int64(lineas, 2) + sqlite3_column_int64(lineas, 3)),
                 sqlite3_column_int64(lineas, 4)});
        sqlite3_reset(lineas);
        for (const L &l : ls) {
            sqlite3_bind_int(stock, 1, l.sec);
            sqlite3_bind_int(stock, 2, l.plu);
            sqlite3_step(stock);
            // With no counter row the sum is NULL, which SQLite reads as 0, so the product counts
            // as having no stock.
            const qint64 stk = sqlite3_column_int64(stock, 0);
            sqlite3_reset(stock);
            sqlite3_bind_int(coste, 1, l.sec);
            sqlite3_bind_int(coste, 2, l.plu);
            sqlite3_step(coste);
            const double actual = sqlite3_column_double(coste, 0);
            sqlite3_reset(coste);
            qint64 x = l.cos;
            bool poner = true;
            // Without stock before or after the line there is nothing to average: going in, the
            // line's own cost is stored; coming out, the cost is left alone. Otherwise it is
            // weighted by quantity. Product 1 has 20 at 101 and receives 7 at 121: 2867 / 27 gives
            // 106. Coming out, (27 * 106 - 7 * 121) / 20 is 100.75, which rounds back to 101.
            if (stk <= 0 || stk + l.q <= 0)
                poner = signo > 0;
            else
                x = qint64(std::nearbyint((double(stk) * actual + double(l.q) * double(l.cos)) /
                                          double(stk + l.q)));
            if (poner) {
                sqlite3_bind_int64(ponCoste, 1, x);
                sqlite3_bind_int(ponCoste, 2, l.sec);
                sqlite3_bind_int(ponCoste, 3, l.plu);
                paso(ponCoste);
            }
            sqlite3_bind_int64(sumar, 1, l.q);
            sqlite3_bind_int(sumar, 2, kAlmacen);
            sqlite3_bind_int(sumar, 3, l.sec);
            sqlite3_bind_int(sumar, 4, l.plu);
            paso(sumar);
            // sqlite3_changes reports the latest write on the connection, so it must be read
            // straight after the counter's UPDATE. Zero means the row does not exist: product 2
            // gets one with Compra 1500.
            if (sqlite3_changes(db) == 0) {
                sqlite3_bind_int(insertar, 1, kAlmacen);
                sqlite3_bind_int(insertar, 2, l.sec);
                sqlite3_bind_int(insertar, 3, l.plu);
                sqlite3_bind_int64(insertar, 4, l.q);
                paso(insertar);
            }
        }
        sqlite3_bind_int(cabecera, 1, signo > 0 ? 1 : 0);
        if (signo > 0)
            sqlite3_bind_int(cabecera, 2, kAlmacen);
        else
            sqlite3_bind_null(cabecera, 2);
        sqlite3_bind_int(cabecera, 3, kNota);
        paso(cabecera);
        // Going in, this finds no row to delete, as every line adds a positive quantity. Coming
        // out, it removes the 2,500 rows that the first pass inserted, now back at zero.
        sqlite3_bind_int(purgar, 1, kAlmacen);
        paso(purgar);
    }
};

void BM_Albaran_Crudo(benchmark::State &state)
{
    Crudo c;
    comprobar(sqlite3_open_v2(
                  ficheros().cruda.toUtf8().constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr),
              c.db);
    // Set before any BEGIN, because SQLite ignores a change of foreign_keys inside a transaction.
    for (const char *p :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"})
        comprobar(sqlite3_exec(c.db, p, nullptr, nullptr, nullptr), c.db);
    c.lineas = c.preparar(
        "SELECT SECCION, CODIGO, UNIDS, PESO, COSTE FROM ALBA_LIN WHERE NUMALB=? ORDER BY rowid");
    c.stock = c.preparar("SELECT sum(Inicial+Entrada+Compra-Salida-Venta-Merma) FROM MovsAlm "
                         "WHERE SECCION=? AND CODIGO=?");
    c.coste = c.preparar("SELECT COSTE FROM PLUSES WHERE SECCION=? AND CODPLU=?");
    c.ponCoste = c.preparar("UPDATE PLUSES SET COSTE=? WHERE SECCION=? AND CODPLU=?");
    c.sumar =
        c.preparar("UPDATE MovsAlm SET Compra=Compra+? WHERE CODALM=? AND SECCION=? AND CODIGO=?");
    c.insertar = c.preparar("INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, "
                            "Compra, Salida, Venta, Merma) VALUES (?, ?, ?, 0, 0, ?, 0, 0, 0)");
    c.cabecera = c.preparar("UPDATE ALBA_CAB SET stkADO=?, Almacen=? WHERE NUMALB=?");
    c.purgar = c.preparar("DELETE FROM MovsAlm WHERE CODALM=? AND Inicial=0 AND Entrada=0 AND "
                          "Compra=0 AND Salida=0 AND Venta=0 AND Merma=0");
    for (auto _ : state) {
        state.PauseTiming();
        // IMMEDIATE takes the write lock here, with the clock paused, instead of at the first
        // timed UPDATE.
        comprobar(sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), c.db);
        state.ResumeTiming();
        c.incorporar(1);
        c.incorporar(-1);
        state.PauseTiming();
        comprobar(sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr), c.db);
        state.ResumeTiming();
    }
    // Every statement has to be finalized first, or sqlite3_close returns SQLITE_BUSY and leaves
    // the connection open.
    for (sqlite3_stmt *st :
         {c.lineas, c.stock, c.coste, c.ponCoste, c.sumar, c.insertar, c.cabecera, c.purgar})
        sqlite3_finalize(st);
    sqlite3_close(c.db);
}

void BM_Albaran_IncorporarAlbaran(benchmark::State &state)
{
    GLOB740::RutaBD = ficheros().capa;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Almacen a;
    a.setCodigo(kAlmacen);
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        DBEngine::BeginTrans();
        state.ResumeTiming();
        // The undoing runs only if the incorporation succeeded. The old ok comes last so that an
        // earlier failure is remembered without stopping the calls of a later iteration.
        ok = a.IncorporarAlbaran(kNota, 2, false) && a.IncorporarAlbaran(kNota, 2, true) && ok;
        state.PauseTiming();
        DBEngine::Rollback();
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("incorporation failed");
}

// One iteration per repetition makes each of the seven repetitions a single round with its own
// time, from which the median is taken.
BENCHMARK(BM_Albaran_Crudo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Albaran_IncorporarAlbaran)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char **argv)
{
    iniciarMedidas(argc, argv);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    // Called for its effect: the files are built here, after the language and default values are
    // set, and not inside whichever benchmark happens to run first.
    ficheros();
    Anotador anotador;
    benchmark::RunSpecifiedBenchmarks(&anotador);
    std::printf("\n");
    anotador.razon("A 5,000-line purchase note at average cost, into the warehouse and back out "
                   "(IncorporarAlbaran), medians:",
                   "BM_Albaran_Crudo",
                   "BM_Albaran_IncorporarAlbaran",
                   2.0);
    benchmark::Shutdown();
    return 0;
}
