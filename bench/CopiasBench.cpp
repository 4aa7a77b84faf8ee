// Backup and restore of a database of 100,000 PLUs through the layer the
// backup window uses, against a plain sqlite3_backup_step(-1) of the same
// file in this process; then the price conversion of its 100,000 PLUs
// against a plain prepared UPDATE per row.
//
//   build/bench/qt740_bench_copias

#include "BaseGrande.h"
#include "ConversionMoneda.h"
#include "db/DBEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kObjetivoRatio = 2.0;
constexpr double kObjetivoFilas = 50000; // rows per second

// A plain backup of one file into another, each on a connection of its own.
double copiaSimple(const QString &origen, const QString &destino)
{
    QFile::remove(destino);
    QElapsedTimer t;
    t.start();
    sqlite3 *o = nullptr;
    sqlite3 *d = nullptr;
    sqlite3_open_v2(QFile::encodeName(origen).constData(), &o, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(QFile::encodeName(destino).constData(),
                    &d,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_backup *b = sqlite3_backup_init(d, "main", o, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(d);
    sqlite3_close(o);
    return t.nsecsElapsed() / 1e9;
}

template<typename F> double medir(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

void informe(const char *que, double mb, double capa, double simple)
{
    std::printf("%s: layer %.3f s (%.1f MB/s), plain %.3f s (%.1f MB/s), ratio %.2f (target <= "
                "%.1f)\n",
                que,
                capa,
                mb / capa,
                simple,
                mb / simple,
                capa / simple,
                kObjetivoRatio);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("QT740.MDB"));
    const QString copia = dir.filePath(QStringLiteral("COPIA.MDB"));
    const QString simple = dir.filePath(QStringLiteral("SIMPLE.MDB"));
    if (!BaseGrande::Generar(base)) {
        std::printf("the database could not be generated\n");
        return 1;
    }
    const double mb = QFileInfo(base).size() / 1e6;
    std::printf("database: %.1f MB\n", mb);

    BaseDatos db = DBEngine::OpenDatabase(base);
    // Once each to warm the caches, then measured.
    db.CopiarA(copia);
    copiaSimple(base, simple);
    const double tCopia = medir([&] { db.CopiarA(copia); });
    const double tSimple = copiaSimple(base, simple);
    informe("backup", mb, tCopia, tSimple);

    const double tRestaurar = medir([&] { db.RestaurarDe(copia); });
    const double tRestSimple = medir([&] {
        sqlite3 *o = nullptr;
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &o, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_backup *b = sqlite3_backup_init(db.motor(), "main", o, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(o);
    });
    informe("restore", mb, tRestaurar, tRestSimple);

    qint64 filas = 0;
    const double tConv = medir([&] {
        filas = ConversionMoneda::Convertir(
                    db, ConversionMoneda::Sentido::AEuro, 166.386f, 0, 5, [](const QString &) {})
                    .filas;
    });
    // The plain baseline: the same rows read and written back with one
    // prepared UPDATE each, no rounding.
    const double tConvSimple = medir([&] {
        sqlite3 *m = db.motor();
        sqlite3_exec(m, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *sel = nullptr;
        sqlite3_stmt *upd = nullptr;
        sqlite3_prepare_v2(
            m, "SELECT rowid, PRECIO_00 FROM PLUSES ORDER BY SECCION, CODPLU", -1, &sel, nullptr);
        sqlite3_prepare_v2(m, "UPDATE PLUSES SET PRECIO_00=?1 WHERE rowid=?2", -1, &upd, nullptr);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            sqlite3_bind_int64(upd, 1, sqlite3_column_int64(sel, 1) * 100 / 166);
            sqlite3_bind_int64(upd, 2, sqlite3_column_int64(sel, 0));
            sqlite3_step(upd);
            sqlite3_reset(upd);
        }
        sqlite3_finalize(sel);
        sqlite3_finalize(upd);
        sqlite3_exec(m, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::printf("conversion: %lld PLUs in %.3f s (%.0f rows/s, target >= %.0f); plain %.3f s "
                "(%.0f rows/s), ratio %.2f\n",
                static_cast<long long>(filas),
                tConv,
                filas / tConv,
                kObjetivoFilas,
                tConvSimple,
                filas / tConvSimple,
                tConv / tConvSimple);
    return 0;
}
