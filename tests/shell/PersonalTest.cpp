// The personal entries' area of the main window: entry 17 and the personal
// panel built from MenuPersonal, the context menu and deleting an entry.
#include "CarpetaPrueba.h"
#include "Controles.h"
#include "Glob740Ajustes.h"
#include "Glob740Textos.h"
#include "Main740.h"
#include "OpcionMenu.h"
#include "PanelMenu.h"
#include "SysTray.h"
#include "VentanaPrincipal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

class Personal : public VentanaPrincipal
{
protected:
    static void entradas(const QStringList &titulos)
    {
        QVariantList l;
        for (const QString &t : titulos)
            l << QVariant(QStringList{t, t.toLower()});
        GLOB740::MenuPersonal = titulos.isEmpty() ? QVariant() : QVariant(l);
    }

    // The titles of the personal entries 18 and up, in order; each must be
    // on the personal panel.
    static QStringList titulosPanel(Main740 *m)
    {
        auto *panel = control(m, "FrmMnu4");
        QStringList t;
        for (int i = 18;; ++i) {
            auto *l = m->findChild<QLabel *>(QStringLiteral("lbMnu_%1").arg(i));
            if (!l)
                return t;
            EXPECT_TRUE(panel->isAncestorOf(l)) << i;
            t << l->text();
        }
    }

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
    EXPECT_EQ(lbMnu(m, 17)->text(), GLOB740::CargaTexto(5712));
    EXPECT_EQ(titulosPanel(m),
              (QStringList{QStringLiteral("Cierre diario"),
                           QStringLiteral("Envío nocturno"),
                           QStringLiteral("Pedidos")}));
    for (int i = 17; i <= 20; ++i)
        EXPECT_EQ(m->ColorEntrada(i), OpcionMenu::kCian);

    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    EXPECT_EQ(m->PanelVisible(), 4);
    // A right click on a personal entry opens the context menu on it.
    QTest::mouseClick(lbMnu(m, 19), Qt::RightButton);
    EXPECT_TRUE(control<QAction>(m, "MnEliPerso")->isEnabled());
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
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_EQ(GLOB740::MenuPersonal.toList().size(), 1);
}

TEST_F(Personal, OneEntryIsCarriedByEntry17)
{
    entradas({QStringLiteral("Cierre diario")});
    Main740 *m = mostrar();
    EXPECT_EQ(lbMnu(m, 17)->text(), QStringLiteral("Cierre diario"));
    EXPECT_TRUE(titulosPanel(m).isEmpty());
    QTest::mouseClick(lbMnu(m, 17), Qt::RightButton);
    eliminar(m);
    EXPECT_FALSE(GLOB740::MenuPersonal.isValid());
    EXPECT_EQ(lbMnu(m, 17)->text(), GLOB740::CargaTexto(5712));
}
