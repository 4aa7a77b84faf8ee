// The scheduler on a stepped tick with real links: choosing channels,
// retries, the watcher, and the user's control of tasks in each state.

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Glob740AjustesComm.h"
#include "combzIP.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;

namespace {

QList<Registro> eco(const Registro &r)
{
    return {{0, r.tk, QByteArray()}};
}

class Planificador : public BaseComm
{
protected:
    // A device on a pseudo-terminal for serial group `codigo` on channel n.
    std::unique_ptr<DispositivoSimulado> serie(int codigo, int n)
    {
        auto d = std::make_unique<DispositivoSimulado>();
        EXPECT_TRUE(d->enPty());
        d->prepararCanal(n);
        grupo(codigo, 1, 2, QVariant(), n);
        for (int tk : {10, 910, 915})
            d->responderCon(tk, eco);
        return d;
    }
    // A device behind the device server on channel n; group `codigo` reaches
    // it, group `muerto` (when given) a port where nothing listens.
    std::unique_ptr<DispositivoSimulado> red(int codigo, int n, int muerto = 0)
    {
        auto d = std::make_unique<DispositivoSimulado>();
        EXPECT_TRUE(d->enServidor());
        const QString tel = d->prepararCanal(n);
        if (codigo)
            grupo(codigo, 1, 3, tel, QVariant());
        if (muerto)
            grupo(muerto,
                  1,
                  3,
                  u"%1:%2,2"_s.arg(ServidorSerie::host()).arg(ServidorSerie::puertoLibre()),
                  QVariant());
        for (int tk : {10, 910, 915})
            d->responderCon(tk, eco);
        return d;
    }
    int NumTareas() { return gestor().NumTareas(); }
};

TEST_F(Planificador, ModoManualNoHaceNada)
{
    grupo(1, 1, 2, QVariant(), 1);
    GLOB740::Canales[1].Device = 1; // a serial group on a modem channel
    gestor().CambioAModo(false);
    ASSERT_EQ(nueva(1, 7), 0);
    for (int n = 0; n < 5; ++n)
        tic(1);
    EXPECT_EQ(estado(0), EstadoDeTarea::EnEspera);

    gestor().CambioAModo(true);
    tic(1);
    EXPECT_EQ(estado(0), EstadoDeTarea::Rechazada);
    tic(1);
    EXPECT_EQ(NumTareas(), 1) << "a refused task waits for the user";
}

TEST_F(Planificador, CanalesDeConector)
{
    grupo(1, 1, 4, u"N"_s, QVariant());
    grupo(2, 1, 4, u"N"_s, QVariant());
    grupo(3, 1, 4, u"M"_s, QVariant());
    for (int g : {1, 2, 3})
        ASSERT_EQ(nueva(g, 7), 0);
    tic(1);
    const QList<UsoCanal> &c = gestor().UsoCanales();
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c[4].NombreEnlace, u"N"_s);
    EXPECT_EQ(c[5].NombreEnlace, u"M"_s);
    EXPECT_EQ(tarea(0).NumCanal, 4);
    EXPECT_EQ(estado(1), EstadoDeTarea::EnEspera) << "its link is busy";
    EXPECT_EQ(tarea(2).NumCanal, 5);
}

// Limit 2: a reception that cannot connect is retried twice, then given up;
// its group's later zeroing is removed unsent so that no totals are lost.
TEST_F(Planificador, VigilanteAbandonaYProtegeLosTotales)
{
    auto d = red(0, 1, 7);
    gestor().VigilaProcesos(2, true, &vigilante);
    ASSERT_EQ(nueva(7, 17), 0);
    ASSERT_TRUE(ticsHasta([this] { return NumTareas() == 0; }));
    ASSERT_EQ(vigilante.informes.size(), 3);
    for (int n = 0; n < 2; ++n) {
        EXPECT_FALSE(vigilante.informes[n].problema);
        EXPECT_EQ(vigilante.informes[n].stus, int(EstadoDeTarea::FalloConexion));
    }
    for (const Vigilante::Informe &i : vigilante.informes)
        EXPECT_EQ(i.err, combzIP::PuertoTCPCerrado) << "nothing listens there: not a busy port";
    EXPECT_TRUE(vigilante.informes[2].problema);
    EXPECT_EQ(vigilante.informes[2].tsk, 17);
    EXPECT_EQ(gestor().GruposConError(), QList<int>{7});

    ASSERT_EQ(nueva(7, 6), 0);
    tic(1);
    EXPECT_EQ(NumTareas(), 0);
    ASSERT_EQ(vigilante.informes.size(), 4);
    EXPECT_TRUE(vigilante.informes[3].problema);
    EXPECT_EQ(vigilante.informes[3].tsk, 6);
    EXPECT_EQ(vigilante.informes[3].err, 22);
    EXPECT_TRUE(d->recibidos().isEmpty());
}

// Stopped while connecting: the open ends as interrupted (13), which is
// never retried by itself.
TEST_F(Planificador, InterrumpidaNoSeReintenta)
{
    auto d = red(1, 1);
    d->servidor()->responder({}); // the server never confirms the connection
    gestor().VigilaProcesos(5, true, &vigilante);
    ASSERT_EQ(nueva(1, 7), 0);
    tic(1);
    ASSERT_EQ(estado(0), EstadoDeTarea::Conectando);
    gestor().DetenerTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::FalloConexion; }));
    EXPECT_EQ(tarea(0).CodError, 13);
    for (int n = 0; n < 6; ++n)
        tic(5);
    EXPECT_EQ(estado(0), EstadoDeTarea::FalloConexion);
    EXPECT_TRUE(vigilante.informes.isEmpty());
}

// A task's channel is freed (a close that failed) and taken by another task:
// the retry of the first leaves that transfer alone and waits.
TEST_F(Planificador, ReintentoConSuCanalOcupado)
{
    GLOB740::ReintentosManual = 5;
    auto d = red(2, 2, 1);
    d->setRetraso(400);
    d->inyectar(DispositivoSimulado::Fallo::RespuestaTardia);
    ASSERT_EQ(nueva(1, 7), 0); // cannot connect
    tic(1);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::FalloConexion; }));
    ASSERT_EQ(tarea(0).NumCanal, 1);
    gestor().Cerrar_Evento(1, 20); // its close fails
    ASSERT_EQ(canal(1), EstadoDeCanal::FalloCierre);
    ASSERT_EQ(nueva(2, 7), 0);
    ASSERT_TRUE(
        ticsHasta([this] { return tarea(1).Situacion == EstadoDeTarea::Transfiriendo; }, 100));
    const qint32 otra = tarea(1).Id;
    ASSERT_TRUE(ticsHasta([this] { return tarea(0).Situacion == EstadoDeTarea::EnEspera; }, 100));
    EXPECT_EQ(gestor().UsoCanales()[1].IdTarea, otra);
    ASSERT_TRUE(ticsHasta(
        [this] { return NumTareas() < 2 || tarea(1).Situacion != EstadoDeTarea::Transfiriendo; }));
    EXPECT_EQ(d->recibidos().size(), 1);
    EXPECT_EQ(d->servidor()->conexiones(), 1);
}

// Two tasks for one device server never hold two connections to it: the
// second waits for the first's link (and takes it over when it goes to the
// same serial port), while a task for another server takes the free channel.
TEST_F(Planificador, DestinoOcupadoEsperaASuEnlace)
{
    auto uno = red(1, 1);
    auto dos = red(2, 2);
    uno->servidor()->setUnCliente(true);
    uno->setRetrasoRespuestas(150);
    // Group 3: the same server as group 1, another of its serial ports.
    grupo(3, 1, 3, u"%1:%2,3"_s.arg(ServidorSerie::host()).arg(uno->servidor()->puerto()), {});
    for (int g : {1, 1, 3, 2})
        ASSERT_EQ(nueva(g, 7), 0);
    tic(1);
    EXPECT_EQ(tarea(0).NumCanal, 0);
    EXPECT_EQ(estado(1), EstadoDeTarea::EnEspera) << "same server and port";
    EXPECT_EQ(estado(2), EstadoDeTarea::EnEspera) << "same server and port, another serial port";
    EXPECT_NE(estado(3), EstadoDeTarea::EnEspera);
    EXPECT_EQ(tarea(3).NumCanal, 1);
    ASSERT_TRUE(ticsHasta([this] { return NumTareas() == 0; }))
        << "state " << int(estado(0)) << " code " << tarea(0).CodError;
    EXPECT_EQ(uno->recibidos().size(), 3);
    EXPECT_EQ(uno->servidor()->rechazadas(), 0);
    EXPECT_EQ(uno->servidor()->conexiones(), 2) << "the second task took over the first's link";
    EXPECT_EQ(dos->recibidos().size(), 1);
}

// An open idle link to the task's place is taken before a free channel
// earlier in the list, which would open a second connection there.
TEST_F(Planificador, EnlaceInactivoAntesQueCanalLibre)
{
    auto dos = red(2, 1);
    auto uno = red(1, 2);
    uno->servidor()->setUnCliente(true);
    gestor().CambioAModo(false);
    for (int g : {2, 1})
        ASSERT_EQ(nueva(g, 7), 0);
    gestor().LanzarTarea(0);
    gestor().LanzarTarea(1);
    ASSERT_TRUE(esperar([this] {
        return estado(0) == EstadoDeTarea::Terminada && estado(1) == EstadoDeTarea::Terminada;
    }));
    ASSERT_EQ(tarea(1).NumCanal, 1);
    GLOB740::Enlaces[0]->CerrarEnlace();
    ASSERT_TRUE(esperar([this] { return canal(0) == EstadoDeCanal::Libre; }));
    ASSERT_EQ(canal(1), EstadoDeCanal::Inactivo);

    ASSERT_EQ(nueva(1, 7), 0);
    gestor().LanzarTarea(2);
    EXPECT_EQ(tarea(2).NumCanal, 1);
    ASSERT_TRUE(esperar([this] { return estado(2) == EstadoDeTarea::Terminada; }))
        << "state " << int(estado(2)) << " code " << tarea(2).CodError;
    EXPECT_EQ(uno->servidor()->conexiones(), 1);
    EXPECT_EQ(uno->recibidos().size(), 2);
}

// A task left for the user (no retries, not removed) keeps its channel; a
// later task to the same place is not held back by it for ever.
TEST_F(Planificador, TareaParaElUsuarioNoRetieneSuDestino)
{
    auto d = red(0, 1, 7);
    GLOB740::Canales[2] = GLOB740::Canales[1];
    GLOB740::Canales[2].Puerto = 2;
    ASSERT_EQ(nueva(7, 7), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::FalloConexion; }, 20));
    ASSERT_EQ(nueva(7, 16), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(1) == EstadoDeTarea::FalloConexion; }, 20))
        << "state " << int(estado(1));
    EXPECT_EQ(tarea(1).NumCanal, 1);
    EXPECT_EQ(tarea(1).CodError, combzIP::PuertoTCPCerrado);
}

// A device server busy with another client refuses the task's connection:
// with a watcher the task is tried again after the retry wait, not at every
// tick, and goes through once the server is free.
TEST_F(Planificador, ReintentosAPasoDeLaEsperaDeReintento)
{
    auto d = red(1, 1);
    d->servidor()->setUnCliente(true);
    QTcpSocket otro;
    otro.connectToHost(ServidorSerie::host(), d->servidor()->puerto());
    ASSERT_TRUE(esperar([&d] { return d->servidor()->clienteConectado(); }));
    gestor().VigilaProcesos(10, true, &vigilante);
    ASSERT_EQ(nueva(1, 7), 0);
    QList<int> tics; // the tick of each retry
    for (int n = 0; n < 12; ++n) {
        const int antes = vigilante.retries();
        tic();
        if (vigilante.retries() > antes)
            tics << n;
    }
    ASSERT_GE(tics.size(), 2);
    for (qsizetype k = 1; k < tics.size(); ++k)
        EXPECT_GE(tics[k] - tics[k - 1], 3) << "retries " << ::testing::PrintToString(tics);
    for (const Vigilante::Informe &i : vigilante.informes)
        EXPECT_EQ(i.err, combzIP::PuertoOcupado) << "the server is there, busy";

    otro.disconnectFromHost();
    ASSERT_TRUE(ticsHasta([this] { return NumTareas() == 0; }));
    EXPECT_EQ(vigilante.problemas(), 0);
    EXPECT_EQ(d->recibidos().size(), 1);
}

TEST_F(Planificador, CierreFallidoLiberaElCanal)
{
    auto d = serie(1, 1);
    gestor().CambioAModo(false);
    ASSERT_EQ(nueva(1, 7), 0);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Terminada; }));
    ASSERT_EQ(canal(0), EstadoDeCanal::Inactivo);
    for (int n = 0; n < 5; ++n)
        gestor().Cerrar_Evento(0, 20);
    ASSERT_EQ(canal(0), EstadoDeCanal::FalloCierre);
    gestor().CambioAModo(true);
    tic(1);
    EXPECT_EQ(canal(0), EstadoDeCanal::Libre);
    EXPECT_EQ(gestor().telef(0), u""_s);
}

// --- The user's control ---------------------------------------------------------

class Control : public Planificador
{
protected:
    void SetUp() override
    {
        Planificador::SetUp();
        equipo = serie(1, 1);
        lento = red(2, 2);
        // Slow enough for the test to act while it waits for the answer.
        lento->setRetraso(400);
        gestor().CambioAModo(false);
    }
    // Task i of group 2 launched by hand and left transferring.
    void transfiriendo(int i)
    {
        lento->inyectar(DispositivoSimulado::Fallo::RespuestaTardia);
        gestor().LanzarTarea(i);
        ASSERT_TRUE(esperar([this, i] {
            return !lento->recibidos().isEmpty() && estado(i) == EstadoDeTarea::Transfiriendo;
        }));
    }
    std::unique_ptr<DispositivoSimulado> equipo;
    std::unique_ptr<DispositivoSimulado> lento;
};

TEST_F(Control, TerminatorQuitaYDetiene)
{
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_EQ(nueva(2, 7), 0);
    ASSERT_EQ(nueva(1, 6), 0);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Terminada; }));
    transfiriendo(1);

    gestor().terminator();
    ASSERT_EQ(NumTareas(), 1);
    EXPECT_EQ(tarea(0).Tarea, 7);
    EXPECT_EQ(estado(0), EstadoDeTarea::Detenida);
    EXPECT_EQ(canal(1), EstadoDeCanal::Detener);
    // The answer that still comes changes nothing.
    ASSERT_TRUE(esperar([this] { return lento->acks() >= 1; }, 4000));
    EXPECT_EQ(estado(0), EstadoDeTarea::Detenida);

    gestor().CambioAModo(true);
    ASSERT_TRUE(
        ticsHasta([this] { return NumTareas() == 0 && canal(1) == EstadoDeCanal::Libre; }, 20));
}

TEST_F(Control, RetenerReanudarYDetener)
{
    ASSERT_EQ(nueva(2, 7), 0);
    ASSERT_EQ(nueva(2, 6), 0);
    transfiriendo(0);
    gestor().AbortarTarea(0); // a running task must be stopped first
    EXPECT_EQ(NumTareas(), 2);
    gestor().PausarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Retenida; }, 4000));
    EXPECT_EQ(lento->recibidos().size(), 1);

    gestor().LanzarTarea(0); // resumes
    EXPECT_EQ(estado(0), EstadoDeTarea::Transfiriendo);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Terminada; }, 4000));

    // Held, then stopped: the link stays open for the next task.
    transfiriendo(1);
    gestor().PausarTarea(1);
    ASSERT_TRUE(esperar([this] { return estado(1) == EstadoDeTarea::Retenida; }, 4000));
    gestor().DetenerTarea(1);
    EXPECT_EQ(estado(1), EstadoDeTarea::Detenida);
    EXPECT_EQ(canal(1), EstadoDeCanal::Inactivo);
    EXPECT_EQ(gestor().UsoCanales()[1].IdTarea, -1);
}

TEST_F(Control, AbortarInterrumpida)
{
    equipo->responder(10, {{0, 10, "ERR02"}});
    equipo->responderCon(10, {});
    ASSERT_EQ(nueva(1, 7), 0);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(tarea(0).CodError, 102);
    gestor().AbortarTarea(0);
    EXPECT_EQ(NumTareas(), 0);
    EXPECT_EQ(canal(0), EstadoDeCanal::Inactivo) << "the line is still up";
}

} // namespace
