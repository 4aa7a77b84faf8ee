/*
 * Checks the geometry of a keyboard of 66 keys spread over three panels, in both directions: from
 * a key to its panel, cell and drawing position, and from a mouse position to a key. Positions are
 * in twips, and the tests that start from pixels multiply by 15 first. The hit tests give a column
 * and a row, which NumeroTecla turns into a key number, with 0 for no key.
 */
#include "GeometriaVRN.h"

#include <gtest/gtest.h>

using namespace GeometriaVRN;

TEST(GeometriaVRN, KeysAcrossThePanels)
{
    struct Caso
    {
        int tecla, panel, col, fila;
    };
    // Panel 1 numbers its 14 columns by 4 rows along each row, keys 1 to 56. Panel 2 is one column
    // of four keys, 57 to 60, and panel 3 one row of six, 61 to 66. ColumnaTecla and FilaTecla
    // take the key counted from 0, hence the - 1 below.
    for (const Caso c : {Caso{1, 1, 0, 0},
                         Caso{14, 1, 13, 0},
                         Caso{15, 1, 0, 1},
                         Caso{56, 1, 13, 3},
                         Caso{57, 2, 0, 0},
                         Caso{60, 2, 0, 3},
                         Caso{61, 3, 0, 0},
                         Caso{66, 3, 5, 0}}) {
        SCOPED_TRACE(c.tecla);
        EXPECT_EQ(PanelDeTecla(c.tecla), c.panel);
        EXPECT_EQ(ColumnaTecla(c.tecla - 1), c.col);
        EXPECT_EQ(FilaTecla(c.tecla - 1), c.fila);
        EXPECT_EQ(NumeroTecla(c.panel, c.col, c.fila), c.tecla);
    }
    // A cell that is no key of the panel.
    EXPECT_EQ(NumeroTecla(3, 10, 0), 0);
    EXPECT_EQ(NumeroTecla(3, 5, 1), 0);
    EXPECT_EQ(NumeroTecla(2, 1, 0), 0);
    EXPECT_EQ(NumeroTecla(4, 0, 0), 0);
    EXPECT_EQ(AnchoCelda(10650), 750);
    EXPECT_EQ(AltoCelda(3000), 678);
}

TEST(GeometriaVRN, Panel1Grid)
{
    struct Caso
    {
        double x, y;
        int col, fila, dx, dy;
        bool dentro;
    };
    // The grid starts at (135, 165). For the first row, 1645 - 135 - 2 * 750 = 10 and 853 - 165 -
    // 678 = 10. The others miss the key but still report a cell: offsets of 640 across and 633
    // down fall in the gap between keys, and offset 0 is the edge itself. Left of the grid the
    // column stays 0 and the offset goes negative, 120 - 135 = -15.
    for (const Caso c : {Caso{1645, 853, 2, 1, 10, 10, true},
                         Caso{1525, 200, 1, 0, 640, 35, false},
                         Caso{135, 400, 0, 0, 0, 235, false},
                         Caso{200, 798, 0, 0, 65, 633, false},
                         Caso{120, 400, 0, 0, -15, 235, false}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        const PosicionRaton p = SeguirRatonPanel1(c.x, c.y, 750, 678);
        EXPECT_EQ(p.col, c.col);
        EXPECT_EQ(p.fila, c.fila);
        EXPECT_EQ(p.dx, c.dx);
        EXPECT_EQ(p.dy, c.dy);
        EXPECT_EQ(p.dentro, c.dentro);
    }
    // 1 * 14 + 2 + 1 = 17, the key under the first position above.
    EXPECT_EQ(NumeroTecla(1, 2, 1), 17);
}

TEST(GeometriaVRN, EllipsesAndSquares)
{
    struct Caso
    {
        int panel;
        double x, y; // pixels
        int tecla;   // 0: none
    };
    // Key 58 is centred on pixel (462, 73); the next three rows move right, down and up until they
    // leave its ellipse. On panel 3 the left border does not count: 55 misses and 55.5 hits.
    for (const Caso c : {Caso{2, 462, 73, 58},
                         Caso{2, 496, 73, 0},
                         Caso{2, 462, 89, 0},
                         Caso{2, 462, 49, 0},
                         Caso{3, 55, 130, 0},
                         Caso{3, 55.5, 130, 61},
                         Caso{3, 91, 130, 0},
                         Caso{3, 530, 140, 66},
                         Caso{3, 640, 140, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2,%3").arg(c.panel).arg(c.x).arg(c.y).toStdString());
        // No lookup gives -7, so a miss that wrote to the outputs would show.
        int col = -7, fila = -7;
        const bool en = c.panel == 2 ? TeclaEnElipse(c.x * 15, c.y * 15, 15, 15, col, fila)
                                     : TeclaEnCuadro(c.x * 15, c.y * 15, 15, 15, col, fila);
        EXPECT_EQ(en ? NumeroTecla(c.panel, col, fila) : 0, c.tecla);
        if (!en) {
            EXPECT_EQ(col, -7); // left alone
        }
    }
    int col = 0, fila = 0;
    EXPECT_TRUE(TeclaEnElipse(6930, 1095, 15, 15, col, fila));
    EXPECT_EQ(NumeroTecla(2, col, fila), 58);
}

TEST(GeometriaVRN, FaceplateBands)
{
    struct Caso
    {
        int x, y; // pixels
        int panel;
    };
    // From top to bottom the faceplate shows panels 3, 2 and 1. The last three points hit none:
    // two lie too far left for the panel at their height and one falls in the space between panels
    // 2 and 1.
    for (const Caso c : {Caso{140, 10, 3},
                         Caso{140, 50, 2},
                         Caso{140, 120, 1},
                         Caso{50, 50, 0},
                         Caso{10, 32, 0},
                         Caso{140, 102, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(PanelDeCaratula(c.x * 15, c.y * 15, 2220, 2340, 15, 15), c.panel);
    }
}

TEST(GeometriaVRN, MarksAndCursor)
{
    EXPECT_EQ(PonNumero(61, QSizeF(300, 195), 750, 678, 15, 15), QPointF(1020, 2160));
    EXPECT_EQ(PonIcono(58, QSizeF(240, 240), 750, 678, 15, 15), QPointF(6630, 975));
    // The picture is centred on the key, not on the whole cell: the key takes 630 by 633 of the
    // 750 by 678, so 135 + (630 - 480) / 2 = 210 and 165 + (633 - 480) / 2 = 241.5.
    EXPECT_EQ(CentrarImagen(1, QSizeF(480, 480), 750, 678, 15, 15), QPointF(210, 241.5));
    // The frame is centred on the ellipse: 6930 - 615 / 2 = 6622.5 and 1095 - 675 / 2 = 757.5.
    EXPECT_EQ(PosicionMarco(58, QSizeF(615, 675), 750, 678, 15, 15), QPointF(6622.5, 757.5));
    EXPECT_EQ(PosicionMarco(61, QSizeF(615, 675), 750, 678, 15, 15), QPointF(825, 1860));
    // On panel 1 the frame starts at the corner of its cell, here column 2, row 1.
    EXPECT_EQ(PosicionMarco(17, QSizeF(615, 675), 750, 678, 15, 15),
              QPointF(135 + 1500, 165 + 678));
}
