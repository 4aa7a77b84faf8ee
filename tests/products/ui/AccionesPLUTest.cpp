// The PLU browser's new, modify and delete actions and the price calculator,
// driven on a database as a user does.

#include "BasePLUs.h"

#include "BrowPLUs.h"
#include "CalcPre.h"
#include "Espera.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Cross.h"
#include "ModeloPLUs.h"
#include "RejillaEditable.h"
#include "VentanasArbol.h"
#include "db/DBEngine.h"
#include "xEditPLU.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Clicks the browser's buttons and types in the calculator's fields, then checks the list, the
// stored rows, the marks and the questions asked. SetUp opens the browser on section 2 and b
// follows it until it is destroyed. Answers are queued in guion before the click that asks for
// them. Calculadora builds on the same fixture and opens the calculator on the browser's current
// PLU, so paging in one window moves the other.
class AccionesPLU : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        GestCommIf::Registrar(&gestor);
        BrowPLUs::Registrar();
        ASSERT_TRUE(VentanasArbol::AbrirArticulos(nullptr, 2, 0));
        b = BrowPLUs::Existente();
        ASSERT_TRUE(b);
        // timer_Timer moves the window aside for its children; with the timer stopped, no step of
        // it runs during a test.
        b->timer->stop();
    }
    void TearDown() override
    {
        // Deleted outright, so no close event runs and nothing can be asked. The loop walks the
        // list that was returned, which deleting a window does not change.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<xEditPLU *>(w))
                delete w;
        if (CalcPre *c = CalcPre::Existente())
            c->close();
        if (b) {
            // Set before the close, which may otherwise ask about sending when a section has
            // changed.
            GLOB740::EnviarPLUs = 0;
            b->close();
            // The window is destroyed some time after close returns, so the base is not taken down
            // until b reads null.
            esperarHasta([this] { return b.isNull(); }, 2000);
        }
        // The registered pointer is to a member of this fixture and must not outlive it.
        GestCommIf::Registrar(nullptr);
        BasePLUs::TearDown();
    }

    // Gives -1 when there is no current row, as on an empty list.
    qint32 codigoActual() const
    {
        const std::optional<PLU> p = b->PLUActual();
        return p ? p->CodPLU : -1;
    }
    QList<qint32> codigos() const
    {
        QList<qint32> r;
        for (int f = 0; f < b->Lista()->rowCount(); ++f)
            r << b->Lista()->Fila(f).codigo;
        return r;
    }
    // Selecting through the selection model leaves the current row where it was, so a test can set
    // the two apart. Each Select adds to what is there, hence the clearing first.
    void seleccionar(const QList<int> &filas)
    {
        b->Grid->clearSelection();
        for (int f : filas)
            b->Grid->selectionModel()->select(b->Lista()->index(f, ModeloPLUs::ColCodigo),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
    // Counts visible windows only, so an editor that is closed but not yet destroyed is left out.
    int editores() const
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<xEditPLU *>(w) && w->isVisible())
                ++n;
        return n;
    }
    // A column name cannot be a bound parameter, so it is put into the text, while the code is
    // bound. Prices are in hundredths: 450 is 4,50.
    qint64 precio(qint32 codigo, const QString &columna = u"PRECIO_00"_s)
    {
        return valor(u"SELECT %1 FROM PLUSES WHERE SECCION=2 AND CODPLU=?"_s.arg(columna), {codigo})
            .toLongLong();
    }

    GestorGrabador gestor;
    QPointer<BrowPLUs> b;
};

TEST_F(AccionesPLU, BorrarSeleccionYCancelar)
{
    seleccionar({0, 1, 2});
    guion.responder(Dialogos::vbCancel);
    b->Borrar->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto, u"Va a borrar 3 registro/s de PLU: ¿SEGURO?"_s);
    EXPECT_EQ(codigos(), (QList<qint32>{3, 12, 150, 160}));

    // Accepted: the three go with their marks (groups of type 1 and 4 only),
    // and no section is noted.
    seleccionar({0, 1, 2});
    guion.responder(Dialogos::vbOK);
    b->Borrar->click();
    EXPECT_EQ(codigos(), (QList<qint32>{160}));
    EXPECT_EQ(codigoActual(), 160);
    EXPECT_EQ(marcas(2, 150), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
    EXPECT_FALSE(b->Borrando);
}

TEST_F(AccionesPLU, BorrarElUltimoYElUnico)
{
    // Row 3 is PLU 160, the last of the four, so no row after it can become current.
    b->Grid->irAFila(3);
    guion.responder(Dialogos::vbOK);
    b->Borrar->click();
    EXPECT_EQ(codigos(), (QList<qint32>{3, 12, 150}));
    EXPECT_EQ(codigoActual(), 150) << "the last one lands on the one before";

    db.Execute(u"DELETE FROM PLUSES WHERE CODPLU <> 3"_s);
    // The rows were deleted behind the browser's back; its list shows them until it is loaded
    // again.
    b->CargarLista();
    guion.responder(Dialogos::vbOK);
    b->Borrar->click();
    EXPECT_EQ(b->Lista()->rowCount(), 0);
    EXPECT_EQ(codigoActual(), -1);
    b->Borrar->click();
    EXPECT_EQ(guion.preguntas().size(), 2) << "nothing asked on an empty list";

    // Modifo on an empty list shows no menu; Nuevo always does.
    b->Modifo->click();
    EXPECT_FALSE(b->MnModif->isVisible());
    b->Nuevo->click();
    EXPECT_TRUE(b->MnAltas->isVisible());
    // An open popup menu holds the mouse and keyboard, so it is closed before the fixture is taken
    // down.
    b->MnAltas->close();
}

TEST_F(AccionesPLU, BorrarRespetaLosReservadosYLosBloqueos)
{
    plu(2, 2, u"RESERVADO"_s);
    plu(2, 4, u"CUATRO"_s);
    b->CargarLista();
    ASSERT_EQ(codigos(), (QList<qint32>{2, 3, 4, 12, 150, 160}));
    // PLU 2 stands in the selection but is not the current row.
    b->Grid->irAFila(1);
    // Rows 0 and 1 are PLUs 2 and 3; only 3 goes, and the reserved one stays without marks.
    seleccionar({0, 1});
    guion.responder(Dialogos::vbOK);
    b->Borrar->click();
    EXPECT_EQ(codigos(), (QList<qint32>{2, 4, 12, 150, 160}));
    EXPECT_TRUE(marcas(2, 2).isEmpty());

    // Another connection holds the write lock: the delete fails, the PLU and
    // its marks stay as they were.
    DBEngine::setEsperaBloqueo(50);
    sqlite3 *otra = nullptr;
    ASSERT_EQ(sqlite3_open(GLOB740::RutaBD.toUtf8().constData(), &otra), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without a write; a plain BEGIN would take none until
    // the first statement needed it.
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With PLU 3 gone, row 1 is now PLU 4. The selection is cleared so that the delete falls on
    // the current row.
    b->Grid->irAFila(1);
    b->Grid->clearSelection();
    guion.responder(Dialogos::vbOK);
    b->Borrar->click();
    // Let go before the checks and the teardown, which use the same file.
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    EXPECT_EQ(guion.preguntas().size(), 3) << "the question and the database's message";
    EXPECT_EQ(codigos(), (QList<qint32>{2, 4, 12, 150, 160}));
    EXPECT_TRUE(marcas(2, 4).isEmpty());
    EXPECT_FALSE(b->Borrando);
}

TEST_F(AccionesPLU, ModificarConDobleClic)
{
    plu(2, 2, u"RESERVADO"_s);
    b->CargarLista();
    // Emits the grid's signal itself, so the test does not depend on where the row is drawn. The
    // row is made current first because its index goes with the signal.
    auto dobleClic = [this](int fila) {
        b->Grid->irAFila(fila);
        emit b->Grid->doubleClicked(b->Grid->currentIndex());
    };
    dobleClic(0);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto, u"Los PLUs 0000001 y 0000002 no son modificables"_s);
    EXPECT_EQ(editores(), 0);
    dobleClic(1);
    EXPECT_EQ(guion.preguntas().size(), 1);
    ASSERT_EQ(editores(), 1);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *e = qobject_cast<xEditPLU *>(w)) {
            EXPECT_EQ(e->CodPLU->text().toInt(), 3);
        }
    }
    EXPECT_FALSE(b->Grid->editando()) << "a double click opens no cell editor";
}

class Calculadora : public AccionesPLU
{
protected:
    CalcPre *abrir()
    {
        CalcPre *c = CalcPre::Instancia();
        c->IniciarEdicion(b, *b->PLUActual());
        c->activateWindow();
        // The tests rely on fields being worked out when the focus leaves them, and focus moves
        // only inside an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    // Replaces the field's text but does not leave the field; the caller moves the focus, or
    // presses a key, to have the value taken.
    void escribir(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
};

TEST_F(Calculadora, MargenFijoYAbajoPorTresPLUs)
{
    // Gives costs of 3,00, 12,00, 150,00 and 160,00 to PLUs 3, 12, 150 and 160.
    db.Execute(u"UPDATE PLUSES SET COSTE = CODPLU * 100"_s);
    GLOB740::OpcCalcPrecios = QVariantList{false, 0};
    CalcPre *c = abrir();
    EXPECT_EQ(b->NumHijos, 1);
    EXPECT_EQ(c->lbPLU->text(), u"0000003  CERDO"_s);
    EXPECT_FALSE(c->MargenFijo()) << "two options: the mode starts off";
    c->opIvaIn->click();
    escribir(c->pcMarg, u"50"_s);
    c->costeN->setFocus();
    EXPECT_EQ(c->grdpre->item(0, 0)->text(), u"4,50"_s);
    c->togg->click();
    EXPECT_TRUE(c->MargenFijo());
    EXPECT_FALSE(c->Frame3->isEnabled());
    // Each step saves the PLU shown and loads the next one, so three steps save three PLUs and
    // leave the fourth on show.
    for (int i = 0; i < 3; ++i)
        c->Abajo_Click();
    // Each saved with cost + 50 % in cell (0, 0): 3, 12 and 150.
    EXPECT_EQ(precio(3), 450);
    EXPECT_EQ(precio(12), 1800);
    EXPECT_EQ(precio(150), 22500);
    EXPECT_EQ(precio(150, u"PRECIO_01"_s), 1500) << "other cells keep their prices";
    // Had it been saved, its cost of 16000 plus 50 % would have stored 24000.
    EXPECT_EQ(precio(160), 1600) << "loaded, not saved";
    EXPECT_EQ(codigoActual(), 160);
    EXPECT_TRUE(marcas(2, 12).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});

    c->close();
    EXPECT_EQ(b->NumHijos, 0);
    // Closing stores the state of the window: entry 0 is now true after the click on opIvaIn,
    // entry 2 is the fixed margin, and entry 3 the margin in hundredths, 50 % as 5000.
    const QVariantList opciones = GLOB740::OpcCalcPrecios.toList();
    ASSERT_EQ(opciones.size(), 4);
    EXPECT_TRUE(opciones.at(0).toBool());
    EXPECT_TRUE(opciones.at(2).toBool());
    EXPECT_EQ(opciones.at(3).toInt(), 5000);
}

TEST_F(Calculadora, PaginarConCosteSinValidarYSinCoste)
{
    GLOB740::OpcCalcPrecios = QVariantList{false, 0};
    db.Execute(u"UPDATE PLUSES SET COSTE = 200 WHERE CODPLU = 3"_s);
    CalcPre *c = abrir();
    const QString antes = c->grdpre->item(0, 0)->text();
    escribir(c->costeN, u"7"_s);
    // The key is pressed while the cost field still has the focus, so the typed 7 has not been
    // validated; it is stored as 700 all the same.
    QTest::keyClick(c->costeN, Qt::Key_PageDown);
    EXPECT_EQ(valor(u"SELECT COSTE FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 700);
    EXPECT_EQ(precio(3), 300) << "the prices as they were in the grid";
    EXPECT_EQ(antes, u"3,00"_s);
    EXPECT_EQ(codigoActual(), 12);
    // PLU 12 has no cost: the price shows as cost, yet paging stores none.
    EXPECT_EQ(c->costeN->text(), u"12,00"_s);
    QTest::keyClick(c->grdpre, Qt::Key_PageDown);
    // Null and 0 both count as no cost.
    EXPECT_TRUE(valor(u"SELECT COSTE FROM PLUSES WHERE SECCION=2 AND CODPLU=12"_s).isNull() ||
                valor(u"SELECT COSTE FROM PLUSES WHERE SECCION=2 AND CODPLU=12"_s).toInt() == 0);
    EXPECT_EQ(codigoActual(), 150);

    // Following the browser loads without saving; Salir changes nothing.
    b->SaltoPagUp();
    EXPECT_EQ(c->lbPLU->text(), u"0000012  \"ESPECIAL\" TERNERA"_s);
    escribir(c->Calcu, u"99"_s);
    // Leaving the field puts 99,00 in the grid, so there is a pending price for Salir to drop; PLU
    // 12 keeps its 1200.
    c->pcMarg->setFocus();
    EXPECT_EQ(c->grdpre->item(0, 0)->text(), u"99,00"_s);
    c->Salir->click();
    EXPECT_EQ(precio(12), 1200);
}

TEST_F(Calculadora, IvaIncluidoOcultaCincoCampos)
{
    GLOB740::OpcCalcPrecios = QVariantList{false, 5};
    CalcPre *c = abrir();
    EXPECT_EQ(c->redon->text(), u"005"_s);
    // All five are checked as visible first, so that the click alone accounts for their hiding.
    for (QWidget *w : {static_cast<QWidget *>(c->pciva),
                       static_cast<QWidget *>(c->IvaS),
                       static_cast<QWidget *>(c->CosteB),
                       static_cast<QWidget *>(c->IvaR),
                       static_cast<QWidget *>(c->Calcu)})
        EXPECT_TRUE(w->isVisible());
    c->opIvaIn->click();
    for (QWidget *w : {static_cast<QWidget *>(c->pciva),
                       static_cast<QWidget *>(c->IvaS),
                       static_cast<QWidget *>(c->CosteB),
                       static_cast<QWidget *>(c->IvaR),
                       static_cast<QWidget *>(c->Calcu)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The rounded price now comes from the net sale price.
    escribir(c->VentaN, u"3,21"_s);
    // Leaving the field works out the price. With a step of 5, 321 goes up to 325, although 320 is
    // nearer.
    c->redon->setFocus();
    EXPECT_EQ(c->PVP->text(), u"3,25"_s);
    EXPECT_EQ(c->grdpre->item(0, 0)->text(), u"3,25"_s);
    // An amount that leaves 32 bits: the field goes back to its text.
    escribir(c->VentaN, u"99999999"_s);
    // In hundredths this is 9999999900, well over the 2147483647 that 32 bits can hold.
    c->redon->setFocus();
    EXPECT_EQ(c->VentaN->text(), u"3,21"_s);
}

// A PLU gone before the save: the database's message, nothing written, the
// browser not moved and the window still open.
TEST_F(Calculadora, PLUDesaparecidoNoSeGraba)
{
    GLOB740::OpcCalcPrecios = QVariantList{false, 0};
    CalcPre *c = abrir();
    // Deleted by SQL, so the browser's list still holds PLU 3 and the calculator goes on to save a
    // row that is no longer there.
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION = 2 AND CODPLU = 3"_s);
    c->Abajo_Click();
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(codigoActual(), 3);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(marcas(2, 3).isEmpty());
}

} // namespace
