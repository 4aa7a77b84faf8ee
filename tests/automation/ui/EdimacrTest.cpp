// The macro editor driven offscreen: every class and verb through the
// panel and back, the typed values the panel normalises or refuses, the
// task list with its trailing empty line and change tracking, and the
// schedule grid.

#include "Edimacr.h"
#include "Conversiones.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Macros.h"
#include "Modal.h"
#include "Utiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The words of the program's language (Spanish), whatever the machine's.
const QString kSi = u"Sí"_s;
const QString kNo = u"No"_s;

// Parses one line into a task record. It uses EXPECT because ASSERT needs a function that returns
// nothing, so after a line that cannot be read the test goes on with whatever LeerTarea left in
// the result.
QVariant tarea(QString linea)
{
    QVariant r;
    EXPECT_TRUE(Macros::LeerTarea(linea, r)) << linea.toStdString();
    return r;
}

// Builds a macro in the shape the Editor constructor takes: one parsed record per line, in the
// order given.
QVariantList lista(std::initializer_list<QString> lineas)
{
    QVariantList l;
    for (const QString &s : lineas)
        l.append(tarea(s));
    return l;
}

// The user choosing an entry of a combo box.
void elegir(QComboBox *c, int posicion)
{
    c->setCurrentIndex(posicion);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
    // Without this line, code connected to that signal would not see the choice.
    emit c->activated(posicion);
}

// Chooses by the text shown. A missing entry fails the test, but ASSERT leaves this helper alone
// and the caller carries on with the old selection.
void elegir(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    elegir(c, i);
}

// Types into a box (replacing its text) and leaves it.
void escribir(QLineEdit *caja, const QString &texto)
{
    // Clearing goes through the Delete key, so the box sees an edit by the user. When the new text
    // is empty, this keystroke is the whole change.
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    // Qt Test types ASCII only; other letters come in as an input method
    // would put them.
    bool ascii = true;
    // One letter outside ASCII sends the whole text through insert: "%1,Número, o ALL" goes in as
    // one piece because of its "ú", while "0003" is typed key by key.
    for (QChar c : texto)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(caja, texto);
    else
        caja->insert(texto);
    // The focus event is made by hand, so leaving the box does not depend on where the focus
    // really is. sendEvent delivers it before returning, so a test can read the text left in the
    // box straight away.
    QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &fuera);
}

void clic(QAbstractButton *b)
{
    // A widget is visible only if its ancestors are too, so a button on a tab that is not in front
    // fails here. That is why the schedule tests bring up the second tab before they click on it.
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Holds an editor that is shown but not run with exec, so the test keeps control between one
// action and the next. The macro and the schedule are handed over before the window is shown.
struct Editor
{
    std::unique_ptr<Edimacr> w = std::make_unique<Edimacr>();

    explicit Editor(const QVariant &macro = {}, const QVariant &cron = {})
    {
        w->setLaMacro(macro);
        w->setElCron(cron);
        w->setWindowTitle(u"DIARIO"_s);
        w->show();
    }
    Edimacr *operator->() const { return w.get(); }

    // Reads the macro as it stands and drops the result of EdicionOK. Tests can therefore look at
    // the records while an edit is still open or has been refused.
    QVariantList macro() const
    {
        QVariant m, c;
        w->EdicionOK(m, c);
        return m.toList();
    }
    QVariant cron() const
    {
        QVariant m, c;
        w->EdicionOK(m, c);
        return c;
    }
    // An index past the end gives an empty list here. Use value() on the result where the record
    // may be missing, since operator[] needs the element to exist.
    QVariantList registro(int i) const { return macro().value(i).toList(); }
    QStringList lineas() const
    {
        QStringList l;
        for (int i = 0; i < w->ListaBat->count(); ++i)
            l << w->ListaBat->item(i)->text();
        return l;
    }
    void seleccionar(int i) const { w->ListaBat->setCurrentRow(i); }
};

class EdimacrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The language and the decimal separator are global to the program, and one test below
        // switches to another language. Setting them before each test keeps the tests independent
        // of their order.
        GLOB740::FijarIdioma(0);
        GLOB740::ConstantesIdioma();
        GLOB740::SepDecimal = u","_s;
    }
};

// ---- Panels ----------------------------------------------------------------------

// Every class and verb: a record shown in the panel comes back from it as
// the same line.
TEST_F(EdimacrTest, CadaClaseYVerboIdaYVueltaPorElPanel)
{
    // The lines are compared as text, so spaces and zero padding must be exactly what TextoTarea
    // writes. Where arg() is called, %1 becomes the yes or no word and %A stays, not being a
    // numbered place. Where it is not called, %1 stays in the line as a mark.
    const QStringList lineas{
        u"T:TXPLUS,0003, %1, 0000000, 9999999"_s.arg(kSi),
        u"T:TXPLUS,ALL, %1, %A, 0000100"_s.arg(kNo),
        u"T:TXTECLA,%1"_s,
        u"T:TX_ZERO,0002, %1"_s.arg(kSi),
        u"T:TX_HORA,0001"_s,
        u"T:T_PRECI,0001, %1, 0000005, 0000010"_s.arg(kNo),
        u"T:RXPLUS,0004, %1, 0000001, 0000002"_s.arg(kNo),
        u"T:RXOPHOR,0001"_s,
        u"T:RXINVEN,0007"_s,
        u"S:ABRIR"_s,
        u"S:OLVIDAR"_s,
        u"S:CERRAR, VENTAS $A, %1, %2"_s.arg(kSi, kNo),
        u"S:CERRAR, , %1, %2"_s.arg(kNo, kSi),
        u"C:ESPERA, 4, %1"_s.arg(kSi),
        u"C:ESPERA, 0, %1"_s.arg(kNo),
        u"P:CREAR,1,05/03/2001,05/03/2001,VENTAS"_s,
        u"P:CREAR,5,01/03/2001,15/03/2001,MARZO"_s,
        u"P:BORRAR,2,#1,#1"_s,
        u"P:SELECCIONAR,1,01/03/2001,02/03/2001"_s,
        u"P:LIMPIAR"_s,
        u"P:SEL. ULTIMO"_s,
        u"P:ACUMULAR,2"_s,
        u"P:STOCK"_s,
        u"P:SUMAR"_s,
        u"P:DESACUMULAR,3"_s,
        u"E:TOTALIZA, %1, %2,VENTAS.TXT"_s.arg(kSi, kNo),
        u"E:TOTALIZA, %1, %2,"_s.arg(kNo, kSi),
        u"N:%1,Número de grupo"_s,
        u"N:comentario, con comas"_s,
    };
    // One editor serves the whole list, so a value left in the panel by one line would show up in
    // the next. The CERRAR line without a name, for instance, comes right after one with a name.
    Editor e;
    for (const QString &linea : lineas) {
        const QVariant r = tarea(linea);
        e->TareaAPanel(r);
        QVariant vuelta;
        ASSERT_TRUE(e->PanelATarea(vuelta)) << linea.toStdString();
        EXPECT_EQ(Macros::TextoTarea(vuelta), linea);
    }
}

TEST_F(EdimacrTest, PanelSegunClaseYVerbo)
{
    Editor e;
    struct Caso
    {
        // Position in the tipo box, counted from zero. The stored record holds one more: position
        // 0 is saved as 1 and position 5 as 6.
        int clase;
        QString verbo;
        int panel;
        bool codigos; // desde and hasta shown
    };
    const Caso casos[] = {{0, u"TXPLUS"_s, 0, true},
                          {0, u"T_PRECI"_s, 0, true},
                          {0, u"RXPLUS"_s, 0, true},
                          {0, u"TX_ZERO"_s, 0, false},
                          {1, u"CERRAR"_s, 1, false},
                          {2, u"ESPERA"_s, 2, false},
                          {3, u"BORRAR"_s, 3, false},
                          {4, u"TOTALIZA"_s, 4, false},
                          {5, QString(), 5, false}};
    for (const Caso &c : casos) {
        // The class goes first because the entries of the verb box depend on it. Looking for the
        // verb before that would search the list of another class.
        elegir(e->tipo, c.clase);
        elegir(e->clase, c.verbo);
        EXPECT_EQ(e->Paneles->currentIndex(), c.panel) << c.verbo.toStdString();
        EXPECT_EQ(e->desde->isVisible(), c.codigos) << c.verbo.toStdString();
    }
    elegir(e->tipo, 0);
    // The count belongs to the language set in SetUp; language 3 offers 13 verbs for the same
    // class.
    EXPECT_EQ(e->clase->count(), 19);
    elegir(e->clase, u"TXPLUS"_s);
    EXPECT_TRUE(e->frmTM->isVisible());
    EXPECT_FALSE(e->frOpt->isVisible());
    elegir(e->clase, u"RXPLUS"_s);
    EXPECT_FALSE(e->frmTM->isVisible());
    EXPECT_TRUE(e->frOpt->isVisible());
    elegir(e->clase, u"TX_ZERO"_s);
    EXPECT_TRUE(e->ConPrn->isVisible());
    elegir(e->tipo, 1);
    EXPECT_FALSE(e->NomTot->isEnabled());
    elegir(e->clase, u"CERRAR"_s);
    EXPECT_TRUE(e->NomTot->isEnabled());
    elegir(e->tipo, 3);
    elegir(e->clase, u"STOCK"_s);
    EXPECT_FALSE(e->TpoP->isEnabled());
    elegir(e->clase, u"CREAR"_s);
    EXPECT_TRUE(e->descP->isEnabled());
    // Position 0 takes a single date, so the last date is disabled. Position 4 takes both ends of
    // the period and enables it again.
    elegir(e->TpoP, 0);
    EXPECT_FALSE(e->fchFP->isEnabled());
    elegir(e->TpoP, 4);
    EXPECT_TRUE(e->fchFP->isEnabled());
}

TEST_F(EdimacrTest, CodigosTecleadosSeRellenanYSeGuardanComoNumeros)
{
    Editor e;
    elegir(e->tipo, 0);
    elegir(e->clase, u"TXPLUS"_s);
    escribir(e->destino, u"3"_s);
    escribir(e->desde, u"12"_s);
    // Even an empty box is filled in on leaving: the upper code becomes seven zeros and is saved
    // as 0, not as the highest code.
    escribir(e->hasta, QString());
    EXPECT_EQ(e->destino->text(), u"0003"_s);
    EXPECT_EQ(e->desde->text(), u"0000012"_s);
    EXPECT_EQ(e->hasta->text(), u"0000000"_s);
    clic(e->Aplicar);
    // The record holds the class, the verb, the destination, the yes or no flag and the two codes,
    // in that order. The flag was not touched here, so the true checked below is what the panel
    // starts with.
    const QVariantList r = e.registro(0);
    EXPECT_EQ(r[0], QVariant(1));
    EXPECT_EQ(r[1], QVariant(1));
    EXPECT_EQ(r[2], QVariant(3.0));
    EXPECT_EQ(r[3], QVariant(true));
    EXPECT_EQ(r[4], QVariant(12.0));
    EXPECT_EQ(r[5], QVariant(0.0));
}

TEST_F(EdimacrTest, DestinoNumeroMarcaOTodos)
{
    struct Caso
    {
        // An accepted destination is "all" in any case shown here, a % with one character after
        // it, or a number. "all" is stored in capitals, and 7 is stored as a number and padded to
        // "0007" only when shown.
        QString tecleado;
        bool aceptado;
        QVariant guardado;
        QString mostrado; // when shown again
    };
    const Caso casos[] = {
        {u"all"_s, true, u"ALL"_s, u"ALL"_s},
        {u"%1"_s, true, u"%1"_s, u"%1"_s},
        {u"7"_s, true, 7.0, u"0007"_s},
        {u"%12"_s, false, {}, {}},
        {QString(), false, {}, {}},
        {u"G1"_s, false, {}, {}},
    };
    for (const Caso &c : casos) {
        // A fresh editor for each case, since a refused entry leaves the list locked and would
        // spoil the next one.
        Editor e;
        elegir(e->tipo, 0);
        elegir(e->clase, u"TX_HORA"_s);
        escribir(e->destino, c.tecleado);
        clic(e->Aplicar);
        // The list is locked while an edit is pending, so finding it enabled shows that the task
        // was applied.
        EXPECT_EQ(e->ListaBat->isEnabled(), c.aceptado) << c.tecleado.toStdString();
        if (!c.aceptado) {
            // Refused: what was typed stays, the list stays locked.
            EXPECT_EQ(e->destino->text(), c.tecleado);
            EXPECT_TRUE(e->Aplicar->isVisible());
            EXPECT_TRUE(Conversiones::EsVacio(e.registro(0).value(0)));
            continue;
        }
        EXPECT_EQ(e.registro(0).value(2), c.guardado) << c.tecleado.toStdString();
        // Row 1 exists because applying on the last line adds an empty one. Going there and back
        // makes the panel load the stored record instead of keeping the typed text.
        e.seleccionar(1);
        e.seleccionar(0);
        EXPECT_EQ(e->destino->text(), c.mostrado);
    }
}

TEST_F(EdimacrTest, MarcaEnLosCodigosSeConserva)
{
    Editor e;
    elegir(e->tipo, 0);
    elegir(e->clase, u"TXPLUS"_s);
    escribir(e->destino, u"ALL"_s);
    escribir(e->desde, u"%D"_s);
    // A mark is % and a single character, so "%12" is not one. Here the box turns it into zeros,
    // whereas the destination box keeps the same text and refuses to apply it.
    escribir(e->hasta, u"%12"_s);
    EXPECT_EQ(e->desde->text(), u"%D"_s);
    EXPECT_EQ(e->hasta->text(), u"0000000"_s);
    clic(e->Aplicar);
    const QVariantList r = e.registro(0);
    EXPECT_EQ(r[4], QVariant(u"%D"_s));
    const QString linea = Macros::TextoTarea(r);
    EXPECT_EQ(linea, u"T:TXPLUS,ALL, %1, %D, 0000000"_s.arg(kSi));
    // Reading the written line back gives the mark as text again, not as a number.
    EXPECT_EQ(tarea(linea).toList()[4], QVariant(u"%D"_s));
    e.seleccionar(1);
    e.seleccionar(0);
    EXPECT_EQ(e->desde->text(), u"%D"_s);
}

TEST_F(EdimacrTest, ElegirVerboConCodigosLosReiniciaYCargarMuestraLosDelRegistro)
{
    Editor e(lista({u"T:T_PRECI,0001, %1, 0000005, 0000010"_s.arg(kNo)}));
    EXPECT_EQ(e->clase->currentText(), u"T_PRECI"_s);
    // The flag in the record is No, which the panel shows as Modificados checked.
    EXPECT_TRUE(e->Modificados->isChecked());
    EXPECT_EQ(e->desde->text(), u"0000005"_s);
    EXPECT_EQ(e->hasta->text(), u"0000010"_s);
    // Each turn first types a 3, so the full range from 0000000 to 9999999 can only come from
    // choosing the verb and not from the turn before.
    for (const QString &verbo : {u"TXPLUS"_s, u"T_PRECI"_s, u"RXPLUS"_s}) {
        escribir(e->desde, u"3"_s);
        elegir(e->clase, verbo);
        EXPECT_EQ(e->desde->text(), u"0000000"_s) << verbo.toStdString();
        EXPECT_EQ(e->hasta->text(), u"9999999"_s);
    }
    // Undoing loads the stored record again, which brings back its verb and its codes 5 and 10 in
    // place of the full range.
    clic(e->Desapli);
    EXPECT_EQ(e->clase->currentText(), u"T_PRECI"_s);
    EXPECT_EQ(e->desde->text(), u"0000005"_s);
}

TEST_F(EdimacrTest, ReintentosComoMarcaGuardaCero)
{
    Editor e;
    elegir(e->tipo, 2);
    // Unlike the destination and the codes, the number of retries has no mark: "%1" is accepted
    // but saved as the number 0.
    escribir(e->retrys, u"%1"_s);
    clic(e->Aplicar);
    EXPECT_EQ(e.registro(0).value(2), QVariant(0.0));
}

TEST_F(EdimacrTest, PeriodoSemanalTomaLaSemanaYOtrosLasFechasTecleadas)
{
    Editor e;
    elegir(e->tipo, 3);
    elegir(e->clase, u"CREAR"_s);
    elegir(e->TpoP, 1);
    escribir(e->fch1P, u"07/03/2001"_s);
    escribir(e->descP, u"SEMANA"_s);
    clic(e->Aplicar);
    // Position 1 is stored as kind 2. 7 March 2001 is a Wednesday, so the week runs from Monday
    // the 5th at midnight to Sunday the 11th at 23:59:59, whatever day of it was typed.
    const QVariantList semana{2,
                              QDateTime(QDate(2001, 3, 5), QTime(0, 0)),
                              QDateTime(QDate(2001, 3, 11), QTime(23, 59, 59))};
    EXPECT_EQ(e.registro(0).value(2), QVariant(semana));
    EXPECT_EQ(e.registro(0).value(3), QVariant(u"SEMANA"_s));

    // The first Apply added this empty line, so the second period goes into a record of its own.
    e.seleccionar(1);
    elegir(e->tipo, 3);
    elegir(e->clase, u"CREAR"_s);
    elegir(e->TpoP, 4);
    escribir(e->fch1P, u"07/03/2001"_s);
    escribir(e->fchFP, u"09/03/2001"_s);
    clic(e->Aplicar);
    // Position 4 is stored as kind 5 and keeps the two dates as typed. Both are at midnight: the
    // last one is not moved to the end of its day as in the weekly period.
    const QVariantList otros{
        5, QDateTime(QDate(2001, 3, 7), QTime(0, 0)), QDateTime(QDate(2001, 3, 9), QTime(0, 0))};
    EXPECT_EQ(e.registro(1).value(2), QVariant(otros));
}

TEST_F(EdimacrTest, PeriodosRechazados)
{
    struct Caso
    {
        QString verbo;
        // Position in the period box; -1 leaves the box alone, so the case runs without a period
        // kind chosen.
        int tipoPeriodo;
        QString desde, hasta;
    };
    const Caso casos[] = {
        {u"CREAR"_s, 0, u"ayer"_s, QString()},        // first date no date
        {u"CREAR"_s, 4, u"01/03/2001"_s, u"x"_s},     // OTROS without last date
        {u"CREAR"_s, -1, u"01/03/2001"_s, QString()}, // no period kind
        {u"BORRAR"_s, 0, u"#12"_s, u"#1"_s},          // neither date nor mark
        {u"SELECCIONAR"_s, 0, u"#1"_s, QString()},    // empty to
    };
    for (const Caso &c : casos) {
        Editor e;
        elegir(e->tipo, 3);
        elegir(e->clase, c.verbo);
        if (c.tipoPeriodo >= 0)
            elegir(e->TpoP, c.tipoPeriodo);
        escribir(e->fch1P, c.desde);
        escribir(e->fchFP, c.hasta);
        clic(e->Aplicar);
        EXPECT_FALSE(e->ListaBat->isEnabled()) << c.verbo.toStdString();
        EXPECT_EQ(e->fch1P->text(), c.desde);
        // Save cannot close over a refused panel.
        clic(e->Save);
        EXPECT_TRUE(e->isVisible());
    }
}

TEST_F(EdimacrTest, TareaQueElIdiomaNoOfreceNoTieneVerboYNoSeAplica)
{
    // ConstantesIdioma comes after the change of language, in the same order as in SetUp, which
    // puts language 0 back for the next test.
    GLOB740::FijarIdioma(3);
    GLOB740::ConstantesIdioma();
    const QVariant rxophor = tarea(u"T:RXOPHOR,0001"_s);
    Editor e(QVariantList{rxophor});
    EXPECT_EQ(e->tipo->currentIndex(), 0);
    EXPECT_EQ(e->clase->count(), 13);
    // The line can still be read in this language, but its verb is not among the 13 offered. The
    // box is left with no selection instead of showing a wrong verb.
    EXPECT_EQ(e->clase->currentIndex(), -1);
    EXPECT_EQ(e->Indice(21), -1);
    // With 13 entries the positions run from 0 to 12, so 13 is already outside and gives 0, which
    // stands for no verb.
    EXPECT_EQ(e->TareaIx(13), 0);
    escribir(e->destino, u"2"_s);
    clic(e->Aplicar);
    EXPECT_FALSE(e->ListaBat->isEnabled());
    // The refused Apply must not damage a task that the panel cannot show: the record stays as it
    // was loaded.
    EXPECT_EQ(e.registro(0), rxophor.toList());
}

TEST_F(EdimacrTest, IndiceYTareaIxSonInversos)
{
    Editor e;
    // Verb numbers as stored in a record. They have gaps, so they differ from the positions in the
    // box: 16 is at position 11 and 22 at 17, while 12 has no position and gives -1.
    const int tipos[] = {1, 11, 16, 21, 22, 23};
    for (int k : tipos)
        EXPECT_EQ(e->TareaIx(e->Indice(k)), k);
    EXPECT_EQ(e->Indice(16), 11);
    EXPECT_EQ(e->Indice(22), 17);
    EXPECT_EQ(e->Indice(12), -1);
    // The 19 verbs take positions 0 to 18, so 19 is one past the end.
    EXPECT_EQ(e->TareaIx(19), 0);
}

TEST_F(EdimacrTest, NoperGuardaSuComentario)
{
    Editor e;
    elegir(e->tipo, 5);
    EXPECT_EQ(e->Paneles->currentIndex(), 5);
    escribir(e->Comentario, u"%1,Número, o ALL"_s);
    clic(e->Aplicar);
    const QVariantList r = e.registro(0);
    EXPECT_EQ(r[0], QVariant(6));
    // The comment is one field, commas included. The rest of the seven fields must stay empty,
    // with nothing left from other panels.
    EXPECT_EQ(r[1], QVariant(u"%1,Número, o ALL"_s));
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(Conversiones::EsVacio(r[i]));
}

TEST_F(EdimacrTest, LasCajasDeCamposLibresNoAdmitenComas)
{
    Editor e;
    for (QLineEdit *caja : {e->NomTot, e->descP, e->AxDno}) {
        // Commas separate the fields of a task line, so these boxes drop a typed comma and take
        // the letters around it.
        QTest::keyClicks(caja, u"a,b"_s);
        EXPECT_EQ(caja->text(), u"ab"_s) << caja->objectName().toStdString();
        // Text put in as one piece is refused whole if it holds a comma; the "x" and the "y" do
        // not get in either.
        caja->insert(u"x,y"_s); // as a paste does
        EXPECT_EQ(caja->text(), u"ab"_s);
    }
    // The comment is the last thing on its line, so its commas cannot be taken for the start of
    // another field.
    QTest::keyClicks(e->Comentario, u"a,b"_s);
    EXPECT_EQ(e->Comentario->text(), u"a,b"_s);
}

// ---- The task list ---------------------------------------------------------------

TEST_F(EdimacrTest, MacroVaciaAbreConUnaLineaVacia)
{
    // This must be set up before exec, which does not return until the dialog closes. The click on
    // Save at the end of the function is what closes it.
    alAbrirse([](QDialog *d) {
        auto *w = qobject_cast<Edimacr *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"DIARIO"_s);
        EXPECT_EQ(w->Fichas->currentIndex(), 0);
        EXPECT_EQ(w->Fichas->tabText(0), GLOB740::CargaTexto(3724));
        EXPECT_EQ(w->ListaBat->count(), 1);
        EXPECT_EQ(w->ListaBat->currentRow(), 0);
        clic(w->Save);
    });
    Edimacr w;
    w.setLaMacro(QVariant());
    w.setWindowTitle(u"DIARIO"_s);
    w.exec();
    QVariant m, c;
    EXPECT_TRUE(w.EdicionOK(m, c));
    ASSERT_EQ(m.toList().size(), 1);
    // The trailing empty line is returned as well, as a record of seven empty values, so code that
    // takes the macro has to expect it.
    EXPECT_EQ(m.toList()[0], QVariant(QVariantList(7)));
    EXPECT_FALSE(c.isValid());
}

TEST_F(EdimacrTest, AplicarEnLaUltimaLineaAnadeOtraYMantieneLaSeleccion)
{
    Editor e(lista({u"S:ABRIR"_s}));
    EXPECT_EQ(e.lineas(), QStringList({u"S:ABRIR"_s, QString()}));
    e.seleccionar(1);
    elegir(e->tipo, 2);
    escribir(e->retrys, u"4"_s);
    EXPECT_FALSE(e->ListaBat->isEnabled());
    clic(e->Aplicar);
    EXPECT_TRUE(e->ListaBat->isEnabled());
    EXPECT_FALSE(e->Aplicar->isVisible());
    EXPECT_EQ(e.lineas(), QStringList({u"S:ABRIR"_s, u"C:ESPERA, 4, %1"_s.arg(kSi), QString()}));
    EXPECT_EQ(e->ListaBat->currentRow(), 1);
    // Two tasks and the trailing empty line, which counts as a record too.
    EXPECT_EQ(e.macro().size(), 3);
}

TEST_F(EdimacrTest, InsertarYBorrarEnLaLineaVaciaNoCambianNada)
{
    Editor e(lista({u"S:ABRIR"_s, u"S:OLVIDAR"_s}));
    const QStringList antes = e.lineas();
    // Row 2 is the trailing empty line. Inserting there would leave two empty lines at the end,
    // and deleting it would leave none.
    e.seleccionar(2);
    QTest::keyClick(e->ListaBat, Qt::Key_Insert);
    EXPECT_EQ(e.lineas(), antes);
    QTest::keyClick(e->ListaBat, Qt::Key_Delete);
    EXPECT_EQ(e.lineas(), antes);
    EXPECT_EQ(e->ListaBat->currentRow(), 2);

    // Insert before a task, then delete it again.
    e.seleccionar(1);
    clic(e->insertlin);
    EXPECT_EQ(e.lineas(), QStringList({u"S:ABRIR"_s, QString(), u"S:OLVIDAR"_s, QString()}));
    EXPECT_EQ(e->ListaBat->currentRow(), 1);
    // After the deletion the next task moves up into row 1 and is loaded into the panel, which the
    // verb checked below shows.
    clic(e->deletelin);
    EXPECT_EQ(e.lineas(), antes);
    EXPECT_EQ(e->clase->currentText(), u"OLVIDAR"_s);

    // With an empty macro the trailing line is the only one, and it must survive Delete.
    Editor vacia;
    QTest::keyClick(vacia->ListaBat, Qt::Key_Delete);
    EXPECT_EQ(vacia.lineas(), QStringList{QString()});
    EXPECT_EQ(vacia.macro().size(), 1);
}

TEST_F(EdimacrTest, AbandonarDuranteUnaEdicionDevuelveElRegistroComoEra)
{
    const QVariantList original = lista({u"C:ESPERA, 4, %1"_s.arg(kSi)});
    Editor e(original);
    escribir(e->retrys, u"9"_s);
    clic(e->Abandon);
    EXPECT_FALSE(e->isVisible());
    // The lists are filled in even when the answer is no, so the caller must look at the result
    // before using them.
    QVariant m, c;
    EXPECT_FALSE(e->EdicionOK(m, c));
    EXPECT_EQ(m.toList().value(0), original[0]);
    // The panel is put back too, not just the record: the typed 9 gives way to the stored 4.
    EXPECT_EQ(e->retrys->text(), u"4"_s);
}

TEST_F(EdimacrTest, CambiarSoloLaDescripcionBloqueaSinAplicarYGuardarLaAplica)
{
    Editor e(lista({u"P:CREAR,1,05/03/2001,05/03/2001,VENTAS"_s}));
    // Typed without the helper, which would replace the text and leave the box. The keys add to
    // the end of "VENTAS", and the edit is still open when Save is clicked.
    QTest::keyClicks(e->descP, u" DIA"_s);
    EXPECT_FALSE(e->ListaBat->isEnabled());
    EXPECT_FALSE(e->Aplicar->isVisible());
    EXPECT_FALSE(e->Desapli->isVisible());
    clic(e->Save);
    QVariant m, c;
    EXPECT_TRUE(e->EdicionOK(m, c));
    EXPECT_EQ(m.toList()[0].toList()[3], QVariant(u"VENTAS DIA"_s));
}

TEST_F(EdimacrTest, CierreDeLaVentanaEsAbandonar)
{
    Editor e(lista({u"S:ABRIR"_s}));
    // Leaves an edit pending. Closing the window must drop it and still give back the task as it
    // was loaded.
    elegir(e->clase, u"CERRAR"_s);
    e->close();
    QVariant m, c;
    EXPECT_FALSE(e->EdicionOK(m, c));
    EXPECT_EQ(Macros::TextoTarea(m.toList()[0]), u"S:ABRIR"_s);
}

// ---- The schedule grid -----------------------------------------------------------

QVariantList entrada(QTime hora, std::initializer_list<bool> dias)
{
    // A schedule row is the time on a fixed day zero followed by one flag for each day given. The
    // date must be this one, or the comparison with the rows from the grid fails even when the
    // times agree.
    QVariantList e{QDateTime(Conversiones::DiaCero(), hora)};
    for (bool d : dias)
        e.append(d);
    return e;
}

TEST_F(EdimacrTest, SinHorarioAbreInmediatoYRetardadoSinFilasNoDaHorario)
{
    Editor e;
    EXPECT_TRUE(e->Inmediato->isChecked());
    // The schedule tab is not in front yet, so isVisible would be false in either case.
    // isVisibleTo asks whether the frame itself is hidden inside the window.
    EXPECT_FALSE(e->frmCro->isVisibleTo(e.w.get()));
    // The grid keeps one row even without a schedule: a column for the time and seven for the
    // days. The row is empty, so saving with Retardado chosen gives no schedule.
    EXPECT_EQ(e->GrdCrono->rowCount(), 1);
    EXPECT_EQ(e->GrdCrono->columnCount(), 8);
    EXPECT_EQ(e->GrdCrono->columnWidth(0), 72);
    EXPECT_EQ(e->GrdCrono->columnWidth(7), 26);
    e->Fichas->setCurrentIndex(1);
    clic(e->Retardado);
    EXPECT_TRUE(e->frmCro->isVisible());
    clic(e->Save);
    QVariant m, c;
    EXPECT_TRUE(e->EdicionOK(m, c));
    EXPECT_FALSE(c.isValid());
}

TEST_F(EdimacrTest, InsLinLlenaLaFilaVaciaYLuegoAnade)
{
    Editor e;
    e->Fichas->setCurrentIndex(1);
    clic(e->Retardado);
    // The first click fills the empty row that is already there, with midnight and No for the
    // seven days. A second row appears only with the next click.
    clic(e->InsLin);
    EXPECT_EQ(e->GrdCrono->rowCount(), 1);
    EXPECT_EQ(e->GrdCrono->item(0, 0)->text(), u"00:00:00"_s);
    EXPECT_EQ(e->GrdCrono->item(0, 3)->text(), kNo);
    EXPECT_EQ(e.cron(), QVariant(QVariantList{entrada(QTime(0, 0), {0, 0, 0, 0, 0, 0, 0})}));
    clic(e->InsLin);
    EXPECT_EQ(e->GrdCrono->rowCount(), 2);
    EXPECT_EQ(e->GrdCrono->currentRow(), 1);
    // The only row deleted is emptied: no schedule.
    clic(e->DelLin);
    EXPECT_EQ(e->GrdCrono->rowCount(), 1);
    clic(e->DelLin);
    EXPECT_EQ(e->GrdCrono->rowCount(), 1);
    EXPECT_TRUE(e->GrdCrono->item(0, 0)->text().isEmpty());
    EXPECT_FALSE(e.cron().isValid());
}

TEST_F(EdimacrTest, FilasVuelvenEnElOrdenDeLaRejilla)
{
    // The times are out of order on purpose, 10:00 before 08:00, so sorting the rows on the way in
    // or out would fail the checks below.
    const QVariantList cron{entrada(QTime(10, 0), {1, 0, 0, 0, 0, 0, 0}),
                            entrada(QTime(8, 0), {0, 1, 0, 0, 0, 0, 0})};
    Editor e(QVariant(), cron);
    EXPECT_TRUE(e->Retardado->isChecked());
    EXPECT_EQ(e->GrdCrono->item(1, 0)->text(), u"08:00:00"_s);
    EXPECT_EQ(e->GrdCrono->item(0, 1)->text(), kSi);
    EXPECT_TRUE(e->dia[0]->isChecked());
    e->Fichas->setCurrentIndex(1);
    clic(e->InsLin);
    // The editors write to the current row, which is the one just inserted. Box dia[5] belongs to
    // column 6, because column 0 holds the time.
    e->EdiHora->setTime(QTime(6, 30));
    clic(e->dia[5]);
    EXPECT_EQ(e->GrdCrono->item(2, 6)->text(), kSi);
    const QVariantList vuelta = e.cron().toList();
    ASSERT_EQ(vuelta.size(), 3);
    EXPECT_EQ(vuelta[0], QVariant(cron[0]));
    EXPECT_EQ(vuelta[1], QVariant(cron[1]));
    EXPECT_EQ(vuelta[2], QVariant(entrada(QTime(6, 30), {0, 0, 0, 0, 0, 1, 0})));
    // Moving to a row shows it in the editors.
    e->GrdCrono->setCurrentCell(1, 3);
    EXPECT_EQ(e->EdiHora->time(), QTime(8, 0));
    EXPECT_TRUE(e->dia[1]->isChecked());
    EXPECT_FALSE(e->dia[5]->isChecked());
    // Delete the middle row.
    clic(e->DelLin);
    EXPECT_EQ(e.cron().toList().size(), 2);

    // Going back to Inmediato gives no schedule even though the grid still had two filled rows.
    clic(e->Inmediato);
    EXPECT_FALSE(e.cron().isValid());
}

} // namespace
