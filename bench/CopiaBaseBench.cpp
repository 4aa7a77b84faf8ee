// The copy from another database file with everything, from a generated
// database of 100,000 PLUs (BaseGrande.h) into a fresh one, against plain
// INSERT INTO main.T SELECT * FROM src.T statements over ATTACH of the same
// tables into another fresh file, in one transaction.
//
//   build/bench/qt740_bench_copiabase

#include "BaseGrande.h"
#include "Glob740AjustesRutas.h"
#include "Medida.h"
#include "db/ColacionEspanola.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"
#include "mantenimiento/CopiarBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Passed to imprimirRazon with both times. The ratio is only printed: once the copy has finished,
// the program returns 0 whatever its value.
constexpr double kObjetivoRatio = 3.0;

// AbrirBaseDatos takes no path, so the global RutaBD has to be set first. It stays set afterwards,
// and the last call decides which file it names.
bool nuevaBase(const QString &ruta)
{
    GLOB740::RutaBD = ruta;
    return Upgrader::AbrirBaseDatos();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("ORIGEN.MDB"));
    const QString destino = dir.filePath(QStringLiteral("QT740.MDB"));
    const QString simple = dir.filePath(QStringLiteral("SIMPLE.MDB"));
    if (!BaseGrande::Generar(origen) || !nuevaBase(simple) || !nuevaBase(destino)) {
        std::printf("the databases could not be generated\n");
        return 1;
    }

    // The tables that hold rows, and how many in all.
    QStringList tablas;
    qint64 filas = 0;
    {
        // The block ends the recordset and the database object before the timed statements start.
        BaseDatos db = DBEngine::OpenDatabase(origen);
        // sqlite_schema also lists SQLite's internal tables, such as sqlite_sequence, which the
        // name filter leaves out.
        Recordset rs = db.OpenRecordset(QStringLiteral(
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString t = rs[0].toString();
            // A table name cannot be bound as a parameter, so it goes into the text in double
            // quotes.
            const qint64 n =
                db.OpenRecordset(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t))[0]
                    .toLongLong();
            // Empty tables stay off the list, so the plain run neither empties nor fills them.
            if (n > 0) {
                tablas << t;
                filas += n;
            }
        }
    }

    // The plain statements, on a connection of their own.
    Cronometro t;
    {
        // The clock is already running, so opening, registering the collation and attaching count
        // in the plain time.
        sqlite3 *m = nullptr;
        sqlite3_open_v2(QFile::encodeName(simple).constData(), &m, SQLITE_OPEN_READWRITE, nullptr);
        ColacionEspanola::registrar(m); // the name fields' collation
        const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(origen) + "' AS src";
        sqlite3_exec(m, attach.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(m, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString &tabla : std::as_const(tablas)) {
            const QByteArray n = tabla.toUtf8();
            sqlite3_exec(m, "DELETE FROM main.\"" + n + "\"", nullptr, nullptr, nullptr);
            // SELECT * matches columns by position, so each table needs the same column order in
            // both files.
            const QByteArray sql = "INSERT INTO main.\"" + n + "\" SELECT * FROM src.\"" + n + "\"";
            if (sqlite3_exec(m, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                std::printf("%s: %s\n", sql.constData(), sqlite3_errmsg(m));
        }
        sqlite3_exec(m, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m);
    }
    // Read after the commit and the close, so both are included.
    const Tiempo tSimple = t.transcurrido();

    // Copiar is given only the source, so the global path is set to the target before the clock
    // restarts.
    GLOB740::RutaBD = destino;
    t.reiniciar();
    try {
        CopiarBase().Copiar(origen, CopiarBase::Toda);
    } catch (const ErrorBD &e) {
        std::printf("the copy failed: %s\n", qPrintable(e.descripcion()));
        return 1;
    }
    const Tiempo tCopia = t.transcurrido();

    // Rates use wall time: 500,000 rows in 2.5 s print as 200000 rows/s.
    std::printf("copy of %lld rows in %d tables: CopiarBase %.0f rows/s, plain %.0f rows/s\n",
                static_cast<long long>(filas),
                int(tablas.size()),
                filas / tCopia.pared,
                filas / tSimple.pared);
    imprimirRazon("CopiarBase against plain INSERT ... SELECT", tCopia, tSimple, kObjetivoRatio);
    return 0;
}
