// The purchase delivery-note browser and the purchases listing, driven by
// clicks and keys on the stock fixture.
#include "BrowAlba.h"
#include "Almacenes.h"
#include "AvisoStkAlb.h"
#include "BaseStock.h"
#include "CajaFecha.h"
#include "CeldasRecortadas.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "EdiUnAlb.h"
#include "EntNwAlb.h"
#include "Informe.h"
#include "Modal.h"
#include "PrnAlba.h"
#include "RejillaStock.h"
#include "Renderizador.h"
#include "TextoPDF.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Seeds four purchase notes and one transfer, opens the single browser and compares what its list
// shows with what the tables hold. Tests act through clicks, keys or direct calls, then read the
// list with numeros(), marcas() or celda() and the stored header with cabecera(). Rows given to
// these helpers count from 1, while the grid's model counts from 0. Answers to questions and
// dialogs have to be prepared before the action that raises them.
class NavegadorCompras : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        // The expected lists depend on this mix: notes 1 and 3 share supplier 4 and have no
        // warehouse, while 2 and 4 are booked into warehouses 2 and 3. Dates rise with the
        // numbers, so both orders agree.
        nota(1, u"2025-06-01"_s, 4, u"uno"_s, 0);
        nota(2, u"2025-06-05"_s, 7, u"dos"_s, 2);
        nota(3, u"2025-06-08"_s, 4, u"tres"_s, 0);
        nota(4, u"2025-06-09"_s, 5, u"cuatro"_s, 3);
        // A transfer: never in this browser.
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO, Origen) "
                   "VALUES (9, '2025-06-02 00:00:00', 0, 0, 1)"_s);
        // Notes 2 and 4 have no lines. Note 1's six units of product 20 are what the stock checks
        // look for later, and both products appear in the listing.
        db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
                   "VALUES (1, 1, 20, 6, 0, 150), (3, 1, 10, 0, 2500, 900)"_s);
    }
    void TearDown() override
    {
        // Existente() is asked again after close() instead of reusing v, since closing may already
        // have destroyed the window. Deleting a null pointer does nothing. The browser has to go
        // before the base fixture is taken down.
        if (BrowAlba *v = BrowAlba::Existente())
            v->close();
        delete BrowAlba::Existente();
        BaseStock::TearDown();
    }
    // An alm of 0 means not booked: stkADO becomes 0 and Almacen NULL. Another value sets stkADO
    // to 1 and stores that warehouse, so nota(2, ..., 2) writes 1 and 2.
    void nota(int num, const QString &dia, int prv, const QString &obs, int alm)
    {
        db.Execute(
            u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, OBSERVA, stkADO, Almacen) "
            "VALUES (?, ?, ?, ?, ?, ?)"_s,
            {num, dia + u" 00:00:00"_s, prv, obs, alm ? 1 : 0, alm ? QVariant(alm) : QVariant()});
    }
    // The window has to be active, not just visible, because the tests move the focus and send
    // keys. The checks are EXPECT and not ASSERT because gtest's fatal checks need a function
    // returning void.
    BrowAlba *abrir()
    {
        BrowAlba::Mostrar(nullptr);
        BrowAlba *v = BrowAlba::Existente();
        EXPECT_NE(v, nullptr);
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v, 2000));
        return v;
    }
    // Starts at row 1, since row 0 of the browser's numbering is not a note. The numbers come in
    // list order, padded to eight digits.
    static QStringList numeros(BrowAlba *v)
    {
        QStringList l;
        for (int f = 1; f < v->Rows(); ++f)
            l << v->celda(f, 1);
        return l;
    }
    static QStringList marcas(BrowAlba *v)
    {
        QStringList l;
        for (int f = 1; f < v->Rows(); ++f)
            l << v->celda(f, 0);
        return l;
    }
    // The result is in viewport coordinates, which is what the context menu event below needs. The
    // row is turned from the browser's count into the model's by taking one off.
    static QPoint centro(BrowAlba *v, int fila, int col)
    {
        return v->grd->visualRect(v->grd->model()->index(fila - 1, col)).center();
    }
    // Emits the grid's signal directly, so no mouse event is involved and the cell need not be
    // visible.
    static void dobleClic(BrowAlba *v, int fila, int col)
    {
        emit v->grd->doubleClicked(v->grd->model()->index(fila - 1, col));
    }
    static void tecla(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
    // Gives the five columns joined by bars with NULL shown as a dash, such as
    // "2025-06-01|4|uno|0|-". A note that does not exist gives an empty string.
    QString cabecera(int num)
    {
        return filas(u"SELECT date(FECHA), PROVEE, OBSERVA, stkADO, Almacen FROM ALBA_CAB "
                     "WHERE NUMALB = ?"_s,
                     {num})
            .value(0);
    }
    // Accepts the purchase confirmation with warehouse alm and no cost update.
    static void aceptarStock(int alm)
    {
        // This just prepares the answer, so it has to be called before the key or click that opens
        // the dialog.
        alAbrirse([alm](QDialog *d) {
            auto *a = dynamic_cast<AvisoStkAlb *>(d);
            ASSERT_NE(a, nullptr);
            // Items start with the warehouse code padded to four digits, so 1 is looked for as
            // "0001" and cannot match the start of a longer code such as "0010".
            for (int i = 0; i < a->LstAlm->count(); ++i)
                if (a->LstAlm->itemText(i).startsWith(u"%1"_s.arg(alm, 4, 10, QLatin1Char('0'))))
                    a->LstAlm->setCurrentIndex(i);
            a->ok->click();
        });
    }
};

TEST_F(NavegadorCompras, AbreConLosAlmacenesYLasComprasFiltradas)
{
    BrowAlba *v = abrir();
    EXPECT_EQ(v->windowTitle(), u"Albaranes de compra"_s);
    // Every warehouse (the unnamed warehouse 0 and the repair's "Almacén de
    // Cajas" included), then the two entries.
    const int n = v->LstAlm->count();
    EXPECT_EQ(v->LstAlm->itemText(0), u"0000  "_s);
    EXPECT_EQ(v->LstAlm->itemText(1), u"0001  Central"_s);
    EXPECT_EQ(v->LstAlm->itemText(n - 2), u"Todos "_s);
    EXPECT_EQ(v->LstAlm->itemText(n - 1), u"Albaranes sin Almacén"_s);
    EXPECT_EQ(v->LstAlm->currentIndex(), n - 2);
    // The filter has three forms: null for all warehouses, 0 for notes without one, and otherwise
    // the warehouse number. Treating null and 0 alike would mix the last two entries of the box.
    EXPECT_TRUE(v->FiltroAlmacen().isNull());
    EXPECT_FALSE(v->pendiente());
    EXPECT_TRUE(v->TxtF1->valor().isNull());
    EXPECT_EQ(numeros(v),
              (QStringList{u"00000001"_s, u"00000002"_s, u"00000003"_s, u"00000004"_s}));
    EXPECT_EQ(v->filaActual(), 4);
    QStringList fila;
    // The columns are mark, number, date, supplier, remark, stkADO, warehouse name and warehouse
    // number. Column 5 still holds its value although its width is zero.
    for (int c = 0; c < 8; ++c)
        fila << v->celda(2, c);
    EXPECT_EQ(fila.join(u'|'), u"|00000002|05/06/2025|0007|dos|1|Norte|2"_s);
    EXPECT_EQ(v->grd->columnWidth(5), 0);
    // Numbers, dates and supplier codes show whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(v->grd, {1, 2, 3}), QStringList());

    // A filter change hides the list and the actions until refres.
    v->LstAlm->setCurrentIndex(n - 1);
    EXPECT_TRUE(v->pendiente());
    EXPECT_FALSE(v->grd->isVisible());
    EXPECT_FALSE(v->Modifo->isVisible());
    EXPECT_TRUE(v->refres->isVisible());
    EXPECT_EQ(v->FiltroAlmacen(), QVariant(0));
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F8})
        tecla(v->TxtPrv, k); // nothing while pending
    EXPECT_TRUE(guion.textos().isEmpty());
    EXPECT_TRUE(v->EditoresAbiertos().isEmpty());
    v->refres->click();
    EXPECT_FALSE(v->pendiente());
    EXPECT_EQ(numeros(v), (QStringList{u"00000001"_s, u"00000003"_s}));
    // Item 2 is warehouse 2 because the box begins with 0000 and 0001.
    v->LstAlm->setCurrentIndex(2);
    EXPECT_EQ(v->FiltroAlmacen(), QVariant(2));
    v->refres->click();
    EXPECT_EQ(numeros(v), QStringList{u"00000002"_s});

    // Supplier box: a number padded on leaving, anything else emptied.
    struct Caso
    {
        QString tecleado, queda;
    };
    for (const Caso &c : {Caso{u"12"_s, u"0012"_s}, Caso{u"ab"_s, QString()}}) {
        v->TxtPrv->setFocus();
        v->TxtPrv->selectAll();
        QTest::keyClicks(v->TxtPrv, c.tecleado);
        // Moving the focus away is what makes the box tidy its text, so the result is checked
        // after this line.
        v->LstAlm->setFocus();
        EXPECT_EQ(v->TxtPrv->text(), c.queda);
    }
    v->LstAlm->setCurrentIndex(n - 2);
    v->TxtPrv->setText(u"0004"_s);
    v->TxtF1->setValor(QDateTime(QDate(2025, 6, 2), QTime()));
    v->refres->click();
    // Supplier 4 has notes 1 and 3, and the lower date of 2 June drops note 1, dated the day
    // before.
    EXPECT_EQ(numeros(v), QStringList{u"00000003"_s});
    // A reload asking past the last row selects the last one.
    v->TxtF1->setValor(Conversiones::Nulo());
    v->refres->click();
    // With the date cleared the supplier filter still holds, leaving notes 1 and 3. Asking for row
    // 9 therefore ends on row 2.
    v->CargarLista(9);
    EXPECT_EQ(v->filaActual(), 2);
}

TEST_F(NavegadorCompras, MarcasYMenuDeFila)
{
    BrowAlba *v = abrir();
    dobleClic(v, 1, 0);
    dobleClic(v, 3, 0);
    EXPECT_EQ(marcas(v), (QStringList{u">>"_s, QString(), u">>"_s, QString()}));
    // Model row 0 is note 1, which is marked. The colour is read from the date column to show that
    // the mark reaches beyond column 0.
    EXPECT_EQ(v->grd->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0xC0, 0xFF, 0xC0));
    EXPECT_FALSE(v->grd->model()->index(1, 2).data(Qt::BackgroundRole).isValid());
    dobleClic(v, 3, 0);
    EXPECT_EQ(v->NumerosMarcados(), QList<qint32>{1});
    v->CargarLista(1); // every reload clears the marks
    EXPECT_TRUE(v->NumerosMarcados().isEmpty());

    // Right clicks: none on column 0 or below the last row.
    const auto derecho = [v](QPoint p) {
        // The event goes straight to the viewport and is handled before sendEvent returns, so the
        // menu can be checked on the next line.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, v->grd->viewport()->mapToGlobal(p));
        QApplication::sendEvent(v->grd->viewport(), &e);
    };
    derecho(centro(v, 2, 0));
    derecho(QPoint(centro(v, 2, 3).x(), v->grd->viewport()->height() - 2));
    EXPECT_FALSE(v->mnAcciones->isVisible());
    derecho(centro(v, 2, 3));
    EXPECT_TRUE(v->mnAcciones->isVisible());
    EXPECT_TRUE(v->mnStock->isChecked()); // note 2 is in a warehouse
    // The right click also makes its row the current one, so the menu acts on the note under the
    // pointer and not on row 4, current since opening.
    EXPECT_EQ(v->filaActual(), 2);
    v->mnAcciones->hide();

    // Double click elsewhere opens the note's editor.
    dobleClic(v, 2, 4);
    ASSERT_EQ(v->EditoresAbiertos().size(), 1);
    EXPECT_EQ(v->EditoresAbiertos()[0].numero, 2);
}

TEST_F(NavegadorCompras, EditorDeFilaEscribeAlSalir)
{
    BrowAlba *v = abrir();
    v->grd->setFocus();
    v->grd->setCurrentIndex(v->grd->model()->index(0, 1));
    tecla(v->grd, Qt::Key_Return);
    // filaEditada() counts from 1, and 0 means that no row is being edited.
    ASSERT_EQ(v->filaEditada(), 1);
    EXPECT_TRUE(v->Ocupado());
    EXPECT_TRUE(v->txEdi[4]->isReadOnly());
    EXPECT_EQ(v->txEdi[1]->text(), u"01/06/2025"_s);
    // A number typed here is not written: after leaving the editor the note is still 1 in the
    // table and in the list.
    v->txEdi[0]->setText(u"77"_s);
    v->txEdi[1]->setText(u"31/02/2025"_s); // no date: kept
    v->txEdi[2]->setText(QString());       // empty supplier: 0
    v->txEdi[3]->setFocus();
    v->txEdi[3]->selectAll();
    QTest::keyClicks(v->txEdi[3], u"Nota Ñ"_s);
    tecla(v->txEdi[3], Qt::Key_Up); // first row: swallowed, nothing written
    EXPECT_EQ(v->filaEditada(), 1);
    EXPECT_EQ(v->txEdi[3]->text(), u"Nota Ñ"_s);
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|0|-"_s);
    // Escape does not discard. It writes the row and closes the editor, each box following its own
    // rule: the impossible date leaves the old one, the empty supplier becomes 0 and the remark is
    // taken as typed.
    tecla(v->txEdi[3], Qt::Key_Escape);
    EXPECT_EQ(v->filaEditada(), 0);
    EXPECT_EQ(cabecera(1), u"2025-06-01|0|Nota Ñ|0|-"_s);
    EXPECT_EQ(v->celda(1, 1), u"00000001"_s);
    EXPECT_EQ(v->celda(1, 4), u"Nota Ñ"_s);

    // Down writes and moves; a letter in the date box opens the calendar.
    v->AbrirEditorFila(1, 1);
    v->txEdi[1]->setText(u"03/06/2025"_s);
    tecla(v->txEdi[1], Qt::Key_Down);
    EXPECT_EQ(v->filaEditada(), 2);
    EXPECT_EQ(cabecera(1).left(10), u"2025-06-03"_s);
    v->txEdi[1]->setText(QString());
    QTest::keyClick(v->txEdi[1], Qt::Key_X);
    ASSERT_TRUE(v->pkFch->isVisible());
    EXPECT_EQ(v->pkFch->selectedDate(), QDate(2025, 6, 5)); // the row's date
    // Choosing a day fills the box and hides the calendar but leaves the editor on row 2. The date
    // is found in the table after the Enter that follows.
    emit v->pkFch->clicked(QDate(2025, 6, 20));
    EXPECT_FALSE(v->pkFch->isVisible());
    EXPECT_EQ(v->txEdi[1]->text(), u"20/06/2025"_s);
    EXPECT_EQ(v->filaEditada(), 2);
    tecla(v->txEdi[1], Qt::Key_Return); // Enter: as Down
    EXPECT_EQ(v->filaEditada(), 3);
    EXPECT_EQ(cabecera(2).left(10), u"2025-06-20"_s);
    // A scroll of the user's closes the editor, writing the row.
    v->txEdi[3]->setText(u"desplazado"_s);
    QScrollBar *b = v->grd->verticalScrollBar();
    // A short list may leave the scroll bar without a range, and then setValue would be clamped
    // and signal nothing. A maximum of at least 1 makes room for a real change.
    b->setMaximum(qMax(b->maximum(), 1));
    // Setting the value the bar already has emits no signal, so the other end is chosen: 1 when it
    // stands at 0, otherwise 0.
    b->setValue(b->value() == 0 ? 1 : 0);
    EXPECT_EQ(v->filaEditada(), 0);
    EXPECT_EQ(cabecera(3), u"2025-06-08|4|desplazado|0|-"_s);
}

TEST_F(NavegadorCompras, F5ConElEditorAbiertoNoEscribeEnOtraNota)
{
    // Note 4 is in warehouse 3 " norte ", whose name also fits "Norte" (2).
    BrowAlba *v = abrir();
    // The second argument is the row, counted from 1, so this opens row 4, which is note 4 in the
    // unfiltered list.
    v->AbrirEditorFila(3, 4);
    v->txEdi[3]->setText(u"cuatro bis"_s);
    tecla(v->txEdi[3], Qt::Key_Escape);
    // Finding the warehouse again by its name could move the note to 2, so the stored number 3 has
    // to survive an edit of the remark.
    EXPECT_EQ(cabecera(4), u"2025-06-09|5|cuatro bis|1|3"_s);

    // Under this filter a note leaves the list as soon as it is booked, which is what shifts the
    // rows beneath the open editor.
    v->LstAlm->setCurrentIndex(v->LstAlm->count() - 1);
    v->refres->click();
    ASSERT_EQ(numeros(v), (QStringList{u"00000001"_s, u"00000003"_s}));
    v->MarcarFila(1);
    v->AbrirEditorFila(3, 2);
    v->txEdi[3]->setText(u"tres bis"_s);
    tecla(v->txEdi[3], Qt::Key_F6); // not while editing
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|0|-"_s);
    aceptarStock(1);
    // Booking note 1 removes it, so note 3 moves from row 2 to row 1. The editor has to follow the
    // note and keep its unsaved text. Going by the old row number would lose the edit or write it
    // to another note.
    tecla(v->txEdi[3], Qt::Key_F5);
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|1|1"_s);
    EXPECT_EQ(numeros(v), QStringList{u"00000003"_s});
    EXPECT_EQ(v->filaEditada(), 1); // the editor followed its note
    EXPECT_EQ(v->txEdi[3]->text(), u"tres bis"_s);
    tecla(v->txEdi[3], Qt::Key_Escape);
    EXPECT_EQ(cabecera(3), u"2025-06-08|4|tres bis|0|-"_s);
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|1|1"_s);

    // Its own note leaving the list: written back, then closed.
    v->MarcarFila(1);
    v->AbrirEditorFila(3, 1);
    v->txEdi[3]->setText(u"tres ter"_s);
    aceptarStock(1);
    // Here the edited note is itself the one booked. Its remark and its booking both have to reach
    // the table, neither overwriting the other, before the editor closes on an empty list.
    tecla(v->txEdi[3], Qt::Key_F5);
    EXPECT_TRUE(numeros(v).isEmpty());
    EXPECT_EQ(v->filaEditada(), 0);
    EXPECT_EQ(cabecera(3), u"2025-06-08|4|tres ter|1|1"_s);
}

TEST_F(NavegadorCompras, EditoresEnCascadaYExportacion)
{
    BrowAlba *v = abrir();
    v->grd->setCurrentIndex(v->grd->model()->index(0, 1));
    v->Modifo->click();
    v->grd->setCurrentIndex(v->grd->model()->index(1, 1));
    tecla(v->grd, Qt::Key_F2);
    v->grd->setCurrentIndex(v->grd->model()->index(0, 1));
    v->Modifo->click(); // already open: brought forward
    ASSERT_EQ(v->EditoresAbiertos().size(), 2);
    EXPECT_NE(dynamic_cast<EdiUnAlb *>(v->EditoresAbiertos()[0].editor.data()), nullptr);
    // Each further editor is placed 32 pixels right of and below the one before. Asking again for
    // note 1 added no third editor.
    EXPECT_EQ(v->EditoresAbiertos()[1].editor->pos(),
              v->EditoresAbiertos()[0].editor->pos() + QPoint(32, 32));
    EXPECT_EQ(v->nEditores(), 2);

    // Export is refused while an editor is open (its modal window would
    // block here).
    v->Exportar->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Open notes are only unmarked; then the rest is deleted.
    v->MarcarFila(1);
    v->MarcarFila(3);
    // Note 1 is open and note 3 is not. The first click takes the mark off note 1 and stops there,
    // with no question and nothing deleted. The second click, with 3 alone marked, asks and
    // deletes.
    v->Borro->click();
    EXPECT_EQ(v->NumerosMarcados(), QList<qint32>{3});
    EXPECT_TRUE(guion.textos().isEmpty());
    EXPECT_EQ(numeros(v).size(), 4);
    guion.responder(Dialogos::vbOK);
    v->Borro->click();
    EXPECT_EQ(guion.textos(), QStringList{u"Va a eliminar un Albarán completo: ¿Está seguro?"_s});
    EXPECT_EQ(numeros(v), (QStringList{u"00000001"_s, u"00000002"_s, u"00000004"_s}));

    // Closed from the last one back, so that index 0 still names the remaining editor whatever
    // closing does to the list.
    v->EditoresAbiertos()[1].editor->close();
    v->EditoresAbiertos()[0].editor->close();
    EXPECT_EQ(v->nEditores(), 0);
    v->close(); // no editor left open
    // Deferred deletions normally wait for the event loop, so they are delivered by hand before
    // checking that the browser is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(BrowAlba::Existente(), nullptr);
}

// While an editor is open the browser glides toward the screen's corner
// (a fifth of the way across, three tenths down, per tick); with none left
// it glides back home.
TEST_F(NavegadorCompras, SeApartaMientrasHayEditores)
{
    BrowAlba *v = abrir();
    // With the timer stopped, the window moves just when the test calls the tick itself, which
    // makes the positions exact.
    v->timer->stop();
    const QPoint casa = v->casa();
    v->grd->setCurrentIndex(v->grd->model()->index(0, 1));
    v->Modifo->click();
    ASSERT_EQ(v->nEditores(), 1);
    v->move(200, 100);
    v->timer_Timer();
    // From (200, 100) one tick keeps 0.8 of x and 0.7 of y, giving 160 and 70.
    EXPECT_EQ(v->pos(), QPoint(160, 70));
    v->EditoresAbiertos()[0].editor->close();
    const QPoint desde = v->pos();
    v->timer_Timer();
    // On the way back the same factors apply to the distance from home, cut to whole pixels. With
    // home at (60, 20) and the window at (160, 70), the distances 100 and 50 become 80 and 35, so
    // it lands on (140, 55).
    EXPECT_EQ(v->pos(),
              casa + QPoint(int((desde.x() - casa.x()) * 0.8), int((desde.y() - casa.y()) * 0.7)));
}

TEST_F(NavegadorCompras, BorrarEnUnaTransaccion)
{
    BrowAlba *v = abrir();
    // Current row without marks: that note, asked with 10371.
    v->grd->setCurrentIndex(v->grd->model()->index(3, 1));
    guion.responder(Dialogos::vbCancel);
    v->Borro->click();
    EXPECT_EQ(guion.textos().value(0), u"Va a eliminar un Albarán completo: ¿Está seguro?"_s);
    EXPECT_EQ(numeros(v).size(), 4);

    // Note 3 gone behind the list's back: the deletion of 1 is undone too.
    v->MarcarFila(1);
    v->MarcarFila(3);
    // The list still shows note 3, so the question counts two notes. Note 1 can be deleted but 3
    // is no longer found, and the whole run is rolled back: note 1 keeps its header and its line.
    // The reload then drops note 3.
    db.Execute(u"DELETE FROM ALBA_CAB WHERE NUMALB = 3"_s);
    guion.responder(Dialogos::vbOK);
    tecla(v->grd, Qt::Key_F8);
    EXPECT_EQ(guion.textos().value(1), u"Va a eliminar 2 Albaranes completos: ¿Está seguro?"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM ALBA_CAB WHERE NUMALB = 1"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM ALBA_LIN WHERE NUMALB = 1"_s).toInt(), 1);
    EXPECT_EQ(numeros(v), (QStringList{u"00000001"_s, u"00000002"_s, u"00000004"_s}));

    v->MarcarFila(1);
    v->MarcarFila(2);
    guion.responder(Dialogos::vbOK);
    v->Borro->click();
    EXPECT_EQ(numeros(v), QStringList{u"00000004"_s});
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM ALBA_LIN WHERE NUMALB = 1"_s).toInt(), 0);
}

TEST_F(NavegadorCompras, IncorporarYRetirar)
{
    BrowAlba *v = abrir();
    // Already in the asked state: nothing, no message.
    v->MarcarFila(2);
    // Note 2 is already booked, so booking skips it, and note 1 is not booked, so taking out skips
    // that one. The marks are cleared all the same.
    v->StockAR->click();
    v->MarcarFila(1);
    v->DesStock->click();
    EXPECT_TRUE(guion.textos().isEmpty());
    EXPECT_TRUE(v->NumerosMarcados().isEmpty());

    // Into warehouse 1: the line of a product no longer there fails.
    db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
               "VALUES (3, 1, 999, 1, 0, 1)"_s);
    v->MarcarFila(1);
    v->MarcarFila(3);
    aceptarStock(1);
    guion.responder(Dialogos::vbOK);
    // Each note stands alone here, unlike in a deletion: note 1 is booked and its six units reach
    // the stock, while note 3 stays unbooked because of its bad line. One message covers the run.
    tecla(v->grd, Qt::Key_F5);
    EXPECT_EQ(guion.textos(),
              QStringList{u"No se ha podido procesar alguno de los albaranes de compra\n"
                          "Posiblemente contiene líneas sin artículos definidos"_s});
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|1|1"_s);
    EXPECT_EQ(cabecera(3), u"2025-06-08|4|tres|0|-"_s);
    EXPECT_EQ(fila(1, 1, 20), u"0|0|6|0|0|0"_s);
    EXPECT_EQ(v->celda(1, 6), u"Central"_s);

    // Taken out of each note's own warehouse after the question.
    v->MarcarFila(1);
    v->MarcarFila(2);
    guion.responder(Dialogos::vbOK);
    tecla(v->grd, Qt::Key_F6);
    EXPECT_EQ(guion.textos().value(1),
              u"Se van a DESCONTAR del stock las compras correspondientes a los Albaranes "
              "seleccionados.\n¿Es eso lo que desea?"_s);
    EXPECT_EQ(cabecera(1), u"2025-06-01|4|uno|0|-"_s);
    EXPECT_EQ(cabecera(2), u"2025-06-05|7|dos|0|-"_s);
    EXPECT_EQ(fila(1, 1, 20), QString()); // six zeros: purged
}

// Diverts the report preview: the callback keeps the last report in ultimo and writes its pages to
// a PDF, so formulas and printed text can both be checked. The callback captures this, so it has
// to be unregistered before the fixture is destroyed.
class ListadoCompras : public NavegadorCompras
{
protected:
    void SetUp() override
    {
        NavegadorCompras::SetUp();
        Informe::RegistrarVista([this](std::shared_ptr<const DatosInforme> d, const Informe &r) {
            ultimo = r;
            return Renderizador::EscribirPDF(*d, pdf);
        });
    }
    void TearDown() override
    {
        Informe::RegistrarVista({});
        NavegadorCompras::TearDown();
    }
    Informe ultimo;
    QString pdf = carpeta.ruta(u"compras.pdf"_s);
};

TEST_F(ListadoCompras, FormulasYListado)
{
    BrowAlba *v = abrir();
    v->Imprimo->click();
    PrnAlba *p = PrnAlba::Existente();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(v->impresionAbierta());
    EXPECT_EQ(p->LstSec->currentText(), u"*TODAS*"_s);
    EXPECT_TRUE(p->FchDes->valor().isNull());
    EXPECT_EQ(p->FchHas->valor().toDateTime().date(), kHoy);

    struct Caso
    {
        QVariant desde, hasta;
        int seccion;
        QStringList formulas;
    };
    // Items are a four-digit code, two spaces and the name. mid(6) leaves the name, so "0002
    // Panadería" would give "Panadería".
    const QString seccion1 = p->LstSec->itemText(0);
    // A null date becomes Date(0,0,0), leaving that end open. Item 2 is the entry for all sections
    // and gives "NmS= 0", while a chosen section gives its padded code with no space.
    const Caso casos[] = {
        {Conversiones::Nulo(),
         QDateTime(QDate(2025, 3, 5), QTime()),
         2,
         {u"FchDesde= Date(0,0,0)"_s,
          u"FchHasta= Date(2025,3,5)"_s,
          u"NmS= 0"_s,
          u"StrS= \"*TODAS*\""_s}},
        {QDateTime(QDate(2025, 6, 1), QTime()),
         Conversiones::Nulo(),
         0,
         {u"FchDesde= Date(2025,6,1)"_s,
          u"FchHasta= Date(0,0,0)"_s,
          u"NmS=0001"_s,
          u"StrS= \""_s + seccion1.mid(6) + u"\""_s}},
    };
    EXPECT_EQ(p->LstSec->itemText(1), u"0002  Panadería"_s);
    for (const Caso &c : casos) {
        p->FchDes->setValor(c.desde);
        p->FchHas->setValor(c.hasta);
        p->LstSec->setCurrentIndex(c.seccion);
        // Each run replaces ultimo and the PDF. The text checks after the loop therefore read the
        // last case, section 1 from 1 June, and reordering the cases would break them.
        p->Imprimir_Click();
        QStringList f;
        for (int i = 0; i < 4; ++i)
            f << ultimo.Formulas(i);
        EXPECT_EQ(f, c.formulas);
        EXPECT_EQ(ultimo.Formulas(4), u"Ndec= 2"_s);
        EXPECT_EQ(ultimo.Formulas(5), u"RPT00=\"QT740 - LISTADO DE COMPRAS\""_s);
    }
    // Section 1 from the first of June: notes 1 and 3, not the transfer.
    const QString texto = LineasTexto(TextoPDF(pdf)).join(u'\n');
    EXPECT_TRUE(texto.contains(u"QT740 - LISTADO DE COMPRAS"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"HUEVOS"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"JAMON"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"000003"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000009"_s)) << texto.toStdString();

    v->close(); // closes its listing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrnAlba::Existente(), nullptr);
}

} // namespace
