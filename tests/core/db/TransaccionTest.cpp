/*
 * Checks how DBEngine handles transactions, file locks and opening, on real files. A transaction
 * belongs to the engine and not to one handle: the tests start and end it with static calls, write
 * through one or more handles, and then count rows through a handle opened afresh. BasePrueba is
 * the base fixture, and TearDown unwinds any level a test leaves open. The lock test starts this
 * same program again as a second process, which a static initializer catches before main runs.
 */
#include "BasePrueba.h"
#include "db/ColacionEspanola.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Started with QT740_BLOQUEAR=<file>, this program is the second process of
// the lock test: it takes the file's write lock, says "listo" and keeps the
// lock until its input is closed. It never reaches the test main.
const bool g_bloqueador = [] {
    const QByteArray ruta = qgetenv("QT740_BLOQUEAR");
    // An ordinary test run has no such variable and goes on to main from here.
    if (ruta.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. So "listo" means the lock is already held.
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::fputs(rc == SQLITE_OK ? "listo\n" : "fallo\n", stdout);
    // Output to a pipe is buffered, so without the flush the waiting parent would not see the
    // line.
    std::fflush(stdout);
    char buf[64];
    // The read blocks until the parent closes the pipe; end of input gives 0 and ends the loop.
    while (std::fread(buf, 1, sizeof buf, stdin) > 0) {
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Ends the process during static initialization, so no test runs in the child.
    std::_Exit(0);
}();

class Transacciones : public BasePrueba
{
protected:
    // Counts through a handle of its own, so the figure does not depend on the handle that wrote.
    // With no argument it reads the fixture's file.
    int filas(const QString &ruta_ = {})
    {
        BaseDatos otra = DBEngine::OpenDatabase(ruta_.isEmpty() ? ruta : ruta_);
        return otra.OpenRecordset(u"PLUSES"_s).RecordCount();
    }
    void TearDown() override
    {
        // Each Rollback ends one level, and a test that stopped early may leave several. The level
        // is engine-wide and would carry over into the next test.
        while (DBEngine::NivelTransaccion() > 0)
            DBEngine::Rollback();
    }
};

TEST_F(Transacciones, UnaTransaccionCubreDosManejadoresDelMismoFichero)
{
    BaseDatos primera = DBEngine::OpenDatabase(ruta);
    BaseDatos segunda = DBEngine::OpenDatabase(ruta);
    DBEngine::BeginTrans();
    primera.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s);
    Recordset rs = segunda.OpenRecordset(u"PLUSES"_s);
    rs.AddNew();
    rs[u"SECCION"] = 1;
    rs[u"CODPLU"] = 2;
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 2) << "each handle sees the other's uncommitted work";
    DBEngine::Rollback();
    EXPECT_EQ(filas(), 0);
    // The recordset was opened before the rollback and must still answer, now without either row.
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(Transacciones, UnFicheroAbiertoDentroSeUneYSigueHastaElFinal)
{
    const QString otraRuta = carpeta.ruta(u"OTRA.MDB"_s);
    DBEngine::CreateDatabase(otraRuta).Execute(u"CREATE TABLE PLUSES (SECCION, CODPLU)"_s);
    DBEngine::BeginTrans();
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s);
    {
        // Opened, written and closed inside the transaction: its work is
        // still the transaction's.
        BaseDatos otra = DBEngine::OpenDatabase(otraRuta);
        otra.Execute(u"INSERT INTO PLUSES VALUES (1, 1)"_s);
    }
    // Undoes the row in both files, although the handle on the second one is already closed.
    DBEngine::Rollback();
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(filas(otraRuta), 0);

    DBEngine::BeginTrans();
    // The temporary handle is gone before CommitTrans, yet its row must be kept.
    DBEngine::OpenDatabase(otraRuta).Execute(u"INSERT INTO PLUSES VALUES (2, 2)"_s);
    DBEngine::CommitTrans();
    EXPECT_EQ(filas(otraRuta), 1);
}

TEST_F(Transacciones, AnidadasConPuntosDeGuardado)
{
    auto insertar = [&](int c) {
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, ?)"_s, {c});
    };
    DBEngine::BeginTrans();
    insertar(1);
    DBEngine::BeginTrans();
    insertar(2);
    EXPECT_EQ(DBEngine::NivelTransaccion(), 2);
    // Drops row 2 and returns to level 1. Row 3 then goes in at a new level 2, so 1 and 3 are
    // left.
    DBEngine::Rollback(); // only the inner work
    DBEngine::BeginTrans();
    insertar(3);
    DBEngine::CommitTrans();
    EXPECT_EQ(filas(), 2) << "inside, the outer transaction's work shows";
    DBEngine::CommitTrans();
    Recordset rs = db.OpenRecordset(u"SELECT CODPLU FROM PLUSES ORDER BY CODPLU"_s);
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{1, 3}));
    // Both levels are closed by now, so one more commit has nothing to end and gives 3034.
    EXPECT_EQ(numeroDeError([] { DBEngine::CommitTrans(); }), 3034);
}

TEST_F(Transacciones, LaTransaccionDeAmbitoDeshaceSiNoSeConfirma)
{
    try {
        Transaccion t;
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s);
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s); // 3022
        // Not reached: the second insert repeats key (1, 1) and throws, so t is destroyed
        // unconfirmed and the first row goes too.
        t.CommitTrans();
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.numero(), 3022);
    }
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(filas(), 0);
    {
        Transaccion t;
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s);
        t.CommitTrans();
    }
    EXPECT_EQ(filas(), 1);
}

TEST_F(Transacciones, OtroProcesoConElBloqueoDaError3260)
{
    QProcess otro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT740_BLOQUEAR"_s, ruta);
    otro.setProcessEnvironment(env);
    otro.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(otro.waitForStarted(10000));
    QByteArray dicho;
    // The line may arrive in pieces, so they are joined until the newline comes or 10 seconds pass
    // with no output.
    while (!dicho.contains('\n') && otro.waitForReadyRead(10000))
        dicho += otro.readAllStandardOutput();
    ASSERT_EQ(dicho, "listo\n");

    // The wait is a setting of the whole engine, so it is kept here and put back at the end.
    const int antes = DBEngine::esperaBloqueo();
    DBEngine::setEsperaBloqueo(50);
    EXPECT_EQ(
        numeroDeError([&] { db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s); }),
        3260);
    EXPECT_EQ(numeroDeError([] { DBEngine::BeginTrans(); }), 3260);
    // A BeginTrans that fails must not leave a level counted.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(numeroDeError([&] { return db.OpenRecordset(u"PLUSES"_s).RecordCount(); }), 0)
        << "reading goes on while another process writes";

    // Closing its input makes the child roll back and exit; waiting for that exit makes sure the
    // lock is free for the next insert.
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_EQ(
        numeroDeError([&] { db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 1)"_s); }),
        0);
    DBEngine::setEsperaBloqueo(antes);
}

TEST_F(Transacciones, UnRecorridoAMedioNoImpideEscribirTrasOtroProceso)
{
    anadir({{1, 1, "A", 0}, {1, 2, "B", 0}, {1, 3, "C", 0}});
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.MoveNext(); // a statement stands on the second record
    sqlite3 *otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otro, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ColacionEspanola::registrar(otro); // the name index needs it to take a row
    ASSERT_EQ(
        sqlite3_exec(
            otro, "INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 9)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(otro);
    // A statement left on its old snapshot would make this write fail for
    // good; the layer lets go of it first.
    db.Execute(u"UPDATE PLUSES SET PRECIO=1"_s);
    // The three rows added here plus row 9 from the other connection.
    EXPECT_EQ(db.RecordsAffected(), 4);
    // The walk goes on from record 2 and also meets row 9, stored after the recordset was opened.
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{2, 3, 9}));
}

TEST_F(Transacciones, AbrirYCrearNoTocanLoQueNoDeben)
{
    // A missing file gives 3024, while a missing folder gives 3044.
    EXPECT_EQ(numeroDeError([&] { DBEngine::OpenDatabase(carpeta.ruta(u"NOHAY.MDB"_s)); }), 3024);
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"NOHAY.MDB"_s))) << "opening never creates";
    EXPECT_EQ(numeroDeError([&] { DBEngine::OpenDatabase(carpeta.ruta(u"nada/X.MDB"_s)); }), 3044);
    EXPECT_EQ(numeroDeError([&] { DBEngine::CreateDatabase(ruta); }), 3204);
    const QString texto = carpeta.escribir(u"TEXTO.MDB"_s, QByteArray(4096, 'x'));
    EXPECT_EQ(numeroDeError([&] { DBEngine::OpenDatabase(texto); }), 3343);
    // Creating refuses any existing file, even one that is no database, and leaves its bytes as
    // they were.
    EXPECT_EQ(numeroDeError([&] { DBEngine::CreateDatabase(texto); }), 3204);
    EXPECT_EQ(carpeta.leer(u"TEXTO.MDB"_s), QByteArray(4096, 'x'));
    // Every handle on one file shares the connection: what one writes
    // outside a transaction the other reads at once.
    BaseDatos otra = DBEngine::OpenDatabase(carpeta.ruta(u"./PRUEBA.MDB"_s));
    // The path is spelled with "./", so handles are matched by file and not by the text of the
    // path.
    EXPECT_EQ(otra.motor(), db.motor());
}

} // namespace
