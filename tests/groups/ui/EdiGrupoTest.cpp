// The scale-group editor on the group tree's database, driven as a user
// would: drops sent to the drawing's pictures, keys typed into the fields.
#include "EdiGrupo.h"
#include "BaseArbol.h"
#include "BrowGrupos.h"
#include "DBCombo.h"
#include "EditAlmIf.h"
#include "GestComm.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "PiezasEdiGrupo.h"
#include "QueHacemos.h"
#include "Soltar.h"
#include "Utiles.h"
#include "VentanasDispositivo.h"
#include "VentanasOpciones.h"
#include "VentanasTeclado.h"
#include "VerFilsFalso.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for these tests. SetUp leaves group 20 with one scale, model 3 in slot 0, and tests open
// editors with abrir(), feed them drags through soltar() and read the slots back with
// dispositivos(). The inherited guion records the messages and questions shown and supplies the
// answers queued with responder(). Registered window factories outlive a test, so TearDown has to
// empty them.
class Editor : public BaseArbol
{
protected:
    void SetUp() override
    {
        BaseArbol::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a database that may not be open.
        if (HasFatalFailure())
            return;
        // The scale of group 20 as a stored scale of model 3 has it.
        Recordset rs = db.OpenRecordset(u"SELECT * FROM BZAS WHERE SUGPO = 20"_s);
        // A missing row stops the setup here, because the edit below needs a current record.
        ASSERT_FALSE(rs.Eof());
        Balanza b;
        b.setTipo(3);
        b.Numero = 0;
        // GetValues() works in the direction its name hides: between Edit() and Update() it puts
        // the scale's values into the row. The order of the three calls matters, since the row can
        // be written only while it is being edited.
        rs.Edit();
        b.GetValues(rs);
        rs.Update();
    }

    void TearDown() override
    {
        // Registering an empty function removes what a test installed. Several of those functions
        // capture locals of the test body by reference, and these are gone by now, so a later test
        // must not be able to call them.
        EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, {});
        EditAlmIf::RegistrarNuevo({});
        for (auto t : {VentanasTeclado::Editor::Tec740,
                       VentanasTeclado::Editor::TecPRX,
                       VentanasTeclado::Editor::Tec795,
                       VentanasTeclado::Editor::Tec760,
                       VentanasTeclado::Editor::Tec4TM,
                       VentanasTeclado::Editor::TecVRN})
            VentanasTeclado::Registrar(t, {});
        for (auto v : {VentanasDispositivo::Ventana::EdiOpsBza,
                       VentanasDispositivo::Ventana::EdiCass,
                       VentanasDispositivo::Ventana::EdiPubli,
                       VentanasDispositivo::Ventana::EdRzSoc,
                       VentanasDispositivo::Ventana::EdRzVrn,
                       VentanasDispositivo::Ventana::EdRzS4TM})
            VentanasDispositivo::registrar(v, {});
        VentanasOpciones::Registrar(VentanasOpciones::Ventana::Operadores, {});
        GLOB740::RegistrarFabricaVerFils({});
        // Deleting one window can destroy others that it owns. The QPointers turn null when that
        // happens, and deleting null does nothing, so no window is deleted twice. Menus and
        // windows with a parent are left out of the list.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && !qobject_cast<QMenu *>(w))
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        // The base goes last, the reverse of SetUp, so that no editor is still alive when the base
        // takes down what it set up.
        BaseArbol::TearDown();
    }

    // An editor on stored group codigo, or on a new group for 0.
    EdiGrupo *abrir(int codigo = 0)
    {
        // The editor is shown with no opener. The raw pointer belongs to the test: it may delete
        // the editor or close it, and TearDown deletes whatever is left, so a test may also simply
        // drop it. A test that saves or closes should hold it in a QPointer.
        auto *e = new EdiGrupo;
        if (codigo)
            e->CargarGrupo(qint16(codigo));
        else
            e->GrupoDefault();
        e->Mostrar(nullptr);
        return e;
    }

    // A drag that enters the picture and is dropped on it.
    static void soltar(QWidget *destino, QMimeData *datos) { soltarEn(destino, datos); }

    // "slot:model" of every device, in slot order.
    static QString dispositivos(const EdiGrupo *e)
    {
        // An empty slot gives a null scale and is skipped. Model 3 in slots 0 and 7 gives "0:3
        // 7:3", and a group without devices gives an empty string.
        QStringList l;
        for (int i = 0; i < 10; ++i)
            if (const Balanza *b = e->Estado().BalanzaEn(i))
                l << u"%1:%2"_s.arg(i).arg(b->tipo());
        return l.join(u' ');
    }

    static void salir(QLineEdit *campo)
    {
        // The event is sent straight to the field, so its handling on leaving runs at once and
        // does not depend on the window really having the keyboard focus.
        QFocusEvent fuera(QEvent::FocusOut);
        QApplication::sendEvent(campo, &fuera);
    }

    void insertarGrupo(int codigo, const QString &columnas, const QString &valores)
    {
        // Columns and values are spliced in as SQL, so the caller quotes its own texts and gives
        // at least one column. The arguments 30, "REMOTO, CANAL, BAUDIOS" and "2, 3, 2400" end in
        // VALUES (30, 'G', 1, 1, 2, 3, 2400).
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO, %1) VALUES (%2, 'G', 1, 1, "
                   "%3)"_s.arg(columnas)
                       .arg(codigo)
                       .arg(valores));
    }
};

// What a step of a slot rule does: a drag from origen/indice dropped on a
// slot, the trash ("basura") or the clipboard icon ("clipbrd").
struct Paso
{
    // "ico" is a picture of the device palette, "bza" a slot of the drawing and "clipbrd" the
    // clipboard icon.
    QString origen;
    // For "ico" this is the device model, for "bza" the slot the drag starts from. The clipboard
    // drags pass 0.
    int indice;
    QString destino;
    // Read only when destino is neither the trash nor the clipboard icon.
    int slot = 0;
};

// Each case opens its own editor, plays its drops in order and then compares the slots, the group
// type and the messages shown. Afterwards the pictures of the ten slots must agree with the state
// behind them.
TEST_F(Editor, ReglasDeLasCasillas)
{
    Balanza pegada;
    pegada.setTipo(2);
    pegada.CB_Fmato = u"CCCCCKIIIIII"_s;
    struct Caso
    {
        const char *nombre;
        int grupo; // 0 new
        QString portapapeles;
        QList<Paso> pasos;
        QString dispositivos;
        int tipo;
        QStringList mensajes;
    };
    const QString incompatibles = GLOB740::CargaTexto(10760);
    // The first device settles the group type: model 8 gives type 4, model 7 type 2, and models 1
    // and 3 belong to type 1. A device of another type is refused with a message, as when 1
    // follows 8. Emptying the last slot keeps type 1, yet the empty group then takes model 7 and
    // becomes type 2. Foreign clipboard text is ignored silently, while text that starts as a
    // scale but does not parse gives message 10769.
    const QList<Caso> casos = {
        {"modelo 8 y luego 1",
         0,
         {},
         {{u"ico"_s, 8, u"bza"_s, 5}, {u"ico"_s, 1, u"bza"_s, 0}},
         u"5:8"_s,
         4,
         {incompatibles}},
        {"papelera y modelo 7", 20, {}, {{u"bza"_s, 0, u"basura"_s}}, {}, 1, {}},
        {"vacio tras papelera admite 7",
         20,
         {},
         {{u"bza"_s, 0, u"basura"_s}, {u"ico"_s, 7, u"bza"_s, 3}},
         u"3:7"_s,
         2,
         {}},
        {"copia de casilla",
         20,
         {},
         {{u"bza"_s, 0, u"bza"_s, 7}, {u"bza"_s, 7, u"bza"_s, 7}},
         u"0:3 7:3"_s,
         1,
         {}},
        {"casilla vacia no copia", 20, {}, {{u"bza"_s, 4, u"bza"_s, 6}}, u"0:3"_s, 1, {}},
        {"portapapeles ajeno", 20, u"hola"_s, {{u"clipbrd"_s, 0, u"bza"_s, 2}}, u"0:3"_s, 1, {}},
        {"cabecera sin fin de linea",
         20,
         Balanza::Cabecera,
         {{u"clipbrd"_s, 0, u"bza"_s, 2}},
         u"0:3"_s,
         1,
         {}},
        {"pegar balanza",
         20,
         pegada.Texto(),
         {{u"clipbrd"_s, 0, u"bza"_s, 4}},
         u"0:3 4:2"_s,
         1,
         {}},
        {"pegar en grupo vacio fija el tipo",
         0,
         [] {
             // Builds the clipboard text of a model 7 scale in place. Pasted into a new group it
             // must set type 2, just as dropping the model's picture does.
             Balanza b;
             b.setTipo(7);
             return b.Texto();
         }(),
         {{u"clipbrd"_s, 0, u"bza"_s, 4}},
         u"4:7"_s,
         2,
         {}},
        {"texto de balanza rechazado",
         20,
         pegada.Texto() + u"||\r\nsobra"_s,
         {{u"clipbrd"_s, 0, u"bza"_s, 0}},
         u"0:3"_s,
         1,
         {GLOB740::CargaTexto(10769)}},
        {"papelera solo toma casillas", 20, {}, {{u"ico"_s, 3, u"basura"_s}}, u"0:3"_s, 1, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set for each case, so that no case can paste what an earlier one left on the clipboard.
        QApplication::clipboard()->setText(c.portapapeles);
        EdiGrupo *e = abrir(c.grupo);
        // The script keeps the messages of all the cases so far. Remembering the count lets the
        // comparison below look only at those of this case.
        const qsizetype antes = guion.textos().size();
        for (const Paso &p : c.pasos) {
            // The casts bring the three kinds of target to one pointer type, which the conditional
            // expression needs. Any name other than the two tested is taken as a slot.
            QWidget *destino = p.destino == u"basura" ? static_cast<QWidget *>(e->basura)
                               : p.destino == u"clipbrd"
                                   ? static_cast<QWidget *>(e->clipbrd)
                                   : static_cast<QWidget *>(e->bza[std::size_t(p.slot)]);
            // The drag data has to come from the same editor that receives the drop, since an
            // editor ignores drags from another one.
            soltar(destino, e->DatosArrastre(p.origen, p.indice));
        }
        EXPECT_EQ(dispositivos(e), c.dispositivos);
        EXPECT_EQ(e->Estado().ElGrupo->tipo, c.tipo);
        EXPECT_EQ(guion.textos().mid(antes), c.mensajes);
        // Picture and state must agree slot by slot: an empty slot has image 0 and cannot be
        // dragged, an occupied one shows its model. The scale's own number must equal its slot
        // even after a copy, so the one copied from slot 0 to slot 7 carries 7.
        for (int i = 0; i < 10; ++i) {
            const Balanza *b = e->Estado().BalanzaEn(i);
            EXPECT_EQ(e->bza[std::size_t(i)]->Imagen, b ? b->tipo() : 0) << i;
            EXPECT_EQ(e->bza[std::size_t(i)]->arrastrable(), b != nullptr) << i;
            if (b) {
                EXPECT_EQ(b->Numero.toInt(), i);
            }
        }
        // Deleted, not closed, because close() would ask about the unsaved changes.
        delete e;
    }
}

TEST_F(Editor, CopiarYPegarLlevanTodosLosAjustes)
{
    EdiGrupo *e = abrir(20);
    Balanza *origen = e->Estado().BalanzaEn(0);
    // Two settings are changed from their defaults before copying. A copy that carried only the
    // model would then differ in its text.
    origen->CB_Fmato = u"CCCCCKIIIIII"_s;
    origen->setFormato(12, u"7"_s);
    soltar(e->bza[2], e->DatosArrastre(u"bza"_s, 0));
    ASSERT_TRUE(e->Estado().BalanzaEn(2));
    // The texts match although the scales sit in slots 0 and 2, so the text form does not include
    // the slot number.
    EXPECT_EQ(e->Estado().BalanzaEn(2)->Texto(), origen->Texto());

    // The scale dropped on the clipboard icon is pasted into another editor.
    soltar(e->clipbrd, e->DatosArrastre(u"bza"_s, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), origen->Texto());
    // This editor shares nothing with the first but the system clipboard, so what arrives in slot
    // 6 has travelled as text.
    EdiGrupo *otro = abrir(0);
    soltar(otro->bza[6], otro->DatosArrastre(u"clipbrd"_s, 0));
    ASSERT_TRUE(otro->Estado().BalanzaEn(6));
    EXPECT_EQ(otro->Estado().BalanzaEn(6)->Texto(), origen->Texto());
}

TEST_F(Editor, SoloTomaArrastresDeSiMismo)
{
    EdiGrupo *e = abrir(20);
    EdiGrupo *otro = abrir(0);
    // Each of the three drops would show if it were accepted: the first and the last would put
    // model 1 into slot 3, and the one on the trash would empty slot 0, which is occupied here
    // although it is empty in the other editor.
    soltar(e->bza[3], otro->DatosArrastre(u"ico"_s, 1));
    soltar(e->basura, otro->DatosArrastre(u"bza"_s, 0));
    auto *texto = new QMimeData;
    texto->setText(u"ico 1"_s);
    soltar(e->bza[3], texto);
    EXPECT_EQ(dispositivos(e), u"0:3"_s);
}

TEST_F(Editor, PonerOQuitarBalanzasEsUnCambio)
{
    // Every area goes with a scale put into a slot; a removal only asks.
    EdiGrupo *e = abrir(20);
    EXPECT_FALSE(e->Estado().HayCambios);
    // One drop must raise the general flag and all six area flags. Removing a scale, tried next in
    // a fresh editor, raises the general one and leaves CambioBalanzas down.
    soltar(e->bza[1], e->DatosArrastre(u"ico"_s, 1));
    const EdicionGrupo &s = e->Estado();
    EXPECT_TRUE(s.HayCambios && s.CambioPLUs && s.CambioTeclados && s.CambioTicket &&
                s.CambioOpciones && s.CambioBalanzas && s.CambioEtiquetas);

    EdiGrupo *f = abrir(20);
    soltar(f->basura, f->DatosArrastre(u"bza"_s, 0));
    EXPECT_TRUE(f->Estado().HayCambios);
    EXPECT_FALSE(f->Estado().CambioBalanzas);

    // Closing asks before the scale is lost; Cancel keeps the window.
    QPointer<EdiGrupo> vivo(e);
    // The answer is queued before close() because the question is put and answered inside that
    // call.
    guion.responder(Dialogos::vbCancel);
    EXPECT_FALSE(e->close());
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10006));
    EXPECT_TRUE(e->isVisible());
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(e->close());
    // The window is destroyed through a deferred delete, which waits for an event loop. None runs
    // here, so the pending deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
}

TEST_F(Editor, CableYMenuDeLaCasilla)
{
    EdiGrupo *e = abrir();
    EXPECT_EQ(e->windowTitle(), GLOB740::CargaTexto(4000));
    EXPECT_EQ(e->bza[9]->toolTip(), GLOB740::CargaTexto(3945));
    // The cable's upper end follows the device in slot 0. With the slot empty it lies at 480 + 192
    // = 672. Model 3 moves it to 480 + 432 = 912 and model 5 brings it back to 672.
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 3));
    EXPECT_EQ(e->cable232->Y1(), 480 + 432);
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 5));
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);
    // Model 1 must take the cable to 912, because the model 4 dropped after it leaves the cable
    // where it was and 912 is what the check finds.
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 1));
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 4)); // its own height is open: the cable stays
    EXPECT_EQ(e->cable232->Y1(), 480 + 432);
    soltar(e->basura, e->DatosArrastre(u"bza"_s, 0));
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);

    // The right button on an empty slot offers only to paste.
    QTest::mousePress(e->bza[7], Qt::RightButton);
    EXPECT_EQ(e->BzaSeleccionada(), 7);
    EXPECT_TRUE(e->MnBalanza->isVisible());
    QStringList visibles;
    // Only visible entries are collected, in menu order, so an extra entry or a changed order
    // fails as well as a lacking one.
    for (QAction *a : e->MnBalanza->actions())
        if (a->isVisible())
            visibles << a->objectName();
    EXPECT_EQ(visibles, (QStringList{u"MnPeg"_s, u"MnSepa2"_s}));
    // The press opened the menu. It is hidden here so that the visibility seen after the next
    // press comes from that press.
    e->MnBalanza->hide();

    // A slot with a device shows the whole menu.
    soltar(e->bza[2], e->DatosArrastre(u"ico"_s, 2));
    QTest::mousePress(e->bza[2], Qt::RightButton);
    EXPECT_EQ(e->BzaSeleccionada(), 2);
    EXPECT_TRUE(e->MnTec->isVisible() && e->MnCop->isVisible() && e->MnOpc->isVisible());
    e->MnBalanza->hide();
}

TEST_F(Editor, MuestraComunicacionYBaudios)
{
    // REMOTO is the access mode: 1 modem, 2 serial port, 4 ActiveX. Mode 2 reads its port from
    // CANAL, so 3 shows as COM3, while modes 1 and 4 read the text in TELEF.
    insertarGrupo(30, u"REMOTO, CANAL, BAUDIOS"_s, u"2, 3, 2400"_s);
    insertarGrupo(31, u"REMOTO, TELEF, BAUDIOS"_s, u"4, 'ENLACE', 14400"_s);
    insertarGrupo(32, u"REMOTO, TELEF, BAUDIOS"_s, u"1, '555 123', 0"_s);
    struct Caso
    {
        int grupo;
        QString baudios;
        bool telf;
        QString texto;
        bool com;
        QString canal;
        // Pointers to members let a row name the picture and the menu entry it expects before any
        // editor exists. They are applied to the editor of each case with e->*.
        QLabel *EdiGrupo::*dibujo;
        QAction *EdiGrupo::*entrada;
    };
    for (const Caso &c : {
             Caso{30, u"2400"_s, false, {}, true, u"COM3"_s, &EdiGrupo::imgOrd, &EdiGrupo::MnCom},
             Caso{31,
                  {},
                  true,
                  u"ENLACE"_s,
                  false,
                  u"COM1"_s,
                  &EdiGrupo::imgACT,
                  &EdiGrupo::MnACTVX},
             Caso{
                 32, {}, true, u"555 123"_s, false, u"COM1"_s, &EdiGrupo::imgMdm, &EdiGrupo::MnMdm},
         }) {
        SCOPED_TRACE(c.grupo);
        EdiGrupo *e = abrir(c.grupo);
        EXPECT_EQ(e->lstBaud->currentText(), c.baudios);
        // isVisibleTo() tells whether the field would show with its window, so the answer does not
        // depend on the window already being on screen.
        EXPECT_EQ(e->txTelf->isVisibleTo(e), c.telf);
        EXPECT_EQ(e->txTelf->text(), c.texto);
        EXPECT_EQ(e->lstCOM->isVisibleTo(e), c.com);
        EXPECT_EQ(e->lstCOM->currentText(), c.canal);
        // One picture shows at a time: the one the row names must be visible and each of the
        // others hidden.
        for (QLabel *m : {e->ImgNul, e->imgMdm, e->imgOrd, e->imgTCP, e->imgACT})
            EXPECT_EQ(m->isVisibleTo(e), m == e->*c.dibujo) << m->objectName().toStdString();
        // The access modes exclude each other, so just the expected entry may be ticked. RS-485 is
        // a switch of its own in the same menu and is skipped.
        for (QAction *a : e->MnAcceso->actions())
            if (a->objectName() != u"MnRs485") {
                EXPECT_EQ(a->isChecked(), a == e->*c.entrada) << a->objectName().toStdString();
            }
        // Filling the fields from the database must not count as an edit, or closing an untouched
        // group would ask to save.
        EXPECT_FALSE(e->Estado().HayCambios);
        delete e;
    }
}

TEST_F(Editor, CodigosPropuestosYGrupoDesconocido)
{
    // A new group is offered the highest stored code plus one, here 20 + 1, written with four
    // digits.
    EXPECT_EQ(abrir()->txCod->text(), u"0021"_s);
    db.Execute(u"DELETE FROM BZAS"_s);
    db.Execute(u"DELETE FROM Sesiones"_s);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    EXPECT_EQ(abrir()->txCod->text(), u"0001"_s);
    // The codes go in out of order and with gaps. The proposal must be 12 + 1 = 13, not the free
    // code 1 nor 8, which would follow the last row inserted.
    for (int c : {3, 12, 7})
        insertarGrupo(c, u"REMOTO"_s, u"0"_s);
    EdiGrupo *nuevo = abrir();
    EXPECT_EQ(nuevo->txCod->text(), u"0013"_s);
    EXPECT_FALSE(nuevo->Estado().CodigoOriginal.isValid());
    EXPECT_FALSE(nuevo->Estado().HayCambios);
    EXPECT_FALSE(nuevo->TotalesSinAbrir());

    // No group 77 is stored. The editor opens blank with code 0 and without an original code, and
    // this counts neither as an error nor as a change.
    EdiGrupo *e = abrir(77);
    EXPECT_EQ(e->txCod->text(), u"0000"_s);
    EXPECT_EQ(e->txNombre(), QString());
    EXPECT_FALSE(e->Estado().CodigoOriginal.isValid());
    EXPECT_EQ(dispositivos(e), QString());
    EXPECT_FALSE(e->Estado().HayCambios);
    EXPECT_TRUE(abrir(12)->TotalesSinAbrir());
}

TEST_F(Editor, TeclasDeLosCampos)
{
    EdiGrupo *e = abrir(20);
    e->txCod->clear();
    // Keys that are not digits are dropped one by one, so "1a2-" leaves "12". The zeros on the
    // left come only when the field is left, and no longer return while the user deletes.
    QTest::keyClicks(e->txCod, u"1a2-"_s);
    EXPECT_EQ(e->txCod->text(), u"12"_s);
    salir(e->txCod);
    EXPECT_EQ(e->txCod->text(), u"0012"_s);
    QTest::keyClick(e->txCod, Qt::Key_Backspace);
    EXPECT_EQ(e->txCod->text(), u"001"_s);

    // With "1" in the field, "6" would make 16 and is refused, while "5" makes 15 and is taken, so
    // 15 is the highest address that can be typed. The cursor is put at the end because the digit
    // is judged by the number it would complete.
    e->txAddr->setText(u"1"_s);
    e->txAddr->end(false);
    QTest::keyClick(e->txAddr, '6');
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    QTest::keyClick(e->txAddr, 'x');
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    QTest::keyClick(e->txAddr, '5');
    EXPECT_EQ(e->txAddr->text(), u"15"_s);
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 15);
    // With "15" all selected a "9" replaces it.
    e->txAddr->selectAll();
    QTest::keyClick(e->txAddr, '9');
    EXPECT_EQ(e->txAddr->text(), u"9"_s);

    // The tariff takes 7 but not 8. The refused key must leave the selection alone too, so that
    // the 7 then replaces the old value instead of being added to it.
    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '8');
    QTest::keyClick(e->txTfa, '7');
    EXPECT_EQ(e->txTfa->text(), u"7"_s);
}

TEST_F(Editor, TarifaYSeccion)
{
    db.Execute(u"UPDATE GRUPOS SET TARIFA = 2 WHERE CODGPO = 20"_s);
    EdiGrupo *e = abrir(20);
    EXPECT_EQ(e->txTfa->text(), u"2"_s);
    EXPECT_FALSE(e->Estado().CambioPLUs);
    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '3');
    EXPECT_EQ(e->Estado().ElGrupo->tarifa, 3);
    // Typing the stored tariff 2 again does not take the change back. CambioPLUs stays up because
    // it records that the field was edited, not that its value differs from the database.
    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '2');
    EXPECT_EQ(e->Estado().ElGrupo->tarifa, 2);
    EXPECT_TRUE(e->Estado().CambioPLUs);

    EXPECT_EQ(e->LstSec->BoundText(), u"9"_s);
    EXPECT_EQ(e->LstSec->currentText(), u"Panaderia"_s);
    // The tariff keys have already raised the flag. It is cleared so that the check below sees
    // only what choosing a section does.
    e->ClearCambios();
    e->LstSec->setCurrentIndex(1);
    // In Qt a change of index made by code does not emit activated(), which stands for a choice by
    // the user. The editor's handling of such a choice is started by emitting the signal by hand.
    emit e->LstSec->activated(1);
    EXPECT_EQ(e->Estado().ElGrupo->seccion, 4);
    EXPECT_TRUE(e->Estado().HayCambios);

    // The tree's section for a new group becomes the group's.
    EdiGrupo *n = abrir();
    // The section arrives as the text "004" and must match the numeric section 4.
    n->setLstSecBoundText(u"004"_s);
    EXPECT_EQ(n->LstSec->currentText(), u"Fruteria"_s);
    EXPECT_EQ(n->Estado().ElGrupo->seccion, 4);
}

TEST_F(Editor, Almacenes)
{
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (3, 'Central')"_s);
    db.Execute(u"UPDATE GRUPOS SET Almacen = 3 WHERE CODGPO = 20"_s);
    EdiGrupo *e = abrir(20);
    // An entry shows the code with two digits, two spaces and the name.
    EXPECT_EQ(e->LstAlm->currentText(), u"03  Central"_s);
    EXPECT_EQ(e->Estado().ElGrupo->Almacen, 3);

    // Without the warehouse dialog the button does nothing.
    QTest::mouseClick(e->NvoAlm, Qt::LeftButton);
    EXPECT_FALSE(e->Estado().HayCambios);

    // Takes the place of the warehouse dialog: it stores a new warehouse, returns its code through
    // the reference and reports success. The editor must then reload its list, which was filled
    // before warehouse 7 existed, and select the new entry.
    EditAlmIf::RegistrarNuevo([this](QWidget *, int &codigo) {
        db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (7, 'Norte')"_s);
        codigo = 7;
        return true;
    });
    QTest::mouseClick(e->NvoAlm, Qt::LeftButton);
    EXPECT_EQ(e->LstAlm->currentText(), u"07  Norte"_s);
    EXPECT_EQ(e->Estado().ElGrupo->Almacen, 7);
    EXPECT_TRUE(e->Estado().HayCambios);
}

TEST_F(Editor, ModosYRS485)
{
    insertarGrupo(33, u"REMOTO, TELEF, ADDR"_s, u"3, '10.0.0.5:4001', 0"_s);
    EdiGrupo *e = abrir(33);
    EXPECT_FALSE(e->txAddr->isVisibleTo(e));
    EXPECT_FALSE(e->MnRs485->isChecked());
    // Going from TCP/IP to the modem keeps the access text, since both modes use the same field.
    e->MnMdm->trigger();
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 1);
    EXPECT_EQ(e->Estado().ElGrupo->Acceso.toString(), u"10.0.0.5:4001"_s);
    EXPECT_EQ(e->txTelf->text(), u"10.0.0.5:4001"_s);
    EXPECT_TRUE(e->imgMdm->isVisibleTo(e));
    EXPECT_TRUE(e->Estado().HayCambios);

    // Any button on the mode picture opens the communication menu.
    QTest::mousePress(e->imgMdm, Qt::RightButton);
    EXPECT_TRUE(e->MnAcceso->isVisible());
    e->MnAcceso->hide();

    e->MnCom->trigger();
    // The list starts at COM1, so index 3 is port 4. As with the sections, activated() has to be
    // emitted by hand.
    e->lstCOM->setCurrentIndex(3);
    emit e->lstCOM->activated(3);
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 2);
    EXPECT_EQ(e->Estado().ElGrupo->Acceso.toInt(), 4);
    // Without communication there is nothing to keep, so the access value becomes invalid rather
    // than zero.
    e->MnNoCom->trigger();
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 0);
    EXPECT_FALSE(e->Estado().ElGrupo->Acceso.isValid());

    e->ClearCambios();
    // Switching RS-485 on gives address 1 and shows the field with its picture. Switching it off
    // empties the field, returns the address to 0 and hides both.
    e->MnRs485->trigger();
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 1);
    EXPECT_TRUE(e->txAddr->isVisibleTo(e) && e->rs485->isVisibleTo(e));
    e->MnRs485->trigger();
    EXPECT_EQ(e->txAddr->text(), QString());
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 0);
    EXPECT_FALSE(e->txAddr->isVisibleTo(e));
    EXPECT_FALSE(e->Estado().HayCambios);

    // A first device of the 4TM line hides the RS-485 entry and the
    // entries that line has no dialog for.
    EdiGrupo *k = abrir();
    soltar(k->bza[0], k->DatosArrastre(u"ico"_s, 7));
    EXPECT_FALSE(k->MnRs485->isVisible());
    EXPECT_FALSE(k->MnPub->isEnabled() || k->MnOpc->isEnabled() || k->MnCas->isEnabled());
    // The entry is hidden but still ticked, and the address is 1, so a device of this line brings
    // RS-485 with it and leaves the user no entry to turn it off.
    EXPECT_TRUE(k->MnRs485->isChecked());
    EXPECT_EQ(k->txAddr->text(), u"1"_s);
}

TEST_F(Editor, LoQueInformanLasVentanasDeOpciones)
{
    EdiGrupo *e = abrir(20);
    // The second argument says whether the option window was accepted. A cancelled one must leave
    // the flags alone, and an accepted one raises CambioOpciones and no other area.
    e->QuitarHijo(nullptr, false);
    EXPECT_FALSE(e->Estado().HayCambios || e->Estado().CambioOpciones);
    e->QuitarHijo(nullptr, true);
    const EdicionGrupo &s = e->Estado();
    EXPECT_TRUE(s.HayCambios && s.CambioOpciones);
    EXPECT_FALSE(s.CambioPLUs || s.CambioTeclados || s.CambioTicket || s.CambioBalanzas ||
                 s.CambioEtiquetas);
    e->ClearCambios();
    EXPECT_FALSE(s.HayCambios);
    // ClearCambios() lowers the general flag only. The area flags stay up, so a test that needs
    // them down must clear them itself.
    EXPECT_TRUE(s.CambioOpciones);

    e->campoNombre->setText(u"Pesaje norte"_s);
    EXPECT_EQ(e->txNombre(), u"Pesaje norte"_s);
    // The expected value is the panel's offset inside the client area plus the distance from Top()
    // to that area, because geometry() leaves out the window frame.
    EXPECT_EQ(e->LasBzasTop(), e->LasBzas->mapTo(e, QPoint()).y() + e->geometry().y() - e->Top());
}

TEST_F(Editor, EnvioMarcadoSegunElAjuste)
{
    GLOB740::EnviarGrupos = 2;
    EdiGrupo *e = abrir(20);
    // The setting is the index of the ticked entry: 2 ticks the third and leaves the other two
    // clear.
    EXPECT_FALSE(e->MnEnvio[0]->isChecked() || e->MnEnvio[1]->isChecked());
    EXPECT_TRUE(e->MnEnvio[2]->isChecked());

    // The save button's right button offers the choice, and saves nothing.
    QTest::mousePress(e->Guardar, Qt::RightButton);
    EXPECT_TRUE(e->MnComEnvio->isVisible());
    e->MnComEnvio->hide();
    // A Qt button emits a click only for the left button, so releasing the right one must not
    // start a save. The window stays open and no message appears.
    QTest::mouseRelease(e->Guardar, Qt::RightButton);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(guion.textos().isEmpty());
}

TEST_F(Editor, FalloDeLaBaseAlCargar)
{
    // The database path names a folder: nothing can be read.
    GLOB740::RutaBD = carpeta.ruta(u"carpeta"_s);
    ASSERT_TRUE(QDir().mkpath(GLOB740::RutaBD));
    // The editor is still alive when abrir() returns, with the failure message already shown, and
    // goes away later by itself. That is why it is held in a QPointer here.
    QPointer<EdiGrupo> e = abrir(20);
    EXPECT_FALSE(guion.textos().isEmpty());
    // Lets the event loop run once for whatever the editor has queued. The deferred deletion is
    // then delivered explicitly.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
}

TEST_F(Editor, AbiertoDesdeElArbol)
{
    // Makes this editor the one the tree opens for its groups.
    EdiGrupo::Registrar();
    auto *b = BrowGrupos::Abrir(nullptr, true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    // Tree nodes are found by key, G plus the four-digit code for a group and S plus three digits
    // for a section. AbrirGrupo(false) opens the selected group, and with true a new group is
    // started under the selected section.
    b->Arbol->setCurrentItem(b->Nodo(u"G0020"_s));
    b->AbrirGrupo(false);
    b->Arbol->setCurrentItem(b->Nodo(u"S004"_s));
    b->AbrirGrupo(true);
    QList<EdiGrupo *> editores = b->findChildren<EdiGrupo *>();
    ASSERT_EQ(editores.size(), 2);
    // The order in which the children are found says nothing about which is which. The codes are
    // padded to four digits, so sorting them as text puts 0020 before 0021.
    std::sort(editores.begin(), editores.end(), [](EdiGrupo *x, EdiGrupo *y) {
        return x->txCod->text() < y->txCod->text();
    });
    EXPECT_EQ(editores[0]->txCod->text(), u"0020"_s);
    EXPECT_EQ(dispositivos(editores[0]), u"0:3"_s);
    EXPECT_EQ(editores[1]->txCod->text(), u"0021"_s);
    EXPECT_EQ(editores[1]->Estado().ElGrupo->seccion, 4);
    EXPECT_FALSE(editores[1]->Estado().HayCambios);
    // Nothing was edited, so the window closes without a question. No answer is queued for one.
    EXPECT_TRUE(editores[0]->close());

    // A save shows the new group in the tree, under the tree's section.
    GLOB740::EnviarGrupos = 0;
    // The new group gets a device and a name, since a save is refused without them.
    EdiGrupo *n = editores[1];
    soltar(n->bza[0], n->DatosArrastre(u"ico"_s, 1));
    n->campoNombre->setText(u"Fruta pesada"_s);
    EXPECT_FALSE(b->Nodo(u"G0021"_s));
    n->Guardar->click();
    QTreeWidgetItem *nodo = b->Nodo(u"G0021"_s);
    ASSERT_TRUE(nodo);
    EXPECT_EQ(nodo->parent(), b->Nodo(u"S004"_s));
}

// The manager on a tick that never fires: queued tasks stay as they came.
class TicParado : public TemporizadorEnlace
{
public:
    void setInterval(int ms) override { m_ms = ms; }
    int interval() const override { return m_ms; }
    // Starting does nothing and the timer never reports itself as active, so what a save puts into
    // the queue can still be read once the save is over.
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }

private:
    int m_ms = 0;
};

// "kind:group:all-items" of every queued task, in queue order.
QStringList tareas(const GestComm &g)
{
    // A task of kind 1 for group 20 that does not cover all items gives "1:20:0".
    QStringList l;
    for (const TareaCom &t : g.Tareas())
        l << u"%1:%2:%3"_s.arg(t.Tarea).arg(t.CodGrupo).arg(t.Todos ? 1 : 0);
    return l;
}

// Every case sets the sending option, edits a group, saves it and then checks the question asked,
// the tasks queued, the option left behind and whether the settings file was written.
TEST_F(Editor, GuardarEncolaLosCambiosSegunElAjuste)
{
    GLOB740::DirTrabajo = carpeta.ruta();
    db.Execute(u"UPDATE GRUPOS SET REMOTO = 1, TELEF = '555' WHERE CODGPO = 20"_s);
    QWidget arbol; // an opener that is no group tree
    struct Caso
    {
        const char *nombre;
        // Value of EnviarGrupos before the save: 0 queues nothing, 1 asks, 2 queues without
        // asking.
        int ajuste;
        std::function<EdiGrupo *()> editar;
        int respuesta; // 0: no question is to be asked
        // The answer comes with the box for not being asked again ticked. A yes then turns the
        // setting into 2 and a no into 0, and the settings file is written.
        bool noMas;
        QStringList tareas;
        int ajusteDespues;
        bool fichero; // the settings file was rewritten
    };
    // Fills in what a save insists on: a device, a name and, for modem access, a telephone.
    auto nuevo = [this] {
        EdiGrupo *e = abrir();
        soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 1));
        e->campoNombre->setText(u"Nuevo"_s);
        e->MnMdm->trigger();
        e->txTelf->setText(u"556"_s);
        return e;
    };
    auto tarifa = [this] {
        EdiGrupo *e = abrir(20);
        // The cases share one database, so a fixed tariff could already be stored by an earlier
        // case. Adding one modulo 8 always gives a different value within 0 to 7, and 7 turns into
        // 0.
        e->txTfa->setText(QString::number((e->Estado().ElGrupo->tarifa + 1) % 8));
        return e;
    };
    // Tasks as "kind:all-items" for the saved group.
    const QStringList seis{u"5:1"_s, u"8:1"_s, u"4:1"_s, u"2:1"_s, u"3:1"_s, u"1:0"_s};
    const QList<Caso> casos = {
        {"nuevo siempre", 2, nuevo, 0, false, seis, 2, false},
        {"nuevo preguntando, si", 1, nuevo, Dialogos::vbYes, false, seis, 1, false},
        {"solo el nombre",
         1,
         [this] {
             EdiGrupo *e = abrir(20);
             e->campoNombre->setText(u"Otro"_s);
             return e;
         },
         0,
         false,
         {},
         1,
         false},
        {"solo la tarifa", 2, tarifa, 0, false, {u"1:0"_s}, 2, false},
        {"no y no preguntar mas", 1, tarifa, Dialogos::vbNo, true, {}, 0, true},
        {"si y no preguntar mas", 1, tarifa, Dialogos::vbYes, true, {u"1:0"_s}, 2, true},
        {"nunca", 0, tarifa, 0, false, {}, 0, false},
        {"opciones del grupo, abierto desde otra ventana",
         2,
         [this, &arbol] {
             EdiGrupo *e = abrir(20);
             // The opener set here must come back as the owner in the manager's mostrarse signal.
             // In the other cases the owner is null.
             e->setPadre(&arbol);
             e->QuitarHijo(nullptr, true);
             return e;
         },
         0,
         false,
         {u"4:1"_s},
         2,
         false},
        {"el envio elegido en otro editor vale ya",
         1,
         [this, tarifa] {
             EdiGrupo *otro = abrir();
             // The choice made in one editor applies at once to the next: the setting goes from 1
             // to 2, so the save no longer asks. It is not written to the settings file here.
             otro->MnEnvio[2]->trigger();
             EXPECT_FALSE(otro->MnEnvio[0]->isChecked() || otro->MnEnvio[1]->isChecked());
             EXPECT_TRUE(otro->MnEnvio[2]->isChecked());
             otro->close();
             return tarifa();
         },
         0,
         false,
         {u"1:0"_s},
         2,
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set again for each case, because answering with the box ticked or choosing a menu entry
        // changes the setting.
        GLOB740::EnviarGrupos = qint16(c.ajuste);
        // With the file removed first, its existence after the save proves that this save wrote
        // it.
        QFile::remove(GLOB740::RutaIni());
        // The editor is never handed the manager, so it has to exist before the save. A new one
        // for each case starts with an empty queue.
        GestComm gestor(std::make_unique<TicParado>());
        QList<QWidget *> duenos;
        QObject::connect(&gestor, &GestComm::mostrarse, [&duenos](QWidget *w) { duenos << w; });
        QPointer<EdiGrupo> e = c.editar();
        // Read now, because the editor is gone after the save.
        const int codigo = e->txCod->text().toInt();
        if (c.respuesta)
            guion.responder(c.respuesta, c.noMas ? QueHacemos::kMarcado : QString());
        const qsizetype antes = guion.preguntas().size();
        e->Guardar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(e) << "a save ends the editor";

        QStringList clases;
        for (const Dialogos::Peticion &p : guion.preguntas().mid(antes))
            clases << p.clase;
        EXPECT_EQ(clases, c.respuesta ? QStringList{QueHacemos::kPregunta} : QStringList());
        if (c.respuesta) {
            EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(4071));
            EXPECT_EQ(guion.preguntas().last().titulo, GLOB740::CargaTexto(4000));
        }
        QStringList esperadas;
        // Puts the code of the saved group between the two halves of the short form: "5:1" with
        // code 21 becomes "5:21:1".
        for (const QString &t : c.tareas)
            esperadas << t.section(u':', 0, 0) + u':' + QString::number(codigo) + u':' +
                             t.section(u':', 1);
        EXPECT_EQ(tareas(gestor), esperadas);
        // The manager is asked to show itself once for the whole save, however many tasks there
        // are, and not at all when there are none.
        EXPECT_EQ(duenos.size(), c.tareas.isEmpty() ? 0 : 1);
        if (!duenos.isEmpty()) {
            // The expected owner is picked by the words "otra ventana" in the case name, so
            // renaming that case changes what is checked.
            EXPECT_EQ(duenos[0],
                      std::string(c.nombre).find("otra ventana") != std::string::npos ? &arbol
                                                                                      : nullptr);
        }
        EXPECT_EQ(gestor.CerrarAlAcabar(), !c.tareas.isEmpty());
        EXPECT_EQ(GLOB740::EnviarGrupos, c.ajusteDespues);
        EXPECT_EQ(QFile::exists(GLOB740::RutaIni()), c.fichero);
        if (c.fichero) {
            // 9 is none of the values a case expects, so the comparison holds only if reading the
            // file really brings back the saved setting.
            GLOB740::EnviarGrupos = 9;
            ASSERT_TRUE(GLOB740::LeerIniDe(GLOB740::RutaIni()));
            EXPECT_EQ(GLOB740::EnviarGrupos, c.ajusteDespues);
        }
        // Group 20 is saved in several cases. Its scale must be replaced each time and not added
        // again.
        EXPECT_EQ(valor(u"SELECT COUNT(*) FROM BZAS WHERE SUGPO = ?"_s, {codigo}).toInt(), 1);
    }
    // The name was changed in one early case, and the saves that followed must not have undone it.
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 20"_s).toString(), u"Otro"_s);
    EXPECT_EQ(valor(u"SELECT TELEF FROM GRUPOS WHERE CODGPO = 21"_s).toString(), u"556"_s);
}

TEST_F(Editor, ValidarAntesDeGuardar)
{
    // A copy of the table as it was. After each refused save it must be identical, so nothing may
    // be written before all the checks have passed.
    const QStringList grupos = volcar(u"GRUPOS"_s, u"CODGPO"_s);
    struct Caso
    {
        const char *nombre;
        std::function<void(EdiGrupo *)> editar;
        QList<int> mensajes;
    };
    const QList<Caso> casos = {
        {"codigo ajeno, sin nombre ni balanzas",
         [](EdiGrupo *e) { e->txCod->setText(u"0020"_s); },
         {10012, 10761, 10767}},
        {"codigo cero, sin seccion ni telefono",
         [](EdiGrupo *e) {
             // This case has a name and a device, so the three messages are left to the zero code,
             // the section and the access text, which TCP/IP mode needs.
             e->txCod->setText(u"0"_s);
             e->campoNombre->setText(u"Nuevo"_s);
             soltar(e->bza[1], e->DatosArrastre(u"ico"_s, 2));
             e->LstSec->setBoundText(u"2"_s);
             e->MnTCPIP->trigger();
         },
         {10016, 10762, 10763}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EdiGrupo *e = abrir();
        c.editar(e);
        const qsizetype antes = guion.preguntas().size();
        e->Guardar->click();
        // All faults are reported in a single message, one to a line and in the order listed,
        // instead of a dialog for each.
        ASSERT_EQ(guion.preguntas().size(), antes + 1);
        const Dialogos::Peticion &p = guion.preguntas().last();
        QStringList lineas;
        for (int m : c.mensajes)
            lineas << GLOB740::CargaTexto(m);
        EXPECT_EQ(p.texto, lineas.join(u'\n'));
        EXPECT_EQ(p.estilo, Dialogos::vbCritical);
        EXPECT_EQ(p.titulo, e->windowTitle());
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->Estado().HayCambios);
        EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s), grupos);
        // The refused save has left the changes pending. They are dropped before the editor is
        // deleted.
        e->ClearCambios();
        delete e;
    }

    // The group's own code is no duplicate.
    GLOB740::EnviarGrupos = 0;
    QPointer<EdiGrupo> e = abrir(20);
    e->campoNombre->setText(u"Pesaje central"_s);
    e->Guardar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 20"_s).toString(),
              u"Pesaje central"_s);
}

TEST_F(Editor, GuardarConLaBaseBloqueadaNoPierdeNada)
{
    GLOB740::EnviarGrupos = 2;
    GestComm gestor(std::make_unique<TicParado>());
    db.Execute(u"UPDATE GRUPOS SET REMOTO = 1, TELEF = '555' WHERE CODGPO = 20"_s);
    QPointer<EdiGrupo> e = abrir(20);
    e->campoNombre->setText(u"Pesaje central"_s);
    // Changing the tariff raises CambioPLUs, which later proves that the area flags survive the
    // failed save.
    e->txTfa->setText(u"5"_s);

    // Another program holds the write lock.
    sqlite3 *otra = nullptr;
    ASSERT_EQ(sqlite3_open(GLOB740::RutaBD.toUtf8().constData(), &otra), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. From then on other connections cannot
    // write, so the save below is sure to fail.
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int espera = DBEngine::esperaBloqueo();
    // With no waiting time the blocked save fails immediately. The former value is kept to be put
    // back, as the setting belongs to the engine and would affect later tests.
    DBEngine::setEsperaBloqueo(0);
    e->Guardar->click();
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10015));
    // A failed save must not end the editor. If it did, the lines below would use a dead pointer,
    // hence the fatal check.
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->campoNombre->text(), u"Pesaje central"_s);
    EXPECT_TRUE(e->Estado().HayCambios && e->Estado().CambioPLUs);
    EXPECT_TRUE(tareas(gestor).isEmpty());

    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    // The same editor saves again with nothing retyped. The tariff and the name must reach the
    // database, and the single task shows that the failed attempt queued nothing.
    e->Guardar->click();
    DBEngine::setEsperaBloqueo(espera);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 20"_s).toString(),
              u"Pesaje central"_s);
    EXPECT_EQ(valor(u"SELECT TARIFA FROM GRUPOS WHERE CODGPO = 20"_s).toInt(), 5);
    EXPECT_EQ(tareas(gestor), QStringList{u"1:20:0"_s});
}

// A keyboard editor that checks how it was opened and hands back its texts.
class TecladoFalso : public EditorTeclado
{
public:
    // Runs while the keyboard counts as open, which lets a test look at the main window in the
    // middle of an edit.
    std::function<void()> alEditar;
    bool acepta = true;
    QStringList llamadas;

    bool Editarlo(QString &vtec, QString &vhp, QString &vta, PadreOpciones &dad, qint16 ix) override
    {
        // Notes the group name, the slot and whether key texts came in: "Norte 3 1" is group
        // Norte, slot 3, with keys already defined.
        llamadas << u"%1 %2 %3"_s.arg(dad.txNombre()).arg(ix).arg(vtec.isEmpty() ? 0 : 1);
        if (alEditar)
            alEditar();
        // A refusal returns before the three strings are touched, as a cancelled editor would.
        if (!acepta)
            return false;
        vtec = u"001:002"_s;
        vhp = u"001:0000012"_s;
        vta = u"01:0100"_s;
        return true;
    }
};

TEST_F(Editor, TecladoSegunElModelo)
{
    TecladoFalso teclado;
    // The factory returns the address of a local object, so the caller must not delete it.
    // TearDown removes the factory before another test can reach it.
    VentanasTeclado::Registrar(VentanasTeclado::Editor::Tec760, [&teclado] { return &teclado; });
    EdiGrupo *e = abrir();
    e->campoNombre->setText(u"Norte"_s);
    soltar(e->bza[3], e->DatosArrastre(u"ico"_s, 5));
    // The drop raised both flags. They are lowered so that the ones found up later come from the
    // keyboard edit.
    e->Estado().ClearCambios();
    e->Estado().CambioTeclados = false;
    const QPointF centro = e->Destino();
    const QPoint esquina = e->screen()->availableGeometry().topLeft();
    // Moves the window 200 and 150 pixels away from the corner, so that there is a distance to
    // glide.
    e->move(esquina + QPoint(200, 150));
    bool resaltada = false;
    // The highlight, its timer and the changed destination exist only during the edit, so they are
    // recorded from inside the call and checked when it is over.
    teclado.alEditar = [&] {
        resaltada = e->Resalte->isVisible() && e->tim->isActive() &&
                    e->Resalte->pos() == e->bza[3]->pos() && e->Destino() == QPointF(esquina);
        // The window glides to the corner while the keyboard is edited.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (e->pos() - esquina).manhattanLength() < 20; }, 2000));
    };
    // The press also selects slot 3, and the keyboard entry then works on the selected slot.
    QTest::mousePress(e->bza[3], Qt::RightButton);
    e->MnBalanza->hide();
    e->MnTec->trigger();
    EXPECT_EQ(teclado.llamadas, QStringList{u"Norte 3 1"_s});
    EXPECT_TRUE(resaltada);
    EXPECT_FALSE(e->Resalte->isVisible() || e->tim->isActive());
    EXPECT_EQ(e->Destino(), centro);
    const obTeclado &t = e->Estado().BalanzaEn(3)->Teclado;
    EXPECT_EQ(QStringList({t.TeclasStr, t.HardPLUsStr, t.HardTaraStr}),
              QStringList({u"001:002"_s, u"001:0000012"_s, u"01:0100"_s}));
    EXPECT_TRUE(e->Estado().HayCambios && e->Estado().CambioTeclados);

    // Refused: the keyboard and the flags stay.
    e->Estado().ClearCambios();
    e->Estado().CambioTeclados = false;
    teclado.acepta = false;
    teclado.alEditar = nullptr;
    // A value the false keyboard never returns. If a refused edit were stored all the same,
    // "001:002" would be found here.
    e->Estado().BalanzaEn(3)->Teclado.TeclasStr = u"999:999"_s;
    e->MnTec->trigger();
    EXPECT_EQ(teclado.llamadas.size(), 2);
    EXPECT_EQ(e->Estado().BalanzaEn(3)->Teclado.TeclasStr, u"999:999"_s);
    EXPECT_FALSE(e->Estado().HayCambios || e->Estado().CambioTeclados);

    // A model without an editor, and a model whose editor is not there.
    for (int modelo : {0, 1}) {
        e->Estado().BalanzaEn(3)->setTipo(modelo);
        e->MnTec->trigger();
        EXPECT_EQ(teclado.llamadas.size(), 2) << modelo;
        EXPECT_FALSE(e->Estado().HayCambios || e->Resalte->isVisible()) << modelo;
    }
}

TEST_F(Editor, DialogosDeLaBalanza)
{
    using V = VentanasDispositivo::Ventana;
    QStringList abiertas;
    bool guarda = true;
    const std::pair<V, const char16_t *> ventanas[] = {{V::EdiOpsBza, u"EdiOpsBza"},
                                                       {V::EdiCass, u"EdiCass"},
                                                       {V::EdiPubli, u"EdiPubli"},
                                                       {V::EdRzSoc, u"EdRzSoc"},
                                                       {V::EdRzVrn, u"EdRzVrn"},
                                                       {V::EdRzS4TM, u"EdRzS4TM"}};
    // Each function keeps its own copy of the window name but refers to guarda and abiertas. The
    // loop below can thus change the answer of windows that are already registered.
    for (const auto &[v, nombre] : ventanas)
        VentanasDispositivo::registrar(
            v, [&, n = QString::fromUtf16(nombre)](const QString &nom, Grupo &g, int nb) {
                abiertas << u"%1 %2 %3 %4"_s.arg(n, nom).arg(g.tipo).arg(nb);
                return guarda;
            });
    struct Caso
    {
        QAction *EdiGrupo::*entrada;
        QString abierta;
        // The area flags an accepted dialog must raise. They are compared against the full list,
        // so a flag raised by mistake fails too.
        QList<bool EdicionGrupo::*> banderas;
    };
    const QList<Caso> casos = {
        {&EdiGrupo::MnTic, u"EdRzSoc Pesaje 1 0"_s, {&EdicionGrupo::CambioTicket}},
        {&EdiGrupo::MnCas,
         u"EdiCass Pesaje 1 0"_s,
         {&EdicionGrupo::CambioBalanzas, &EdicionGrupo::CambioEtiquetas}},
        {&EdiGrupo::MnOpc, u"EdiOpsBza Pesaje 1 0"_s, {&EdicionGrupo::CambioBalanzas}},
        {&EdiGrupo::MnPub, u"EdiPubli Pesaje 1 0"_s, {&EdicionGrupo::CambioBalanzas}},
    };
    const QList<bool EdicionGrupo::*> todas{&EdicionGrupo::CambioPLUs,
                                            &EdicionGrupo::CambioTeclados,
                                            &EdicionGrupo::CambioTicket,
                                            &EdicionGrupo::CambioOpciones,
                                            &EdicionGrupo::CambioBalanzas,
                                            &EdicionGrupo::CambioEtiquetas};
    for (const Caso &c : casos) {
        // With the same dialog refused, neither the general flag nor any area flag may go up.
        for (bool acepta : {false, true}) {
            SCOPED_TRACE(u"%1 %2"_s.arg(c.abierta).arg(acepta).toStdString());
            guarda = acepta;
            abiertas.clear();
            // No slot is pressed in this editor, so the entries act on slot 0, the last number in
            // the expected text.
            EdiGrupo *e = abrir(20);
            (e->*c.entrada)->trigger();
            EXPECT_EQ(abiertas, QStringList{c.abierta});
            EXPECT_EQ(e->Estado().HayCambios, acepta);
            for (bool EdicionGrupo::*b : todas)
                EXPECT_EQ(e->Estado().*b, acepta && c.banderas.contains(b));
            EXPECT_FALSE(e->Resalte->isVisible() || e->tim->isActive());
            delete e;
        }
    }

    // A 4TM group: its own header editor, and no dialogs it has no use for.
    abiertas.clear();
    EdiGrupo *k = abrir();
    soltar(k->bza[2], k->DatosArrastre(u"ico"_s, 7));
    QTest::mousePress(k->bza[2], Qt::RightButton);
    k->MnBalanza->hide();
    EXPECT_FALSE(k->MnPub->isEnabled() || k->MnOpc->isEnabled() || k->MnCas->isEnabled());
    EXPECT_FALSE(k->MnRs485->isVisible());
    // Triggering a disabled action does nothing, so of the four only the header editor opens. Its
    // record has two spaces in a row because the new group has no name yet.
    for (QAction *a : {k->MnTic, k->MnPub, k->MnOpc, k->MnCas})
        a->trigger();
    EXPECT_EQ(abiertas, QStringList{u"EdRzS4TM  2 2"_s});

    // Nothing registered: nothing happens.
    VentanasDispositivo::registrar(V::EdiCass, {});
    EdiGrupo *e = abrir(20);
    e->MnCas->trigger();
    EXPECT_FALSE(e->Estado().HayCambios);
}

TEST_F(Editor, PortapapelesDeLaBalanza)
{
    EdiGrupo *e = abrir(20);
    const QString texto = e->Estado().TextoDe(0);
    // Emptied first, so that the text found afterwards can only come from the copy.
    QApplication::clipboard()->clear();
    QTest::mousePress(e->bza[0], Qt::RightButton);
    e->MnBalanza->hide();
    e->MnCop->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), texto);
    EXPECT_FALSE(e->Estado().HayCambios);

    // Cut: copied and gone; a change, but nothing to send for it.
    QApplication::clipboard()->clear();
    // Cut acts on the slot chosen by the last press, which is still slot 0.
    e->MnCor->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), texto);
    EXPECT_EQ(dispositivos(e), QString());
    EXPECT_EQ(e->bza[0]->Imagen, 0);
    EXPECT_TRUE(e->Estado().HayCambios);
    EXPECT_FALSE(e->Estado().CambioBalanzas);

    // Paste into another slot: the scale goes with every area.
    QTest::mousePress(e->bza[6], Qt::LeftButton);
    e->MnPeg->trigger();
    EXPECT_EQ(dispositivos(e), u"6:3"_s);
    EXPECT_EQ(e->bza[6]->Imagen, 3);
    EXPECT_EQ(e->Estado().TextoDe(6), texto);
    const EdicionGrupo &s = e->Estado();
    EXPECT_TRUE(s.CambioPLUs && s.CambioTeclados && s.CambioTicket && s.CambioOpciones &&
                s.CambioBalanzas && s.CambioEtiquetas);

    // Texts that are no scale's are passed over; a scale of another line is refused.
    Balanza otra;
    otra.setTipo(8);
    QTest::mousePress(e->bza[7], Qt::LeftButton);
    // The first two texts pass without a word and only the third gives a message, since model 8 is
    // a device of another type. That is why the whole test ends with exactly one message.
    for (const QString &t : {u"[THIS IS A SCALE]"_s, u"hola"_s, otra.Texto()}) {
        QApplication::clipboard()->setText(t);
        e->MnPeg->trigger();
    }
    EXPECT_EQ(dispositivos(e), u"6:3"_s);
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10760)});

    // Delete.
    QTest::mousePress(e->bza[6], Qt::RightButton);
    e->MnBalanza->hide();
    e->MnBor->trigger();
    EXPECT_EQ(dispositivos(e), QString());
    EXPECT_EQ(e->bza[6]->Imagen, 0);
    e->ClearCambios();
}

// An option window of the group: reports when it closes, accepted or not.
class OpcionFalsa : public QWidget
{
public:
    // The editor is both a PadreOpciones and a widget, and the cast goes across from one base to
    // the other. As a child with the Window flag this stays a window of its own, yet it is
    // destroyed with the editor.
    OpcionFalsa(PadreOpciones &dad, bool acepta)
        : QWidget(dynamic_cast<QWidget *>(&dad), Qt::Window)
        , m_dad(dad)
        , m_acepta(acepta)
    {
        // The window destroys itself after closing, so tests must hold it in a QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent *ev) override
    {
        // Reported while the window still exists, because the parent receives its address.
        m_dad.QuitarHijo(this, m_acepta);
        m_dad.SetFocus();
        ev->accept();
    }

private:
    PadreOpciones &m_dad;
    bool m_acepta;
};

// The group's code shows whole in the font in use, clear of the name.
TEST_F(Editor, CodigoEntero)
{
    EdiGrupo *e = abrir(20);
    // Asks the style how much room it leaves for text inside this field's frame. The needed width
    // is measured in the font in use, so the test holds with any font or style.
    QStyleOptionFrame opcion;
    opcion.initFrom(e->txCod);
    opcion.rect = e->txCod->rect();
    opcion.lineWidth =
        e->txCod->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, e->txCod);
    const int texto =
        e->txCod->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, e->txCod).width() -
        4;
    EXPECT_EQ(e->txCod->text(), u"0020"_s);
    EXPECT_GE(texto, e->txCod->fontMetrics().horizontalAdvance(e->txCod->text()));
    EXPECT_LT(e->txCod->geometry().right(), e->campoNombre->x());
}

TEST_F(Editor, VentanasDelGrupo)
{
    QList<QPointer<QWidget>> opciones;
    bool acepta = true;
    // acepta is taken by reference, so each window opened gets the value it has at that moment.
    VentanasOpciones::Registrar(VentanasOpciones::Ventana::Operadores,
                                [&](Grupo &, PadreOpciones &dad) {
                                    auto *w = new OpcionFalsa(dad, acepta);
                                    w->show();
                                    opciones << w;
                                });
    QList<QPointer<VerFilsFalso>> totales;
    GLOB740::RegistrarFabricaVerFils([&totales]() -> QWidget * {
        auto *w = new VerFilsFalso;
        totales << w;
        return w;
    });

    // A new group has no totals yet.
    EdiGrupo *n = abrir();
    n->MnTotales->trigger();
    EXPECT_TRUE(totales.isEmpty());
    delete n;

    QPointer<EdiGrupo> e = abrir(20);
    e->MnTotales->trigger();
    e->MnTotales->trigger(); // already open: nothing more
    ASSERT_EQ(totales.size(), 1);
    EXPECT_EQ(totales[0]->llamadas, QStringList{u"17 9 20 Pesaje 1"_s});
    // As a child of the editor, the totals window cannot outlive it.
    EXPECT_EQ(totales[0]->parentWidget(), e.data());
    EXPECT_TRUE(totales[0]->isVisible());

    // The option window reports through QuitarHijo.
    e->MnOper->trigger();
    ASSERT_EQ(opciones.size(), 1);
    opciones[0]->close();
    EXPECT_TRUE(e->Estado().HayCambios && e->Estado().CambioOpciones);

    // One still open closes with the editor, and what it reports then is lost.
    e->MnOper->trigger();
    ASSERT_EQ(opciones.size(), 2);
    // Both flags are lowered so that the accepted report of the window still open would show if it
    // were taken. It also lets close() go through without a question.
    e->ClearCambios();
    e->Estado().CambioOpciones = false;
    EXPECT_TRUE(e->close());
    // Closing only schedules the destruction, so the state can still be read here.
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->Estado().HayCambios || e->Estado().CambioOpciones);
    // By now each of these windows may be gone or merely hidden, and either will do. After the
    // deferred deletions are delivered none may be left.
    EXPECT_FALSE(opciones[1] && opciones[1]->isVisible());
    EXPECT_FALSE(totales[0] && totales[0]->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e || opciones[1] || totales[0]);
}

TEST_F(Editor, ElDobleClicDelFondoParaYReanudaElDeslizamiento)
{
    EdiGrupo *e = abrir(20);
    ASSERT_TRUE(e->mov->isActive());
    EXPECT_EQ(e->mov->interval(), 50);
    // The double click lands near the corner of the panel. It works as a switch: the first stops
    // the 50 ms timer that moves the window and the second starts it again.
    QTest::mouseDClick(e->LasBzas, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(e->mov->isActive());
    QTest::mouseDClick(e->LasBzas, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(e->mov->isActive());
}

} // namespace
