/*
 * Exercises the marks kept in the Cross table, one row for each section, PLU and group, against a
 * real database in a temporary folder. The fixture creates the tables, grupos() fills in the
 * groups that marking depends on, and marcas() reads the result back in key order so that whole
 * tables can be compared. Deleting marks also notes the section in GLOB740::SeccionesCambiadas, a
 * global that outlives the database and so has to be cleared before a case relies on it.
 */
#include "Glob740Cross.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Grupos.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Groups (code, type, section) and the Cross table, as the program keeps them.
class MarcasCross : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is set before the database is created because the same global supplies the file
        // name.
        GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
        db = DBEngine::CreateDatabase(GLOB740::RutaBD);
        db.Execute(QStringLiteral(
            "CREATE TABLE GRUPOS (CODGPO INTEGER PRIMARY KEY, TIPO INTEGER, SECCION INTEGER)"));
        // The index name holds a colon, so it has to be quoted in the SQL.
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX \"GRUPOS:CODGPO\" ON GRUPOS (CODGPO)"));
        db.Execute(QStringLiteral(
            "CREATE TABLE Cross (Secc INTEGER, plu INTEGER, Grupo INTEGER, borra INTEGER)"));
        db.Execute(
            QStringLiteral("CREATE UNIQUE INDEX \"Cross:crossKey\" ON Cross (Secc, plu, Grupo)"));
        GLOB740::SeccionesCambiadas = QVariant();
    }

    void grupos(std::initializer_list<std::tuple<int, int, int>> filas)
    {
        for (const auto &[codigo, tipo, seccion] : filas)
            db.Execute(QStringLiteral("INSERT INTO GRUPOS VALUES (?, ?, ?)"),
                       {codigo, tipo, seccion});
    }

    // (section, plu, group, borra) of every mark, in key order.
    QList<std::tuple<int, int, int, int>> marcas()
    {
        QList<std::tuple<int, int, int, int>> v;
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM Cross ORDER BY Secc, plu, Grupo"));
        for (; !rs.Eof(); rs.MoveNext())
            v.append({rs[u"Secc"].toInt(),
                      rs[u"plu"].toInt(),
                      rs[u"Grupo"].toInt(),
                      rs[u"borra"].toInt()});
        return v;
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    // Keep this order.
    CarpetaPrueba carpeta;
    BaseDatos db;
};

} // namespace

TEST_F(MarcasCross, OnlyGroupsOfTypeOneAndFourOfTheSection)
{
    // Groups 1, 4 and 6 qualify. Groups 2 and 3 have the wrong type, and group 7 has type 1 but
    // belongs to section 8.
    grupos({{1, 1, 5}, {2, 2, 5}, {3, 3, 5}, {4, 4, 5}, {6, 1, 5}, {7, 1, 8}});
    GLOB740::MarcarCross(5, 1234, false);
    using M = std::tuple<int, int, int, int>;
    EXPECT_EQ(marcas(), (QList<M>{{5, 1234, 1, 0}, {5, 1234, 4, 0}, {5, 1234, 6, 0}}));
    // A later mark overwrites the flag and adds no rows.
    GLOB740::MarcarCross(5, 1234, true);
    // True is stored as -1, not 1.
    EXPECT_EQ(marcas(), (QList<M>{{5, 1234, 1, -1}, {5, 1234, 4, -1}, {5, 1234, 6, -1}}));
    GLOB740::MarcarCross(9, 1, false);
    EXPECT_EQ(marcas().size(), 3) << "no group carries section 9";
}

TEST_F(MarcasCross, DeletingMarksRecordsTheSection)
{
    grupos({{1, 1, 5}});
    GLOB740::MarcarCross(5, 10, false);
    GLOB740::MarcarCross(5, 11, false);
    GLOB740::BorrarCross(5, 10);
    // Section 3 has no marks to delete, yet it is recorded all the same.
    GLOB740::BorrarCross(3, 99);
    EXPECT_EQ(marcas().size(), 1);
    GLOB740::AnotarSeccion(5);
    // Sections stand in the order they were first noted: 5 and 3 from the two deletions. The later
    // note of 5 adds nothing.
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), (QVariantList{5, 3}));
}

TEST_F(MarcasCross, CountingGroups)
{
    // Starting at -1 shows that the call writes all four results, even when there are no groups.
    int primero = -1, balanzas = -1, tipo2 = -1, cajas = -1;
    GLOB740::ContarGrupos(primero, balanzas, tipo2, cajas);
    EXPECT_EQ(std::tie(primero, balanzas, tipo2, cajas), std::make_tuple(0, 0, 0, 0));
    grupos({{9, 3, 1}, {7, 4, 1}, {3, 1, 1}});
    GLOB740::ContarGrupos(primero, balanzas, tipo2, cajas);
    // The first group is the lowest code, 3, although it was inserted last.
    EXPECT_EQ(std::tie(primero, balanzas, tipo2, cajas), std::make_tuple(3, 2, 0, 1));
}

TEST(SeccionesCambiadas, NoNumberTwice)
{
    GLOB740::SeccionesCambiadas = QVariant();
    for (int s : {3, 5, 3})
        GLOB740::AnotarSeccion(s);
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), (QVariantList{3, 5}));
}

// Marks of PLUs the devices got as they stand: new ones are added, those
// there (deletion marks too) kept with borra false, all others untouched;
// any number of them, the same PLU twice included.
TEST_F(MarcasCross, RetenerMuchas)
{
    db.Execute(QStringLiteral("INSERT INTO Cross VALUES (1, 5, 2, -1)"));
    db.Execute(QStringLiteral("INSERT INTO Cross VALUES (1, 6, 2, -1)"));
    db.Execute(QStringLiteral("INSERT INTO Cross VALUES (1, 5, 3, -1)"));
    for (const int n : {1, 2, 150}) {
        SCOPED_TRACE(n);
        std::vector<GLOB740::MarcaCross> lista;
        // The fields are group, section and PLU, so this is group 2 of section 1 with PLUs from 5
        // upwards.
        for (int k = 0; k < n; ++k)
            lista.push_back({2, 1, 5 + k});
        lista.push_back({2, 1, 5});
        GLOB740::RetenerCross(db, lista);
        QList<std::tuple<int, int, int, int>> esperadas;
        // Rows stay from one round to the next, which works because each list contains the one
        // before. With n = 1, PLU 6 is not listed and keeps its -1, hence at least two PLUs are
        // expected.
        for (int k = 0; k < std::max(n, 2); ++k) {
            esperadas.append({1, 5 + k, 2, k < n ? 0 : -1});
            // The mark of group 3 is in no list, so it keeps -1. It sorts straight after group 2
            // of the same PLU.
            if (k == 0)
                esperadas.append({1, 5, 3, -1});
        }
        EXPECT_EQ(marcas(), esperadas);
    }
}
