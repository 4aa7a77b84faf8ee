#include "Main740.h"
#include "CarpetaPrueba.h"
#include "EntradasMenu.h"
#include "Glob740Ajustes.h"
#include "Glob740Textos.h"
#include "PanelMenu.h"
#include "SysTray.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

class VentanaPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::DirTrabajo = carpeta.ruta();
        SysTray::fingirDisponible(true);
    }
    void TearDown() override
    {
        delete Main740::Existente();
        for (int i = 0; i <= 17; ++i)
            EntradasMenu::Registrar(i, {});
        SysTray::fingirDisponible(std::nullopt);
        GLOB740::MenuPersonal = QVariant();
    }

    // The main window, shown and active.
    Main740 *mostrar()
    {
        Main740 *m = Main740::Instancia();
        m->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        m->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m));
        return m;
    }

    // Waits (bounded) until the window has really gone.
    static bool cerrada()
    {
        for (int i = 0; i < 100 && Main740::Existente(); ++i)
            QTest::qWait(10);
        return !Main740::Existente();
    }

    CarpetaPrueba carpeta;
};

struct CasoEntrada
{
    int Index;
    int Texto;
    int Panel;
    const char *hace; // "ventana", "panel2", "panel3", "personal"
};

// How CTest and failure messages name a case.
void PrintTo(const CasoEntrada &c, std::ostream *os)
{
    *os << "entry " << c.Index << " TXT" << c.Texto << " on panel " << c.Panel << ": " << c.hace;
}

class Entradas : public VentanaPrincipal, public ::testing::WithParamInterface<CasoEntrada>
{
};

PanelMenu *panelDe(Main740 *m, int n)
{
    PanelMenu *p[] = {m->FrmMnu, m->FrmMnu2, m->FrmMnu3, m->FrmMnu4};
    return p[n - 1];
}

} // namespace

TEST_P(Entradas, OpenTheirWindowOrAreDisabled)
{
    const CasoEntrada c = GetParam();
    Main740 *m = mostrar();
    QLabel *lb = m->lbMnu[c.Index];
    QLabel *img = m->imgMnu[c.Index];
    EXPECT_EQ(lb->text(), GLOB740::CargaTexto(c.Texto));
    EXPECT_FALSE(lb->text().isEmpty());
    EXPECT_EQ(lb->parentWidget(), panelDe(m, c.Panel));
    EXPECT_EQ(img->parentWidget(), panelDe(m, c.Panel));
    m->MostrarPanel(c.Panel);
    const QString hace = QLatin1String(c.hace);

    if (hace == QLatin1String("ventana")) {
        // No window registered yet: shown, but disabled, and a click does nothing.
        EXPECT_TRUE(lb->isVisible());
        EXPECT_FALSE(lb->isEnabled());
        EXPECT_FALSE(img->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        QList<QWidget *> duennos;
        Main740::RegistrarVentana(c.Index, [&](QWidget *d) { duennos << d; });
        EXPECT_TRUE(lb->isEnabled());
        EXPECT_TRUE(img->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        QTest::mouseClick(img, Qt::LeftButton);
        EXPECT_EQ(duennos, (QList<QWidget *>{m, m}));
        // A right click on the text of an entry that is not personal does nothing.
        QTest::mouseClick(lb, Qt::RightButton);
        EXPECT_EQ(duennos.size(), 2);
        EXPECT_NE(m->ColorEntrada(c.Index), Main740::kRojo);
    } else if (hace == QLatin1String("personal")) {
        // No personal entries: the click opens the context menu, with only
        // adding offered.
        EXPECT_TRUE(lb->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        EXPECT_TRUE(m->MnPersonal->isVisible());
        EXPECT_EQ(m->IndiceElegido, 17);
        EXPECT_FALSE(m->MnModPerso->isEnabled());
        EXPECT_FALSE(m->MnEliPerso->isEnabled());
        EXPECT_EQ(m->MnAddPerso->text(), GLOB740::CargaTexto(5720));
        m->MnPersonal->close();
    } else {
        EXPECT_TRUE(lb->isEnabled());
        QTest::mouseClick(lb, Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), hace == QLatin1String("panel2") ? 2 : 3);
        m->MostrarMenu();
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

TEST_F(VentanaPrincipal, GroupTreeEntriesOpenOneMoreWindowEachTime)
{
    Main740 *m = mostrar();
    int arboles = 0;
    Main740::RegistrarVentana(0, [&](QWidget *) { ++arboles; });
    m->EjecutarMenu(0);
    m->EjecutarMenu(0);
    EXPECT_EQ(arboles, 2);
}

TEST_F(VentanaPrincipal, EntryColoursFollowThePointerAndTheButtons)
{
    Main740 *m = mostrar();
    Main740::RegistrarVentana(2, [](QWidget *) {});
    Main740::RegistrarVentana(3, [](QWidget *) {});
    EXPECT_EQ(m->ColorEntrada(0), Main740::kBlanco);
    EXPECT_EQ(m->ColorEntrada(17), Main740::kCian);

    QTest::mouseMove(m->lbMnu[2]);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kAmarillo);
    QTest::mouseMove(m->imgMnu[3]);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kBlanco);
    EXPECT_EQ(m->ColorEntrada(3), Main740::kAmarillo);

    QTest::mousePress(m->lbMnu[2], Qt::LeftButton);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kRojo);
    EXPECT_EQ(m->ColorEntrada(3), Main740::kAmarillo);
    QTest::mouseRelease(m->lbMnu[2], Qt::LeftButton);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kAmarillo);

    // Any button on an icon presses its entry.
    QTest::mousePress(m->imgMnu[2], Qt::RightButton);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kRojo);
    QTest::mouseRelease(m->imgMnu[2], Qt::RightButton);
    EXPECT_EQ(m->ColorEntrada(2), Main740::kAmarillo);

    // Off the entries, over the panel: everything rests.
    QTest::mouseMove(m->FrmMnu, QPoint(5, m->FrmMnu->height() / 2));
    for (int i = 0; i <= 17; ++i)
        EXPECT_EQ(m->ColorEntrada(i), Main740::ColorNormal(i)) << i;
}

TEST_F(VentanaPrincipal, ExitButtonGoesBackFromSubPanelsAndClosesFromTheMainPanel)
{
    Main740 *m = mostrar();
    for (int panel : {2, 3}) {
        m->MostrarPanel(panel);
        QTest::mouseClick(m->Label8, Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), 1);
        EXPECT_TRUE(m->Cargado);
    }

    // Pressed it turns red and hides its picture; let go elsewhere, nothing happens.
    QTest::mousePress(m->Label8, Qt::LeftButton);
    EXPECT_EQ(m->FrmSalir->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_TRUE(m->Image11->isHidden());
    QTest::mouseRelease(m->Label8, Qt::LeftButton, {}, QPoint(-400, -400));
    EXPECT_NE(m->FrmSalir->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_FALSE(m->Image11->isHidden());
    EXPECT_TRUE(m->isVisible());

    QTest::mouseClick(m->FrmSalir, Qt::LeftButton);
    EXPECT_TRUE(cerrada());
}

TEST_F(VentanaPrincipal, ExitButtonClosesFromThePersonalPanel)
{
    Main740 *m = mostrar();
    m->MostrarPanel(4);
    QTest::mouseClick(m->Image11, Qt::LeftButton);
    EXPECT_TRUE(cerrada());
}

TEST_F(VentanaPrincipal, PanelTitlesLeadBackToTheMainPanel)
{
    Main740 *m = mostrar();
    for (PanelMenu *p : {m->FrmMnu2, m->FrmMnu3, m->FrmMnu4}) {
        for (QLabel *l : {p->lbTtlo, p->imgTtlo}) {
            m->MostrarPanel(p == m->FrmMnu2 ? 2 : p == m->FrmMnu3 ? 3 : 4);
            QTest::mouseClick(l, Qt::LeftButton);
            EXPECT_EQ(m->PanelVisible(), 1) << l->objectName().toStdString();
        }
    }
    EXPECT_EQ(m->FrmMnu2->lbTtlo->text(), GLOB740::CargaTexto(5710));
    EXPECT_EQ(m->FrmMnu3->lbTtlo->text(), GLOB740::CargaTexto(5711));
}

TEST_F(VentanaPrincipal, EscapeCloses)
{
    Main740 *m = mostrar();
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
}

TEST_F(VentanaPrincipal, HidesToTheTrayOnlyWhenAloneAndComesBackOnDoubleClick)
{
    Main740 *m = mostrar();
    EXPECT_EQ(m->windowType(), Qt::Tool); // off the task bar: the tray icon stands for it
    QWidget otra;
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otra));
    QTest::mouseClick(m->imfMini, Qt::LeftButton);
    EXPECT_TRUE(m->isVisible());

    otra.hide();
    QTest::mouseClick(m->frmini, Qt::LeftButton);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(m->Cargado);
    // Either button's double click brings it back.
    m->syst->recibir(SysTray::WM_RBUTTONDBLCLK);
    EXPECT_TRUE(m->isVisible());
}

TEST_F(VentanaPrincipal, WithoutATrayHidingIsNotOffered)
{
    SysTray::fingirDisponible(false);
    Main740 *m = mostrar();
    EXPECT_FALSE(m->frmini->isVisible());
    // Without a tray icon to stand for it, the window keeps its task-bar entry.
    EXPECT_EQ(m->windowType(), Qt::Window);
}

TEST_F(VentanaPrincipal, ActivationShowsTheMainPanelAndDeactivationHidesTheColumn)
{
    Main740 *m = mostrar();
    EXPECT_EQ(m->PanelVisible(), 1);
    m->MostrarPanel(2);

    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    EXPECT_EQ(m->PanelVisible(), 0);
    EXPECT_FALSE(m->titulo[0]->isVisible());
    EXPECT_FALSE(m->Image1->isVisible());

    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_TRUE(m->titulo[0]->isVisible());
    EXPECT_TRUE(m->Shape1->isVisible());
}

TEST_F(VentanaPrincipal, DefaultInstanceIsForgottenWhenDestroyed)
{
    Main740 *m = Main740::Instancia();
    EXPECT_EQ(Main740::Instancia(), m);
    EXPECT_TRUE(m->Cargado);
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

TEST_F(VentanaPrincipal, Screenshot)
{
    const QDir artefactos(QStringLiteral(QT740_TEST_ARTEFACTS));
    ASSERT_TRUE(artefactos.mkpath(QStringLiteral(".")));
    GLOB740::MenuPersonal =
        QVariantList{QStringList{QStringLiteral("Cierre diario"), QStringLiteral("CIERRE")},
                     QStringList{QStringLiteral("Envío de precios"), QStringLiteral("PRECIOS")},
                     QStringList{QStringLiteral("Pedidos de la noche"), QStringLiteral("PEDIDOS")}};
    Main740 *m = mostrar();
    m->setWindowState(Qt::WindowNoState);
    m->resize(1366, 768);
    EXPECT_EQ(m->size(), QSize(1366, 768));
    auto foto = [&](const QString &nombre) {
        QApplication::processEvents();
        EXPECT_TRUE(m->grab().toImage().save(artefactos.filePath(nombre + QStringLiteral(".png"))));
    };
    // As the program stands today: entries whose windows are still missing
    // are shown disabled.
    foto(QStringLiteral("Main740-hoy"));

    // Every window registered, as the finished program shows the menu.
    for (const EntradasMenu::Entrada &e : EntradasMenu::Entradas())
        if (e.accion == EntradasMenu::Accion::AbrirVentana)
            Main740::RegistrarVentana(e.Index, [](QWidget *) {});
    QTest::mouseMove(m->lbMnu[1]);
    for (int panel : {1, 2, 3, 4}) {
        m->MostrarPanel(panel);
        foto(QStringLiteral("Main740-panel%1").arg(panel));
    }
    // Every text the window shows comes from the string table.
    EXPECT_EQ(m->titulo[0]->text(), GLOB740::CargaTexto(5700));
    EXPECT_TRUE(m->titulo[1]->text().startsWith(QStringLiteral("Ver. ")));
    EXPECT_EQ(m->Label8->text(), GLOB740::CargaTexto(5713));
    EXPECT_EQ(m->SSPanel1->text(), GLOB740::CargaTexto(5703));
    for (QLabel *l : m->findChildren<QLabel *>())
        EXPECT_FALSE(l->text().startsWith(QStringLiteral("TXT"))) << l->objectName().toStdString();
}
