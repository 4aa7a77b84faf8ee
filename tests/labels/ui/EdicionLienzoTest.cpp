// Editing on the label canvas with the mouse, through Qt Test's pointer:
// moving, stretching, sizing the label area, turning, dropping a field and
// opening its dialog.
#include "LienzoEtiqueta.h"

#include "CampoEtq.h"
#include "Guion.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Etiquetas;
using namespace Qt::StringLiterals;

namespace {

// Loads formats written as text into a canvas, moves the pointer over it as a user would, and
// checks that the field records and the controls drawn for them still agree. A gesture is a hover,
// a press, moves and a release; the hover comes first because the press acts on what lies under
// the pointer. Lista holds the records, ControlDe gives the control of a record, and TextoCampos
// turns the records back into text for comparison.
const QString kCrLf = u"\r\n"_s;

class Raton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields lie as low as y 240 and are dragged from there, so the window is made tall
        // enough for the pointer to stay inside.
        m.resize(m.width(), 600);
        m.show();
    }
    void cargar(std::initializer_list<QString> lineas)
    {
        QString t = u"001910000000000"_s + kCrLf;
        for (const QString &l : lineas)
            t += l + kCrLf;
        m.Lista.CargaCampos(t);
        // Cleared after loading, so a raised flag later comes from the gesture under test.
        m.Lista.Modificado = false;
    }
    QPoint centro(int i) const { return m.ControlDe(i)->geometry().center(); }
    // The pointer over p with no button held, whatever the cursor did before.
    void pasar(QPoint p)
    {
        QMouseEvent ev(QEvent::MouseMove, p, m.mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&m, &ev);
    }
    // Hovers over desde, presses, moves to hasta and releases there.
    void arrastrar(QPoint desde, QPoint hasta)
    {
        pasar(desde);
        QTest::mousePress(&m, Qt::LeftButton, {}, desde);
        // A stop halfway gives the canvas two moves, as in a real drag, rather than a single jump.
        QTest::mouseMove(&m, (desde + hasta) / 2);
        QTest::mouseMove(&m, hasta);
        QTest::mouseRelease(&m, Qt::LeftButton, {}, hasta);
    }
    QString texto() const
    {
        QString t;
        EXPECT_TRUE(m.Lista.TextoCampos(t));
        return t;
    }

    LienzoEtiqueta m;
    Guion guion;
};

} // namespace

TEST_F(Raton, AMovedFieldKeepsRecordAndControlEqual)
{
    cargar({u"010202000140000"_s});
    const QPoint c = centro(0);
    arrastrar(c, c + QPoint(30, 40));
    const CampoEtq &f = m.Lista.Campo(0);
    // From (20, 200) in the text, moved by (30, 40).
    EXPECT_EQ(f.X, 50);
    EXPECT_EQ(f.Y, 240);
    // The record's y is the lower edge of the box: 233 + 7 = 240. Positions are taken relative to
    // Shape, where the label area begins.
    EXPECT_EQ(m.ControlDe(0)->geometry().translated(-m.Shape->pos()), QRect(50, 233, 42, 7));
    EXPECT_TRUE(m.Lista.Modificado);
    // Read back again, nothing changes.
    const QString antes = texto();
    // Reading the record back from its control must give the same text; a rounding or offset error
    // in either direction would shift the field a little with each edit.
    m.LeeCampo(m.ControlDe(0));
    EXPECT_EQ(texto(), antes);
    EXPECT_EQ(m.LbMov->text(), u">>(050,240)");
}

TEST_F(Raton, StretchingStopsAtTheLabelsSize)
{
    // A rectangle from (5, 60) to (100, 90): its right edge dragged far
    // right leaves it 191 wide.
    cargar({u"150050601000901"_s});
    const QRect r = m.ControlDe(0)->geometry();
    // The pointer goes to 220 from the left edge, past the 191 that the label is wide, so the
    // limit is what stops the box.
    arrastrar(QPoint(r.x() + r.width(), r.center().y()), QPoint(r.x() + 220, r.center().y()));
    EXPECT_EQ(m.ControlDe(0)->width(), 191);
    // The second corner is stored as a position, not a width: it starts at 5 and ends at 196.
    EXPECT_EQ(m.Lista.Campo(0).X2, 5 + 191);
    EXPECT_EQ(m.Lista.NumCampos(), 1);
}

TEST_F(Raton, TheLabelAreasLeftEdgePastItsRightLeavesOneDot)
{
    cargar({});
    const QPoint borde(m.Shape->x(), m.Shape->y() + 100);
    // The left edge is dragged 20 past LimiteX. The width stops at 1 instead of reaching zero or
    // turning negative.
    arrastrar(borde, QPoint(m.LimiteX + 20, borde.y()));
    EXPECT_EQ(m.Lista.AnchoEtq, 1);
    EXPECT_EQ(m.Shape->width(), 1);
    EXPECT_EQ(m.lbx0->text(), u"001");
    EXPECT_TRUE(m.Lista.Modificado);
}

TEST_F(Raton, DoubleClicksTurnAFieldRoundToWhereItWas)
{
    // A barcode flips between two rotations, a text goes round four.
    cargar({u"060502000300000"_s, u"011002000140000"_s});
    const QString antes = texto();
    const QRect barras = m.ControlDe(0)->geometry(), peso = m.ControlDe(1)->geometry();
    for (const auto &[campo, veces] : {std::pair{0, 2}, {1, 4}})
        for (int k = 0; k < veces; ++k) {
            // Taken afresh for each turn, because turning changes the box and its centre moves.
            const QPoint p = centro(campo);
            pasar(p);
            // The events of a real double click: press, release, double click, release.
            QTest::mousePress(&m, Qt::LeftButton, {}, p);
            QTest::mouseRelease(&m, Qt::LeftButton, {}, p);
            QTest::mouseDClick(&m, Qt::LeftButton, {}, p);
            QTest::mouseRelease(&m, Qt::LeftButton, {}, p);
            // Without this check the test would also pass if no turn happened at all.
            if (k == 0) {
                EXPECT_NE(m.Lista.Campo(campo).Rotacion, 0);
            }
        }
    EXPECT_EQ(texto(), antes);
    EXPECT_EQ(m.ControlDe(0)->geometry(), barras);
    EXPECT_EQ(m.ControlDe(1)->geometry(), peso);
}

TEST_F(Raton, ARightClickOpensTheFieldsDialogOnceAfterTheRelease)
{
    cargar({u"010200200140000"_s});
    int abiertos = 0;
    QTimer vigia;
    vigia.setInterval(5);
    // The dialog blocks the code that opens it, so a timer that keeps firing in its event loop
    // counts and dismisses it.
    QObject::connect(&vigia, &QTimer::timeout, [&abiertos] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++abiertos;
            d->reject();
        }
    });
    vigia.start();
    // The dialog comes after this timer of the canvas, not from the release itself. The wait below
    // also shows that the timer ran in the case where no dialog may open.
    QSignalSpy tic(m.tim, &QTimer::timeout);

    // Two points: over the field, where one dialog is due, and over an empty part of the label,
    // where none is.
    for (const QPoint p : {centro(0), QPoint(m.Shape->x() + 150, m.Shape->y() + 300)}) {
        abiertos = 0;
        tic.clear();
        pasar(p);
        QTest::mousePress(&m, Qt::RightButton, {}, p);
        QTest::mouseMove(&m, p + QPoint(2, 2)); // only beeps
        QCoreApplication::processEvents();
        EXPECT_EQ(abiertos, 0);
        QTest::mouseRelease(&m, Qt::RightButton, {}, p + QPoint(2, 2));
        ASSERT_TRUE(tic.wait(2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(abiertos, p == centro(0) ? 1 : 0);
    }
    EXPECT_EQ(m.Lista.Campo(0).X, 20); // cancelled: the field as it was
}

TEST_F(Raton, AFieldDroppedLeftOfTheTrashLineLeavesTheFormat)
{
    cargar({u"010200200140000"_s, u"150050601000901"_s});
    const QPoint c = centro(0);
    // The box's right edge ends up left of the line's first end.
    const int destino = m.basura->X1 - 2 - (m.ControlDe(0)->x() + m.ControlDe(0)->width() - c.x());
    arrastrar(c, QPoint(destino, c.y()));
    ASSERT_EQ(m.Lista.NumCampos(), 1);
    EXPECT_EQ(m.Lista.Campo(0).Tipo, Rectangulo);
    // The text control is free again, marked -1, and the rectangle's control now points to record
    // 0, because the records closed up after the removal.
    EXPECT_EQ(m.CtlTexto[0], -1);
    EXPECT_EQ(m.CtlMarco[0], 0);
}
