/*
 * Checks the Spanish name order at two levels. Pairs of strings go straight to the comparison
 * function, and then a table sorted by its name index and by an ORDER BY must give one and the
 * same order. The second part depends on NOMPLU being declared with COLLATE ESPANOL in the
 * fixture's table.
 */
#include "BasePrueba.h"
#include "db/ColacionEspanola.h"

using namespace Qt::StringLiterals;

namespace {

TEST(ColacionEspanola, OrdenDeNombres)
{
    struct Caso
    {
        QString a, b;
        int signo;
    };
    const Caso casos[] = {
        {u"Nube"_s, u"Ñandú"_s, -1}, // Ñ after N
        {u"Ñandú"_s, u"Oca"_s, -1},  // and before O
        {u"nzzz"_s, u"ña"_s, -1},
        {u"ágil"_s, u"agil"_s, 0}, // accents do not count
        {u"ÁGIL"_s, u"agil"_s, 0}, // nor case
        {u"agil"_s, u"agilidad"_s, -1},
        {u"Canción"_s, u"cancion"_s, 0},
        {u"pingüino"_s, u"PINGUINO"_s, 0},
        {u"año"_s, u"ano"_s, 1}, // ñ is a letter of its own
        {u"Çava"_s, u"cava"_s, 0},
        {u"abc"_s, u"abd"_s, -1},
        {u""_s, u"a"_s, -1},
    };
    for (const Caso &c : casos) {
        const int r = ColacionEspanola::comparar(c.a, c.b);
        // Only the sign matters, so a result of 5 counts as 1. The swapped call must give the
        // opposite sign, or sorting would depend on the order of the arguments.
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a.toStdString() << " / " << c.b.toStdString();
        const int inverso = ColacionEspanola::comparar(c.b, c.a);
        EXPECT_EQ((inverso > 0) - (inverso < 0), -c.signo);
    }
}

class ColacionEnLaBase : public BasePrueba
{
};

TEST_F(ColacionEnLaBase, OrdenaElIndiceDeNombresYElOrderBy)
{
    anadir({{1, 1, "Oca", 0},
            {1, 2, "Ñandú", 0},
            {1, 3, "Nube", 0},
            {1, 4, "agil", 0},
            {1, 5, "Ágil", 0},
            {1, 6, "Búho", 0},
            {1, 7, "buey", 0}});
    // agil and Ágil compare equal, so 4 precedes 5 by order of insertion in the index and by
    // CODPLU in the query.
    const QList<int> esperado{4, 5, 7, 6, 3, 2, 1};
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"NOMBRE"_s);
    EXPECT_EQ(codigosHastaElFinal(rs), esperado);
    Recordset q = db.OpenRecordset(u"SELECT CODPLU FROM PLUSES ORDER BY NOMPLU, CODPLU"_s);
    EXPECT_EQ(codigosHastaElFinal(q), esperado);
    // Seek ">=" on a name finds the first at or after it, in that order.
    rs.Seek(u">=", 1, u"N"_s);
    EXPECT_EQ(rs[u"NOMPLU"].toString(), u"Nube"_s);
    // z follows the u of Nube, so nz passes it and stops at Ñandú.
    rs.Seek(u">=", 1, u"nz"_s);
    EXPECT_EQ(rs[u"NOMPLU"].toString(), u"Ñandú"_s);
    rs.Seek(u"=", 1, u"AGIL"_s);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 4);
}

} // namespace
