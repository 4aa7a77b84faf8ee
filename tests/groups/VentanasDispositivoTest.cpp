// The group editors' table of per-device windows: inert until a window
// registers, then called with the editor's group name, group and device.
#include "VentanasDispositivo.h"
#include "Grupo.h"

#include <gtest/gtest.h>

using VentanasDispositivo::Ventana;

// The table is shared by the whole program, so the test has to empty its own entry before it ends.
TEST(VentanasDispositivo, OpensOnlyWhatIsRegistered)
{
    Grupo g;
    EXPECT_FALSE(VentanasDispositivo::registrada(Ventana::EdiPubli));
    EXPECT_FALSE(VentanasDispositivo::abrir(Ventana::EdiPubli, QStringLiteral("G"), g, 0));

    QString nombre;
    Grupo *visto = nullptr;
    int numero = -1;
    // The function keeps references to the locals above and must not stay registered after they
    // are gone.
    VentanasDispositivo::registrar(Ventana::EdiPubli, [&](const QString &nom, Grupo &gr, int nb) {
        nombre = nom;
        visto = &gr;
        numero = nb;
        return true;
    });
    EXPECT_TRUE(VentanasDispositivo::abrir(Ventana::EdiPubli, QStringLiteral("CARNES"), g, 2));
    EXPECT_EQ(nombre, u"CARNES");
    EXPECT_EQ(visto, &g);
    EXPECT_EQ(numero, 2);
    // Registering one kind of window leaves the others inert.
    EXPECT_FALSE(VentanasDispositivo::abrir(Ventana::EdiCass, QStringLiteral("CARNES"), g, 2));

    // An empty function takes the registration away.
    VentanasDispositivo::registrar(Ventana::EdiPubli, {});
    EXPECT_FALSE(VentanasDispositivo::registrada(Ventana::EdiPubli));
}

// Types 1 and 3 share one header editor, while 2 and 4 have their own.
TEST(VentanasDispositivo, HeaderEditorByGroupType)
{
    EXPECT_EQ(VentanasDispositivo::editorCabecera(1), Ventana::EdRzSoc);
    EXPECT_EQ(VentanasDispositivo::editorCabecera(2), Ventana::EdRzS4TM);
    EXPECT_EQ(VentanasDispositivo::editorCabecera(3), Ventana::EdRzSoc);
    EXPECT_EQ(VentanasDispositivo::editorCabecera(4), Ventana::EdRzVrn);
}
