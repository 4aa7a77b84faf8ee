// The stock window and its row editor, driven by clicks and keys.
#include "StckCtrl.h"
#include "Almacenes.h"
#include "BaseStock.h"
#include "CeldasRecortadas.h"
#include "ConLocale.h"
#include "Glob740Idioma.h"
#include "Main7401.h"
#include "RejillaStock.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Opens the single stock window over a small set of warehouses and checks what its list, menus,
// buttons and grid show, and what they change in the tables. The fixture stores the counters
// first, abrir() then shows the window, and the helpers read the grid through its model, so they
// see the text a user sees. A derived fixture adds the row editor, whose boxes write to MovsAlm
// while the user types. The window, the listing callback and the decimal separator outlive a test
// body, so TearDown resets them.
class VentanaStock : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        // The repair gives group 6 warehouse 4 "Almacén de Cajas".
        Almacenes::Crear();
        // PLU 10 is kept in grams and PLU 20 in units, so the same 1500 must be formatted in two
        // ways. Arguments are warehouse, section, PLU and six counters, Inicial first.
        contadores(1, 1, 10, {1500, 0, 0, 0, 0, 0});
        contadores(2, 1, 10, {500, 0, 0, 0, 0, 0});
        contadores(1, 1, 20, {1500, 0, 0, 0, 0, 0});
        // Counters that cancel out: moved, but no stock.
        contadores(1, 1, 11, {1000, 0, 0, 0, 1000, 0});
        contadores(1, 2, 40, {0, 0, 3, 0, 0, 0});
    }
    void TearDown() override
    {
        // Deleting the window makes the next abrir() build a new one from that test's data instead
        // of reusing this one.
        if (StckCtrl *v = StckCtrl::Existente())
            delete v;
        // A test's callback captures its local list by reference, so it must not stay registered
        // once that test has ended.
        StckCtrl::RegistrarListado({});
        GLOB740::SepDecimal = u"."_s;
        BaseStock::TearDown();
    }

    StckCtrl *abrir()
    {
        StckCtrl::Mostrar(nullptr);
        StckCtrl *v = StckCtrl::Existente();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_NE(v, nullptr);
        return v;
    }
    static QString celda(StckCtrl *v, int r, int c)
    {
        return v->grd->model()->index(r, c).data().toString();
    }
    // The grid row of a PLU, -1 when not listed.
    static int filaPLU(StckCtrl *v, int plu)
    {
        // Goes by the rows now listed, so the answer changes with the filter and section; look it
        // up again after changing either.
        for (int r = 0; r < v->grd->model()->rowCount(); ++r)
            if (celda(v, r, 1).toInt() == plu)
                return r;
        return -1;
    }
    static QStringList codigos(StckCtrl *v)
    {
        QStringList l;
        for (int r = 0; r < v->grd->model()->rowCount(); ++r)
            l << celda(v, r, 1);
        return l;
    }
    static QString botones(StckCtrl *v)
    {
        // One digit per button in the order below: "000111" means Modifo, Borrar and Iniciar are
        // off and the other three on.
        QString s;
        for (QToolButton *b : {v->Modifo, v->Borrar, v->Iniciar, v->Nuevo, v->Listar, v->Salir})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }
    static void elegir(StckCtrl *v, int i) { v->LstAlm->setCurrentIndex(i); }
};

TEST_F(VentanaStock, AbreEnLaSumaDeTodosConSeccionesYBotones)
{
    StckCtrl *v = abrir();
    EXPECT_EQ(v->windowTitle(), u"Mantenimiento de Almacenes y Stock"_s);
    // Warehouses 0 to 4, then the sum.
    ASSERT_EQ(v->LstAlm->count(), 6);
    EXPECT_EQ(v->LstAlm->currentText(), u"-- (SUMA DE TODOS) --"_s);
    EXPECT_EQ(v->almacenActual(), 0);
    EXPECT_EQ(v->lbSecc->text(), u"(TODAS)"_s);
    // The caption shows the entry without its menu mnemonic.
    EXPECT_EQ(v->lbVerQue->text(), u"Todos los artículos"_s);
    EXPECT_FALSE(v->grd->isColumnHidden(0));
    // The sum is no single warehouse, so there is nothing to edit, delete or initialise.
    EXPECT_EQ(botones(v), u"000111"_s);
    // Every PLU, summed over the warehouses: 1500 + 500 g of JAMON.
    EXPECT_EQ(codigos(v),
              (QStringList{u"0000001"_s,
                           u"0000002"_s,
                           u"0000010"_s,
                           u"0000011"_s,
                           u"0000020"_s,
                           u"0000030"_s,
                           u"0000040"_s}));
    EXPECT_EQ(celda(v, filaPLU(v, 10), 3), u"2,000"_s);
    EXPECT_EQ(celda(v, filaPLU(v, 10), 4), u"2,000"_s);
    EXPECT_EQ(celda(v, filaPLU(v, 40), 0), u"002"_s);
    // Sections and codes show whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(v->grd, {0, 1}), QStringList());
    EXPECT_EQ(v->grd->model()->headerData(3, Qt::Horizontal).toString(), u"Stock"_s);
    EXPECT_EQ(v->grd->model()->headerData(5, Qt::Horizontal).toString(), u"Compra"_s);
    // The grid's counter order puts Compra before Entrada.
    EXPECT_EQ(celda(v, filaPLU(v, 40), 5), u"3"_s);
    EXPECT_EQ(celda(v, filaPLU(v, 40), 7), QString());

    elegir(v, 1);
    EXPECT_EQ(v->almacenActual(), 1);
    EXPECT_EQ(botones(v), u"111111"_s);
    // Only warehouse 1 counts now; the 500 g of warehouse 2 leave the figure.
    EXPECT_EQ(celda(v, filaPLU(v, 10), 3), u"1,500"_s);

    // One section chosen: "Sc" hidden and no initialisation.
    v->mnSecc[0]->trigger();
    EXPECT_EQ(v->seccionActual(), 1);
    EXPECT_TRUE(v->grd->isColumnHidden(0));
    EXPECT_EQ(botones(v), u"110111"_s);
    EXPECT_EQ(filaPLU(v, 40), -1);
    v->mnSecc.last()->trigger();
    EXPECT_EQ(v->seccionActual(), 0);
    EXPECT_FALSE(v->grd->isColumnHidden(0));
    EXPECT_EQ(botones(v), u"111111"_s);
}

TEST_F(VentanaStock, UnAlmacenYUnaSeccion)
{
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM MovsAlm WHERE CODALM <> 1 OR SECCION <> 1"_s);
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM <> 1"_s);
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION = 2"_s);
    db.Execute(u"DELETE FROM SECCS WHERE NMSECC = 2"_s);
    StckCtrl *v = abrir();
    ASSERT_EQ(v->LstAlm->count(), 1);
    // With one warehouse the list has no sum entry and shows the bare name. Likewise, a single
    // section gets no entry for all sections.
    EXPECT_EQ(v->LstAlm->currentText(), u"Central"_s);
    EXPECT_EQ(v->almacenActual(), 1);
    EXPECT_EQ(v->mnSecc.size(), 1);
    EXPECT_EQ(v->seccionActual(), 1);
    EXPECT_TRUE(v->grd->isColumnHidden(0));
    // The last warehouse cannot be deleted, so Borrar is off. Iniciar stays on although a section
    // is selected, because that section is the whole warehouse.
    EXPECT_EQ(botones(v), u"101111"_s);
}

TEST_F(VentanaStock, FiltrosYFormatos)
{
    ConLocale l(kEspana);
    // Must follow the locale change and precede the window, so that the boxes accept the comma.
    MAIN7401::DetectarSeparadorDecimal();
    StckCtrl *v = abrir();
    elegir(v, 1);
    EXPECT_EQ(celda(v, filaPLU(v, 10), 3), u"1,500"_s);
    // A zero counter is shown as an empty cell, not as 0.
    EXPECT_EQ(celda(v, filaPLU(v, 10), 9), QString());
    // Never moved, listed with empty counters.
    EXPECT_EQ(celda(v, filaPLU(v, 30), 3), QString());

    v->mnVer[1]->trigger();
    EXPECT_EQ(v->lbVerQue->text(), u"Sólo artículos con stock"_s);
    // PLU 11 is left out because its counters give 1000 - 1000 = 0. The next filter asks for
    // movement instead of stock and brings it back.
    EXPECT_EQ(codigos(v), (QStringList{u"0000010"_s, u"0000020"_s, u"0000040"_s}));
    EXPECT_FALSE(v->Iniciar->isEnabled());
    v->mnVer[2]->trigger();
    EXPECT_EQ(codigos(v), (QStringList{u"0000010"_s, u"0000011"_s, u"0000020"_s, u"0000040"_s}));
    EXPECT_FALSE(v->Iniciar->isEnabled());
    v->mnVer[0]->trigger();
    EXPECT_TRUE(v->Iniciar->isEnabled());
}

TEST_F(VentanaStock, UnidadesConSeparadorDeMiles)
{
    ConLocale l(QLocale(QLocale::English, QLocale::UnitedStates));
    StckCtrl *v = abrir();
    elegir(v, 1);
    // The comma groups thousands of units here, while the same 1500 as grams reads 1.500 kg with
    // the point as decimal separator.
    EXPECT_EQ(celda(v, filaPLU(v, 20), 3), u"1,500"_s);
    EXPECT_EQ(celda(v, filaPLU(v, 10), 3), u"1.500"_s);
}

TEST_F(VentanaStock, BorrarRechazaGruposAntesQueDocumentos)
{
    // Warehouse 2 serves group 5 and a transfer note leaves warehouse 3.
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, Almacen, Origen) VALUES (1, 1, 2), (2, 1, 3)"_s);
    StckCtrl *v = abrir();
    // Warehouse 2 is also the origin of note 1, so both reasons to refuse apply and the message
    // shows which is checked first. Warehouse 3 has only the note against it.
    elegir(v, 2);
    v->Borrar->click();
    elegir(v, 3);
    v->Borrar->click();
    ASSERT_EQ(guion.textos().size(), 2);
    EXPECT_EQ(guion.textos()[0],
              u"No es posible borrar este Almacén porque está asignado a uno o más Grupos."_s);
    EXPECT_TRUE(guion.textos()[1].startsWith(u"No es posible borrar este almacén porque hay"_s));
    EXPECT_EQ(guion.preguntas()[1].estilo, Dialogos::vbCritical);
    EXPECT_EQ(guion.preguntas()[1].titulo, v->windowTitle());
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM ALMACEN"_s).toInt(), 5);
    EXPECT_EQ(v->LstAlm->count(), 6);
}

TEST_F(VentanaStock, BorrarUnoDeDos)
{
    // Two warehouses alone (without warehouse 0): deleting one leaves one.
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM > 2 OR CODALM = 0"_s);
    StckCtrl *v = abrir();
    ASSERT_EQ(v->LstAlm->count(), 3);
    // Entry 1 is warehouse 2, since the list starts at warehouse 1 here.
    elegir(v, 1);
    // The answer is queued before the click because the question is asked and answered inside it.
    guion.responder(Dialogos::vbCancel);
    v->Borrar->click();
    EXPECT_EQ(v->LstAlm->count(), 3);
    guion.responder(Dialogos::vbOK);
    v->Borrar->click();
    EXPECT_EQ(guion.textos().last(), u"Va a borrar los datos de un ALMACÉN COMPLETO..."_s);
    // Drops from 3 to 1: the deleted warehouse goes, and so does the sum, which needs at least
    // two.
    ASSERT_EQ(v->LstAlm->count(), 1);
    EXPECT_EQ(v->LstAlm->currentText(), u"Central"_s);
    EXPECT_EQ(v->almacenActual(), 1);
    EXPECT_EQ(celda(v, filaPLU(v, 10), 3), u"1,500"_s);
    EXPECT_FALSE(v->Borrar->isEnabled());
    EXPECT_EQ(fila(2, 1, 10), QString());
}

TEST_F(VentanaStock, ListarPasaLaPosicionOMenosDos)
{
    QList<QList<int>> llamadas;
    StckCtrl::RegistrarListado([&](int ss, int alm, bool porC) {
        llamadas.append({ss, alm, porC ? 1 : 0});
    });
    StckCtrl *v = abrir();
    v->Listar->click();
    elegir(v, 2);
    v->Listar->click();
    // The sum is passed as -2, while a chosen entry is passed as its place in the list, 2 here.
    EXPECT_EQ(llamadas, (QList<QList<int>>{{1, -2, 1}, {1, 2, 1}}));
}

// ---- Row editor ---------------------------------------------------------------

class EditorStock : public VentanaStock
{
protected:
    StckCtrl *abrirEnCentral()
    {
        StckCtrl *v = abrir();
        // Gives the grid a known height. The window must also be exposed before any mouse event,
        // since clicks are aimed at laid-out cells.
        v->resize(v->width(), 400);
        elegir(v, 1); // after warehouse 0
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        return v;
    }
    static void dobleClic(StckCtrl *v, int r, int c)
    {
        const QModelIndex i = v->grd->model()->index(r, c);
        // Making the cell current first lets the view scroll to it; the rectangle is read
        // afterwards so that the click lands inside the viewport.
        v->grd->setCurrentIndex(i);
        const QPoint p = v->grd->visualRect(i).center();
        // The press that a double-click follows, then the double-click.
        QTest::mousePress(v->grd->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->grd->viewport(), Qt::LeftButton, {}, p);
    }
    static QStringList cajas(StckCtrl *v)
    {
        QStringList l;
        for (QLineEdit *t : v->txEdi)
            l << t->text();
        return l;
    }
    static int cajaConFoco(StckCtrl *v)
    {
        // Gives -1 when the focus is outside the boxes: the cast yields null, which the list does
        // not contain.
        return int(v->txEdi.indexOf(qobject_cast<QLineEdit *>(QApplication::focusWidget())));
    }
};

TEST_F(EditorStock, EscribirEnStockPoneMermaYRedondea)
{
    ConLocale l(kEspana);
    MAIN7401::DetectarSeparadorDecimal();
    db.Execute(u"UPDATE MovsAlm SET Inicial = 1000 WHERE CODALM = 1 AND CODIGO = 10"_s);
    StckCtrl *v = abrirEnCentral();
    const int r = filaPLU(v, 10);
    // Column 2 has no box, so the editor opens on box 0, Stock. From column 3 on, the box is the
    // column less 3.
    dobleClic(v, r, 2);
    ASSERT_EQ(v->filaEditada(), r);
    EXPECT_TRUE(v->picEdi->isVisible());
    EXPECT_EQ(cajaConFoco(v), 0);
    EXPECT_EQ(cajas(v), (QStringList{u"1,000"_s, u"1,000"_s, {}, {}, {}, {}, {}}));
    // A minus and a second separator cannot be typed.
    QTest::keyClicks(v->txEdi[0], u"-2,,5"_s);
    EXPECT_EQ(v->txEdi[0]->text(), u"2,5"_s);
    // Stock itself is not stored: the difference goes to Merma, the last counter. 1000 - 2500 =
    // -1500, and Inicial stays at 1000.
    EXPECT_EQ(fila(1, 1, 10), u"1000|0|0|0|0|-1500"_s);
    EXPECT_EQ(cajas(v), (QStringList{u"2,5"_s, u"1,000"_s, {}, {}, {}, {}, u"-1,500"_s}));
    // A lone separator writes nothing; emptying writes 0.
    v->txEdi[6]->setFocus();
    v->txEdi[6]->selectAll();
    QTest::keyClick(v->txEdi[6], Qt::Key_Backspace);
    EXPECT_EQ(fila(1, 1, 10), u"1000|0|0|0|0|0"_s);
    QTest::keyClicks(v->txEdi[6], u","_s);
    EXPECT_EQ(fila(1, 1, 10), u"1000|0|0|0|0|0"_s);
    EXPECT_EQ(v->txEdi[6]->text(), u","_s);
    // Enter in Merma wraps to Stock.
    QTest::keyClick(v->txEdi[6], Qt::Key_Return);
    EXPECT_EQ(cajaConFoco(v), 0);

    // Units round halves to even; a first change creates the row.
    const int h = filaPLU(v, 30);
    QTest::keyClick(v->txEdi[0], Qt::Key_Escape);
    EXPECT_EQ(v->filaEditada(), -1);
    // Closing the editor refreshes the grid row from the stored counters, with Merma back to zero
    // and therefore blank.
    EXPECT_EQ(celda(v, r, 9), QString());
    EXPECT_EQ(celda(v, r, 3), u"1,000"_s);
    db.Execute(u"UPDATE PLUSES SET CADA = 2 WHERE CODPLU = 30"_s);
    dobleClic(v, h, 6);
    EXPECT_EQ(cajaConFoco(v), 3);
    QTest::keyClicks(v->txEdi[3], u"3,6"_s);
    // PLU 30 had no row in MovsAlm; typing creates it with the other counters at 0. 3,6 rounds to
    // 4, and below 2,5 rounds to 2.
    EXPECT_EQ(fila(1, 1, 30), u"0|0|0|0|4|0"_s);
    v->txEdi[3]->selectAll();
    QTest::keyClicks(v->txEdi[3], u"2,5"_s);
    EXPECT_EQ(fila(1, 1, 30), u"0|0|0|0|2|0"_s);
    // This counter takes away from stock, so 0 - 2 leaves -2: a negative stock is shown even
    // though a minus cannot be typed.
    EXPECT_EQ(v->txEdi[0]->text(), u"-2"_s);
}

TEST_F(EditorStock, PegarSoloEscribeNumeros)
{
    StckCtrl *v = abrirEnCentral();
    dobleClic(v, filaPLU(v, 10), 4);
    ASSERT_EQ(cajaConFoco(v), 1);
    v->txEdi[1]->selectAll();
    // insert() skips the key handling that filters typed characters, as a paste does, so the check
    // on the whole text has to reject this one.
    v->txEdi[1]->insert(u"abc"_s);
    EXPECT_EQ(fila(1, 1, 10), u"1500|0|0|0|0|0"_s);
    v->txEdi[1]->selectAll();
    v->txEdi[1]->insert(u"2.25"_s);
    // The separator is the point here, so 2.25 kg is stored as 2250 g.
    EXPECT_EQ(fila(1, 1, 10), u"2250|0|0|0|0|0"_s);
}

TEST_F(EditorStock, FlechasYCambioDeFila)
{
    StckCtrl *v = abrirEnCentral();
    const int n = v->grd->model()->rowCount();
    dobleClic(v, 0, 5);
    ASSERT_EQ(v->filaEditada(), 0);
    ASSERT_EQ(cajaConFoco(v), 2);
    // There is no row above the first, so the editor stays put; Down then moves it one row and
    // keeps the same box.
    QTest::keyClick(v->txEdi[2], Qt::Key_Up);
    EXPECT_EQ(v->filaEditada(), 0);
    EXPECT_EQ(v->grd->fila(), 0);
    QTest::keyClick(v->txEdi[2], Qt::Key_Down);
    EXPECT_EQ(v->filaEditada(), 1);
    EXPECT_EQ(v->grd->fila(), 1);
    EXPECT_EQ(cajaConFoco(v), 2);
    // Left and Right leave a box at the caret's ends only.
    QTest::keyClick(v->txEdi[2], Qt::Key_Right);
    EXPECT_EQ(cajaConFoco(v), 3);
    QTest::keyClicks(v->txEdi[3], u"12"_s);
    v->txEdi[3]->setCursorPosition(1);
    // From position 1 this key only moves the caret to 0; the next one finds it at the start and
    // changes box.
    QTest::keyClick(v->txEdi[3], Qt::Key_Left);
    EXPECT_EQ(cajaConFoco(v), 3);
    QTest::keyClick(v->txEdi[3], Qt::Key_Left);
    EXPECT_EQ(cajaConFoco(v), 2);

    dobleClic(v, n - 1, 3);
    ASSERT_EQ(v->filaEditada(), n - 1);
    QTest::keyClick(v->txEdi[0], Qt::Key_Down);
    EXPECT_EQ(v->filaEditada(), n - 1);

    // Editing one row, then a click on another: the edited row shows what
    // was stored and the editor closes.
    const int r = filaPLU(v, 10);
    dobleClic(v, r, 4);
    QTest::keyClicks(v->txEdi[1], u"4"_s);
    EXPECT_EQ(fila(1, 1, 10), u"4000|0|0|0|0|0"_s);
    // The value is already stored as 4000, but the grid behind the editor keeps its old text until
    // the editor closes.
    EXPECT_EQ(celda(v, r, 4), u"1,500"_s);
    const QModelIndex otra = v->grd->model()->index(filaPLU(v, 20), 2);
    QTest::mouseClick(v->grd->viewport(), Qt::LeftButton, {}, v->grd->visualRect(otra).center());
    EXPECT_EQ(v->filaEditada(), -1);
    EXPECT_FALSE(v->picEdi->isVisible());
    EXPECT_EQ(celda(v, r, 4), u"4,000"_s);
    EXPECT_EQ(celda(v, r, 3), u"4,000"_s);
}

TEST_F(EditorStock, NadaSobreLaSumaYEscCierraLaVentana)
{
    StckCtrl *v = abrir();
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    dobleClic(v, 0, 3);
    EXPECT_EQ(v->filaEditada(), -1);
    // Closing may hide the window or destroy it. The guarded pointer turns null if it is
    // destroyed, so the check holds in both cases.
    QPointer<StckCtrl> p = v;
    QTest::keyClick(v->grd, Qt::Key_Escape);
    EXPECT_FALSE(p && p->isVisible());
}

} // namespace
