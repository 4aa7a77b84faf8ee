// The scheduler's decisions over a queue and a channel table, with no link,
// manager or tick.

#include "PlanComm.h"

#include "Glob740AjustesComm.h"
#include "combzIP.h"

#include <gtest/gtest.h>

namespace {

class Plan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Channels 1 and 2 reach device servers, 3 a modem, 4 a serial line.
        for (std::size_t n = 1; n <= 4; ++n)
            GLOB740::Canales[n].Device = std::array<qint16, 4>{3, 3, 1, 2}[n - 1];
        GLOB740::ReintentosManual = 2;
    }
    void TearDown() override
    {
        GLOB740::Canales = m_canalesAntes;
        GLOB740::ReintentosManual = m_reintentosAntes;
    }

    TareaCom &nueva(int remoto, const QString &telefono)
    {
        TareaCom t;
        t.Tarea = 7;
        t.Remoto = remoto;
        t.Telefono = telefono;
        return cola[cola.Anadir(std::move(t), QString())];
    }
    void libres()
    {
        canales = QList<UsoCanal>(4);
        telef = QStringList(4);
        for (UsoCanal &u : canales)
            u.EstadoCanal = EstadoDeCanal::Libre;
    }

    ColaTareas cola;
    QList<UsoCanal> canales;
    QStringList telef;
    PlanComm plan{cola, canales, telef};

private:
    const std::array<GLOB740::CanalCom, 5> m_canalesAntes = GLOB740::Canales;
    const qint16 m_reintentosAntes = GLOB740::ReintentosManual;
};

} // namespace

// The manual limit, or the watcher's once there is one; a watcher has an
// interrupted task resumed at once, a failed connection after the wait.
TEST_F(Plan, ReintentosYSuLimite)
{
    TareaCom t;
    t.FallosConexion = 2;
    EXPECT_FALSE(plan.ReintentosAgotados(t));
    t.FallosConexion = 3;
    EXPECT_TRUE(plan.ReintentosAgotados(t));
    t.FallosConexion = 0;
    t.FallosTransfer = 3;
    EXPECT_TRUE(plan.ReintentosAgotados(t));
    t.Situacion = EstadoDeTarea::Interrumpida;
    EXPECT_FALSE(plan.ReintentoEnSeguida(t));

    plan.Vigilar(5, true);
    EXPECT_TRUE(plan.HayVigilante());
    EXPECT_TRUE(plan.BorrarFallidas());
    EXPECT_FALSE(plan.ReintentosAgotados(t));
    t.FallosTransfer = 6;
    EXPECT_TRUE(plan.ReintentosAgotados(t));
    EXPECT_TRUE(plan.ReintentoEnSeguida(t));
    t.Situacion = EstadoDeTarea::FalloConexion;
    EXPECT_FALSE(plan.ReintentoEnSeguida(t));
}

// A device server takes one connection at a time: an idle link to the very
// name serves the task, another serial port of the same server held by a
// live task makes it wait, and one held by a task that will not be tried
// again does not.
TEST_F(Plan, CanalDeUnServidor)
{
    libres();
    const QString puerto1 = QStringLiteral("10.0.0.5:4001,1");
    const QString puerto2 = QStringLiteral("10.0.0.5:4001,2");
    TareaCom &t = nueva(3, puerto1);
    EXPECT_EQ(plan.CanalParaDestino(t), 0) << "the first free channel of its kind";

    canales[1].EstadoCanal = EstadoDeCanal::Inactivo;
    telef[1] = puerto1;
    EXPECT_EQ(plan.CanalParaDestino(t), 1) << "the idle link to its name";

    libres();
    TareaCom &otra = nueva(3, puerto2);
    otra.Situacion = EstadoDeTarea::Transfiriendo;
    canales[0].EstadoCanal = EstadoDeCanal::Ocupado;
    canales[0].IdTarea = otra.Id;
    telef[0] = puerto2;
    EXPECT_EQ(plan.CanalParaDestino(cola[0]), -1) << "the server is busy";
    EXPECT_EQ(plan.CanalParaDestino(nueva(3, QStringLiteral("10.0.0.6:4001,1"))), 1)
        << "another server";
    EXPECT_EQ(plan.CanalParaDestino(nueva(3, QStringLiteral("10.0.0.5:4002,1"))), 1)
        << "another port of that host";

    cola[1].Situacion = EstadoDeTarea::FalloConexion;
    cola[1].FallosConexion = 3;
    EXPECT_EQ(plan.CanalParaDestino(cola[0]), 1) << "retries spent: not waited for";
    cola[1].FallosConexion = 1;
    EXPECT_EQ(plan.CanalParaDestino(cola[0]), -1);
    cola[1].CodError = combzIP::Interrumpida;
    EXPECT_EQ(plan.CanalParaDestino(cola[0]), 1) << "interrupted on purpose";

    EXPECT_EQ(plan.CanalParaDestino(nueva(1, QStringLiteral("912345678"))), 2) << "a modem";
}

TEST_F(Plan, SinCanal)
{
    const struct
    {
        const char *nombre;
        int remoto, canal;
        bool sinCanal;
    } casos[] = {
        {"a modem channel is set", 1, 0, false},
        {"a device-server channel is set", 3, 0, false},
        {"its serial channel", 2, 3, false},
        {"a serial group on a server channel", 2, 0, true},
        {"a serial channel out of range", 2, 4, true},
        {"a connector link", 4, 0, false},
        {"no connection kind", 0, 0, true},
    };
    for (const auto &c : casos) {
        TareaCom t;
        t.Remoto = c.remoto;
        t.NumCanal = c.canal;
        EXPECT_EQ(PlanComm::SinCanal(t), c.sinCanal) << c.nombre;
    }
    GLOB740::Canales[3].Device = 2;
    TareaCom modem;
    modem.Remoto = 1;
    EXPECT_TRUE(PlanComm::SinCanal(modem)) << "no modem channel";
}
