// The records of a report taken once, however many copies of it come.

#include "InformeRecibido.h"

#include <gtest/gtest.h>

namespace {

using Registros = QList<QByteArray>;

// The records taken, in order, from a report that starts anew for each
// request of `peticiones` (true: the report before may still come again).
Registros tomados(const QList<std::pair<bool, Registros>> &peticiones)
{
    InformeRecibido informe;
    Registros r;
    for (const auto &[anterior, llegan] : peticiones) {
        informe.Empezar(anterior);
        for (const QByteArray &registro : llegan)
            r += informe.Tomar(registro);
    }
    return r;
}

TEST(InformeRecibido, CadaRegistroUnaVez)
{
    const struct
    {
        const char *nombre;
        QList<std::pair<bool, Registros>> peticiones;
        Registros esperado;
    } casos[] = {
        {"a clean report", {{false, {"a", "b", "fin"}}}, {"a", "b", "fin"}},
        {"broken off and sent again from the start",
         {{false, {"a", "b", "a", "b", "fin"}}},
         {"a", "b", "fin"}},
        {"broken off early, the copy goes further",
         {{false, {"a", "a", "b", "fin"}}},
         {"a", "b", "fin"}},
        {"what looked like a copy was none",
         {{false, {"a", "b", "a", "c", "fin"}}},
         {"a", "b", "a", "c", "fin"}},
        {"a late copy of the report before is dropped once",
         {{false, {"a", "fin"}}, {true, {"a", "fin", "x", "fin"}}},
         {"a", "fin", "x", "fin"}},
        {"the report before, only when it may come again",
         {{false, {"a", "fin"}}, {false, {"a", "fin"}}},
         {"a", "fin", "a", "fin"}},
        {"a report that only begins like the one before",
         {{false, {"a", "fin"}}, {true, {"a", "b", "fin"}}},
         {"a", "fin", "a", "b", "fin"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(tomados(c.peticiones), c.esperado);
    }
}

// A register that starts its report over after the request went again:
// what it sent before goes, and its records are taken anew.
TEST(InformeRecibido, ReiniciarOlvidaLoTomado)
{
    InformeRecibido informe;
    informe.Empezar(false);
    EXPECT_EQ(informe.Tomar("a"), Registros{"a"});
    EXPECT_FALSE(informe.CopiaDescartada());
    informe.Reiniciar();
    EXPECT_EQ(informe.Tomar("a"), Registros{"a"});
    EXPECT_TRUE(informe.Tomar("a").isEmpty());
    EXPECT_TRUE(informe.CopiaDescartada());
}

} // namespace
