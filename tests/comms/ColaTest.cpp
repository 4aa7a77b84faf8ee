// The queue: which requests become tasks, what a task is made of, the task
// numbers, and the grid that mirrors the queue.

#include "BaseComm.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;

namespace {

// Each Caso sets up one group and its session, asks for one task through nueva, and compares the
// result code with what the manager queued. Refused requests must leave the queue empty; accepted
// ones are checked field by field against the group they came from. The plain tests after the
// table cover an unknown group, explicit limits, task numbering across removals and managers, and
// the count of tasks left. An empty QVariant stands for a Null column in the table.
const QVariant nulo;

struct Caso
{
    const char *nombre;
    int tarea;
    int tipo;
    int remoto;
    QVariant telef;
    QVariant canal;
    int zeroFrenteARecepcion; // PZERO after (1) or before (-1) HT_PLU; 0: both Null
    bool ssPlu;
    int estadoSesion;
    // Expected code: 0 queued, 1 refused because of the session, 2 refused because the group or
    // the kind does not allow it.
    int res;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class Cola : public BaseComm, public ::testing::WithParamInterface<Caso>
{
};

TEST_P(Cola, NuevaTarea)
{
    const Caso &c = GetParam();
    grupo(5, c.tipo, c.remoto, c.telef, c.canal, {11, 12});
    // With 0 no session is written, so ssPlu has no effect in that case. Otherwise the two times
    // lie one minute apart: 1 puts PZERO at 10:01 against HT_PLU at 10:00, and -1 puts it at
    // 09:59.
    if (c.zeroFrenteARecepcion != 0) {
        const QDateTime ht(QDate(2026, 5, 4), QTime(10, 0));
        sesion(5, ht.addSecs(60 * c.zeroFrenteARecepcion), ht, c.ssPlu);
    }
    GLOB740::EstadoSesion = qint16(c.estadoSesion);

    EXPECT_EQ(nueva(5, c.tarea), c.res);
    if (c.res != 0) {
        EXPECT_EQ(gestor().NumTareas(), 0);
        // An empty queue still shows one blank row, so the row count is 1 although there are no
        // tasks.
        EXPECT_EQ(gestor().s_espe().rowCount(), 1);
        return;
    }
    ASSERT_EQ(gestor().NumTareas(), 1);
    const TareaCom &t = tarea(0);
    EXPECT_EQ(t.Situacion, EstadoDeTarea::EnEspera);
    EXPECT_EQ(t.Tarea, c.tarea);
    EXPECT_EQ(t.CodGrupo, 5);
    EXPECT_TRUE(t.Todos);
    EXPECT_EQ(t.Desde, 0);
    EXPECT_EQ(t.Hasta, 9999999);
    EXPECT_EQ(t.EsperaReintento, 3);
    EXPECT_EQ(t.ClaseEnlace, c.tipo == 2 ? 2 : 1);
    EXPECT_EQ(t.Direccion, 7);
    EXPECT_EQ(t.NumEquipos, 2);
    EXPECT_EQ(t.Direcciones, (QList<int>{11, 12}));
    // For remoto 2 the group's channel counts from 1 and the task's from 0, so channel 1 becomes
    // NumCanal 0. Otherwise the link is named by text, and Telefono carries it unaltered, be it a
    // phone number, a host with its port or a connector name.
    if (c.remoto == 2) {
        EXPECT_EQ(t.NumCanal, c.canal.toInt() - 1);
        EXPECT_EQ(t.Telefono, u""_s);
    } else {
        EXPECT_EQ(t.NumCanal, 0);
        EXPECT_EQ(t.Telefono, c.telef.toString());
    }
    EXPECT_EQ(gestor().s_espe().celda(0, ModeloTareas::ColDestino), u"GRUPO 5"_s);
}

// The next rows with kind 16 or 1 each change one input of the first, so a wrong result points at
// a single condition. Both open states, 1 and 2, refuse the reception.
INSTANTIATE_TEST_SUITE_P(Casos,
                         Cola,
                         ::testing::Values(
                             // A reception refused only when this kind came in the open session and
                             // the group was put to zero after it.
                             Caso{"RecibidaYPuestaACero", 16, 1, 2, nulo, 1, 1, true, 1, 1},
                             Caso{"RecibidaConTotales", 16, 1, 2, nulo, 1, 1, true, 2, 1},
                             Caso{"CeroAntesDeRecibir", 16, 1, 2, nulo, 1, -1, true, 1, 0},
                             Caso{"SinSesionAbierta", 16, 1, 2, nulo, 1, 1, true, 0, 0},
                             Caso{"NoRecibidaEnSesion", 16, 1, 2, nulo, 1, 1, false, 1, 0},
                             Caso{"SesionVacia", 16, 1, 2, nulo, 1, 0, true, 1, 0},
                             Caso{"TransmisionNoMiraLaSesion", 1, 1, 2, nulo, 1, 1, true, 1, 0},
                             Caso{"Modem", 7, 4, 1, u"5550100"_s, nulo, 0, false, 0, 0},
                             Caso{"Tcp", 6, 2, 3, u"10.0.0.1:4001,2"_s, nulo, 0, false, 0, 0},
                             Caso{"Conector", 17, 3, 4, u"ENLACE"_s, nulo, 0, false, 0, 0},
                             // Refused: nothing queued.
                             Caso{"TipoNoAdmiteTarea", 9, 1, 2, nulo, 1, 0, false, 0, 2},
                             Caso{"TareaInexistente", 13, 1, 2, nulo, 1, 0, false, 0, 2},
                             Caso{"CajasSinFechaHora", 7, 3, 2, nulo, 1, 0, false, 0, 2},
                             Caso{"SinComunicacion", 7, 1, 0, nulo, 1, 0, false, 0, 2},
                             Caso{"ModemSinNumero", 7, 1, 1, nulo, nulo, 0, false, 0, 2},
                             Caso{"SerieSinCanal", 7, 1, 2, nulo, nulo, 0, false, 0, 2}),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return std::string(i.param.nombre);
                         });

TEST_F(BaseComm, GrupoDesconocido)
{
    EXPECT_EQ(nueva(99, 7), 2);
    EXPECT_EQ(gestor().NumTareas(), 0);
}

TEST_F(BaseComm, ParametrosDados)
{
    grupo(5, 1, 2, QVariant(), 1);
    int res = 0;
    gestor().NuevaTarea(5, res, false, 4, 120, 16);
    ASSERT_EQ(res, 0);
    EXPECT_FALSE(tarea(0).Todos);
    EXPECT_EQ(tarea(0).Desde, 4);
    EXPECT_EQ(tarea(0).Hasta, 120);
}

// Numbers are never given twice: not after removals, not by a new manager.
TEST_F(BaseComm, NumerosDeTarea)
{
    grupo(5, 1, 2, QVariant(), 1);
    gestor().CambioAModo(false);
    // This grid belongs to the current manager, so it is read only before rehacer replaces that
    // manager.
    ModeloTareas &m = gestor().s_espe();

    ASSERT_EQ(nueva(5, 7), 0);
    const qint32 primero = tarea(0).Id;
    EXPECT_EQ(m.rowCount(), 1); // the blank row took it
    ASSERT_EQ(nueva(5, 6), 0);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(tarea(1).Id, primero + 1);
    EXPECT_EQ(m.celda(1, ModeloTareas::ColNumero), Utiles::PadCeros(primero + 1, 3));
    EXPECT_EQ(m.estado(1), 0);

    // Removing index 0 moves the second task down to it, so the same call twice empties the queue.
    // The blank row then returns, with no number and state -1, where a waiting task shows 0.
    gestor().AbortarTarea(0);
    gestor().AbortarTarea(0);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.celda(0, ModeloTareas::ColNumero), u""_s);
    EXPECT_EQ(m.estado(0), -1);

    ASSERT_EQ(nueva(5, 7), 0);
    EXPECT_EQ(tarea(0).Id, primero + 2);
    rehacer();
    ASSERT_EQ(nueva(5, 7), 0);
    // Four numbers in a row: two for the aborted tasks, one before rehacer and one after it.
    // Restarting the count with the manager would repeat a number.
    EXPECT_EQ(tarea(0).Id, primero + 3);
}

// Past 32,767 tasks in one run the numbers go on growing.
TEST_F(BaseComm, NumerosDeTareaSinDesbordar)
{
    grupo(5, 1, 2, QVariant(), 1);
    // The last number given is set to the top of a signed 16-bit integer, so the next one, 32768,
    // would turn negative if any step kept it in 16 bits.
    GestComm::UltimoId = 32767;
    ASSERT_EQ(nueva(5, 7), 0);
    EXPECT_EQ(tarea(0).Id, 32768);
    EXPECT_EQ(gestor().s_espe().celda(0, ModeloTareas::ColNumero), u"32768"_s);
}

TEST_F(BaseComm, CuantosQuedan)
{
    grupo(5, 1, 2, QVariant(), 1);
    GLOB740::Canales[1].Device = 1; // a serial group on a modem channel: refused
    gestor();
    ASSERT_EQ(nueva(5, 7), 0);
    ASSERT_EQ(nueva(5, 6), 0);
    gestor().LanzarTarea(0);
    EXPECT_EQ(estado(0), EstadoDeTarea::Rechazada);
    // Starting at -1 shows that the call writes both counts. The refused task still occupies the
    // queue, so the total is 2: one waiting in v and one refused in m.
    int v = -1, m = -1;
    EXPECT_EQ(gestor().CuantosQuedan(v, m), 2);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(m, 1);
}

} // namespace
