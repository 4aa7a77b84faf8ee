// Regularising a warehouse of 60,000 counter rows with one inventory of
// 50,000 lines (a tenth of them repeat an article) through the run the
// inventory dialog uses, with its check points (pending events run after
// every line) and its progress, against plain SQL doing the same updates
// in one transaction on a copy of the same database: prepared statements on
// a raw SQLite connection. Three rounds of each, alternating, each on a
// fresh copy; the medians, their ratio and the target are printed.

#include "AplicarDocumentos.h"
#include "Glob740AjustesRutas.h"
#include "Medida.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// Six sections of 10,000 codes give the 60,000 counters.
constexpr int kSecciones = 6;
constexpr int kPLUsSeccion = 10000;
constexpr int kLineas = 50000;
constexpr int kRondas = 3;
constexpr double kObjetivo = 2.0;

// Prints the failing statement with SQLite's message. Generar stops on false; Simple ignores the
// result, so there the message is the only sign.
bool ejecutar(sqlite3 *m, const char *sql)
{
    if (sqlite3_exec(m, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(m));
    return false;
}

// Returns null if the SQL does not compile. Stepping a null statement gives SQLITE_MISUSE, so paso
// then reports failure. The caller finalizes the statement.
sqlite3_stmt *preparar(sqlite3 *m, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(m));
    return st;
}

// Keeps the result before the reset, which makes the statement ready for new values. Bindings
// survive it.
bool paso(sqlite3_stmt *st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Warehouse 1 of group 1, 60,000 PLUs each with a counter row there, and
// inventory 1 of group 1 counting 45,000 of them, 5,000 twice.
bool Generar(const QString &ruta)
{
    GLOB740::RutaBD = ruta;
    if (!Upgrader::AbrirBaseDatos())
        return false;
    bool ok = true;
    {
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        sqlite3 *m = db.motor();
        // The && chain stops at the first failure, and ok then keeps the loops below from running.
        ok = ejecutar(m, "BEGIN") && ejecutar(m, "DELETE FROM PLUSES") &&
             ejecutar(m, "DELETE FROM GRUPOS") && ejecutar(m, "DELETE FROM SECCS") &&
             ejecutar(m, "DELETE FROM ALMACEN") &&
             ejecutar(m, "INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'CENTRAL')") &&
             ejecutar(m,
                      "INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION, Almacen) VALUES "
                      "(1, 'GRUPO', 1, 1, 1)") &&
             ejecutar(m,
                      "INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO, OBSERVA, stkADO) VALUES "
                      "(1, '2025-06-01 00:00:00', 1, '', 0)");
        sqlite3_stmt *sec = preparar(m, "INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (?1, 'S')");
        // CADA is the code modulo 3. Codes with remainder 2 are counted by UNIDS and the others by
        // PESO, so both cases appear in the inventory.
        sqlite3_stmt *plu = preparar(m,
                                     "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA) "
                                     "VALUES (?1, ?2, 'ARTICULO', ?2 % 3)");
        // Every counter has the same expected stock: 1000 + 50 + 200 - 30 - 400 = 820.
        sqlite3_stmt *stk = preparar(m,
                                     "INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, "
                                     "Entrada, Compra, Salida, Venta, Merma) VALUES (1, ?1, "
                                     "?2, 1000, 50, 200, 30, 400, 10)");
        sqlite3_stmt *lin = preparar(m,
                                     "INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, "
                                     "PESO) VALUES (1, ?1, ?2, ?2 % 17, ?2 % 900)");
        for (int s = 1; s <= kSecciones && ok; ++s) {
            sqlite3_bind_int(sec, 1, s);
            ok = paso(sec);
            for (int c = 1; c <= kPLUsSeccion && ok; ++c) {
                sqlite3_bind_int(plu, 1, s);
                sqlite3_bind_int(plu, 2, c);
                sqlite3_bind_int(stk, 1, s);
                sqlite3_bind_int(stk, 2, c);
                ok = paso(plu) && paso(stk);
            }
        }
        for (int i = 0; i < kLineas && ok; ++i) {
            // The last tenth counts again articles of the first lines.
            const int k = i < kLineas * 9 / 10 ? i : i - kLineas * 9 / 10;
            sqlite3_bind_int(lin, 1, k / kPLUsSeccion + 1);
            sqlite3_bind_int(lin, 2, k % kPLUsSeccion + 1);
            ok = paso(lin);
        }
        for (sqlite3_stmt *st : {sec, plu, stk, lin})
            sqlite3_finalize(st);
        // A failure anywhere above rolls everything back, and a failed COMMIT also makes the
        // result false.
        ok = ejecutar(m, ok ? "COMMIT" : "ROLLBACK") && ok;
        // Moves what is still in the write-ahead log into the main file, because Copiar copies
        // only that file.
        ejecutar(m, "PRAGMA wal_checkpoint(TRUNCATE)");
        db.Close();
    }
    return ok;
}

// QFile::copy does not overwrite, so the old file goes first. Its -wal and -shm files go too, as a
// leftover log does not belong to the new copy.
bool Copiar(const QString &origen, const QString &destino)
{
    QFile::remove(destino);
    QFile::remove(destino + QStringLiteral("-wal"));
    QFile::remove(destino + QStringLiteral("-shm"));
    return QFile::copy(origen, destino);
}

// Times the program's own run on the database at ruta, including the calls it makes to the
// progress and check point functions.
Tiempo Capa(const QString &ruta)
{
    GLOB740::RutaBD = ruta;
    int porcentaje = 0;
    AplicarDocumentos::Seguimiento s;
    s.documento = [](qint32) {};
    s.progreso = [&](int p) { porcentaje = p; };
    // The dialog's check point, as it runs between lines.
    bool cancelado = false;
    // cancelado never turns true: the check is there for its cost, not to stop the run.
    s.seguir = AplicarDocumentos::PuntoControl([&] { return cancelado; });
    const Cronometro t;
    const auto r =
        AplicarDocumentos::Inventarios({1}, AplicarDocumentos::ModoInventario::Regularizar, s);
    const Tiempo seg = t.transcurrido();
    // The last percentage reported has to be 100; a run that stopped early would otherwise look
    // fast.
    if (r != AplicarDocumentos::Resultado::Hecho || porcentaje != 100)
        std::fprintf(stderr, "the run did not finish\n");
    return seg;
}

// Does the same regularisation in four steps: clear the marks, read the lines, apply each to its
// counter, then settle the counters that no line touched.
Tiempo Simple(const QString &ruta)
{
    sqlite3 *m = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m, SQLITE_OPEN_READWRITE, nullptr);
    ejecutar(m, "PRAGMA journal_mode=WAL");
    ejecutar(m, "PRAGMA synchronous=FULL");
    const Cronometro t;
    ejecutar(m, "BEGIN");
    // tag counts the lines applied to a counter in this run, so it must start at 0 for the whole
    // warehouse.
    ejecutar(m, "UPDATE MovsAlm SET tag=0 WHERE CODALM=1");
    sqlite3_stmt *lee = preparar(
        m,
        "SELECT INVE_LIN.SECCION, INVE_LIN.CODIGO, CASE WHEN PLUSES.CADA=2 THEN "
        "INVE_LIN.UNIDS ELSE INVE_LIN.PESO END FROM INVE_LIN INNER JOIN PLUSES ON "
        "INVE_LIN.SECCION=PLUSES.SECCION AND INVE_LIN.CODIGO=PLUSES.CODPLU WHERE NUMINV=1");
    // The lines are read completely before the first counter changes, as section, code and
    // quantity.
    std::vector<std::array<qint64, 3>> lineas;
    while (sqlite3_step(lee) == SQLITE_ROW)
        lineas.push_back({sqlite3_column_int64(lee, 0),
                          sqlite3_column_int64(lee, 1),
                          sqlite3_column_int64(lee, 2)});
    sqlite3_finalize(lee);
    ejecutar(m, "UPDATE INVE_CAB SET stkADO=ifnull(stkADO,0)+1 WHERE NUMINV=1");
    // The first line of an article sets Merma to expected stock minus count, and a repeat
    // subtracts its count from that. Section 1, code 5 is counted twice with 5 units: 820 - 5 =
    // 815, then 815 - 5 = 810. SQLite evaluates every SET expression on the old row, so the CASE
    // sees tag before it is raised.
    sqlite3_stmt *act =
        preparar(m,
                 "UPDATE MovsAlm SET Merma=CASE WHEN ifnull(tag,0)=0 THEN "
                 "Inicial+Entrada+Compra-Salida-Venta-?1 ELSE Merma-?1 END, tag=ifnull(tag,0)+1 "
                 "WHERE CODALM=1 AND SECCION=?2 AND CODIGO=?3");
    sqlite3_stmt *ins = preparar(m,
                                 "INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, "
                                 "Entrada, Compra, Salida, Venta, Merma, tag) VALUES (1, ?2, "
                                 "?3, 0, 0, 0, 0, 0, -?1, 1)");
    for (const auto &l : lineas) {
        // Both statements number their parameters alike, ?1 quantity, ?2 section, ?3 code, so one
        // loop binds the two.
        for (sqlite3_stmt *st : {act, ins}) {
            sqlite3_bind_int64(st, 1, l[2]);
            sqlite3_bind_int64(st, 2, l[0]);
            sqlite3_bind_int64(st, 3, l[1]);
        }
        paso(act);
        // No row changed means the article has no counter in this warehouse. One is added with no
        // stock, so its Merma is minus the count. Generar gives every article a counter, so its
        // data does not reach this branch.
        if (sqlite3_changes(m) == 0)
            paso(ins);
    }
    sqlite3_finalize(act);
    sqlite3_finalize(ins);
    // Counters still at 0 had no line: their stock counts as zero and all of it goes to Merma, 820
    // for each of the 15,000. The NULL test is needed because tag=0 is not true for NULL.
    ejecutar(m,
             "UPDATE MovsAlm SET Merma=Inicial+Entrada+Compra-Salida-Venta, "
             "tag=ifnull(tag,0)+1 WHERE CODALM=1 AND ((tag=0) OR (tag IS NULL))");
    ejecutar(m, "UPDATE ALMACEN SET FCHREG='2025-06-10 00:00:00' WHERE CODALM=1");
    ejecutar(m, "COMMIT");
    // Read before closing, since closing the last connection in WAL mode may run a checkpoint.
    const Tiempo seg = t.transcurrido();
    sqlite3_close(m);
    return seg;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("BASE.MDB"));
    if (!Generar(base)) {
        std::printf("the database could not be generated\n");
        return 1;
    }
    std::vector<Tiempo> capa, simple;
    // Both runs change their database, so each round gives each of them a new copy of the base.
    // Taking turns spreads any slow spell of the machine over both.
    for (int r = 0; r < kRondas; ++r) {
        const QString a = dir.filePath(QStringLiteral("CAPA%1.MDB").arg(r));
        const QString b = dir.filePath(QStringLiteral("SIMPLE%1.MDB").arg(r));
        if (!Copiar(base, a) || !Copiar(base, b))
            return 1;
        capa.push_back(Capa(a));
        simple.push_back(Simple(b));
        std::printf("round %d: run %.3f s, plain %.3f s (wall)\n",
                    r + 1,
                    capa.back().pared,
                    simple.back().pared);
    }
    std::printf("Regularising 60,000 counters with %d inventory lines, medians:\n", kLineas);
    // With three rounds the median drops the fastest and the slowest, so one disturbed round does
    // not decide the ratio.
    imprimirRazon("the run against plain SQL", mediana(capa), mediana(simple), kObjetivo);
    return 0;
}
