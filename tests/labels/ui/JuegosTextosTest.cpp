// The text-set windows driven through their controls on a database in a
// temporary folder: sets created, chosen, edited, deleted; the picker of
// fixed texts with and without a set; copy and paste of a format.
#include "EdiTxtFi.h"
#include "ListaJuegos.h"
#include "PortapapelesFormato.h"
#include "RejillaTextos.h"
#include "TxtFijos.h"

#include "BaseEtiquetas.h"
#include "Glob740AjustesVarios.h"
#include "Guion.h"
#include "Modal.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tests open the modal windows through their static calls, with the user's part registered
// beforehand and run once the window is up. They then check the returned code or number, the
// TEXTOSETQ rows, the global texts and the settings file. Texts 1 to 20 are built in; texts 21 to
// 40 come from the chosen set, whose line n is text 20 + n, or from the settings when there is no
// set. Edits are kept even when the window is cancelled; Cancel gives up the choice alone.
const QString kCrLf = u"\r\n"_s;

// Types texto over text numero of the grid, as a user does after F2.
void escribir(RejillaTextos *g, int numero, const QString &texto)
{
    // Text n sits in row n - 1, with its words in column 1. The edit is left open, so whatever the
    // test does next has to commit it.
    const QModelIndex i = g->model()->index(numero - 1, 1);
    g->setCurrentIndex(i);
    g->edit(i);
    auto *ed = qobject_cast<QLineEdit *>(g->indexWidget(i));
    ASSERT_NE(ed, nullptr) << "text " << numero << " cannot be edited";
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, texto);
}

QString veinte(std::initializer_list<std::pair<int, QString>> lineas)
{
    QStringList l(20);
    for (const auto &[n, t] : lineas)
        l[n - 1] = t;
    return l.join(kCrLf);
}

class Juegos : public BaseEtiquetas
{
protected:
    void SetUp() override
    {
        // The base opens the database first. The texts are global and outlive a test, so they are
        // set again each time; "ajuste 21" is then easy to tell from a line of a set.
        BaseEtiquetas::SetUp();
        for (int i = 21; i <= 40; ++i)
            GLOB740::TextosFijos[size_t(i)] = u"ajuste %1"_s.arg(i);
    }

    void juego(const QString &codigo, const QString &texto)
    {
        db.Execute(u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES (?, ?)"_s, {codigo, texto});
    }
    QVariant texto(const QString &codigo)
    {
        Recordset rs = db.OpenRecordset(u"SELECT Texto FROM TEXTOSETQ WHERE CODSET=?"_s, {codigo});
        // The marker tells a set that does not exist from one with empty text.
        return rs.Eof() ? QVariant(u"(none)"_s) : rs[0].Value();
    }
    int cuantos() { return db.OpenRecordset(u"SELECT COUNT(*) FROM TEXTOSETQ"_s)[0].toInt(); }
    // Runs accion on the window once it is up, then Seleccionar.
    bool seleccionar(QString &codigo, std::function<void(EdiTxtFi &)> accion)
    {
        // Registered first, since Seleccionar returns after the window has closed; accion
        // therefore ends by accepting or cancelling. The window is made active because an edit is
        // committed when the focus leaves the grid, and focus needs an active window.
        alAbrirse([accion](QDialog *d) {
            QApplication::setActiveWindow(d);
            accion(*static_cast<EdiTxtFi *>(d));
        });
        return EdiTxtFi::Seleccionar(codigo);
    }
};

} // namespace

TEST_F(Juegos, ANewSetIsStoredWithTwentyEmptyLinesAndChosen)
{
    QString codigo = u"X"_s;
    EXPECT_TRUE(seleccionar(codigo, [](EdiTxtFi &w) {
        w.Nuevo->click();
        EXPECT_EQ(w.ModoActual, 0);
        EXPECT_TRUE(w.PanNw->isVisible());
        EXPECT_FALSE(w.Grid->isVisible());
        w.Acepto->click(); // no code typed: nothing happens
        EXPECT_EQ(w.ModoActual, 0);
        // Enter in the code box does the work of the accept button and leads back to the list,
        // with the new set chosen.
        QTest::keyClicks(w.txNuevo, u"A"_s);
        QTest::keyClick(w.txNuevo, Qt::Key_Return);
        EXPECT_EQ(w.ModoActual, 1);
        EXPECT_EQ(w.LstNoms->BoundText(), u"A");
        EXPECT_EQ(w.LstNoms->count(), 1);
        w.Acepto->click();
    }));
    EXPECT_EQ(codigo, u"A");
    // Nineteen breaks separate twenty empty lines.
    EXPECT_EQ(texto(u"A"_s), kCrLf.repeated(19));

    // The same code again: the database's message, nothing added, and the
    // window stays on the new code as typed.
    guion.responder(Dialogos::vbOK);
    EXPECT_FALSE(seleccionar(codigo, [](EdiTxtFi &w) {
        w.Nuevo->click();
        QTest::keyClicks(w.txNuevo, u"A"_s);
        w.Acepto->click();
        EXPECT_EQ(w.ModoActual, 0);
        EXPECT_EQ(w.txNuevo->text(), u"A");
        // In new-set mode the cancel button returns to the list; the second click closes the
        // window.
        w.cancelo->click(); // back to the list
        EXPECT_EQ(w.ModoActual, 1);
        EXPECT_TRUE(w.Grid->isVisible());
        w.cancelo->click();
    }));
    EXPECT_EQ(codigo, u"A");
    EXPECT_EQ(cuantos(), 1);
    ASSERT_EQ(guion.textos().size(), 1);
    EXPECT_EQ(guion.textos()[0], u"El código de registro ya existe: No debe duplicarse");
}

TEST_F(Juegos, LinesAreSavedOnAChangeOfSetAndOnCancel)
{
    juego(u"A"_s, u"a1\r\na2"_s);
    juego(u"B"_s, u"b1"_s);
    // Forty characters, three more than are kept: the stored line is the first 37.
    const QString largo = u"0123456789"_s.repeated(4);
    QString codigo = u"A"_s;
    EXPECT_FALSE(seleccionar(codigo, [&](EdiTxtFi &w) {
        EXPECT_EQ(w.Grid->item(20, 1)->text(), u"a1");
        EXPECT_EQ(w.Grid->item(0, 1)->text(), GLOB740::TextosFijos[1]);
        // Built-in texts cannot be edited.
        w.Grid->edit(w.Grid->model()->index(2, 1));
        EXPECT_EQ(w.Grid->indexWidget(w.Grid->model()->index(2, 1)), nullptr);
        escribir(w.Grid, 21, largo);
        // Chosen while the editor for text 21 is still open, so the change of set has to commit
        // the edit and save it under A, not under B.
        w.LstNoms->setCurrentItem(w.LstNoms->findItems(u"B"_s, Qt::MatchExactly).value(0));
        EXPECT_EQ(w.LstNoms->BoundText(), u"B");
        // The grid stays on text 21 although its contents are now those of B.
        EXPECT_EQ(w.Grid->FilaActual(), 21);
        EXPECT_EQ(w.Grid->item(20, 1)->text(), u"b1");
        escribir(w.Grid, 22, u"b2"_s);
        // Leaving the grid commits the edit.
        w.LstNoms->setFocus();
        EXPECT_EQ(w.Grid->item(21, 1)->text(), u"b2");
        w.cancelo->click();
    }));
    EXPECT_EQ(codigo, u"A") << "Cancel leaves the choice";
    EXPECT_EQ(texto(u"A"_s), veinte({{1, largo.left(37)}, {2, u"a2"_s}}));
    EXPECT_EQ(texto(u"B"_s), veinte({{1, u"b1"_s}, {2, u"b2"_s}}));
}

TEST_F(Juegos, StartingANewSetSavesTheShownOne)
{
    juego(u"A"_s, u"a1"_s);
    QString codigo = u"A"_s;
    EXPECT_FALSE(seleccionar(codigo, [this](EdiTxtFi &w) {
        escribir(w.Grid, 23, u"a3"_s);
        w.Nuevo->click();
        EXPECT_EQ(texto(u"A"_s), veinte({{1, u"a1"_s}, {3, u"a3"_s}}));
        QTest::keyClick(w.txNuevo, Qt::Key_Escape);
        EXPECT_EQ(w.ModoActual, 1);
        w.cancelo->click();
    }));
    EXPECT_EQ(cuantos(), 1);
}

TEST_F(Juegos, DeletingASetLeavesTheFormatsThatNameIt)
{
    juego(u"A"_s, u"a1"_s);
    db.Execute(u"INSERT INTO ETIQUETAS (NUMETQ, SETTXT) VALUES (1, 'A')"_s);
    // One answer for each click on Borrar, in order; the third is for a click with no set shown.
    guion.responder(Dialogos::vbCancel).responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    QString codigo = u"A"_s;
    EXPECT_TRUE(seleccionar(codigo, [](EdiTxtFi &w) {
        w.Borrar->click(); // Cancel: still there
        EXPECT_EQ(w.LstNoms->count(), 1);
        w.Borrar->click();
        EXPECT_EQ(w.LstNoms->count(), 0);
        EXPECT_EQ(w.LstNoms->BoundText(), QString());
        // With the set gone, the grid falls back to the texts of the settings.
        EXPECT_EQ(w.Grid->item(20, 1)->text(), u"ajuste 21");
        w.Borrar->click(); // nothing shown: nothing happens after the question
        w.Acepto->click();
    }));
    // Accepting with no set shown still counts as a choice: the call returns true and the code
    // becomes empty.
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(cuantos(), 0);
    // The format keeps the code of a set that no longer exists; deleting a set does not touch
    // ETIQUETAS.
    EXPECT_EQ(db.OpenRecordset(u"SELECT SETTXT FROM ETIQUETAS"_s)[0].toString(), u"A");
    EXPECT_EQ(guion.textos(),
              QStringList(3, u"Va a borrar un Juego de Textos completo: ¿SEGURO?"_s));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbOKCancel | Dialogos::vbExclamation);
}

TEST_F(Juegos, TheDeleteKeyChoosesCodeZero)
{
    juego(u"A"_s, u"a1"_s);
    QString codigo = u"A"_s;
    EXPECT_TRUE(seleccionar(codigo, [](EdiTxtFi &w) {
        QTest::keyClick(w.LstNoms, Qt::Key_Delete);
        // Code 0 belongs to no entry of the list, so no item is current and the texts of the
        // settings are shown.
        EXPECT_EQ(w.LstNoms->BoundText(), u"0");
        EXPECT_EQ(w.LstNoms->currentItem(), nullptr);
        EXPECT_EQ(w.Grid->item(20, 1)->text(), u"ajuste 21");
        w.Acepto->click();
    }));
    EXPECT_EQ(codigo, u"0");
    // Moving away from A wrote it back with its twenty lines, the words unchanged.
    EXPECT_EQ(texto(u"A"_s), veinte({{1, u"a1"_s}}));
}

TEST_F(Juegos, WithoutASetThePickerWritesTheSettings)
{
    std::optional<QString> sinJuego;
    int num = 0;
    alAbrirse([](QDialog *d) {
        auto &w = *static_cast<TxtFijos *>(d);
        EXPECT_EQ(w.Grid->item(24, 1)->text(), u"ajuste 25");
        escribir(w.Grid, 25, u"Consumir pronto"_s);
        w.cancelo->click();
    });
    // Cancel leaves the number at 0, yet the edited text is kept, both in the global array and in
    // QT740.INI in the temporary folder.
    EXPECT_FALSE(TxtFijos::Selec(num, QString(), sinJuego));
    EXPECT_EQ(num, 0);
    EXPECT_FALSE(sinJuego);
    EXPECT_EQ(GLOB740::TextosFijos[25], u"Consumir pronto");
    EXPECT_TRUE(carpeta.leer(u"QT740.INI"_s).contains("TextoEtiquetas(25)= Consumir pronto\r\n"));
}

TEST_F(Juegos, WithASetThePickerGivesTheRowAndTheLines)
{
    std::optional<QString> juego = u"l1\r\nl2\r\nl3\r\nl4\r\nl5"_s;
    int num = 0;
    alAbrirse([](QDialog *d) {
        auto &w = *static_cast<TxtFijos *>(d);
        EXPECT_EQ(w.Grid->item(24, 1)->text(), u"l5");
        EXPECT_EQ(w.Grid->item(25, 1)->text(), QString());
        w.Grid->setCurrentCell(24, 0);
        w.Acepto->click();
    });
    EXPECT_TRUE(TxtFijos::Selec(num, u"A"_s, juego));
    EXPECT_EQ(num, 25);
    // The five lines come back filled up to twenty.
    EXPECT_EQ(juego,
              veinte({{1, u"l1"_s}, {2, u"l2"_s}, {3, u"l3"_s}, {4, u"l4"_s}, {5, u"l5"_s}}));
    // With a set the texts of the settings are left alone.
    EXPECT_EQ(GLOB740::TextosFijos[25], u"ajuste 25");
}

// ---- Copy and paste of a format ---------------------------------------------

TEST_F(Juegos, APastedTextThatIsNoFormatIsRefusedWhole)
{
    juego(u"3"_s, u"tres"_s);
    // Opened as a table with its index chosen, because Pegar gets this recordset to look up the
    // set named after KW:.
    Recordset rs = db.OpenRecordset(u"TEXTOSETQ"_s);
    rs.setIndex(u"CODSET"_s);
    Etiquetas::ListaCampos l;
    l.AgregarCampo(Etiquetas::CampoNuevo(Etiquetas::Peso, 0));
    QClipboard *cb = QGuiApplication::clipboard();

    // The header is good, but the field line has 8 characters instead of 15. Neither the width nor
    // the set may be taken from it, and the field already there stays.
    cb->setText(u"001910000000000\r\n07010020\r\n\r\nKW:3"_s);
    EXPECT_FALSE(PortapapelesFormato::Pegar(l, rs));
    EXPECT_EQ(l.NumCampos(), 1);
    EXPECT_EQ(guion.textos(), QStringList{u"Los datos no son adecuados: no se realizó la copia"_s});

    // The spaces around the code are dropped: "  3 " finds set 3.
    cb->setText(u"001800000000000\r\n150050601000901\r\n\r\nKW:  3 "_s);
    // The flag brings up the question before the fields are replaced: Cancel keeps the old field,
    // OK takes the paste.
    l.Modificado = true;
    guion.responder(Dialogos::vbCancel);
    EXPECT_FALSE(PortapapelesFormato::Pegar(l, rs));
    EXPECT_EQ(l.Campo(0).Tipo, Etiquetas::Peso);
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(PortapapelesFormato::Pegar(l, rs));
    ASSERT_EQ(l.NumCampos(), 1);
    EXPECT_EQ(l.Campo(0).Tipo, Etiquetas::Rectangulo);
    EXPECT_EQ(l.AnchoEtq, 180);
    EXPECT_EQ(l.CodigoJuego, u"3");
    EXPECT_EQ(l.JuegoTextos, std::optional<QString>(u"tres"_s));
    EXPECT_TRUE(l.Modificado);

    ASSERT_TRUE(PortapapelesFormato::Copiar(l));
    EXPECT_EQ(cb->text(), u"001800000000000\r\n150050601000901\r\n\r\nKW:3"_s);
    // A field with a negative value has no text form, so Copiar returns false and leaves the
    // earlier copy on the clipboard.
    l.AgregarCampo(Etiquetas::CampoEtq{Etiquetas::Peso, -1});
    EXPECT_FALSE(PortapapelesFormato::Copiar(l));
    EXPECT_EQ(cb->text(), u"001800000000000\r\n150050601000901\r\n\r\nKW:3"_s);
}
