// The warehouse dialogs, driven by clicks and keys.
#include "Almacenes.h"
#include "BaseStock.h"
#include "CajaFecha.h"
#include "EditAlm.h"
#include "EditAlmIf.h"
#include "InitAlm.h"
#include "Modal.h"
#include "NoStkBle.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Exercises the dialogs that create, edit and initialize warehouses, and the yes or no dialog
// NoStkBle. Each test arms a handler with alAbrirse, then calls the static entry point, which runs
// the handler while the dialog is open. Tests that write compare the ALMACEN rows and the
// warehouse object afterwards, so a refused edit has to leave both untouched. The last two tests
// use no fixture, as their dialogs are checked by return value alone.
class DialogoAlmacen : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        // The repair gives group 6 warehouse 4 "Almacén de Cajas".
        Almacenes::Crear();
    }
    void TearDown() override
    {
        // EditAlm::Registrar installs a handler that is shared by the whole process; an empty one
        // is put back so that it does not reach later tests.
        EditAlmIf::RegistrarNuevo({});
        BaseStock::TearDown();
    }
    QStringList almacenes()
    {
        // Unset dates appear as a dash. Ordering by code puts warehouse 0 first, so in the fixture
        // warehouse 1 is at index 1.
        return filas(u"SELECT CODALM, NOMALM, FCHINI, FCHREG FROM ALMACEN ORDER BY CODALM"_s);
    }
};

EditAlm *comoEditAlm(QDialog *d)
{
    // Gives null when some other dialog has opened.
    return dynamic_cast<EditAlm *>(d);
}

void escribir(QLineEdit *caja, const QString &texto)
{
    // The selected text is replaced by the first key typed, so the old content needs no separate
    // clearing.
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

TEST_F(DialogoAlmacen, NuevoProponeElSiguienteYRechazaNombreTomado)
{
    bool seQueda = false;
    alAbrirse([&](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), u"Crear Nuevo Almacén"_s);
        // The highest code in use is 4, the one added in SetUp, so 5 is proposed.
        EXPECT_EQ(e->txCod->text(), u"5"_s);
        EXPECT_EQ(e->txNom->text(), QString());
        EXPECT_FALSE(e->pkIni->isEnabled());
        EXPECT_FALSE(e->pkReg->isEnabled());
        EXPECT_EQ(e->pkIni->fecha->date(), kHoy);
        escribir(e->txCod, u"1a2345"_s); // digits only, four at most
        EXPECT_EQ(e->txCod->text(), u"1234"_s);
        // Differs from the existing "Norte" only in case, which is enough for the name to count as
        // taken.
        escribir(e->txNom, u"NORTE"_s);
        e->Acepto->click();
        seQueda = e->isVisible();
        // A name made only of blanks is refused too, and seQueda stays true only if the dialog
        // survived both attempts.
        escribir(e->txNom, u"  "_s);
        e->Acepto->click();
        seQueda = seQueda && e->isVisible();
        escribir(e->txNom, u"Sur"_s);
        QTest::keyClick(e->txNom, Qt::Key_Return);
    });
    // The caller owns the new warehouse through this pointer, which stays null when the dialog is
    // cancelled.
    std::unique_ptr<Almacen> a;
    ASSERT_TRUE(EditAlm::Nuevo(nullptr, a));
    EXPECT_TRUE(seQueda);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Codigo(), 1234);
    EXPECT_EQ(almacenes().last(), u"1234|Sur|-|-"_s);

    alAbrirse([](QDialog *d) { QTest::keyClick(comoEditAlm(d)->txNom, Qt::Key_Escape); });
    std::unique_ptr<Almacen> b;
    EXPECT_FALSE(EditAlm::Nuevo(nullptr, b));
    EXPECT_EQ(b, nullptr);
}

// Dates never set stay unset when the definition is accepted unchanged;
// a date set by the user is written.
TEST_F(DialogoAlmacen, EditarSinFechas)
{
    auto a = Almacenes::LosAlmacenes()->Almacen(1);
    alAbrirse([](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        EXPECT_EQ(e->windowTitle(), u"Modificar definición de un Almacén"_s);
        EXPECT_EQ(e->txCod->text(), u"0001"_s);
        EXPECT_EQ(e->txNom->text(), u"Central"_s);
        EXPECT_TRUE(e->pkIni->isEnabled());
        // The picker displays today even with no date stored, so the ticked sinFecha box is what
        // says the date is unset. Without that distinction, accepting unchanged would write
        // today's date.
        EXPECT_EQ(e->pkReg->fecha->date(), kHoy);
        EXPECT_TRUE(e->pkReg->sinFecha->isChecked());
        e->Acepto->click();
    });
    ASSERT_TRUE(EditAlm::editar(nullptr, *a));
    EXPECT_EQ(almacenes().at(1), u"1|Central|-|-"_s); // after warehouse 0

    alAbrirse([](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        // Unticking the box is what turns the picker's date into a real value; the other picker
        // stays ticked, so its date must remain null.
        e->pkIni->sinFecha->setChecked(false);
        e->pkIni->fecha->setDate(QDate(2025, 2, 3));
        e->Acepto->click();
    });
    ASSERT_TRUE(EditAlm::editar(nullptr, *a));
    EXPECT_EQ(a->FechaInicio().toDateTime(), QDateTime(QDate(2025, 2, 3), QTime(0, 0)));
    EXPECT_TRUE(a->FechaRegulacion().isNull());
}

TEST_F(DialogoAlmacen, EditarRenumeraOSeQuedaSinEscribirNada)
{
    // Group 7 is tied to warehouse 3 so that the test can see the reference follow when the code
    // changes to 8.
    db.Execute(u"UPDATE GRUPOS SET Almacen = 3 WHERE CODGPO = 7"_s);
    // Kept to compare the whole table after the refusals, so that a half-applied edit, such as a
    // new code with the old name, would show.
    const QStringList antes = almacenes();
    auto a = Almacenes::LosAlmacenes()->Almacen(3);
    // A taken code; then a free code with another warehouse's exact name: the
    // dialog stays and nothing at all is written.
    alAbrirse([](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        escribir(e->txCod, u"2"_s);
        e->Acepto->click();
        EXPECT_TRUE(e->isVisible());
        escribir(e->txCod, u"8"_s);
        escribir(e->txNom, u"Norte"_s);
        e->Acepto->click();
        EXPECT_TRUE(e->isVisible());
        e->cancelo->click();
    });
    EXPECT_FALSE(EditAlm::editar(nullptr, *a));
    EXPECT_EQ(almacenes(), antes);
    EXPECT_EQ(a->Codigo(), 3);

    alAbrirse([](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        escribir(e->txCod, u"8"_s);
        escribir(e->txNom, u"Oeste"_s);
        e->Acepto->click();
    });
    ASSERT_TRUE(EditAlm::editar(nullptr, *a));
    // The object passed in is updated along with the row, so the caller can go on using it under
    // the new code.
    EXPECT_EQ(a->Codigo(), 8);
    EXPECT_EQ(valor(u"SELECT Almacen FROM GRUPOS WHERE CODGPO = 7"_s).toInt(), 8);
    EXPECT_EQ(valor(u"SELECT NOMALM FROM ALMACEN WHERE CODALM = 8"_s).toString(), u"Oeste"_s);
}

// A database error is shown; the dialog stays with nothing written.
TEST_F(DialogoAlmacen, ErrorDeBaseDeDatos)
{
    // The trigger aborts any update that sets FCHREG, which makes the save fail inside the
    // database and not in the dialog's own checks.
    db.Execute(u"CREATE TRIGGER NoFechas BEFORE UPDATE OF FCHREG ON ALMACEN "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    auto a = Almacenes::LosAlmacenes()->Almacen(1);
    bool seQueda = false;
    alAbrirse([&](QDialog *d) {
        EditAlm *e = comoEditAlm(d);
        // Code and name are changed as well, so the later checks show whether those changes were
        // undone along with the failed date.
        escribir(e->txCod, u"9"_s);
        escribir(e->txNom, u"Otro"_s);
        e->Acepto->click();
        seQueda = e->isVisible();
        e->cancelo->click();
    });
    EXPECT_FALSE(EditAlm::editar(nullptr, *a));
    EXPECT_TRUE(seQueda);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().first().clase, Dialogos::kMsgBox);
    EXPECT_EQ(almacenes().at(1), u"1|Central|-|-"_s); // after warehouse 0
    EXPECT_EQ(a->Codigo(), 1);
    EXPECT_EQ(a->Nombre(), u"Central"_s);
    // A level above 0 would mean that the failed save had left its transaction open.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

// The group editors' new-warehouse button asks for request kind
// "EditAlm.Nuevo" and takes the code answered.
TEST_F(DialogoAlmacen, NuevoPorDialogos)
{
    EditAlm::Registrar();
    // The first answer accepts with code 7 and the second cancels; they are used up in this order
    // by the two calls below.
    guion.responder(Dialogos::vbOK, u"7"_s).responder(Dialogos::vbCancel);
    int codigo = 0;
    EXPECT_TRUE(EditAlmIf::Nuevo(nullptr, codigo));
    EXPECT_EQ(codigo, 7);
    EXPECT_FALSE(EditAlmIf::Nuevo(nullptr, codigo));
    // Cancelling does not touch the caller's variable, which still holds the first answer.
    EXPECT_EQ(codigo, 7);
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas().first().clase, u"EditAlm.Nuevo"_s);
}

TEST(InitAlmDialogo, Eleccion)
{
    const struct
    {
        const char *caso;
        std::function<void(InitAlm *)> accion;
        // Expected result: 1 for opStock, 2 for opCero, 0 when the dialog is left without
        // accepting.
        qint16 eleccion;
    } casos[] = {
        {"stock",
         [](InitAlm *d) {
             QTest::mouseClick(d->opStock, Qt::LeftButton);
             d->Acepto->click();
         },
         1},
        {"cero",
         [](InitAlm *d) {
             QTest::mouseClick(d->opCero, Qt::LeftButton);
             QTest::keyClick(d, Qt::Key_Return);
         },
         2},
        {"sin opcion",
         [](InitAlm *d) {
             EXPECT_FALSE(d->Acepto->isEnabled());
             // Return must do nothing while no option is chosen, since Acepto is disabled; Escape
             // then closes the dialog.
             QTest::keyClick(d, Qt::Key_Return);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(d, Qt::Key_Escape);
         },
         0},
        {"cancelo",
         [](InitAlm *d) {
             // An option is chosen before cancelling to show that the selection alone does not
             // count: the result is still 0.
             QTest::mouseClick(d->opStock, Qt::LeftButton);
             d->cancelo->click();
         },
         0},
    };
    for (const auto &c : casos) {
        alAbrirse([&](QDialog *d) {
            auto *i = dynamic_cast<InitAlm *>(d);
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->lbAlm->text(), u"0002  Norte"_s);
            // Neither option is preselected, so the user has to make the choice.
            EXPECT_FALSE(i->opStock->isChecked() || i->opCero->isChecked());
            c.accion(i);
        });
        // Confirma returns only after the handler has run, so the handler can hold the loop's c by
        // reference. The case name is added to a failure because all cases share this line.
        EXPECT_EQ(InitAlm::Confirma(u"0002  Norte"_s), c.eleccion) << c.caso;
    }
}

TEST(NoStkBleDialogo, EnterProcesaEscapeCancela)
{
    alAbrirse([](QDialog *d) {
        // Return reaches the default button, so this property is what makes the key press below
        // process.
        EXPECT_TRUE(d->findChild<QPushButton *>(u"Procesar"_s)->isDefault());
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_TRUE(NoStkBle::Decide());
    alAbrirse([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(NoStkBle::Decide());
    alAbrirse([](QDialog *d) { dynamic_cast<NoStkBle *>(d)->Cancelar->click(); });
    EXPECT_FALSE(NoStkBle::Decide());
}

} // namespace
