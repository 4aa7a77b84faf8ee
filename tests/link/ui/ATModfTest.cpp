// The modem commands window: commands added with their "AT", at most eight,
// the first command upper-cased, deleting and moving several lines, and the
// number fields that keep the focus.

#include "ATModf.h"
#include "Glob740Textos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Row order is kept, so comparing the result also catches lines that end up in the wrong place.
QStringList lineas(const ATModf &w)
{
    QStringList r;
    for (int i = 0; i < w.inix->count(); ++i)
        r << w.inix->item(i)->text();
    return r;
}

// Going by row number gives the indices in ascending order, whatever order the lines were selected
// in.
QList<int> elegidas(const ATModf &w)
{
    QList<int> r;
    for (int i = 0; i < w.inix->count(); ++i)
        if (w.inix->item(i)->isSelected())
            r << i;
    return r;
}

// Every index in sel must be a row of l, since item() gives null past the end. Selecting several
// rows also needs a list that allows it; otherwise each selection would drop the one before.
void llenar(ATModf &w, const QStringList &l, const QList<int> &sel)
{
    w.inix->clear();
    w.inix->addItems(l);
    for (int i : sel)
        w.inix->item(i)->setSelected(true);
}

const QStringList kCinco = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};

} // namespace

TEST(ATModf, CommandsAreAddedWithTheirATUpToEight)
{
    ATModf w;
    w.show();
    EXPECT_EQ(w.windowTitle(), GLOB740::CargaTexto(1108));
    // A command typed without "AT" gets it in front; one that already has it, as "ATX3", does not
    // get it twice.
    const std::pair<QString, QString> casos[] = {
        {u"&C1"_s, u"AT&C1"_s}, {u"ATX3"_s, u"ATX3"_s}, {u"S0=1"_s, u"ATS0=1"_s}};
    for (const auto &[tecleado, anadido] : casos) {
        // Keys are added to whatever the line holds, so each round depends on the previous
        // addition having emptied it.
        QTest::keyClicks(w.bfinix, tecleado);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        EXPECT_EQ(lineas(w).last(), anadido);
        EXPECT_TRUE(w.bfinix->text().isEmpty());
    }
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(w.inix->count(), 3) << "an empty entry line adds nothing";
    // With three lines in place this adds &D3 to &D7, five more, which fills the list exactly.
    for (int i = w.inix->count(); i < ATModf::kMaxComandos; ++i) {
        w.bfinix->setText(u"&D%1"_s.arg(i));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    }
    ASSERT_EQ(w.inix->count(), 8);
    w.bfinix->setText(u"&K3"_s);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(w.inix->count(), 8) << "a ninth command is not added";
    // The refused command stays in the entry line, so the user does not lose it.
    EXPECT_EQ(w.bfinix->text(), u"&K3"_s);
}

TEST(ATModf, FirstCommandUpperCasedWithATOnLeavingIt)
{
    // The empty field is a case too: leaving it blank gives a bare "AT".
    const std::pair<const char *, const char *> casos[] = {
        {"at&f", "AT&F"}, {"&f", "AT&F"}, {"ATZ", "ATZ"}, {"", "AT"}};
    for (const auto &[tecleado, queda] : casos) {
        ATModf w;
        w.show();
        w.ini0->setFocus();
        QTest::keyClicks(w.ini0, QString::fromLatin1(tecleado));
        QTest::keyClick(w.ini0, Qt::Key_Return);
        EXPECT_EQ(w.ini0->text(), QString::fromLatin1(queda)) << tecleado;
        EXPECT_TRUE(w.isVisible()) << "Enter moves on, it does not close";
    }
}

TEST(ATModf, DeletingSelectedLines)
{
    struct Caso
    {
        QList<int> seleccion;
        QStringList quedan;
        QList<int> elegida;
    };
    // One line is left selected: the numbers fit the highest deleted row, held to the last row
    // that remains. Deleting 1 and 3 leaves three lines, so 3 becomes 2. With nothing selected no
    // line goes, but row 0 becomes selected.
    const Caso casos[] = {
        {{0}, {u"b"_s, u"c"_s, u"d"_s, u"e"_s}, {0}},
        {{4}, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}, {3}},
        {{2}, {u"a"_s, u"b"_s, u"d"_s, u"e"_s}, {2}},
        {{1, 3}, {u"a"_s, u"c"_s, u"e"_s}, {2}},
        {{0, 4}, {u"b"_s, u"c"_s, u"d"_s}, {2}},
        {{}, kCinco, {0}},
        {{0, 1, 2, 3, 4}, {}, {}},
    };
    for (const Caso &c : casos) {
        ATModf w;
        llenar(w, kCinco, c.seleccion);
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        EXPECT_EQ(lineas(w), c.quedan) << c.seleccion.size();
        EXPECT_EQ(elegidas(w), c.elegida) << c.seleccion.size();
    }
}

TEST(ATModf, MovingSelectedLines)
{
    struct Caso
    {
        bool abajo;
        QList<int> seleccion;
        QStringList quedan;
        QList<int> elegida;
    };
    const Caso casos[] = {
        {true, {1, 3}, {u"a"_s, u"c"_s, u"b"_s, u"e"_s, u"d"_s}, {2, 4}},
        {true, {0, 1}, {u"c"_s, u"a"_s, u"b"_s, u"d"_s, u"e"_s}, {1, 2}},
        {true, {2, 4}, kCinco, {2, 4}},
        {false, {2, 4}, {u"a"_s, u"c"_s, u"b"_s, u"e"_s, u"d"_s}, {1, 3}},
        {false, {3, 4}, {u"a"_s, u"b"_s, u"d"_s, u"e"_s, u"c"_s}, {2, 3}},
        {false, {0, 2}, kCinco, {0, 2}},
    };
    for (const Caso &c : casos) {
        ATModf w;
        llenar(w, kCinco, c.seleccion);
        QTest::mouseClick(c.abajo ? w.movdn : w.movup, Qt::LeftButton);
        EXPECT_EQ(lineas(w), c.quedan);
        EXPECT_EQ(elegidas(w), c.elegida);
    }
}

TEST(ATModf, WaitsAndAttemptsKeepTheFocusUntilTheyHoldANumberThatFits)
{
    struct Caso
    {
        QLineEdit *ATModf::*campo;
        const char *texto;
        bool vale;
    };
    // 2147483648 is one above the largest signed 32-bit number, and 32767 is the largest signed
    // 16-bit one, so the attempts have a smaller range than the wait.
    const Caso casos[] = {
        {&ATModf::Espe, "x", false},
        {&ATModf::Espe, "", false},
        {&ATModf::Espe, "-5", false},
        {&ATModf::Espe, "2147483648", false},
        {&ATModf::Espe, "60", true},
        {&ATModf::try_, "40000", false},
        {&ATModf::try_, "32767", true},
        {&ATModf::txHang, "-1", false},
        {&ATModf::txHang, "15000", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        ATModf w;
        // All three fields start with values that fit, so a refusal can come only from the field
        // under test.
        w.Espe->setText(u"40"_s);
        w.try_->setText(u"4"_s);
        w.txHang->setText(u"10000"_s);
        w.show();
        w.activateWindow();
        // Focus events reach a field only in the active window, so the check on leaving would not
        // run without this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QLineEdit *campo = w.*c.campo;
        campo->setText(QString::fromLatin1(c.texto));
        // Leaving the field.
        campo->setFocus();
        w.Pfijo->setFocus(Qt::TabFocusReason);
        // Lets any posted events run, so a focus return that is queued is seen as well.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.focusWidget() == campo, !c.vale);
        // Accepting.
        QTest::mouseClick(w.Acepto, Qt::LeftButton);
        // A dialog that was never finished has the result Rejected, so a refused accept reads as
        // not accepted.
        EXPECT_EQ(w.result() == QDialog::Accepted, c.vale);
        EXPECT_EQ(w.isVisible(), !c.vale);
        if (!c.vale) {
            EXPECT_EQ(w.focusWidget(), campo);
        }
    }
    ATModf w;
    w.Espe->setText(u"45"_s);
    w.try_->setText(u"3"_s);
    w.txHang->setText(u"1500"_s);
    EXPECT_EQ(w.Espera(), 45);
    EXPECT_EQ(w.Intentos(), 3);
    EXPECT_EQ(w.ATHang(), 1500);
}
