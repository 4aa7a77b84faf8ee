// The configuration portal: opened by the main window's entry 16, one
// button per registered tool, Salir at the right edge, and the focus back to
// the main window when it closes.
#include "PortalCnf.h"
#include "Controles.h"
#include "Glob740Textos.h"
#include "HerramientasPortal.h"
#include "VentanaMain740.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class Portal : public VentanaMain740
{
protected:
    void TearDown() override
    {
        delete PortalCnf::Existente();
        VentanaMain740::TearDown();
    }

    // The portal, opened from entry 16 of the advanced panel.
    PortalCnf *abrir(Main740 *m)
    {
        PortalCnf::Registrar();
        QTest::mouseClick(lbMnu(m, 7), Qt::LeftButton);
        EXPECT_EQ(m->PanelVisible(), 3);
        QTest::mouseClick(lbMnu(m, 16), Qt::LeftButton);
        PortalCnf *p = PortalCnf::Existente();
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        }
        return p;
    }
};

} // namespace

TEST_F(Portal, Entry16OpensItOwnedByTheMainWindow)
{
    Main740 *m = mostrar();
    PortalCnf *p = abrir(m);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parentWidget(), m);
    EXPECT_TRUE(p->isWindow());
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(p->Label1->text(), GLOB740::CargaTexto(5753));
    EXPECT_EQ(p->Backups->toolTip(), GLOB740::CargaTexto(5761));
    EXPECT_EQ(p->Copiar->toolTip(), GLOB740::CargaTexto(5747));
    EXPECT_EQ(p->qtm->text(), u"QTM"_s);
    EXPECT_EQ(p->Canales->toolTip(), GLOB740::CargaTexto(5746));
    EXPECT_EQ(p->Euros->toolTip(), GLOB740::CargaTexto(5754));
    // No tool has registered: every button is disabled.
    for (QWidget *b :
         std::initializer_list<QWidget *>{p->Backups, p->Copiar, p->qtm, p->Canales, p->Euros})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Opening it again shows the same portal.
    EntradasMenu::Abrir(16, m);
    EXPECT_EQ(PortalCnf::Existente(), p);
}

TEST_F(Portal, AToolChosenTwiceShowsOneWindowOwnedByThePortal)
{
    // A tool with a single window of its own, as every tool has.
    QPointer<QWidget> ventana;
    int aperturas = 0;
    HerramientasPortal::Registro().Registrar(HerramientasPortal::Euros, [&](QWidget *Duenno) {
        ++aperturas;
        if (!ventana)
            ventana = new QWidget(Duenno, Qt::Window);
        ventana->show();
    });
    Main740 *m = mostrar();
    PortalCnf *p = abrir(m);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Euros->isEnabled());
    EXPECT_FALSE(p->Backups->isEnabled());
    QTest::mouseClick(p->Euros, Qt::LeftButton);
    QTest::mouseClick(p->Euros, Qt::LeftButton);
    EXPECT_EQ(aperturas, 2);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->parentWidget(), p);
    EXPECT_TRUE(ventana->isVisible());

    // A tool that registers while the portal is open is offered when the
    // portal is shown again.
    HerramientasPortal::Registro().Registrar(HerramientasPortal::Backups, [](QWidget *) {});
    EntradasMenu::Abrir(16, m);
    EXPECT_EQ(PortalCnf::Existente(), p);
    EXPECT_TRUE(p->Backups->isEnabled());
}

TEST_F(Portal, SalirStaysAtTheRightEdgeAndGivesTheFocusBack)
{
    Main740 *m = mostrar();
    PortalCnf *p = abrir(m);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Salir->geometry().right() + 1, p->width() - 4);

    // Another window has the focus when the portal closes.
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    QPointer<PortalCnf> portal(p);
    QTest::mouseClick(p->Salir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(portal);
    EXPECT_TRUE(QTest::qWaitForWindowActive(m));
}
