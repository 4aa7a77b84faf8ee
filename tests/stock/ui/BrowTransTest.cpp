// The transfer delivery-note browser, driven by clicks and keys on the
// stock fixture (warehouses 2 "Norte" and 3 " norte " share a name).
#include "BrowTrans.h"
#include "AvisoTranf.h"
#include "BaseStock.h"
#include "CeldasRecortadas.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "Modal.h"
#include "RejillaStock.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Drives the transfer-note browser against a seeded database and compares grid, combo boxes and
// stored headers after each action. SetUp leaves notes 11 and 12 out of stock and note 13 in stock
// at warehouse 2, so the tests can count on grid rows 1 to 3 holding them in that order. Each test
// opens the window through abrir, acts on its widgets, then reads the result back through celda
// and cabecera. Dialog handlers and scripted answers have to be set before the action that opens a
// dialog, because that action does not return until the dialog closes.
class NavegadorTraspasos : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        nota(11, 1, 0, u"once"_s);
        nota(12, 2, 0, u"doce"_s);
        nota(13, 1, 2, u"trece"_s);
        // A purchase note: never in this browser.
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO) "
                   "VALUES (1, '2025-06-01 00:00:00', 4, 0)"_s);
        // Note 11 moves 2000 of weight of article 10 and note 12 moves 5 units of article 20.
        // Different articles let the stock checks tell which origin each line was taken from.
        db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) "
                   "VALUES (11, 1, 10, 0, 2000, 900), (12, 1, 20, 5, 0, 150)"_s);
    }
    void TearDown() override
    {
        // The browser is a single shared instance that outlives Mostrar, so it is destroyed here,
        // before the base fixture is torn down; otherwise the next test would start with this
        // window.
        delete BrowTrans::Existente();
        BaseStock::TearDown();
    }
    void nota(int num, int origen, int destino, const QString &obs)
    {
        // The day is a single digit glued to '2025-06-0', so num must lie between 11 and 19: note
        // 13 gets 2025-06-03. A destino of 0 means not in stock, stored as stkADO 0 with a NULL
        // Almacen.
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, OBSERVA, stkADO, Almacen, Origen) "
                   "VALUES (?, '2025-06-0' || ?, ?, ?, ?, ?)"_s,
                   {num,
                    num - 10,
                    obs,
                    destino ? 1 : 0,
                    destino ? QVariant(destino) : QVariant(),
                    origen});
    }
    BrowTrans *abrir()
    {
        BrowTrans::Mostrar(nullptr);
        BrowTrans *v = BrowTrans::Existente();
        EXPECT_NE(v, nullptr);
        v->activateWindow();
        // Key clicks and focus changes need an active window, so the test waits for activation
        // before using it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(v, 2000));
        return v;
    }
    static QStringList numeros(BrowTrans *v)
    {
        QStringList l;
        // Row 0 is the heading, so the notes start at row 1.
        for (int f = 1; f < v->Rows(); ++f)
            l << v->celda(f, 1);
        return l;
    }
    QString cabecera(int num)
    {
        // Gives the four fields joined by bars, with NULL shown as a dash: note 11 starts as
        // "once|0|-|1". An unknown number gives an empty string.
        return filas(u"SELECT OBSERVA, stkADO, Almacen, Origen FROM ALBA_CAB WHERE NUMALB = ?"_s,
                     {num})
            .value(0);
    }
    static void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
};

TEST_F(NavegadorTraspasos, FiltrosYColumnas)
{
    BrowTrans *v = abrir();
    EXPECT_EQ(v->windowTitle(), u"Albaranes de transferencia"_s);
    EXPECT_EQ(v->LstOrg->currentText(), u"Todos "_s);
    EXPECT_EQ(v->LstAlm->currentText(), u"Todos "_s);
    EXPECT_FALSE(v->FiltroOrigen().isValid());
    EXPECT_EQ(v->LstOrg->findText(u"Albaranes sin Almacén"_s), -1);
    EXPECT_EQ(numeros(v), (QStringList{u"00000011"_s, u"00000012"_s, u"00000013"_s}));
    QStringList fila;
    for (int c = 0; c < 9; ++c)
        fila << v->celda(3, c);
    EXPECT_EQ(fila.join(u'|'), u"|00000013|03/06/2025|trece|1|Central|Norte|2|1"_s);
    // These hold the stock flag, the destination code and the origin code. They have no width but
    // still carry data, which the tests read with celda.
    for (int c : {4, 7, 8})
        EXPECT_EQ(v->grd->columnWidth(c), 0);
    EXPECT_EQ(CeldasRecortadas(v->grd, {1, 2}), QStringList());
    EXPECT_FALSE(v->mnExportar->isVisible());

    v->LstAlm->setCurrentIndex(v->LstAlm->count() - 1);
    // Changing a filter only marks the list as pending; the rows are read again when refres is
    // clicked.
    EXPECT_TRUE(v->pendiente());
    v->refres->click();
    EXPECT_EQ(numeros(v), (QStringList{u"00000011"_s, u"00000012"_s}));
    EXPECT_EQ(v->celda(1, 6), QString());
    EXPECT_EQ(v->celda(1, 7), u"0"_s);
    v->LstOrg->setCurrentIndex(2); // 0002 Norte, after 0000 and 0001
    EXPECT_EQ(v->FiltroOrigen(), QVariant(2));
    v->refres->click();
    // Both filters apply together: notes without destination are 11 and 12, and origin 2 leaves
    // only 12.
    EXPECT_EQ(numeros(v), QStringList{u"00000012"_s});
}

TEST_F(NavegadorTraspasos, OrigenElegidoDeLaListaPorSuCodigo)
{
    BrowTrans *v = abrir();
    v->AbrirEditorFila(2, 2); // note 12, from "Norte"
    clic(v->txEdi[4]);        // the destination box: nothing
    EXPECT_FALSE(v->lstEdAlm->isVisible());
    clic(v->txEdi[3]);
    ASSERT_TRUE(v->lstEdAlm->isVisible());
    EXPECT_EQ(v->lstEdAlm->currentData(), QVariant(2));
    v->lstEdAlm->hidePopup();
    // " norte " (3), whose name also matches "Norte".
    v->lstEdAlm->setCurrentIndex(v->lstEdAlm->findData(3));
    // setCurrentIndex from code does not emit activated, so the signal is sent by hand to stand
    // for the user's pick.
    emit v->lstEdAlm->activated(v->lstEdAlm->currentIndex());
    EXPECT_FALSE(v->lstEdAlm->isVisible());
    EXPECT_EQ(v->filaEditada(), 2);
    EXPECT_EQ(v->txEdi[3]->text(), u" norte "_s);
    QTest::keyClick(v->txEdi[3], Qt::Key_Up);
    // The stored code must be 3. A lookup by trimmed, case-blind name could have landed on 2
    // instead.
    EXPECT_EQ(cabecera(12), u"doce|0|-|3"_s);
    EXPECT_EQ(v->celda(2, 5), u" norte "_s);
    EXPECT_EQ(v->celda(2, 8), u"3"_s);

    // A note in stock keeps its origin and its destination.
    v->AbrirEditorFila(2, 3);
    clic(v->txEdi[3]);
    EXPECT_FALSE(v->lstEdAlm->isVisible());
    v->txEdi[2]->setText(u"trece bis"_s);
    // Escape leaves the editor but keeps the text: the next check expects "trece bis" in the
    // database.
    QTest::keyClick(v->txEdi[2], Qt::Key_Escape);
    EXPECT_EQ(cabecera(13), u"trece bis|1|2|1"_s);
}

TEST_F(NavegadorTraspasos, IncorporarCadaNotaDesdeSuOrigen)
{
    BrowTrans *v = abrir();
    QStringList origenes;
    const auto aceptar = [&origenes](int destino) {
        // The inner lambda runs after aceptar has returned, so destino is captured by copy, while
        // origenes lives in the test body and is shared by reference.
        alAbrirse([&origenes, destino](QDialog *d) {
            auto *a = dynamic_cast<AvisoTranf *>(d);
            ASSERT_NE(a, nullptr);
            origenes << a->lbOrigen->text();
            for (int i = 0; i < a->LstAlm->count(); ++i)
                if (a->LstAlm->itemText(i).startsWith(u"000"_s + QString::number(destino)))
                    a->LstAlm->setCurrentIndex(i);
            a->ok->click();
        });
    };
    // One origin; cancelled: nothing changes and the marks stay.
    v->MarcarFila(1);
    alAbrirse([&origenes](QDialog *d) {
        origenes << dynamic_cast<AvisoTranf *>(d)->lbOrigen->text();
        dynamic_cast<AvisoTranf *>(d)->no->click();
    });
    EXPECT_EQ(v->OrigenComun(), 1);
    v->StockAR->click();
    EXPECT_EQ(cabecera(11), u"once|0|-|1"_s);
    EXPECT_EQ(v->NumerosMarcados(), QList<qint32>{11});

    // Two origins, with the row editor open: F5 works, F6 does not.
    v->MarcarFila(2);
    // The editor sits on row 3 while the marks are on rows 1 and 2; the checks below expect F5 to
    // act on the marked notes.
    v->AbrirEditorFila(2, 3);
    QTest::keyClick(v->txEdi[2], Qt::Key_F6);
    EXPECT_TRUE(guion.textos().isEmpty());
    aceptar(3);
    QTest::keyClick(v->txEdi[2], Qt::Key_F5);
    // Entry 0 came from the cancelled dialog, so the text of this second dialog is at index 1.
    EXPECT_EQ(origenes.value(1), u"(Varios...)"_s);
    EXPECT_EQ(cabecera(11), u"once|1|3|1"_s);
    EXPECT_EQ(cabecera(12), u"doce|1|3|2"_s);
    EXPECT_NE(fila(1, 1, 10), QString()); // each from its own origin
    EXPECT_NE(fila(2, 1, 20), QString());
    EXPECT_EQ(fila(1, 1, 20), QString());
    EXPECT_EQ(v->celda(1, 6), u" norte "_s);
    QTest::keyClick(v->txEdi[2], Qt::Key_Escape);

    // The row menu of a note in stock takes it out, after 10796.
    guion.responder(Dialogos::vbOK);
    // Shows the menu for row 1 so that its actions are set up for note 11; it is then hidden and
    // the action triggered directly.
    v->mnAcciones_Mostrar(1, QPoint());
    EXPECT_TRUE(v->mnStock->isChecked());
    v->mnAcciones->hide();
    v->mnStock->trigger();
    EXPECT_EQ(guion.textos().value(0),
              u"Se van a deshacer las transferencias de género correspondientes a los "
              "Albaranes seleccionados.\n¿Es eso lo que desea?"_s);
    // Taking the note out clears both the stock flag and the destination, while the origin stays.
    EXPECT_EQ(cabecera(11), u"once|0|-|1"_s);
    EXPECT_EQ(v->celda(1, 6), QString());
}

} // namespace
