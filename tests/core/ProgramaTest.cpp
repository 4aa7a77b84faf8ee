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
