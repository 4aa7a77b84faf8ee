// The queue of tasks on its own: states, counts and rows, with no manager.

#include "ColaTareas.h"

#include <gtest/gtest.h>

namespace {

TareaCom tarea(int kind)
{
    TareaCom t;
    t.Tarea = kind;
    return t;
}

} // namespace

// What each state counts as: at work (the manager refuses to close), with
// work left (an end-when-you-can waits), and waiting-or-done for the
// automatic processes' count.
TEST(ColaTareas, LoQueCuentaCadaEstado)
{
    const struct
    {
        EstadoDeTarea estado;
        bool enCurso, pendiente, vivo;
    } casos[] = {
        {EstadoDeTarea::EnEspera, false, true, true},
        {EstadoDeTarea::Conectando, true, true, true},
        {EstadoDeTarea::FalloConexion, false, true, false},
        {EstadoDeTarea::Transfiriendo, true, true, true},
        {EstadoDeTarea::Terminada, false, false, true},
        {EstadoDeTarea::Rechazada, false, false, false},
        {EstadoDeTarea::Interrumpida, false, true, false},
        {EstadoDeTarea::Retenida, true, true, false},
        {EstadoDeTarea::Detenida, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.estado));
        ColaTareas cola;
        cola.Anadir(tarea(7), QStringLiteral("G"));
        cola.Anadir(tarea(7), QStringLiteral("G"));
        cola.PonerEstado(0, EstadoDeTarea::Detenida);
        cola.PonerEstado(1, c.estado);
        EXPECT_EQ(cola.Modelo().estado(1), int(c.estado));
        EXPECT_EQ(cola.EnCurso(), c.enCurso);
        EXPECT_EQ(cola.Pendientes(), c.pendiente);
        int v = -1, m = -1;
        cola.Contar(v, m);
        EXPECT_EQ(v, c.vivo ? 1 : 0);
        EXPECT_EQ(m, c.vivo ? 1 : 2);
    }
}

// Removing a task keeps the grid's rows and the numbers' lookup in step with
// the tasks; numbers go on over queues.
TEST(ColaTareas, QuitarMantieneFilasYNumeros)
{
    ColaTareas cola;
    for (int kind : {1, 6, 7})
        cola.Anadir(tarea(kind), QStringLiteral("G%1").arg(kind));
    const qint32 primero = cola[0].Id;
    const qint32 ultimo = cola[2].Id;
    EXPECT_EQ(ultimo, primero + 2);

    cola.Quitar(1);
    cola.Quitar(5);
    ASSERT_EQ(cola.Num(), 2);
    EXPECT_EQ(cola.Modelo().tareas(), 2);
    EXPECT_EQ(cola.Indice(ultimo), 1);
    EXPECT_EQ(cola.Indice(primero + 1), -1);
    EXPECT_EQ(cola.Indice(-1), -1);
    EXPECT_EQ(cola[1].Tarea, 7);
    EXPECT_EQ(cola.Modelo().celda(1, ModeloTareas::ColDestino), QStringLiteral("G7"));
    EXPECT_EQ(cola.Modelo().celda(1, ModeloTareas::ColNumero).toInt(), ultimo);

    ColaTareas otra;
    otra.Anadir(tarea(7), QString());
    EXPECT_EQ(otra[0].Id, ultimo + 1);
}
