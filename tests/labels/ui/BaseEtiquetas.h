#pragma once
// The label windows' tests run on a new database in a temporary folder,
// which is the home folder too, with their questions answered by a script.

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

class BaseEtiquetas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::DirTrabajo = carpeta.ruta();
        GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    }

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};
