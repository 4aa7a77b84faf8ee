// The data-bound list on a small table of its own.
#include "DBCombo.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets a new database whose SECCS table holds two rows, 2 Dos and 5 Cinco, and a list
// filled from it by Refresh. The tests then choose by key or change the table or the query behind
// the list, and check the rows, the bound text and the signals that result.
class Combo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path goes first because CrearBaseVacia takes none; the same path is opened next.
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"DELETE FROM SECCS"_s);
        db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Dos'), (5, 'Cinco')"_s);
        lista.setRecordSource(u"SELECT NMSECC, NOMSEC FROM SECCS ORDER BY NMSECC"_s);
        lista.setListField(u"NOMSEC"_s);
        lista.setBoundColumn(u"NMSECC"_s);
        lista.Refresh();
    }

    // Members are destroyed in reverse order, so the list and the database go before the folder.
    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
    DBCombo lista;
};

TEST_F(Combo, ElValorEnlazadoComoTexto)
{
    EXPECT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.BoundText(), QString());
    QSignalSpy cambios(&lista, &DBCombo::Change);
    QSignalSpy clics(&lista, &DBCombo::Click);
    struct Caso
    {
        QString puesto;
        QString texto;
        QString enlazado;
    };
    // Leading zeros don't matter, so 002 finds row 2 and reads back as 2; an unknown key, or a
    // shown text such as Dos, clears the choice. From empty, the values run 5, 2, empty, empty, 2:
    // four changes, since the second empty alters nothing.
    for (const Caso &c : {Caso{u"5"_s, u"Cinco"_s, u"5"_s},
                          Caso{u"002"_s, u"Dos"_s, u"2"_s},
                          Caso{u"7"_s, QString(), QString()},
                          Caso{u"Dos"_s, QString(), QString()},
                          Caso{u"2"_s, u"Dos"_s, u"2"_s}}) {
        lista.setBoundText(c.puesto);
        EXPECT_EQ(lista.currentText(), c.texto) << c.puesto.toStdString();
        EXPECT_EQ(lista.BoundText(), c.enlazado) << c.puesto.toStdString();
    }
    // Every change of value was told, the choice by the program is no click.
    EXPECT_EQ(cambios.count(), 4);
    EXPECT_EQ(clics.count(), 0);
    // Setting the value already held sends no Change.
    lista.setBoundText(u"2"_s);
    EXPECT_EQ(cambios.count(), 4);
}

TEST_F(Combo, RefrescarConservaLaEleccion)
{
    // Chosen before the spy exists, so this change isn't counted below.
    lista.setBoundText(u"5"_s);
    QSignalSpy cambios(&lista, &DBCombo::Change);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (3, 'Tres')"_s);
    lista.Refresh();
    EXPECT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.currentText(), u"Cinco"_s);
    EXPECT_EQ(cambios.count(), 0);

    // The row gone, nothing is chosen any more, and that is a change.
    db.Execute(u"DELETE FROM SECCS WHERE NMSECC = 5"_s);
    lista.Refresh();
    EXPECT_EQ(lista.BoundText(), QString());
    EXPECT_EQ(cambios.count(), 1);
}

TEST_F(Combo, UnOrigenQueFallaDejaLaLista)
{
    // A Refresh that throws must leave this choice and both rows in place.
    lista.setBoundText(u"2"_s);
    lista.setRecordSource(u"SELECT NMSECC, NOMSEC FROM NOHAY"_s);
    EXPECT_THROW(lista.Refresh(), ErrorEjecucion);
    EXPECT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.BoundText(), u"2"_s);
}

} // namespace
