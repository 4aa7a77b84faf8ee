// The personal entries' area of the main window: entry 17 and the personal
// panel built from MenuPersonal, the context menu and deleting an entry.
#include "AutomaticosIf.h"
#include "CarpetaPrueba.h"
#include "Controles.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Textos.h"
#include "Main740.h"
#include "OpcionMenu.h"
#include "PanelMenu.h"
#include "SysTray.h"
#include "VentanaMain740.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests set GLOB740::MenuPersonal first and then call mostrar(), and read the result back through
// the window's labels. With two or more entries, list position p is shown as entry 18 + p on the
// personal panel.
class Personal : public VentanaMain740
{
protected:
    static void entradas(const QStringList &titulos)
    {
        QVariantList l;
        // The file name is the title in lower case, so "Pedidos" is stored as {"Pedidos",
        // "pedidos"}.
        for (const QString &t : titulos)
            l << QVariant(QStringList{t, t.toLower()});
        // No titles gives an invalid QVariant rather than an empty list, the same state that
        // deleting the last entry must leave behind.
        GLOB740::MenuPersonal = titulos.isEmpty() ? QVariant() : QVariant(l);
    }

    // The titles of the personal entries 18 and up, in order; each must be
    // on the personal panel.
    static QStringList titulosPanel(Main740 *m)
    {
        auto *panel = control(m, "FrmMnu4");
        QStringList t;
        // Counts up until a number has no label, so a gap in the numbering would cut the result
        // short. Without lbMnu_18 the result is empty.
        for (int i = 18;; ++i) {
            auto *l = m->findChild<QLabel *>(QStringLiteral("lbMnu_%1").arg(i));
            if (!l)
                return t;
            // EXPECT and not ASSERT, because a GoogleTest ASSERT can't be used in a function that
            // returns a value.
            EXPECT_TRUE(panel->isAncestorOf(l)) << i;
            t << l->text();
        }
    }

    // The context menu must already be open on the entry to delete: the right click before this
    // call is what chooses it. The action is triggered directly once the menu is closed, so no
    // menu item has to be clicked.
    static void eliminar(Main740 *m)
    {
        auto *menu = control<QMenu>(m, "MnPersonal");
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        control<QAction>(m, "MnEliPerso")->trigger();
    }
};

} // namespace

TEST_F(Personal, SeveralEntriesGoOnThePersonalPanel)
{
    entradas({QStringLiteral("Cierre diario"),
              QStringLiteral("Envío nocturno"),
              QStringLiteral("Pedidos")});
    Main740 *m = mostrar();
    EXPECT_EQ(m->PanelVisible(), 1);
    // With several entries, entry 17 shows a fixed text and no entry's title.
    EXPECT_EQ(lbMnu(m, 17)->text(), GLOB740::CargaTexto(5712));
    EXPECT_EQ(titulosPanel(m),
              (QStringList{QStringLiteral("Cierre diario"),
                           QStringLiteral("Envío nocturno"),
                           QStringLiteral("Pedidos")}));
    // Entry 17 and the three personal entries, 18 to 20, share one colour.
    for (int i = 17; i <= 20; ++i)
        EXPECT_EQ(m->ColorEntrada(i), OpcionMenu::kCian);

    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    EXPECT_EQ(m->PanelVisible(), 4);
    // A right click on a personal entry opens the context menu on it.
    QTest::mouseClick(lbMnu(m, 19), Qt::RightButton);
    EXPECT_TRUE(control<QAction>(m, "MnEliPerso")->isEnabled());
    // Entry 19 is position 1, "Envío nocturno". "Pedidos" must then move up from 20 to 19, or
    // titulosPanel would stop at the gap and miss it.
    eliminar(m);
    EXPECT_EQ(titulosPanel(m),
              (QStringList{QStringLiteral("Cierre diario"), QStringLiteral("Pedidos")}));
    EXPECT_EQ(m->PanelVisible(), 4);

    // Deleting the second-to-last entry leaves one, carried by entry 17 on the
    // main panel.
    QTest::mouseClick(lbMnu(m, 18), Qt::RightButton);
    eliminar(m);
    EXPECT_TRUE(titulosPanel(m).isEmpty());
    EXPECT_EQ(lbMnu(m, 17)->text(), QStringLiteral("Pedidos"));
    // The personal panel was showing and is now empty, so the window has to go back to the main
    // panel by itself.
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_EQ(GLOB740::MenuPersonal.toList().size(), 1);
}

TEST_F(Personal, OneEntryIsCarriedByEntry17)
{
    entradas({QStringLiteral("Cierre diario")});
    Main740 *m = mostrar();
    EXPECT_EQ(lbMnu(m, 17)->text(), QStringLiteral("Cierre diario"));
    EXPECT_TRUE(titulosPanel(m).isEmpty());
    // A lone entry has no label on the personal panel, so its context menu is opened on entry 17.
    QTest::mouseClick(lbMnu(m, 17), Qt::RightButton);
    eliminar(m);
    EXPECT_FALSE(GLOB740::MenuPersonal.isValid());
    EXPECT_EQ(lbMnu(m, 17)->text(), GLOB740::CargaTexto(5712));
}

// ---- Adding, modifying and running entries through the automatic processes

namespace {

// The automatic processes as a recording stand-in: the files it "loads" and
// what each call was given, in order.
class AutomaticosGrabados : public AutomaticosIf
{
public:
    // What CargarMacro hands back through its two output arguments. An invalid horarios means a
    // file that has tasks but no schedule.
    struct Cargado
    {
        QVariant tareas;
        QVariant horarios;
    };
    QHash<QString, Cargado> ficheros; // by path; any other does not load
    // The answer of ActivarCron, which decides whether the main window closes after starting a
    // schedule.
    bool cronActiva = true;
    // One text per call with its arguments. Nuevo and editar add nothing here; editar leaves its
    // trace in posicionDada.
    QStringList llamadas;
    QWidget *duennoAutomat = nullptr;
    // What the entry dialog returns: title, file, position, accepted.
    QString titulo, fichero;
    int posicion = 0;
    bool acepta = true;
    int posicionDada = -1; // the position editar was given

    bool CargarMacro(const QString &Ruta, QVariant &Tareas, QVariant &Horarios) override
    {
        llamadas << u"CargarMacro "_s + Ruta;
        // The call is already recorded, so a failed load shows in llamadas too. An unknown path
        // leaves both output arguments as they were.
        const auto it = ficheros.constFind(Ruta);
        if (it == ficheros.cend())
            return false;
        Tareas = it->tareas;
        Horarios = it->horarios;
        return true;
    }
    void PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso) override
    {
        // Tasks {"@INICIO BATCH", "TAREA 1"} with no schedule and the process CIERRE give "PROCESO
        // @INICIO BATCH,TAREA 1 [] CIERRE". One arg() call takes the three values, so a % inside
        // one of them isn't read as a place marker.
        llamadas << u"PROCESO %1 [%2] %3"_s.arg(Tareas.toStringList().join(u','), Horario, Proceso);
    }
    void MostrarAutomat(QWidget *Duenno) override
    {
        llamadas << u"Mostrar"_s;
        duennoAutomat = Duenno;
    }
    bool ActivarCron(const QString &Ruta) override
    {
        llamadas << u"ActivarCron "_s + Ruta;
        return cronActiva;
    }
    bool HayElemPerso() const override { return true; }
    bool Nuevo(QString &Titulo, QString &Fichero, int &Posicion) override
    {
        Titulo = titulo;
        Fichero = fichero;
        Posicion = posicion;
        // The outputs are filled even when the answer is false, so a caller that used them after a
        // cancelled dialog would be caught.
        return acepta;
    }
    bool editar(QString &Titulo, QString &Fichero, int &Posicion) override
    {
        // Kept before Nuevo overwrites Posicion, which is a reference and carries the new position
        // back.
        posicionDada = Posicion;
        return Nuevo(Titulo, Fichero, Posicion);
    }
};

class PersonalAutomatico : public Personal
{
protected:
    void SetUp() override
    {
        Personal::SetUp();
        AutomaticosIf::Registrar(&automaticos);
    }
    void TearDown() override
    {
        // The registered pointer outlives the fixture that owns the object, so it is cleared
        // before the window is torn down and before the next test.
        AutomaticosIf::Registrar(nullptr);
        Personal::TearDown();
    }

    // Opens the context menu on entry Index and chooses an item of it.
    static void elegir(Main740 *m, int Index, const char *item)
    {
        // Entries from 18 up can be clicked once panel 4 shows, and entry 17 opens it. This needs
        // two or more entries, since with one a click on 17 runs that entry.
        if (Index >= 18 && m->PanelVisible() != 4)
            QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
        QTest::mouseClick(lbMnu(m, Index), Qt::RightButton);
        auto *menu = control<QMenu>(m, "MnPersonal");
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        auto *accion = control<QAction>(m, item);
        // Triggering a disabled QAction does nothing, so without this check a refused item would
        // pass unnoticed here.
        EXPECT_TRUE(accion->isEnabled()) << item;
        accion->trigger();
    }

    // The titles as stored, to compare with those the panel shows: the two must agree after each
    // change.
    static QStringList titulosLista()
    {
        QStringList t;
        for (const QVariant &e : GLOB740::MenuPersonal.toList())
            t << e.toStringList().value(0);
        return t;
    }

    AutomaticosGrabados automaticos;
};

} // namespace

TEST_F(PersonalAutomatico, AddingAtPositionZeroPutsTheEntryFirst)
{
    entradas({u"Cierre"_s, u"Precios"_s});
    Main740 *m = mostrar();
    automaticos.titulo = u"Nuevo"_s;
    automaticos.fichero = u"NOCHE"_s;
    automaticos.posicion = 0;
    elegir(m, 18, "MnAddPerso");
    // The menu was opened on "Cierre", but the position from the dialog decides the place: 0 puts
    // the new entry ahead of it.
    EXPECT_EQ(titulosLista(), (QStringList{u"Nuevo"_s, u"Cierre"_s, u"Precios"_s}));
    EXPECT_EQ(GLOB740::MenuPersonal.toList()[0].toStringList(),
              (QStringList{u"Nuevo"_s, u"NOCHE"_s}));
    EXPECT_EQ(titulosPanel(m), titulosLista());
}

TEST_F(PersonalAutomatico, TheFirstEntryIsCarriedByEntry17)
{
    Main740 *m = mostrar();
    automaticos.titulo = u"Nuevo"_s;
    automaticos.fichero = u"NOCHE"_s;
    // With no entries a left click on entry 17 opens the context menu, so elegir, which right
    // clicks, isn't used.
    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    control<QMenu>(m, "MnPersonal")->close();
    EXPECT_FALSE(control<QAction>(m, "MnModPerso")->isEnabled());
    control<QAction>(m, "MnAddPerso")->trigger();
    EXPECT_EQ(titulosLista(), QStringList{u"Nuevo"_s});
    EXPECT_EQ(lbMnu(m, 17)->text(), u"Nuevo"_s);
}

TEST_F(PersonalAutomatico, ModifyingMovesTheEntryToItsNewPlace)
{
    entradas({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    Main740 *m = mostrar();
    automaticos.titulo = u"D2"_s;
    automaticos.fichero = u"d2"_s;
    automaticos.posicion = 0;
    elegir(m, 21, "MnModPerso");
    // Entry 21 is position 21 - 18 = 3.
    EXPECT_EQ(automaticos.posicionDada, 3);
    EXPECT_EQ(titulosLista(), (QStringList{u"D2"_s, u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(titulosPanel(m), titulosLista());

    // And back down: from 0 to 2.
    automaticos.titulo = u"D3"_s;
    automaticos.posicion = 2;
    elegir(m, 18, "MnModPerso");
    // The new position counts after the entry is taken out: D2, A, B, C without its first is A, B,
    // C, and inserting at 2 gives A, B, D3, C. Inserting before removing would give A, D3, B, C.
    EXPECT_EQ(titulosLista(), (QStringList{u"A"_s, u"B"_s, u"D3"_s, u"C"_s}));
}

TEST_F(PersonalAutomatico, WithOneEntryEntry17ModifiesIt)
{
    entradas({u"A"_s});
    Main740 *m = mostrar();
    automaticos.titulo = u"B"_s;
    automaticos.fichero = u"b"_s;
    automaticos.posicion = 0;
    elegir(m, 17, "MnModPerso");
    // Entry 17 stands for position 0 here, not 17 - 18 = -1. As posicionDada starts at -1, this
    // also proves that editar was called.
    EXPECT_EQ(automaticos.posicionDada, 0);
    EXPECT_EQ(GLOB740::MenuPersonal.toList(), (QVariantList{QStringList{u"B"_s, u"b"_s}}));
    EXPECT_EQ(lbMnu(m, 17)->text(), u"B"_s);
}

TEST_F(PersonalAutomatico, ACancelledDialogLeavesTheListAlone)
{
    entradas({u"A"_s, u"B"_s});
    // A copy taken before the window opens, so later changes to the global don't reach it.
    const QVariant antes = GLOB740::MenuPersonal;
    Main740 *m = mostrar();
    automaticos.titulo = u"X"_s;
    automaticos.acepta = false;
    elegir(m, 18, "MnAddPerso");
    elegir(m, 19, "MnModPerso");
    EXPECT_EQ(GLOB740::MenuPersonal, antes);
    EXPECT_EQ(titulosPanel(m), (QStringList{u"A"_s, u"B"_s}));
}

// Built on Personal and not PersonalAutomatico, so no automatic processes are registered.
TEST_F(Personal, WithoutTheEntryDialogOnlyDeletingIsOffered)
{
    entradas({u"A"_s, u"B"_s});
    Main740 *m = mostrar();
    QTest::mouseClick(lbMnu(m, 18), Qt::RightButton);
    control<QMenu>(m, "MnPersonal")->close();
    EXPECT_FALSE(control<QAction>(m, "MnAddPerso")->isEnabled());
    EXPECT_FALSE(control<QAction>(m, "MnModPerso")->isEnabled());
    EXPECT_TRUE(control<QAction>(m, "MnEliPerso")->isEnabled());
    // Running an entry does nothing at all.
    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    QTest::mouseClick(lbMnu(m, 18), Qt::LeftButton);
    EXPECT_FALSE(cerrada());
}

namespace {

// What loading the ".AUT" file gives: tasks alone, tasks with a schedule, or a failed load.
enum class Contenido { Tareas, Horarios, NoCarga };

struct CasoEjecucion
{
    const char *nombre;
    Contenido contenido;
    bool cronActiva;
    const char *llamadas; // with %A for the ".AUT" path, %C for the ".CRO" one
    // Whether the main window must be closed after the click.
    bool cierra;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const CasoEjecucion &c, std::ostream *os)
{
    *os << c.nombre;
}

class EjecucionPersonal : public PersonalAutomatico,
                          public ::testing::WithParamInterface<CasoEjecucion>
{
};

} // namespace

TEST_P(EjecucionPersonal, RunsTheProcessOrStartsTheSchedule)
{
    const CasoEjecucion c = GetParam();
    // Title and file differ in case, so the expected paths show that the file name is used and not
    // the title.
    GLOB740::MenuPersonal = QVariantList{QStringList{u"Cierre"_s, u"CIERRE"_s}};
    const QString aut = carpeta.ruta(u"CIERRE.AUT"_s);
    const QString cro = carpeta.ruta(u"CIERRE.CRO"_s);
    const QVariant tareas = QVariantList{u"@INICIO BATCH"_s, u"TAREA 1"_s};
    // NoCarga matches neither branch: the path stays unknown and CargarMacro returns false.
    if (c.contenido == Contenido::Tareas)
        automaticos.ficheros.insert(aut, {tareas, QVariant()});
    else if (c.contenido == Contenido::Horarios)
        automaticos.ficheros.insert(aut, {tareas, QVariantList{u"08:00;1;1;1;1;1;0;0"_s}});
    automaticos.cronActiva = c.cronActiva;
    Main740 *m = mostrar();

    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    const QString esperadas =
        QString::fromLatin1(c.llamadas).replace(u"%A"_s, aut).replace(u"%C"_s, cro);
    // The calls are compared as one text, so a missing, extra or misplaced call fails.
    EXPECT_EQ(automaticos.llamadas.join(u'|'), esperadas);
    EXPECT_EQ(cerrada(), c.cierra);
    if (c.contenido == Contenido::Tareas) {
        EXPECT_EQ(automaticos.duennoAutomat, m);
    }
}

// Tasks alone are run and shown, and the window stays. A schedule is started from the ".AUT" file,
// and a failed load falls back to the ".CRO" one; in both, the window closes when ActivarCron
// returns true.
INSTANTIATE_TEST_SUITE_P(
    Tabla,
    EjecucionPersonal,
    ::testing::Values(
        CasoEjecucion{"Tareas",
                      Contenido::Tareas,
                      true,
                      "CargarMacro %A|PROCESO @INICIO BATCH,TAREA 1 [] CIERRE|Mostrar",
                      false},
        CasoEjecucion{
            "HorariosActivados", Contenido::Horarios, true, "CargarMacro %A|ActivarCron %A", true},
        CasoEjecucion{"HorariosSinActivar",
                      Contenido::Horarios,
                      false,
                      "CargarMacro %A|ActivarCron %A",
                      false},
        CasoEjecucion{
            "NoCargaCronActivado", Contenido::NoCarga, true, "CargarMacro %A|ActivarCron %C", true},
        CasoEjecucion{"NoCargaCronSinActivar",
                      Contenido::NoCarga,
                      false,
                      "CargarMacro %A|ActivarCron %C",
                      false}),
    [](const auto &caso) { return std::string(caso.param.nombre); });

TEST_F(PersonalAutomatico, TwoEqualTitlesRunTheFirst)
{
    // "Otro" comes first so that the equal titles are entries 19 and 20, and the expected file
    // isn't simply the first in the list.
    GLOB740::MenuPersonal = QVariantList{QStringList{u"Otro"_s, u"OTRO"_s},
                                         QStringList{u"Cierre"_s, u"PRIMERO"_s},
                                         QStringList{u"Cierre"_s, u"SEGUNDO"_s}};
    Main740 *m = mostrar();
    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    ASSERT_EQ(m->PanelVisible(), 4);
    // Entry 20 is position 2, with the file SEGUNDO, yet PRIMERO is expected: the entry is looked
    // up by title and the first match wins.
    QTest::mouseClick(lbMnu(m, 20), Qt::LeftButton);
    EXPECT_EQ(automaticos.llamadas.value(0), u"CargarMacro "_s + carpeta.ruta(u"PRIMERO.AUT"_s));
}
