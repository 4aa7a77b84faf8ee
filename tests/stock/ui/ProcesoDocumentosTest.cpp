// The inventory and order runs' dialogs, driven by clicks.
#include "ActuInvs.h"
#include "DocumentosBase.h"
#include "Modal.h"
#include "ServPeds.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Drives the inventory and order dialogs from inside their own modal call. Tests that open a
// dialog fill the tables, register the clicks with alAbrirse, call Haz, and then check its answer
// and the stored counters. Registration has to come before Haz, because the callback runs while
// Haz is still waiting on the dialog. In these checks estado() is 0 before a run, 2 after a
// cancelled or failed one and 3 after a completed one.
class DialogosDocumentos : public BaseDocumentos
{
protected:
    // Clicks cancelo at the run's first check point, then Acepto.
    static void cancelarYAceptar(ProcesoDocumentos *d)
    {
        // Queued before Acepto because that click runs the whole job before returning. The zero
        // timer fires when the run lets events through; posted afterwards, it would come too late
        // to interrupt anything.
        QTimer::singleShot(0, d->cancelo, &QPushButton::click);
        d->Acepto->click();
    }
};

TEST_F(DialogosDocumentos, SinListaNoMuestraNada)
{
    // A bare number, an invalid QVariant and a string are not lists, so Haz answers false without
    // asking anything.
    EXPECT_FALSE(ActuInvs::Haz(QVariant(57)));
    EXPECT_FALSE(ActuInvs::Haz(QVariant()));
    EXPECT_FALSE(ServPeds::Haz(false, QVariant(u"12"_s)));
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(DialogosDocumentos, InventariosCanceladoDejaLaBaseYLuegoAplica)
{
    contadores(2, 1, 20, {8, 0, 0, 0, 0, 0});
    contadores(1, 2, 40, {3, 0, 0, 0, 0, 0});
    // Lines read section, PLU, units, weight. Group 5 is served by warehouse 2, so this count must
    // land there and not in warehouse 1.
    inventario(1, 5, {{1, 20, 5, 0}, {1, 10, 0, 1200}});
    inventario(2, 7, {{2, 40, 1, 0}});
    const QStringList antes = volcado();
    int maximo = 0;
    alAbrirse([&](QDialog *dlg) {
        auto *d = dynamic_cast<ActuInvs *>(dlg);
        ASSERT_NE(d, nullptr);
        QObject::connect(
            d->termo, &QProgressBar::valueChanged, d, [&](int v) { maximo = std::max(maximo, v); });
        EXPECT_EQ(d->lbTtlo->text(), u"Se van a procesar 2 INVENTARIOS"_s);
        EXPECT_TRUE(d->opRegula->isChecked());
        EXPECT_FALSE(d->frmProcesando->isVisible());
        d->opInicia->click();
        cancelarYAceptar(d);
        EXPECT_EQ(d->estado(), 2);
        // Cancelling undoes the inventories as one block: the full dump equals the one taken
        // before the dialog opened.
        EXPECT_EQ(volcado(), antes);
        EXPECT_TRUE(d->Frame1->isEnabled());
        // A new run starts from the first inventory.
        d->Acepto->click();
        EXPECT_EQ(d->estado(), 3);
    });
    EXPECT_TRUE(ActuInvs::Haz(QVariantList{1, 2}));
    // With opInicia the count replaces the first counter: 8 becomes 5 here, and 3 becomes 1 for
    // PLU 40.
    EXPECT_EQ(fila(2, 1, 20), u"5|0|0|0|0|0"_s);
    EXPECT_EQ(fila(2, 1, 10), u"1200|0|0|0|0|0"_s);
    EXPECT_EQ(fila(1, 2, 40), u"1|0|0|0|0|0"_s);
    EXPECT_EQ(inv(1), u"1"_s);
    EXPECT_EQ(maximo, 100);
}

TEST_F(DialogosDocumentos, PedidosCanceladoNoSirveDosVeces)
{
    pedido(1, 5, {{1, 20, 4, 0.0}});
    pedido(2, 5, {{1, 10, 0, 2.5}});
    alAbrirse([&](QDialog *dlg) {
        auto *d = dynamic_cast<ServPeds *>(dlg);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->frmAlm->isVisible());
        EXPECT_TRUE(d->Img[0]->isVisible());
        EXPECT_FALSE(d->Img[1]->isVisible());
        // Warehouse 0 takes no goods: the first real one is offered first.
        ASSERT_EQ(d->LstAlm->count(), 3);
        EXPECT_EQ(d->LstAlm->currentText(), u"01  Central"_s);
        EXPECT_EQ(d->LstAlm->itemText(2), u"03   norte "_s);
        d->LstAlm->setCurrentIndex(2);
        cancelarYAceptar(d);
        EXPECT_EQ(d->estado(), 2);
        // Orders are kept one by one, unlike inventories: the first is already served from
        // warehouse 3 when the cancel arrives, and the second is untouched.
        EXPECT_EQ(ped(1), u"1|3"_s);
        EXPECT_EQ(ped(2), u"0|-"_s);
        d->Acepto->click();
        EXPECT_EQ(d->estado(), 3);
    });
    EXPECT_TRUE(ServPeds::Haz(false, QVariantList{1, 2}));
    // Still 4 and not 8, so the second run skipped the order already served. The same 4 units
    // enter warehouse 2, and 2.5 kg is stored as 2500 g.
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|4|0|0"_s);
    EXPECT_EQ(fila(2, 1, 20), u"0|4|0|0|0|0"_s);
    EXPECT_EQ(fila(2, 1, 10), u"0|2500|0|0|0|0"_s);
    EXPECT_EQ(ped(1), u"1|3"_s);
    EXPECT_EQ(ped(2), u"1|3"_s);

    alAbrirse([&](QDialog *dlg) {
        auto *d = dynamic_cast<ServPeds *>(dlg);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->frmAlm->isVisible());
        EXPECT_TRUE(d->Img[1]->isVisible());
        d->Acepto->click();
    });
    // With true the run takes the service back. No warehouse is asked for, yet the 4 units return
    // to warehouse 3, the one noted in the order.
    EXPECT_TRUE(ServPeds::Haz(true, QVariantList{1}));
    EXPECT_EQ(fila(3, 1, 20), u"0|0|0|0|0|0"_s);
    EXPECT_EQ(ped(1), u"0|-"_s);
}

TEST_F(DialogosDocumentos, SinAlmacenesAceptoNoHaceNada)
{
    pedido(1, 5, {{1, 20, 4, 0.0}});
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM ALMACEN"_s);
    alAbrirse([&](QDialog *dlg) {
        auto *d = dynamic_cast<ServPeds *>(dlg);
        ASSERT_NE(d, nullptr);
        d->Acepto->click();
        EXPECT_EQ(d->estado(), 0);
        // Acepto started nothing, so the dialog needs this click to end and let Haz return.
        d->cancelo->click();
    });
    EXPECT_FALSE(ServPeds::Haz(false, QVariantList{1}));
}

// A counter the run would push past 32 bits: the run rolls back, the error
// is shown, and Haz answers false.
TEST_F(DialogosDocumentos, ErrorEnLaCorridaDeshaceTodo)
{
    contadores(2, 1, 20, {8, 0, 0, 0, 0, 0});
    // 3000000000 exceeds 2147483647, the largest signed 32-bit value. The other line is valid, so
    // the dump comparison also shows that it was not left applied.
    inventario(1, 5, {{1, 10, 0, 3000000000LL}, {1, 20, 5, 0}});
    const QStringList antes = volcado();
    alAbrirse([&](QDialog *dlg) {
        auto *d = dynamic_cast<ActuInvs *>(dlg);
        ASSERT_NE(d, nullptr);
        d->Acepto->click();
        EXPECT_EQ(d->estado(), 2);
        EXPECT_EQ(volcado(), antes);
        d->cancelo->click();
    });
    EXPECT_FALSE(ActuInvs::Haz(QVariantList{1}));
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(volcado(), antes);
}

} // namespace
