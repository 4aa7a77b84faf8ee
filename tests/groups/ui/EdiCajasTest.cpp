// The cash-register group editor on the group tree's database, driven as a
// user would: drops sent to the slots, menu entries, keys typed.
#include "EdiCajas.h"
#include "Balanza.h"
#include "BaseArbol.h"
#include "BrowGrupos.h"
#include "DBCombo.h"
#include "GestCommIf.h"
#include "GestorQuieto.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "PiezasEdiGrupo.h"
#include "QueHacemos.h"
#include "Soltar.h"
#include "VentanasDispositivo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A manager that only writes down what it is asked: "kind:group:all-items"
// per task, and how often it was shown.
class GestorGrabador : public GestorQuieto
{
public:
    // Constructing one makes it the registered manager and destroying it clears the registration,
    // so a local instance receives the tasks of its own scope only.
    GestorGrabador() { GestCommIf::Registrar(this); }
    ~GestorGrabador() override { GestCommIf::Registrar(nullptr); }

    // One entry per NuevaTarea call, in call order; the tests compare the whole list, so the order
    // counts.
    QStringList tareas;
    int mostrado = 0;
    bool termina = false;

    void Mostrar(QWidget *) override { ++mostrado; }
    // An invalid toos counts as all items: task 5 for group 21 without it is written as "5:21:1",
    // while a toos holding false gives "5:21:0". The int passed by reference is left untouched.
    void NuevaTarea(
        int dno, int &, const QVariant &toos, const QVariant &, const QVariant &, int task) override
    {
        tareas << u"%1:%2:%3"_s.arg(task).arg(dno).arg(!toos.isValid() || toos.toBool() ? 1 : 0);
    }
    void TerminaCuandoPuedas() override { termina = true; }
};

// Fixture shared by the tests below. Group 12 starts each test with three known registers, abrir
// puts an editor on screen, and cajas and etiquetas turn its model and its labels into one string
// each, so a whole state is compared at once.
class Cajas : public BaseArbol
{
protected:
    void SetUp() override
    {
        BaseArbol::SetUp();
        // A fatal assertion only leaves the base SetUp, not this one, so without this check the
        // code below would go on with a database that may not be open.
        if (HasFatalFailure())
            return;
        // Group 12's registers as the editor stores them: addresses 1, 2, 3.
        db.Execute(u"DELETE FROM BZAS WHERE SUGPO = 12"_s);
        // Slots 0 and 1 get type 1 and slot 2 gets type 2, each with address slot + 1, which cajas
        // writes as "0:1@1 1:1@2 2:2@3".
        for (int slot : {0, 1, 2})
            guardarCaja(12, slot, slot == 2 ? 2 : 1, slot + 1);
    }

    void TearDown() override
    {
        // These registrations are made through static calls and outlive the test. The handlers set
        // in DialogosDeLaCaja hold references to its local variables, so they must be gone before
        // another test can reach them.
        EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, {});
        for (auto v : {VentanasDispositivo::Ventana::EdiOpsBza,
                       VentanasDispositivo::Ventana::EdiCass,
                       VentanasDispositivo::Ventana::EdiPubli,
                       VentanasDispositivo::Ventana::EdRzSoc,
                       VentanasDispositivo::Ventana::EdRzS4TM})
            VentanasDispositivo::registrar(v, {});
        // The windows are gathered first and held in QPointer because deleting one may destroy
        // another on the list; its pointer then turns null and the delete does nothing. Windows
        // with a parent are left for that parent to delete.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && !qobject_cast<QMenu *>(w))
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        // The base goes down last, when no editor is left that could still use what it set up.
        BaseArbol::TearDown();
    }

    // Writes one BZAS row straight to the database. SUGPO is set after GetValues, so the group
    // passed in is the one stored whatever GetValues put in the record.
    void guardarCaja(int grupo, int slot, int tipo, const QVariant &direccion)
    {
        Registradora r;
        r.setTipo(tipo);
        r.Numero = slot;
        r.Direccion = direccion;
        Recordset rs = db.OpenRecordset(u"BZAS"_s);
        rs.AddNew();
        r.GetValues(rs);
        rs[u"SUGPO"] = grupo;
        rs.Update();
    }

    // Code 0 stands for a new group with default values; any other code loads that group. The
    // editor has no parent, so the test deletes or closes it, or TearDown does.
    EdiCajas *abrir(int codigo = 0)
    {
        auto *e = new EdiCajas;
        if (codigo)
            e->CargarGrupo(qint16(codigo));
        else
            e->GrupoDefault();
        e->Mostrar(nullptr);
        return e;
    }

    static void soltar(QWidget *destino, QMimeData *datos) { soltarEn(destino, datos); }

    // "slot:type@address" of every register, in slot order.
    static QString cajas(const EdiCajas *e)
    {
        // Empty slots are skipped, so a group without registers gives an empty string.
        QStringList l;
        for (int i = 0; i < 10; ++i)
            if (const Registradora *r = e->Estado().CajaEn(i))
                l << u"%1:%2@%3"_s.arg(i).arg(r->tipo()).arg(r->Direccion.toString());
        return l.join(u' ');
    }

    // The address labels shown, as "slot=text".
    static QString etiquetas(const EdiCajas *e)
    {
        // isVisibleTo asks whether the label would show if the editor did, so the result does not
        // depend on the window really being on screen.
        QStringList l;
        for (int i = 0; i < 10; ++i)
            if (e->lbAddr[std::size_t(i)]->isVisibleTo(e))
                l << u"%1=%2"_s.arg(i).arg(e->lbAddr[std::size_t(i)]->text());
        return l.join(u' ');
    }
};

using Paso = std::function<void(EdiCajas *)>;

// Each case opens an editor on a new group, runs its steps in order, and then compares registers,
// group type, messages, labels and the state of the ten slots.
TEST_F(Cajas, AccionesDeLasCasillas)
{
    // Builds a step that drags item indice of origen to a slot, or to basura when slot is
    // negative. DatosArrastre is called when the step runs, not when the table is built, so it
    // sees what the earlier steps left.
    auto arrastre = [](const QString &origen, int indice, int slot) -> Paso {
        return [=](EdiCajas *e) {
            QWidget *destino = slot < 0 ? static_cast<QWidget *>(e->basura)
                                        : static_cast<QWidget *>(e->cja[std::size_t(slot)]);
            soltar(destino, e->DatosArrastre(origen, indice));
        };
    };
    auto paleta = [&](int slot) { return arrastre(u"ico"_s, 1, slot); };
    auto pegar = [&](int slot) { return arrastre(u"clipbrd"_s, 0, slot); };
    auto papelera = [&](int slot) { return arrastre(u"cja"_s, slot, -1); };
    // Builds a step that opens the address entry on a slot and types into it. With empty teclas it
    // stops after the menu entry; that serves the empty slot, where no editing may start, and the
    // check at the end of the case proves it.
    auto direccion = [](int slot, const QString &teclas) -> Paso {
        return [=](EdiCajas *e) {
            QTest::mousePress(e->cja[std::size_t(slot)], Qt::RightButton);
            // The right press has opened the menu and made the slot current. The menu is closed
            // before the entry fires, as it would be after a user's choice.
            e->MnBalanza->hide();
            e->MnEntraDireccion->trigger();
            if (teclas.isEmpty())
                return;
            EXPECT_TRUE(e->EditandoDireccion());
            // The present address is selected so that the keys replace it; otherwise "16" typed
            // over 1 would be added to the 1.
            e->txAddr->selectAll();
            QTest::keyClicks(e->txAddr, teclas);
            QTest::keyClick(e->txAddr, Qt::Key_Return);
        };
    };
    Registradora dos;
    dos.setTipo(2);
    Balanza bza;
    bza.setTipo(3);
    // What a case starts from and must end with: cajas and etiquetas in the format of the helpers,
    // tipo as the group's type, mensajes as text numbers in the order they appear.
    struct Caso
    {
        const char *nombre;
        QString portapapeles;
        QList<Paso> pasos;
        QString cajas;
        int tipo;
        QList<int> mensajes;
        QString etiquetas;
    };
    // A new register takes the lowest free address. In "hueco reutilizado" slots 0, 1 and 2 get 1,
    // 2 and 3; binning slot 1 frees 2, and the register dropped on slot 5 takes it. Texts that are
    // no register are ignored without a message and leave type 0, whereas a refused register
    // brings a message and leaves the slots as they were. Once the group has type 3, removing its
    // last register does not reset it.
    const QList<Caso> casos = {
        {"paleta en 0, 1 y 2",
         {},
         {paleta(0), paleta(1), paleta(2)},
         u"0:1@1 1:1@2 2:1@3"_s,
         3,
         {},
         u"0=1 1=2 2=3"_s},
        {"hueco reutilizado",
         {},
         {paleta(0), paleta(1), paleta(2), papelera(1), paleta(5)},
         u"0:1@1 2:1@3 5:1@2"_s,
         3,
         {},
         u"0=1 2=3 5=2"_s},
        {"copia con la direccion libre, y sobre si misma nada",
         {},
         {paleta(0), paleta(1), arrastre(u"cja"_s, 0, 4), arrastre(u"cja"_s, 4, 4)},
         u"0:1@1 1:1@2 4:1@3"_s,
         3,
         {},
         u"0=1 1=2 4=3"_s},
        {"quitarlas todas deja el tipo", {}, {paleta(0), papelera(0)}, {}, 3, {}, {}},
        {"texto de balanza", bza.Texto(), {pegar(3)}, {}, 0, {}, {}},
        {"texto ajeno", u"hola"_s, {pegar(3)}, {}, 0, {}, {}},
        {"tipo 2 en grupo vacio, y otra rechazada",
         dos.Texto(),
         {pegar(0), pegar(1)},
         u"0:2@1"_s,
         3,
         {10760},
         u"0=1"_s},
        {"texto de caja que el modelo rechaza",
         dos.Texto() + u"||\r\nsobra"_s,
         {paleta(2), pegar(2)},
         u"2:1@1"_s,
         3,
         {10769},
         u"2=1"_s},
        {"direccion 0 oculta la etiqueta",
         {},
         {paleta(0), direccion(0, u"0"_s)},
         u"0:1@0"_s,
         3,
         {},
         {}},
        {"17 no se puede teclear",
         {},
         {paleta(0), direccion(0, u"17"_s)},
         u"0:1@1"_s,
         3,
         {},
         u"0=1"_s},
        {"16 si", {}, {paleta(0), direccion(0, u"16"_s)}, u"0:1@16"_s, 3, {}, u"0=16"_s},
        {"direccion en casilla vacia",
         {},
         {paleta(0), direccion(4, {})},
         u"0:1@1"_s,
         3,
         {},
         u"0=1"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The clipboard belongs to the application and outlives each editor, so every case sets
        // its own text instead of inheriting the previous one.
        QApplication::clipboard()->setText(c.portapapeles);
        EdiCajas *e = abrir();
        // The script keeps the texts of all cases; those from this index on belong to the current
        // one.
        const qsizetype antes = guion.textos().size();
        for (const Paso &p : c.pasos)
            p(e);
        EXPECT_EQ(cajas(e), c.cajas);
        EXPECT_EQ(e->Estado().ElGrupo->tipo, c.tipo);
        QStringList mensajes;
        for (int m : c.mensajes)
            mensajes << GLOB740::CargaTexto(m);
        // Compares number and order too, so an empty list means that the steps must stay silent.
        EXPECT_EQ(guion.textos().mid(antes), mensajes);
        EXPECT_EQ(etiquetas(e), c.etiquetas);
        EXPECT_FALSE(e->EditandoDireccion() || e->txAddr->isVisibleTo(e));
        for (int i = 0; i < 10; ++i) {
            const Registradora *r = e->Estado().CajaEn(i);
            // Only type 1 shows image 1. A type 2 register has 0 just like an empty slot, so it is
            // arrastrable that tells those two apart.
            EXPECT_EQ(e->cja[std::size_t(i)]->Imagen, r && r->tipo() == 1 ? 1 : 0) << i;
            EXPECT_EQ(e->cja[std::size_t(i)]->arrastrable(), r != nullptr) << i;
            if (r) {
                // The register's number follows the slot it sits in, also when it was copied or
                // pasted from elsewhere.
                EXPECT_EQ(r->Numero.toInt(), i);
            }
        }
        e->ClearCambios();
        delete e;
    }
}

// While an address is being typed, slots, palette, bin and clipboard are locked; they come back
// when the editing ends, whether by Escape or by a press elsewhere.
TEST_F(Cajas, EditandoUnaDireccionNadaSeArrastra)
{
    EdiCajas *e = abrir(12);
    EXPECT_EQ(etiquetas(e), u"0=1 1=2 2=3"_s);
    // A left press on the label makes slot 1 current and opens txAddr with its address, 2. Opening
    // the field is not yet a change.
    QTest::mousePress(e->lbAddr[1], Qt::LeftButton);
    ASSERT_TRUE(e->EditandoDireccion());
    EXPECT_EQ(e->CajaActual(), 1);
    EXPECT_EQ(e->txAddr->text(), u"2"_s);
    EXPECT_FALSE(e->Estado().HayCambios);
    for (PiezaDibujo *c : e->cja)
        EXPECT_FALSE(c->arrastrable());
    EXPECT_FALSE(e->ico[1]->arrastrable());
    EXPECT_FALSE(e->basura->isEnabled() || e->clipbrd->isEnabled());

    // Escape keeps what was typed; the address edit is a change to send.
    e->txAddr->selectAll();
    // The 9 replaces the selected 2 and the x is refused, so slot 1 ends with address 9.
    QTest::keyClicks(e->txAddr, u"9x"_s);
    QTest::keyClick(e->txAddr, Qt::Key_Escape);
    EXPECT_FALSE(e->EditandoDireccion());
    EXPECT_EQ(cajas(e), u"0:1@1 1:1@9 2:2@3"_s);
    EXPECT_TRUE(e->Estado().HayCambios && e->Estado().CambioBalanzas);
    EXPECT_FALSE(e->Estado().CambioPLUs || e->Estado().CambioTicket);
    EXPECT_TRUE(e->basura->isEnabled() && e->clipbrd->isEnabled() && e->ico[1]->arrastrable());
    EXPECT_TRUE(e->cja[2]->arrastrable());

    // A press on the slot frame ends the editing too.
    QTest::mousePress(e->lbAddr[0], Qt::LeftButton);
    ASSERT_TRUE(e->EditandoDireccion());
    // The point is near the corner of the frame, so the press goes to LasBzas itself and not to a
    // label.
    QTest::mousePress(e->LasBzas, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(e->EditandoDireccion());
    e->ClearCambios();
}

// Compares the change flags after adding and after removing a register, then the question asked on
// closing with unsaved changes.
TEST_F(Cajas, CambiosDeLasCajasSeGuardanYSeEnvian)
{
    // A register put needs every area; a removal only counts as a change.
    EdiCajas *e = abrir(12);
    EXPECT_FALSE(e->Estado().HayCambios);
    soltar(e->cja[5], e->DatosArrastre(u"ico"_s, 1));
    // A reference to the live state, not a snapshot.
    const EdicionCajas &s = e->Estado();
    EXPECT_TRUE(s.HayCambios && s.CambioPLUs && s.CambioTeclados && s.CambioTicket &&
                s.CambioOpciones && s.CambioBalanzas && s.CambioEtiquetas);
    // A second editor on the same group has its own state. It loads from the database, where the
    // register just dropped in the first one has not been saved.
    EdiCajas *f = abrir(12);
    QTest::mousePress(f->cja[0], Qt::RightButton);
    f->MnBalanza->hide();
    f->MnBor->trigger();
    EXPECT_TRUE(f->Estado().HayCambios);
    EXPECT_FALSE(f->Estado().CambioBalanzas);
    f->ClearCambios();

    // Closing asks 10006 before the register is lost.
    guion.responder(Dialogos::vbCancel);
    // Cancel refuses the close, so the same editor can be closed again below with OK.
    EXPECT_FALSE(e->close());
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10006));
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(e->close());
}

// Follows one register through copy, paste, cut and a drop on the clipboard icon, after checking
// which entries an empty slot offers.
TEST_F(Cajas, MenuDeLaCasillaYPortapapeles)
{
    EdiCajas *e = abrir(12);
    EXPECT_EQ(e->windowTitle(), GLOB740::CargaTexto(4082));
    EXPECT_EQ(e->cja[9]->toolTip(), GLOB740::CargaTexto(4083));
    // Slot 7 is empty: the entries that need a register are hidden and only paste, the separator
    // and the address entry remain.
    QTest::mousePress(e->cja[7], Qt::RightButton);
    EXPECT_TRUE(e->MnBalanza->isVisible());
    QStringList visibles;
    for (QAction *a : e->MnBalanza->actions())
        if (a->isVisible())
            visibles << a->objectName();
    EXPECT_EQ(visibles, (QStringList{u"MnPeg"_s, u"MnSepa"_s, u"MnEntraDireccion"_s}));
    e->MnBalanza->hide();

    // Copy from slot 0, paste into 7: the lowest free address, not the source's.
    QTest::mousePress(e->cja[0], Qt::RightButton);
    e->MnBalanza->hide();
    // Visibility is a property of each action, so it can still be read after the menu has been
    // hidden.
    EXPECT_TRUE(e->MnTic->isVisible() && e->MnCop->isVisible());
    e->MnCop->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), e->Estado().TextoDe(0));
    e->Estado().CajaEn(1)->Direccion = 20; // out of the line: takes no address
    // A left press makes slot 7 current without the menu, and paste acts on the current slot.
    QTest::mousePress(e->cja[7], Qt::LeftButton);
    e->MnPeg->trigger();
    // With slot 1 moved to 20, the addresses in use are 1, 20 and 3, so the pasted register gets
    // 2.
    EXPECT_EQ(cajas(e), u"0:1@1 1:1@20 2:2@3 7:1@2"_s);

    // Cut: gone and on the clipboard.
    QTest::mousePress(e->cja[0], Qt::RightButton);
    e->MnBalanza->hide();
    // Read before the cut, because slot 0 holds nothing afterwards.
    const QString texto = e->Estado().TextoDe(0);
    e->MnCor->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), texto);
    EXPECT_EQ(e->cja[0]->Imagen, 0);

    // The register dropped on the clipboard icon.
    soltar(e->clipbrd, e->DatosArrastre(u"cja"_s, 2));
    EXPECT_EQ(QApplication::clipboard()->text(), e->Estado().TextoDe(2));
    e->ClearCambios();
}

// Replaces the five device windows with handlers that note the call and answer as guarda says,
// then checks which window each menu entry opens and which change flags it sets when the window is
// accepted or refused.
TEST_F(Cajas, DialogosDeLaCaja)
{
    using V = VentanasDispositivo::Ventana;
    QStringList abiertas;
    bool guarda = true;
    // All five are registered, including EdRzS4TM, which no case expects: if an entry opened it by
    // mistake, it would show up in abiertas. The name is copied into each handler because the loop
    // variable ends with its turn, while abiertas and guarda are shared by reference.
    for (const auto &[v, nombre] : {std::pair{V::EdiOpsBza, u"EdiOpsBza"_s},
                                    std::pair{V::EdiCass, u"EdiCass"_s},
                                    std::pair{V::EdiPubli, u"EdiPubli"_s},
                                    std::pair{V::EdRzSoc, u"EdRzSoc"_s},
                                    std::pair{V::EdRzS4TM, u"EdRzS4TM"_s}})
        VentanasDispositivo::registrar(v, [&, n = nombre](const QString &nom, Grupo &, int nb) {
            abiertas << u"%1 %2 %3"_s.arg(n, nom).arg(nb);
            return guarda;
        });
    struct Caso
    {
        // Pointers to members let the table name an entry and its flags before any editor exists;
        // they are applied to the editor of each turn.
        QAction *EdiCajas::*entrada;
        QString abierta;
        QList<bool EdicionBase::*> banderas;
    };
    // The 1 in "Tienda 1" is the slot number, not the address, which is 2 for that register. MnTec
    // opens no window here and so changes nothing.
    const QList<Caso> casos = {
        {&EdiCajas::MnTic, u"EdRzSoc Tienda 1"_s, {&EdicionBase::CambioTicket}},
        {&EdiCajas::MnCas,
         u"EdiCass Tienda 1"_s,
         {&EdicionBase::CambioBalanzas, &EdicionBase::CambioEtiquetas}},
        {&EdiCajas::MnOpc, u"EdiOpsBza Tienda 1"_s, {&EdicionBase::CambioBalanzas}},
        {&EdiCajas::MnPub, u"EdiPubli Tienda 1"_s, {&EdicionBase::CambioBalanzas}},
        {&EdiCajas::MnTec, {}, {}},
    };
    // The full set of area flags, so that one raised without cause is noticed as well as one
    // missing.
    const QList<bool EdicionBase::*> todas{&EdicionBase::CambioPLUs,
                                           &EdicionBase::CambioTeclados,
                                           &EdicionBase::CambioTicket,
                                           &EdicionBase::CambioOpciones,
                                           &EdicionBase::CambioBalanzas,
                                           &EdicionBase::CambioEtiquetas};
    for (const Caso &c : casos) {
        for (bool acepta : {false, true}) {
            SCOPED_TRACE(u"%1 %2"_s.arg(c.abierta).arg(acepta).toStdString());
            guarda = acepta;
            abiertas.clear();
            EdiCajas *e = abrir(12);
            QTest::mousePress(e->cja[1], Qt::RightButton);
            e->MnBalanza->hide();
            (e->*c.entrada)->trigger();
            EXPECT_EQ(abiertas, c.abierta.isEmpty() ? QStringList() : QStringList{c.abierta});
            // A refused window must leave the group unchanged, and so must an entry that opens
            // none.
            EXPECT_EQ(e->Estado().HayCambios, acepta && !c.banderas.isEmpty());
            for (bool EdicionBase::*b : todas)
                EXPECT_EQ(e->Estado().*b, acepta && c.banderas.contains(b));
            // Whatever the answer was, Resalte must be hidden and tim stopped once the entry has
            // run.
            EXPECT_FALSE(e->Resalte->isVisible() || e->tim->isActive());
            delete e;
        }
    }
}

// Saving a faulty group must show all its errors in one box, write nothing to GRUPOS and keep the
// editor open; the end of the test covers two cases that must pass.
TEST_F(Cajas, ValidarAntesDeGuardar)
{
    const QStringList grupos = volcar(u"GRUPOS"_s, u"CODGPO"_s);
    struct Caso
    {
        const char *nombre;
        int grupo;
        std::function<void(EdiCajas *)> editar;
        QList<int> mensajes;
    };
    // Address 0 is refused in a group with several registers. The last case ends with addresses 1,
    // 1 and 0, which gives the repeated-address message first and the bad-address one second.
    const QList<Caso> casos = {
        {"sin nombre, sin cajas, sin telefono",
         0,
         [](EdiCajas *e) { e->MnMdm->trigger(); },
         {10761, 10934, 10763}},
        {"codigo de otro grupo", 12, [](EdiCajas *e) { e->txCod->setText(u"0020"_s); }, {10012}},
        {"direccion cargada 20",
         12,
         [this](EdiCajas *e) {
             // The address field does not take values above 16, so 20 is put in the database and
             // the group loaded again.
             db.Execute(u"UPDATE BZAS SET ADDR = 20 WHERE SUGPO = 12 AND NMBZA = 1"_s);
             e->CargarGrupo(12);
         },
         {10935}},
        {"direccion repetida y direccion 0",
         12,
         [](EdiCajas *e) {
             e->Estado().CajaEn(1)->Direccion = 1;
             e->Estado().CajaEn(2)->Direccion = 0;
             // The addresses were changed in the model behind the editor's back, so the change
             // flag has to be raised by hand.
             e->Estado().HayCambios = true;
         },
         {10936, 10935}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EdiCajas *e = abrir(c.grupo);
        c.editar(e);
        const qsizetype antes = guion.preguntas().size();
        e->Guardar->click();
        // Fatal on purpose: the next line reads the last question, which would be an older one or
        // none at all if nothing had been asked.
        ASSERT_EQ(guion.preguntas().size(), antes + 1);
        const Dialogos::Peticion &p = guion.preguntas().last();
        QStringList lineas;
        for (int m : c.mensajes)
            lineas << GLOB740::CargaTexto(m);
        EXPECT_EQ(p.texto, lineas.join(u'\n'));
        EXPECT_EQ(p.estilo, Dialogos::vbCritical);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s), grupos);
        e->ClearCambios();
        delete e;
    }

    // The group's own number is no duplicate; one register may have address 0.
    GLOB740::EnviarGrupos = 0;
    // Leaves just the register in slot 0, since address 0 is accepted only when it is alone.
    db.Execute(u"DELETE FROM BZAS WHERE SUGPO = 12 AND NMBZA > 0"_s);
    db.Execute(u"UPDATE BZAS SET ADDR = 0 WHERE SUGPO = 12"_s);
    QPointer<EdiCajas> e = abrir(12);
    e->campoNombre->setText(u"Tienda centro"_s);
    e->Guardar->click();
    // A successful save closes the editor with a deferred deletion. No event loop runs here, so
    // the deletion is forced, and the QPointer then shows whether the editor is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    EXPECT_EQ(valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 12"_s).toString(),
              u"Tienda centro"_s);
}

// Saves with different values of EnviarGrupos and compares the tasks handed to the manager with
// what really changed.
TEST_F(Cajas, GuardarEncolaLosCambiosSegunElAjuste)
{
    GLOB740::DirTrabajo = carpeta.ruta();
    // Mode 1 needs a telephone to pass validation, and a known tariff lets the cases type the same
    // value or another one.
    db.Execute(u"UPDATE GRUPOS SET TARIFA = 2, REMOTO = 1, TELEF = '555' WHERE CODGPO = 12"_s);
    // Returns a function that opens group 12 and types one tariff key over the old value, leaving
    // the save to the loop.
    auto tarifa = [this](char t) {
        return [this, t] {
            EdiCajas *e = abrir(12);
            e->txTfa->selectAll();
            QTest::keyClick(e->txTfa, t);
            return e;
        };
    };
    struct Caso
    {
        const char *nombre;
        // Value for EnviarGrupos: in these cases 1 asks before sending and 2 sends without asking.
        int ajuste;
        std::function<EdiCajas *()> editar;
        // 0 means that no question is expected and no answer is prepared.
        int respuesta;
        QStringList tareas; // "kind:all-items"
    };
    // The cases share one database, so their order matters: "2 a 2" and "2 a 3" both rely on the
    // stored tariff still being 2. A new group sends six tasks, a real tariff change sends one,
    // and retyping the same tariff or changing only the name sends none.
    const QList<Caso> casos = {
        {"nuevo preguntando, si",
         1,
         [this] {
             EdiCajas *e = abrir();
             soltar(e->cja[0], e->DatosArrastre(u"ico"_s, 1));
             e->campoNombre->setText(u"Nueva"_s);
             e->MnMdm->trigger();
             e->txTelf->setText(u"556"_s);
             return e;
         },
         Dialogos::vbYes,
         {u"5:1"_s, u"8:1"_s, u"4:1"_s, u"2:1"_s, u"3:1"_s, u"1:0"_s}},
        {"tarifa 2 a 2", 2, tarifa('2'), 0, {}},
        {"tarifa 2 a 3", 2, tarifa('3'), 0, {u"1:0"_s}},
        {"solo el nombre",
         2,
         [this] {
             EdiCajas *e = abrir(12);
             e->campoNombre->setText(u"Otra"_s);
             return e;
         },
         0,
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        GLOB740::EnviarGrupos = qint16(c.ajuste);
        // A fresh manager for each case, so its list and counters start empty.
        GestorGrabador gestor;
        QPointer<EdiCajas> e = c.editar();
        // Read before saving, because the editor no longer exists afterwards.
        const int codigo = e->txCod->text().toInt();
        if (c.respuesta)
            guion.responder(c.respuesta);
        const qsizetype antes = guion.preguntas().size();
        e->Guardar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(e);
        EXPECT_EQ(guion.preguntas().size() - antes, c.respuesta ? 1 : 0);
        QStringList esperadas;
        // Inserts the group's code between the two parts: "5:1" with code 21 becomes "5:21:1".
        for (const QString &t : c.tareas)
            esperadas
                << u"%1:%2:%3"_s.arg(t.section(u':', 0, 0)).arg(codigo).arg(t.section(u':', 1));
        EXPECT_EQ(gestor.tareas, esperadas);
        // The manager is shown once for the whole batch, and not at all when there is nothing to
        // send.
        EXPECT_EQ(gestor.mostrado, c.tareas.isEmpty() ? 0 : 1);
        EXPECT_EQ(gestor.termina, !c.tareas.isEmpty());
    }
    // 21 is the number the new group of the first case received; its type and the address of its
    // only register must have reached the database.
    EXPECT_EQ(valor(u"SELECT TIPO FROM GRUPOS WHERE CODGPO = 21"_s).toInt(), 3);
    EXPECT_EQ(valor(u"SELECT ADDR FROM BZAS WHERE SUGPO = 21"_s).toInt(), 1);
}

// Checks that each communication mode shows its own fields and that the stored code survives
// loading, editing and saving.
TEST_F(Cajas, ModosDeComunicacion)
{
    db.Execute(u"UPDATE GRUPOS SET REMOTO = 2, CANAL = 3 WHERE CODGPO = 12"_s);
    EdiCajas *e = abrir(12);
    EXPECT_TRUE(e->MnCom->isChecked() && e->imgOrd->isVisibleTo(e) && e->lstCOM->isVisibleTo(e));
    // Mode 2 takes its port from CANAL, so 3 selects COM3.
    EXPECT_EQ(e->lstCOM->currentText(), u"COM3"_s);
    EXPECT_FALSE(e->txTelf->isVisibleTo(e) || e->Estado().HayCambios);
    e->MnMdm->trigger();
    EXPECT_TRUE(e->txTelf->isVisibleTo(e) && e->imgMdm->isVisibleTo(e));
    EXPECT_FALSE(e->lstCOM->isVisibleTo(e) || e->imgOrd->isVisibleTo(e));
    // The field drops the a, keeps the comma and turns w into a capital.
    QTest::keyClicks(e->txTelf, u"93a,w1"_s);
    EXPECT_EQ(e->txTelf->text(), u"93,W1"_s);
    GLOB740::EnviarGrupos = 0;
    // The save deletes the editor, so its end is checked through a QPointer and not through e.
    QPointer<EdiCajas> q = e;
    e->Guardar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(q);
    EXPECT_EQ(valor(u"SELECT REMOTO FROM GRUPOS WHERE CODGPO = 12"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT TELEF FROM GRUPOS WHERE CODGPO = 12"_s).toString(), u"93,W1"_s);

    // A TCP/IP code shows as modem and is kept while its text changes.
    db.Execute(u"UPDATE GRUPOS SET REMOTO = 3, TELEF = '10.0.0.5' WHERE CODGPO = 12"_s);
    EdiCajas *t = abrir(12);
    EXPECT_TRUE(t->MnMdm->isChecked());
    EXPECT_EQ(t->txTelf->text(), u"10.0.0.5"_s);
    t->txTelf->setText(u"10.0.0.6"_s);
    EXPECT_EQ(t->Estado().ElGrupo->ModoAcc, 3);
    EXPECT_EQ(t->Estado().ElGrupo->Acceso.toString(), u"10.0.0.6"_s);
    // Only choosing another entry replaces code 3; here it becomes 0.
    t->MnNoCom->trigger();
    EXPECT_EQ(t->Estado().ElGrupo->ModoAcc, 0);
    EXPECT_TRUE(t->ImgNul->isVisibleTo(t));
    t->ClearCambios();
}

// Opens the editor through the tree instead of directly, once for a new group inside a section and
// once for an existing group, and follows the saved group back to its node.
TEST_F(Cajas, DesdeElArbol)
{
    // Makes the tree able to open this editor; TearDown withdraws the registration.
    EdiCajas::Registrar();
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (5, 'Bazar')"_s);
    auto *b = BrowGrupos::Abrir(nullptr, true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    b->Arbol->setCurrentItem(b->Nodo(u"S005"_s));
    // With true the tree starts a new group of type 3 in the selected section; with false, below,
    // it opens the selected group.
    b->AbrirGrupo(true, 3);
    b->Arbol->setCurrentItem(b->Nodo(u"C0012"_s));
    b->AbrirGrupo(false, 3);
    QList<EdiCajas *> editores = b->findChildren<EdiCajas *>();
    ASSERT_EQ(editores.size(), 2);
    // The search order is not relied on. Codes are padded with zeros to four digits, so comparing
    // them as text puts 0012 before the new group's higher number.
    std::sort(editores.begin(), editores.end(), [](EdiCajas *x, EdiCajas *y) {
        return x->txCod->text() < y->txCod->text();
    });
    EdiCajas *cargado = editores[0];
    EdiCajas *nuevo = editores[1];
    EXPECT_EQ(cargado->txCod->text(), u"0012"_s);
    // The new group takes its section from the node selected when it was opened, and that alone
    // does not count as a change.
    EXPECT_EQ(nuevo->Estado().ElGrupo->seccion, 5);
    EXPECT_FALSE(nuevo->Estado().HayCambios || cargado->Estado().HayCambios);

    // A register dropped on the loaded group: closing asks.
    soltar(cargado->cja[6], cargado->DatosArrastre(u"ico"_s, 1));
    guion.responder(Dialogos::vbOK);
    const qsizetype antes = guion.textos().size();
    EXPECT_TRUE(cargado->close());
    EXPECT_EQ(guion.textos().mid(antes), QStringList{GLOB740::CargaTexto(10006)});

    GLOB740::EnviarGrupos = 0;
    soltar(nuevo->cja[0], nuevo->DatosArrastre(u"ico"_s, 1));
    nuevo->campoNombre->setText(u"Cajas bazar"_s);
    // Kept as text with its zeros because the node's key is "C" plus the padded code, and read
    // before the save closes the editor.
    const QString codigo = nuevo->txCod->text();
    nuevo->Guardar->click();
    EXPECT_EQ(valor(u"SELECT SECCION FROM GRUPOS WHERE CODGPO = ?"_s, {codigo.toInt()}).toInt(), 5);
    QTreeWidgetItem *nodo = b->Nodo(u"C"_s + codigo);
    // Saving must already have added the node to the open tree; the check is fatal because the
    // next line uses the pointer.
    ASSERT_TRUE(nodo);
    EXPECT_EQ(nodo->parent(), b->Nodo(u"S005"_s));
}

} // namespace
