// Start-up on an empty folder: the database check creates the first
// section and, through the group model, the first group.
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Grupo.h"
#include "Guion.h"
#include "Main7401.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

TEST(ArranqueGrupos, NewDatabaseGetsGroupOneWithOneScale)
{
    CarpetaPrueba dir;
    Guion guion;
    // This has to come before Main, because the database check creates the first group through the
    // group model.
    Grupo::InstalarPorDefecto();
    MAIN7401::Servicios s;
    // Main reaches the database through this service, so the test runs the real check and not a
    // substitute.
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    ASSERT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::Interactivo)
        << guion.textos().join(u'\n').toStdString();

    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset grupos =
        db.OpenRecordset(QStringLiteral("SELECT CODGPO, NOMGPO, TIPO, Almacen FROM GRUPOS"));
    ASSERT_FALSE(grupos.Eof());
    EXPECT_EQ(grupos[u"CODGPO"].toInt(), 1);
    EXPECT_EQ(grupos[u"NOMGPO"].toString(), QStringLiteral("GRUPO"));
    EXPECT_EQ(grupos[u"TIPO"].toInt(), 1);
    Recordset almacen = db.OpenRecordset(QStringLiteral("SELECT MIN(CODALM) AS M FROM ALMACEN"));
    // The group must point to the lowest warehouse code that the check created.
    EXPECT_EQ(grupos[u"Almacen"].toInt(), almacen[u"M"].toInt());
    // A second row would mean that start-up had created more than one group.
    grupos.MoveNext();
    EXPECT_TRUE(grupos.Eof());

    Recordset bzas = db.OpenRecordset(QStringLiteral("SELECT NMBZA, TIPO FROM BZAS WHERE SUGPO=1"));
    ASSERT_FALSE(bzas.Eof());
    // Devices are numbered from 0, and the first one is a scale of model 3.
    EXPECT_EQ(bzas[u"NMBZA"].toInt(), 0);
    EXPECT_EQ(bzas[u"TIPO"].toInt(), 3);
    bzas.MoveNext();
    EXPECT_TRUE(bzas.Eof());
    // The hook is shared by the whole process, so it is emptied for the tests that follow.
    Upgrader::GrupoPorDefecto = nullptr;
}
