// The label format editor on a database in a temporary folder: the two
// modes, renumbering and deleting formats with the scales' slots, saving,
// the questions before a format is left, text sets and the clipboard.
#include "EdiEtqu.h"

#include "BaseEtiquetas.h"
#include "CampoEtq.h"
#include "EdiCampo.h"
#include "EdiTxtFi.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Glob740Varios.h"
#include "Guion.h"
#include "LienzoEtiqueta.h"
#include "ListaJuegos.h"
#include "Modal.h"
#include "ModeloEtiquetas.h"
#include "RejillaEditable.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Etiquetas;
using namespace Qt::StringLiterals;

namespace {

// Drives the editor window against real rows: a test inserts formats and scales, opens the window,
// works its buttons, grid and canvas, and then compares the tables, the canvas text and the
// messages the script recorded. The window has a list mode, where the current row's format is on
// the canvas, and a new-format mode, where the number is typed in a box. Answers are queued with
// responder before the step that asks, and used in that order. The helpers that read the window
// use the pointer set by abrir, so abrir comes first.
const QString kCrLf = u"\r\n"_s;
// The first line carries the label's width in its third to fifth digits, here 191. The field line
// is kind 01 at x 020, y 020.
const QString kPeso = u"001910000000000\r\n010200200140000\r\n"_s;
// Width 180 and a rectangle, kind 15, from (005, 060) to (100, 090) with thickness 1.
const QString kDos = u"001800000000000\r\n150050601000901\r\n"_s;
const QString kTres = u"001910000000000\r\n070100300140000\r\n"_s;

class Editor : public BaseEtiquetas
{
protected:
    // Runs before the fixture's members are destroyed, so the window goes while the database, the
    // script and the folder still exist. Deleting a null pointer does nothing.
    void TearDown() override { delete EdiEtqu::Existente(); }

    void formato(int numero, const QString &campos, const QVariant &juego = {})
    {
        db.Execute(u"INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (?, ?, ?)"_s,
                   {numero, campos, juego});
    }
    void balanza(int grupo, int numero, std::initializer_list<std::pair<int, int>> ranuras)
    {
        // The scale is inserted first and its slots are then set one at a time. A column name
        // cannot be a bound parameter, so the slot number is put into the SQL text, while the
        // values are bound.
        db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, TIPO) VALUES (?, ?, 1)"_s, {grupo, numero});
        for (const auto &[n, etq] : ranuras)
            db.Execute(u"UPDATE BZAS SET ETQ%1 = ? WHERE SUGPO = ? AND NMBZA = ?"_s.arg(n),
                       {etq, grupo, numero});
    }
    // Every slot of every scale, "grupo/numero:ETQn=v" for the ones not Null.
    QStringList ranuras()
    {
        QStringList l;
        // Sorted by group and number, with the slots in rising order inside, so that a whole list
        // can be compared with a fixed one.
        Recordset rs = db.OpenRecordset(u"SELECT * FROM BZAS ORDER BY SUGPO, NMBZA"_s);
        for (; !rs.Eof(); rs.MoveNext())
            for (int n = 11; n <= 20; ++n)
                if (!rs[u"ETQ%1"_s.arg(n)].isNull())
                    l << u"%1/%2:ETQ%3=%4"_s.arg(rs[u"SUGPO"].toInt())
                             .arg(rs[u"NMBZA"].toInt())
                             .arg(n)
                             .arg(rs[u"ETQ%1"_s.arg(n)].toInt());
        return l;
    }
    QStringList numeros()
    {
        QStringList l;
        // Ordered by _rowid_, the order of insertion, and not by number: after 1 becomes 9 the
        // result is 9, 2, which shows that the row was changed in place.
        Recordset rs = db.OpenRecordset(u"SELECT NUMETQ FROM ETIQUETAS ORDER BY _rowid_"_s);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs[0].toString();
        return l;
    }
    QString columna(int numero, const QString &nombre)
    {
        Recordset rs =
            db.OpenRecordset(u"SELECT %1 FROM ETIQUETAS WHERE NUMETQ = ?"_s.arg(nombre), {numero});
        // The marker tells a row that is not there from one whose column is empty.
        return rs.Eof() ? u"(none)"_s : rs[0].toString();
    }

    EdiEtqu *abrir()
    {
        w = EdiEtqu::Instancia();
        w->show();
        return w;
    }
    // Gives -1 when the list has no current row.
    int fila() const
    {
        const QModelIndex i = w->ListaEtq->currentIndex();
        return i.isValid() ? i.row() : -1;
    }
    void irA(int f) { w->ListaEtq->setCurrentIndex(w->ListaEtq->model()->index(f, 0)); }
    QString campos() const
    {
        QString t;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(w->Marco->Lista.TextoCampos(t));
        return t;
    }
    // Types over the number of the current row and writes the row.
    bool renumerar(const QString &numero)
    {
        // Goes through the grid's own editor: open it on the current cell, replace its text, end
        // the edit, then confirm the row. False means that no editor opened or that the row was
        // refused.
        RejillaEditable *g = w->ListaEtq;
        g->edit(g->currentIndex());
        auto *ed = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
        if (!ed)
            return false;
        ed->setText(numero);
        g->terminarEdicion();
        return g->confirmarFila();
    }

    EdiEtqu *w = nullptr;
};

} // namespace

TEST_F(Editor, AnEmptyTableOpensANewFormatAndItsFirstSaveShowsTheList)
{
    abrir();
    EXPECT_FALSE(w->ModoLista);
    EXPECT_FALSE(w->ListaEtq->isVisible());
    EXPECT_TRUE(w->NmNuevo->isVisible());

    w->MnOtr[3]->trigger(); // a rectangle
    EXPECT_TRUE(w->Marco->Lista.Modificado);
    // No number has been entered yet, so saving stops at message 10509 and the editor stays in
    // new-format mode.
    w->Grabar->click();
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10509)});
    EXPECT_FALSE(w->ModoLista);

    w->NmNuevo->setText(u"7"_s);
    w->Grabar->click();
    EXPECT_TRUE(w->ModoLista);
    EXPECT_TRUE(w->ListaEtq->isVisible());
    EXPECT_EQ(fila(), 0);
    EXPECT_FALSE(w->Marco->Lista.Modificado);
    EXPECT_EQ(numeros(), QStringList{u"7"_s});
    // The new rectangle as stored: corners (000, 005) and (100, 030), thickness 1, on a label 191
    // wide.
    EXPECT_EQ(columna(7, u"CAMPOS"_s), u"001910000000000\r\n150000051000301\r\n"_s);

    // The same number again from a new format: the database's message, and
    // the new format stays on the canvas.
    w->NwEtq->click();
    w->MnCpo[1]->trigger();
    w->NmNuevo->setText(u"7"_s);
    guion.responder(Dialogos::vbOK);
    w->Grabar->click();
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10012));
    EXPECT_FALSE(w->ModoLista);
    EXPECT_EQ(w->Marco->Lista.NumCampos(), 1);
    // A number that is no number: the database's message too.
    w->NmNuevo->setText(u"siete"_s);
    guion.responder(Dialogos::vbOK);
    w->Grabar->click();
    // One message for each refused save: no number, a number in use, and a text that is no number.
    EXPECT_EQ(guion.preguntas().size(), 3);
    EXPECT_FALSE(w->ModoLista);
    EXPECT_EQ(numeros(), QStringList{u"7"_s});
}

TEST_F(Editor, RenumberingMovesExactlyTheMatchingSlotsOfEveryScale)
{
    formato(1, kPeso);
    formato(2, kDos);
    balanza(1, 1, {{11, 1}, {12, 2}, {20, 1}});
    // Slot 16 holds 3, a number no format here has, so it must come through the renumbering
    // unchanged.
    balanza(2, 3, {{15, 1}, {16, 3}});
    abrir();
    ASSERT_EQ(fila(), 0);
    EXPECT_EQ(campos(), kPeso);

    // Format 1 is named by slots 11 and 20 of scale 1/1 and slot 15 of scale 2/3. Those three must
    // become 9 and the other two stay.
    ASSERT_TRUE(renumerar(u"9"_s));
    EXPECT_EQ(numeros(), (QStringList{u"9"_s, u"2"_s}));
    EXPECT_EQ(ranuras(),
              (QStringList{u"1/1:ETQ11=9"_s,
                           u"1/1:ETQ12=2"_s,
                           u"1/1:ETQ20=9"_s,
                           u"2/3:ETQ15=9"_s,
                           u"2/3:ETQ16=3"_s}));

    // To a number that exists: 10012, neither the row nor a slot moves.
    const QStringList antes = ranuras();
    guion.responder(Dialogos::vbOK);
    EXPECT_FALSE(renumerar(u"2"_s));
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10012));
    EXPECT_EQ(numeros(), (QStringList{u"9"_s, u"2"_s}));
    EXPECT_EQ(ranuras(), antes);
    // The list shows the number the row still holds, not the refused one.
    EXPECT_EQ(w->ListaEtq->model()->index(0, 0).data().toString(), u"9"_s);
    // No row is left waiting to be written, so the refused edit cannot come up again on the next
    // move.
    EXPECT_EQ(w->ListaEtq->filaPendiente(), -1);
}

TEST_F(Editor, DeletingAFormatAsksClearsItsSlotsAndLoadsTheNeighbour)
{
    formato(1, kPeso);
    formato(2, kDos);
    formato(3, kTres);
    balanza(1, 1, {{11, 2}, {12, 3}});
    abrir();

    // Cancel: nothing changes.
    irA(1);
    guion.responder(Dialogos::vbCancel);
    w->Borrar->click();
    EXPECT_EQ(numeros(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(ranuras().size(), 2);

    // A middle row: the next one is loaded.
    guion.responder(Dialogos::vbOK);
    w->Borrar->click();
    EXPECT_EQ(numeros(), (QStringList{u"1"_s, u"3"_s}));
    // Slot 11 named the deleted format and is Null now, which ranuras leaves out; slot 12 names
    // format 3 and stays.
    EXPECT_EQ(ranuras(), QStringList{u"1/1:ETQ12=3"_s});
    // The row index is still 1, but format 3 has moved up into it.
    EXPECT_EQ(fila(), 1);
    EXPECT_EQ(campos(), kTres);

    // The last row: the previous one is loaded.
    guion.responder(Dialogos::vbOK);
    w->Borrar->click();
    EXPECT_EQ(numeros(), QStringList{u"1"_s});
    EXPECT_EQ(fila(), 0);
    EXPECT_EQ(campos(), kPeso);
    EXPECT_TRUE(ranuras().isEmpty());

    // The only row: new-format mode with its fields still on the canvas.
    guion.responder(Dialogos::vbOK);
    w->Borrar->click();
    EXPECT_TRUE(numeros().isEmpty());
    EXPECT_FALSE(w->ModoLista);
    EXPECT_EQ(campos(), kPeso);
    // The question came four times: the cancelled attempt and the three deletions.
    EXPECT_EQ(guion.textos().count(GLOB740::CargaTexto(10510)), 4);
}

TEST_F(Editor, ThirtyFieldsRefuseANewOneWithoutAMenu)
{
    abrir();
    for (int i = 0; i < 30; ++i)
        w->MnCpo[1]->trigger();
    // A guard: the refusal below means something just when the format really holds thirty fields.
    ASSERT_EQ(w->Marco->Lista.NumCampos(), 30);
    w->NvoCpo->click();
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10486)});
    EXPECT_FALSE(w->MnuTpo->isVisible());
    // Compared with the language flag instead of a fixed value, so the check holds in either case.
    EXPECT_EQ(w->MnCpo[14]->isVisible(), GLOB740::EsEspanol);
}

TEST_F(Editor, ANewFormatStartedOverAsksNothingAndClosingAsksOnlyWhenChanged)
{
    formato(1, kPeso);
    abrir();
    w->NwEtq->click();
    EXPECT_FALSE(w->ModoLista);
    // A format just started is its header line alone, with the width of 191 and no fields.
    EXPECT_EQ(campos(), u"001910000000000\r\n"_s);
    w->MnOtr[1]->trigger();
    w->NwEtq->click(); // discarded without a question
    EXPECT_EQ(w->Marco->Lista.NumCampos(), 0);
    EXPECT_TRUE(guion.textos().isEmpty());

    w->MnOtr[2]->trigger();
    guion.responder(Dialogos::vbCancel);
    // QWidget::close returns false when the window refuses to close, which is what Cancel must
    // bring about.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10512)});
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(w->close());
}

TEST_F(Editor, EveryEditMarksTheFormatChanged)
{
    formato(1, kPeso);
    formato(2, kDos);
    abrir();
    // Runs one edit on format 1, leaves the row and answers No. The edit is dropped, so the next
    // call finds format 1 unchanged and the flag down again. The ASSERT leaves just this lambda,
    // not the test.
    const auto preguntaAlSalir = [this](std::function<void()> editar) {
        irA(0);
        ASSERT_FALSE(w->Marco->Lista.Modificado);
        editar();
        EXPECT_TRUE(w->Marco->Lista.Modificado);
        guion.responder(Dialogos::vbNo);
        irA(1);
        EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10514));
        EXPECT_EQ(campos(), kDos);
    };
    // A pasted format.
    QGuiApplication::clipboard()->setText(kTres + kCrLf + u"KW:"_s);
    preguntaAlSalir([this] { w->Pegar->click(); });
    // A field from the menu of text fields.
    preguntaAlSalir([this] { w->MnCpo[2]->trigger(); });
    // PESO made TARA in the dialog: the same box.
    preguntaAlSalir([this] {
        alAbrirse([](QDialog *d) {
            auto *e = static_cast<EdiCampo *>(d);
            e->LsTpo->setCurrentIndex(Tara - 1);
            e->OkEdit->click();
        });
        // EditarCampo works on the selected control, so the selection is set first. It opens the
        // dialog, where the action registered above makes the change.
        w->Marco->CtlSel = w->Marco->ControlDe(0);
        w->Marco->EditarCampo();
        EXPECT_EQ(w->Marco->Lista.Campo(0).Tipo, Tara);
    });
    // Nothing was saved.
    EXPECT_EQ(columna(1, u"CAMPOS"_s), kPeso);
}

TEST_F(Editor, AKindChangeIntoAFullPoolIsRefusedBeforeAnythingGoes)
{
    abrir();
    // Four fields fill the pool of the barcode kind. With the text field the format has five, far
    // from thirty, so the refusal comes from the pool and not from the total.
    for (int i = 0; i < 4; ++i)
        w->MnOtr[1]->trigger();
    w->MnCpo[1]->trigger();
    const QString antes = campos();
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<EdiCampo *>(d);
        e->LsTpo->setCurrentIndex(CodigoBarras - 1);
        e->OkEdit->click();
    });
    // Index 4 is the fifth field, the text added last.
    w->Marco->CtlSel = w->Marco->ControlDe(4);
    w->Marco->EditarCampo();
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10486)});
    // The old field must still be there: had it been removed before the pool was checked, the
    // canvas text would differ.
    EXPECT_EQ(campos(), antes);
}

TEST_F(Editor, SavingAfterYesThenCancellingTheRemovalStaysOnTheRow)
{
    formato(1, kPeso);
    formato(2, kDos);
    abrir();
    // Written straight into the record, past the mouse code, so the changed flag is raised by hand
    // on the next line.
    w->Marco->Lista.Campo(0).X = -5; // dragged past the left edge
    w->Marco->Lista.Modificado = true;
    // Yes answers whether to save and Cancel whether to remove the field outside the label. The
    // second answer undoes the whole move: the row, the field at -5 and the stored text stay.
    guion.responder(Dialogos::vbYes).responder(Dialogos::vbCancel);
    irA(1);
    EXPECT_EQ(guion.textos(),
              (QStringList{GLOB740::CargaTexto(10514), GLOB740::CargaTexto(10513)}));
    EXPECT_EQ(fila(), 0);
    EXPECT_EQ(w->ListaEtq->filaPendiente(), -1);
    EXPECT_EQ(w->Marco->Lista.Campo(0).X, -5);
    EXPECT_EQ(columna(1, u"CAMPOS"_s), kPeso);
}

TEST_F(Editor, ATextSetChosenForANewFormatIsStoredWithItAndNoOtherRow)
{
    formato(1, kPeso, u"A"_s);
    db.Execute(u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES ('B', 'uno')"_s);
    abrir();
    EXPECT_EQ(w->lbTxt->text(), u"A");
    w->NwEtq->click();
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<EdiTxtFi *>(d);
        e->LstNoms->setBoundText(u"B"_s);
        e->Acepto->click();
    });
    w->JueTxt->click();
    EXPECT_EQ(w->lbTxt->text(), u"B");
    // Text 21 is the first line of the set, so reading it shows that the lines were loaded along
    // with the code.
    EXPECT_EQ(GLOB740::TextoFijo(21, w->Marco->Lista.JuegoTextos), u"uno");
    w->NmNuevo->setText(u"5"_s);
    w->Grabar->click();
    EXPECT_EQ(columna(5, u"SETTXT"_s), u"B");
    EXPECT_EQ(columna(1, u"SETTXT"_s), u"A");
}

TEST_F(Editor, CopyThenPasteGivesTheSameFieldsAndSet)
{
    formato(1, kDos, u"A"_s);
    formato(2, kPeso);
    abrir();
    w->Copiar->click();
    const QString copiado = QGuiApplication::clipboard()->text();
    // kDos already ends in a line break, so the added one makes the empty line before KW:.
    EXPECT_EQ(copiado, kDos + kCrLf + u"KW:A"_s);
    irA(1);
    ASSERT_EQ(campos(), kPeso);
    w->Pegar->click();
    EXPECT_EQ(campos(), kDos);
    EXPECT_EQ(w->lbTxt->text(), u"A");
    // Copying what was pasted must give the same clipboard text, code of the set included.
    w->Copiar->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copiado);
}

TEST_F(Editor, TheWindowKeepsItsWidthAndStopsBelowTheFrame)
{
    abrir();
    const int ancho = w->width();
    // The lower edge of Shape1 in window coordinates, plus a margin of 8.
    const int tope = w->Marco->y() + w->Marco->Shape1->y() + w->Marco->Shape1->height() + 8;
    w->resize(ancho + 50, tope + 200);
    // Lets events still in the queue run, so that a size corrected after the resize has settled
    // before it is measured.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(w->width(), ancho);
    EXPECT_EQ(w->height(), tope);
}
