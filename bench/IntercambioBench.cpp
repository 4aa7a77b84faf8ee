// Totals exchange files: the export of a 250,000-line period with its ticks
// run back to back (ExportacionTotales::XportRemoto) against a plain SELECT
// of the same rows on a raw SQLite connection written in the same line
// format; and the import of that file into an empty database
// (ImportacionTotales, ticks back to back) against plain prepared INSERTs of
// the same rows. The ratios of the medians are printed at the end.

#include "ExportacionTotales.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "ImportacionTotales.h"
#include "db/ColacionEspanola.h"
#include "db/DBEngine.h"
#include "schema/Esquema.h"

#include "Medianas.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The codigos of each table are per group, so 15,000 codes in TOTPLU make 150,000 rows.
constexpr int kGrupos = 10;

// One kind of total: nombre is the table that is filled and emptied, consulta the source the raw
// export reads, and codigo the two digits that open each of its lines in the file.
struct Tabla
{
    const char *nombre;
    const char *consulta;
    const char *codigo;
    int codigos; // per group; TOTOPHOR: codes x 24 hours
};
// 150,000 + 1,000 + 20,000 + 9,000 + 20,000 + 50,000 lines.
const Tabla kTablas[] = {{"TOTPLU", "QNTPLU", "01", 15000},
                         {"TOTGRT", "QNTGRT", "02", 100},
                         {"TOTOPE", "QNTOPE", "03", 2000},
                         {"TOTDEP", "QNTDEP", "04", 900},
                         {"TOTHOR", "QNTHOR", "06", 2000},
                         {"TOTOPHOR", "QNTOPH", "07", 5000 / 24 + 1}};

// Accepts the success codes of exec, prepare and step alike, so one check serves them all.
// Anything else ends the program, so a failed call cannot pass for a fast one.
void comprobar(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "SQLite: %s\n", db ? sqlite3_errmsg(db) : "?");
        std::exit(1);
    }
}

// Opens without SQLITE_OPEN_CREATE, so a path that does not exist is an error and not a new empty
// database. The caller closes the handle.
sqlite3 *abrir(const QString &ruta)
{
    sqlite3 *db = nullptr;
    comprobar(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // The schema's names sort by it.
    ColacionEspanola::registrar(db);
    // WAL mode is stored in the file, but the other two settings belong to the connection and have
    // to be made on each one. With FULL, every commit waits for the log to be synced.
    for (const char *p :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"})
        comprobar(sqlite3_exec(db, p, nullptr, nullptr, nullptr), db);
    return db;
}

// dir owns the folder and deletes it with everything in it when destroyed, so the three paths are
// valid only as long as this object.
struct Ficheros
{
    QTemporaryDir dir;
    QString origen; // the period to export
    QString vacia;  // an empty database to import into
    QString exp;    // the period's file, for the imports
};

// Builds the databases on the first call and returns the same object afterwards. Being static, it
// keeps the temporary folder alive until the program ends.
const Ficheros &ficheros()
{
    static Ficheros f = [] {
        Ficheros r;
        r.origen = r.dir.filePath(u"origen.mdb"_s);
        r.vacia = r.dir.filePath(u"vacia.mdb"_s);
        r.exp = r.dir.filePath(u"periodo.EXP"_s);
        {
            // The block ends the template's database object before its file is copied.
            BaseDatos db = DBEngine::CreateDatabase(r.vacia);
            Esquema::crearPlantilla(db);
        }
        if (!QFile::copy(r.vacia, r.origen))
            std::exit(1);
        BaseDatos db = DBEngine::OpenDatabase(r.origen);
        // One transaction for all the rows; a commit per row would make the preparation very slow.
        Transaccion t;
        db.Execute(u"INSERT INTO COLUMNA (LINK, TIPO, Fecha1, FechaF, DESCR, ACUM2, ACUM3, "
                   "ACUM4) VALUES (1, 1, '2024-03-15 00:00:00', '2024-03-15 23:59:59', 'dia', "
                   "0, 0, 0)"_s);
        qint64 filas = 0;
        for (const Tabla &tb : kTablas) {
            const QString tabla = QString::fromLatin1(tb.nombre);
            const bool hora = tabla == u"TOTOPHOR";
            // TOTOPHOR has one more column, HORA, between CODI and CON. The values below are
            // appended in the same order, with the hour only for that table.
            const QString sql =
                hora ? u"INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, CON, PES, IMP, SCO) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"_s
                     : u"INSERT INTO %1 (LINK, GRUPO, CODI, CON, PES, IMP, SCO) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?)"_s.arg(tabla);
            for (int g = 1; g <= kGrupos; ++g)
                for (int c = 1; c <= tb.codigos; ++c)
                    for (int h = 0; h < (hora ? 24 : 1); ++h) {
                        // The first five tables make 200,000 rows. TOTOPHOR would add 209 codes x
                        // 24 hours x 10 groups = 50,160, so the cap cuts it to 50,000. The break
                        // leaves only the hour loop; later passes of the outer loops come straight
                        // back here and add nothing.
                        if (filas >= 250000)
                            break;
                        ++filas;
                        QVariantList v{g, c};
                        if (hora)
                            v << h;
                        // CON, PES, IMP and SCO follow from the code: code 12 gives 6, 120, 300
                        // and 0. CON stays between 1 and 7.
                        v << c % 7 + 1 << c * 10 << c * 25 << c % 3;
                        db.Execute(sql, v);
                    }
        }
        t.CommitTrans();
        db.Close();
        std::printf("period lines: %lld\n", static_cast<long long>(filas));
        return r;
    }();
    return f;
}

// The baseline writes the period with fprintf straight from the rows. The connection is opened
// once, outside the timed loop, while the queries are prepared again on each pass.
void BM_Exportar_Crudo(benchmark::State &state)
{
    sqlite3 *db = abrir(ficheros().origen);
    const QByteArray salida = ficheros().dir.filePath(u"crudo.EXP"_s).toUtf8();
    for (auto _ : state) {
        std::FILE *f = std::fopen(salida.constData(), "wb");
        // Title and date range, each marked with an asterisk, which is how the raw import knows to
        // skip them.
        std::fputs("*dia\r\n*15/03/2024 00:00:00  15/03/2024 23:59:59\r\n", f);
        for (const Tabla &tb : kTablas) {
            const bool hora = std::string(tb.nombre) == "TOTOPHOR";
            const std::string sql =
                std::string("SELECT * FROM ") + tb.consulta + " WHERE LINK = ?" +
                (hora ? " ORDER BY GRUPO, CODI, HORA" : " ORDER BY GRUPO, CODI");
            sqlite3_stmt *st = nullptr;
            comprobar(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db);
            sqlite3_bind_int(st, 1, 1);
            const int n = sqlite3_column_count(st);
            int cg = 0, cs = 0, cc = 0, ch = 0, ccon = 0, cpes = 0, cimp = 0, csco = 0;
            // With SELECT * the column positions are not known beforehand, so they are looked up
            // by name once per query and not for each row. SECCION comes from the query: the
            // period's inserts do not set it.
            for (int i = 0; i < n; ++i) {
                const std::string c = sqlite3_column_name(st, i);
                int *d = c == "GRUPO"     ? &cg
                         : c == "SECCION" ? &cs
                         : c == "CODI"    ? &cc
                         : c == "HORA"    ? &ch
                         : c == "CON"     ? &ccon
                         : c == "PES"     ? &cpes
                         : c == "IMP"     ? &cimp
                         : c == "SCO"     ? &csco
                                          : nullptr;
                if (d)
                    *d = i;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto v = [&](int i) { return (long long)sqlite3_column_int64(st, i); };
                // Both forms of the key take 16 characters: 2+4+3+5+2 with the hour, 2+4+3+7
                // without. The amounts therefore start at column 17 in every line.
                if (hora)
                    std::fprintf(
                        f, "%s%04lld%03lld%05lld%02lld", tb.codigo, v(cg), v(cs), v(cc), v(ch));
                else
                    std::fprintf(f, "%s%04lld%03lld%07lld", tb.codigo, v(cg), v(cs), v(cc));
                // IMP, SCO, PES and CON take 10, 10, 8 and 6 digits, which makes 50 characters
                // before the line end. BM_Importar_Crudo cuts by these columns, so a width changed
                // here must be changed there.
                std::fprintf(
                    f, "%010lld%010lld%08lld%06lld\r\n", v(cimp), v(csco), v(cpes), v(ccon));
            }
            sqlite3_finalize(st);
        }
        // Closing is timed too, so the buffered end of the file counts.
        std::fclose(f);
    }
    sqlite3_close(db);
}

// Exports LINK 1 under the name "periodo" into DirTrabajo, the folder of the file that
// ficheros().exp names.
void BM_Exportar_XporTot(benchmark::State &state)
{
    GLOB740::RutaBD = ficheros().origen;
    GLOB740::DirTrabajo = ficheros().dir.path();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The earlier file is removed with the clock stopped, so each pass writes a new one.
        QFile::remove(ficheros().exp);
        state.ResumeTiming();
        // The call stands to the left of &&, so it runs even after an earlier failure, and ok
        // remembers that failure.
        ok = ExportacionTotales::XportRemoto({1}, false, false, u"periodo"_s) && ok;
    }
    if (!ok)
        state.SkipWithError("export failed");
}

// Reads the file that main exports before the benchmarks run. Each pass fills the empty database
// in one transaction and then empties it again off the clock, so the next repetition starts from
// the same state.
void BM_Importar_Crudo(benchmark::State &state)
{
    sqlite3 *db = abrir(ficheros().vacia);
    const QByteArray ruta = ficheros().exp.toUtf8();
    for (auto _ : state) {
        // Takes the write lock at once instead of at the first INSERT.
        comprobar(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        comprobar(sqlite3_exec(db,
                               "INSERT INTO COLUMNA (LINK, TIPO, Fecha1, FechaF, DESCR) VALUES "
                               "(1, 1, '2024-03-15 00:00:00', '2024-03-15 23:59:59', 'dia')",
                               nullptr,
                               nullptr,
                               nullptr),
                  db);
        // One statement per entry of kTablas, in the same order; index 5 is TOTOPHOR, the one with
        // the extra parameter.
        sqlite3_stmt *st[6] = {};
        for (int k = 0; k < 6; ++k) {
            const std::string t = kTablas[k].nombre;
            const std::string sql = k == 5 ? "INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, "
                                             "CON, PES, IMP, SCO) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"
                                           : "INSERT INTO " + t +
                                                 " (LINK, GRUPO, CODI, CON, PES, IMP, SCO) "
                                                 "VALUES (1, ?, ?, ?, ?, ?, ?)";
            comprobar(sqlite3_prepare_v2(db, sql.c_str(), -1, &st[k], nullptr), db);
        }
        std::FILE *f = std::fopen(ruta.constData(), "rb");
        char linea[128];
        // Reads a field of digits from its first column, counted from 1, and its width: num(17,
        // 10) on "0000000300" gives 300.
        const auto num = [&](int desde, int ancho) {
            long long v = 0;
            for (int i = desde - 1; i < desde - 1 + ancho; ++i)
                v = v * 10 + (linea[i] - '0');
            return v;
        };
        // The buffer has room to spare for 50 characters, CR, LF and the final zero, so fgets
        // returns a whole line each time.
        while (std::fgets(linea, sizeof linea, f)) {
            if (linea[0] == '*')
                continue;
            const int codigo = (linea[0] - '0') * 10 + (linea[1] - '0');
            // The codes skip 05, so 01 to 04 map to 0 to 3, 06 to 4 and 07 to 5.
            const int k = codigo >= 6 ? codigo - 2 : codigo - 1;
            sqlite3_stmt *s = st[k];
            int p = 1;
            sqlite3_bind_int64(s, p++, num(3, 4));
            // Columns 7 to 9 hold the section, which the tables do not receive. After them come
            // either five digits of code and two of hour, or seven of code.
            if (k == 5) {
                sqlite3_bind_int64(s, p++, num(10, 5));
                sqlite3_bind_int64(s, p++, num(15, 2));
            } else {
                sqlite3_bind_int64(s, p++, num(10, 7));
            }
            // The parameters want CON, PES, IMP, SCO while the file has IMP, SCO, PES, CON, hence
            // the jumps between columns.
            sqlite3_bind_int64(s, p++, num(45, 6));
            sqlite3_bind_int64(s, p++, num(37, 8));
            sqlite3_bind_int64(s, p++, num(17, 10));
            sqlite3_bind_int64(s, p++, num(27, 10));
            comprobar(sqlite3_step(s), db);
            sqlite3_reset(s);
        }
        std::fclose(f);
        for (sqlite3_stmt *s : st)
            sqlite3_finalize(s);
        // The commit belongs to the import and is timed; emptying the tables is not.
        comprobar(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        state.PauseTiming();
        // The totals go before the COLUMNA row whose LINK they carry.
        for (const Tabla &tb : kTablas)
            comprobar(sqlite3_exec(db,
                                   (std::string("DELETE FROM ") + tb.nombre).c_str(),
                                   nullptr,
                                   nullptr,
                                   nullptr),
                      db);
        comprobar(sqlite3_exec(db, "DELETE FROM COLUMNA", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Runs the program's import on the same file, calling Tick until Corriendo is false with no wait
// in between. Opening the file and starting the run are inside the measured time.
void BM_Importar_ImpTot(benchmark::State &state)
{
    GLOB740::RutaBD = ficheros().vacia;
    // The shared database stays open, as in the program.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    bool ok = true;
    for (auto _ : state) {
        ImportacionTotales im;
        im.AbrirFichero(ficheros().exp);
        im.Haz();
        while (im.Corriendo())
            im.Tick(1000);
        // A run counts only if it ended in state 5 with all 250,000 totals lines; one bad pass
        // marks the benchmark as failed.
        ok = ok && im.Estado() == 5 && im.Lineas() == 250000;
        state.PauseTiming();
        for (const Tabla &tb : kTablas)
            db.Execute(u"DELETE FROM "_s + QString::fromLatin1(tb.nombre));
        db.Execute(u"DELETE FROM COLUMNA"_s);
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("import failed");
}

// Each is run several times, the runs interleaved, and the median kept.
BENCHMARK(BM_Exportar_Crudo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
// One pass in each of five repetitions, so every repetition gives one time for the median.
BENCHMARK(BM_Exportar_XporTot)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Importar_Crudo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Importar_ImpTot)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    iniciarMedidas(argc, argv);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    ficheros(); // outside the measurements
    // The file the imports read.
    GLOB740::RutaBD = ficheros().origen;
    GLOB740::DirTrabajo = ficheros().dir.path();
    // Done here and not left to the export benchmark, so that the imports have their file
    // whichever benchmarks are selected to run.
    if (!ExportacionTotales::XportRemoto({1}, false, false, u"periodo"_s))
        return 1;
    Anotador anotador;
    benchmark::RunSpecifiedBenchmarks(&anotador);
    std::printf("\n");
    // The names must match the registered functions exactly, as the times are looked up by them:
    // baseline first, then the program's code.
    anotador.razon("Export of a 250,000-line period, medians:",
                   "BM_Exportar_Crudo",
                   "BM_Exportar_XporTot",
                   2.0);
    anotador.razon("Import of that file, medians:", "BM_Importar_Crudo", "BM_Importar_ImpTot", 2.0);
    benchmark::Shutdown();
    return 0;
}
