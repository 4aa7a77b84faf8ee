// The merge of one period's totals into another (GESTTOT::AcumularTotales)
// against the same merge as plain SQL on a raw SQLite connection: one
// INSERT ... SELECT ... ON CONFLICT DO UPDATE per table. A day of 250,000
// rows over the six totals tables goes into a week that holds four keys in
// five of it, and back out again (Signo true). Both run on copies of one
// file in the same process; every run starts from the same state (the work
// is rolled back outside the measurement). The ratio of the medians is
// printed at the end.
//
// Then the closing of a session (CierreSesion::CerrarLaSesionAUna) against
// the same steps as plain SQL: an inbox of 250,000 rows of 20 groups and
// six kinds memorized, replacing, into a day that exists already and is
// accumulated into its week, month and year: the day taken back out of
// the three, its rows of those groups and kinds deleted, the inbox copied
// in, the day added into the three again.

#include "CierreSesion.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Periodos.h"
#include "Totales.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Esquema.h"

#include "Medianas.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kDia = 1;
constexpr qint32 kSemana = 2;
constexpr int kGrupos = 10;

struct Tabla
{
    const char16_t *nombre;
    int codigos; // per group; TOTOPHOR: codes x 24 hours
};
// 150,000 + 1,000 + 20,000 + 9,000 + 20,000 + 50,000 rows.
const Tabla kTablas[] = {{u"TOTPLU", 15000},
                         {u"TOTGRT", 100},
                         {u"TOTOPE", 2000},
                         {u"TOTDEP", 900},
                         {u"TOTHOR", 2000},
                         {u"TOTOPHOR", 5000 / 24 + 1}};

void comprobar(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "SQLite: %s\n", db ? sqlite3_errmsg(db) : "?");
        std::exit(1);
    }
}

struct Ficheros
{
    QTemporaryDir dir;
    QString capa;  // read through the recordset layer
    QString cruda; // read through a raw connection
};

// A new file named nombre with the empty schema, filled by llenar in one
// transaction, and its copy for the raw connection.
void crearFicheros(Ficheros &r,
                   const QString &nombre,
                   const std::function<void(BaseDatos &)> &llenar)
{
    r.capa = r.dir.filePath(nombre + u".mdb"_s);
    r.cruda = r.dir.filePath(nombre + u"-crudo.mdb"_s);
    {
        BaseDatos db = DBEngine::CreateDatabase(r.capa);
        Esquema::crearPlantilla(db);
        Transaccion t;
        llenar(db);
        t.CommitTrans();
    }
    // Every handle is gone: the file is whole and can be copied.
    if (!QFile::copy(r.capa, r.cruda))
        std::exit(1);
}

// One totals row: LINK, GRUPO, CODI (and HORA in TOTOPHOR) bound first, then
// the four counters.
QString insercion(const QString &tabla)
{
    return tabla == u"TOTOPHOR"
               ? u"INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, CON, PES, IMP, SCO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s
               : u"INSERT INTO %1 (LINK, GRUPO, CODI, CON, PES, IMP, SCO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)"_s.arg(tabla);
}

// The counters of item code c.
void contadores(QVariantList &v, int c)
{
    v << c % 7 + 1 << c * 10 << c * 25 << c % 3;
}

// The day with its rows, the week with four keys in five of the day's.
void llenarFusion(BaseDatos &db)
{
    qint64 filas = 0;
    for (const Tabla &tb : kTablas) {
        const QString tabla = QString::fromUtf16(tb.nombre);
        const bool hora = tabla == u"TOTOPHOR";
        const QString sql = insercion(tabla);
        for (int g = 1; g <= kGrupos; ++g)
            for (int c = 1; c <= tb.codigos; ++c)
                for (int h = 0; h < (hora ? 24 : 1); ++h) {
                    if (hora && filas >= 250000)
                        break;
                    ++filas;
                    for (qint32 link : {kDia, kSemana}) {
                        if (link == kSemana && (c + h) % 5 == 0)
                            continue;
                        QVariantList v{link, g, c};
                        if (hora)
                            v << h;
                        contadores(v, c);
                        db.Execute(sql, v);
                    }
                }
    }
    std::printf("day rows: %lld\n", static_cast<long long>(filas));
}

const Ficheros &ficheros()
{
    static Ficheros f;
    // Made once, on the first call.
    static const bool hecho = (crearFicheros(f, u"fusion"_s, llenarFusion), true);
    Q_UNUSED(hecho)
    return f;
}

void BM_Fusion_Crudo(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    comprobar(
        sqlite3_open_v2(ficheros().cruda.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        db);
    for (const char *p :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"})
        comprobar(sqlite3_exec(db, p, nullptr, nullptr, nullptr), db);
    std::vector<sqlite3_stmt *> sentencias;
    for (const Tabla &tb : kTablas) {
        const QString tabla = QString::fromUtf16(tb.nombre);
        const QString clave = tabla == u"TOTOPHOR" ? u"GRUPO, CODI, HORA"_s : u"GRUPO, CODI"_s;
        const QByteArray sql =
            u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?1, %2, CON * ?2, PES * ?2, "
            "IMP * ?2, SCO * ?2 FROM %1 WHERE LINK = ?3 ON CONFLICT (LINK, %2) DO UPDATE SET "
            "CON = coalesce(CON, 0) + excluded.CON, PES = coalesce(PES, 0) + excluded.PES, "
            "IMP = coalesce(IMP, 0) + excluded.IMP, SCO = coalesce(SCO, 0) + excluded.SCO"_s
                .arg(tabla, clave)
                .toUtf8();
        sqlite3_stmt *st = nullptr;
        comprobar(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db);
        sentencias.push_back(st);
    }
    const auto fusionar = [&](int factor) {
        for (sqlite3_stmt *st : sentencias) {
            sqlite3_bind_int(st, 1, kSemana);
            sqlite3_bind_int(st, 2, factor);
            sqlite3_bind_int(st, 3, kDia);
            comprobar(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        comprobar(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        fusionar(1);
        fusionar(-1);
        state.PauseTiming();
        comprobar(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
    }
    for (sqlite3_stmt *st : sentencias)
        sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_Fusion_AcumularTotales(benchmark::State &state)
{
    GLOB740::RutaBD = ficheros().capa;
    // The shared database stays open, as in the program.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    bool ok = false;
    for (auto _ : state) {
        state.PauseTiming();
        DBEngine::BeginTrans();
        state.ResumeTiming();
        GESTTOT::AcumularTotales(kSemana, kDia, ok);
        GESTTOT::AcumularTotales(kSemana, kDia, ok, true);
        state.PauseTiming();
        DBEngine::Rollback();
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("merge failed");
}

// Each is run several times, the runs interleaved, and the median kept.
BENCHMARK(BM_Fusion_Crudo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Fusion_AcumularTotales)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The session's inbox: 20 groups, per group 9,000 PLUs, 50 grand-total
// lines, 500 operators, 100 departments, 1,000 hour bands and 154
// operators in 12 hours (249,960 rows); the day 11 March 2024 (period 1)
// with the same keys and other counters, accumulated into its week (2),
// month (3) and year (4).
constexpr int kGruposCierre = 20;
const Tabla kBandeja[] = {{u"TOTPLU", 9000},
                          {u"TOTGRT", 50},
                          {u"TOTOPE", 500},
                          {u"TOTDEP", 100},
                          {u"TOTHOR", 1000},
                          {u"TOTOPHOR", 154}};
constexpr int kHorasCierre = 12;

void llenarCierre(BaseDatos &db)
{
    qint64 filas = 0;
    for (const Tabla &tb : kBandeja) {
        const QString tabla = QString::fromUtf16(tb.nombre);
        const bool hora = tabla == u"TOTOPHOR";
        const QString sql = insercion(tabla);
        for (int g = 1; g <= kGruposCierre; ++g)
            for (int c = 1; c <= tb.codigos; ++c)
                for (int h = 0; h < (hora ? kHorasCierre : 1); ++h) {
                    QVariantList v{0, g, c};
                    if (hora)
                        v << h;
                    contadores(v, c);
                    db.Execute(sql, v);
                    ++filas;
                }
        const QString clave = hora ? u"GRUPO, CODI, HORA"_s : u"GRUPO, CODI"_s;
        db.Execute(u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT 1, %2, CON + 1, "
                   "PES, IMP + 5, SCO FROM %1 WHERE LINK = 0"_s.arg(tabla, clave));
        for (int p : {2, 3, 4})
            db.Execute(u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?, %2, CON, "
                       "PES, IMP, SCO FROM %1 WHERE LINK = 1"_s.arg(tabla, clave),
                       {p});
    }
    const QDate lunes(2024, 3, 11);
    const auto periodo = [&](int link, int tipo, QDate d) {
        QDateTime desde(d, QTime(0, 0)), hasta;
        GESTTOT::LimitesPeriodo(tipo, desde, hasta);
        const bool dia = tipo == 1;
        db.Execute(u"INSERT INTO COLUMNA (LINK, TIPO, FECHA1, FECHAF, DESCR, ACUM2, ACUM3, "
                   "ACUM4, stkABLE) VALUES (?, ?, ?, ?, 'x', ?, ?, ?, 0)"_s,
                   {link, tipo, desde, hasta, dia, dia, dia});
    };
    for (int tipo = 1; tipo <= 4; ++tipo)
        periodo(tipo, tipo, lunes);
    for (int g = 1; g <= kGruposCierre; ++g) {
        QStringList recibidos;
        for (int k = 16; k <= 21; ++k)
            recibidos << u"%1 = 1, %2 = ?, %3 = ?"_s.arg(
                GESTTOT::ColumnaSesion(k), GESTTOT::ColumnaDesde(k), GESTTOT::ColumnaHasta(k));
        QVariantList v;
        for (int k = 16; k <= 21; ++k)
            v << QDateTime(lunes, QTime(9, 0)) << QDateTime(lunes.addDays(1), QTime(9, 0));
        db.Execute(u"INSERT INTO Sesiones (CODGPO) VALUES (?)"_s, {g});
        v << g;
        db.Execute(u"UPDATE Sesiones SET %1 WHERE CODGPO = ?"_s.arg(recibidos.join(u", "_s)), v);
    }
    std::printf("inbox rows: %lld\n", static_cast<long long>(filas));
}

const Ficheros &ficherosCierre()
{
    static Ficheros f;
    // Made once, on the first call.
    static const bool hecho = (crearFicheros(f, u"cierre"_s, llenarCierre), true);
    Q_UNUSED(hecho)
    return f;
}

void BM_Cierre_Crudo(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    comprobar(sqlite3_open_v2(
                  ficherosCierre().cruda.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              db);
    for (const char *p :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"})
        comprobar(sqlite3_exec(db, p, nullptr, nullptr, nullptr), db);
    const auto preparar = [&](const QString &sql) {
        sqlite3_stmt *st = nullptr;
        comprobar(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), db);
        return st;
    };
    struct Sentencias
    {
        sqlite3_stmt *fusion, *borrar, *copiar;
    };
    std::vector<Sentencias> tablas;
    for (const Tabla &tb : kBandeja) {
        const QString tabla = QString::fromUtf16(tb.nombre);
        const QString clave = tabla == u"TOTOPHOR" ? u"GRUPO, CODI, HORA"_s : u"GRUPO, CODI"_s;
        tablas.push_back(
            {preparar(u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?1, %2, CON * ?2, "
                      "PES * ?2, IMP * ?2, SCO * ?2 FROM %1 WHERE LINK = ?3 ON CONFLICT (LINK, "
                      "%2) DO UPDATE SET CON = coalesce(CON, 0) + excluded.CON, PES = "
                      "coalesce(PES, 0) + excluded.PES, IMP = coalesce(IMP, 0) + excluded.IMP, "
                      "SCO = coalesce(SCO, 0) + excluded.SCO"_s.arg(tabla, clave)),
             preparar(u"DELETE FROM %1 WHERE GRUPO = ?1 AND LINK = ?2"_s.arg(tabla)),
             preparar(u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?1, %2, CON, PES, "
                      "IMP, SCO FROM %1 WHERE LINK = 0 AND GRUPO = ?2 ON CONFLICT (LINK, %2) DO "
                      "UPDATE SET CON = excluded.CON, PES = excluded.PES, IMP = excluded.IMP, "
                      "SCO = excluded.SCO"_s.arg(tabla, clave))});
    }
    sqlite3_stmt *marcar =
        preparar(u"UPDATE COLUMNA SET ACUM2 = ?1, ACUM3 = ?1, ACUM4 = ?1 WHERE LINK = 1"_s);
    sqlite3_stmt *descr = preparar(u"UPDATE COLUMNA SET DESCR = 'nueva' WHERE LINK = 1"_s);
    const auto correr = [&](sqlite3_stmt *st) {
        comprobar(sqlite3_step(st), db);
        sqlite3_reset(st);
    };
    const auto contenedores = [&](int factor) {
        for (int p : {2, 3, 4})
            for (const Sentencias &s : tablas) {
                sqlite3_bind_int(s.fusion, 1, p);
                sqlite3_bind_int(s.fusion, 2, factor);
                sqlite3_bind_int(s.fusion, 3, 1);
                correr(s.fusion);
            }
        sqlite3_bind_int(marcar, 1, factor > 0 ? 1 : 0);
        correr(marcar);
    };
    for (auto _ : state) {
        state.PauseTiming();
        comprobar(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        contenedores(-1);
        for (const Sentencias &s : tablas)
            for (int g = 1; g <= kGruposCierre; ++g) {
                sqlite3_bind_int(s.borrar, 1, g);
                sqlite3_bind_int(s.borrar, 2, 1);
                correr(s.borrar);
            }
        correr(descr);
        for (const Sentencias &s : tablas)
            for (int g = 1; g <= kGruposCierre; ++g) {
                sqlite3_bind_int(s.copiar, 1, 1);
                sqlite3_bind_int(s.copiar, 2, g);
                correr(s.copiar);
            }
        contenedores(1);
        state.PauseTiming();
        comprobar(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
    }
    for (const Sentencias &s : tablas)
        for (sqlite3_stmt *st : {s.fusion, s.borrar, s.copiar})
            sqlite3_finalize(st);
    sqlite3_finalize(marcar);
    sqlite3_finalize(descr);
    sqlite3_close(db);
}

void BM_Cierre_CerrarLaSesionAUna(benchmark::State &state)
{
    GLOB740::RutaBD = ficherosCierre().capa;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    GESTTOT::CierreSesion cierre;
    cierre.Descrip = u"nueva"_s;
    cierre.AnalizarScratch();
    int tipo = 0;
    QDateTime desde, hasta;
    cierre.IntervaloDominante(tipo, desde, hasta);
    bool ok = false;
    qint32 link = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DBEngine::BeginTrans();
        state.ResumeTiming();
        cierre.CerrarLaSesionAUna(ok, link);
        state.PauseTiming();
        DBEngine::Rollback();
        state.ResumeTiming();
    }
    if (!ok || link != 1 || tipo != 1)
        state.SkipWithError("closing failed");
}

BENCHMARK(BM_Cierre_Crudo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Cierre_CerrarLaSesionAUna)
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
    ficheros(); // outside the measurements
    ficherosCierre();
    Anotador anotador;
    benchmark::RunSpecifiedBenchmarks(&anotador);
    std::printf("\n");
    anotador.razon("Merge of a 250,000-row day into its week and back (AcumularTotales), medians:",
                   "BM_Fusion_Crudo",
                   "BM_Fusion_AcumularTotales",
                   2.0);
    anotador.razon("Closing a 250,000-row inbox into an accumulated day (take back, replace, "
                   "re-apply; CerrarLaSesionAUna), medians:",
                   "BM_Cierre_Crudo",
                   "BM_Cierre_CerrarLaSesionAUna",
                   2.0);
    benchmark::Shutdown();
    return 0;
}
