// The record navigator over a small table.
#include "NavegadorRegistros.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test makes a new database with three SECCS rows, 2, 5 and 7, and hands a recordset to the
// navigator. Moves come from its buttons or its methods, and counting Reposition tells real moves
// from those that leave the position alone.
class Navegador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"DELETE FROM SECCS"_s);
        db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Dos'), (5, 'Cinco'), "
                   "(7, 'Siete')"_s);
    }
    // Reads the key through the navigator's own recordset, so it needs a current row.
    int actual() { return nav.recordset()[u"NMSECC"].toInt(); }

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
    NavegadorRegistros nav;
};

TEST_F(Navegador, LasFlechasRecorrenLasFilasYSeQuedanEnLosExtremos)
{
    QSignalSpy avisos(&nav, &NavegadorRegistros::Reposition);
    Recordset rs = db.OpenRecordset(u"SECCS"_s);
    // Set before the recordset is moved into the navigator; the expected walk 2, 5, 7 follows this
    // key.
    rs.setIndex(u"NMSECC"_s);
    nav.setRecordset(std::move(rs));
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_EQ(actual(), 2);
    nav.MovePrevious(); // already first: stays, no change
    EXPECT_EQ(actual(), 2);
    EXPECT_EQ(avisos.count(), 1);
    nav.Siguiente->click();
    EXPECT_EQ(actual(), 5);
    nav.Ultimo->click();
    EXPECT_EQ(actual(), 7);
    nav.MoveNext();
    EXPECT_TRUE(nav.HayFila());
    EXPECT_EQ(actual(), 7);
    nav.Anterior->click();
    EXPECT_EQ(actual(), 5);
    nav.Primero->click();
    EXPECT_EQ(actual(), 2);
    // One from setRecordset, then one each for Siguiente, Ultimo, Anterior and Primero;
    // MovePrevious on the first row and MoveNext on the last add none.
    EXPECT_EQ(avisos.count(), 5);
    nav.setCaption(u"002   Dos"_s);
    EXPECT_EQ(nav.Caption(), u"002   Dos"_s);
}

TEST_F(Navegador, SinFilasNoHayFilaYLasFlechasNoHacenNada)
{
    QSignalSpy avisos(&nav, &NavegadorRegistros::Reposition);
    nav.setRecordset(db.OpenRecordset(u"SELECT * FROM SECCS WHERE NMSECC > 100"_s));
    // Even an empty recordset is announced once when set; the four moves below add nothing.
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_FALSE(nav.HayFila());
    nav.MoveNext();
    nav.MoveLast();
    nav.MovePrevious();
    nav.MoveFirst();
    EXPECT_FALSE(nav.HayFila());
    EXPECT_EQ(avisos.count(), 1);
}

} // namespace
