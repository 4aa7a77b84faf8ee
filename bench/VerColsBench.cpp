// Opening the period totals viewer on a period of 250,000 PLU rows (kind 16,
// every section and group, offscreen) until its first rows and its sums
// show, against plain SQLite doing the least the window must: the first
// 100 rows of the same view query and one SUM aggregate over its rows.
// Medians of interleaved runs; prints both, the ratio and the target (at
// most 2x).

#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Medida.h"
#include "VerCols.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGrupos = 10;
// Counted per group, so kGrupos * kPorGrupo gives 250,000 TOTPLU rows; main uses the same product
// as the upper bound in its exit status.
constexpr int kPorGrupo = 25000;
constexpr qint32 kPeriodo = 1;
// An odd count, so the sorted times have a single middle one.
constexpr int kVueltas = 7;

// One transaction spares a commit per statement. The section, group, article and period tables are
// emptied first, so rows already there cannot mix with the numbered ones.
void llenar(BaseDatos &db)
{
    DBEngine::BeginTrans();
    db.Execute(u"DELETE FROM SECCS"_s);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM PLUSES"_s);
    db.Execute(u"DELETE FROM COLUMNA"_s);
    db.Execute(u"INSERT INTO COLUMNA (LINK, TIPO, FECHA1, FECHAF) "
               "VALUES (?, 1, '2024-03-11 00:00:00', '2024-03-11 23:59:59')"_s,
               {kPeriodo});
    db.Execute(u"WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < ?) "
               "INSERT INTO SECCS (NMSECC, NOMSEC) SELECT i, 'SECCION ' || i FROM g"_s,
               {kGrupos});
    // Group i belongs to section i, so the total of code j in group i has its article in PLUSES
    // under section i, code j.
    db.Execute(
        u"WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < ?) "
        "INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) SELECT i, 'GRUPO ' || i, 1, i FROM g"_s,
        {kGrupos});
    db.Execute(
        u"WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < ?), "
        "c(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM c WHERE j < ?) "
        "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) SELECT i, j, 'ARTICULO ' || j FROM g, c"_s,
        {kGrupos, kPorGrupo});
    // Without a join condition, g and c pair each group with each code. The placeholders bind in
    // text order: groups, codes, then the period in the SELECT. Code 12345 gets CON 4, PES 345,
    // IMP 2345 and SCO 15.
    db.Execute(u"WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < ?), "
               "c(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM c WHERE j < ?) "
               "INSERT INTO TOTPLU (LINK, GRUPO, CODI, CON, PES, IMP, SCO) "
               "SELECT ?, i, j, j % 7, j % 1000, j % 5000, j % 30 FROM g, c"_s,
               {kGrupos, kPorGrupo, kPeriodo});
    DBEngine::CommitTrans();
}

// The first 100 rows of the view and one sum, as plain statements.
Tiempo base(sqlite3 *m)
{
    // Started before the first prepare, so parsing and planning both statements count as part of
    // the time.
    const Cronometro t;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m,
                       "SELECT SECCION, GRUPO, CODI, NOMBRE, CON, PES / 1000.0, IMP / ?1, SCO / ?1 "
                       "FROM QNTPLU WHERE LINK = ?2",
                       -1,
                       &st,
                       nullptr);
    // Bound as a double to make the division real: an IMP of 2345 gives 23.45, where two integers
    // would give 23.
    sqlite3_bind_double(st, 1, 100.0);
    sqlite3_bind_int(st, 2, kPeriodo);
    // Gathers values from both statements, so the columns are really fetched and a run that read
    // nothing can be told by its zero.
    double x = 0;
    for (int i = 0; i < 100 && sqlite3_step(st) == SQLITE_ROW; ++i)
        x += sqlite3_column_double(st, 6) + sqlite3_column_bytes(st, 3);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(m,
                       "SELECT SUM(CON), SUM(PES) / 1000.0, SUM(IMP / ?1), SUM(SCO / ?1) "
                       "FROM QNTPLU WHERE LINK = ?2",
                       -1,
                       &st,
                       nullptr);
    sqlite3_bind_double(st, 1, 100.0);
    sqlite3_bind_int(st, 2, kPeriodo);
    if (sqlite3_step(st) == SQLITE_ROW)
        x += sqlite3_column_double(st, 2);
    sqlite3_finalize(st);
    const Tiempo s = t.transcurrido();
    // The negative time marks a run without data; main tests the median for being above zero.
    return x > 0 ? s : Tiempo{-1, -1};
}

// Each call builds a new window. The time is taken before the results are read and before v is
// destroyed, so neither counts.
Tiempo ventana(int &filas, QString &suma)
{
    const Cronometro t;
    VerCols v;
    v.UpdateCaption(1, {}, {}, QString());
    v.IntvHandle(16, kPeriodo);
    v.resize(800, 500);
    v.show();
    // show() only queues much of the work; this pass lets the pending layout and paint events run
    // inside the measured time.
    QApplication::processEvents();
    const Tiempo s = t.transcurrido();
    filas = v.DataTot->rowCount();
    suma = v.Sumas[2]->text();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since the platform plugin is chosen there. A
    // platform given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::DirTrabajo = dir.path();
    GLOB740::RutaBD = dir.filePath(u"QT740.MDB"_s);
    GLOB740::ixMonedaNativa = 1;
    GLOB740::ixMonedaPreferente = 1;
    if (!Upgrader::AbrirBaseDatos()) {
        std::fprintf(stderr, "the start-up check refused the new file\n");
        return 1;
    }
    // Declared after dir, so this handle is released before the temporary folder is removed.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    llenar(db);

    std::vector<Tiempo> tBase, tVentana;
    int filas = 0;
    QString suma;
    for (int i = 0; i < kVueltas; ++i) {
        // The side that goes first alternates, four rounds to three, so neither always profits
        // from caches the other has warmed.
        if (i % 2 == 0) {
            tBase.push_back(base(db.motor()));
            tVentana.push_back(ventana(filas, suma));
        } else {
            tVentana.push_back(ventana(filas, suma));
            tBase.push_back(base(db.motor()));
        }
    }
    const Tiempo b = mediana(tBase), w = mediana(tVentana);
    std::printf("VerCols on %d PLU rows, first rows (%d read) and sums (%s), medians:\n",
                kGrupos * kPorGrupo,
                filas,
                qPrintable(suma));
    imprimirRazon("the window against plain SQL (first 100 rows and one SUM)", w, b, 2.0);
    // Success also needs the last window to have read some rows but fewer than 250,000, which
    // shows that it loads them on demand. The 2.0 target does not affect the exit status.
    return b.pared > 0 && filas > 0 && filas < kGrupos * kPorGrupo ? 0 : 1;
}
