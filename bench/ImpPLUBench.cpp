// The PLU import window reading a file of 100,000 lines (layouts A and B, a
// third of the codes already in the table, "overwrite" chosen), offscreen,
// its timer ticks run back to back; against a plain prepared SQLite upsert
// of the same lines in one transaction, in the same run. Prints lines per
// second of both, the ratio and the target (at least 20,000 lines per
// second through the window), and checks that the table then holds exactly
// the file's PLUs.

#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "ImpPLU.h"
#include "ImportacionPLU.h"
#include "Medida.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Also the highest code: the file holds codes 1 to kLineas once each, which is why comprobar
// compares both the count and the maximum with it.
constexpr int kLineas = 100000;
// linea writes this section as the literals "05" and "005", so a change here has to be made there
// too.
constexpr int kSeccion = 5;

// Builds one line without its line end. Code 42 takes the short layout and starts "050042F42";
// code 12345 takes the long one and starts "0050012345F12345". Names begin with F so that
// comprobar can tell them from the seeded 'OLD'.
QByteArray linea(int codigo)
{
    const QByteArray nombre = ("F" + QByteArray::number(codigo)).leftJustified(20, ' ');
    if (codigo < 10000) // layout B holds four digits of code
        return "05" + QByteArray::number(codigo).rightJustified(4, '0') + nombre +
               QByteArray(10, ' ') + "2000100000250" + QByteArray(4, ' ') + "01" +
               QByteArray(21, ' ');
    QByteArray l = "005" + QByteArray::number(codigo).rightJustified(7, '0') + nombre + "0000100";
    // The 24 prices run on from the last three digits of the code: 12345 gives 000345 to 000368.
    for (int i = 0; i < 24; ++i)
        l += QByteArray::number(codigo % 1000 + i).rightJustified(6, '0');
    return l + "0201" + QByteArray(8, ' ');
}

// Puts the section back to the same start for each run: no rows but the multiples of 3, from 3 to
// 99,999, which makes 33,333 rows named 'OLD'.
void prepararTabla(BaseDatos &db)
{
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION = ?"_s, {kSeccion});
    DBEngine::BeginTrans();
    // The limit is tested on the next value, so the series stops at 99,999. The markers are filled
    // in text order: first the limit, then the section.
    db.Execute(
        u"WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 3 FROM n WHERE i + 3 <= ?) "
        "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, FORMATO) SELECT ?, i, 'OLD', 1 FROM n"_s,
        {kLineas, kSeccion});
    DBEngine::CommitTrans();
}

// The sum counts names that begin with F, so one 'OLD' left over makes it fall short. As section
// and code are unique together, 100,000 rows between codes 1 and 100,000 mean that no code is
// absent.
bool comprobar(BaseDatos &db)
{
    Recordset rs = db.OpenRecordset(
        u"SELECT count(*), sum(NOMPLU LIKE 'F%'), min(CODPLU), max(CODPLU) FROM PLUSES "
        "WHERE SECCION = ?"_s,
        {kSeccion});
    return rs.Fields(0).toInt() == kLineas && rs.Fields(1).toInt() == kLineas &&
           rs.Fields(2).toInt() == 1 && rs.Fields(3).toInt() == kLineas;
}

// The same lines through one prepared upsert, fields cut with the reader.
Tiempo crudo(BaseDatos &db, const QString &ruta)
{
    // Opening the file, building the SQL and preparing it are all inside the measured time.
    const Cronometro reloj;
    FicheroTexto::Lector lector;
    lector.Abrir(ruta);
    sqlite3 *m = db.motor();
    // Seven fixed columns plus 24 prices make 31 parameters. PRECIO_pt is bound at 8 + 8p + t, so
    // PRECIO_12 is ?18; the column loops and the price binding must keep that order.
    QByteArray sql = "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE, DEPTO, FORMATO";
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            sql += ", PRECIO_" + QByteArray::number(p) + QByteArray::number(t);
    sql += ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7";
    for (int i = 0; i < 24; ++i)
        sql += ", ?" + QByteArray::number(8 + i);
    // excluded is the row the INSERT tried to add. Only the seeded multiples of 3 take this
    // branch; the other codes are plain inserts.
    sql += ") ON CONFLICT (SECCION, CODPLU) DO UPDATE SET NOMPLU = excluded.NOMPLU, CADA = "
           "excluded.CADA, COSTE = excluded.COSTE, DEPTO = excluded.DEPTO, FORMATO = "
           "excluded.FORMATO";
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t) {
            const QByteArray c = "PRECIO_" + QByteArray::number(p) + QByteArray::number(t);
            sql += ", " + c + " = excluded." + c;
        }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m, sql.constData(), -1, &st, nullptr);
    // One transaction for the whole file; without it each step would commit on its own.
    sqlite3_exec(m, "BEGIN", nullptr, nullptr, nullptr);
    while (!lector.Fin()) {
        // A line that LeerLinea gives no result for is skipped.
        const auto l = ImportacionPLU::LeerLinea(lector.Siguiente());
        if (!l)
            continue;
        sqlite3_bind_int(st, 1, int(l->seccion));
        sqlite3_bind_int(st, 2, int(l->codigo));
        // n lasts for one pass only, so SQLITE_TRANSIENT tells SQLite to take its own copy of the
        // bytes.
        const QByteArray n = l->nombre.toUtf8();
        sqlite3_bind_text(st, 3, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, l->cada);
        sqlite3_bind_double(st, 5, l->coste);
        sqlite3_bind_double(st, 6, l->depto);
        sqlite3_bind_double(st, 7, l->formato);
        for (int i = 0; i < 24; ++i)
            sqlite3_bind_double(st, 8 + i, l->precios[i]);
        sqlite3_step(st);
        // A statement must be reset before it is bound again. Old bindings survive the reset, but
        // every pass sets all 31.
        sqlite3_reset(st);
    }
    sqlite3_exec(m, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    return reloj.transcurrido();
}

// Drives the window by hand: the click on Haz starts the import, state 2 lasts while there is work
// left, and state 5 is taken as a finished run.
Tiempo ventana(const QString &ruta, qint64 &procesados)
{
    ImpPLU w;
    w.show();
    // Started after show(), so creating the window is not measured.
    const Cronometro reloj;
    w.ElegirFichero(ruta);
    w.Haz->click();
    while (w.EstadoImportacion() == 2) {
        // The timer is stopped and its handler called directly, so the wait between ticks does not
        // count.
        w.Dispa->stop();
        w.Dispa_Timer();
    }
    const Tiempo s = reloj.transcurrido();
    // A flag more than a count: kLineas if the run ended in state 5, otherwise -1. The rows
    // themselves are checked by comprobar.
    procesados = w.EstadoImportacion() == 5 ? kLineas : -1;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable when QApplication is constructed, so it is set before. A platform
    // chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    QTemporaryDir carpeta;
    GLOB740::DirTrabajo = carpeta.path();
    GLOB740::RutaBD = carpeta.filePath(u"QT740.MDB"_s);
    if (!Upgrader::AbrirBaseDatos())
        return 1;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (?, 'IMPORTADA')"_s, {kSeccion});

    const QString ruta = carpeta.filePath(u"ARTIC.PLU"_s);
    {
        // The block destroys f, which flushes and closes the file before it is read.
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int c = 1; c <= kLineas; ++c)
            f.write(linea(c) + "\r\n");
    }

    prepararTabla(db);
    const Tiempo base = crudo(db, ruta);
    const bool baseBien = comprobar(db);

    // The plain run leaves all 100,000 codes in the table. Without a new seed the window would
    // overwrite on every line instead of on a third of them.
    prepararTabla(db);
    qint64 procesados = 0;
    const Tiempo t = ventana(ruta, procesados);
    const bool bien = procesados == kLineas && comprobar(db);

    const double lpsBase = kLineas / base.pared;
    const double lps = kLineas / t.pared;
    std::printf("plain upsert:  %.0f lines/s%s\n", lpsBase, baseBien ? "" : "  TABLE WRONG");
    std::printf("import window: %.0f lines/s (target at least 20000 lines/s: %s)%s\n",
                lps,
                lps >= 20000 ? "met" : "NOT met",
                bien ? "" : "  TABLE WRONG");
    imprimirRazon("the import window against the plain upsert", t, base, 0);
    // Only the window's run decides the exit code; a wrong baseline table or a missed target is
    // just printed.
    return bien ? 0 : 1;
}
