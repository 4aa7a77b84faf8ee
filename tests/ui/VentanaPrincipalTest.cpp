// How the windows reach the main window and register their menu entries
// without knowing the shell: the main window made on demand, followed while
// it lives, and both registries forgotten between cases.
#include "VentanaPrincipal.h"
#include "EntradasMenu.h"
#include "EstadoProceso.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

TEST(VentanaPrincipal, SinShellNoHayVentanaPrincipal)
{
    EXPECT_EQ(VentanaPrincipal::Existente(), nullptr);
    EXPECT_EQ(VentanaPrincipal::Instancia(), nullptr);
}

// Made once on demand, followed until destroyed, then made anew; the reset
// between cases forgets the window and its maker.
TEST(VentanaPrincipal, InstanciaLaHaceUnaVezYExistenteLaSigue)
{
    int hechas = 0;
    VentanaPrincipal::RegistrarFabrica([&hechas] {
        ++hechas;
        return new QWidget;
    });
    EXPECT_EQ(VentanaPrincipal::Existente(), nullptr);
    std::unique_ptr<QWidget> primera(VentanaPrincipal::Instancia());
    ASSERT_NE(primera, nullptr);
    EXPECT_EQ(VentanaPrincipal::Instancia(), primera.get());
    EXPECT_EQ(VentanaPrincipal::Existente(), primera.get());
    EXPECT_EQ(hechas, 1);

    primera.reset();
    EXPECT_EQ(VentanaPrincipal::Existente(), nullptr);
    std::unique_ptr<QWidget> segunda(VentanaPrincipal::Instancia());
    EXPECT_NE(segunda, nullptr);
    EXPECT_EQ(hechas, 2);

    // A main window the shell made by itself counts the same.
    QWidget propia;
    VentanaPrincipal::Poner(&propia);
    EXPECT_EQ(VentanaPrincipal::Instancia(), &propia);

    EstadoProceso::Reiniciar();
    EXPECT_EQ(VentanaPrincipal::Existente(), nullptr);
    EXPECT_EQ(VentanaPrincipal::Instancia(), nullptr);
    EXPECT_EQ(hechas, 2);
}

// Every registration tells the main window, which enables its entries; the
// opener gets the owner it is given; the reset forgets openers and listener.
TEST(EntradasMenu, RegistrarAvisaYAbrirPasaElDuenno)
{
    int avisos = 0;
    EntradasMenu::AlCambiar([&avisos] { ++avisos; });
    EXPECT_FALSE(EntradasMenu::Abrir(4, nullptr));

    QWidget duenno;
    QList<QWidget *> duennos;
    EntradasMenu::Registrar(4, [&duennos](QWidget *d) { duennos << d; });
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(EntradasMenu::Registrada(4));
    EXPECT_FALSE(EntradasMenu::Registrada(5));
    EXPECT_TRUE(EntradasMenu::Abrir(4, &duenno));
    EXPECT_EQ(duennos, QList<QWidget *>{&duenno});

    EntradasMenu::Registrar(4, {});
    EXPECT_EQ(avisos, 2);
    EXPECT_FALSE(EntradasMenu::Registrada(4));

    EntradasMenu::Registrar(4, [](QWidget *) {});
    EstadoProceso::Reiniciar();
    EXPECT_FALSE(EntradasMenu::Registrada(4));
    EntradasMenu::Registrar(4, [](QWidget *) {});
    EXPECT_EQ(avisos, 3);
}
