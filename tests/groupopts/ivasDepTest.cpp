// The VAT rate of each department of each group, read once from GRUPOS, and
// the rows the department report joins.

#include "ivasDep.h"
#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class IvasDep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = DBEngine::CreateDatabase(carpeta.ruta(u"g.mdb"_s));
        QStringList c{u"CODGPO INTEGER"_s, u"TIPO SMALLINT"_s};
        for (int t = 1; t <= 5; ++t)
            c << u"IVA%1 INTEGER"_s.arg(t, 2, 10, QChar(u'0'));
        for (int d = 1; d <= 40; ++d)
            c << u"IVD%1 TINYINT"_s.arg(d, 2, 10, QChar(u'0'));
        db.Execute(u"CREATE TABLE GRUPOS (%1)"_s.arg(c.join(u", "_s)));
    }
    void TearDown() override { db.Close(); }

    // A group whose departments are all of VAT type 1 but for the ones given.
    void grupo(qint32 codigo, int tipo, QList<int> tasas, QList<std::pair<int, int>> tipos = {})
    {
        db.Execute(
            u"INSERT INTO GRUPOS (CODGPO, TIPO, IVA01, IVA02, IVA03) VALUES (?, ?, ?, ?, ?)"_s,
            {codigo, tipo, tasas.value(0), tasas.value(1), tasas.value(2)});
        for (int d = 1; d <= 40; ++d)
            db.Execute(u"UPDATE GRUPOS SET IVD%1 = 1 WHERE rowid = last_insert_rowid()"_s.arg(
                d, 2, 10, QChar(u'0')));
        for (const auto &[d, t] : tipos)
            db.Execute(u"UPDATE GRUPOS SET IVD%1 = ? WHERE rowid = last_insert_rowid()"_s.arg(
                           d, 2, 10, QChar(u'0')),
                       {t});
    }

    CarpetaPrueba carpeta;
    BaseDatos db;
};

TEST_F(IvasDep, TasaDeCadaDepartamento)
{
    grupo(3, 1, {2100, 1000}, {{10, 2}, {4, 7}});
    grupo(8, 3, {400, 750}, {{35, 2}});
    grupo(3, 1, {9900}); // the same code again: the first holds
    grupo(9, 4, {2100});
    const ivasDep iva(db);
    const struct
    {
        qint32 gpo;
        int dep;
        float tasa;
    } casos[] = {
        {3, 1, 2100},
        {3, 10, 1000},
        {3, 4, 0},    // a type outside 1 to 5
        {3, 0, 0},    // no department 0
        {3, 11, 0},   // beyond the ten of a base-line scale group
        {8, 35, 750}, // a cash-register group holds all its 40
        {8, 40, 400},
        {8, 41, 0},
        {9, 20, 2100},
        {9, 21, 0},
        {77, 1, 0}, // no such group
    };
    for (const auto &c : casos)
        EXPECT_EQ(iva.IVA(c.gpo, c.dep), c.tasa) << c.gpo << "/" << c.dep;
}

TEST_F(IvasDep, FilasParaElInforme)
{
    const ConLocale es(kEspana);
    grupo(3, 1, {2100, 750}, {{2, 2}});
    grupo(3, 1, {9900});
    const ivasDep iva(db);
    iva.CargarTabla(db);
    iva.CargarTabla(db); // made again, not added to
    Recordset rs = db.OpenRecordset(
        u"SELECT COUNT(*), SUM(IVA = 21), printf('%g', MAX(IVA * (DEP = 2))) FROM temp.IVASDEP"_s);
    EXPECT_EQ(rs.Fields(0).toInt(), 10);
    EXPECT_EQ(rs.Fields(1).toInt(), 9);
    // Written with a full stop whatever the regional settings.
    EXPECT_EQ(rs.Fields(2).toString(), u"7.5"_s);
}

TEST_F(IvasDep, TablaVacia)
{
    const ivasDep iva(db);
    EXPECT_EQ(iva.IVA(0, 1), 0);
}

} // namespace
