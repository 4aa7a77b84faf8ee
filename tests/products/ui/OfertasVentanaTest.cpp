// The offers browser, the deletion question and the new-offer entry on a
// database with three groups in section 1 and one in section 2.

#include "BasePLUs.h"

#include "BrowOfer.h"
#include "BrowOferIf.h"
#include "CeldasRecortadas.h"
#include "Espera.h"
#include "Modal.h"
#include "MsgBorrOf.h"
#include "NavegadorRegistros.h"
#include "NvaOfr.h"
#include "Ofertas.h"
#include "PrnOfer.h"
#include "RejillaEditable.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Replaces the groups of the base fixture with four known ones, so that an offer made for all
// groups of section 1 must reach 11, 12 and 13 and never 21. PLUs 5, 6 and 7 are named P5, P6 and
// P7.
class OfertasVentana : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        db.Execute(u"DELETE FROM GRUPOS"_s);
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES "
                   "(11, 'A', 1, 1), (12, 'B', 1, 1), (13, 'C', 4, 1), (21, 'D', 1, 2)"_s);
        for (qint32 c : {5, 6, 7})
            plu(1, c, u"P%1"_s.arg(c), 100 * c);
    }
    void TearDown() override
    {
        // A test may have closed the browser already, which leaves this pointer null. Otherwise it
        // is closed and waited for, so that the next test doesn't get the same instance with its
        // filters and children.
        if (b) {
            b->Salir_Click();
            esperarHasta([this] { return b.isNull(); }, 2000);
        }
        BasePLUs::TearDown();
    }
    // ini and fin are days of March 2026, and 0 means no date. The section is always 1 and the
    // first price 50, shown as 0,50.
    void oferta(int grupo, qint32 codigo, int ini = 0, int fin = 0)
    {
        Ofertas::Escribir(db,
                          grupo,
                          1,
                          codigo,
                          {50, 0, 0},
                          ini ? Ofertas::ValorFecha(QDate(2026, 3, ini)) : QVariant(),
                          fin ? Ofertas::ValorFecha(QDate(2026, 3, fin)) : QVariant());
    }
    void abrir()
    {
        b = BrowOfer::Instancia();
        // Keeps the browser's timed work out of the test, so the list changes when the test makes
        // it change.
        b->timer->stop();
        b->show();
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    }
    // Each row reads group/code, first price and day of the start date: "11/6 50 3" is PLU 6 in
    // group 11 at 0,50 from the 3rd. An offer without a start date ends in 0, the day of an
    // invalid QDate.
    QStringList filas()
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(
            u"SELECT GRUPO, CODIGO, PRECIO_0, FECHA_INI FROM OFERTAS ORDER BY CODIGO, GRUPO"_s);
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1/%2 %3 %4"_s.arg(rs[u"GRUPO"].toInt())
                     .arg(rs[u"CODIGO"].toInt())
                     .arg(rs[u"PRECIO_0"].toInt())
                     .arg(Ofertas::Dia(rs[u"FECHA_INI"].Value()).day());
        return r;
    }

    QPointer<BrowOfer> b;
};

TEST_F(OfertasVentana, BorrarUnaOfertaSoloDeEsteGrupo)
{
    oferta(11, 5);
    oferta(11, 6);
    abrir();
    EXPECT_EQ(b->windowTitle(), u"Ofertas"_s);
    EXPECT_TRUE(b->frmsec->isVisibleTo(b));
    EXPECT_EQ(b->dbG->Caption(), u"0011  A"_s);
    ASSERT_EQ(b->Lista()->rowCount(), 2);
    EXPECT_EQ(b->Lista()->item(0, BrowOfer::ColPrecio0)->text(), u"0,50"_s);
    // Codes and dates show whole in the grid's font.
    EXPECT_EQ(
        CeldasRecortadas(b->Grid, {BrowOfer::ColCodigo, BrowOfer::ColDesde, BrowOfer::ColHasta}),
        QStringList());
    b->Grid->selectRow(0);
    // The question is modal and opens within the click on Borro, so its handler must be in place
    // before.
    alAbrirse([](QDialog *d) {
        auto *m = qobject_cast<MsgBorrOf *>(d);
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->opSolo->isVisibleTo(m)) << "found only here: no options";
        EXPECT_EQ(m->lbSel->text(), u"Ha seleccionado una oferta..."_s);
        EXPECT_EQ(m->lbBorr->text(), u"Va a eliminar una Oferta: ¿Seguro?"_s);
        m->Acepto->click();
    });
    b->Borro->click();
    // Row 0 was the offer for PLU 5, so the one for 6 is what remains in the table and in the
    // list.
    EXPECT_EQ(filas(), (QStringList{u"11/6 50 0"_s}));
    EXPECT_EQ(b->Lista()->rowCount(), 1);
}

TEST_F(OfertasVentana, FechasYCodigoSinPLU)
{
    oferta(11, 5);
    oferta(11, 6, 3, 20);
    abrir();
    ASSERT_EQ(b->Lista()->rowCount(), 2);
    // Tabbing from one date box to the other refreshes nothing; leaving the
    // pair refreshes once.
    b->TxtF1->setFocus();
    QTest::keyClicks(b->TxtF1, u"1/3/2026"_s);
    b->TxtFf->setFocus();
    // Still two rows although a date has been typed: the change is merely noted in FiltroCambiado
    // until the focus leaves both boxes.
    EXPECT_EQ(b->Lista()->rowCount(), 2);
    EXPECT_TRUE(b->FiltroCambiado);
    b->Grid->setFocus();
    // From 1 March on, the offer for PLU 6 stays, and the one without dates drops out of the list.
    // The text is also rewritten with two-digit day and month.
    EXPECT_EQ(b->Lista()->rowCount(), 1);
    EXPECT_EQ(b->TxtF1->text(), u"01/03/2026"_s);
    b->TxtFf->setFocus();
    QTest::keyClicks(b->TxtFf, u"no es fecha"_s);
    b->Grid->setFocus();
    // Text that isn't a date is wiped when the focus leaves the pair.
    EXPECT_TRUE(b->TxtFf->text().isEmpty());

    // A code with no PLU: "¡Error!", nothing saved.
    b->Grid->setCurrentIndex(b->Grid->model()->index(0, BrowOfer::ColCodigo));
    b->Grid->edit(b->Grid->currentIndex());
    auto *e = qobject_cast<QLineEdit *>(b->Grid->indexWidget(b->Grid->currentIndex()));
    ASSERT_TRUE(e);
    e->setText(u"999"_s);
    b->Grid->terminarEdicion();
    // Closing the editor only leaves the row pending; the code is looked up when the row is
    // confirmed.
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(b->Lista()->item(0, BrowOfer::ColNombre)->text(), u"¡Error!"_s);
    // The changes are dropped through the event loop, after the refusal. Until it runs, the row
    // still shows the error in the name column, as checked just above.
    QCoreApplication::processEvents();
    EXPECT_EQ(b->Grid->filaPendiente(), -1) << "the row's changes are dropped";
    EXPECT_EQ(filas(), (QStringList{u"11/5 50 0"_s, u"11/6 50 3"_s}));

    // A pasted price that is no number: 10050; a good one clears enviado.
    db.Execute(u"UPDATE OFERTAS SET enviado = 1"_s);
    b->Grid->setCurrentIndex(b->Grid->model()->index(0, BrowOfer::ColPrecio0));
    b->Grid->edit(b->Grid->currentIndex());
    e = qobject_cast<QLineEdit *>(b->Grid->indexWidget(b->Grid->currentIndex()));
    ASSERT_TRUE(e);
    e->setText(u"1,25"_s);
    b->Grid->terminarEdicion();
    EXPECT_TRUE(b->Grid->confirmarFila());
    // 1,25 is stored as 125. The offer for PLU 6 is at index 1 here because filas() reads the
    // whole table, not the filtered list.
    EXPECT_EQ(filas().at(1), u"11/6 125 3"_s);
    EXPECT_FALSE(valor(u"SELECT enviado FROM OFERTAS WHERE CODIGO = 6"_s).toBool());
}

TEST_F(OfertasVentana, NuevaOfertaEnTodosLosGrupos)
{
    // This offer in group 12 is the one the save below will run into.
    oferta(12, 5, 1, 2);
    abrir();
    b->NuevaOf->click();
    b->NuevaOf->click();
    EXPECT_EQ(b->NumHijos, 1);
    QPointer<NvaOfr> n;
    int ventanas = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<NvaOfr *>(w)) {
            n = v;
            ++ventanas;
        }
    ASSERT_EQ(ventanas, 1) << "a second click opens no second window";
    EXPECT_TRUE(n->todos->isChecked());
    EXPECT_TRUE(n->LblGrp->text().isEmpty());
    EXPECT_EQ(n->LblCS->text(), u"001"_s);

    // Saving without a code must stop at the message. It stays in the script's record as question
    // 0, so the overwrite question comes second.
    n->SalvBoton->click();
    EXPECT_EQ(guion.textos().value(0), u"No se ha entrado un código de artículo"_s);
    n->Entra->setText(u"5"_s);
    EXPECT_EQ(n->Nombrex->text(), u"P5"_s);
    n->Precio1->setText(u"0,75"_s);
    n->Fecha_1->setText(u"10/03/2026"_s);
    // The answer is queued before the click, because the save asks in the middle of its run
    // through the groups.
    guion.responder(Dialogos::vbCancel);
    n->SalvBoton->click();
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas().at(1).texto,
              u"En Grupo Nº: 0012 ya hay una oferta para este artículo: \n¿Desea reescribirla?"_s);
    // Cancel skips group 12 alone, which keeps its 0,50 from the 1st. Groups 11 and 13 get the new
    // offer at 0,75 from the 10th.
    EXPECT_EQ(filas(), (QStringList{u"11/5 75 10"_s, u"12/5 50 1"_s, u"13/5 75 10"_s}));
    EXPECT_EQ(n->Fecha_1->text(), u"10/03/2026"_s) << "the dates survive a save";
    EXPECT_TRUE(n->Entra->text().isEmpty());
    EXPECT_TRUE(n->Precio1->text().isEmpty());
    // The browser stands on group 11, so it shows one of the two offers just written.
    EXPECT_EQ(b->Lista()->rowCount(), 1) << "the browser lists the new offer";

    // By name: the first name from the text on; beyond the last, nothing.
    n->PorNom->setChecked(true);
    // By name the text is a starting point in name order and the code is filled in from the match.
    // Nothing sorts at or after ZZ, so that search finds no PLU.
    n->Entra->setText(u"P6"_s);
    EXPECT_EQ(n->Codigox->text(), u"0000006"_s);
    n->Entra->setText(u"ZZ"_s);
    EXPECT_FALSE(n->PLUEncontrado);
    n->close();
    // Closing the window gives back its place in the count of children.
    EXPECT_EQ(b->NumHijos, 0);
}

// The listing opens with the browser's filter texts, tells the browser it is
// open, and goes when the browser closes.
TEST_F(OfertasVentana, ListadoConElBrowser)
{
    PrnOfer::Registrar();
    abrir();
    b->TxtF1->setText(u"01/03/2026"_s);
    b->Imprimo->click();
    // The listing is a top-level window of its own, so it is found by going through them.
    QPointer<PrnOfer> p;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<PrnOfer *>(w))
            p = v;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->FchDes->text(), u"01/03/2026"_s);
    EXPECT_TRUE(b->ListadoAbierto);
    b->Salir_Click();
    // Hidden is enough here: the listing may be closed before it is actually deleted.
    EXPECT_TRUE(esperarHasta([&] { return p.isNull() || !p->isVisible(); }, 2000));
}

} // namespace
