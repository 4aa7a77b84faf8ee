// The real program, started in an empty folder: it creates its database and
// stays up in the interactive branch with its main window.
#include "CarpetaPrueba.h"
#include "Espera.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

TEST(Programa, StartsInAnEmptyFolderAndCreatesItsDatabase)
{
    CarpetaPrueba dir;
    QProcess qt740;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qt740.setProcessEnvironment(env);
    qt740.setWorkingDirectory(dir.ruta());
    qt740.start(QStringLiteral(QT740_PROGRAMA), {});
    ASSERT_TRUE(qt740.waitForStarted(10000));
    const bool creada =
        esperarHasta([&] { return QFile::exists(dir.ruta(QStringLiteral("QT740.MDB"))); }, 20000);
    // Still running: the database was accepted and the main window is up.
    const bool vivo = !qt740.waitForFinished(1000);
    qt740.kill();
    qt740.waitForFinished(5000);
    EXPECT_TRUE(creada);
    EXPECT_TRUE(vivo) << "exit code " << qt740.exitCode() << ": "
                      << qt740.readAllStandardError().toStdString();
}

#include "Main7401.h"
#include "ProgramaReal.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

// Starts killed at random moments, in a folder with no lock file, with an
// empty one and with one a killed copy left, never keep the next start
// out; and a copy that runs always holds its folder, until it dies.
TEST(Programa, AKilledStartNeverLocksTheFolderAndALiveCopyAlwaysHoldsIt)
{
    const QString programa = QStringLiteral(QT740_PROGRAMA);
    const quint32 semilla = QRandomGenerator::system()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << semilla);
    QRandomGenerator azar(semilla);
    const std::pair<const char *, QByteArray> casos[] = {
        {"no lock file", QByteArray()},
        {"an empty lock file", QByteArray("")},
        {"a lock file left behind", QByteArray("4242\nqt740\nequipo\n")},
    };
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    QStringList carpetas;
    for (const auto &[nombre, lck] : casos) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        carpetas << dirs.back()->path();
        if (!lck.isNull()) {
            QFile f(dirs.back()->filePath(QStringLiteral("QT740.LCK")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(lck);
        }
    }
    // Two kills of each within the first moments of a start, side by side.
    for (int ronda = 0; ronda < 2; ++ronda) {
        QList<int> momentos;
        for (int i = 0; i < carpetas.size(); ++i)
            momentos << int(azar.bounded(1500));
        ProgramaReal::correr(programa, carpetas, {}, momentos);
    }
    const QString antes = QDir::currentPath();
    for (qsizetype i = 0; i < carpetas.size(); ++i) {
        SCOPED_TRACE(casos[i].first);
        QProcess qt740;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        qt740.setProcessEnvironment(env);
        qt740.setWorkingDirectory(carpetas[i]);
        qt740.start(programa, {});
        ASSERT_TRUE(qt740.waitForStarted(10000));
        // The lock file names its holder once it holds the lock.
        const QByteArray suyo = QByteArray::number(qt740.processId()) + '\n';
        const bool arrancado = esperarHasta(
            [&] {
                QFile f(carpetas[i] + QStringLiteral("/QT740.LCK"));
                return f.open(QIODevice::ReadOnly) && f.readAll() == suyo;
            },
            20000);
        QDir::setCurrent(carpetas[i]);
        const bool tomada = arrancado && MAIN7401::TomarCarpeta();
        if (tomada)
            MAIN7401::SoltarCarpeta();
        // Still running: the database was accepted and the main window is up.
        const bool vivo = !qt740.waitForFinished(500);
        qt740.kill();
        qt740.waitForFinished(5000);
        const bool libre = MAIN7401::TomarCarpeta();
        MAIN7401::SoltarCarpeta();
        QDir::setCurrent(antes);
        EXPECT_TRUE(arrancado);
        EXPECT_TRUE(vivo);
        EXPECT_FALSE(tomada) << "a live copy holds its folder";
        EXPECT_TRUE(libre) << "a dead one does not";
    }
}
