// The cassette window: the modes and operations a scale opens with, the
// format choice kept to one text set, the list's keys, and the saves.
#include "EdiCass.h"
#include "Dialogo.h"

#include "CarpetaPrueba.h"
#include "Espera.h"
#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// A database whose ETIQUETAS holds formats 1 and 5 of text set 2, 3 with no
// text set and 8 of text set 4.
class EdiCassTest : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture, so a test finds just these four formats whatever an
    // earlier one did.
    void SetUp() override
    {
        // The path has to be set first: the database is opened through RutaBD right after it is
        // created.
        GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
        // A fatal failure here makes the test body be skipped, so no window opens on a missing
        // database.
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The empty QVariant is stored as NULL. It gives a format that is offered while no text
        // set is fixed and disappears once one is.
        for (const auto &[n, juego] : {std::pair{1, QVariant(2)},
                                       std::pair{3, QVariant()},
                                       std::pair{5, QVariant(2)},
                                       std::pair{8, QVariant(4)}})
            db.Execute(QStringLiteral("INSERT INTO ETIQUETAS (NUMETQ, SETTXT) VALUES (?, ?)"),
                       {n, juego});
        db.Close();
    }

    CarpetaPrueba carpeta;
};

QStringList entradas(QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Column 1 holds the format. The item is used without a check, so the grid must have created one
// for the row even when the cell is empty.
QString celda(EdiCass &w, int fila)
{
    return hijo<QTableWidget>(w, QStringLiteral("GridEtq"))->item(fila, 1)->text();
}

} // namespace

TEST_F(EdiCassTest, NewScaleOpensWithItsModes)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiCass d;
    EXPECT_FALSE(editarCon<EdiCass>(d, g, 0, [](EdiCass &w) {
        EXPECT_EQ(w.windowTitle(), u"Cassettes y formatos de etiqueta en balanza nº1  (GRUPO)");
        // Indexes in the mode boxes of the three cassettes: the first starts in another mode than
        // the second and third.
        const int modos[] = {0, 2, 2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hijo<QComboBox>(w, QStringLiteral("Modali_%1").arg(i))->currentIndex(),
                      modos[i]);
            EXPECT_EQ(hijo<QLineEdit>(w, QStringLiteral("OpeMod_%1").arg(i))->text(), u"1");
        }
        EXPECT_EQ(hijo<QComboBox>(w, QStringLiteral("Modali_0"))->currentText(), u"Ticket normal");
        // isHidden() asks whether the panel itself was hidden, so the answer does not depend on
        // its parents being on screen.
        EXPECT_FALSE(hijo<QWidget>(w, QStringLiteral("DosYTres"))->isHidden());
        for (int r = 0; r < EdiCass::Filas; ++r)
            EXPECT_TRUE(celda(w, r).isEmpty());
        pulsar(w, "Cancel");
    }));
}

// editar() is called here without the helper that drives the window: it must return false at once,
// without waiting for a user.
TEST_F(EdiCassTest, CashRegistersHaveNoCassettes)
{
    Grupo g;
    llenarGrupo(g, 3, 1);
    EdiCass d;
    // Not shown at all: no action is needed to close it.
    EXPECT_FALSE(d.editar(QStringLiteral("CAJAS"), g, 0));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EdiCassTest, OneCassetteModelsStillSaveAllThree)
{
    Grupo g;
    llenarGrupo(g, 1, 1, 3);
    // A reference to the device inside the group, so the values read through it after the save are
    // those the editor wrote.
    auto &b = static_cast<Balanza &>(dispositivo(g, 0));
    b.setCassModo(2, 4);
    b.setCassOper(3, 17);
    b.setCassModo(3, 9); // no entry for it: shown as none, kept
    EdiCass d;
    EXPECT_TRUE(editarCon<EdiCass>(d, g, 0, [](EdiCass &w) {
        // The boxes of cassettes 2 and 3 are out of sight, yet mode 4 and operation 17 must come
        // through the save unchanged.
        EXPECT_TRUE(hijo<QWidget>(w, QStringLiteral("DosYTres"))->isHidden());
        EXPECT_EQ(hijo<QComboBox>(w, QStringLiteral("Modali_2"))->currentIndex(), -1);
        hijo<QComboBox>(w, QStringLiteral("Modali_0"))->setCurrentIndex(3);
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(b.CassModo(1), 3);
    EXPECT_EQ(b.CassModo(2), 4);
    EXPECT_EQ(b.CassOper(3), 17);
    // A box with no entry selected has index -1. The save must leave the old mode in place then,
    // and not write that index.
    EXPECT_EQ(b.CassModo(3), 9);
}

TEST_F(EdiCassTest, ChoiceListKeepsOneTextSet)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiCass d;
    EXPECT_TRUE(editarCon<EdiCass>(d, g, 0, [](EdiCass &w) {
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("GridEtq"));
        auto *lista = hijo<QListWidget>(w, QStringLiteral("ListaEtq"));
        auto *jue = hijo<QLabel>(w, QStringLiteral("lbJue"));
        const QString nada = QStringLiteral("(ninguno)");
        // No cell is assigned yet, so formats of different text sets are offered together, after
        // the entry that empties a cell.
        EXPECT_EQ(entradas(lista), (QStringList{nada, u"1"_qs, u"3"_qs, u"5"_qs, u"8"_qs}));

        // Enter opens the list over the row; arrows move, Enter takes "1".
        grid->setCurrentCell(2, 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(lista->isVisible());
        // The list opens on the entry of the cell. This cell is empty, so that is "(ninguno)", and
        // one Down reaches "1".
        EXPECT_EQ(lista->currentRow(), 0);
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_TRUE(lista->isVisible());
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(celda(w, 2), u"1");
        EXPECT_EQ(jue->text(), u"2");
        // Format 1 fixes text set 2, which leaves 1 and 5. Format 8 belongs to set 4 and format 3
        // to none, so both go.
        EXPECT_EQ(entradas(lista), (QStringList{nada, u"1"_qs, u"5"_qs}));

        // Escape keeps the cell.
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Escape);
        // Escape must close the list alone. If the key also reached the dialog, the window would
        // close with it.
        EXPECT_FALSE(lista->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(celda(w, 2), u"1");

        // "(ninguno)" empties the last assigned cell: every format again.
        QTest::keyClick(grid, Qt::Key_Return);
        // In the shortened list "1" is row 1, so a single Up reaches "(ninguno)".
        EXPECT_EQ(lista->currentRow(), 1);
        QTest::keyClick(lista, Qt::Key_Up);
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_TRUE(celda(w, 2).isEmpty());
        EXPECT_TRUE(jue->text().isEmpty());
        EXPECT_EQ(lista->count(), 5);

        // A double click opens it too; Delete empties the cell.
        grid->setCurrentCell(9, 1);
        // The signal is emitted directly, so the test does not depend on where the row is drawn.
        emit grid->cellDoubleClicked(9, 1);
        ASSERT_TRUE(lista->isVisible());
        // Row 4 of the full list is "8", the only format of set 4. Once it is taken, the list
        // shrinks to two entries.
        lista->setCurrentRow(4);
        QTest::keyClick(lista, Qt::Key_Enter);
        EXPECT_EQ(celda(w, 9), u"8");
        EXPECT_EQ(entradas(lista), (QStringList{nada, u"8"_qs}));
        grid->setCurrentCell(0, 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        // Row 1 is now "8", so rows 0 and 9 hold the same format. Emptying row 9 then leaves one
        // assigned cell, which keeps the text set at 4.
        lista->setCurrentRow(1);
        QTest::keyClick(lista, Qt::Key_Return);
        grid->setCurrentCell(9, 1);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_TRUE(celda(w, 9).isEmpty());
        EXPECT_EQ(jue->text(), u"4"); // from position 11 now
        pulsar(w, "Guardar");
    }));
    const auto &b = static_cast<const Balanza &>(dispositivo(g, 0));
    // Grid row r is format position r + 11: row 0 is 11, row 2 is 13 and row 9 is 20.
    EXPECT_EQ(b.Formato(11), u"8");
    EXPECT_TRUE(b.Formato(13).isEmpty());
    EXPECT_TRUE(b.Formato(20).isEmpty());
}

TEST_F(EdiCassTest, OperationAboveTwentyCannotLeaveItsBox)
{
    Grupo g;
    llenarGrupo(g, 1, 2);
    EdiCass d;
    EXPECT_TRUE(editarCon<EdiCass>(d, g, 0, [](EdiCass &w) {
        auto *ope = hijo<QLineEdit>(w, QStringLiteral("OpeMod_1"));
        ope->setFocus();
        // With the old "1" selected, the typed text replaces it. The x is refused, which leaves
        // 25, above the limit of 20.
        ope->selectAll();
        QTest::keyClicks(ope, QStringLiteral("2x5"));
        EXPECT_EQ(ope->text(), u"25");
        // Saving is refused and the focus goes back to the box.
        pulsar(w, "ATodas");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ope);
        ope->setText(QStringLiteral("20"));
        pulsar(w, "ATodas");
    }));
    // OpeMod_1 belongs to cassette 2, as the boxes count from 0 and CassOper() from 1. The highest
    // value allowed, 20, must reach both devices.
    for (int nb : {0, 1})
        EXPECT_EQ(static_cast<Balanza &>(dispositivo(g, nb)).CassOper(2), 20);
}

TEST_F(EdiCassTest, ClickOnAnEntryChoosesIt)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiCass d;
    EXPECT_TRUE(editarCon<EdiCass>(d, g, 0, [](EdiCass &w) {
        auto *grid = hijo<QTableWidget>(w, QStringLiteral("GridEtq"));
        auto *lista = hijo<QListWidget>(w, QStringLiteral("ListaEtq"));
        grid->setCurrentCell(4, 1);
        emit grid->cellDoubleClicked(4, 1);
        ASSERT_TRUE(lista->isVisible());
        // Item 3 of the full list is "5": "(ninguno)", 1 and 3 come before it.
        QTest::mouseClick(
            lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(3)).center());
        // The list may close some time after the click returns, so the cell is read only once it
        // has gone, with two seconds at most.
        EXPECT_TRUE(esperarHasta([&] { return !lista->isVisible(); }, 2000));
        EXPECT_EQ(celda(w, 4), u"5");
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(static_cast<Balanza &>(dispositivo(g, 0)).Formato(15), u"5");
}
