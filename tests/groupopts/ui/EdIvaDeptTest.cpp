/*
 * Checks the VAT window of a group held in memory, with the rate of each type in GrdTpos and the
 * type of each department in GrdDeps. The tests open it with editar and, past the layout check,
 * move through the grids with setCurrentCell and send simulated keys. Edits stay in the grids
 * until Aceptar writes them to the group; Cancelar drops them. Either button reports through
 * QuitarHijo, which EditorFalso records.
 */
#include "EdIvaDept.h"
#include "BaseOpciones.h"
#include "Glob740Grupos.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString celda(const QTableWidget *g, int r, int c)
{
    // A cell with no item reads as blank, so a comparison with an empty text passes for both.
    const QTableWidgetItem *it = g->item(r, c);
    return it ? it->text() : QString();
}

} // namespace

using EdIvaDeptTest = BaseOpciones;

TEST_F(EdIvaDeptTest, UnaFilaPorDepartamento)
{
    for (int tipo : {1, 2, 3, 4}) {
        Grupo g;
        g.tipo = qint16(tipo);
        EditorFalso ed;
        EdIvaDept *v = EdIvaDept::editar(g, ed);
        const int n = GLOB740::MaxDepartamentosGrupo(tipo);
        ASSERT_EQ(v->GrdDeps->rowCount(), n) << tipo;
        EXPECT_EQ(v->GrdDeps->verticalHeaderItem(0)->text(), u"01"_s);
        // The first header is padded to two digits, yet this one is compared with the plain
        // number, which matches only while n is 10 or more.
        EXPECT_EQ(v->GrdDeps->verticalHeaderItem(n - 1)->text(), QString::number(n));
        EXPECT_EQ(v->GrdDeps->height(), n * v->GrdDeps->verticalHeader()->defaultSectionSize() + 6);
    }
}

TEST_F(EdIvaDeptTest, TasasYTiposDelGrupo)
{
    Grupo g;
    g.tipo = 1;
    g.setTipoIVA(1, 21);
    g.setTipoIVA(2, 10);
    // Departments 1 and 3 share type 2 and department 2 has type 1, so the rate change below must
    // reach rows 0 and 2 and leave row 1.
    g.setIVADepartam(1, 2);
    g.setIVADepartam(2, 1);
    g.setIVADepartam(3, 2);
    EditorFalso ed;
    EdIvaDept *v = EdIvaDept::editar(g, ed);
    EXPECT_EQ(v->windowTitle(), u"IVA por departamentos  (Tienda)"_s);
    EXPECT_EQ(celda(v->GrdTpos, 0, 0), u"21,00"_s);
    EXPECT_EQ(celda(v->GrdTpos, 2, 0), u"0,00"_s);
    EXPECT_EQ(celda(v->GrdDeps, 0, 1), u"2"_s);
    EXPECT_EQ(celda(v->GrdDeps, 0, 2), u"10,00"_s);

    // A new rate for type 2 shows at once on every department of type 2.
    v->GrdTpos->setCurrentCell(1, 0);
    // The program is Spanish: a typed "." is its decimal comma.
    QTest::keyClicks(v->GrdTpos, u"12.5"_s);
    // The text stays as typed, with one decimal; it is padded to two when the grid loses the
    // focus.
    EXPECT_EQ(celda(v->GrdTpos, 1, 0), u"12,5"_s);
    EXPECT_EQ(celda(v->GrdDeps, 0, 2), u"12,5"_s);
    EXPECT_EQ(celda(v->GrdDeps, 2, 2), u"12,5"_s);
    EXPECT_EQ(celda(v->GrdDeps, 1, 2), u"21,00"_s);
    // Delete empties a rate.
    v->GrdTpos->setCurrentCell(4, 0);
    QTest::keyClick(v->GrdTpos, Qt::Key_Delete);
    EXPECT_EQ(celda(v->GrdTpos, 4, 0), QString());

    // Department keys: 7 does nothing, 3 sets type and rate; the highlight
    // stays on the name.
    v->GrdDeps->setCurrentCell(1, 2);
    EXPECT_EQ(v->GrdDeps->currentColumn(), 0);
    QTest::keyClick(v->GrdDeps, Qt::Key_7);
    EXPECT_EQ(celda(v->GrdDeps, 1, 1), u"1"_s);
    QTest::keyClick(v->GrdDeps, Qt::Key_3);
    EXPECT_EQ(celda(v->GrdDeps, 1, 1), u"3"_s);
    EXPECT_EQ(celda(v->GrdDeps, 1, 2), u"0,00"_s);

    v->Aceptar->click();
    EXPECT_EQ(ed.cambios, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(g.TipoIVA(1), 21);
    EXPECT_FLOAT_EQ(g.TipoIVA(2), 12.5);
    // The rate emptied with Delete comes back as 0.
    EXPECT_FLOAT_EQ(g.TipoIVA(5), 0);
    EXPECT_EQ(g.IVADepartam(1), 2);
    EXPECT_EQ(g.IVADepartam(2), 3);
}

TEST_F(EdIvaDeptTest, AlSalirDeLasTasasQuedanConDosDecimales)
{
    Grupo g;
    g.tipo = 1;
    g.setTipoIVA(1, 21);
    EditorFalso ed;
    EdIvaDept *v = EdIvaDept::editar(g, ed);
    v->activateWindow();
    // Focus events reach only an active window, and the formatting checked here depends on the
    // grid losing the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    v->GrdTpos->setFocus();
    v->GrdTpos->setCurrentCell(0, 0);
    QTest::keyClick(v->GrdTpos, Qt::Key_Delete);
    v->GrdTpos->setCurrentCell(1, 0);
    QTest::keyClicks(v->GrdTpos, u"7."_s);
    v->GrdDeps->setFocus();
    EXPECT_EQ(celda(v->GrdTpos, 0, 0), u"0,00"_s);
    EXPECT_EQ(celda(v->GrdTpos, 1, 0), u"7,00"_s);
}

TEST_F(EdIvaDeptTest, CancelarNoTocaElGrupo)
{
    Grupo g;
    g.tipo = 4;
    g.setTipoIVA(1, 21);
    g.setIVADepartam(4, 5);
    EditorFalso ed;
    EdIvaDept *v = EdIvaDept::editar(g, ed);
    v->GrdTpos->setCurrentCell(0, 0);
    QTest::keyClicks(v->GrdTpos, u"4"_s);
    v->GrdDeps->setCurrentCell(3, 0);
    QTest::keyClick(v->GrdDeps, Qt::Key_1);
    // The grids now hold rate 4 and type 1; the group must keep 21 and 5.
    v->Cancelar->click();
    EXPECT_EQ(ed.cambios, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(g.TipoIVA(1), 21);
    EXPECT_EQ(g.IVADepartam(4), 5);
}
