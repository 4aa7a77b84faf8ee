/*
 * Checks the limits that depend on a group's type and the task kinds each type accepts. Both cases
 * run over tables of expected values and also try types 0 and 5, just outside the valid 1 to 4.
 */
#include "Glob740Grupos.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LimitesGrupo, PerType)
{
    struct Caso
    {
        int tipo, operadores, departamentos, ancho;
    };
    // Types outside 1 to 4 allow no operators or departments, but still get the common text width
    // of 27.
    const Caso casos[] = {
        {1, 20, 10, 27},
        {2, 10, 10, 27},
        {3, 20, 40, 27},
        {4, 20, 20, 37},
        {0, 0, 0, 27},
        {5, 0, 0, 27},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(GLOB740::MaxOperadoresGrupo(c.tipo), c.operadores) << c.tipo;
        EXPECT_EQ(GLOB740::MaxDepartamentosGrupo(c.tipo), c.departamentos) << c.tipo;
        EXPECT_EQ(GLOB740::AnchoTexto(c.tipo), c.ancho) << c.tipo;
    }
}

TEST(LimitesGrupo, TaskKindsEachTypeAccepts)
{
    // Expected patterns written out independently: which of types 1..4 accept each kind.
    struct Caso
    {
        int tarea;
        // The digits of the accepting types: "23" means types 2 and 3 and no other, and an empty
        // text means that no type takes the kind.
        const char *tipos;
    };
    const Caso casos[] = {
        {1, "1234"}, {6, "1234"}, {16, "1234"}, {17, "1234"}, {19, "1234"}, {2, "124"}, {3, "124"},
        {7, "124"},  {18, "124"}, {21, "124"},  {22, "124"},  {4, "14"},    {5, "14"},  {8, "14"},
        {11, "14"},  {20, "14"},  {23, "14"},   {24, "14"},   {9, "2"},     {10, "23"}, {0, ""},
        {12, ""},    {13, ""},    {14, ""},     {15, ""},     {25, ""},     {-1, ""},   {100, ""},
    };
    for (const Caso &c : casos)
        for (int tipo = 0; tipo <= 5; ++tipo) {
            const bool esperado = tipo >= 1 && tipo <= 4 && std::strchr(c.tipos, '0' + tipo);
            EXPECT_EQ(GLOB740::TareaPermitida(c.tarea, tipo), esperado)
                << "kind " << c.tarea << " type " << tipo;
        }
}
