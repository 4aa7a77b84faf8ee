#include "Main740.h"
#include "Controles.h"
#include "EntradasMenu.h"
#include "Glob740Textos.h"
#include "OpcionMenu.h"
#include "PanelMenu.h"
#include "SysTray.h"
#include "VentanaMain740.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct CasoEntrada
{
    int Index;
    int Texto;
    int Panel;
    const char *hace; // "ventana", "panel2", "panel3", "personal"
};

void PrintTo(const CasoEntrada &c, std::ostream *os)
{
    *os << "lbMnu(" << c.Index << ") " << c.Texto << " panel " << c.Panel << ' ' << c.hace;
}

class Entradas : public VentanaMain740, public ::testing::WithParamInterface<CasoEntrada>
{
};

PanelMenu *panelDe(Main740 *m, int n)
{
    return control<PanelMenu>(
        m, n == 1 ? QStringLiteral("FrmMnu") : QStringLiteral("FrmMnu%1").arg(n));
}

// Shows a sub-panel as a user does: by its entry on the main panel.
void mostrarPanel(Main740 *m, int n)
{
    if (n == 2 || n == 3)
        QTest::mouseClick(imgMnu(m, n + 4), Qt::LeftButton);
    ASSERT_EQ(m->PanelVisible(), n);
}

// Back to the main panel through a sub-panel's title.
void volver(Main740 *m)
{
    QTest::mouseClick(control<QLabel>(m, QStringLiteral("lbTtlo%1").arg(m->PanelVisible())),
                      Qt::LeftButton);
    ASSERT_EQ(m->PanelVisible(), 1);
}

} // namespace

TEST_P(Entradas, OpenTheirWindowOrAreDisabled)
{
    const CasoEntrada c = GetParam();
    Main740 *m = mostrar();
    QLabel *lb = lbMnu(m, c.Index);
    QLabel *img = imgMnu(m, c.Index);
    EXPECT_EQ(lb->text(), GLOB740::CargaTexto(c.Texto));
    EXPECT_FALSE(lb->text().isEmpty());
    EXPECT_TRUE(panelDe(m, c.Panel)->isAncestorOf(lb));
    EXPECT_TRUE(panelDe(m, c.Panel)->isAncestorOf(img));
    mostrarPanel(m, c.Panel);
    const QString hace = QLatin1String(c.hace);

    if (hace == QLatin1String("ventana")) {
        // No window registered yet: shown, but disabled, and a click does nothing.
        EXPECT_TRUE(lb->isVisible());
        EXPECT_FALSE(lb->isEnabled());
        EXPECT_FALSE(img->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        QList<QWidget *> duennos;
        EntradasMenu::Registrar(c.Index, [&](QWidget *d) { duennos << d; });
        EXPECT_TRUE(lb->isEnabled());
        EXPECT_TRUE(img->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        QTest::mouseClick(img, Qt::LeftButton);
        EXPECT_EQ(duennos, (QList<QWidget *>{m, m}));
        // A right click on the text of an entry that is not personal does nothing.
        QTest::mouseClick(lb, Qt::RightButton);
        EXPECT_EQ(duennos.size(), 2);
        EXPECT_NE(m->ColorEntrada(c.Index), OpcionMenu::kRojo);
    } else if (hace == QLatin1String("personal")) {
        // No personal entries: the click opens the context menu, with only
        // adding offered.
        EXPECT_TRUE(lb->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        auto *menu = control<QMenu>(m, "MnPersonal");
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(control<QAction>(m, "MnModPerso")->isEnabled());
        EXPECT_FALSE(control<QAction>(m, "MnEliPerso")->isEnabled());
        EXPECT_EQ(control<QAction>(m, "MnAddPerso")->text(), GLOB740::CargaTexto(5720));
        menu->close();
    } else {
        EXPECT_TRUE(lb->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), hace == QLatin1String("panel2") ? 2 : 3);
        volver(m);
        QTest::mouseClick(img, Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), hace == QLatin1String("panel2") ? 2 : 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla,
                         Entradas,
                         ::testing::Values(CasoEntrada{0, 5704, 1, "ventana"},
                                           CasoEntrada{1, 5705, 1, "ventana"},
                                           CasoEntrada{2, 5706, 1, "ventana"},
                                           CasoEntrada{3, 5707, 1, "ventana"},
                                           CasoEntrada{4, 5708, 1, "ventana"},
                                           CasoEntrada{5, 5709, 1, "ventana"},
                                           CasoEntrada{6, 5710, 1, "panel2"},
                                           CasoEntrada{7, 5711, 1, "panel3"},
                                           CasoEntrada{8, 5716, 2, "ventana"},
                                           CasoEntrada{9, 5717, 2, "ventana"},
                                           CasoEntrada{10, 5765, 2, "ventana"},
                                           CasoEntrada{11, 5718, 2, "ventana"},
                                           CasoEntrada{12, 5719, 2, "ventana"},
                                           CasoEntrada{13, 5761, 2, "ventana"},
                                           CasoEntrada{14, 5714, 3, "ventana"},
                                           CasoEntrada{15, 5759, 3, "ventana"},
                                           CasoEntrada{16, 5715, 3, "ventana"},
                                           CasoEntrada{17, 5712, 1, "personal"}),
                         [](const auto &i) { return "Entrada" + std::to_string(i.param.Index); });

TEST_F(VentanaMain740, GroupTreeEntriesOpenOneMoreWindowEachTime)
{
    Main740 *m = mostrar();
    int arboles = 0;
    EntradasMenu::Registrar(0, [&](QWidget *) { ++arboles; });
    QTest::mouseClick(lbMnu(m, 0), Qt::LeftButton);
    QTest::mouseClick(imgMnu(m, 0), Qt::LeftButton);
    EXPECT_EQ(arboles, 2);
}

TEST_F(VentanaMain740, EntryColoursFollowThePointerAndTheButtons)
{
    Main740 *m = mostrar();
    EntradasMenu::Registrar(2, [](QWidget *) {});
    EntradasMenu::Registrar(3, [](QWidget *) {});
    EXPECT_EQ(m->ColorEntrada(0), OpcionMenu::kBlanco);
    EXPECT_EQ(m->ColorEntrada(17), OpcionMenu::kCian);

    QTest::mouseMove(lbMnu(m, 2));
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kAmarillo);
    QTest::mouseMove(imgMnu(m, 3));
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kBlanco);
    EXPECT_EQ(m->ColorEntrada(3), OpcionMenu::kAmarillo);

    QTest::mousePress(lbMnu(m, 2), Qt::LeftButton);
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kRojo);
    EXPECT_EQ(m->ColorEntrada(3), OpcionMenu::kAmarillo);
    QTest::mouseRelease(lbMnu(m, 2), Qt::LeftButton);
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kAmarillo);

    // Any button on an icon presses its entry.
    QTest::mousePress(imgMnu(m, 2), Qt::RightButton);
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kRojo);
    QTest::mouseRelease(imgMnu(m, 2), Qt::RightButton);
    EXPECT_EQ(m->ColorEntrada(2), OpcionMenu::kAmarillo);

    // Off the entries, over the panel: everything rests.
    PanelMenu *principal = panelDe(m, 1);
    QTest::mouseMove(principal, QPoint(5, principal->height() / 2));
    for (int i = 0; i <= 17; ++i)
        EXPECT_EQ(m->ColorEntrada(i), Main740::ColorNormal(i)) << i;
}

TEST_F(VentanaMain740, ExitButtonGoesBackFromSubPanelsAndClosesFromTheMainPanel)
{
    Main740 *m = mostrar();
    auto *Label8 = control<QLabel>(m, "Label8");
    auto *FrmSalir = control(m, "FrmSalir");
    auto *Image11 = control(m, "Image11");
    for (int panel : {2, 3}) {
        mostrarPanel(m, panel);
        QTest::mouseClick(Label8, Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), 1);
        EXPECT_TRUE(m->Cargado());
    }

    // Pressed it turns red and hides its picture; let go elsewhere, nothing happens.
    QTest::mousePress(Label8, Qt::LeftButton);
    EXPECT_EQ(FrmSalir->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_TRUE(Image11->isHidden());
    QTest::mouseRelease(Label8, Qt::LeftButton, {}, QPoint(-400, -400));
    EXPECT_NE(FrmSalir->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_FALSE(Image11->isHidden());
    EXPECT_TRUE(m->isVisible());

    QTest::mouseClick(FrmSalir, Qt::LeftButton);
    EXPECT_TRUE(cerrada());
}

TEST_F(VentanaMain740, ExitButtonClosesFromThePersonalPanel)
{
    dosPersonales();
    Main740 *m = mostrar();
    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    ASSERT_EQ(m->PanelVisible(), 4);
    QTest::mouseClick(control(m, "Image11"), Qt::LeftButton);
    EXPECT_TRUE(cerrada());
}

TEST_F(VentanaMain740, PanelTitlesLeadBackToTheMainPanel)
{
    dosPersonales();
    Main740 *m = mostrar();
    for (int panel : {2, 3, 4}) {
        for (const char *parte : {"lbTtlo", "imgTtlo"}) {
            const QString nombre = QLatin1String(parte) + QString::number(panel);
            QTest::mouseClick(panel == 4 ? lbMnu(m, 17) : imgMnu(m, panel + 4), Qt::LeftButton);
            ASSERT_EQ(m->PanelVisible(), panel);
            QTest::mouseClick(control(m, nombre), Qt::LeftButton);
            EXPECT_EQ(m->PanelVisible(), 1) << nombre.toStdString();
        }
    }
    EXPECT_EQ(control<QLabel>(m, "lbTtlo2")->text(), GLOB740::CargaTexto(5710));
    EXPECT_EQ(control<QLabel>(m, "lbTtlo3")->text(), GLOB740::CargaTexto(5711));
}

TEST_F(VentanaMain740, EscapeCloses)
{
    Main740 *m = mostrar();
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
}

namespace {

// A key pressed where the focus is, as the keyboard sends it.
void tecla(Main740 *m, Qt::Key k)
{
    QWidget *donde = QApplication::focusWidget();
    QTest::keyClick(donde ? donde : m, k);
}

// Tab until the focus is on the named control; false when it never gets there.
bool tabHasta(Main740 *m, const QString &nombre)
{
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == nombre)
            return true;
        tecla(m, Qt::Key_Tab);
    }
    return false;
}

QString enFoco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

// Keys alone reach every entry: Tab and the arrows go through the entries
// of the panel shown (the disabled ones passed over), Enter or Space choose
// one, a panel's entries are where the focus goes when it opens, and the
// exit button and the panel titles lead back as their clicks do.
TEST_F(VentanaMain740, KeysReachAndChooseTheEntries)
{
    dosPersonales();
    QList<int> abiertas;
    for (int i : {2, 3, 9, 15})
        EntradasMenu::Registrar(i, [&abiertas, i](QWidget *) { abiertas << i; });
    Main740 *m = mostrar();

    ASSERT_TRUE(tabHasta(m, u"OpcionMenu_2"_s));
    tecla(m, Qt::Key_Return);
    EXPECT_EQ(abiertas, QList<int>{2});
    tecla(m, Qt::Key_Down);
    EXPECT_EQ(enFoco(), u"OpcionMenu_3"_s);
    tecla(m, Qt::Key_Space);
    EXPECT_EQ(abiertas, (QList<int>{2, 3}));
    tecla(m, Qt::Key_Up);
    EXPECT_EQ(enFoco(), u"OpcionMenu_2"_s) << "entries 0 and 1 are disabled";

    // The warehouse panel, its first entry that opens a window, and back by
    // the exit button.
    ASSERT_TRUE(tabHasta(m, u"OpcionMenu_6"_s));
    tecla(m, Qt::Key_Enter);
    ASSERT_EQ(m->PanelVisible(), 2);
    EXPECT_EQ(enFoco(), u"OpcionMenu_9"_s);
    tecla(m, Qt::Key_Return);
    EXPECT_EQ(abiertas, (QList<int>{2, 3, 9}));
    ASSERT_TRUE(tabHasta(m, u"FrmSalir"_s));
    tecla(m, Qt::Key_Return);
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_TRUE(m->Cargado());

    // The advanced panel, back by its title.
    ASSERT_TRUE(tabHasta(m, u"OpcionMenu_7"_s));
    tecla(m, Qt::Key_Space);
    ASSERT_EQ(m->PanelVisible(), 3);
    EXPECT_EQ(enFoco(), u"OpcionMenu_15"_s);
    ASSERT_TRUE(tabHasta(m, u"lbTtlo3"_s));
    tecla(m, Qt::Key_Return);
    EXPECT_EQ(m->PanelVisible(), 1);

    // The personal panel: its entries, and the context menu by its key.
    ASSERT_TRUE(tabHasta(m, u"OpcionMenu_17"_s));
    tecla(m, Qt::Key_Return);
    ASSERT_EQ(m->PanelVisible(), 4);
    EXPECT_EQ(enFoco(), u"OpcionMenu_18"_s);
    tecla(m, Qt::Key_Menu);
    auto *menu = control<QMenu>(m, "MnPersonal");
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// In a column too long for the screen, the entry the keys reach scrolls
// into sight.
TEST_F(VentanaMain740, TheEntryReachedScrollsIntoSight)
{
    QVariantList muchas;
    for (int i = 1; i <= 40; ++i)
        muchas << QVariant(QStringList{u"Proceso %1"_s.arg(i), u"P%1"_s.arg(i)});
    GLOB740::MenuPersonal = muchas;
    Main740 *m = mostrar();
    ASSERT_TRUE(tabHasta(m, u"OpcionMenu_17"_s));
    tecla(m, Qt::Key_Return);
    ASSERT_EQ(m->PanelVisible(), 4);
    for (int i = 0; i < 39; ++i)
        tecla(m, Qt::Key_Down);
    QWidget *ultima = control(m, "OpcionMenu_57");
    ASSERT_TRUE(ultima->hasFocus());
    auto *zona = control<QScrollArea>(control(m, "FrmMnu4"), "desplazable");
    const QRect vista = zona->viewport()->rect();
    EXPECT_FALSE(vista.contains(zona->widget()->mapTo(zona->viewport(), QPoint(0, 0))))
        << "the column has scrolled";
    EXPECT_TRUE(
        vista.contains(QRect(ultima->mapTo(zona->viewport(), QPoint(0, 0)), ultima->size())));
}

// The entry with the focus is drawn with a mark the others lack.
TEST_F(VentanaMain740, TheFocusedEntryIsMarked)
{
    EntradasMenu::Registrar(2, [](QWidget *) {});
    EntradasMenu::Registrar(3, [](QWidget *) {});
    Main740 *m = mostrar();
    auto *e2 = control(m, "OpcionMenu_2");
    auto *e3 = control(m, "OpcionMenu_3");
    e3->setFocus(Qt::TabFocusReason);
    const QImage sinFoco = e2->grab().toImage();
    e2->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(e2->hasFocus());
    EXPECT_TRUE(e2->grab().toImage() != sinFoco);
    e3->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(e2->grab().toImage() == sinFoco) << "the mark goes with the focus";
    // The exit button too.
    auto *salir = control(m, "FrmSalir");
    const QImage salirSinFoco = salir->grab().toImage();
    salir->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(salir->hasFocus());
    EXPECT_TRUE(salir->grab().toImage() != salirSinFoco);
}

TEST_F(VentanaMain740, HidesToTheTrayOnlyWhenAloneAndComesBackOnDoubleClick)
{
    Main740 *m = mostrar();
    EXPECT_EQ(m->windowType(), Qt::Tool); // off the task bar: the tray icon stands for it
    QWidget otra;
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otra));
    QTest::mouseClick(control(m, "imfMini"), Qt::LeftButton);
    EXPECT_TRUE(m->isVisible());

    otra.hide();
    // A window that bypasses the window manager, as the notification area's
    // own icon window does where the platform has no tray, does not count.
    QWidget icono(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    icono.show();
    QTest::mouseClick(control(m, "frmini"), Qt::LeftButton);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(m->Cargado());
    // Either button's double click brings it back.
    control<SysTray>(m, "syst")->recibir(SysTray::WM_RBUTTONDBLCLK);
    EXPECT_TRUE(m->isVisible());
}

TEST_F(VentanaMain740, WithoutATrayHidingIsNotOffered)
{
    SysTray::fingirDisponible(false);
    Main740 *m = mostrar();
    EXPECT_FALSE(control(m, "frmini")->isVisible());
    // Without a tray icon to stand for it, the window keeps its task-bar entry.
    EXPECT_EQ(m->windowType(), Qt::Window);
}

TEST_F(VentanaMain740, ActivationShowsTheMainPanelAndDeactivationHidesTheColumn)
{
    Main740 *m = mostrar();
    EXPECT_EQ(m->PanelVisible(), 1);
    mostrarPanel(m, 2);

    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    EXPECT_EQ(m->PanelVisible(), 0);
    EXPECT_FALSE(control(m, "titulo_0")->isVisible());
    EXPECT_FALSE(control(m, "Image1")->isVisible());

    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_TRUE(control(m, "titulo_0")->isVisible());
    EXPECT_TRUE(control(m, "Shape1")->isVisible());
}

TEST_F(VentanaMain740, DefaultInstanceIsForgottenWhenDestroyed)
{
    Main740 *m = Main740::Instancia();
    EXPECT_EQ(Main740::Instancia(), m);
    EXPECT_TRUE(m->Cargado());
    delete m;
    EXPECT_EQ(Main740::Existente(), nullptr);
}

TEST(TextoVersion, MajorMinorAndRevisionLetter)
{
    EXPECT_EQ(Main740::TextoVersion(3, 5, 2), QStringLiteral("Ver. 3.05B"));
    EXPECT_EQ(Main740::TextoVersion(3, 2, 1), QStringLiteral("Ver. 3.02A"));
    EXPECT_EQ(Main740::TextoVersion(10, 12, 26), QStringLiteral("Ver. 10.12Z"));
    // Revision 0: the character before "A".
    EXPECT_EQ(Main740::TextoVersion(1, 0, 0), QStringLiteral("Ver. 1.00@"));
}

TEST_F(VentanaMain740, EveryTextComesFromTheStringTable)
{
    Main740 *m = mostrar();
    EXPECT_EQ(control<QLabel>(m, "titulo_0")->text(), GLOB740::CargaTexto(5700));
    EXPECT_TRUE(control<QLabel>(m, "titulo_1")->text().startsWith(QStringLiteral("Ver. ")));
    EXPECT_EQ(control<QLabel>(m, "Label8")->text(), GLOB740::CargaTexto(5713));
    EXPECT_EQ(control<QLabel>(m, "SSPanel1")->text(), GLOB740::CargaTexto(5703));
    for (QLabel *l : m->findChildren<QLabel *>())
        EXPECT_FALSE(l->text().startsWith(QStringLiteral("TXT"))) << l->objectName().toStdString();
}
