// What the conversation does when things go astray: data left open, a link
// and the queue that disagree, a database error under a callback.

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Glob740Base.h"
#include "Glob740Comm.h"
#include "TotalesCom.h"

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;

namespace {

class Conversacion : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        equipo = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(equipo->enServidor());
        grupo(1, 1, 3, equipo->prepararCanal(1), QVariant());
        for (int tk : {10, 910, 915})
            equipo->responderCon(tk, [](const Registro &r) {
                return QList<Registro>{{0, r.tk, {}}};
            });
    }
    std::unique_ptr<DispositivoSimulado> equipo;
};

// A reception holds its selection and its totals table; a stop releases them.
TEST_F(Conversacion, DatosCerradosAlSalir)
{
    gestor().CambioAModo(false);
    const int antes = GLOB740::TablasAbiertas;
    ASSERT_EQ(nueva(1, 18), 0);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Transfiriendo; }));
    EXPECT_EQ(GLOB740::TablasAbiertas, antes + 2);
    gestor().DetenerTarea(0);
    gestor().CambioAModo(true);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 10));
    EXPECT_EQ(GLOB740::TablasAbiertas, antes);
}

// The task left the queue while its link was opening: the link is closed
// when it opens, and the channel freed.
TEST_F(Conversacion, EnlaceSinTarea)
{
    equipo->servidor()->retrasar(300);
    gestor().CambioAModo(false);
    ASSERT_EQ(nueva(1, 7), 0);
    gestor().LanzarTarea(0);
    ASSERT_EQ(estado(0), EstadoDeTarea::Conectando);
    gestor().QuitarTarea(0);
    ASSERT_TRUE(esperar([this] { return canal(0) == EstadoDeCanal::Libre; }));
    EXPECT_EQ(gestor().UsoCanales()[0].IdTarea, -1);
    EXPECT_TRUE(equipo->recibidos().isEmpty());
    // Callbacks for a channel without a task change nothing.
    gestor().EnvioKLD_Evento(0, 0, 10, QByteArray("ERR01"), 0);
    gestor().Cerrar_Evento(2, 0);
    EXPECT_EQ(canal(0), EstadoDeCanal::Libre);
}

// A database error while the task ends stops it as interrupted, with its own
// code, instead of leaving the callback.
TEST_F(Conversacion, ErrorDeBaseDatos)
{
    TotalesCom::Totales().AnotarSesion = [](int, int) {
        throw ErrorBD(ErrorBD::BloqueadoPorOtraMaquina, u"bloqueado"_s);
    };
    gestor().CambioAModo(false);
    ASSERT_EQ(nueva(1, 6), 0);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(tarea(0).CodError, GestComm::ErrorBaseDatos);
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    EXPECT_EQ(gestor().s_espe().celda(0, ModeloTareas::ColTraza), u"** CERO **"_s);
    EXPECT_EQ(gestor().s_espe().celda(0, ModeloTareas::ColAvance), u"1"_s);
    QString titulo, texto, causa;
    GLOB740::TextoErrorComm(tarea(0).CodError, titulo, texto, causa);
    EXPECT_EQ(texto, u"Error de la base de datos durante la transferencia"_s);
}

} // namespace
