/*
 * Checks an editor of 28 keys in two rows with a gap in the middle, first the arithmetic of its
 * grid and then whole editing sessions. A session loads a text of lines such as 01:P:000123 (key,
 * kind, number), works the window through simulated mouse and keys, and reads the keys back with
 * tecla(). It must end in FinOK, which writes the 28 lines back, or in cancelo, which leaves the
 * caller's text alone. The sessions set the shared key table first, and their steps build on each
 * other, so their order matters.
 */
#include "Tec4TM.h"

#include "BancoTeclado.h"
#include "Rejilla4TM.h"
#include "TecladosDefault.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Teclado4TM;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A point of key k well inside its cell.
QPoint puntoTecla(Tec4TM &ed, int k)
{
    const int i = k - 1;
    // The column comes from the grid because the gap shifts the right half: key 8 is in column 9,
    // so with 525-twip cells its x is 9 * 525 + 175 = 4900. The result is used directly as a
    // window point.
    return ed.PuntoImagen(Rejilla4TM::ColumnaTecla(i) * ed.AnchoCelda() + ed.AnchoCelda() / 3.0,
                          Rejilla4TM::FilaTecla(i) * ed.AltoCelda() + ed.AltoCelda() / 3.0);
}

QLineEdit *numero(Tec4TM &ed)
{
    return hijo<QLineEdit>(ed, QStringLiteral("EntNum"));
}

QComboBox *clase(Tec4TM &ed)
{
    return hijo<QComboBox>(ed, QStringLiteral("tpotec"));
}

// Types the value key by key, so it passes through the box's key handling, which setText() would
// skip. The box is cleared first because typing adds to what it shows.
void escribir(Tec4TM &ed, const QString &valor)
{
    numero(ed)->clear();
    QTest::keyClicks(numero(ed), valor);
}

// Enter stores the open key and opens the next one, so two calls in a row act on two different
// keys.
void intro(Tec4TM &ed)
{
    QTest::keyClick(numero(ed), Qt::Key_Return);
}

} // namespace

TEST(Rejilla4TM, KeysAndCells)
{
    struct Caso
    {
        int tecla, col, fila;
    };
    // The ends of both halves of a row. Columns 7 and 8 are the gap, so key 7 is in column 6 and
    // key 8 in column 9; the second row starts at key 15.
    for (const Caso c : {Caso{1, 0, 0},
                         Caso{7, 6, 0},
                         Caso{8, 9, 0},
                         Caso{14, 15, 0},
                         Caso{15, 0, 1},
                         Caso{28, 15, 1}}) {
        SCOPED_TRACE(c.tecla);
        EXPECT_EQ(Rejilla4TM::ColumnaTecla(c.tecla - 1), c.col);
        EXPECT_EQ(Rejilla4TM::FilaTecla(c.tecla - 1), c.fila);
        // The way back from cell to index must undo the two functions above.
        EXPECT_EQ(Rejilla4TM::IndiceTecla(c.col, c.fila), c.tecla - 1);
    }
    // A cell in the gap has no key, in either row.
    EXPECT_EQ(Rejilla4TM::IndiceTecla(7, 0), -1);
    EXPECT_EQ(Rejilla4TM::IndiceTecla(8, 1), -1);
    // 40-twip margins of 525-twip cells.
    EXPECT_FALSE(Rejilla4TM::SeguirRaton(40, 200, 525, 525).dentro);
    // The margin includes its limit: 40 is out and 41 is in, and on the far side 525 - 40 = 485 is
    // out again.
    EXPECT_TRUE(Rejilla4TM::SeguirRaton(41, 200, 525, 525).dentro);
    EXPECT_FALSE(Rejilla4TM::SeguirRaton(485, 200, 525, 525).dentro);
}

TEST(Tec4TM, OpensShowsAndAcceptsTheModel7Text)
{
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    Tec4TM ed;
    QString tec = QStringLiteral("01:P:000123") + CRLF + QStringLiteral("05:T:000003") + CRLF;
    // This editor has no PLU or tare lists; the odd text shows that accepting hands hp back
    // untouched.
    QString hp = QStringLiteral("no lists"), ta = hp;
    const bool r = editar(ed, tec, hp, ta, [&] {
        QLabel *uno = hijo<QLabel>(ed, QStringLiteral("etq_1"));
        QLabel *cinco = hijo<QLabel>(ed, QStringLiteral("etq_5"));
        ASSERT_TRUE(uno && cinco);
        // The label shows four digits of the six stored, green for kind P and red for kind T.
        EXPECT_EQ(uno->text(), QStringLiteral("0123"));
        EXPECT_EQ(uno->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
        EXPECT_EQ(cinco->text(), QStringLiteral("0003"));
        EXPECT_EQ(cinco->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        // A key of kind N gets no label.
        EXPECT_FALSE(hijo<QLabel>(ed, QStringLiteral("etq_2")));
        // The status line describes the key under the mouse.
        Raton(&ed).mover(puntoTecla(ed, 1));
        EXPECT_EQ(hijo<QLabel>(ed, QStringLiteral("NFu"))->text(),
                  QStringLiteral("PLU directo: 123"));
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(r);
    // Two lines were loaded, but accepting writes one for each of the 28 keys, the empty ones as N
    // with zeros.
    EXPECT_EQ(tec.count(CRLF), 28);
    EXPECT_TRUE(tec.startsWith(QStringLiteral("01:P:000123\r\n02:N:000000\r\n")));
    EXPECT_TRUE(tec.contains(QStringLiteral("05:T:000003\r\n")));
    EXPECT_TRUE(tec.endsWith(QStringLiteral("28:N:000000\r\n")));
    EXPECT_EQ(hp, QStringLiteral("no lists"));
}

TEST(Tec4TM, AThreeDigitTextOpensEmptyAndCancelLeavesIt)
{
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    Tec4TM ed;
    const QString tec0 = TecladosDefault::TecladoModelo(7);
    QString tec = tec0, hp, ta;
    const bool r = editar(ed, tec, hp, ta, [&] {
        // The default text does not have this editor's line format, so no key is taken from it.
        for (int k = 1; k <= 28; ++k)
            EXPECT_EQ(ed.tecla(k).Clase, ClaseN);
        Raton(&ed).clic(puntoTecla(ed, 3));
        // The kind goes first: the number box is hidden while the kind is N.
        clase(ed)->setCurrentIndex(ClaseP);
        escribir(ed, QStringLiteral("9"));
        intro(ed);
        // The edit reaches the editor's own key, yet after cancelo tec must still be the text it
        // was given.
        EXPECT_EQ(ed.tecla(3).Valor, 9);
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
    EXPECT_FALSE(r);
    EXPECT_EQ(tec, tec0);
}

TEST(Tec4TM, EditingKeys)
{
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    Tec4TM ed;
    QString tec = QStringLiteral("02:P:000010") + CRLF + QStringLiteral("28:T:000002") + CRLF, hp,
            ta;
    editar(ed, tec, hp, ta, [&] {
        Raton raton(&ed);
        QWidget *panel = hijo(ed, QStringLiteral("PanelEdi"));
        // The gap beeps.
        raton.clic(ed.PuntoImagen(7 * ed.AnchoCelda() + 200, 200));
        raton.clic(ed.PuntoImagen(8 * ed.AnchoCelda() + 200, 300));
        EXPECT_EQ(ed.pitidos(), 2);
        EXPECT_FALSE(ed.PanelAbierto());
        // Key 1's panel opens right of its centre, key 14's left of it.
        raton.clic(puntoTecla(ed, 1));
        // The panel's left edge is at the middle of column 0; the tolerance of one pixel covers
        // the rounding from twips.
        EXPECT_NEAR(panel->x(), ed.PuntoImagen(ed.AnchoCelda() / 2.0, 0).x(), 1);
        EXPECT_EQ(clase(ed)->currentIndex(), ClaseN);
        EXPECT_FALSE(numero(ed)->isVisible());
        // Sent to the kind box, because the number box is hidden for kind N.
        QTest::keyClick(clase(ed), Qt::Key_Escape);
        raton.clic(puntoTecla(ed, 14));
        // Key 14 is in column 15, whose middle is at 15.5 cells; here it is the panel's right edge
        // that meets it.
        EXPECT_NEAR(panel->x() + panel->width(), ed.PuntoImagen(15.5 * ed.AnchoCelda(), 0).x(), 1);
        // Digits only; Enter stores and opens the next key with the kind kept.
        clase(ed)->setCurrentIndex(ClaseT);
        QTest::keyClicks(numero(ed), QStringLiteral("-1.5E"));
        EXPECT_EQ(numero(ed)->text(), QStringLiteral("15"));
        intro(ed);
        EXPECT_EQ(ed.tecla(14).Clase, ClaseT);
        EXPECT_EQ(ed.tecla(14).Valor, 15);
        EXPECT_EQ(clase(ed)->currentIndex(), ClaseT);
        // This 15 is the number of the key now open, not the 15 just stored in key 14.
        EXPECT_EQ(hijo<QLabel>(ed, QStringLiteral("NmTE"))->text().trimmed(), QStringLiteral("15"));
        // An empty entry leaves its key and moves on.
        intro(ed);
        // The panel shows kind T, kept from key 14, but without a number nothing is stored and key
        // 15 stays N.
        EXPECT_EQ(ed.tecla(15).Clase, ClaseN);
        // After key 28 comes key 1, kind kept: 28 shows its number.
        QTest::keyClick(numero(ed), Qt::Key_Escape);
        raton.clic(puntoTecla(ed, 28));
        EXPECT_EQ(numero(ed)->text(), QStringLiteral("2"));
        intro(ed);
        EXPECT_EQ(hijo<QLabel>(ed, QStringLiteral("NmTE"))->text().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(clase(ed)->currentIndex(), ClaseT);
        // The kind is carried over from key 28, its number is not.
        EXPECT_EQ(numero(ed)->text(), QString());
        QTest::keyClick(numero(ed), Qt::Key_Escape);
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(Tec4TM, DraggingStoredKeys)
{
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    Tec4TM ed;
    QString tec = QStringLiteral("02:P:000010") + CRLF + QStringLiteral("03:P:000030") + CRLF, hp,
            ta;
    // Starts on the label itself and fires no hold timer, unlike the arrastrar() of the grid
    // editors. The label is looked up on each call, since a move takes it from one key and makes a
    // new one on another.
    const auto arrastrar = [&](int k, QPoint hasta) {
        Raton r(&ed);
        QLabel *e = hijo<QLabel>(ed, QStringLiteral("etq_%1").arg(k));
        ASSERT_TRUE(e);
        r.pulsar(e->geometry().center());
        r.mover(hasta);
        r.soltar(hasta);
    };
    const bool ok = editar(ed, tec, hp, ta, [&] {
        // Right after opening no label drags.
        arrastrar(2, puntoTecla(ed, 9));
        EXPECT_EQ(ed.tecla(9).Clase, ClaseN);
        // Stored from the panel, key 2 moves onto key 9.
        Raton(&ed).clic(puntoTecla(ed, 2));
        // Opening the key and leaving with Escape is enough to make its label draggable; the
        // number need not be typed again.
        QTest::keyClick(numero(ed), Qt::Key_Escape);
        arrastrar(2, puntoTecla(ed, 9));
        EXPECT_EQ(ed.tecla(9).Clase, ClaseP);
        EXPECT_EQ(ed.tecla(9).Valor, 10);
        EXPECT_EQ(ed.tecla(2).Clase, ClaseN);
        // Key 9's new label waits until key 9 is stored.
        arrastrar(9, puntoTecla(ed, 10));
        EXPECT_EQ(ed.tecla(10).Clase, ClaseN);
        // A margin and the gap do nothing.
        Raton(&ed).clic(puntoTecla(ed, 9));
        QTest::keyClick(numero(ed), Qt::Key_Escape);
        // 20 twips into column 10 is within the 40-twip margin of that cell; column 7, below, is
        // in the gap.
        arrastrar(9, ed.PuntoImagen(10 * ed.AnchoCelda() + 20, 200));
        arrastrar(9, ed.PuntoImagen(7 * ed.AnchoCelda() + 200, 200));
        EXPECT_EQ(ed.tecla(9).Valor, 10);
        EXPECT_EQ(ed.tecla(10).Clase, ClaseN);
        // A drop onto the key open in the panel closes it without storing.
        Raton(&ed).clic(puntoTecla(ed, 3));
        ASSERT_TRUE(ed.PanelAbierto());
        // The panel was opened on the 30 of key 3 and the drop brings 10. Storing the panel on
        // closing would put 30 back, and the accepted text would show it.
        arrastrar(9, puntoTecla(ed, 3));
        EXPECT_FALSE(ed.PanelAbierto());
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(tec.contains(QStringLiteral("03:P:000010\r\n")));
    // A key emptied by a move is written like one that was never set.
    EXPECT_TRUE(tec.contains(QStringLiteral("09:N:000000\r\n")));
}
