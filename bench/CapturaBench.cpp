// The capture store's InsertarLinea against a plain prepared INSERT of the
// same rows into a table of the same shape on a raw SQLite connection with
// the program's pragmas: 100,000 open lines of 50 operators of one group,
// each run in one transaction of its own. InsertarLinea also finds each
// operator's last line before it writes; the plain INSERT is given the
// numbers. Three rounds, alternating, from empty tables; the medians, their
// ratio in wall and CPU time and the target are printed at the end.
//
// Then 20,000 transaction records (sales, cancellations, a close every 20)
// from the simulated device on a pseudo-terminal through the link, the
// capture window and the store into a file with the program's pragmas:
// records per second on a memory file system and on the disk, and the share
// the commit's sync takes on the disk (against the same run unsynced).
// Last, the memory run again with the open transactions viewer loaded on
// 5,000 open lines of another group, which every record asks to reload:
// its rate against the one without the viewer.

#include "DispositivoSimulado.h"
#include "GestOnLine.h"
#include "Glob740Ajustes.h"
#include "Main7401.h"
#include "Medida.h"
#include "OnLine.h"
#include "Utiles.h"
#include "VerTrAbi.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLineas = 100000;
constexpr int kOperadores = 50;
constexpr int kRondas = 3;
constexpr double kObjetivo = 1.5;

void comprobar(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void ejecutar(sqlite3 *db, const char *sql)
{
    comprobar(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

LineaCaptura lineaDe(int i)
{
    return {QDateTime(QDate(2024, 3, 15), QTime(8, 0)).addSecs(i % 36000),
            qint16(i % 4 + 1),
            1 + i % 7,
            1000 + i % 500,
            250 + i % 1000,
            199 + i % 300,
            (250 + i % 1000) * (199 + i % 300) / 1000};
}

Tiempo medirCapa()
{
    GestOnLine::BaseEnLinea.Execute(u"DELETE FROM TikAbier"_s);
    const Cronometro t;
    {
        Transaccion tr;
        for (int i = 0; i < kLineas; ++i)
            GestOnLine::InsertarLinea(1, qint16(i % kOperadores + 1), lineaDe(i));
        tr.CommitTrans();
    }
    return t.transcurrido();
}

Tiempo medirCruda(sqlite3 *db)
{
    ejecutar(db, "DELETE FROM TikAbier");
    const Cronometro t;
    ejecutar(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    comprobar(sqlite3_prepare_v2(db,
                                 "INSERT INTO TikAbier (grupo, opera, linea, fecha, balan, tipoT, "
                                 "cdPLU, canti, preci, impor) VALUES (?,?,?,?,?,?,?,?,?,?)",
                                 -1,
                                 &st,
                                 nullptr),
              db);
    for (int i = 0; i < kLineas; ++i) {
        const LineaCaptura l = lineaDe(i);
        const QByteArray fecha = l.fecha.toString(u"yyyy-MM-dd HH:mm:ss"_s).toLatin1();
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_int(st, 2, i % kOperadores + 1);
        sqlite3_bind_int(st, 3, i / kOperadores + 1);
        sqlite3_bind_text(st, 4, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, l.balan);
        sqlite3_bind_int(st, 6, l.tipoT);
        sqlite3_bind_int(st, 7, l.cdPLU);
        sqlite3_bind_int(st, 8, l.canti);
        sqlite3_bind_int(st, 9, l.preci);
        sqlite3_bind_int(st, 10, l.impor);
        comprobar(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ejecutar(db, "COMMIT");
    return t.transcurrido();
}

// ---- Second measurement: records from the device to the disk --------------------

constexpr int kRegistros = 20000;

// One transaction record: sales, a cancellation of the sale before it and a
// close every 20 records of an operator.
QByteArray registroEnLinea(int i)
{
    const int opera = i % 3 + 1;
    const int k = (i / 3) % 20;
    const int tipo = k == 19 ? 15 : k == 7 ? 8 : 1;
    const int plu = k == 7 ? 6 : k;
    const auto n = [](qint64 v, int w) { return Utiles::PadCeros(v, w).toLatin1(); };
    return n(tipo, 2) + n(plu, 7) + n(1, 5) + n(100 + plu, 9) + n(i / 60, 5) + n(opera, 2) +
           n(1, 2) + n(100 + plu, 9) + "00" + "15032024" + "103000";
}

bool esperar(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return cond();
}

// Records per second through the simulated device on a pseudo-terminal, the
// link, the capture window and the store into a file in that folder; with
// sinSync the file is not synced at each commit; with conVisor the open
// transactions viewer is loaded on 5,000 open lines of group 8. Gives the
// time the records took (zero when the run could not be made).
Tiempo porSegundo(const QString &carpeta, bool sinSync, bool conVisor = false)
{
    QTemporaryDir dir(carpeta + u"/capturaXXXXXX"_s);
    GLOB740::RutaBD = dir.filePath(u"QT740.MDB"_s);
    if (!Upgrader::CrearBaseVacia() || !Upgrader::AbrirBaseDatos())
        return {};
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    if (sinSync)
        db.Execute(u"PRAGMA synchronous=OFF"_s);
    if (conVisor) {
        Transaccion tr;
        for (int i = 0; i < 5000; ++i) {
            const LineaCaptura l = lineaDe(i);
            db.Execute(u"INSERT INTO TikAbier (grupo, opera, linea, fecha, balan, tipoT, cdPLU, "
                       "canti, preci, impor) VALUES (8, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {i % 50 + 1,
                        i / 50 + 1,
                        l.fecha,
                        l.balan,
                        l.tipoT,
                        l.cdPLU,
                        l.canti,
                        l.preci,
                        l.impor});
        }
        tr.CommitTrans();
        VerTrAbi::Instancia()->Mostrar(nullptr);
    }
    GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
    DispositivoSimulado equipo;
    if (!equipo.enPty())
        return {};
    equipo.prepararCanal(2);
    QPointer<OnLine> w = new OnLine;
    w->DatosGrupo(u"BENCH"_s, 7);
    w->SetAcceso(2, 2);
    w->IniciarCaptura();
    if (!esperar([&] { return w->EstadoCaptura() == 3; }, 10000))
        return {};
    const Cronometro t;
    for (int i = 0; i < kRegistros; ++i)
        equipo.enviar({1, 995, registroEnLinea(i)});
    esperar([&] { return !equipo.ocupado(); }, 600000);
    const Tiempo s = t.transcurrido();
    w->SuspenderCaptura(false);
    esperar([&] { return w.isNull(); }, 10000);
    delete w.data();
    if (VerTrAbi *v = VerTrAbi::Existente())
        delete v;
    db.Close();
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
    GLOB740::RutaBD = dir.filePath(u"CAPA.MDB"_s);
    DBEngine::CreateDatabase(GLOB740::RutaBD).Close();
    GestOnLine::AbrirEnLinea(); // makes the tables as a capture does

    sqlite3 *cruda = nullptr;
    comprobar(sqlite3_open(dir.filePath(u"CRUDA.DB"_s).toUtf8().constData(), &cruda), cruda);
    for (const char *sql :
         {"PRAGMA journal_mode=WAL",
          "PRAGMA foreign_keys=ON",
          "PRAGMA synchronous=FULL",
          "CREATE TABLE TikAbier (grupo SMALLINT NOT NULL, opera SMALLINT NOT NULL, "
          "linea SMALLINT NOT NULL, fecha DATETIME, balan SMALLINT, tipoT SMALLINT, "
          "cdPLU INTEGER, canti INTEGER, preci INTEGER, impor INTEGER)",
          "CREATE UNIQUE INDEX \"TikAbier:key\" ON TikAbier (grupo, opera, linea)"})
        ejecutar(cruda, sql);

    std::vector<Tiempo> capa, crudo;
    for (int r = 0; r < kRondas; ++r) {
        crudo.push_back(medirCruda(cruda));
        capa.push_back(medirCapa());
        std::printf("round %d: InsertarLinea %.1f ms, plain INSERT %.1f ms (wall)\n",
                    r + 1,
                    capa.back().pared * 1e3,
                    crudo.back().pared * 1e3);
    }
    sqlite3_close(cruda);
    GestOnLine::CerrarEnLinea();

    std::printf(
        "\n%d lines of %d operators, median of %d rounds:\n", kLineas, kOperadores, kRondas);
    imprimirRazon("InsertarLinea against a plain INSERT", mediana(capa), mediana(crudo), kObjetivo);

    // Each record is acknowledged only after its commit, so the rate is
    // bound by the file system's sync.
    const QString memoria = u"/dev/shm"_s;
    const QString disco = QCoreApplication::applicationDirPath();
    const auto ritmo = [](const Tiempo &t) { return t.pared > 0 ? kRegistros / t.pared : 0.0; };
    const Tiempo tMemoria = porSegundo(memoria, false);
    const double enMemoria = ritmo(tMemoria);
    const double enDisco = ritmo(porSegundo(disco, false));
    const double discoSinSync = ritmo(porSegundo(disco, true));
    std::printf("\n%d records from the device on a pseudo-terminal to the store\n", kRegistros);
    std::printf("memory file system  %10.0f records/s (target at least 2000)\n", enMemoria);
    std::printf("disk                %10.0f records/s\n", enDisco);
    std::printf("disk, no sync       %10.0f records/s\n", discoSinSync);
    if (discoSinSync > 0 && enDisco > 0)
        std::printf("share of the commit's sync on disk: %.0f%%\n",
                    100.0 * (1.0 - enDisco / discoSinSync));

    const Tiempo tVisor = porSegundo(memoria, false, true);
    std::printf("\nthe same on the memory file system with the open transactions viewer on "
                "5000 lines\n");
    std::printf("without the viewer  %10.0f records/s\n", enMemoria);
    std::printf("with the viewer     %10.0f records/s\n", ritmo(tVisor));
    if (tMemoria.pared > 0 && tVisor.pared > 0)
        imprimirRazon(
            "rate with the viewer against without (the baseline)", tVisor, tMemoria, 0.5, true);
    return 0;
}
