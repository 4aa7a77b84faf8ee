// The recordset layer against raw prepared SQLite statements, on the same
// PLU-shaped table: 100,000 rows added through AddNew/Update in one
// transaction, 100,000 Seeks on the two-field key, and a walk over every row
// in key order. Each pair runs in the same process on the same data; the
// ratios to raw SQLite are printed at the end.

#include "db/ColacionEspanola.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include "Medianas.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// This is both the number of rows inserted and the number of Seeks in one iteration, so a reported
// time covers 100,000 operations. The titles printed in main spell the figure out and have to
// follow a change here.
constexpr int kFilas = 100000;
constexpr int kSecciones = 10;

// crearEsquema runs these in order, the table before its indexes. NOMPLU and the index on it use
// the collation ESPANOL, so a connection needs it registered before it creates the schema or adds
// rows.
const char *const kEsquema[] = {
    "CREATE TABLE PLUSES (SECCION INTEGER NOT NULL, CODPLU INTEGER NOT NULL, "
    "NOMPLU VARCHAR(20) COLLATE ESPANOL, CADA INTEGER, COSTE INTEGER, DEPTO INTEGER, "
    "FORMATO INTEGER, "
    "PRECIO_00 INTEGER, PRECIO_01 INTEGER, PRECIO_02 INTEGER, PRECIO_03 INTEGER, "
    "PRECIO_04 INTEGER, PRECIO_05 INTEGER, PRECIO_06 INTEGER, PRECIO_07 INTEGER, "
    "PRECIO_10 INTEGER, PRECIO_11 INTEGER, PRECIO_12 INTEGER, PRECIO_13 INTEGER, "
    "PRECIO_14 INTEGER, PRECIO_15 INTEGER, PRECIO_16 INTEGER, PRECIO_17 INTEGER, "
    "PRECIO_20 INTEGER, PRECIO_21 INTEGER, PRECIO_22 INTEGER, PRECIO_23 INTEGER, "
    "PRECIO_24 INTEGER, PRECIO_25 INTEGER, PRECIO_26 INTEGER, PRECIO_27 INTEGER, "
    "PFX_BAR VARCHAR(2), BARRAS INTEGER, CodBarExt VARCHAR(13), NUMDIAS_1 INTEGER, "
    "NUMDIAS_2 INTEGER, TEXTO_ETQ VARCHAR(255), TARA INTEGER, MDF_PRE BOOLEAN, "
    "minimo INTEGER, DESCTO INTEGER, HASTA_1 INTEGER, HASTA_2 INTEGER, STK_MAX INTEGER, "
    "STK_MIN INTEGER)",
    "CREATE UNIQUE INDEX \"PLUSES:PrimaryKey\" ON PLUSES (SECCION, CODPLU)",
    "CREATE INDEX \"PLUSES:NOMBRE\" ON PLUSES (SECCION, NOMPLU)",
    "CREATE UNIQUE INDEX \"PLUSES:CodBarExt\" ON PLUSES (SECCION, CodBarExt) "
    "WHERE CodBarExt IS NOT NULL",
};

// The fields after the key and the name, in table order: numbers, except
// PFX_BAR, CodBarExt and TEXTO_ETQ (text) and MDF_PRE (yes/no).
const QStringList &camposResto()
{
    static const QStringList c = [] {
        QStringList l{u"CADA"_s, u"COSTE"_s, u"DEPTO"_s, u"FORMATO"_s};
        // Price p, t lands at position 4 + 8p + t: PRECIO_12 is field 14, PRECIO_27 is field 27,
        // and PFX_BAR follows at 28. valorResto picks its special cases by these positions, so
        // adding or moving a name means renumbering them.
        for (int p = 0; p < 3; ++p)
            for (int t = 0; t < 8; ++t)
                l << u"PRECIO_%1%2"_s.arg(p).arg(t);
        l << u"PFX_BAR"_s << u"BARRAS"_s << u"CodBarExt"_s << u"NUMDIAS_1"_s << u"NUMDIAS_2"_s
          << u"TEXTO_ETQ"_s << u"TARA"_s << u"MDF_PRE"_s << u"minimo"_s << u"DESCTO"_s
          << u"HASTA_1"_s << u"HASTA_2"_s << u"STK_MAX"_s << u"STK_MIN"_s;
        return l;
    }();
    return c;
}

// The key and the texts of one row, formatted ahead so that the insert loops do not spend measured
// time on it. The remaining values are worked out by valorResto as each row is written.
struct Fila
{
    int seccion;
    int codigo;
    QString nombre;
    QString barras;
    QString texto;
};

const std::vector<Fila> &filas()
{
    // Row 23 becomes section 4, code 5, "ARTÍCULO 000023", bar code 8400000000023 and "Lote 23".
    // The pair i % 10, i / 10 differs for every i, as the unique key requires, and the bar codes
    // are distinct as well. Neighbouring rows fall in different sections, so key order (rows 0,
    // 10, 20...) is not insertion order.
    static const std::vector<Fila> f = [] {
        std::vector<Fila> v;
        v.reserve(kFilas);
        for (int i = 0; i < kFilas; ++i)
            v.push_back({1 + i % kSecciones,
                         3 + i / kSecciones,
                         u"ARTÍCULO %1"_s.arg(qlonglong(i), 6, 10, QChar(u'0')),
                         u"84%1"_s.arg(qlonglong(i), 11, 10, QChar(u'0')),
                         u"Lote %1"_s.arg(i % 97)});
        return v;
    }();
    return f;
}

// The value of field k (of camposResto) for row i.
QVariant valorResto(const Fila &f, int i, int k)
{
    // By default a field holds i + k, so PRECIO_00 (k = 4) of row 23 is 27. Both insert paths take
    // their values from here, which keeps the data they write the same.
    switch (k) {
    case 28: // PFX_BAR
        return QVariant(u"20"_s);
    case 30: // CodBarExt
        return QVariant(f.barras);
    case 33: // TEXTO_ETQ
        return QVariant(f.texto);
    case 35: // MDF_PRE
        return QVariant(i % 2 == 0);
    default:
        return QVariant(i + k);
    }
}

void comprobar(int rc, sqlite3 *db)
{
    // A step may end in ROW or DONE as well as OK. Any other code stops the whole program, since
    // timings taken after a failed statement would mean nothing.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// A raw connection set up as the layer sets up its own.
sqlite3 *abrirCrudo(const QString &ruta)
{
    sqlite3 *db = nullptr;
    comprobar(sqlite3_open_v2(ruta.toUtf8().constData(),
                              &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr),
              db);
    // Has to come before any statement that touches NOMPLU or its index, because SQLite looks the
    // collation up by name on the connection.
    ColacionEspanola::registrar(db);
    // With synchronous=FULL in WAL mode the log is synced when a transaction commits, so the cost
    // of a commit is part of the insert times.
    comprobar(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; "
                           "PRAGMA synchronous=FULL",
                           nullptr,
                           nullptr,
                           nullptr),
              db);
    return db;
}

void crearEsquema(sqlite3 *db)
{
    for (const char *sql : kEsquema)
        comprobar(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

void bindTexto(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    // The UTF-8 buffer dies when this function returns, before the statement is stepped, so SQLite
    // must take its own copy.
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void insertarCrudo(sqlite3 *db)
{
    QString sql = u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, %1) VALUES (?"_s.arg(
        camposResto().join(u", "));
    // One placeholder is already in the text; the loop adds 44 more for the 3 leading columns and
    // the 42 of camposResto, 45 in all.
    for (int k = 1; k < 3 + camposResto().size(); ++k)
        sql += u", ?"_s;
    sql += u')';
    sqlite3_stmt *st = nullptr;
    comprobar(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), db);
    // A single transaction around all the rows, as in insertarRecordset; otherwise each row would
    // be its own commit and pay for its own sync.
    comprobar(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    const auto &fs = filas();
    for (int i = 0; i < kFilas; ++i) {
        const Fila &f = fs[size_t(i)];
        sqlite3_bind_int64(st, 1, f.seccion);
        sqlite3_bind_int64(st, 2, f.codigo);
        bindTexto(st, 3, f.nombre);
        for (int k = 0; k < camposResto().size(); ++k) {
            const QVariant v = valorResto(f, i, k);
            // Parameters count from 1 and the first three are taken, so field k is bound at 4 + k.
            // The yes/no value goes in as 1 or 0 through toLongLong.
            if (v.typeId() == QMetaType::QString)
                bindTexto(st, 4 + k, v.toString());
            else
                sqlite3_bind_int64(st, 4 + k, v.toLongLong());
        }
        comprobar(sqlite3_step(st), db);
        // A stepped statement has to be reset before it accepts new bindings. The old ones survive
        // the reset, but every parameter is bound again for the next row.
        sqlite3_reset(st);
    }
    comprobar(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(st);
}

void insertarRecordset(BaseDatos &db)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    const auto &fs = filas();
    const QStringList &resto = camposResto();
    // Opened before the first AddNew and committed after the last Update, to match the BEGIN and
    // COMMIT of the raw insert.
    Transaccion t;
    for (int i = 0; i < kFilas; ++i) {
        const Fila &f = fs[size_t(i)];
        rs.AddNew();
        rs[u"SECCION"] = f.seccion;
        rs[u"CODPLU"] = f.codigo;
        rs[u"NOMPLU"] = f.nombre;
        // Fields are addressed by name on every row, so that work counts in the layer's time,
        // while the raw insert binds by position.
        for (int k = 0; k < resto.size(); ++k)
            rs[resto.at(k)] = valorResto(f, i, k);
        rs.Update();
    }
    t.CommitTrans();
}

// One database with the rows, shared by the Seek and walk measurements.
struct Poblada
{
    // Must stay declared before ruta: members are initialised in declaration order and ruta is
    // built from dir. The directory and the database in it are removed when this object is
    // destroyed.
    QTemporaryDir dir;
    QString ruta;
    Poblada()
        : ruta(dir.filePath(u"POBLADA.MDB"_s))
    {
        // Filled through the raw path, so the layer under measurement has no part in preparing the
        // data, and closed before the benchmarks open their own connections.
        sqlite3 *db = abrirCrudo(ruta);
        crearEsquema(db);
        insertarCrudo(db);
        sqlite3_close(db);
    }
};

const Poblada &poblada()
{
    static const Poblada p;
    return p;
}

std::vector<std::pair<int, int>> clavesAlAzar()
{
    // The fixed seed gives both Seek benchmarks the same keys in the same order. Keys are drawn
    // with replacement from existing rows, so some repeat, some are left out, and each one drawn
    // has a row to find.
    std::mt19937 gen(740);
    std::uniform_int_distribution<int> d(0, kFilas - 1);
    std::vector<std::pair<int, int>> v;
    for (int n = 0; n < kFilas; ++n) {
        const Fila &f = filas()[size_t(d(gen))];
        v.emplace_back(f.seccion, f.codigo);
    }
    return v;
}

void BM_Insertar_Crudo(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration starts from an empty database in its own directory, because adding the
        // same keys twice would break the unique index. Opening, creating the schema and closing
        // are kept off the clock.
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3 *db = abrirCrudo(dir.filePath(u"A.MDB"_s));
        crearEsquema(db);
        state.ResumeTiming();
        insertarCrudo(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void BM_Insertar_Recordset(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        BaseDatos db = DBEngine::CreateDatabase(dir.filePath(u"A.MDB"_s));
        // The schema goes in through the layer's own connection, with the same statements as on
        // the raw side, so both inserts maintain the same three indexes.
        crearEsquema(db.motor());
        state.ResumeTiming();
        insertarRecordset(db);
        state.PauseTiming();
        db.Close();
        state.ResumeTiming();
    }
}

void BM_Seek_Crudo(benchmark::State &state)
{
    const auto claves = clavesAlAzar();
    sqlite3 *db = abrirCrudo(poblada().ruta);
    sqlite3_stmt *st = nullptr;
    comprobar(sqlite3_prepare_v2(
                  db, "SELECT * FROM PLUSES WHERE SECCION=?1 AND CODPLU=?2", -1, &st, nullptr),
              db);
    // Adding up what is read, and handing the sum to DoNotOptimize, keeps the compiler from
    // dropping the reads. The other read benchmarks do the same.
    qint64 suma = 0;
    for (auto _ : state) {
        for (const auto &[s, c] : claves) {
            sqlite3_bind_int64(st, 1, s);
            sqlite3_bind_int64(st, 2, c);
            if (sqlite3_step(st) == SQLITE_ROW) {
                // The name is turned into a QString because the Recordset side also yields one.
                // Column 2 is NOMPLU and column 7 PRECIO_00, counting from 0 in table order.
                const QString nombre =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
                                      sqlite3_column_bytes(st, 2));
                suma += nombre.size() + sqlite3_column_int64(st, 7);
            }
            sqlite3_reset(st);
        }
    }
    benchmark::DoNotOptimize(suma);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_Seek_Recordset(benchmark::State &state)
{
    const auto claves = clavesAlAzar();
    BaseDatos db = DBEngine::OpenDatabase(poblada().ruta);
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    // The name is given without the "PLUSES:" prefix the index carries in kEsquema. It selects the
    // two-field key that the Seek values s and c are matched against, in that order.
    rs.setIndex(u"PrimaryKey"_s);
    qint64 suma = 0;
    for (auto _ : state) {
        for (const auto &[s, c] : claves) {
            rs.Seek(u"=", s, c);
            if (!rs.NoMatch())
                suma += rs[u"NOMPLU"].toString().size() + rs[u"PRECIO_00"].toInt();
        }
    }
    benchmark::DoNotOptimize(suma);
}

void BM_Recorrer_Crudo(benchmark::State &state)
{
    sqlite3 *db = abrirCrudo(poblada().ruta);
    sqlite3_stmt *st = nullptr;
    comprobar(
        sqlite3_prepare_v2(db, "SELECT * FROM PLUSES ORDER BY SECCION, CODPLU", -1, &st, nullptr),
        db);
    qint64 suma = 0;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString nombre =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
                                  sqlite3_column_bytes(st, 2));
            suma += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1) + nombre.size() +
                    sqlite3_column_int64(st, 7);
        }
        // Rewinds the statement so that the next iteration walks from the first row again.
        sqlite3_reset(st);
    }
    benchmark::DoNotOptimize(suma);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_Recorrer_Recordset(benchmark::State &state)
{
    BaseDatos db = DBEngine::OpenDatabase(poblada().ruta);
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    qint64 suma = 0;
    for (auto _ : state) {
        // Reads the same four fields as the raw walk; reading more or fewer on one side would skew
        // the ratio.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            suma += rs[u"SECCION"].toInt() + rs[u"CODPLU"].toInt() +
                    rs[u"NOMPLU"].toString().size() + rs[u"PRECIO_00"].toInt();
    }
    benchmark::DoNotOptimize(suma);
}

// The machine may be shared: each is run five times, the runs of all the
// measurements interleaved, and the median kept.
BENCHMARK(BM_Insertar_Crudo)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5);
// MinTime is the least number of seconds each repetition measures. The unit only shapes the
// console output, as Anotador converts the times back to seconds.
BENCHMARK(BM_Insertar_Recordset)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5);
BENCHMARK(BM_Seek_Crudo)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_Seek_Recordset)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_Recorrer_Crudo)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_Recorrer_Recordset)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    iniciarMedidas(argc, argv);
    // Filling it also builds the lists cached by filas() and camposResto(), which the first timed
    // insert would otherwise have to build.
    poblada(); // outside the measurements
    Anotador anotador;
    benchmark::RunSpecifiedBenchmarks(&anotador);
    std::printf("\nRecordset layer against raw SQLite, medians:\n");
    // The names must match the benchmark functions exactly: razon looks the medians up by them and
    // prints nothing if either is absent, as when a filter leaves one out. The last argument is
    // the highest CPU ratio that meets the target, so 600 ms against 500 ms just meets 1.2.
    anotador.razon(
        "insert 100,000 rows (AddNew/Update)", "BM_Insertar_Crudo", "BM_Insertar_Recordset", 1.2);
    anotador.razon("100,000 Seeks on the two-field key", "BM_Seek_Crudo", "BM_Seek_Recordset", 2.0);
    anotador.razon(
        "walk every row in key order", "BM_Recorrer_Crudo", "BM_Recorrer_Recordset", 1.5);
    benchmark::Shutdown();
    // The targets affect only the printed text, not the exit code.
    return 0;
}
