// Fast modification without its window: bookmarks of the price grid, the
// Enter moves, the money shown in its grids and the price grid's limit, and
// what a row write leaves in Cross.

#include "BasePLUs.h"

#include "Glob740Cross.h"
#include "ModificacionRapida.h"
#include "db/ErrorBD.h"

using namespace Qt::StringLiterals;
namespace MR = ModificacionRapida;

namespace {

// Checks the rules behind the fast modification grids, first as plain functions and then against
// the fixture's database. The price grid has 8 rows, one per price, and 3 columns, one per tariff;
// bookmarks are row numbers as text and a Celda is {row, column}. Typed text becomes hundredths or
// is refused, the column modes decide what is shown and locked, and the writes end in PLUSES,
// Cross and SeccionesCambiadas.
TEST(ModificacionRapida, FilaRelativa)
{
    // Without a bookmark a positive offset counts from the top (3 gives row 2) and a negative one
    // from the end (-1 gives row 7). With one it is added to the row: 3 - 3 = 0 is valid, 7 + 1 =
    // 8 is past the last row.
    const struct
    {
        QVariant marca;
        int offset;
        int fila;
    } casos[] = {{QVariant(), 0, MR::SinFila},
                 {QVariant(), 1, 0},
                 {QVariant(), 3, 2},
                 {QVariant(), -1, 7},
                 {QVariant(), 9, MR::SinFila},
                 {u"7"_s, 1, MR::SinFila},
                 {u"7"_s, 0, 7},
                 {u"3"_s, -3, 0}};
    for (const auto &c : casos) {
        EXPECT_EQ(MR::FilaRelativa(c.marca, c.offset), c.fila)
            << c.marca.toString().toStdString() << " " << c.offset;
        EXPECT_EQ(MR::MarcaRelativa(c.marca, c.offset),
                  c.fila == MR::SinFila ? QVariant() : QVariant(QString::number(c.fila)));
    }
}

TEST(ModificacionRapida, MovimientosDeIntro)
{
    using C = MR::Celda;
    // This move goes along the row, so it answers just from the last column: {3,2} goes to {4,0},
    // and {7,2} wraps to the start.
    EXPECT_EQ(MR::SiguientePrecio({7, 2}), (C{0, 0}));
    EXPECT_EQ(MR::SiguientePrecio({3, 2}), (C{4, 0}));
    EXPECT_FALSE(MR::SiguientePrecio({3, 0})) << "the grid's own Enter moves on";
    EXPECT_FALSE(MR::SiguientePrecio({3, 1}));
    // Here the move goes down the column and passes to the next tariff after row 7: {7,0} gives
    // {0,1}.
    EXPECT_EQ(MR::SiguienteTarifa({7, 2}), (C{0, 0}));
    EXPECT_EQ(MR::SiguienteTarifa({7, 0}), (C{0, 1}));
    EXPECT_EQ(MR::SiguienteTarifa({2, 1}), (C{3, 1}));
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests with a database need a
// suite name of their own.
class ModificacionRapidaBD : public BasePLUs
{
};

TEST_F(ModificacionRapidaBD, ImportesYLimite)
{
    const std::pair<qint64, QString> vistos[] = {
        {1234, u"12,34"_s}, {5, u"0,05"_s}, {0, QString()}, {-5, u"-0,05"_s}};
    for (const auto &[v, t] : vistos)
        EXPECT_EQ(MR::TextoImporte(v), t) << v;

    // Starts at -1 so that a 0 written by PrecioCelda differs from a variable left untouched.
    int mensaje = -1;
    EXPECT_FALSE(MR::PrecioCelda(u"10000"_s, &mensaje));
    EXPECT_EQ(mensaje, 0) << "refused without a message";
    EXPECT_EQ(MR::PrecioCelda(u"9999,99"_s, &mensaje), 999999);
    EXPECT_EQ(MR::PrecioCelda(QString(), &mensaje), 0);
    EXPECT_FALSE(MR::PrecioCelda(u"1a"_s, &mensaje));
    EXPECT_EQ(mensaje, 10050);
    EXPECT_EQ(MR::PrecioColumna(u"12,5"_s), 1250);
    EXPECT_FALSE(MR::PrecioColumna(u"doce"_s));
}

TEST_F(ModificacionRapidaBD, ColumnasPorModo)
{
    const QStringList nombres{u"SECCION"_s,
                              u"CODPLU"_s,
                              u"NOMPLU"_s,
                              u"PRECIO_00"_s,
                              u"PRECIO_10"_s,
                              u"PRECIO_20"_s,
                              u"DEPTO"_s,
                              u"NUMDIAS_2"_s};
    // Modes are matched to columns by name, not by position: the first five go to code, name and
    // the three prices, and SECCION takes none. Just PRECIO_00 is both shown and unlocked, so the
    // first and last editable columns are both 3.
    MR::Columnas c = MR::DisponerColumnas(nombres, QVariantList{1, 1, 2, 1, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(c.visible, (QList<bool>{false, true, true, true, true, true, false, false}));
    EXPECT_EQ(c.bloqueada, (QList<bool>{false, true, true, false, true, true, false, false}));
    EXPECT_EQ(c.PrimeraColumna, 3);
    EXPECT_EQ(c.UltimaColumna, 3);
    EXPECT_EQ(c.ColCodigo, 1);
    EXPECT_EQ(c.ColNombre, 2);
    // A mode above 0 shows, exactly 1 locks.
    c = MR::DisponerColumnas(nombres, QVariantList{5, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    // The tenth mode opens NUMDIAS_2, the eighth column here; with the code also unlocked, editing
    // runs from 1 to 7.
    EXPECT_EQ(c.visible, (QList<bool>{false, true, false, false, false, false, false, true}));
    EXPECT_EQ(c.PrimeraColumna, 1);
    EXPECT_EQ(c.UltimaColumna, 7);
    EXPECT_FALSE(c.ColNombre);
}

TEST_F(ModificacionRapidaBD, GuardarFilaYPrecio)
{
    GLOB740::MarcarCross(2, 150, false);
    MR::GuardarFila(db, 2, 150, {{u"CODPLU"_s, u"151"_s}, {u"NOMPLU"_s, u"POLLO ASADO"_s}});
    EXPECT_EQ(marcas(2, 150), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_TRUE(marcas(2, 151).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s).toString(),
              u"POLLO ASADO"_s);
    // A code taken and text in a number column: refused, nothing written.
    EXPECT_THROW(MR::GuardarFila(db, 2, 151, {{u"CODPLU"_s, u"160"_s}}), ErrorEjecucion);
    EXPECT_THROW(MR::GuardarFila(db, 2, 151, {{u"DEPTO"_s, u"dos"_s}, {u"NOMPLU"_s, u"X"_s}}),
                 ErrorEjecucion);
    // The valid name sent along with the bad DEPTO must not be stored either.
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s).toString(),
              u"POLLO ASADO"_s);

    GLOB740::SeccionesCambiadas = QVariant();
    GLOB740::MarcarCross(2, 3, false);
    // Row first, then tariff, as in Celda; the column name has them the other way round,
    // PRECIO_27.
    MR::GrabarPrecio(db, 2, 3, 7, 2, 777);
    EXPECT_EQ(valor(u"SELECT PRECIO_27 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 777);
    EXPECT_TRUE(marcas(2, 3).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
}

} // namespace
