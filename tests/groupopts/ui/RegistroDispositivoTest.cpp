// Every per-device window reaches the group editors' table.
#include "OpcionesGrupoUi.h"
#include "VentanasDispositivo.h"
#include "VentanasOpciones.h"

#include <gtest/gtest.h>

TEST(RegistroVentanasDispositivo, EverySixRegistered)
{
    using V = VentanasDispositivo::Ventana;
    const V todas[] = {V::EdiOpsBza, V::EdiCass, V::EdiPubli, V::EdRzSoc, V::EdRzVrn, V::EdRzS4TM};
    OpcionesGrupoUi::Registrar();
    for (V v : todas) {
        EXPECT_TRUE(VentanasDispositivo::registrada(v)) << int(v);
        VentanasDispositivo::registrar(v, {});
    }
    // The option windows were registered with them: nothing stays behind.
    using O = VentanasOpciones::Ventana;
    for (O v : {O::Avanzadas, O::Operadores, O::IvaDepartamentos})
        VentanasOpciones::Registrar(v, {});
    VentanasOpciones::RegistrarIvaSeccion({});
}
