// What a case leaves behind in the process is put back in one call.
#include "EstadoProceso.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Main7401.h"
#include "Reloj.h"
#include "db/DBEngine.h"

#include "CarpetaPrueba.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLockFile>

// Each piece of state is first moved away from its resting value, so a reset that did nothing
// would fail the checks at the end.
TEST(EstadoProceso, ReiniciarPutsBackWhatACaseLeftBehind)
{
    const QString inicial = QDir::currentPath();
    CarpetaPrueba dir;
    dir.escribir(QStringLiteral("QT740.INI"), "TimeOut= 500\r\n");
    GLOB740::FijarIdioma(2);
    MAIN7401::ValoresPorDefecto();
    // Shows that the INI in the test folder was read. Without it, the 10000 expected later could
    // be a value that had never changed.
    ASSERT_EQ(GLOB740::TiempoLimite, 500);
    ASSERT_TRUE(MAIN7401::TomarCarpeta());
    Reloj::fijar(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    BaseDatos db = DBEngine::CreateDatabase(dir.ruta(QStringLiteral("X.MDB")));
    // Two levels are opened, so a reset that undid just one would leave the level at 1.
    DBEngine::BeginTrans();
    DBEngine::BeginTrans();
    DBEngine::setEsperaBloqueo(5);

    EstadoProceso::Reiniciar();

    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_NE(DBEngine::esperaBloqueo(), 5);
    EXPECT_NE(Reloj::hoy(), QDate(2001, 2, 3));
    EXPECT_EQ(QDir::currentPath(), inicial);
    EXPECT_EQ(GLOB740::Idioma, 0);
    EXPECT_EQ(GLOB740::TiempoLimite, 10000);
    EXPECT_EQ(GLOB740::DirTrabajo, inicial);
    EXPECT_EQ(GLOB740::RutaIni(), QDir(inicial).filePath(QStringLiteral("QT740.INI")))
        << "the file read before is forgotten";
    // A wait of 0 makes the attempt fail at once if the lock is still held.
    QLockFile otra(dir.ruta(QStringLiteral("QT740.LCK")));
    EXPECT_TRUE(otra.tryLock(0)) << "the folder is free again";
}
