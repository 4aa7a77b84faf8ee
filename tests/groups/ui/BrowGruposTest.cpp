// The group tree window on the fixture's database, driven as a user would.
#include "BrowGrupos.h"
#include "BaseArbol.h"
#include "EditorGrupo.h"
#include "EntradasMenu.h"
#include "Espera.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "VentanasArbol.h"
#include "VentanasOpciones.h"
#include "VerFilsIf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// A child window of the tree that writes down what it is asked and tells
// its opener when it closes.
class HijoGrabador : public QWidget
{
public:
    // The log is held by reference and belongs to the test, so it has to outlive the window.
    explicit HijoGrabador(QStringList &registro)
        : m_registro(registro)
    {
        // Closing the window also deletes it, which is why the tests hold these windows through
        // QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The opener is told on every accepted close. If the tree has been deleted meanwhile,
        // m_padre has turned null by itself and no dangling pointer is passed on.
        BrowGruposIf::AvisarCierre(m_padre);
        event->accept();
    }

    QStringList &m_registro;
    QPointer<QWidget> m_padre;
};

// An editor that writes down what the tree asks of it.
class EditorGrabador : public HijoGrabador, public EditorGrupo
{
public:
    // The class name is written on construction, so a log starts with the maker that was used,
    // followed by the calls in their order.
    EditorGrabador(QString clase, QStringList &registro)
        : HijoGrabador(registro)
    {
        m_registro << clase;
    }
    void GrupoDefault() override { m_registro << u"GrupoDefault"_s; }
    void CargarGrupo(qint16 Numero) override { m_registro << u"CargarGrupo %1"_s.arg(Numero); }
    void ClearCambios() override { m_registro << u"ClearCambios"_s; }
    void setPadre(QWidget *Padre) override
    {
        m_padre = Padre;
        m_registro << u"Padre"_s;
    }
    void setLstSecBoundText(const QString &Seccion) override
    {
        m_registro << u"LstSec "_s + Seccion;
    }
    // Qt::Window keeps the editor a window of its own although it gets a parent. setParent hides a
    // widget, so show has to come after it.
    void Mostrar(QWidget *Duenno) override
    {
        setParent(Duenno, Qt::Window);
        show();
        m_registro << u"Mostrar"_s;
    }
};

// Fixture for the tree tests: it opens trees, describes their nodes as text, edits labels through
// key presses, and keeps the log and the editors that the registered makers produce.
class Arbol : public BaseArbol
{
protected:
    void TearDown() override
    {
        // These registrations are shared by the whole program, and some hold pointers to this
        // fixture or references to a test's locals. They are emptied so that the next test cannot
        // call into objects that are gone.
        EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, {});
        EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, {});
        VentanasArbol::RegistrarArticulos({});
        VentanasOpciones::RegistrarIvaSeccion({});
        GLOB740::RegistrarFabricaVerFils({});
        GLOB740::SeccionesCambiadas = QVariant();
        // The windows are collected first and deleted afterwards, because deleting one changes the
        // list of top-level widgets. A window that has gone along with another leaves a null
        // QPointer, and deleting null does nothing.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        BaseArbol::TearDown();
    }

    // A loaded tree in the mode asked, shown.
    BrowGrupos *abrir(bool grupos = true)
    {
        // The two modes exclude each other: the second argument asks for groups and the third for
        // departments.
        auto *b = BrowGrupos::Abrir(nullptr, grupos, !grupos);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        return b;
    }

    // One line per node: key, label, bold, parent key, expanded.
    static QStringList nodos(const BrowGrupos *b)
    {
        QStringList l;
        // An example line is "C0012 (0012) Tienda B <S004>": key, label, the bold mark B, and the
        // parent's key in brackets. The B is not part of the name. A top-level node has empty
        // brackets, and " +" at the end means expanded.
        auto linea = [&l](const QTreeWidgetItem *n) {
            l << u"%1 %2%3 <%4>%5"_s.arg(
                n->data(0, BrowGrupos::kRolClave).toString(),
                n->text(0),
                n->font(0).bold() ? u" B"_s : QString(),
                n->parent() ? n->parent()->data(0, BrowGrupos::kRolClave).toString() : QString(),
                n->isExpanded() ? u" +"_s : QString());
        };
        // Two levels are enough: sections at the top, with groups or departments beneath them.
        for (int i = 0; i < b->Arbol->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *s = b->Arbol->topLevelItem(i);
            linea(s);
            for (int j = 0; j < s->childCount(); ++j)
                linea(s->child(j));
        }
        return l;
    }

    // A missing node fails the test but only leaves this helper; the caller goes on.
    static void elegir(BrowGrupos *b, const QString &clave)
    {
        QTreeWidgetItem *n = b->Nodo(clave);
        ASSERT_TRUE(n) << clave.toStdString();
        b->Arbol->setCurrentItem(n);
    }

    // Types texto into the node's in-place editor and presses Enter.
    static void escribir(BrowGrupos *b, const QString &texto)
    {
        // Works on the current node, so elegir has to come first. The editor is a QLineEdit
        // created inside the tree only while a label is being edited.
        b->EditarEtiqueta();
        QPointer<QLineEdit> editor = b->Arbol->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        // The editor opens with the present label in it, so everything is selected and deleted
        // first. With an empty texto this leaves an empty label to be committed.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes its editor once the key has been handled.
        ASSERT_TRUE(esperarHasta([&editor] { return !editor; }, 5000));
    }

    // Waits until the timer that moves the window has stopped; false after five seconds. Positions
    // are worth comparing only after this.
    static bool quieto(const BrowGrupos *b)
    {
        return esperarHasta([b] { return !b->tim->isActive(); }, 5000);
    }

    // A maker of recording editors of that class, each kept in editores.
    EditorGrupo::Fabrica fabrica(const QString &clase)
    {
        // The class name is captured by value because the maker runs long after this call. The
        // fixture is captured by pointer, so the registration must be removed before the fixture
        // goes.
        return [this, clase] {
            auto *e = new EditorGrabador(clase, registro);
            editores << e;
            return e;
        };
    }

    QStringList registro;
    // QPointers, because each editor deletes itself when it closes.
    QList<QPointer<EditorGrabador>> editores;
};

} // namespace

TEST_F(Arbol, LosDosModosMuestranSusNodos)
{
    BrowGrupos *g = abrir(true);
    EXPECT_EQ(g->windowTitle(), GLOB740::CargaTexto(1600));
    // Keys are a letter and fixed-width numbers: S with three digits for a section, G or C with
    // four for a group, D with three for the section and two for the department.
    EXPECT_TRUE(g->Cargado());
    // Group 15 and department 3 of section 7, which has no row, are not shown.
    EXPECT_EQ(nodos(g),
              (QStringList{u"S001 (001) Carniceria <>"_s,
                           u"S004 (004) Fruteria <> +"_s,
                           u"C0012 (0012) Tienda B <S004>"_s,
                           u"S009 (009) Panaderia <> +"_s,
                           u"G0020 (0020) Pesaje B <S009>"_s}));
    EXPECT_TRUE(g->MnNuevoGpoS->isVisible());
    EXPECT_FALSE(g->MnArticuSec->isVisible());

    // The second tree opens while the first is still there; each has its own mode and its own menu
    // entries.
    BrowGrupos *d = abrir(false);
    EXPECT_EQ(d->windowTitle(), GLOB740::CargaTexto(1500));
    EXPECT_EQ(nodos(d),
              (QStringList{u"S001 (001) Carniceria <> +"_s,
                           u"D00101 (01) Carnes B <S001>"_s,
                           u"S004 (004) Fruteria <> +"_s,
                           u"D00402 (02) Frutas B <S004>"_s,
                           u"S009 (009) Panaderia <>"_s}));
    EXPECT_FALSE(d->MnNuevoGpoSCajas->isVisible());
    EXPECT_TRUE(d->MnNuevoDptS->isVisible());
    EXPECT_TRUE(d->MnNuevoGrupoGCajas->isVisible());

    // Kind and number come with the node, the section from its parent.
    const QTreeWidgetItem *frutas = d->Nodo(u"D00402"_s);
    // For D00402 the kind is 4 and the number 2, the department alone. Section 4 is the number of
    // its parent node.
    EXPECT_EQ(BrowGrupos::TipoNodo(frutas), 4);
    EXPECT_EQ(BrowGrupos::NumeroNodo(frutas), 2);
    EXPECT_EQ(BrowGrupos::NumeroNodo(frutas->parent()), 4);
    EXPECT_EQ(BrowGrupos::NombreNodo(frutas), u"Frutas"_s);
    // No node gives kind 0, so callers can ask about an empty selection.
    EXPECT_EQ(BrowGrupos::TipoNodo(nullptr), 0);
}

TEST_F(Arbol, UnErrorAlLeerDejaElArbolVacioYAvisa)
{
    // With the table under another name the query fails, which stands for any database error while
    // loading.
    db.Execute(u"ALTER TABLE GRUPOS RENAME TO GRUPOS_FUERA"_s);
    BrowGrupos *g = abrir(true);
    EXPECT_EQ(g->Arbol->topLevelItemCount(), 0);
    ASSERT_FALSE(guion.preguntas().isEmpty());
    // The box shows the error number in brackets before the text, the form in which database
    // errors appear.
    EXPECT_TRUE(guion.preguntas().first().texto.startsWith(u"( 3078)-"_s))
        << guion.textos().join(u'\n').toStdString();
    // Nothing to act on: the group operations do nothing.
    g->AbrirGrupo(false);
    g->BorrarGrupo();
    EXPECT_EQ(g->Hijos, 0);
}

TEST_F(Arbol, LasEtiquetasSeGuardanSoloPorElRenombreDeSuTipo)
{
    struct Caso
    {
        const char16_t *nodo;
        const char16_t *texto;
        const char16_t *etiqueta; // the node's label afterwards
        const char16_t *clave;    // the node's key afterwards
        int mensaje;              // string-table text shown, 0 none
    };
    // The cases run in order on one tree and build on each other. A text without a number changes
    // only the name; "(21) Tienda" moves group 12 to 21, key included. The number 20 is refused
    // although that group is in another section, so group numbers are unique overall. A number
    // without a name, an empty text, or 1000 for a three-digit section leaves the node as it was,
    // without a message.
    const Caso casos[] = {
        {u"C0012", u"Tienda Centro", u"(0012) Tienda Centro", u"C0012", 0},
        {u"C0012", u"(20) Otra", u"(0012) Tienda Centro", u"C0012", 10012},
        {u"C0012", u"(21) Tienda", u"(0021) Tienda", u"C0021", 0},
        {u"C0021", u"(7)", u"(0021) Tienda", u"C0021", 0},
        {u"C0021", u"", u"(0021) Tienda", u"C0021", 0},
        {u"S004", u"(1000) X", u"(004) Fruteria", u"S004", 0},
    };
    BrowGrupos *b = abrir(true);
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        SCOPED_TRACE(texto.toStdString());
        // Messages pile up over the cases; the count taken before the edit lets each case look at
        // its own.
        const qsizetype antes = guion.preguntas().size();
        elegir(b, QString::fromUtf16(c.nodo));
        escribir(b, texto);
        // Taken from the current item and not by key, because the edit may have changed the key.
        const QTreeWidgetItem *n = b->Arbol->currentItem();
        EXPECT_EQ(n->text(0), QString::fromUtf16(c.etiqueta));
        EXPECT_EQ(n->data(0, BrowGrupos::kRolClave).toString(), QString::fromUtf16(c.clave));
        const QStringList mostrados = guion.textos().mid(antes);
        EXPECT_EQ(mostrados,
                  c.mensaje ? QStringList{GLOB740::CargaTexto(c.mensaje)} : QStringList());
    }
    // The new number reached every row of the group.
    EXPECT_EQ(BrowGrupos::NumeroNodo(b->Nodo(u"C0021"_s)), 21);
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 21), 3);
    EXPECT_EQ(filas(u"Sesiones"_s, u"CODGPO"_s, 21), 1);
    EXPECT_EQ(filas(u"OFERTAS"_s, u"GRUPO"_s, 21), 1);
    EXPECT_EQ(filas(u"TOTGRT"_s, u"GRUPO"_s, 21), 1);
    EXPECT_EQ(filas(u"PEDI_CAB"_s, u"GRUPO"_s, 21), 1);
    // Nothing may be left under the old number, or the rows would belong to a group that does not
    // exist.
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 0);
}

TEST_F(Arbol, CopiarUnGrupoAnadeSuNodo)
{
    BrowGrupos *b = abrir(true);
    // The arguments are the section and the group to copy. The highest group is 20, so the copy
    // becomes 21.
    b->CopiarGrupo(4, 12);
    const QTreeWidgetItem *n = b->Nodo(u"C0021"_s);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->text(0), u"(0021) Copia de Tienda"_s);
    EXPECT_EQ(n->parent(), b->Nodo(u"S004"_s));
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 21), 3);

    // Past 9999 the copy is refused with a message.
    db.Execute(
        u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (9999, 'Ultimo', 1, 1)"_s);
    b->CopiarGrupo(4, 12);
    // Group 9999 is now the highest, and the next number would need five digits.
    EXPECT_EQ(guion.textos(), QStringList{u"Número fuera de rango: el máximo es 9999"_s});
    // Groups 12, 15 and 20 of the fixture, the copy 21 and the 9999 just inserted make five, so
    // the refused copy stored nothing.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM GRUPOS"_s).toInt(), 5);
}

TEST_F(Arbol, BorrarUnGrupoPreguntaYSeLlevaSusFilas)
{
    BrowGrupos *b = abrir(true);
    elegir(b, u"C0012"_s);
    // Rows of both tables before the question, to be compared after cancelling.
    const QStringList antes =
        volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s);

    // The answer is queued before the call, since the question is asked and answered inside
    // BorrarGrupo.
    guion.responder(Dialogos::vbCancel);
    b->BorrarGrupo();
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10035)});
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s), antes);
    EXPECT_TRUE(b->Nodo(u"C0012"_s));
    // No wait cursor may be left behind, whether the question was cancelled or accepted.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    guion.responder(Dialogos::vbOK);
    b->BorrarGrupo();
    EXPECT_FALSE(b->Nodo(u"C0012"_s));
    EXPECT_EQ(filas(u"GRUPOS"_s, u"CODGPO"_s, 12), 0);
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 0);
    EXPECT_EQ(filas(u"Cross"_s, u"Grupo"_s, 12), 0);
    // Totals stay after the group is deleted, while its own row, its devices and its marks go.
    EXPECT_EQ(filas(u"TOTGRT"_s, u"GRUPO"_s, 12), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Arbol, AbrirGrupoPreparaElEditorDeSuClase)
{
    // One call of AbrirGrupo: the node selected, whether a new group is asked for, the group type
    // if given, and the calls expected on the editor.
    struct Caso
    {
        const char16_t *nodo;
        bool nuevo;
        std::optional<int> tipo;
        QStringList llamadas; // empty: nothing opens
    };
    // The order matters as well: the defaults and the section are set before ClearCambios, and the
    // parent before the editor is shown.
    const QStringList nuevoEn9{u"Balanzas"_s,
                               u"GrupoDefault"_s,
                               u"LstSec 009"_s,
                               u"ClearCambios"_s,
                               u"Padre"_s,
                               u"Mostrar"_s};
    // Starting from group 20 or from its section 9 gives the same new editor, since the section is
    // taken from the node or from its parent. Without a type the scales editor opens, with 3 the
    // tills one. Opening an existing group on a section node does nothing.
    const Caso casos[] = {
        {u"S009", true, std::nullopt, nuevoEn9},
        {u"G0020", true, std::nullopt, nuevoEn9},
        {u"G0020",
         false,
         std::nullopt,
         {u"Balanzas"_s, u"CargarGrupo 20"_s, u"Padre"_s, u"Mostrar"_s}},
        {u"C0012", false, 3, {u"Cajas"_s, u"CargarGrupo 12"_s, u"Padre"_s, u"Mostrar"_s}},
        {u"S004",
         true,
         3,
         {u"Cajas"_s,
          u"GrupoDefault"_s,
          u"LstSec 004"_s,
          u"ClearCambios"_s,
          u"Padre"_s,
          u"Mostrar"_s}},
        {u"S004", false, std::nullopt, {}},
    };
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, fabrica(u"Balanzas"_s));
    EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, fabrica(u"Cajas"_s));
    BrowGrupos *b = abrir(true);
    // The editors stay open from case to case, so the expected count adds up and does not start
    // again at zero.
    int hijos = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.nodo).toStdString());
        registro.clear();
        elegir(b, QString::fromUtf16(c.nodo));
        b->AbrirGrupo(c.nuevo, c.tipo);
        EXPECT_EQ(registro, c.llamadas);
        hijos += c.llamadas.isEmpty() ? 0 : 1;
        EXPECT_EQ(b->Hijos, hijos);
    }

    // Without a maker nothing opens.
    EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, {});
    registro.clear();
    elegir(b, u"C0012"_s);
    b->AbrirGrupo(false, 3);
    EXPECT_TRUE(registro.isEmpty());
    EXPECT_EQ(b->Hijos, hijos);
}

TEST_F(Arbol, LosHijosApartanElArbolYElUltimoLoDevuelve)
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, fabrica(u"Balanzas"_s));
    BrowGrupos *b = abrir(true);
    // The window may still be moving after it opens; its resting place is noted only once the
    // timer has stopped.
    ASSERT_TRUE(quieto(b));
    const QPoint centro = b->pos();
    const QRect libre = b->screen()->availableGeometry();
    // If the tree already stood in the corner, the checks on its moves would prove nothing.
    ASSERT_NE(centro, libre.topLeft());

    elegir(b, u"G0020"_s);
    b->AbrirGrupo(false);
    ASSERT_EQ(editores.size(), 1);
    QPointer<EditorGrabador> primero = editores[0];
    ASSERT_TRUE(quieto(b));
    EXPECT_EQ(b->pos(), libre.topLeft());

    b->AbrirGrupo(false);
    // The tree is already in the corner, so a second child must not start the movement again.
    EXPECT_FALSE(b->tim->isActive());
    ASSERT_EQ(editores.size(), 2);
    QPointer<EditorGrabador> segundo = editores[1];

    primero->close();
    // One child is still open, so the tree stays where it is. Only the count reaching zero sends
    // it back.
    EXPECT_EQ(b->Hijos, 1);
    EXPECT_FALSE(b->tim->isActive());
    EXPECT_EQ(b->pos(), libre.topLeft());

    segundo->close();
    EXPECT_EQ(b->Hijos, 0);
    ASSERT_TRUE(quieto(b));
    // Two pixels of slack, since the window gets back in steps and may not land on the exact spot.
    EXPECT_LE((b->pos() - centro).manhattanLength(), 2);
}

TEST_F(Arbol, UnArbolCerradoNoRecibeLlamadasYSusHijosSiguen)
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, fabrica(u"Balanzas"_s));
    // A QPointer, so that the test can see the moment when the closed tree is really deleted.
    QPointer<BrowGrupos> b = abrir(true);
    elegir(b, u"G0020"_s);
    b->AbrirGrupo(false);
    b->AbrirGrupo(false);
    ASSERT_EQ(editores.size(), 2);
    QPointer<EditorGrabador> primero = editores[0];
    QPointer<EditorGrabador> segundo = editores[1];

    ASSERT_TRUE(b->close());
    EXPECT_FALSE(b->Cargado());
    // The closed tree still exists at this point, as its deletion waits for the event loop.
    // ArbolCargado already answers null for it, so a child that closes now does not reach it.
    EXPECT_EQ(BrowGruposIf::ArbolCargado(b), nullptr);
    primero->close();
    // The count stays at 2 because the notice of the first editor was dropped.
    EXPECT_EQ(b->Hijos, 2);

    // The tree goes; the editor left open stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletion has now run. The second editor survives it, so it is not a Qt child of
    // the tree, which would have been deleted with it.
    EXPECT_FALSE(b);
    ASSERT_TRUE(segundo);
    EXPECT_TRUE(segundo->isVisible());
    segundo->close();
}

TEST_F(Arbol, AlCerrarVuelvenUnaSeccionYUnGrupoSiNoQuedaNinguno)
{
    BrowGrupos *b = abrir(true);
    // The groups are removed behind the open tree, so the row found afterwards can only have been
    // added by the close.
    db.Execute(u"DELETE FROM GRUPOS"_s);
    b->close();
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM GRUPOS"_s).toInt(), 1);
}

TEST_F(Arbol, LaVentanaSeAjustaAlTamano)
{
    BrowGrupos *b = abrir(true);
    // The narrowest width allowed is five times that of the Salir button plus the margin beside
    // the tree.
    const int minimo = 5 * b->Salir->width() + b->MargenAncho;

    b->resize(minimo + 100, 400);
    // The margins stay constant and the tree takes whatever the window gains or loses.
    EXPECT_EQ(b->Arbol->width(), b->width() - b->MargenAncho);
    EXPECT_EQ(b->Arbol->height(), b->height() - b->MargenAlto);
    // Salir stays right-aligned with the tree.
    EXPECT_EQ(b->Salir->mapTo(b, QPoint(b->Salir->width(), 0)).x(),
              b->Arbol->geometry().right() + 1);

    b->resize(50, 400);
    // The width is corrected some time after the resize, hence the wait in place of a direct
    // comparison.
    ASSERT_TRUE(esperarHasta([&] { return b->width() == minimo; }, 2000)) << b->width();

    // Double-click on the panel: to the screen's height and back.
    b->resize(minimo + 100, b->AltoInicial);
    const int pantalla = b->screen()->availableGeometry().height();
    // The first double-click takes the screen's height, and the second goes back to AltoInicial.
    QTest::mouseDClick(b->SSPanel1, Qt::LeftButton);
    EXPECT_EQ(b->height(), pantalla);
    QTest::mouseDClick(b->SSPanel1, Qt::LeftButton);
    EXPECT_EQ(b->height(), b->AltoInicial);
}

TEST_F(Arbol, LasEntradasDelMenuPrincipalAbrenUnArbolNuevoCadaVez)
{
    BrowGrupos::RegistrarEntradas();
    // Entry 0 comes twice: the second time a tree of that mode is already open, and a further one
    // has to appear all the same.
    for (int entrada : {0, 1, 0}) {
        // The trees open before the command. Whichever one is not in this list afterwards is the
        // new one.
        const QList<BrowGrupos *> antes = [] {
            QList<BrowGrupos *> l;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<BrowGrupos *>(w))
                    l << b;
            return l;
        }();
        ASSERT_TRUE(EntradasMenu::Abrir(entrada, nullptr));
        BrowGrupos *nuevo = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<BrowGrupos *>(w); b && !antes.contains(b))
                nuevo = b;
        ASSERT_TRUE(nuevo);
        EXPECT_TRUE(nuevo->isVisible());
        EXPECT_FALSE(nuevo->isModal());
        // Entry 0 is the groups mode and entry 1 the departments mode; exactly one of the two
        // flags is set.
        EXPECT_EQ(nuevo->VerGrupos, entrada == 0);
        EXPECT_EQ(nuevo->VerDepts, entrada == 1);
        EXPECT_EQ(nuevo->windowTitle(), GLOB740::CargaTexto(entrada == 0 ? 1600 : 1500));
    }
}

namespace {

// What one command did to the tree, in words: closed; a pop-up menu with its
// visible entries; the texts shown; nodes added (+) or removed (-); the
// selection moved; a label being edited; the key reaching the window.
class Observador : public QObject
{
public:
    // The constructor notes the nodes, the number of messages and the selection. It has to be
    // built after the node is selected and before the command runs, or the difference would
    // include the preparation.
    Observador(BrowGrupos *b, const Guion &guion)
        : m_arbol(b)
        , m_guion(guion)
        , m_nodos(claves(b))
        , m_textos(guion.textos().size())
        , m_seleccion(clave(b->Arbol->currentItem()))
    {
        // Watches the window and not the tree widget. A key the tree does not use travels up to
        // its window, and this filter sees it there.
        b->installEventFilter(this);
    }

    QString efecto()
    {
        // Comes first because after a close the tree may be hidden or already deleted, and nothing
        // else could be read from it.
        if (!m_arbol || !m_arbol->isVisible())
            return u"cerrada"_s;
        QStringList e;
        // An open menu is written as its name and its visible entries, then hidden, so that it
        // does not stay open over the next step.
        for (QMenu *m : {m_arbol->mnSecciones, m_arbol->MnGrupos, m_arbol->MnDepartamentos}) {
            if (!m->isVisible())
                continue;
            QStringList entradas;
            for (const QAction *a : m->actions())
                if (a->isVisible() && !a->isSeparator())
                    entradas << a->objectName();
            e << m->objectName() + u"["_s + entradas.join(u' ') + u"]"_s;
            m->hide();
        }
        // Works on a copy of each text, since replace changes it. Line breaks become slashes,
        // which keeps an expected result on one line.
        for (QString t : m_guion.textos().mid(m_textos))
            e << u"aviso:"_s + t.replace(u'\n', u'/');
        const QStringList ahora = claves(m_arbol);
        for (const QString &c : ahora)
            if (!m_nodos.contains(c))
                e << u"+"_s + c;
        for (const QString &c : m_nodos)
            if (!ahora.contains(c))
                e << u"-"_s + c;
        const QString sel = clave(m_arbol->Arbol->currentItem());
        // A move is reported only if a node was selected before. With no selection at the start, a
        // node that becomes current by itself does not count as an effect.
        if (sel != m_seleccion && m_nodos.contains(m_seleccion))
            e << u"sel:"_s + sel;
        if (const QLineEdit *ed = m_arbol->Arbol->findChild<QLineEdit *>(); ed && ed->isVisible())
            e << u"editando"_s;
        if (m_tecla)
            e << u"tecla"_s;
        return e.join(u' ');
    }

protected:
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (o == m_arbol && ev->type() == QEvent::KeyPress)
            m_tecla = true;
        // Returning false lets the key go on, so watching does not change what the window does
        // with it.
        return false;
    }

private:
    static QString clave(const QTreeWidgetItem *n)
    {
        return n ? n->data(0, BrowGrupos::kRolClave).toString() : QString();
    }
    static QStringList claves(const BrowGrupos *b)
    {
        QStringList l;
        // The iterator walks sections and children alike, in tree order.
        for (QTreeWidgetItemIterator it(b->Arbol); *it; ++it)
            l << clave(*it);
        return l;
    }

    QPointer<BrowGrupos> m_arbol;
    // Held by reference, so the recorder of messages has to outlive the observer.
    const Guion &m_guion;
    QStringList m_nodos;
    qsizetype m_textos;
    QString m_seleccion;
    bool m_tecla = false;
};

// "{n}" stands for string-table text n.
QString expandir(QString t)
{
    static const QRegularExpression marca(u"\\{(\\d+)\\}"_s);
    // Replaces one mark at a time and searches again until none is left. A loaded text must not
    // contain such a mark itself, or it would be expanded too. Line breaks become slashes, as in
    // the observer.
    for (QRegularExpressionMatch m = marca.match(t); m.hasMatch(); m = marca.match(t))
        t.replace(m.captured(0), GLOB740::CargaTexto(m.captured(1).toInt()).replace(u'\n', u'/'));
    return t;
}

// A totals window that writes down what the tree asks of it.
class FilasGrabador : public HijoGrabador, public VerFilsIf
{
public:
    using HijoGrabador::HijoGrabador;
    void RowHandle(GLOB740::ListaFilas &,
                   int Tipo,
                   int Seccion,
                   qint32 Codigo,
                   const QString &Nombre,
                   int TipoPeriodo) override
    {
        // Writes kind, section, code, name and period type. The list of rows is ignored, since
        // only the request matters here.
        m_registro
            << u"RowHandle %1 %2 %3 %4 %5"_s.arg(Tipo).arg(Seccion).arg(Codigo).arg(Nombre).arg(
                   TipoPeriodo);
    }
    void UsoMoneda(int) override {}
    // The tree passed here is the one told when the window closes.
    void Padre(QWidget *Duenno) override { m_padre = Duenno; }
};

} // namespace

TEST_F(Arbol, LosComandosSegunModoNodoYAccion)
{
    // One command on a newly opened tree. The effect is written in the words of Observador, with
    // string-table numbers in braces.
    struct Caso
    {
        bool grupos;
        const char16_t *nodo;   // selected before the action; "" none
        const char16_t *accion; // "tecla K", "escape B" (Escape on button B), "boton B",
                                // "menu Entrada", "derecho NODO" (right click)
        int respuesta;          // the answer to a question, 0 none expected
        const char16_t *efecto;
    };
    // Each case has its own tree, but the database carries over, so the order matters. Insert
    // makes section 10, hence the copy of section 4 becomes 11 and takes departments 2 and 3, the
    // latter created just before. Group 12 is copied as 21, so the next copy of section 4, number
    // 12, takes both groups, as 22 and 23. The last case deletes that section with its two groups.
    const Caso casos[] = {
        // Enter on a section does nothing and goes no further; Escape closes
        // from any node and from any control.
        {true, u"S004", u"tecla Return", 0, u""},
        {true, u"C0012", u"tecla Escape", 0, u"cerrada"},
        {false, u"D00402", u"tecla Escape", 0, u"cerrada"},
        {false, u"S001", u"escape Salir", 0, u"cerrada"},
        // The menu of a node comes only from a right click on the selected node.
        {true, u"G0020", u"derecho S004", 0, u""},
        {true,
         u"G0020",
         u"derecho G0020",
         0,
         u"MnGrupos[MnEditarGpo MnNuevoGrupoG MnNuevoGrupoGCajas MnCambiarGpo MnCopiarGpo "
         "MnElimiGpo MnVerTotGpo]"},
        {true,
         u"S004",
         u"derecho S004",
         0,
         u"mnSecciones[MnNuevaSecc MnCambiarSecc MnIVAPorDep MnCopiarSecc MnElimiSecc MnNuevoGpoS "
         "MnNuevoGpoSCajas]"},
        {false,
         u"S004",
         u"derecho S004",
         0,
         u"mnSecciones[MnArticuSec MnNuevaSecc MnCambiarSecc MnIVAPorDep MnCopiarSecc MnElimiSecc "
         "MnNuevoDptS]"},
        {false,
         u"D00402",
         u"derecho D00402",
         0,
         u"MnDepartamentos[MnArticuDpt MnNuevoDptD MnCambiarDpt MnElimiDpt MnVerTotDpt]"},
        // The creation pop-up offers only what creates.
        {false, u"S004", u"boton Nuevo", 0, u"mnSecciones[MnNuevaSecc MnIVAPorDep MnNuevoDptS]"},
        {true,
         u"",
         u"boton Nuevo",
         0,
         u"mnSecciones[MnNuevaSecc MnIVAPorDep MnNuevoGpoS MnNuevoGpoSCajas]"},
        // Nothing to act on, or a kind the command does not apply to.
        {false, u"D00402", u"boton Copia", 0, u""},
        {true, u"", u"boton Borrar", 0, u""},
        {true, u"", u"tecla Delete", 0, u""},
        {true, u"", u"tecla Insert", 0, u""},
        {true, u"", u"boton Totales", 0, u""},
        {true, u"", u"menu MnElimiSecc", 0, u""},
        {true, u"S004", u"menu MnElimiDpt", 0, u""},
        {true, u"S004", u"boton Totales", 0, u""},
        // Deletes ask first; cancelled, nothing changes.
        {false, u"D00402", u"tecla Delete", Dialogos::vbCancel, u"aviso:{10296}"},
        {true, u"S004", u"boton Borrar", Dialogos::vbCancel, u"aviso:{10291}/{10298} 1/{10764} 1"},
        // Creations select the new node and edit its label.
        {true, u"S009", u"tecla Insert", 0, u"+S010 sel:S010 editando"},
        {false, u"D00101", u"tecla Insert", 0, u"+D00102 sel:D00102 editando"},
        {false, u"S004", u"menu MnNuevoDptS", 0, u"+D00403 sel:D00403 editando"},
        {false, u"S004", u"boton Copia", 0, u"+S011 +D01102 +D01103 sel:S011 editando"},
        {true, u"C0012", u"boton Copia", 0, u"+C0021"},
        {true, u"S004", u"menu MnCopiarSecc", 0, u"+S012 +C0022 +C0023 sel:S012 editando"},
        // Confirmed deletes take the node away.
        {false, u"D00403", u"menu MnElimiDpt", Dialogos::vbOK, u"aviso:{10296} -D00403 sel:D00402"},
        {true,
         u"S012",
         u"tecla Delete",
         Dialogos::vbOK,
         u"aviso:{10291}/{10764} 2 -S012 -C0022 -C0023 sel:S011"},
    };
    for (const Caso &c : casos) {
        const QString accion = QString::fromUtf16(c.accion);
        SCOPED_TRACE((QString::fromUtf16(c.nodo) + u" "_s + accion).toStdString());
        // A QPointer, because several cases close the tree and so may delete it.
        QPointer<BrowGrupos> b = abrir(c.grupos);
        if (*c.nodo)
            elegir(b, QString::fromUtf16(c.nodo));
        else // the view itself makes its first node current when it takes the focus
            b->Arbol->setCurrentItem(nullptr);
        if (c.respuesta)
            guion.responder(c.respuesta);
        // Built here so that the selection made above counts as the starting state.
        Observador obs(b, guion);

        // The first word is the kind of action; the rest names the key, the widget, the menu entry
        // or the node.
        const QString verbo = accion.section(u' ', 0, 0);
        const QString objeto = accion.section(u' ', 1);
        if (verbo == u"tecla"_s) {
            const QHash<QString, Qt::Key> teclas{{u"Return"_s, Qt::Key_Return},
                                                 {u"Escape"_s, Qt::Key_Escape},
                                                 {u"Delete"_s, Qt::Key_Delete},
                                                 {u"Insert"_s, Qt::Key_Insert}};
            QTest::keyClick(b->Arbol, teclas.value(objeto));
        } else if (verbo == u"escape"_s) {
            QTest::keyClick(b->findChild<QWidget *>(objeto), Qt::Key_Escape);
        } else if (verbo == u"boton"_s) {
            b->findChild<QToolButton *>(objeto)->click();
        } else if (verbo == u"menu"_s) {
            b->findChild<QAction *>(objeto)->trigger();
        } else if (verbo == u"derecho"_s) {
            // The click goes to the viewport, because item rectangles are given in its
            // coordinates.
            const QRect r = b->Arbol->visualItemRect(b->Nodo(objeto));
            QTest::mouseClick(b->Arbol->viewport(), Qt::RightButton, {}, r.center());
        }
        EXPECT_EQ(obs.efecto(), expandir(QString::fromUtf16(c.efecto)));
        // An answer left in the queue would mean that a question expected by the case was never
        // asked.
        EXPECT_EQ(guion.pendientes(), 0);
        if (b && b->isVisible()) {
            // Whatever popped up, the section menu keeps the entries of the mode.
            EXPECT_EQ(b->MnArticuSec->isVisible(), !c.grupos);
            EXPECT_EQ(b->MnNuevoDptS->isVisible(), !c.grupos);
            EXPECT_EQ(b->MnNuevoGpoS->isVisible(), c.grupos);
            for (QAction *a : {b->MnCopiarSecc, b->MnCambiarSecc, b->MnElimiSecc, b->MnSepara1})
                EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
            EXPECT_EQ(b->Hijos, 0);
            // Closed so that the next case works with its own tree alone.
            b->close();
        }
    }
}

TEST_F(Arbol, LasEtiquetasDeSeccionesYDepartamentos)
{
    // Gives number 7 an owner before the tree is loaded, so that renumbering section 4 to 7 must
    // fail.
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (7, 'Verduras')"_s);
    BrowGrupos *b = abrir(false);

    // A number already taken: the duplicate-key text, the label as it was.
    elegir(b, u"S004"_s);
    escribir(b, u"(7) Verduras"_s);
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10012)});
    // The typed text is dropped and the old label returns, so label and database still agree.
    EXPECT_EQ(b->Arbol->currentItem()->text(0), u"(004) Fruteria"_s);

    // A renumbered section takes its departments' keys with it.
    escribir(b, u"(5) Frutas"_s);
    const QTreeWidgetItem *s = b->Nodo(u"S005"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(0), u"(005) Frutas"_s);
    ASSERT_TRUE(b->Nodo(u"D00502"_s));
    EXPECT_EQ(b->Nodo(u"D00502"_s)->parent(), s);
    // The department row moved to section 5 as well, not just the key in the tree.
    EXPECT_EQ(filas(u"DEPTS"_s, u"SECCION"_s, 5), 1);

    elegir(b, u"D00502"_s);
    escribir(b, u"(8) Fruta"_s);
    EXPECT_EQ(b->Arbol->currentItem()->text(0), u"(08) Fruta"_s);
    EXPECT_TRUE(b->Nodo(u"D00508"_s));
    // A department number has two digits, so 100 does not fit and the whole edit is ignored, the
    // name included.
    escribir(b, u"(100) Fruta"_s);
    EXPECT_EQ(b->Arbol->currentItem()->text(0), u"(08) Fruta"_s);

    // Escape in the label editor drops the edit, not the window.
    b->EditarEtiqueta();
    QPointer<QLineEdit> editor = b->Arbol->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"Otro"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    // The view may delete the editor or merely hide it; either way the edit is over.
    ASSERT_TRUE(esperarHasta([&editor] { return !editor || !editor->isVisible(); }, 5000));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Arbol->currentItem()->text(0), u"(08) Fruta"_s);
}

TEST_F(Arbol, UnBorradoOUnaCopiaRechazadosDejanArbolYTablas)
{
    // Any deletion of a department now fails, and with it that of a section that has departments.
    db.Execute(u"CREATE TRIGGER no_borra BEFORE DELETE ON DEPTS BEGIN SELECT RAISE(ABORT, 'no'); "
               "END"_s);
    // Only rows for section 10 are refused. That is the number a copy of section 4 gets, one above
    // the highest, 9, so the failure comes after the copy has begun.
    db.Execute(u"CREATE TRIGGER no_copia BEFORE INSERT ON DEPTS WHEN NEW.SECCION = 10 BEGIN "
               "SELECT RAISE(ABORT, 'no'); END"_s);
    BrowGrupos *b = abrir(false);
    const QStringList arbol = nodos(b);
    const QStringList tablas = volcar(u"SECCS"_s, u"NMSECC"_s) + volcar(u"DEPTS"_s, u"SECCION"_s);

    elegir(b, u"D00402"_s);
    guion.responder(Dialogos::vbOK);
    b->Borrar_Click();
    elegir(b, u"S004"_s);
    guion.responder(Dialogos::vbOK);
    b->Borrar_Click();
    b->Copia_Click();

    const QStringList textos = guion.textos();
    // Each of the two deletions gives a question and then an error, and the copy gives an error
    // alone: five texts, with the errors at positions 1, 3 and 4.
    ASSERT_EQ(textos.size(), 5);
    for (int i : {1, 3, 4})
        EXPECT_TRUE(textos[i].startsWith(u"( "_s)) << textos[i].toStdString();
    EXPECT_EQ(nodos(b), arbol);
    // The tables match row by row, so a failed operation has undone what it had already written,
    // such as the new section 10.
    EXPECT_EQ(volcar(u"SECCS"_s, u"NMSECC"_s) + volcar(u"DEPTS"_s, u"SECCION"_s), tablas);
    // The progress bar is back at zero although the copy stopped halfway.
    EXPECT_EQ(b->termo->value(), 0);
}

TEST_F(Arbol, LasVentanasHijasLleganPorSusAbridores)
{
    QStringList articulos;
    // Records the parent's name, the section and the department. Department 0 stands for the whole
    // section.
    VentanasArbol::RegistrarArticulos([&articulos](QWidget *Padre, int Seccion, int Depto) {
        articulos
            << u"%1 %2 %3"_s.arg(Padre ? Padre->objectName() : QString()).arg(Seccion).arg(Depto);
    });
    QStringList iva;
    VentanasOpciones::RegistrarIvaSeccion(
        [&iva](int sec, QWidget *dad) { iva << u"%1 %2"_s.arg(sec).arg(dad->objectName()); });

    // Departments mode: an empty section opens the browser on a double-click,
    // a department on Enter and from its menu.
    BrowGrupos *d = abrir(false);
    // The node's rectangle is looked up on each call, because opening or closing a section moves
    // the nodes below it.
    auto dobleClic = [](BrowGrupos *b, const QString &clave) {
        const QRect r = b->Arbol->visualItemRect(b->Nodo(clave));
        // A real double-click: the press, then the second click.
        QTest::mouseClick(b->Arbol->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(b->Arbol->viewport(), Qt::LeftButton, {}, r.center());
    };
    dobleClic(d, u"S009"_s);
    dobleClic(d, u"S004"_s); // has departments: only opens or closes
    elegir(d, u"D00402"_s);
    QTest::keyClick(d->Arbol, Qt::Key_Return);
    d->MnArticuDpt->trigger();
    elegir(d, u"S004"_s);
    d->MnArticuSec->trigger();
    d->MnIVAPorDep->trigger();
    // In order: the double-click on section 9, Enter on department 2 of section 4, the same
    // department from its menu, and section 4 from its menu. The double-click on section 4 adds
    // nothing.
    EXPECT_EQ(
        articulos,
        (QStringList{
            u"BrowGrupos 9 0"_s, u"BrowGrupos 4 2"_s, u"BrowGrupos 4 2"_s, u"BrowGrupos 4 0"_s}));
    // The recorder opens no window, so the count shows that the tree adds a child for each call of
    // a registered opener.
    EXPECT_EQ(d->Hijos, 4);
    // The VAT window is no child of the tree.
    EXPECT_EQ(iva, QStringList{u"4 BrowGrupos"_s});

    // Groups mode: a double-click on a section opens nothing.
    BrowGrupos *g = abrir(true);
    dobleClic(g, u"S001"_s);
    EXPECT_EQ(articulos.size(), 4);
    EXPECT_EQ(g->Hijos, 0);

    // Without the browser registered nothing opens and nothing is counted.
    VentanasArbol::RegistrarArticulos({});
    elegir(d, u"D00402"_s);
    QTest::keyClick(d->Arbol, Qt::Key_Return);
    // The count must not rise here, since no window exists that could lower it again on closing
    // and the tree would stay in its corner.
    EXPECT_EQ(d->Hijos, 4);
}

TEST_F(Arbol, LosTotalesDeUnGrupoPedidosDosVecesSonUnaVentanaYDosHijos)
{
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (7, 'Siete', 9, 1)"_s);
    QStringList pedidas;
    QList<QPointer<FilasGrabador>> ventanas;
    BrowGrupos *b = abrir(true);
    ASSERT_TRUE(quieto(b));
    const QPoint centro = b->pos();
    const QRect libre = b->screen()->availableGeometry();

    // Until the totals window is registered the command does nothing.
    elegir(b, u"G0007"_s);
    b->Totales->click();
    EXPECT_EQ(b->Hijos, 0);

    // The maker returns a plain QWidget; the object behind it is also a VerFilsIf, through which
    // RowHandle arrives.
    GLOB740::RegistrarFabricaVerFils([&pedidas, &ventanas]() -> QWidget * {
        auto *w = new FilasGrabador(pedidas);
        ventanas << w;
        return w;
    });
    // The same group is asked for twice, first by the button and then by the menu entry.
    b->Totales->click();
    b->MnVerTotGpo->trigger();
    ASSERT_EQ(ventanas.size(), 1);
    // The same request twice in one window: kind 17, section 9, group 7, its name and period type
    // 1.
    EXPECT_EQ(pedidas, QStringList(2, u"RowHandle 17 9 7 Siete 1"_s));
    // Each request counts as a child although both share one window.
    EXPECT_EQ(b->Hijos, 2);
    EXPECT_EQ(ventanas[0]->parentWidget(), b);
    EXPECT_TRUE(ventanas[0]->isVisible());
    ASSERT_TRUE(quieto(b));
    EXPECT_EQ(b->pos(), libre.topLeft());

    // Closing the window releases one child: the tree stays in the corner.
    ventanas[0]->close();
    EXPECT_EQ(b->Hijos, 1);
    EXPECT_FALSE(b->tim->isActive());
    EXPECT_EQ(b->pos(), libre.topLeft());
    // Releases the second child by hand, as the single window gives only one notice when it
    // closes. The count then reaches zero and the tree goes back.
    b->UnHijoMenos();
    ASSERT_TRUE(quieto(b));
    EXPECT_LE((b->pos() - centro).manhattanLength(), 2);

    // A department's totals are kind 19, from a window of its own.
    BrowGrupos *d = abrir(false);
    elegir(d, u"D00402"_s);
    d->MnVerTotDpt->trigger();
    EXPECT_EQ(pedidas.last(), u"RowHandle 19 4 2 Frutas 1"_s);
    // The second tree gets its own totals window, even though a maker call for another tree came
    // before it.
    EXPECT_EQ(ventanas.size(), 2);
    EXPECT_EQ(d->Hijos, 1);
}

TEST_F(Arbol, LaCopiaDeUnaSeccionLlenaElTermoYLoVacia)
{
    // Four articles in department 2 of section 4 give the copy enough rows for the bar to move in
    // steps.
    for (int c = 101; c <= 104; ++c)
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, DEPTO) VALUES (4, ?, 'X', 2)"_s,
                   {c});
    BrowGrupos *b = abrir(false);
    QList<int> valores;
    // Collects each value as the bar takes it, since after the copy only the final zero could be
    // read.
    QObject::connect(b->termo, &QProgressBar::valueChanged, b, [&valores](int v) { valores << v; });
    elegir(b, u"S004"_s);
    b->Copia_Click();
    ASSERT_GE(valores.size(), 3);
    // The last value is left out of the check because it is the return to zero; up to there the
    // bar must never go back.
    EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end() - 1));
    // The bar has to reach 100 before it is emptied, and not jump to zero from somewhere below.
    EXPECT_EQ(valores.mid(valores.size() - 2), (QList<int>{100, 0}));
    EXPECT_TRUE(b->Nodo(u"S010"_s));
}
