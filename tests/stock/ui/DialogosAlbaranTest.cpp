// The new-document header and the two stock confirmations of delivery
// notes, driven by clicks and keys.
#include "Almacenes.h"
#include "AvisoStkAlb.h"
#include "AvisoTranf.h"
#include "BaseStock.h"
#include "Dialogos.h"
#include "EntNwAlb.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the header dialog for new purchase and transfer notes and the two dialogs that confirm
// stock movements. Each test registers a handler with alAbrirse and then calls a static function
// that runs the dialog; the handler fills in and closes it, and the test examines the return value
// and output arguments. Messages shown meanwhile take their answers from guion in the order
// queued, and their texts are compared at the end. The confirmation tests set
// GLOB740::OpcStockCompras first, since the dialogs preselect from that shared value.
class DialogoAlbaran : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        Almacenes::Crear(); // adds warehouse 4 for group 6
    }
    // What the transfer and purchase browsers hand over: the warehouses and
    // two entries that are none.
    QStringList listaNavegador(std::initializer_list<const char16_t *> almacenes)
    {
        QStringList l;
        for (const char16_t *a : almacenes)
            l << QString::fromUtf16(a);
        // These two entries have no leading code, and the dialogs are expected to drop them from
        // their own lists.
        return l << u"*TODOS*"_s << u"(sin almacén)"_s;
    }
};

template<class D> D *como(QDialog *d)
{
    auto *r = dynamic_cast<D *>(d);
    // EXPECT is used because ASSERT can only return from a void function.
    EXPECT_NE(r, nullptr);
    return r;
}

// Types texto into caja and leaves it.
void escribir(QLineEdit *caja, const QString &texto, QWidget *siguiente)
{
    // Focus moves only inside the active window.
    QWidget *ventana = caja->window();
    ventana->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana, 2000));
    caja->setFocus();
    // Selecting everything makes the typed text replace the old content instead of being added to
    // it.
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    // Moving the focus away is what makes the box normalize its text, so siguiente has to be
    // another widget that can take focus.
    siguiente->setFocus();
}

TEST_F(DialogoAlbaran, NuevaCompraProponeNumeroYNormalizaLasCajas)
{
    // Notes 1 to 57 exist, so the dialog should propose 58, padded to six digits as "000058".
    for (int n = 1; n <= 57; ++n)
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB) VALUES (?)"_s, {n});
    // Answers the message raised by the save without a supplier. It is queued before the dialog
    // opens because the message appears while the handler is running.
    guion.responder(Dialogos::vbOK);
    alAbrirse([](QDialog *d) {
        auto *e = como<EntNwAlb>(d);
        EXPECT_EQ(e->windowTitle(), u"Nuevo Albarán"_s);
        EXPECT_EQ(e->NmAl->text(), u"000058"_s);
        EXPECT_EQ(e->Prov->text(), u"0000"_s);
        EXPECT_EQ(e->Fcha->date(), kHoy);
        EXPECT_FALSE(e->frAlm->isVisibleTo(e));
        escribir(e->NmAl, u"12"_s, e->Obse);
        EXPECT_EQ(e->NmAl->text(), u"000012"_s);
        escribir(e->Prov, u"7b"_s, e->Obse);
        // One wrong character empties the whole box; the 7 is not kept.
        EXPECT_EQ(e->Prov->text(), QString());
        e->SalvBoton->click(); // no supplier: refused
        EXPECT_TRUE(e->isVisible());
        escribir(e->Prov, u"7"_s, e->Obse);
        EXPECT_EQ(e->Prov->text(), u"0007"_s);
        // The apostrophe shows that the text comes back unchanged, with no quoting added.
        escribir(e->Obse, u"d'Or"_s, e->NmAl);
        e->SalvBoton->click();
    });
    qint32 num = 0, prv = 0;
    QDateTime fch;
    QString obs;
    ASSERT_TRUE(EntNwAlb::DatosNwAlbaCpra(num, fch, prv, obs));
    EXPECT_EQ(guion.textos(), QStringList{u"Proveedor incorrecto"_s});
    EXPECT_EQ(num, 12);
    EXPECT_EQ(prv, 7);
    EXPECT_EQ(fch, QDateTime(kHoy, QTime(0, 0)));
    EXPECT_EQ(obs, u"d'Or"_s);

    alAbrirse([](QDialog *d) { como<EntNwAlb>(d)->Tiro->click(); });
    // A value the dialog would not produce, so the check after the cancelled call proves that num
    // was left alone.
    num = -1;
    EXPECT_FALSE(EntNwAlb::DatosNwAlbaCpra(num, fch, prv, obs));
    EXPECT_EQ(num, -1);
}

TEST_F(DialogoAlbaran, NuevaCompraSinNumeroNiProveedorValido)
{
    // One answer for the missing number and one for the wrong supplier; the number is checked
    // first, as the order of the texts below shows.
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    alAbrirse([](QDialog *d) {
        auto *e = como<EntNwAlb>(d);
        EXPECT_EQ(e->NmAl->text(), QString()); // no notes: nothing proposed
        e->SalvBoton->click();
        escribir(e->NmAl, u"abc"_s, e->Obse);
        EXPECT_EQ(e->NmAl->text(), QString());
        escribir(e->NmAl, u"3"_s, e->Obse);
        // The largest signed 16-bit value is 32767, so 40000 empties the box and the save is
        // refused as if no supplier had been typed.
        escribir(e->Prov, u"40000"_s, e->Obse); // beyond a supplier's 16 bits
        EXPECT_EQ(e->Prov->text(), QString());
        e->SalvBoton->click();
        EXPECT_TRUE(e->isVisible());
        e->close(); // the frame: cancelled
    });
    qint32 num = 0, prv = 0;
    QDateTime fch;
    QString obs;
    EXPECT_FALSE(EntNwAlb::DatosNwAlbaCpra(num, fch, prv, obs));
    EXPECT_EQ(guion.textos(), (QStringList{u"Falta Numero Albaran"_s, u"Proveedor incorrecto"_s}));
}

// Items carry their codes: "Norte" and " norte " stay apart, and the
// upgrade's warehouse 0 is never offered.
TEST_F(DialogoAlbaran, NuevoTraspasoEligeElAlmacenPorSuCodigo)
{
    // Warehouse 0 (the fixture's, as every database has it) is not offered.
    alAbrirse([](QDialog *d) {
        auto *e = como<EntNwAlb>(d);
        EXPECT_FALSE(e->frPrv->isVisibleTo(e));
        // Warehouses 1, 2 and 3 from the fixture plus number 4 added in SetUp.
        ASSERT_EQ(e->LstAlm->count(), 4);
        EXPECT_EQ(e->LstAlm->currentText(), u"Central"_s);
        // Index 2 is the third item, code 3. Index and code differ, so the check on org would
        // catch one being returned for the other.
        e->LstAlm->setCurrentIndex(2);
        EXPECT_EQ(e->LstAlm->currentText(), u" norte "_s);
        escribir(e->NmAl, u"5"_s, e->Obse);
        e->SalvBoton->click();
    });
    qint32 num = 0, org = 0;
    QDateTime fch;
    QString obs;
    ASSERT_TRUE(EntNwAlb::DatosNwAlbaTraf(num, fch, org, obs));
    EXPECT_EQ(org, 3);
    EXPECT_TRUE(guion.textos().isEmpty()); // never "Proveedor incorrecto"

    // Without a warehouse to choose the transfer cannot be accepted.
    db.Execute(u"UPDATE GRUPOS SET Almacen = NULL"_s);
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM <> 0"_s);
    guion.responder(Dialogos::vbOK);
    alAbrirse([](QDialog *d) {
        auto *e = como<EntNwAlb>(d);
        EXPECT_EQ(e->LstAlm->count(), 0);
        escribir(e->NmAl, u"5"_s, e->Obse);
        e->SalvBoton->click();
        EXPECT_TRUE(e->isVisible());
        e->Tiro->click();
    });
    EXPECT_FALSE(EntNwAlb::DatosNwAlbaTraf(num, fch, org, obs));
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(9505)});
}

TEST_F(DialogoAlbaran, AvisoTranfOfreceLosAlmacenesDelNavegador)
{
    // The first value is the remembered costing option and the second the remembered warehouse;
    // this dialog uses the second.
    GLOB740::OpcStockCompras = QVariantList{1, 3};
    qint32 destino = -1;
    // One warehouse: alone, the list disabled; origin 0: several origins.
    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoTranf>(d);
        EXPECT_EQ(a->lbOrigen->text(), u"(Varios...)"_s);
        EXPECT_EQ(a->LstAlm->count(), 1);
        // With a single destination there is nothing to choose, so the entry is shown but cannot
        // be changed.
        EXPECT_FALSE(a->LstAlm->isEnabled());
        a->ok->click();
    });
    EXPECT_TRUE(AvisoTranf::Decide(listaNavegador({u"0002  Norte"}), 0, destino));
    // The code comes from the leading digits of the entry: "0002  Norte" gives 2.
    EXPECT_EQ(destino, 2);

    // Three warehouses and warehouse 0: 0 left out, the remembered 3 chosen.
    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoTranf>(d);
        EXPECT_EQ(a->lbOrigen->text(), u"Norte"_s);
        EXPECT_TRUE(a->LstAlm->isEnabled());
        ASSERT_EQ(a->LstAlm->count(), 3);
        EXPECT_EQ(a->LstAlm->currentText(), u"0003   norte "_s);
        a->LstAlm->setCurrentIndex(0);
        a->ok->click();
    });
    // Six entries in all: the two without a code and "0000" are dropped, which leaves three. The
    // origin, 2, remains among them.
    const QStringList cinco =
        listaNavegador({u"0000  ", u"0001  Central", u"0002  Norte", u"0003   norte "});
    EXPECT_TRUE(AvisoTranf::Decide(cinco, 2, destino));
    EXPECT_EQ(destino, 1);

    // A frame close answers No, whatever the last use answered.
    alAbrirse([](QDialog *d) { d->close(); });
    // The previous call left 1 here; resetting it makes visible that a No does not write the
    // destination.
    destino = -1;
    EXPECT_FALSE(AvisoTranf::Decide(cinco, 2, destino));
    EXPECT_EQ(destino, -1);

    // Only warehouse 0: nothing to accept.
    guion.responder(Dialogos::vbOK);
    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoTranf>(d);
        EXPECT_EQ(a->LstAlm->count(), 0);
        a->ok->click();
        // With an empty list, accepting shows text 9505 and keeps the dialog open, so the handler
        // has to leave through no.
        EXPECT_TRUE(a->isVisible());
        a->no->click();
    });
    EXPECT_FALSE(AvisoTranf::Decide(listaNavegador({u"0000  "}), 1, destino));
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(9505)});
}

TEST_F(DialogoAlbaran, AvisoStkAlbRecuerdaLaEleccion)
{
    const QStringList lista = listaNavegador({u"0001  Central", u"0002  Norte", u"0003   norte "});
    GLOB740::OpcStockCompras = QVariantList{1, 2};
    qint32 alm = -1;
    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoStkAlb>(d);
        // Option 1 of the remembered pair is Ultimo; 0 is NoActual and 2 is Media.
        EXPECT_TRUE(a->Ultimo->isChecked());
        EXPECT_EQ(a->LstAlm->currentText(), u"0002  Norte"_s);
        a->no->click();
    });
    EXPECT_EQ(AvisoStkAlb::Decide(lista, alm), 0);
    EXPECT_EQ(alm, -1);
    // Answering No leaves both the output and the remembered pair as they were.
    EXPECT_EQ(GLOB740::OpcStockCompras.toList(), (QVariantList{1, 2}));

    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoStkAlb>(d);
        a->Media->setChecked(true);
        a->LstAlm->setCurrentIndex(2);
        a->ok->click();
    });
    // The result is the option index plus one, because 0 is reserved for No: Media is stored as 2
    // and returned as 3.
    EXPECT_EQ(AvisoStkAlb::Decide(lista, alm), 3);
    EXPECT_EQ(alm, 3);
    EXPECT_EQ(GLOB740::OpcStockCompras.toList(), (QVariantList{2, 3}));
    // Written to the settings file at once.
    GLOB740::OpcStockCompras = QVariantList{0, 0};
    ASSERT_TRUE(GLOB740::LeerIniDe(GLOB740::RutaIni()));
    EXPECT_EQ(GLOB740::OpcStockCompras.toList(), (QVariantList{2, 3}));

    // A remembered warehouse that is gone: the first entry.
    GLOB740::OpcStockCompras = QVariantList{0, 9};
    alAbrirse([](QDialog *d) {
        auto *a = como<AvisoStkAlb>(d);
        EXPECT_TRUE(a->NoActual->isChecked());
        EXPECT_EQ(a->LstAlm->currentIndex(), 0);
        a->ok->click();
    });
    EXPECT_EQ(AvisoStkAlb::Decide(lista, alm), 1);
    EXPECT_EQ(alm, 1);
}

} // namespace
