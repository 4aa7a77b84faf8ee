// Tasks end to end: the manager on a stepped tick, real links, and simulated
// devices on a pseudo-terminal, behind the loopback device server and behind
// the scripted modem.

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "Reloj.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;

namespace {

class Extremo : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
    }

    bool colaVacia() { return gestor().NumTareas() == 0; }
    int NumTareas() { return gestor().NumTareas(); }

    // Arms a drop of the line for the record after the first one of code tk.
    void caerTras(DispositivoSimulado &d, int tk)
    {
        QObject::connect(
            &d, &DispositivoSimulado::registroRecibido, &d, [this, &d, tk](const Registro &r) {
                if (r.tk == tk)
                    caerLinea(d);
            });
    }

    // Date and zeroing for group 1, watched with 5 retries, until the
    // zeroing is interrupted.
    void interrumpirLaPuestaACero()
    {
        gestor().VigilaProcesos(5, false, &vigilante);
        ASSERT_EQ(nueva(1, 7), 0);
        ASSERT_EQ(nueva(1, 6), 0);
        ASSERT_TRUE(ticsHasta(
            [this] { return NumTareas() == 1 && estado(0) == EstadoDeTarea::Interrumpida; }));
    }

    static const QByteArray fecha;
};

const QByteArray Extremo::fecha = "140320260926";

// Dates and zeroings for two groups on two channels: each device gets exactly
// its records, the zeroing is noted, and the second task of a group finds its
// link still open.
TEST_F(Extremo, FechasYPuestasACeroEnDosCanales)
{
    auto serie = equipo(1, 1, "pty");
    auto red = equipo(2, 2, "servidor");
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_EQ(nueva(1, 6), 0);
    ASSERT_EQ(nueva(2, 7), 0);
    int res = 0;
    gestor().NuevaTarea(2, res, false, QVariant(), QVariant(), 6);
    ASSERT_EQ(res, 0);

    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(serie->recibidos(), (QList<Registro>{{0, 10, fecha}, {0, 915, {}}}));
    EXPECT_EQ(red->recibidos(), (QList<Registro>{{0, 10, fecha}, {0, 910, {}}}));
    EXPECT_EQ(red->servidor()->conexiones(), 1);
    for (int g : {1, 2})
        EXPECT_EQ(valor(u"SELECT PZERO FROM Sesiones WHERE CODGPO=?"_s, {g}).toDateTime(),
                  Reloj::ahora())
            << g;
}

// Two tasks to one modem number: the second takes the open link, no new dial.
TEST_F(Extremo, ModemMarcaUnaVez)
{
    auto modem = equipo(1, 1, "modem");
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_EQ(nueva(1, 6), 0);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(modem->recibidos().size(), 2);
    const auto marcados = std::count_if(modem->modem()->comandos().begin(),
                                        modem->modem()->comandos().end(),
                                        [](const QByteArray &c) { return c.startsWith("ATD"); });
    EXPECT_EQ(marcados, 1);
}

TEST_F(Extremo, RechazoDelEquipo)
{
    auto serie = equipo(1, 1, "pty");
    serie->responder(10, {{0, 10, "ERR04"}});
    serie->responderCon(10, {});
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(tarea(0).CodError, 104);
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    // Without a watcher and with no retries set, it waits for the user.
    for (int n = 0; n < 8; ++n)
        tic(5);
    EXPECT_EQ(estado(0), EstadoDeTarea::Interrumpida);
    EXPECT_EQ(serie->recibidos().size(), 1);
}

// The line goes silent under the zeroing and comes back: the task is
// interrupted, retried, and sends only what it had not got through.
TEST_F(Extremo, LineaMudaQueVuelve)
{
    auto serie = equipo(1, 1, "pty");
    caerTras(*serie, 10);
    ASSERT_NO_FATAL_FAILURE(interrumpirLaPuestaACero());
    EXPECT_EQ(tarea(0).Tarea, 6);
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    reponerLinea(*serie);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(serie->recibidos(), (QList<Registro>{{0, 10, fecha}, {0, 915, {}}}));
    EXPECT_GE(vigilante.retries(), 1);
    EXPECT_EQ(vigilante.problemas(), 0);
}

// The device server drops the connection under a task that was going well:
// the task is interrupted, its link closed, the channel waits 60 ticks, opens
// the link again and the task finishes where it stopped.
TEST_F(Extremo, ServidorCierraYSeReabre)
{
    auto red = equipo(1, 2, "servidor");
    caerTras(*red, 10);
    ASSERT_NO_FATAL_FAILURE(interrumpirLaPuestaACero());
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    reponerLinea(*red);

    // The retry finds the line gone: the link is closed and the channel
    // waits to open it again.
    ASSERT_TRUE(ticsHasta([this] { return canal(1) == EstadoDeCanal::EsperaReconexion; }, 20));
    EXPECT_EQ(estado(0), EstadoDeTarea::Transfiriendo);
    for (int n = 1; n < 60; ++n)
        tic(5);
    EXPECT_EQ(canal(1), EstadoDeCanal::EsperaReconexion);
    EXPECT_EQ(red->servidor()->conexiones(), 1);
    tic(5);
    EXPECT_NE(canal(1), EstadoDeCanal::EsperaReconexion);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(red->servidor()->conexiones(), 2);
    EXPECT_EQ(red->recibidos(), (QList<Registro>{{0, 10, fecha}, {0, 915, {}}}));
}

// A connector link that closes under a task going well: the task is
// interrupted at once and the channel waits to open the link again for it.
TEST_F(Extremo, ConectorCaeYSeReabre)
{
    auto enlace = equipo(1, 1, "conector");
    caerTras(*enlace, 10);
    ASSERT_NO_FATAL_FAILURE(interrumpirLaPuestaACero());
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    EXPECT_EQ(canal(4), EstadoDeCanal::Cerrado);
    reponerLinea(*enlace);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }, 200));
    EXPECT_EQ(enlace->recibidos(), (QList<Registro>{{0, 10, fecha}, {0, 915, {}}}));
}

// A sale the scale sends on its own during a task goes to the capture side
// of the link; the task goes on as if nothing had come.
TEST_F(Extremo, VentaEnLineaDuranteUnaTarea)
{
    auto serie = equipo(1, 1, "pty");
    serie->responderCon(10, [](const Registro &r) {
        return QList<Registro>{{1, 995, "VENTA"}, {0, r.tk, {}}};
    });
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(serie->recibidos(), (QList<Registro>{{0, 10, fecha}}));
    EXPECT_EQ(serie->acks(), 2);
}

} // namespace

namespace {

// Told to close when it can, the manager does not unload when its last link
// closes while a task still waits for a channel of its own.
TEST_F(Extremo, TerminaCuandoPuedasEsperaALasTareasPendientes)
{
    auto serie = equipo(1, 1, "pty");
    // No channel serves the network: this task waits.
    grupo(2, 1, 3, u"10.0.0.9:4001"_s, QVariant());
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_EQ(nueva(2, 7), 0);
    gestor().TerminaCuandoPuedas();
    ASSERT_TRUE(ticsHasta([this] { return NumTareas() == 1 && canal(0) == EstadoDeCanal::Libre; }));
    EXPECT_EQ(estado(0), EstadoDeTarea::EnEspera);
    EXPECT_TRUE(gestor().Cargado());

    // Once nothing is left to do the next closed link unloads it.
    gestor().AbortarTarea(0);
    ASSERT_EQ(nueva(1, 7), 0);
    EXPECT_TRUE(ticsHasta([this] { return !gestor().Cargado(); }));
    EXPECT_EQ(serie->recibidos().size(), 2);
}

} // namespace
