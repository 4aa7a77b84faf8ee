// The label formats offered for a scale's positions: read from ETIQUETAS in
// number order, kept to the text set of the last assigned position.
#include "FormatosEtiqueta.h"

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

using FormatosEtiqueta::Formato;

namespace {

// Each entry is a format number and its text set. Formats 1 and 5 share set 2, 8 is alone in set 4
// and 3 has none, so each choice of set below gives a different list.
const std::vector<Formato> kLista{
    {QStringLiteral("1"), QStringLiteral("2")},
    {QStringLiteral("3"), QString()},
    {QStringLiteral("5"), QStringLiteral("2")},
    {QStringLiteral("8"), QStringLiteral("4")},
};

// One cell per position, in order, filled up to ten; an empty cell is a position without a format.
QStringList celdas(std::initializer_list<const char *> c)
{
    QStringList l;
    for (const char *s : c)
        l << QString::fromUtf8(s);
    while (l.size() < 10)
        l << QString();
    return l;
}

} // namespace

TEST(FormatosEtiqueta, NoFormatAssignedOffersEveryOne)
{
    // The set in use is empty here and also when the assigned format is unknown, yet here all four
    // are offered. Elegibles must therefore tell the two cases apart by the cells, not by the set.
    EXPECT_TRUE(FormatosEtiqueta::JuegoEnUso(celdas({}), kLista).isEmpty());
    EXPECT_EQ(
        FormatosEtiqueta::Elegibles(celdas({}), kLista),
        (QStringList{
            QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8")}));
}

TEST(FormatosEtiqueta, TheLastAssignedPositionGivesTheTextSet)
{
    // The third cell is the last one filled, so format 1 decides with set 2; the 8 in the first
    // cell, of set 4, has no say and is not even offered.
    const QStringList c = celdas({"8", "", "1"});
    EXPECT_EQ(FormatosEtiqueta::JuegoEnUso(c, kLista), u"2");
    EXPECT_EQ(FormatosEtiqueta::Elegibles(c, kLista),
              (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
}

TEST(FormatosEtiqueta, AFormatNoLongerListedOffersThoseWithoutATextSet)
{
    // Format 99 is the last assigned and is not in the list. The search does not fall back to the
    // 1 before it, which would give set 2: the set stays empty and matches format 3 alone.
    const QStringList c = celdas({"1", "99"});
    EXPECT_TRUE(FormatosEtiqueta::JuegoEnUso(c, kLista).isEmpty());
    EXPECT_EQ(FormatosEtiqueta::Elegibles(c, kLista), QStringList{QStringLiteral("3")});
}

TEST(FormatosEtiqueta, ReadInNumberOrder)
{
    CarpetaPrueba carpeta;
    // Neither CrearBaseVacia nor Leer is given a path, so the global one is set before both.
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // Inserted out of order on purpose: 4, 7, 12 can come neither from the order of insertion
        // nor from sorting as text, which would put 12 first. The null SETTXT must read as an
        // empty set.
        for (const auto &[n, juego] :
             {std::pair{12, QVariant(3)}, std::pair{4, QVariant()}, std::pair{7, QVariant(3)}})
            db.Execute(QStringLiteral("INSERT INTO ETIQUETAS (NUMETQ, SETTXT) VALUES (?, ?)"),
                       {n, juego});
        db.Close();
    }
    const std::vector<Formato> l = FormatosEtiqueta::Leer();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].numero, u"4");
    EXPECT_TRUE(l[0].juego.isEmpty());
    EXPECT_EQ(l[1].numero, u"7");
    EXPECT_EQ(l[1].juego, u"3");
    EXPECT_EQ(l[2].numero, u"12");
}
