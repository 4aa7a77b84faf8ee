// The personal entries' area of the main window: entry 17 and the personal
// panel built from MenuPersonal, the context menu and deleting an entry.
#include "CarpetaPrueba.h"
#include "Glob740Ajustes.h"
#include "Glob740Textos.h"
#include "Main740.h"
#include "PanelMenu.h"
#include "SysTray.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

class Personal : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete Main740::Existente();
        GLOB740::MenuPersonal = QVariant();
    }

    static void entradas(const QStringList &titulos)
    {
        QVariantList l;
        for (const QString &t : titulos)
            l << QVariant(QStringList{t, t.toLower()});
        GLOB740::MenuPersonal = titulos.isEmpty() ? QVariant() : QVariant(l);
    }

    Main740 *mostrar()
    {
        Main740 *m = Main740::Instancia();
        m->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        return m;
    }

    static QStringList titulosPanel(Main740 *m)
    {
        QStringList t;
        for (int i = 18; i < m->lbMnu.size(); ++i) {
            EXPECT_EQ(m->lbMnu[i]->parentWidget(), m->FrmMnu4);
            t << m->lbMnu[i]->text();
        }
        return t;
    }

    CarpetaPrueba carpeta;
};

} // namespace

TEST_F(Personal, SeveralEntriesGoOnThePersonalPanel)
{
    entradas({QStringLiteral("Cierre diario"),
              QStringLiteral("Envío nocturno"),
              QStringLiteral("Pedidos")});
    Main740 *m = mostrar();
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_EQ(m->lbMnu[17]->text(), GLOB740::CargaTexto(5712));
    EXPECT_EQ(titulosPanel(m),
              (QStringList{QStringLiteral("Cierre diario"),
                           QStringLiteral("Envío nocturno"),
                           QStringLiteral("Pedidos")}));
    for (int i = 17; i <= 20; ++i)
        EXPECT_EQ(m->ColorEntrada(i), Main740::kCian);

    QTest::mouseClick(m->lbMnu[17], Qt::LeftButton);
    EXPECT_EQ(m->PanelVisible(), 4);
    // A right click on a personal entry opens the context menu on it.
    QTest::mouseClick(m->lbMnu[19], Qt::RightButton);
    EXPECT_TRUE(m->MnPersonal->isVisible());
    EXPECT_EQ(m->IndiceElegido, 19);
    EXPECT_TRUE(m->MnEliPerso->isEnabled());
    m->MnPersonal->close();
    m->MnEliPerso->trigger();
    EXPECT_EQ(titulosPanel(m),
              (QStringList{QStringLiteral("Cierre diario"), QStringLiteral("Pedidos")}));
    EXPECT_EQ(m->PanelVisible(), 4);

    // Deleting the second-to-last entry leaves one, carried by entry 17 on the
    // main panel.
    m->IndiceElegido = 18;
    m->MnEliPerso->trigger();
    EXPECT_TRUE(titulosPanel(m).isEmpty());
    EXPECT_EQ(m->lbMnu[17]->text(), QStringLiteral("Pedidos"));
    EXPECT_EQ(m->PanelVisible(), 1);
    EXPECT_EQ(GLOB740::MenuPersonal.toList().size(), 1);
}

TEST_F(Personal, OneEntryIsCarriedByEntry17)
{
    entradas({QStringLiteral("Cierre diario")});
    Main740 *m = mostrar();
    EXPECT_EQ(m->lbMnu[17]->text(), QStringLiteral("Cierre diario"));
    EXPECT_EQ(m->lbMnu.size(), 18);
    QTest::mouseClick(m->lbMnu[17], Qt::RightButton);
    EXPECT_TRUE(m->MnPersonal->isVisible());
    EXPECT_EQ(m->IndiceElegido, 17);
    m->MnPersonal->close();
    m->MnEliPerso->trigger();
    EXPECT_FALSE(GLOB740::MenuPersonal.isValid());
    EXPECT_EQ(m->lbMnu[17]->text(), GLOB740::CargaTexto(5712));
}
