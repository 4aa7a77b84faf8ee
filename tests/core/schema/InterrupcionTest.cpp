// The real program killed (SIGKILL) at each point where its database check
// is about to commit a step or to rename a new file into place, while it
// creates a file and while it upgrades an old one, then started again:
// every later start ends its check, and the file is whole and current.

#include "FicheroAntiguo.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Arranque
{
    enum Fin { Matado, Terminado, Fallido } fin = Fallido;
    QString salida;
};

// Starts the program in the folder, to stop at the given point of its
// database check (the process kills itself there) or, when the check is
// over first, to end with code 0 at once.
Arranque arrancar(const QString &carpeta, int parada)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QT740_PARADA"_s, QString::number(parada));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.start(QStringLiteral(QT740_PROGRAMA), {});
    Arranque a;
    // A check that fails shows its message and waits there.
    if (!p.waitForStarted(10000) || !p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(5000);
    } else if (p.exitStatus() == QProcess::CrashExit) {
        a.fin = Arranque::Matado;
    } else if (p.exitCode() == 0) {
        a.fin = Arranque::Terminado;
    }
    a.salida = QString::fromLocal8Bit(p.readAllStandardError());
    return a;
}

constexpr int kSinParada = 1000000;

class Interrupcion : public BaseNueva
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
        BaseDatos db = abrir();
        referencia = volcado(db);
    }

    // Kills a start at point 1, 2, ... until a start ends its check before
    // the point; after each kill the next start must end its check on what
    // the kill left, with the file whole and current.
    void barrer(const QByteArray &inicial, const std::function<void(BaseDatos &)> &comprobar)
    {
        int puntos = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            ASSERT_LT(k, 200) << "the check never ended";
            QTemporaryDir dir;
            const QString ruta = dir.filePath(u"QT740.MDB"_s);
            if (!inicial.isNull()) {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(inicial);
            }
            const Arranque primero = arrancar(dir.path(), k);
            ASSERT_NE(primero.fin, Arranque::Fallido) << primero.salida.toStdString();
            if (primero.fin == Arranque::Terminado)
                break;
            ++puntos;
            const Arranque segundo = arrancar(dir.path(), kSinParada);
            ASSERT_EQ(segundo.fin, Arranque::Terminado) << segundo.salida.toStdString();
            EXPECT_EQ(QDir(dir.path()).entryList({u"*.nueva*"_s}, QDir::Files), QStringList())
                << "nothing half-built is left";
            BaseDatos db = DBEngine::OpenDatabase(ruta);
            EXPECT_EQ(filas(db, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
            EXPECT_EQ(filas(db, u"PRAGMA foreign_key_check"_s), QStringList());
            EXPECT_EQ(volcado(db), referencia);
            EXPECT_EQ(filas(db, u"SELECT MAJOR, MINOR FROM version"_s), QStringList{u"3|2"_s});
            comprobar(db);
            if (HasFailure())
                return;
        }
        // Every step and the rename are points of their own.
        EXPECT_GT(puntos, 20);
    }

    QStringList referencia;
};

TEST_F(Interrupcion, AlCrearLaBaseDatos)
{
    barrer(QByteArray(), [](BaseDatos &db) {
        EXPECT_EQ(filas(db, u"SELECT CODGPO, NOMGPO FROM GRUPOS"_s), QStringList{u"1|GRUPO"_s});
        EXPECT_EQ(filas(db, u"SELECT count(*) FROM BZAS"_s), QStringList{u"1"_s});
        EXPECT_EQ(filas(db, u"SELECT CODPLU FROM PLUSES ORDER BY CODPLU"_s),
                  (QStringList{u"1"_s, u"2"_s}));
    });
}

TEST_F(Interrupcion, AlActualizarUnFicheroAntiguo)
{
    const QString ruta = carpeta.ruta(u"antigua.mdb"_s);
    {
        QFile::copy(GLOB740::RutaBD, ruta);
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        esquemaAntiguo(db);
        ejecutar(db,
                 {
                     "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, STK_INI, ENTRADA, SALIDA) "
                     "VALUES (1, 10, 'Pera', 5, 6, 7)",
                     "INSERT INTO BZAS (SUGPO, NMBZA, RZSOCIAL, MESS_R) VALUES (1, 0, 'Uno', 250)",
                     "UPDATE GRUPOS SET ZU4RI=-3, TK_FCHA=1, TELEF='912345678'",
                     "INSERT INTO ALBA_CAB (NUMALB, PROVEE) VALUES (1, 33)",
                     "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO) VALUES (1, 1, 10)",
                     "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO) VALUES (4, 1, 10)",
                 });
    }
    QFile f(ruta);
    ASSERT_FALSE(QFile::exists(ruta + u"-wal"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    barrer(f.readAll(), [](BaseDatos &db) {
        EXPECT_EQ(filas(db, u"SELECT MESS_R, RZSOCIAL FROM BZAS"_s), QStringList{u"250|Uno"_s});
        EXPECT_EQ(filas(db, u"SELECT TIPO, ADDR, TK_FLAGS, TELEF FROM GRUPOS"_s),
                  QStringList{u"1|2|10000000|912345678"_s});
        EXPECT_EQ(filas(db, u"SELECT CODALM, CODIGO, Inicial, Compra, Venta FROM MovsAlm"_s),
                  QStringList{u"0|10|5|6|7"_s});
        EXPECT_EQ(filas(db, u"SELECT NUMALB, PROVEE FROM ALBA_CAB"_s), QStringList{u"1|33"_s});
        EXPECT_EQ(filas(db, u"SELECT NUMALB FROM ALBA_LIN"_s), QStringList{u"1"_s});
        EXPECT_EQ(filas(db, u"SELECT count(*) FROM PLUSES WHERE CODPLU IN (1, 2)"_s),
                  QStringList{u"2"_s});
    });
}

} // namespace
