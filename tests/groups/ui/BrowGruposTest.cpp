// The group tree window on the fixture's database, driven as a user would.
#include "BrowGrupos.h"
#include "BaseArbol.h"
#include "EditorGrupo.h"
#include "EntradasMenu.h"
#include "Espera.h"
#include "Glob740Textos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// An editor that writes down what the tree asks of it.
class EditorGrabador : public QWidget, public EditorGrupo
{
public:
    EditorGrabador(QString clase, QStringList &registro)
        : m_registro(registro)
    {
        setAttribute(Qt::WA_DeleteOnClose);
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
    void Mostrar(QWidget *Duenno) override
    {
        setParent(Duenno, Qt::Window);
        show();
        m_registro << u"Mostrar"_s;
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        BrowGruposIf::AvisarCierre(m_padre);
        event->accept();
    }

private:
    QStringList &m_registro;
    QPointer<QWidget> m_padre;
};

class Arbol : public BaseArbol
{
protected:
    void TearDown() override
    {
        EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, {});
        EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, {});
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
        auto *b = BrowGrupos::Abrir(nullptr, grupos, !grupos);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        return b;
    }

    // One line per node: key, label, bold, parent key, expanded.
    static QStringList nodos(const BrowGrupos *b)
    {
        QStringList l;
        auto linea = [&l](const QTreeWidgetItem *n) {
            l << u"%1 %2%3 <%4>%5"_s.arg(
                n->data(0, BrowGrupos::kRolClave).toString(),
                n->text(0),
                n->font(0).bold() ? u" B"_s : QString(),
                n->parent() ? n->parent()->data(0, BrowGrupos::kRolClave).toString() : QString(),
                n->isExpanded() ? u" +"_s : QString());
        };
        for (int i = 0; i < b->Arbol->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *s = b->Arbol->topLevelItem(i);
            linea(s);
            for (int j = 0; j < s->childCount(); ++j)
                linea(s->child(j));
        }
        return l;
    }

    static void elegir(BrowGrupos *b, const QString &clave)
    {
        QTreeWidgetItem *n = b->Nodo(clave);
        ASSERT_TRUE(n) << clave.toStdString();
        b->Arbol->setCurrentItem(n);
    }

    // Types texto into the node's in-place editor and presses Enter.
    static void escribir(BrowGrupos *b, const QString &texto)
    {
        b->EditarEtiqueta();
        QPointer<QLineEdit> editor = b->Arbol->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes its editor once the key has been handled.
        ASSERT_TRUE(esperarHasta([&editor] { return !editor; }, 5000));
    }

    static bool quieto(const BrowGrupos *b)
    {
        return esperarHasta([b] { return !b->tim->isActive(); }, 5000);
    }

    // A maker of recording editors of that class, each kept in editores.
    EditorGrupo::Fabrica fabrica(const QString &clase)
    {
        return [this, clase] {
            auto *e = new EditorGrabador(clase, registro);
            editores << e;
            return e;
        };
    }

    QStringList registro;
    QList<QPointer<EditorGrabador>> editores;
};

} // namespace

TEST_F(Arbol, LosDosModosMuestranSusNodos)
{
    BrowGrupos *g = abrir(true);
    EXPECT_EQ(g->windowTitle(), GLOB740::CargaTexto(1600));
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
    EXPECT_EQ(BrowGrupos::TipoNodo(frutas), 4);
    EXPECT_EQ(BrowGrupos::NumeroNodo(frutas), 2);
    EXPECT_EQ(BrowGrupos::NumeroNodo(frutas->parent()), 4);
    EXPECT_EQ(BrowGrupos::NombreNodo(frutas), u"Frutas"_s);
    EXPECT_EQ(BrowGrupos::TipoNodo(nullptr), 0);
}

TEST_F(Arbol, UnErrorAlLeerDejaElArbolVacioYAvisa)
{
    db.Execute(u"ALTER TABLE GRUPOS RENAME TO GRUPOS_FUERA"_s);
    BrowGrupos *g = abrir(true);
    EXPECT_EQ(g->Arbol->topLevelItemCount(), 0);
    ASSERT_FALSE(guion.preguntas().isEmpty());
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
        const qsizetype antes = guion.preguntas().size();
        elegir(b, QString::fromUtf16(c.nodo));
        escribir(b, texto);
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
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 0);
}

TEST_F(Arbol, CopiarUnGrupoAnadeSuNodo)
{
    BrowGrupos *b = abrir(true);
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
    EXPECT_EQ(guion.textos(), QStringList{u"Número fuera de rango: el máximo es 9999"_s});
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM GRUPOS"_s).toInt(), 5);
}

TEST_F(Arbol, BorrarUnGrupoPreguntaYSeLlevaSusFilas)
{
    BrowGrupos *b = abrir(true);
    elegir(b, u"C0012"_s);
    const QStringList antes =
        volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s);

    guion.responder(Dialogos::vbCancel);
    b->BorrarGrupo();
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10035)});
    EXPECT_EQ(volcar(u"GRUPOS"_s, u"CODGPO"_s) + volcar(u"BZAS"_s, u"SUGPO, NMBZA"_s), antes);
    EXPECT_TRUE(b->Nodo(u"C0012"_s));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    guion.responder(Dialogos::vbOK);
    b->BorrarGrupo();
    EXPECT_FALSE(b->Nodo(u"C0012"_s));
    EXPECT_EQ(filas(u"GRUPOS"_s, u"CODGPO"_s, 12), 0);
    EXPECT_EQ(filas(u"BZAS"_s, u"SUGPO"_s, 12), 0);
    EXPECT_EQ(filas(u"Cross"_s, u"Grupo"_s, 12), 0);
    EXPECT_EQ(filas(u"TOTGRT"_s, u"GRUPO"_s, 12), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Arbol, AbrirGrupoPreparaElEditorDeSuClase)
{
    struct Caso
    {
        const char16_t *nodo;
        bool nuevo;
        std::optional<int> tipo;
        QStringList llamadas; // empty: nothing opens
    };
    const QStringList nuevoEn9{u"Balanzas"_s,
                               u"GrupoDefault"_s,
                               u"LstSec 009"_s,
                               u"ClearCambios"_s,
                               u"Padre"_s,
                               u"Mostrar"_s};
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
    ASSERT_TRUE(quieto(b));
    const QPoint centro = b->pos();
    const QRect libre = b->screen()->availableGeometry();
    ASSERT_NE(centro, libre.topLeft());

    elegir(b, u"G0020"_s);
    b->AbrirGrupo(false);
    ASSERT_EQ(editores.size(), 1);
    QPointer<EditorGrabador> primero = editores[0];
    ASSERT_TRUE(quieto(b));
    EXPECT_EQ(b->pos(), libre.topLeft());

    b->AbrirGrupo(false);
    EXPECT_FALSE(b->tim->isActive());
    ASSERT_EQ(editores.size(), 2);
    QPointer<EditorGrabador> segundo = editores[1];

    primero->close();
    EXPECT_EQ(b->Hijos, 1);
    EXPECT_FALSE(b->tim->isActive());
    EXPECT_EQ(b->pos(), libre.topLeft());

    segundo->close();
    EXPECT_EQ(b->Hijos, 0);
    ASSERT_TRUE(quieto(b));
    EXPECT_LE((b->pos() - centro).manhattanLength(), 2);
}

TEST_F(Arbol, UnArbolCerradoNoRecibeLlamadasYSusHijosSiguen)
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, fabrica(u"Balanzas"_s));
    QPointer<BrowGrupos> b = abrir(true);
    elegir(b, u"G0020"_s);
    b->AbrirGrupo(false);
    b->AbrirGrupo(false);
    ASSERT_EQ(editores.size(), 2);
    QPointer<EditorGrabador> primero = editores[0];
    QPointer<EditorGrabador> segundo = editores[1];

    ASSERT_TRUE(b->close());
    EXPECT_FALSE(b->Cargado());
    EXPECT_EQ(BrowGruposIf::ArbolCargado(b), nullptr);
    primero->close();
    EXPECT_EQ(b->Hijos, 2);

    // The tree goes; the editor left open stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
    ASSERT_TRUE(segundo);
    EXPECT_TRUE(segundo->isVisible());
    segundo->close();
}

TEST_F(Arbol, AlCerrarVuelvenUnaSeccionYUnGrupoSiNoQuedaNinguno)
{
    BrowGrupos *b = abrir(true);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    b->close();
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM GRUPOS"_s).toInt(), 1);
}

TEST_F(Arbol, LaVentanaSeAjustaAlTamano)
{
    BrowGrupos *b = abrir(true);
    const int minimo = 5 * b->Salir->width() + b->MargenAncho;

    b->resize(minimo + 100, 400);
    EXPECT_EQ(b->Arbol->width(), b->width() - b->MargenAncho);
    EXPECT_EQ(b->Arbol->height(), b->height() - b->MargenAlto);
    // Salir stays right-aligned with the tree.
    EXPECT_EQ(b->Salir->mapTo(b, QPoint(b->Salir->width(), 0)).x(),
              b->Arbol->geometry().right() + 1);

    b->resize(50, 400);
    ASSERT_TRUE(esperarHasta([&] { return b->width() == minimo; }, 2000)) << b->width();

    // Double-click on the panel: to the screen's height and back.
    b->resize(minimo + 100, b->AltoInicial);
    const int pantalla = b->screen()->availableGeometry().height();
    QTest::mouseDClick(b->SSPanel1, Qt::LeftButton);
    EXPECT_EQ(b->height(), pantalla);
    QTest::mouseDClick(b->SSPanel1, Qt::LeftButton);
    EXPECT_EQ(b->height(), b->AltoInicial);
}

TEST_F(Arbol, LasEntradasDelMenuPrincipalAbrenUnArbolNuevoCadaVez)
{
    BrowGrupos::RegistrarEntradas();
    for (int entrada : {0, 1, 0}) {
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
        EXPECT_EQ(nuevo->VerGrupos, entrada == 0);
        EXPECT_EQ(nuevo->VerDepts, entrada == 1);
        EXPECT_EQ(nuevo->windowTitle(), GLOB740::CargaTexto(entrada == 0 ? 1600 : 1500));
    }
    EntradasMenu::Registrar(0, {});
    EntradasMenu::Registrar(1, {});
}
