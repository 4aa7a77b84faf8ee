#pragma once
// For the portal tools' tests: a folder with default settings written to
// its QT740.INI and a new database at RutaBD, without the free-sale PLUs the
// start-up check adds.

#include "CarpetaPrueba.h"
#include "Glob740Ajustes.h"
#include "Glob740Ini.h"
#include "Guion.h"
#include "Main7401.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

class BaseHerramientas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::OlvidarLecturaIni();
        MAIN7401::PonerValoresPorDefecto();
        GLOB740::LeerIni();
        GLOB740::RutaBD = dir.ruta(QStringLiteral("QT740.MDB"));
        GLOB740::DirCopias = dir.ruta(QStringLiteral("COPIA.MDB"));
        ajustes();
        ASSERT_TRUE(Upgrader::AbrirBaseDatos());
        sql(QStringLiteral("DELETE FROM PLUSES"));
        ASSERT_TRUE(GLOB740::GrabarIni());
    }
    void TearDown() override { GLOB740::OlvidarLecturaIni(); }
    // The test's own settings, before the file and the settings are written.
    virtual void ajustes() {}

    void sql(const QString &s)
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(s);
    }
    QVariant valor(const QString &s)
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        return db.OpenRecordset(s)[0].Value();
    }
    QByteArray ini() const { return dir.leer(QStringLiteral("QT740.INI")); }

    CarpetaPrueba dir;
    Guion guion;
};
