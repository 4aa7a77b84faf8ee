/*
 * Checks a keyboard grid whose keys are numbered down each column, with one key that is two cells
 * wide. The tests share one 14 by 9 grid and go from key to cell and back, from mouse position to
 * key, and from key to the place of its icon, number and picture.
 */
#include "RejillaTeclado.h"

#include "Glob740AjustesVarios.h"

#include <gtest/gtest.h>

namespace {

// The model-1 keyboard: 14 x 9 cells of 450 twips, key 117 wide.
RejillaTeclado rejilla740()
{
    // The model table is a global, so it is set back to its defaults before the grid is built.
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    ModeloTeclado m;
    m.elemento = 1;
    m.columnas = 14;
    m.filas = 9;
    m.teclasPorColumna = 9;
    m.teclaAncha = true;
    return RejillaTeclado(m, 6300, 4050);
}

} // namespace

TEST(RejillaTeclado, KeysRunDownEachColumn)
{
    const RejillaTeclado r = rejilla740();
    struct Caso
    {
        int n, col, fila;
    };
    // Nine keys to a column: key 125 is 124 / 9 = 13 for the column and 124 % 9 = 7 for the row.
    for (const Caso c :
         {Caso{1, 0, 0}, Caso{9, 0, 8}, Caso{10, 1, 0}, Caso{117, 12, 8}, Caso{125, 13, 7}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(r.ColumnaTecla(c.n - 1), c.col);
        EXPECT_EQ(r.FilaTecla(c.n - 1), c.fila);
        EXPECT_EQ(r.NumeroTecla(c.col, c.fila), c.n);
        EXPECT_TRUE(r.TeclaUsable(c.col, c.fila));
    }
    EXPECT_EQ(r.AnchoCelda(), 450);
    EXPECT_EQ(r.AltoCelda(), 450);
}

TEST(RejillaTeclado, TheWideKeyCoversTheBottomRightCell)
{
    const RejillaTeclado r = rejilla740();
    // 5900 / 450 falls in column 13 and 3700 / 450 in row 8, a cell with no key of its own; the
    // result is moved to column 12, which holds key 117.
    const PosicionRaton p = r.SeguirRaton(5900, 3700);
    EXPECT_EQ(r.NumeroTecla(p.col, p.fila), 117);
    EXPECT_TRUE(r.SeguirRaton(5950, 3750).dentro);
    EXPECT_EQ(r.SeguirRaton(6200, 3750).col, 12);
    // Its picture is centred on the boundary of columns 12 and 13.
    const QSize icono(360, 360);
    EXPECT_EQ(r.CentrarImagen(117, icono).x() + icono.width() / 2, 13 * 450);
    // Another key's picture is centred in its own cell.
    EXPECT_EQ(r.CentrarImagen(116, icono).x() + icono.width() / 2, 12 * 450 + 225);
}

TEST(RejillaTeclado, TheBorderOfACellIsOutsideItsKey)
{
    const RejillaTeclado r = rejilla740();
    // Key 11 is cell (1, 1), from (450, 450) to (900, 900).
    struct Caso
    {
        double x, y;
        bool dentro;
    };
    // The border is 60 wide and its limit belongs to it: 450 + 60 = 510 is outside, 511 inside.
    // The key is still reported in both cases, so callers must look at dentro.
    for (const Caso c : {Caso{500, 675, false},
                         Caso{850, 675, false},
                         Caso{675, 500, false},
                         Caso{675, 850, false},
                         Caso{550, 550, true},
                         Caso{800, 800, true},
                         Caso{510, 510, false},
                         Caso{511, 511, true}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        const PosicionRaton p = r.SeguirRaton(c.x, c.y);
        EXPECT_EQ(r.NumeroTecla(p.col, p.fila), 11);
        EXPECT_EQ(p.dentro, c.dentro);
    }
    // Off the picture there is no key.
    EXPECT_FALSE(r.SeguirRaton(-100, 200).dentro);
    EXPECT_FALSE(r.SeguirRaton(6400, 200).dentro);
}

TEST(RejillaTeclado, MarksSitInsideTheirCell)
{
    const RejillaTeclado r = rejilla740();
    // Key 11: cell (450, 450).
    EXPECT_EQ(r.PonIcono(11), QPoint(510, 510));
    // The number goes to the bottom right corner, 60 clear of both edges, while the icon above
    // keeps the same distance from the top left.
    EXPECT_EQ(r.PonNumero(11, QSize(285, 165)), QPoint(450 + 450 - 60 - 285, 450 + 450 - 60 - 165));
    EXPECT_EQ(r.CentrarImagen(11, QSize(360, 360)), QPoint(450 + 45, 450 + 45));
}
