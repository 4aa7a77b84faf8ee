// The three ticket header editors: reading and saving through the lines,
// the keys on a line, the samples, the top-line buttons and the glide.
#include "Dialogo.h"
#include "EdRzS4TM.h"
#include "EdRzSoc.h"
#include "EdRzVrn.h"
#include "ImprTerm.h"
#include "Reloj.h"

#include <QFrame>
#include <QTest>

namespace {

// Gives the stored form of a header: one entry after another, with a CR LF behind the last one
// too, so the result can be compared whole with a saved RazonSo.
QString lineas(std::initializer_list<const char *> l)
{
    QString t;
    for (const char *s : l)
        t += QString::fromUtf8(s) + QStringLiteral("\r\n");
    return t;
}

ImprTerm *linea(QWidget &w, int i)
{
    return hijo<ImprTerm>(w, QStringLiteral("LinTk_%1").arg(i));
}

// The key goes to the widget that Base() returns, which is also the one that holds the focus of a
// line, and not to the ImprTerm around it.
void tecla(QWidget &w, int i, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(linea(w, i)->Base(), k, m);
}

// Runs the glide until it settles (bounded), then checks every line and
// the body against their places.
void asentado(EdRzBase &w)
{
    // Calling the timer's slot directly moves the glide on without waiting for real time.
    // Positions are only worth comparing after this, since a change of style or of top lines
    // leaves the widgets on their way.
    for (int n = 0; n < 40; ++n)
        w.Tim_Timer();
    // The loop stops at the first number with no line, so the same helper serves the editors with
    // six lines and the one with five.
    for (int i = 0; w.findChild<ImprTerm *>(QStringLiteral("LinTk_%1").arg(i)); ++i) {
        const QPoint destino = w.destinoLinea(i);
        EXPECT_LE(std::abs(linea(w, i)->y() - destino.y()), 1) << i;
        EXPECT_LE(std::abs(linea(w, i)->x() - destino.x()), 1) << i;
    }
    EXPECT_LE(std::abs(hijo<QFrame>(w, QStringLiteral("cuerpo"))->y() - w.destinoCuerpo()), 1);
}

} // namespace

TEST(EdRzSoc, DefaultHeaderRoundTripsAndCaptionShowsTheDevice)
{
    Grupo g;
    llenarGrupo(g, 1, 3);
    // The clock is held only while the editor is constructed, so the date and time expected in
    // ImprTerm1 are those the constructor took. It is released before the window runs.
    Reloj::fijar(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    EdRzSoc d;
    Reloj::soltar();
    // The device index counts from 0 and the caption from 1: index 2 is shown as nº 3.
    EXPECT_TRUE(editarCon<EdRzSoc>(d, g, 2, [](EdRzSoc &w) {
        EXPECT_EQ(w.windowTitle(), u"Razón social en balanza  nº 3 (GRUPO)");
        EXPECT_EQ(w.LineasArriba(), 6);
        EXPECT_TRUE(hijo<ImprTerm>(w, QStringLiteral("ImprTerm1"))->Texto().contains(u"17-"));
        EXPECT_TRUE(hijo<ImprTerm>(w, QStringLiteral("ImprTerm1"))->Texto().endsWith(u"09:05"));
        // The body stands below the six top lines.
        asentado(w);
        EXPECT_GT(hijo<QFrame>(w, QStringLiteral("cuerpo"))->y(), linea(w, 5)->y());
        pulsar(w, "Guardar");
    }));
    // Nothing was edited, so reading the default header into the lines and writing it back must
    // give the same text, character for character.
    EXPECT_EQ(dispositivo(g, 2).RazonSo, Dispositivo::RazonSocialDefecto());
}

TEST(EdRzSoc, KeysOnALine)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    // An entry is place, font and text: C stands above the body and P below it. Two C entries
    // therefore open the editor with LineasArriba() at 2.
    dispositivo(g, 0).RazonSo = lineas({"C:4:GRANDE", "C:0:DOS", "P:0:", "P:0:", "P:0:", "P:0:"});
    EdRzSoc d;
    EXPECT_TRUE(editarCon<EdRzSoc>(d, g, 0, [](EdRzSoc &w) {
        linea(w, 0)->setFocus();
        EXPECT_EQ(w.LineaActual(), 0);
        // Alt+F after font 4 is font 0, and the line keeps its text.
        tecla(w, 0, Qt::Key_F, Qt::AltModifier);
        // The font number wraps round: from 4 the first Alt+F gives 0 and the second gives 1,
        // which is the number saved at the end.
        EXPECT_EQ(linea(w, 0)->Font(), 0);
        EXPECT_EQ(linea(w, 0)->Texto(), u"GRANDE");
        tecla(w, 0, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(linea(w, 0)->Font(), 1);
        // Down moves to the next line; Ctrl+Down takes a top line away.
        tecla(w, 0, Qt::Key_Down);
        EXPECT_EQ(w.LineaActual(), 1);
        // Yellow marks the line with the focus; the one just left goes back to the tooltip colour
        // of the palette.
        EXPECT_EQ(linea(w, 1)->BackColor(), QColor(Qt::yellow));
        EXPECT_EQ(linea(w, 0)->BackColor(), w.palette().color(QPalette::ToolTipBase));
        tecla(w, 1, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w.LineasArriba(), 1);
        tecla(w, 1, Qt::Key_Up);
        EXPECT_EQ(w.LineaActual(), 0);
        tecla(w, 0, Qt::Key_Up); // nothing above line 0
        EXPECT_EQ(w.LineaActual(), 0);
        pulsar(w, "Guardar");
    }));
    // DOS was the second top line until Ctrl+Down took the count from 2 to 1, so it is saved with
    // P although its text and font are untouched.
    EXPECT_EQ(dispositivo(g, 0).RazonSo,
              lineas({"C:1:GRANDE", "P:0:DOS", "P:0:", "P:0:", "P:0:", "P:0:"}));
}

TEST(EdRzSoc, TopLineCountStaysInRange)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdRzSoc d;
    EXPECT_FALSE(editarCon<EdRzSoc>(d, g, 0, [](EdRzSoc &w) {
        linea(w, 3)->setFocus();
        // All six lines are on top already, so Ctrl+Up has nothing to add. It must not move the
        // focus either, as a plain Up would.
        tecla(w, 3, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(w.LineasArriba(), 6);
        EXPECT_EQ(w.LineaActual(), 3);
        EXPECT_TRUE(linea(w, 3)->Base()->hasFocus());
        // Eight presses for six top lines: the last two find the count at 0 and must leave it
        // there.
        for (int i = 0; i < 8; ++i)
            pulsar(w, "LinAbjo");
        EXPECT_EQ(w.LineasArriba(), 0);
        asentado(w);
        // No top line: the body at the top of the block.
        EXPECT_LT(hijo<QFrame>(w, QStringLiteral("cuerpo"))->y(), linea(w, 0)->y());
        pulsar(w, "LinArba");
        asentado(w);
        EXPECT_LT(linea(w, 0)->y(), hijo<QFrame>(w, QStringLiteral("cuerpo"))->y());
        pulsar(w, "Cancelar");
    }));
    EXPECT_EQ(dispositivo(g, 0).RazonSo, Dispositivo::RazonSocialDefecto());
}

TEST(EdRzSoc, SamplePanelSetsTheFontAndShowsIt)
{
    Grupo g;
    llenarGrupo(g, 1, 2);
    // A header with a single entry. The five lines it lacks open empty and are written as "P:0:"
    // on saving.
    dispositivo(g, 0).RazonSo = QStringLiteral("C:0:") + QString(27, u'X') + QStringLiteral("\r\n");
    EdRzSoc d;
    EXPECT_TRUE(editarCon<EdRzSoc>(d, g, 0, [](EdRzSoc &w) {
        EXPECT_EQ(hijo<QWidget>(w, QStringLiteral("panMues_4"))->toolTip(), u"7x23");
        linea(w, 0)->setFocus();
        auto *panel = hijo<QFrame>(w, QStringLiteral("panMues_3"));
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
        // The sample acts on the line with the focus. Font 3 has room for 21 characters, so the 27
        // X are cut to 21.
        EXPECT_EQ(linea(w, 0)->Font(), 3) << linea(w, 0)->width() << " " << linea(w, 0)->height();
        EXPECT_EQ(linea(w, 0)->Texto(), QString(21, u'X'));
        // The white background tells which sample is the font of the current line; the sample of
        // font 0, in use before the click, must have lost it.
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_NE(hijo<QFrame>(w, QStringLiteral("panMues_0"))->palette().color(QPalette::Window),
                  QColor(Qt::white));
        pulsar(w, "ATodas");
    }));
    const QString esperado = QStringLiteral("C:3:") + QString(21, u'X') + QStringLiteral("\r\n") +
                             lineas({"P:0:", "P:0:", "P:0:", "P:0:", "P:0:"});
    // The cut text is what gets saved, and ATodas writes the same header to both devices of the
    // group.
    EXPECT_EQ(dispositivo(g, 0).RazonSo, esperado);
    EXPECT_EQ(dispositivo(g, 1).RazonSo, esperado);
}

TEST(EdRzVrn, DoubleWidthLinesStandToTheRight)
{
    Grupo g;
    llenarGrupo(g, 4, 1, 8);
    // Two edge cases of reading: style 7, which is taken as 3, and a last entry with no CR LF
    // behind it, which must still be read in full.
    dispositivo(g, 0).RazonSo =
        lineas({"C:1:", "C:7:GRANDE", "P:0:"}) + QStringLiteral("P:1:") + QString(30, u'V');
    EdRzVrn d;
    EXPECT_TRUE(editarCon<EdRzVrn>(d, g, 0, [](EdRzVrn &w) {
        EXPECT_EQ(w.ixFnt(1), 3);
        EXPECT_EQ(linea(w, 1)->Efecto(), efGRANDE);
        EXPECT_EQ(linea(w, 3)->Texto().size(), 30);
        asentado(w);
        EXPECT_EQ(linea(w, 1)->x() - linea(w, 0)->x(), EdRzVrn::Sangria);
        // Style 1 to 2 on line 3: double width, cut to 18 and moved right.
        linea(w, 3)->setFocus();
        tecla(w, 3, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(w.ixFnt(3), 2);
        EXPECT_EQ(linea(w, 3)->Texto().size(), 18);
        asentado(w);
        EXPECT_EQ(linea(w, 3)->x() - linea(w, 0)->x(), EdRzVrn::Sangria);
        // Back to style 0 through its sample: back in line.
        QTest::mouseClick(
            hijo<QFrame>(w, QStringLiteral("panMues_0")), Qt::LeftButton, {}, QPoint(2, 2));
        asentado(w);
        EXPECT_EQ(linea(w, 3)->x(), linea(w, 0)->x());
        pulsar(w, "Guardar");
    }));
    // The 12 characters lost at double width do not come back with style 0. Style 7 is saved as
    // the 3 it was read as, and the header is filled up to six entries.
    EXPECT_EQ(dispositivo(g, 0).RazonSo,
              lineas({"C:1:", "C:3:GRANDE", "P:0:"}) + QStringLiteral("P:0:") + QString(18, u'V') +
                  QStringLiteral("\r\n") + lineas({"P:0:", "P:0:"}));
}

TEST(EdRzS4TM, FiveLinesWithoutGapsCentredOnTheWindow)
{
    Grupo g;
    llenarGrupo(g, 2, 1, 7);
    EdRzS4TM d;
    EXPECT_TRUE(editarCon<EdRzS4TM>(d, g, 0, [](EdRzS4TM &w) {
        EXPECT_FALSE(w.findChild<ImprTerm *>(QStringLiteral("LinTk_5")));
        EXPECT_EQ(w.LineasArriba(), 5);
        // In this editor 0 stands for double size and 1 for normal size, as the saved header at
        // the end of the test shows.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(linea(w, i)->Efecto(), efDUPLIC) << i;
        pulsar(w, "LinArba"); // already five
        EXPECT_EQ(w.LineasArriba(), 5);
        asentado(w);
        // Lines and body follow one another, the block centred.
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(linea(w, i)->y(), linea(w, i - 1)->y() + linea(w, i - 1)->height());
        auto *cuerpo = hijo<QFrame>(w, QStringLiteral("cuerpo"));
        EXPECT_EQ(cuerpo->y(), linea(w, 4)->y() + linea(w, 4)->height());
        // The space above the first line must equal the space below the body. One pixel is
        // allowed, because an odd remainder cannot be halved.
        const int arriba = linea(w, 0)->y();
        const int abajo = w.height() - (cuerpo->y() + cuerpo->height());
        EXPECT_LE(std::abs(arriba - abajo), 1);
        // Alt+F toggles to normal size.
        linea(w, 2)->setFocus();
        tecla(w, 2, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(linea(w, 2)->Efecto(), efNORMAL);
        tecla(w, 4, Qt::Key_Down); // nothing below the last line
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(dispositivo(g, 0).RazonSo, lineas({"C:0:", "C:0:", "C:1:", "C:0:", "C:0:"}));
}
