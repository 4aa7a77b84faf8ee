#pragma once
// The manager's test bench: a database in a temporary folder with groups
// made to measure, a small totals store behind the manager's GESTTOT calls,
// a watcher that records what it is told, and the manager on a tick the test
// steps by hand.

#include "CarpetaPrueba.h"
#include "CommSocket.h"
#include "DispositivoSimulado.h"
#include "GestComm.h"
#include "Guion.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <optional>

// A tick that never fires by itself: tests call GestComm::Tick().
class TicManual : public TemporizadorEnlace
{
public:
    void setInterval(int ms) override { intervalo = ms; }
    int interval() const override { return intervalo; }
    void start() override { activo = true; }
    void stop() override { activo = false; }
    bool isActive() const override { return activo; }

private:
    int intervalo = 0;
    bool activo = false;
};

class Vigilante : public VigilanteIf
{
public:
    struct Informe
    {
        bool problema;
        int tsk, dno, err, stus;
    };
    QList<Informe> informes;

    void InformeRetry(int &tsk, int &dno, int &err, qint32 &, int stus) override
    {
        informes.append({false, tsk, dno, err, stus});
    }
    void InformeProblema(int &tsk, int &dno, int &err, qint32 &, int stus) override
    {
        informes.append({true, tsk, dno, err, stus});
    }
    int retries() const;
    int problemas() const;
};

class BaseComm : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A group: code, type, mode, telef, channel (Null where left invalid),
    // and its devices' addresses.
    void grupo(int codigo,
               int tipo,
               int remoto,
               const QVariant &telef,
               const QVariant &canal,
               const QList<int> &equipos = {0});
    // A simulated device for a new group `codigo` of type 1 on channel n,
    // reached by via ("pty", "servidor", "modem" or "conector"), answering
    // the date and the zeroings with an empty record of the same code.
    std::unique_ptr<DispositivoSimulado> equipo(int codigo, int n, const char *via);
    // A connector link name no other test process uses.
    static QString nombreConector();

    // The group's Sesiones row.
    void sesion(int codigo, const QVariant &pzero, const QVariant &htPlu, bool ssPlu);
    QVariant valor(const QString &sql, const QVariantList &param = {});

    // The line to d drops at the next frame d receives: the link's wait for
    // the acknowledgement that will not come, which runs out four times
    // before the task fails, is short until the line is back
    // (reponerLinea).
    void caerLinea(DispositivoSimulado &d);
    void reponerLinea(DispositivoSimulado &d);
    static constexpr int EsperaACKCaida = 50;

    // The manager, made anew.
    GestComm &gestor();
    void rehacer();

    // Queues a task and returns res.
    int nueva(int dno, int kind, const QVariant &toos = {});
    const TareaCom &tarea(int i) { return gestor().Tareas().at(i); }
    EstadoDeTarea estado(int i) { return tarea(i).Situacion; }
    EstadoDeCanal canal(int k) { return gestor().UsoCanales().at(k).EstadoCanal; }

    // One tick, then the event loop for a moment so links and devices act.
    static constexpr int PausaTic = 30;
    void tic(int ms = PausaTic);
    // Ticks until cond holds (true) or n ticks passed (false). While the only
    // thing under way is the count of ticks before a dropped link is opened
    // again (and every simulated device is quiet), the ticks of the count
    // follow one another without the pause.
    bool ticsHasta(const std::function<bool()> &cond, int n = 200);
    bool esperar(const std::function<bool()> &cond, int ms = 5000);

private:
    // Ticks at the usual pace at the start of a reconnection wait.
    static constexpr int TicsAlPaso = 3;
    void tick();
    bool soloCuentaAtras() const;
    QList<int> ticsReconexion;       // by channel: ticks so far in its reconnection wait
    std::optional<qint32> esperaACK; // the acknowledgement wait while a line is down

protected:
    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
    std::unique_ptr<GestComm> m_gestor;
    Vigilante vigilante;
    QTimer latido; // keeps the event loop waking during bounded waits
    const qint64 esperaRepeticion = combzIP::EsperaRepeticion;
    const int esperaAsentado = CommSocket::EsperaAsentado;
};
