// The period editor offscreen: opened by the browser for a new period and
// for the current one, its date pickers, the entry of totals with its
// lists, checks and key filters, saving and cancelling.

#include "BaseTotales.h"

#include "ConLocale.h"
#include "EditIntv.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Modal.h"
#include "VerTot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using GESTTOT::ModeloPeriodos;

namespace {

// The currency and the decimal separator are program-wide settings, so they are saved before each
// test and put back after it. The browser and the editor work together here: one opens the other
// and shows what it saved.
class EditorPeriodos : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        moneda = GLOB740::ixMonedaNativa;
        separador = GLOB740::SepDecimal;
        // Currency 1 with a comma lets amounts carry decimals; a test that needs currency 0
        // changes it for itself.
        GLOB740::ixMonedaNativa = 1;
        GLOB740::SepDecimal = u","_s;
        // Gives the browser the editor that its NuevoIV and Modifo buttons open.
        EditIntv::Registrar();
    }
    void TearDown() override
    {
        // The browser goes before the settings are restored and before the base is torn down.
        delete VerTot::Existente();
        GLOB740::ixMonedaNativa = moneda;
        GLOB740::SepDecimal = separador;
        BaseTotales::TearDown();
    }

    VerTot *navegador()
    {
        VerTot *v = VerTot::Instancia();
        v->show();
        return v;
    }
    // An editor of a new period, shown modeless.
    EditIntv *nuevo()
    {
        // The editor deletes itself when closed. A test that reads it after closing must turn
        // WA_DeleteOnClose off and delete it by hand.
        auto *e = new EditIntv(navegador());
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->setEsNuevo(true);
        e->show();
        return e;
    }
    void elegirGrupo(EditIntv *e, int grupo)
    {
        // Looks the group up by its code, not its position. An unknown code gives -1, which leaves
        // nothing selected.
        e->LstGrupos->setCurrentIndex(e->LstGrupos->findData(grupo));
    }
    // Adds one PLU entry of group 1 through the window.
    void entradaPlu(EditIntv *e, const QString &plu, const QString &con)
    {
        // The group comes first because choosing it fills the lists. TpoTot[1] then shows the PLU
        // boxes, and AcumTot adds the entry to the pending ones without saving it.
        elegirGrupo(e, 1);
        e->TpoTot[1]->setChecked(true);
        e->cdPLU->setText(plu);
        e->txCon->setText(con);
        e->AcumTot->click();
    }

    ConLocale region{kEspana};
    quint8 moneda = 0;
    QString separador;
};

// The editor opens with no kind chosen and 1 January as the start. Choosing kind 1 swaps the text
// box for a date picker, and saving works out the end: 15 March at 00:00:00 runs to 23:59:59 of
// the same day.
TEST_F(EditorPeriodos, UnPeriodoNuevoDesdeElNavegador)
{
    VerTot *v = navegador();
    QString titulo, inicio;
    // -2 is a value the list can't give, so the -1 checked later proves that the dialog opened and
    // had no kind selected.
    int tipo = -2;
    alAbrirse([&](QDialog *d) {
        auto *e = qobject_cast<EditIntv *>(d);
        ASSERT_NE(e, nullptr);
        titulo = e->windowTitle();
        tipo = e->ListaTpos->currentIndex();
        inicio = e->dia1->text();
        e->ListaTpos->setCurrentIndex(0);
        EXPECT_TRUE(e->Pick->isVisible());
        EXPECT_FALSE(e->dia1->isVisible());
        EXPECT_EQ(e->Pick->date(), QDate(2024, 1, 1));
        e->Pick->setDate(QDate(2024, 3, 15));
        e->SalvBoton->click();
    });
    v->NuevoIV->click();
    EXPECT_EQ(titulo, GLOB740::CargaTexto(10335) + GLOB740::CargaTexto(10336));
    EXPECT_EQ(tipo, -1);
    EXPECT_EQ(inicio, u"01/01/2024"_s);
    EXPECT_EQ(filas(u"SELECT LINK, TIPO, Fecha1, FechaF, stkABLE FROM COLUMNA"_s),
              QStringList{u"1|1|2024-03-15T00:00:00.000|2024-03-15T23:59:59.000|false"_s});
    // The browser moves to the kind just saved, and the new period is its first row.
    EXPECT_EQ(v->ListaTpos->currentIndex(), 1);
    EXPECT_EQ(v->Data->FilaDe(1), 0);
}

// Of the three periods only number 2 is of kind 5, so it is the row that Modifo opens. The other
// two would show up if the wrong one were changed.
TEST_F(EditorPeriodos, UnCambioLeeLaFilaActualYLaReescribe)
{
    periodo(1, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
    periodo(2, 5, dia(2024, 3, 8, 6, 30), dia(2024, 3, 11, 21));
    periodo(3, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59));
    VerTot *v = navegador();
    // Kind 5 listed already: the list is read again all the same.
    v->ListaTpos->setCurrentIndex(5);
    QString titulo, desde, hasta;
    alAbrirse([&](QDialog *d) {
        auto *e = qobject_cast<EditIntv *>(d);
        ASSERT_NE(e, nullptr);
        titulo = e->windowTitle();
        // Kind 5 is position 4 here but 5 in the browser, whose list is shifted by one.
        EXPECT_EQ(e->ListaTpos->currentIndex(), 4);
        EXPECT_TRUE(e->Diaf->isVisible());
        desde = e->dia1->text();
        hasta = e->Diaf->text();
        // The hour may be typed without seconds; it is stored as 21:00:00.
        e->Diaf->setText(u"12/03/2024 21:00"_s);
        e->SalvBoton->click();
    });
    v->Modifo->click();
    EXPECT_EQ(titulo, GLOB740::CargaTexto(10335) + GLOB740::CargaTexto(10337));
    EXPECT_EQ(desde, u"08/03/2024 06:30:00"_s);
    EXPECT_EQ(hasta, u"11/03/2024 21:00:00"_s);
    EXPECT_EQ(filas(u"SELECT TIPO, FechaF, DESCR FROM COLUMNA WHERE LINK = 2"_s),
              QStringList{u"5|2024-03-12T21:00:00.000|x"_s});
    // Reads the browser's own model, which would still hold 11 March if the list weren't read
    // again.
    EXPECT_EQ(v->Data->Valor(0, ModeloPeriodos::cFechaF).toDateTime(), dia(2024, 3, 12, 21));

    // A change of kind: the browser lists the new kind.
    v->ListaTpos->setCurrentIndex(0);
    // NoUpdate makes the row current without selecting it; the change goes by the current row.
    v->Grid->selectionModel()->setCurrentIndex(v->Data->index(v->Data->FilaDe(1), 0),
                                               QItemSelectionModel::NoUpdate);
    alAbrirse([](QDialog *d) {
        auto *e = qobject_cast<EditIntv *>(d);
        EXPECT_EQ(e->Pick->date(), QDate(2024, 3, 11));
        // Position 1 is kind 2. The start stays on Monday 11 March and the end is worked out anew
        // as Sunday the 17th at 23:59:59.
        e->ListaTpos->setCurrentIndex(1);
        e->SalvBoton->click();
    });
    v->Modifo->click();
    EXPECT_EQ(v->ListaTpos->currentIndex(), 2);
    EXPECT_EQ(filas(u"SELECT TIPO, Fecha1, FechaF FROM COLUMNA WHERE LINK = 1"_s),
              QStringList{u"2|2024-03-11T00:00:00.000|2024-03-17T23:59:59.000"_s});
}

// Each kind shows its own pickers, and all of them write the start into dia1, even while that box
// is hidden. That is why the test reads dia1 after each step.
TEST_F(EditorPeriodos, LosSelectoresPonenElInicio)
{
    EditIntv *e = nuevo();
    e->ListaTpos->setCurrentIndex(2);
    EXPECT_TRUE(e->LstMeses->isVisible());
    EXPECT_TRUE(e->txAnio->isVisible());
    EXPECT_FALSE(e->Pick->isVisible());
    EXPECT_EQ(e->LstMeses->currentIndex(), 0);
    EXPECT_EQ(e->LstMeses->count(), 12);
    // Position 4 counts from zero, so it is May, and the start goes to the 1st of that month.
    e->LstMeses->setCurrentIndex(4);
    EXPECT_EQ(e->dia1->text(), u"01/05/2024"_s);
    // A year typed or spun starts the period on 1 January.
    e->UpDn->setValue(2025);
    EXPECT_EQ(e->txAnio->text(), u"2025"_s);
    EXPECT_EQ(e->dia1->text(), u"01/01/2025"_s);
    // Changing the month keeps the year 2025 just set, whereas changing the year sends the month
    // back to January.
    e->LstMeses->setCurrentIndex(2);
    EXPECT_EQ(e->dia1->text(), u"01/03/2025"_s);
    e->txAnio->setText(u"2026"_s);
    // The year box and the spin buttons follow each other in both directions.
    EXPECT_EQ(e->UpDn->value(), 2026);
    EXPECT_EQ(e->dia1->text(), u"01/01/2026"_s);

    // Kind 5: both dates typed.
    e->ListaTpos->setCurrentIndex(4);
    EXPECT_TRUE(e->dia1->isVisible() && e->Diaf->isVisible());
    EXPECT_FALSE(e->LstMeses->isVisible() || e->txAnio->isVisible());
    // An end equal to the start is refused as an empty period.
    e->Diaf->setText(e->dia1->text());
    e->SalvBoton->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10338));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbCritical);
    EXPECT_TRUE(guion.preguntas()[0].titulo.isEmpty());
    e->dia1->setText(u"no es fecha"_s);
    // Text that is no date gets a message of its own. After either refusal the editor stays open
    // and nothing is stored.
    e->SalvBoton->click();
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[1].texto, GLOB740::CargaTexto(10334));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 0);
    delete e;
}

// The group's operator columns, not the OPERS table, decide who is listed: 9 has no row there and
// still appears, with a blank name.
TEST_F(EditorPeriodos, ElGrupoLlenaSusListasYElPluVaConSuCodigo)
{
    db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (7, 'ANA')"_s);
    db.Execute(u"UPDATE GRUPOS SET OP01_C = 7, OP02_C = 9 WHERE CODGPO = 2"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 4, 'Quesos')"_s);
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (2, 20, 'JAMON'), "
               "(2, 5, 'CHORIZO')"_s);
    EditIntv *e = nuevo();
    EXPECT_EQ(e->LstGrupos->count(), 2);
    EXPECT_EQ(e->LstGrupos->currentIndex(), -1);
    EXPECT_TRUE(e->TpoTot[0]->isChecked());
    EXPECT_FALSE(e->frmPLU->isVisible());
    EXPECT_TRUE(e->TpoTot[5]->isVisible()); // Spanish

    elegirGrupo(e, 2);
    EXPECT_EQ(e->lstOps->count(), 2);
    // The code is padded to four digits and followed by two spaces and the name; departments use
    // two digits.
    EXPECT_EQ(e->lstOps->itemText(0), u"0007  ANA"_s);
    EXPECT_EQ(e->lstOps->itemText(1), u"0009  "_s);
    EXPECT_EQ(e->lstCru->count(), 2);
    EXPECT_EQ(e->lstDep->itemText(0), u"04  Quesos"_s);
    EXPECT_EQ(e->lstPLU->count(), 2);

    e->TpoTot[1]->setChecked(true);
    EXPECT_TRUE(e->frmPLU->isVisible());
    EXPECT_FALSE(e->frmOpe->isVisible());
    e->cdPLU->setText(u"20"_s);
    // Box and list follow each other: typing 20 selects JAMON, and picking the first entry writes
    // its code, 5, padded to seven digits. That entry was inserted last, so the list has an order
    // of its own.
    EXPECT_EQ(e->lstPLU->currentText(), u"JAMON"_s);
    e->lstPLU->setCurrentIndex(0);
    EXPECT_EQ(e->cdPLU->text(), u"0000005"_s);
    e->cdPLU->setText(u"77"_s);
    // A code that isn't in the list clears the selection, so no name is left beside a code it
    // doesn't belong to.
    EXPECT_EQ(e->lstPLU->currentIndex(), -1);
    delete e;
}

// Two refusals in turn: first no group is chosen, then the hour is 24, one past the last valid
// one.
TEST_F(EditorPeriodos, UnaEntradaRechazadaAvisaYNoTocaNada)
{
    db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (7, 'ANA')"_s);
    db.Execute(u"UPDATE GRUPOS SET OP01_C = 7 WHERE CODGPO = 1"_s);
    EditIntv *e = nuevo();
    e->txCon->setText(u"3"_s);
    e->SubsTot->click();
    elegirGrupo(e, 1);
    e->TpoTot[5]->setChecked(true);
    e->lstCru->setCurrentIndex(0);
    e->txCru->setText(u"24"_s);
    e->AcumTot->click();
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10771));
    EXPECT_EQ(guion.preguntas()[1].texto, GLOB740::CargaTexto(10776));
    EXPECT_EQ(guion.preguntas()[1].estilo, Dialogos::vbCritical);
    EXPECT_EQ(guion.preguntas()[1].titulo, e->windowTitle());
    // The typed values stay in place after a refusal, so only the wrong one has to be corrected.
    EXPECT_EQ(e->txCon->text(), u"3"_s);
    EXPECT_TRUE(e->Pendientes().Vacias());

    // Accepted: kept for the save, the values emptied, the frame flashes.
    e->txCru->setText(u"23"_s);
    e->SubsTot->click();
    ASSERT_EQ(e->Pendientes().Lista(21).size(), 1);
    // SubsTot stores the quantity with its sign changed: the 3 typed is kept as -3.
    EXPECT_EQ(e->Pendientes().Lista(21)[0].Con, -3);
    EXPECT_EQ(e->Pendientes().Lista(21)[0].Hora, 23);
    EXPECT_TRUE(e->txCon->text().isEmpty());
    EXPECT_TRUE(e->tim->isActive());
    delete e;
}

// Unwanted characters are dropped one by one as they are typed, and the rest stays: "1a,2" leaves
// 12 in a box of whole numbers. The amount admits the comma only in a currency with decimals, so
// currency 0 turns 2,35 into 235.
TEST_F(EditorPeriodos, LasCajasDeValoresSoloAdmitenNumeros)
{
    struct Caso
    {
        int moneda;
        int caja; // 0 txCon, 1 txPes, 2 txImp, 3 txHora
        QString tecleado, queda;
    };
    const Caso casos[] = {
        {1, 2, u"2,35"_s, u"2,35"_s},
        {0, 2, u"2,35"_s, u"235"_s},
        {1, 1, u"1,5"_s, u"1,5"_s},
        {1, 0, u"1a,2"_s, u"12"_s},
        {1, 3, u"1.2x"_s, u"12"_s},
    };
    EditIntv *e = nuevo();
    // The order must match the box numbers in Caso.
    const std::array<QLineEdit *, 4> cajas{e->txCon, e->txPes, e->txImp, e->txHora};
    for (const Caso &c : casos) {
        // The currency changes while the editor is already open, and the box has to obey it from
        // the next key.
        GLOB740::ixMonedaNativa = quint8(c.moneda);
        QLineEdit *caja = cajas[std::size_t(c.caja)];
        caja->clear();
        // Real key events are needed, since setText wouldn't pass through the key filter.
        QTest::keyClicks(caja, c.tecleado);
        EXPECT_EQ(caja->text(), c.queda) << c.moneda << " " << c.caja;
    }
    delete e;
}

// Only the cancel button asks, and only when there are pending entries. A refused question keeps
// both the window and the entries.
TEST_F(EditorPeriodos, CancelarConEntradasPregunta)
{
    EditIntv *e = nuevo();
    QPointer<EditIntv> vivo(e);
    // The editor is read and shown again after closing, so it must not delete itself.
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    entradaPlu(e, u"10"_s, u"2"_s);
    ASSERT_FALSE(e->Pendientes().Vacias());

    guion.responder(Dialogos::vbCancel);
    e->Tiro->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10777));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbOKCancel + Dialogos::vbExclamation);
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->Pendientes().Vacias());

    guion.responder(Dialogos::vbOK);
    e->Tiro->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), QDialog::Rejected);

    // Closed by its frame: no question.
    e->show();
    e->close();
    EXPECT_FALSE(e->isVisible());
    // Still two questions: closing by the frame added none, and the entries were dropped without
    // being written.
    EXPECT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(valor(u"SELECT count(*) FROM TOTPLU"_s).toInt(), 0);
    delete e;

    // Nothing typed: closes at once.
    e = nuevo();
    // This editor kept WA_DeleteOnClose, so it needs no delete.
    e->Tiro->click();
    EXPECT_EQ(guion.preguntas().size(), 2);
}

// The period and its totals are saved all together or not at all. A failure keeps the pending
// entries, so the user can save again without typing them anew.
TEST_F(EditorPeriodos, UnaGrabacionFallidaGuardaLasEntradasParaReintentar)
{
    EditIntv *e = nuevo();
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    e->ListaTpos->setCurrentIndex(0);
    e->Pick->setDate(QDate(2024, 3, 15));
    entradaPlu(e, u"10"_s, u"2"_s);
    entradaPlu(e, u"11"_s, u"1"_s);
    // Rejects only code 11, so the period and code 10 may already have been written when the error
    // comes. The empty tables below show that those were undone too.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE INSERT ON TOTPLU WHEN NEW.CODI = 11 BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    e->SalvBoton->click();
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_TRUE(e->isVisible());
    // Both entries must remain, not just the rejected one, since neither was stored.
    EXPECT_EQ(e->Pendientes().Lista(16).size(), 2);
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT count(*) FROM TOTPLU"_s).toInt(), 0);

    db.Execute(u"DROP TRIGGER rechazo"_s);
    e->SalvBoton->click();
    EXPECT_FALSE(e->isVisible());
    // The second attempt writes each entry once, and the period gets number 1, with no trace of
    // the failed one.
    EXPECT_EQ(filas(u"SELECT LINK, CODI, CON FROM TOTPLU ORDER BY CODI"_s),
              (QStringList{u"1|10|2"_s, u"1|11|1"_s}));
    delete e;
}

} // namespace
