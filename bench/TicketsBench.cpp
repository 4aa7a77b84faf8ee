// The closed tickets viewer's refresh on 100,000 closed tickets of 8 lines
// (800,000 rows of Transacs): refreshes per second of VerTkCerr::Refresco,
// the first rows read (the viewer reads 100 at a time as the grid scrolls),
// against a plain read of the same 100 rows with a raw prepared statement
// on the same file. Target: at least 10 refreshes per second.

#include "GestOnLine.h"
#include "Glob740Ajustes.h"
#include "Main7401.h"
#include "Medida.h"
#include "ModeloCapturas.h"
#include "VerTkCerr.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTickets = 100000;
constexpr int kLineas = 8;
constexpr double kObjetivo = 10;
// Used for the refreshes and for the plain reads alike, so the ratio of the two total times is
// also the ratio per pass.
constexpr int kPasadas = 20;

void llenar(BaseDatos &db)
{
    Transaccion tr;
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    for (int t = 1; t <= kTickets; ++t) {
        // Tickets are 37 seconds apart, so no two share a time and newest first means highest
        // docID first.
        const QDateTime fecha = base.addSecs(t * 37);
        for (int l = 1; l <= kLineas; ++l) {
            // The eighth line closes the ticket: type 15, no PLU, and a quantity of 7, the number
            // of lines before it. That gives one row of type 15 per ticket, which is what crudo
            // selects.
            const bool cierre = l == kLineas;
            db.Execute(u"INSERT INTO Transacs (docID, linea, tagID, grupo, balan, numTK, opera, "
                       "fecha, tipoT, cdPLU, canti, preci, impor) "
                       "VALUES (?, ?, 0, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {t,
                        l,
                        1 + t % 5,
                        t % 10000,
                        1 + t % 20,
                        fecha,
                        cierre ? 15 : 1,
                        cierre ? 0 : 100 + l,
                        cierre ? kLineas - 1 : 500,
                        1250,
                        625});
        }
    }
    tr.CommitTrans();
}

// The first rows read plainly: the closing lines, newest first, 100 rows.
Tiempo crudo(const QString &ruta)
{
    sqlite3 *db = nullptr;
    sqlite3_open(ruta.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT docID, tagID, grupo, balan, numTK, opera, fecha, canti, "
                       "impor / 100.0 FROM Transacs WHERE tipoT = 15 ORDER BY fecha DESC",
                       -1,
                       &st,
                       nullptr);
    // Started after the statement is prepared, so opening and preparing are not counted.
    const Cronometro t;
    for (int p = 0; p < kPasadas; ++p) {
        // Each pass stops at 100 rows, and the reset below makes the next one start again from the
        // newest ticket.
        for (int f = 0; f < 100 && sqlite3_step(st) == SQLITE_ROW; ++f)
            for (int c = 0; c < 9; ++c)
                sqlite3_column_value(st, c);
        sqlite3_reset(st);
    }
    const Tiempo s = t.transcurrido();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MAIN7401::PonerValoresPorDefecto();
    QTemporaryDir dir;
    GLOB740::RutaBD = dir.filePath(u"QT740.MDB"_s);
    // The file is opened only if it could be created; a failure of either ends the program with 1.
    if (!Upgrader::CrearBaseVacia() || !Upgrader::AbrirBaseDatos())
        return 1;
    {
        // The block ends this object's life before the viewer is requested.
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        llenar(db);
    }
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    // Started after Mostrar, so the first showing is left out of the refresh rate.
    const Cronometro t;
    for (int p = 0; p < kPasadas; ++p) {
        v->Refresco();
        // Runs the events pending after each refresh inside the measured span, instead of letting
        // them pile up until the end.
        QCoreApplication::processEvents();
    }
    const Tiempo tVisor = t.transcurrido();
    const Tiempo tPlano = crudo(GLOB740::RutaBD);
    // A rate on wall time: 20 refreshes in 2 s give 10 per second, exactly the target.
    const double visor = kPasadas / tVisor.pared;
    std::printf("%d closed tickets of %d lines, %d refreshes, %d rows listed\n",
                kTickets,
                kLineas,
                kPasadas,
                v->dbTr->rowCount());
    std::printf(
        "VerTkCerr.Refresco  %10.1f refreshes/s (target at least %.0f)\n", visor, kObjetivo);
    std::printf("plain first rows    %10.1f reads/s\n", kPasadas / tPlano.pared);
    // A target of 0 prints the ratios alone.
    imprimirRazon("the refreshes against the plain reads", tVisor, tPlano, 0);
    // Done while the application and the temporary directory still exist; both are destroyed when
    // main returns.
    delete v;
    return 0;
}
