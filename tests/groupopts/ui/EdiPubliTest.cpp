// The advertising message window: what a device opens with, the modes and
// their texts, the speed, the lines box's limits and the scrolling preview.
#include "EdiPubli.h"
#include "Dialogo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

namespace {

// The left edges of the preview's pictures 1 to n.
std::vector<int> bordes(EdiPubli &w)
{
    // Labels are looked up by name from letra_1 upwards and the count stops at the first number
    // with no label, so a window that has no letter labels gives an empty vector.
    std::vector<int> x;
    for (int i = 1;; ++i) {
        auto *l = w.findChild<QLabel *>(QStringLiteral("letra_%1").arg(i));
        if (!l)
            return x;
        x.push_back(l->x());
    }
}

} // namespace

TEST(EdiPubli, NewDeviceOpensSlowAndSavesTimeNinetyNine)
{
    // A message never edited has to open at the slow end and still be saved with a usable time.
    // Device index 0 is shown to the user as nº 1.
    Grupo g;
    llenarGrupo(g, 3, 1);
    EdiPubli d;
    EXPECT_TRUE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) {
        EXPECT_EQ(w.windowTitle(), u"Mensaje publicitario en balanza nº 1 (GRUPO)");
        // The slider runs against the stored time: the pairs used in these tests fit 100 divided
        // by the position, such as 20 for a time of 5. Position 1 is the exception, expected below
        // as 99 and not 100.
        EXPECT_EQ(hijo<QSlider>(w, QStringLiteral("Velo"))->value(), 1);
        EXPECT_TRUE(bordes(w).empty());
        EXPECT_TRUE(hijo(w, QStringLiteral("OpIzq"))->isChecked());
        EXPECT_TRUE(hijo(w, QStringLiteral("ATodas"))->isHidden());
        pulsar(w, "Guardar");
    }));
    const obPublici &p = dispositivo(g, 0).Publici;
    EXPECT_EQ(p.Modo, 0);
    EXPECT_EQ(p.Tiempo(), 99);
    EXPECT_TRUE(p.mensaje.isEmpty());
}

TEST(EdiPubli, ContinuousTextToLineModeAndSaved)
{
    // A message written as running text has to become lines of 20 when the mode changes. The 45
    // characters split into 20 A, 20 B and "  C  ", whose blanks are dropped in the box.
    Grupo g;
    llenarGrupo(g, 1, 2);
    dispositivo(g, 1).Publici.mensaje =
        QString(20, u'A') + QString(20, u'B') + QStringLiteral("  C  ");
    dispositivo(g, 1).Publici.setTiempo(5);
    EdiPubli d;
    EXPECT_TRUE(editarCon<EdiPubli>(d, g, 1, [](EdiPubli &w) {
        // Time 5 opens at position 20, since 100 / 5 = 20.
        EXPECT_EQ(hijo<QSlider>(w, QStringLiteral("Velo"))->value(), 20);
        hijo(w, QStringLiteral("OpLin"))->click();
        auto *lins = hijo<QPlainTextEdit>(w, QStringLiteral("txLins"));
        EXPECT_FALSE(lins->isHidden());
        EXPECT_TRUE(hijo<QWidget>(w, QStringLiteral("txAnch"))->isHidden());
        EXPECT_EQ(lins->toPlainText(),
                  QString(20, u'A') + u'\n' + QString(20, u'B') + QStringLiteral("\nC\n"));
        // The window was opened on device 1, yet this button also has to write the message to
        // device 0, which the loop below checks along with device 1.
        pulsar(w, "ATodas");
    }));
    // Saving pads each line back to 20 characters, so the C gets 19 blanks and the message is 60
    // long. The line break that ended the box's text adds no fourth line.
    for (int nb : {0, 1}) {
        const obPublici &p = dispositivo(g, nb).Publici;
        EXPECT_EQ(p.Modo, 2);
        EXPECT_EQ(p.Tiempo(), 5);
        EXPECT_EQ(p.mensaje, QString(20, u'A') + QString(20, u'B') + u'C' + QString(19, u' '));
    }
}

TEST(EdiPubli, FullTenLineMessageOpensWhole)
{
    // Ten full lines are 200 characters, one more than the one-line box takes.
    QString mensaje;
    // The lines run from A to J, so a line lost, cut or swapped shows in the comparison.
    for (int i = 0; i < 10; ++i)
        mensaje += QString(20, QChar(u'A' + i));
    Grupo g;
    llenarGrupo(g, 1, 1);
    dispositivo(g, 0).Publici.mensaje = mensaje;
    dispositivo(g, 0).Publici.Modo = 2;
    EdiPubli d;
    // Saving without touching anything writes back what the window loaded, so equality proves that
    // opening cut nothing.
    EXPECT_TRUE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) { pulsar(w, "Guardar"); }));
    EXPECT_EQ(dispositivo(g, 0).Publici.mensaje, mensaje);
}

TEST(EdiPubli, SliderSetsTheStepTime)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiPubli d;
    EXPECT_TRUE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) {
        auto *velo = hijo<QSlider>(w, QStringLiteral("Velo"));
        // 100 / 100 gives a time of 1, which the timer turns into an interval of 100 milliseconds.
        velo->setValue(100);
        EXPECT_EQ(w.Tiempo(), 1);
        EXPECT_EQ(w.findChild<QTimer *>(QStringLiteral("Tim"))->interval(), 100);
        // 100 / 40 is 2.5, and the time has to be the whole number 2.
        velo->setValue(40);
        EXPECT_EQ(w.Tiempo(), 2);
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(dispositivo(g, 0).Publici.Tiempo(), 2);
}

TEST(EdiPubli, LinesBoxRefusesWhatDoesNotFit)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiPubli d;
    // editarCon gives false here because the window is left through Cancel; the tests that end on
    // Guardar or ATodas expect true.
    EXPECT_FALSE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) {
        w.CambiarModo(2);
        auto *lins = hijo<QPlainTextEdit>(w, QStringLiteral("txLins"));
        lins->setFocus();
        // The 21st X has to be refused while typing, which leaves the 20 that fill one line.
        QTest::keyClicks(lins, QString(21, u'X'));
        EXPECT_EQ(lins->toPlainText(), QString(20, u'X'));
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(lins, Qt::Key_Return);
            QTest::keyClicks(lins, QStringLiteral("L"));
        }
        // This is the tenth break. It opens an eleventh line, which takes no character, so the Z
        // is refused although the break stays.
        QTest::keyClick(lins, Qt::Key_Return); // Enter always goes in
        QTest::keyClicks(lins, QStringLiteral("Z"));
        EXPECT_EQ(lins->toPlainText().count(u'\n'), 10);
        EXPECT_FALSE(lins->toPlainText().contains(u'Z'));
        pulsar(w, "Cancel");
    }));
    EXPECT_TRUE(dispositivo(g, 0).Publici.mensaje.isEmpty());
}

TEST(EdiPubli, PreviewRepeatsAndScrolls)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    dispositivo(g, 0).Publici.mensaje = QStringLiteral("HOLA!");
    EdiPubli d;
    EXPECT_FALSE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) {
        const std::vector<int> x = bordes(w);
        // HOLA! has five characters and is repeated four times to fill the 20 places.
        ASSERT_EQ(x.size(), 20u);
        for (std::size_t i = 1; i < x.size(); ++i)
            EXPECT_EQ(x[i] - x[i - 1], EdiPubli::AnchoCelda);
        // The step is called by hand, so the test does not wait for the timer.
        w.Tim_Timer();
        // In mode 0 picture 2 moves to where picture 1 was, and picture 1 goes round to the last
        // place.
        std::vector<int> izq = bordes(w);
        EXPECT_EQ(izq[1], x[0]); // one cell to the left
        EXPECT_EQ(izq[0], x[19]);
        w.CambiarModo(1);
        // The places are read again after the change of mode, so the check does not depend on
        // where the step to the left had put the pictures.
        const std::vector<int> y = bordes(w);
        w.Tim_Timer();
        EXPECT_EQ(bordes(w)[0], y[1]); // one cell to the right
        pulsar(w, "Cancel");
    }));
}

TEST(EdiPubli, CharactersWithoutAPictureShowBlank)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    dispositivo(g, 0).Publici.mensaje = QStringLiteral("AÿB");
    EdiPubli d;
    EXPECT_FALSE(editarCon<EdiPubli>(d, g, 0, [](EdiPubli &w) {
        auto *a = hijo<QLabel>(w, QStringLiteral("letra_1"));
        // The character with no picture keeps its own label, so the letters after it stay in their
        // places.
        auto *y = hijo<QLabel>(w, QStringLiteral("letra_2"));
        EXPECT_FALSE(a->pixmap().isNull());
        EXPECT_TRUE(y->pixmap().isNull());
        pulsar(w, "Cancel");
    }));
}
