// The PLU editor driven as a user does: code entry, the checks, the price
// grid and its currency switch, the unit change, the stock page with two
// warehouses, and what accepting stores and tells the opener.

#include "BasePLUs.h"

#include "BrowPLUsIf.h"
#include "CeldasRecortadas.h"
#include "DBCombo.h"
#include "Espera.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Cross.h"
#include "Glob740Idioma.h"
#include "xEditPLU.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The PLU browser as its children see it, recording their calls.
class BrowserFalso : public QWidget, public BrowPLUsIf
{
public:
    // The line edit is a child of the fake, so Qt destroys it with its parent; the object name
    // also lets it be found by findChild.
    BrowserFalso()
    {
        EntBus = new QLineEdit(this);
        EntBus->setObjectName(u"EntBus"_s);
    }
    bool Cargado() const override { return true; }
    // A running balance: true adds a child and false takes one away, so 0 means that every editor
    // which announced itself has also signed off.
    void UnHijoMas(bool x) override { hijos += x ? 1 : -1; }
    // Keeps each call as "code nofoco name", with the flag as 0 or 1. An empty name leaves a
    // trailing blank, so code 200 without a name is recorded as "200 0 ".
    void RefrescoRemoto(qint32 c, bool nofoco, const QString &n) override
    {
        refrescos << u"%1 %2 %3"_s.arg(c).arg(nofoco).arg(n);
    }
    void LetSeccion(int) override {}
    int GetSeccion() const override { return 2; }
    void LetDept(int) override {}
    void Padre(QWidget *) override {}
    void CambioPrecios(const QList<QList<qint64>> &) override {}
    void SaltoPagUp() override {}
    void SaltoPagDn() override {}
    AvisosBrowPLUs *Avisos() override { return &avisos; }

    QLineEdit *EntBus;
    AvisosBrowPLUs avisos;
    int hijos = 0;
    QStringList refrescos;
};

class EditorPLU : public BasePLUs
{
protected:
    // Warehouse 0 gets a known name and warehouse 7 joins it, so index 0 of the editor's warehouse
    // list is CODALM 0 and index 1 is CODALM 7. MovsAlm is emptied so that row counts see only
    // what a test or its save put there.
    void SetUp() override
    {
        BasePLUs::SetUp();
        db.Execute(u"UPDATE ALMACEN SET NOMALM='CENTRAL' WHERE CODALM=0"_s);
        db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (7, 'TIENDA')"_s);
        db.Execute(u"DELETE FROM MovsAlm"_s);
    }
    // The editors are children of the opener, so deleting it destroys those still open before the
    // base class takes down its own part.
    void TearDown() override
    {
        delete opener;
        BasePLUs::TearDown();
    }

    // The editor editar opened last, or nullptr.
    xEditPLU *abrir(qint32 codigo, int seccion = 2, const QVariant &depto = {})
    {
        // An editor from an earlier call may still be among the children, so only a larger count
        // means that this call opened one. Children are listed in the order they were added, which
        // makes the last one the newest.
        const int antes = int(opener->findChildren<xEditPLU *>().size());
        xEditPLU::editar(opener, seccion, depto, codigo);
        const QList<xEditPLU *> v = opener->findChildren<xEditPLU *>();
        return v.size() > antes ? v.last() : nullptr;
    }
    // Sends the event straight to the widget: its leaving code has run by the time this returns,
    // whether or not the widget really had the focus, and the focus itself does not move.
    static void salir(QWidget *w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
    // Types t into the price cell (f, c) and moves down.
    static void precio(xEditPLU *w, int f, int c, const QString &t)
    {
        // One line edit, txGrd, serves the whole grid, so the cell has to be current before
        // typing. It is cleared because typed keys add to the price already in it, and Down is
        // what hands the text over to the price.
        w->grdpre->setCurrentCell(f, c);
        w->txGrd->clear();
        QTest::keyClicks(w->txGrd, t);
        QTest::keyClick(w->txGrd, Qt::Key_Down);
    }
    // Types t into counter row f of warehouse k and moves to the next row.
    static void contador(xEditPLU *w, int k, int f, const QString &t)
    {
        // k is a position in the list, not a CODALM. Setting the index from code does not emit the
        // combo's activated signal, so the handler is called by hand; without it the grid could
        // still hold the other warehouse's counters.
        w->LstAlm->setCurrentIndex(k);
        w->LstAlm_Click();
        w->GrdAlm->setCurrentCell(f, 1);
        w->txAlm->clear();
        QTest::keyClicks(w->txAlm, t);
        salir(w->txAlm);
    }
    // The column name is put into the text because SQL cannot bind an identifier; the values are
    // bound. The section is fixed at 2, the default of abrir.
    QVariant cuenta(int alm, qint32 codigo, const QString &columna)
    {
        return valor(
            u"SELECT %1 FROM MovsAlm WHERE CODALM=? AND SECCION=2 AND CODIGO=?"_s.arg(columna),
            {alm, codigo});
    }

    // GoogleTest builds a new fixture object for each test, so the child count and the recorded
    // calls start empty every time.
    BrowserFalso *opener = new BrowserFalso;
};

TEST_F(EditorPLU, AbreUnaVentanaPorLlamadaYAvisaAlQueLaAbre)
{
    // A code that is not in the section opens no window and must not touch the opener's count
    // either.
    EXPECT_EQ(abrir(999), nullptr);
    EXPECT_EQ(opener->hijos, 0);

    // A QPointer turns null when its object is destroyed, which is how the test sees below that a
    // closed editor also deletes itself.
    QPointer<xEditPLU> a = abrir(150);
    QPointer<xEditPLU> b = abrir(0, 2, 4);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(opener->hijos, 2);
    EXPECT_TRUE(a->isVisible() && a->isWindow());
    EXPECT_EQ(a->windowTitle(), u"Edición de un PLU"_s);
    EXPECT_EQ(a->CodPLU->text(), u"0000150"_s);
    EXPECT_EQ(a->NomPLU->text(), u"POLLO"_s);
    EXPECT_EQ(a->grdpre->item(7, 1)->text(), u"15,00"_s);
    EXPECT_EQ(a->Pestanas->currentWidget(), a->frmpre);
    // A new PLU: the department passed, EAN13 with prefix 0, format 1.
    EXPECT_EQ(b->LstDept->BoundText(), u"4"_s);
    EXPECT_EQ(b->tpcdb->currentText(), u"EAN13"_s);
    EXPECT_EQ(b->Decto->text(), u"0,00"_s);
    EXPECT_EQ(b->EtqStk1->text(), u"Kgs."_s);
    EXPECT_EQ(b->LstAlm->itemText(1), u"07  TIENDA"_s);

    b->cancelo_Click();
    // The deletion comes through the event loop and not inside the click, so it is waited for, two
    // seconds at most.
    EXPECT_TRUE(esperarHasta([&] { return b.isNull(); }, 2000));
    EXPECT_EQ(opener->hijos, 1);
    a->close();
    EXPECT_TRUE(esperarHasta([&] { return a.isNull(); }, 2000));
    EXPECT_EQ(opener->hijos, 0);
    // Leaving by the cancel button or by closing the window must not make the opener refresh,
    // since nothing was stored.
    EXPECT_TRUE(opener->refrescos.isEmpty());
}

TEST_F(EditorPLU, ElCodigoSeDesplazaYSeRellena)
{
    xEditPLU *w = abrir(0);
    ASSERT_TRUE(w);
    // The field holds seven digits. The eighth is not refused but pushes out the first, so
    // 12345678 ends as 2345678.
    QTest::keyClicks(w->CodPLU, u"12345678"_s);
    EXPECT_EQ(w->CodPLU->text(), u"2345678"_s);
    w->CodPLU->setText(u"45"_s);
    // The zeros are added on leaving the field, not while typing: 45 becomes 0000045.
    salir(w->CodPLU);
    EXPECT_EQ(w->CodPLU->text(), u"0000045"_s);
    QTest::keyClicks(w->NomPLU, u"ab"_s);
    EXPECT_EQ(w->NomPLU->text(), u"ab"_s);
}

TEST_F(EditorPLU, LasComprobacionesEnUnSoloMensaje)
{
    xEditPLU *w = abrir(0, 3); // section 3 has no departments
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"0000002"_s);
    w->FmtEtq->setText(u"0"_s);
    w->Acepto_Click();
    ASSERT_EQ(guion.textos().size(), 1);
    // The failed checks are gathered and shown together, one per line. The page and the focus then
    // go to the label format, the last of the three named here.
    EXPECT_EQ(guion.textos().last(), u"Código PLU\r\nDepartamento\r\nFormato Etiquetas"_s);
    EXPECT_EQ(w->Pestanas->currentWidget(), w->frmetq);
    EXPECT_EQ(w->focusWidget(), w->FmtEtq);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE SECCION=3"_s).toInt(), 0);
    EXPECT_TRUE(w->isVisible());

    // A minimum price too large, stored by another writer, shows in full and
    // is reported only once the code is right.
    db.Execute(u"UPDATE PLUSES SET minimo=150000000 WHERE SECCION=2 AND CODPLU=150"_s);
    xEditPLU *v = abrir(150);
    ASSERT_TRUE(v);
    // Amounts are stored in hundredths, so 150000000 reads as 1.500.000,00.
    EXPECT_EQ(v->PrMin->text(), u"1.500.000,00"_s);
    // What is typed stays within 6 characters.
    v->hasta2->clear();
    QTest::keyClicks(v->hasta2, u"12345678"_s);
    EXPECT_EQ(v->hasta2->text(), u"123456"_s);
    v->CodPLU->setText(u"0000001"_s);
    v->Acepto_Click();
    EXPECT_EQ(guion.textos().last(), u"Código PLU"_s);
    v->CodPLU->setText(u"0000150"_s);
    v->Acepto_Click();
    EXPECT_EQ(guion.textos().last(), u"Precio mínimo"_s);
    EXPECT_EQ(v->Pestanas->currentWidget(), v->frmpre);
}

// A new PLU in a section without departments is refused and kept as typed;
// a department made meanwhile reaches the list when the editor is active
// again, and the same PLU is then stored.
TEST_F(EditorPLU, DepartamentoCreadoMientrasTanto)
{
    xEditPLU *w = abrir(0, 3);
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"77"_s);
    w->NomPLU->setText(u"PAN"_s);
    precio(w, 0, 1, u"1,5"_s);
    w->Acepto_Click();
    EXPECT_EQ(guion.textos().last(), u"Departamento"_s);
    ASSERT_TRUE(w->isVisible());
    // The refused save leaves the list empty; the department is inserted only after this, so the
    // later entry can come only from a new reading.
    EXPECT_TRUE(w->LstDept->ValoresLigados().isEmpty());

    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (3, 6, 'HORNO')"_s);
    // The event is sent by hand because the window manager plays no part in the test. It makes the
    // editor read the departments again, and the name typed before must survive that.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activa);
    ASSERT_EQ(w->LstDept->ValoresLigados().size(), 1);
    EXPECT_EQ(w->LstDept->ValoresLigados().first().toInt(), 6);
    EXPECT_EQ(w->NomPLU->text(), u"PAN"_s);
    // Selects by the bound department number, 6, and not by the position in the list.
    w->LstDept->setBoundText(u"6"_s);
    w->Acepto_Click();
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=3 AND CODPLU=77"_s), u"PAN"_s);
    EXPECT_EQ(valor(u"SELECT DEPTO FROM PLUSES WHERE SECCION=3 AND CODPLU=77"_s).toInt(), 6);
    // The price typed before the refusal is kept too: 1,5 is stored as 150 hundredths.
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=3 AND CODPLU=77"_s).toInt(), 150);
}

TEST_F(EditorPLU, ImportesDeLaRejillaDePrecios)
{
    xEditPLU *w = abrir(150);
    ASSERT_TRUE(w);
    // 2,5 is kept as 250 hundredths, shown again with both decimals, and Down moves on to row 1.
    precio(w, 0, 1, u"2,5"_s);
    EXPECT_EQ(w->PreciosPLU[0], 250);
    EXPECT_EQ(w->grdpre->item(0, 1)->text(), u"2,50"_s);
    EXPECT_EQ(w->grdpre->currentRow(), 1);
    // A second separator is not typed; letters neither.
    w->txGrd->clear();
    QTest::keyClicks(w->txGrd, u"1,2,3x"_s);
    // Only the second comma and the letter are dropped; the 3 after them still goes in, which
    // gives 1,23.
    EXPECT_EQ(w->txGrd->text(), u"1,23"_s);
    // Too large to show: refused, the price kept.
    precio(w, 2, 2, u"1000"_s);
    EXPECT_EQ(guion.textos().last(), u"La entrada no es válida"_s);
    // PreciosPLU is one flat list with eight rows for each price column, so the cell at row f and
    // column c is at f + 8 * (c - 1). Row 2 of column 2 is therefore index 10.
    EXPECT_EQ(w->PreciosPLU[2 + 8], 0);
    // The same refusal on a cell that already has a price: the 1500 hundredths stay and the cell
    // shows 15,00 again, not the rejected text.
    precio(w, 7, 1, u"1000"_s);
    EXPECT_EQ(w->PreciosPLU[7], 1500);
    EXPECT_EQ(w->grdpre->item(7, 1)->text(), u"15,00"_s);
    EXPECT_EQ(w->grdpre->currentRow(), 7);
    // Right at the end of the last price column and Left at the start of
    // the first do nothing; Right inside the text moves the caret.
    w->grdpre->setCurrentCell(0, 3);
    w->txGrd->setCursorPosition(w->txGrd->text().size());
    QTest::keyClick(w->txGrd, Qt::Key_Right);
    EXPECT_EQ(w->grdpre->currentColumn(), 3);
    w->txGrd->setCursorPosition(0);
    QTest::keyClick(w->txGrd, Qt::Key_Right);
    EXPECT_EQ(w->txGrd->cursorPosition(), 1);
    EXPECT_EQ(w->grdpre->currentColumn(), 3);
    w->grdpre->setCurrentCell(0, 1);
    w->txGrd->setCursorPosition(0);
    QTest::keyClick(w->txGrd, Qt::Key_Left);
    EXPECT_EQ(w->grdpre->currentColumn(), 1);

    // Discount: the whole part of hundredths; not a number stores 0.
    w->Decto->setText(u"7,5"_s);
    EXPECT_EQ(w->Leer().Descto, 750);
    w->Decto->setText(u"0,29"_s);
    // In binary floating point 0.29 * 100 comes out just under 29, so cutting it off directly
    // would store 28. Whoever changes the conversion must keep this case at 29.
    EXPECT_EQ(w->Leer().Descto, 29);
    w->Decto->setText(u"abc"_s);
    EXPECT_EQ(w->Leer().Descto, 0);
}

TEST_F(EditorPLU, MonedaNacionalSinDecimales)
{
    // The national currency is the one stored here, without decimals. These globals are set before
    // the editor opens, so that it starts with them.
    GLOB740::ixMonedaNativa = 0;
    GLOB740::DecimalesNacional = 0;
    GLOB740::CambioEuro = 166.386f;
    xEditPLU *w = abrir(0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(!w->imgMon[0]->isHidden() && w->imgMon[1]->isHidden());
    // A double click on the visible icon switches the currency in which prices are shown and
    // typed; the stored currency stays as it is.
    QTest::mouseDClick(w->imgMon[0], Qt::LeftButton);
    EXPECT_EQ(w->MonedaVista, 1);
    EXPECT_TRUE(!w->imgMon[3]->isHidden() && w->imgMon[2]->isHidden());
    precio(w, 0, 1, u"1"_s);
    // What is typed in the euro view is converted to the stored currency: 1 * 166.386 is kept as
    // 166, since there are no decimals.
    EXPECT_EQ(w->PreciosPLU[0], 166);
    QTest::mouseDClick(w->imgMon[3], Qt::LeftButton);
    EXPECT_EQ(w->MonedaVista, 0);
    // Back in the national view, the cell and the line edit lying over it must both be rewritten,
    // or the next key would work on the old euro text.
    EXPECT_EQ(w->grdpre->item(0, 1)->text(), u"166"_s);
    EXPECT_EQ(w->txGrd->text(), u"166"_s);

    // With the language code 3 the icons do nothing.
    GLOB740::Idioma = 3;
    QTest::mouseDClick(w->imgMon[0], Qt::LeftButton);
    EXPECT_EQ(w->MonedaVista, 0);
    // The language is a global that outlives the window, so it is put back here. The checks above
    // are EXPECT, which do not leave the test early, so this line is reached.
    GLOB740::Idioma = 0;
}

TEST_F(EditorPLU, CambioDeUnidadLeeLasCifrasComoSeVen)
{
    // Counters in both warehouses, one typed and one stored.
    db.Execute(
        u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Compra, Venta, Entrada, Salida, "
        "Merma) VALUES (7, 2, 150, 0, 3000, 0, 0, 0, 0)"_s);
    xEditPLU *w = abrir(150);
    ASSERT_TRUE(w);
    w->hasta1->setText(u"2,000"_s);
    // Warehouse 0 gets its opening count by typing, while warehouse 7 has only its stored 3000 and
    // is not shown before the unit changes.
    contador(w, 0, 0, u"2"_s);
    EXPECT_EQ(w->GrdAlm->item(0, 1)->text(), u"2,000"_s);
    // Index 2 is counted in whole units. The handler is called by hand, as with the warehouse
    // list.
    w->cada->setCurrentIndex(2);
    w->cada_Click();
    // The figure is read as it is seen: 2,000 kg becomes 2 units and not the 2000 that kilograms
    // keep in the table. The counters and their total follow the same rule.
    EXPECT_EQ(w->hasta1->text(), u"2"_s);
    EXPECT_EQ(w->EtqStk2->text(), u"Uds."_s);
    EXPECT_EQ(w->GrdAlm->item(0, 1)->text(), u"2"_s);
    EXPECT_EQ(w->GrdAlm->item(6, 1)->text(), u"2"_s);
    w->Acepto_Click();
    EXPECT_EQ(cuenta(0, 150, u"Inicial"_s).toInt(), 2);
    // The warehouse that was not on screen is converted as well: its stored 3000, seen as 3,000,
    // is saved as 3.
    EXPECT_EQ(cuenta(7, 150, u"Compra"_s).toInt(), 3);
    EXPECT_EQ(valor(u"SELECT HASTA_1 FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(), 2);
    EXPECT_EQ(valor(u"SELECT CADA FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(), 2);
}

TEST_F(EditorPLU, PaginaDeStock)
{
    xEditPLU *w = abrir(0);
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"0000200"_s);
    // Row 1 is Compra and row 5 is Merma, as the saved columns show further down. The first count
    // goes to warehouse 0 and the second to warehouse 7.
    contador(w, 0, 1, u"10"_s);
    contador(w, 1, 5, u"4"_s);
    // Row 6 is the computed stock. Merma is subtracted, so 4 lost with nothing bought gives
    // -4,000.
    EXPECT_EQ(w->GrdAlm->item(6, 1)->text(), u"-4,000"_s);
    // The bold captions show whole, from their first letter, beside the
    // counts, also when a count is the current cell.
    w->Pestanas->setCurrentWidget(w->frmstk);
    w->show();
    w->GrdAlm->setCurrentCell(6, 1);
    EXPECT_EQ(CeldasRecortadas(w->GrdAlm, {0}), QStringList());
    EXPECT_EQ(w->GrdAlm->columnViewportPosition(0), 0);
    w->LstAlm->setCurrentIndex(0);
    w->LstAlm_Click();
    // Changing warehouse must not lose what was typed: the 10 bought in warehouse 0 are back when
    // it is shown again.
    EXPECT_EQ(w->GrdAlm->item(6, 1)->text(), u"10,000"_s);
    contador(w, 0, 0, u"2,5"_s);
    EXPECT_EQ(w->GrdAlm->item(0, 1)->text(), u"2,500"_s);
    w->PCos->setText(u"4"_s);
    salir(w->PCos);
    EXPECT_EQ(w->PCos->text(), u"4,00"_s);
    // Only the warehouse on screen is valued. With the 4,000 lost in the other one the stock would
    // be 8,5 and the value 34,00.
    EXPECT_EQ(w->Valora->text(), u"50,00"_s); // 12,5 kg at 4,00

    // "ACTUAL" never gets the cell editor; Down on row 5 stays there.
    w->GrdAlm->setCurrentCell(5, 1);
    // The position of the line edit over row 5 is kept in order to see that moving to the computed
    // row 6 leaves it where it was.
    const QRect fila5 = w->txAlm->geometry();
    QTest::keyClick(w->txAlm, Qt::Key_Down);
    EXPECT_EQ(w->GrdAlm->currentRow(), 5);
    w->GrdAlm->setCurrentCell(6, 1);
    EXPECT_EQ(w->txAlm->geometry(), fila5);

    w->Acepto_Click();
    // Weights are stored in thousandths, so 10 becomes 10000 and 2,5 becomes 2500, while the cost
    // is in hundredths, 400 for 4,00.
    EXPECT_EQ(cuenta(0, 200, u"Compra"_s).toInt(), 10000);
    EXPECT_EQ(cuenta(0, 200, u"Inicial"_s).toInt(), 2500);
    // The loss is stored as a positive figure; its sign belongs to the stock calculation, not to
    // the table.
    EXPECT_EQ(cuenta(7, 200, u"Merma"_s).toInt(), 4000);
    EXPECT_EQ(cuenta(7, 200, u"Compra"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COSTE FROM PLUSES WHERE SECCION=2 AND CODPLU=200"_s).toInt(), 400);
    // Exactly one refresh with the code just stored. The name is empty because none was typed,
    // which the save accepts.
    EXPECT_EQ(opener->refrescos, QStringList{u"200 0 "_s});
}

TEST_F(EditorPLU, NuevoSinTocarGuardaFilasACeroYMarcas)
{
    // The mark is set before the save, so that the empty list at the end has something to prove:
    // storing a code clears its marks.
    GLOB740::MarcarCross(2, 300, false);
    xEditPLU *w = abrir(0);
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"300"_s);
    w->NomPLU->setText(u"NUEVO"_s);
    w->Acepto_Click();
    // Both warehouses get a row of zeros although the stock page was never touched.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE SECCION=2 AND CODIGO=300 AND "
                    "Inicial=0 AND Compra=0 AND Venta=0 AND Entrada=0 AND Salida=0 AND Merma=0"_s)
                  .toInt(),
              2);
    // A barcode left empty is stored as NULL and not as an empty text.
    EXPECT_TRUE(valor(u"SELECT CodBarExt FROM PLUSES WHERE SECCION=2 AND CODPLU=300"_s).isNull());
    EXPECT_EQ(valor(u"SELECT TARA FROM PLUSES WHERE SECCION=2 AND CODPLU=300"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT DEPTO FROM PLUSES WHERE SECCION=2 AND CODPLU=300"_s).toInt(), 1);
    EXPECT_TRUE(marcas(2, 300).isEmpty());
    EXPECT_EQ(opener->refrescos, QStringList{u"300 0 NUEVO"_s});
}

TEST_F(EditorPLU, UnaVentaMientrasSeEditaSobreviveAlGuardar)
{
    db.Execute(
        u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Compra, Venta, Entrada, Salida, "
        "Merma) VALUES (0, 2, 150, 1000, 0, 500, 0, 0, 0)"_s);
    xEditPLU *w = abrir(150);
    ASSERT_TRUE(w);
    // The sale arrives after the editor has read Venta as 500. Writing back the figure it read
    // would lose these 300, so a save may only change counters the user edited: 500 + 300 must
    // give 800.
    db.Execute(u"UPDATE MovsAlm SET Venta=Venta+300 WHERE CODALM=0 AND SECCION=2 AND CODIGO=150"_s);
    w->NomPLU->setText(u"POLLO ENTERO"_s);
    w->Acepto_Click();
    EXPECT_EQ(cuenta(0, 150, u"Venta"_s).toInt(), 800);
    EXPECT_EQ(cuenta(0, 150, u"Inicial"_s).toInt(), 1000);
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toString(),
              u"POLLO ENTERO"_s);
}

TEST_F(EditorPLU, RenumerarLlevaElStockYMarcaElViejo)
{
    db.Execute(
        u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Compra, Venta, Entrada, Salida, "
        "Merma) VALUES (0, 2, 150, 1000, 0, 0, 0, 0, 0)"_s);
    // The new code is marked beforehand, so the save has to move the marks: off 151, which now
    // exists, and onto 150, which no longer does.
    GLOB740::MarcarCross(2, 151, false);
    xEditPLU *w = abrir(150);
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"0000151"_s);
    w->Acepto_Click();
    EXPECT_EQ(cuenta(0, 151, u"Inicial"_s).toInt(), 1000);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO=150"_s).toInt(), 0);
    // One row is the stock carried over from 150; the other is the row of zeros for warehouse 7,
    // which had none.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO=151"_s).toInt(), 2);
    EXPECT_EQ(marcas(2, 150), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_TRUE(marcas(2, 151).isEmpty());
    EXPECT_TRUE(GLOB740::SeccionesCambiadas.toList().contains(QVariant(2)));
}

TEST_F(EditorPLU, UnErrorDeLaBaseNoGuardaNadaYDejaLaVentana)
{
    // A code already in the section.
    QPointer<xEditPLU> w = abrir(0);
    ASSERT_TRUE(w);
    w->CodPLU->setText(u"0000012"_s);
    w->NomPLU->setText(u"OTRO"_s);
    contador(w, 0, 1, u"5"_s);
    w->Acepto_Click();
    EXPECT_EQ(guion.textos().last(), u"El código de registro ya existe: No debe duplicarse"_s);
    // The PLU and its counters are stored together or not at all: the duplicate code must not
    // leave the typed 5 behind as stock of the existing PLU 12.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO=12"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=12"_s).toString(),
              u"\"ESPECIAL\" TERNERA"_s);
    // Lets a pending close or deletion run first; without it the window could look alive only
    // because its end had not been processed yet.
    QApplication::processEvents();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->NomPLU->text(), u"OTRO"_s);
    EXPECT_TRUE(opener->refrescos.isEmpty());
    // Corrected, the same window saves.
    w->CodPLU->setText(u"0000013"_s);
    // The failed attempt must leave the editor fully usable: the count typed before the error is
    // still there and is stored as 5000.
    w->Acepto_Click();
    EXPECT_EQ(cuenta(0, 13, u"Compra"_s).toInt(), 5000);

    // A PLU deleted by another window meanwhile.
    QPointer<xEditPLU> v = abrir(160);
    ASSERT_TRUE(v);
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION=2 AND CODPLU=160"_s);
    v->Acepto_Click();
    // Accepting does not bring the deleted PLU back, and no counter rows are left without a PLU.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE SECCION=2 AND CODPLU=160"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE CODIGO=160"_s).toInt(), 0);
    EXPECT_TRUE(v && v->isVisible());
}

TEST_F(EditorPLU, UnidadYTipoDeBarrasFueraDeLasListasSeConservan)
{
    // The import may store them.
    db.Execute(u"UPDATE PLUSES SET CADA=5, BARRAS=3 WHERE SECCION=2 AND CODPLU=150"_s);
    xEditPLU *w = abrir(150);
    ASSERT_TRUE(w);
    // Neither value is in its list, so nothing is selected. The index alone would be -1, and the
    // save has to fall back on the value that was read.
    EXPECT_EQ(w->cada->currentIndex(), -1);
    EXPECT_EQ(w->tpcdb->currentIndex(), -1);
    EXPECT_EQ(w->EtqStk1->text(), u"Uds."_s);
    w->Acepto_Click();
    EXPECT_EQ(valor(u"SELECT CADA FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(), 5);
    EXPECT_EQ(valor(u"SELECT BARRAS FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(), 3);
}

} // namespace
