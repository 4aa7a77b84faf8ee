// Backup and restore of a database of 100,000 PLUs through the layer the
// backup window uses, against a plain sqlite3_backup_step(-1) of the same
// file in this process; then the price conversion of its 100,000 PLUs
// against a plain prepared UPDATE per row.
//
//   build/bench/qt740_bench_copias

#include "BaseGrande.h"
#include "ConversionMoneda.h"
#include "Medida.h"
#include "db/DBEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kObjetivoRatio = 2.0;
constexpr double kObjetivoFilas = 50000; // rows per second

// A plain backup of one file into another, each on a connection of its own.
Tiempo copiaSimple(const QString &origen, const QString &destino)
{
    QFile::remove(destino);
    const Cronometro t;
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
    return t.transcurrido();
}

template<typename F> Tiempo medir(F &&f)
{
    const Cronometro t;
    f();
    return t.transcurrido();
}

void informe(const char *que, double mb, const Tiempo &capa, const Tiempo &simple)
{
    std::printf("%s: layer %.1f MB/s, plain %.1f MB/s\n", que, mb / capa.pared, mb / simple.pared);
    imprimirRazon("  the layer against the plain backup", capa, simple, kObjetivoRatio);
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
    const Tiempo tCopia = medir([&] { db.CopiarA(copia); });
    const Tiempo tSimple = copiaSimple(base, simple);
    informe("backup", mb, tCopia, tSimple);

    const Tiempo tRestaurar = medir([&] { db.RestaurarDe(copia); });
    const Tiempo tRestSimple = medir([&] {
        sqlite3 *o = nullptr;
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &o, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_backup *b = sqlite3_backup_init(db.motor(), "main", o, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(o);
    });
    informe("restore", mb, tRestaurar, tRestSimple);

    qint64 filas = 0;
    const Tiempo tConv = medir([&] {
        filas = ConversionMoneda::Convertir(
                    db, ConversionMoneda::Sentido::AEuro, 166.386f, 0, 5, [](const QString &) {})
                    .filas;
    });
    // The plain baseline: the same rows read and written back with one
    // prepared UPDATE each, no rounding.
    const Tiempo tConvSimple = medir([&] {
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
    std::printf("conversion: %lld PLUs, %.0f rows/s (target >= %.0f); plain %.0f rows/s\n",
                static_cast<long long>(filas),
                filas / tConv.pared,
                kObjetivoFilas,
                filas / tConvSimple.pared);
    imprimirRazon("  the conversion against one plain UPDATE per row", tConv, tConvSimple, 0);
    return 0;
}
