// The set-up wizard's exploration of the serial ports: its frames and the
// readers of the answers, then whole explorations over pseudo-terminals
// against the scripted Hayes modem and the simulated device as scale groups.

#include "BancoAsistente.h"
#include "Glob740AjustesComm.h"
#include "TramaKLD.h"
#include "TramaTorva.h"

#include <gtest/gtest.h>

using E = ExploracionPuertos;

namespace {

const QByteArray STX(1, 2);
const QByteArray ETX(1, 3);
const QByteArray ACK(1, 6);
const QByteArray NAK(1, 21);
const QByteArray CR(1, 13);

// An answer to the KLD probe as a group sends it, its check off by `error`.
QByteArray respuestaKLD(const QByteArray &sumados, int error = 0)
{
    int s = 0;
    for (char c : sumados)
        s += static_cast<unsigned char>(c);
    return ACK + STX + sumados + QByteArray::number((s + error) % 100).rightJustified(2, '0') + ETX;
}

using Grupos = QList<QList<bool>>;

class PorDireccionPC : public ::testing::Test
{
protected:
    qint16 anterior = GLOB740::DireccionPC;
    void SetUp() override { GLOB740::DireccionPC = 0; }
    void TearDown() override { GLOB740::DireccionPC = anterior; }
};

} // namespace

TEST_F(PorDireccionPC, FramesOfTheProbes)
{
    int s = 4;
    EXPECT_EQ(E::TramaKLD(0, s, 0, 570), STX + "05V0057039" + ETX);
    EXPECT_EQ(s, 5);
    s = 99;
    EXPECT_EQ(E::TramaKLD(10, s, 0, 570).mid(1, 3), "00A");
    EXPECT_EQ(s, 0);
    EXPECT_EQ(E::TramaKLD(20, s, 0, 570).mid(3, 1), "K");

    s = 4;
    EXPECT_EQ(E::TramaTORVA(1, s, 72), STX + "00010548" + ETX + "B2" + CR);
    EXPECT_EQ(s, 5);
    // Fields summing to a multiple of 256: the check is "00", not "100".
    s = 182;
    EXPECT_EQ(E::TramaTORVA(1, s, 72), STX + "0001B748" + ETX + "00" + CR);
    s = 255;
    EXPECT_EQ(E::TramaTORVA(1, s, 6).mid(5, 2), "00");
}

TEST(LeerRespuestaKLD, AnswersReadAndRefused)
{
    struct Caso
    {
        QByteArray respuesta;
        bool valida;
        int direccion;
        QByteArray dat;
    };
    const Caso casos[] = {
        {respuestaKLD("05A00570"
                      "1011"),
         true,
         10,
         "1011"},
        {respuestaKLD("05V00570"
                      "1"),
         true,
         0,
         "1"},
        {respuestaKLD("0590057011"), true, 9, "11"},
        {respuestaKLD("05K00570"), true, 20, ""}, // 13 characters: no data
        {respuestaKLD("05U005701"), true, 30, "1"},
        {respuestaKLD("05Z005701"), true, 0, "1"},           // "W" to "Z" have no number
        {respuestaKLD("05A005701", 1), false, 0, {}},        // wrong check
        {respuestaKLD("05A005701").mid(1), false, 0, {}},    // no ACK ahead
        {respuestaKLD("05A015701"), false, 0, {}},           // device number not "00"
        {respuestaKLD("05a005701"), false, 0, {}},           // lower case address
        {respuestaKLD("05000570"), false, 0, {}},            // address "0"
        {respuestaKLD("05A00570") + "x", false, 0, {}},      // text after ETX
        {respuestaKLD("05A00570").chopped(1), false, 0, {}}, // no ETX
    };
    for (const Caso &c : casos) {
        const auto r = E::LeerRespuestaKLD(c.respuesta);
        EXPECT_EQ(r.has_value(), c.valida) << ::testing::PrintToString(c.respuesta);
        if (r && c.valida) {
            EXPECT_EQ(r->direccion, c.direccion) << ::testing::PrintToString(c.respuesta);
            EXPECT_EQ(r->codigo, 570);
            EXPECT_EQ(r->dat, c.dat);
        }
    }
}

TEST(LeerRespuestaTORVA, AnswersReadAndRefused)
{
    const QByteArray presentes = TramaTorva::Construir(5, 0, 9, TramaTorva::Carga(-1, 7, "0110"));
    const auto r = E::LeerRespuestaTORVA(presentes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->origen, 5);
    EXPECT_EQ(r->comando, 7);
    EXPECT_EQ(r->dat, "0110");

    const QByteArray acuse = TramaTorva::Acuse(5, 0, 9); // 13 characters
    ASSERT_EQ(acuse.size(), 13);
    ASSERT_TRUE(E::LeerRespuestaTORVA(acuse));
    EXPECT_EQ(E::LeerRespuestaTORVA(acuse)->dat, "");

    QByteArray checkMalo = presentes;
    checkMalo[checkMalo.size() - 2] = checkMalo.at(checkMalo.size() - 2) == '0' ? '1' : '0';
    QByteArray minusculas = STX + "0500090a" + ETX + "00" + CR;
    for (const QByteArray &mala : {checkMalo, minusculas, presentes.chopped(1), CR + presentes})
        EXPECT_FALSE(E::LeerRespuestaTORVA(mala)) << ::testing::PrintToString(mala);
}

TEST(ListaPresentes, OneEntryPerMark)
{
    EXPECT_EQ(E::ListaPresentes("0110"), (QList<bool>{false, true, true, false}));
    EXPECT_EQ(E::ListaPresentes("1x1"), (QList<bool>{true, false, true}));
    EXPECT_TRUE(E::ListaPresentes("").isEmpty());
}

// --- Whole explorations ------------------------------------------------------------

TEST(Exploracion, PortsThatDoNotOpenAreSkippedAndCtsLowSendsNothing)
{
    BancoAsistente b;
    Pty pty;
    b.conectar(2, pty);
    b.sinCTS(2);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->Fase(), 2);
    EXPECT_EQ(b.e->EstadoPuerto(1), E::NoAbierto);
    EXPECT_EQ(b.e->EstadoPuerto(2), E::Desenchufado);
    EXPECT_EQ(b.e->EstadoPuerto(3), E::NoAbierto);
    EXPECT_TRUE(pty.recibido().isEmpty());
    EXPECT_FALSE(b.linea->abierta());
    EXPECT_EQ(
        b.dibujo.llamadas(),
        (QStringList{
            "LimpiarTopologia", "DibujarCanal(2)", "DibujarEstado(2,1,[])", "ResumirExploracion"}));
    EXPECT_TRUE(b.e->Resultado());
}

TEST(Exploracion, AHayesModem)
{
    BancoAsistente b;
    ModemHayes modem;
    b.conectar(1, modem.pty());
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->EstadoPuerto(1), E::Modem);
    EXPECT_EQ(modem.comandos(), (QByteArrayList{"AT&FE0V0Q0Y1L3", "AT&FE0V0Q0Y1L3", "AT"}));
    EXPECT_EQ(b.dibujo.llamadas().mid(1, 3),
              (QStringList{"DibujarCanal(1)", "DibujarEstado(1,3,[])", "DibujarEstado(1,3,[])"}));
    EXPECT_GT(b.dibujo.parpadeos, 0); // the modem blinks while it is tried
}

TEST(Exploracion, AModemSilentAfterItsInitialisationIsNothingRecognisedAfter500ms)
{
    BancoAsistente b;
    ModemHayes modem;
    modem.responder("AT", "");
    b.conectar(1, modem.pty());
    b.e->FijarFase(1);
    ASSERT_TRUE(b.hasta([&] { return b.e->Paso() == 4; }));
    const qint64 t0 = b.reloj.ahora;
    ASSERT_TRUE(b.hasta([&] { return b.e->Paso() != 4; }));
    EXPECT_EQ(b.reloj.ahora - t0, 500);
    EXPECT_EQ(b.e->EstadoPuerto(1), E::Desconocido);
    EXPECT_EQ(b.dibujo.llamadas().last(), "DibujarEstado(1,2,[])");
    EXPECT_EQ(modem.comandos().last(), "AT");
}

TEST(Exploracion, KldGroupsOnOneLineAndAGroupAtTheLastAddress)
{
    BancoAsistente b;
    DispositivoSimulado linea1(DispositivoSimulado::KLD);
    ASSERT_TRUE(linea1.enPty());
    linea1.grupo(0, "1");
    linea1.grupo(3, ""); // an answer without a presence text
    linea1.grupo(5, "0110");
    b.conectar(1, linea1);
    DispositivoSimulado linea2(DispositivoSimulado::KLD);
    ASSERT_TRUE(linea2.enPty());
    linea2.grupo(20, "11");
    b.conectar(2, linea2);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->EstadoPuerto(1), E::GruposKLD);
    EXPECT_EQ(b.e->GruposPuerto(1), (Grupos{{true}, {}, {false, true, true, false}}));
    EXPECT_EQ(b.e->DireccionesPuerto(1), (QList<int>{0, 3, 5}));
    EXPECT_EQ(linea1.acks(), 3);
    // Every address asked once; the TORVA scan never ran (the CRs are the
    // two modem initialisations').
    EXPECT_EQ(linea1.pty()->recibido().count(ETX), 21);
    EXPECT_EQ(linea1.pty()->recibido().count('\r'), 2);

    const QStringList l = b.dibujo.llamadas();
    const QStringList esperadas{
        "DibujarCanal(1)",
        "DibujarEstado(1,3,[])",
        "DibujarEstado(1,4,[])",
        "DibujarEstado(1,4,[1])",
        "MostrarDireccion(1,0,V)",
        "DibujarEstado(1,4,[1,])",
        "DibujarGrupoAdicional(1,1)",
        "DibujarBalanzasAdicional(1,1,4,[1,])",
        "MostrarDireccion(1,1,3)",
        "DibujarEstado(1,4,[1,,0110])",
        "DibujarGrupoAdicional(1,2)",
        "DibujarBalanzasAdicional(1,2,4,[1,,0110])",
        "MostrarDireccion(1,2,5)",
        "DibujarCanal(2)",
    };
    EXPECT_EQ(l.mid(1, esperadas.size()), esperadas);

    EXPECT_EQ(b.e->EstadoPuerto(2), E::GruposKLD);
    EXPECT_EQ(b.e->GruposPuerto(2), (Grupos{{true, true}}));
    EXPECT_EQ(b.e->DireccionesPuerto(2), (QList<int>{20}));
    EXPECT_TRUE(l.contains("MostrarDireccion(2,0,20)"));
    // After the group at 20 no time-out is waited for: ports 3 and 4 (which
    // do not open) and the summary take one tick each.
    EXPECT_EQ(b.dibujo.cuando("DibujarCanal(3)"), -1);
    EXPECT_EQ(b.dibujo.cuando("ResumirExploracion") - b.dibujo.cuando("MostrarDireccion(2,0,20)"),
              4 * E::IntervaloDispatch);
}

TEST(Exploracion, ADamagedAnswerIsRefusedAndItsRepetitionTaken)
{
    BancoAsistente b;
    DispositivoSimulado d(DispositivoSimulado::KLD);
    ASSERT_TRUE(d.enPty());
    d.setEsperaACK(30);
    d.grupo(2, "101");
    d.inyectar(DispositivoSimulado::Fallo::CheckMalo);
    b.conectar(1, d);
    ASSERT_TRUE(b.explorar());

    EXPECT_TRUE(d.pty()->recibido().contains(NAK));
    EXPECT_EQ(b.e->GruposPuerto(1), (Grupos{{true, false, true}}));
    EXPECT_EQ(b.e->DireccionesPuerto(1), (QList<int>{2}));
}

TEST(Exploracion, AnAnswerFromAnotherAddressIsAcknowledgedAndIgnored)
{
    BancoAsistente b;
    // Without groups the device answers every probe from address 0, as
    // far as its own frame pattern goes (addresses 0 to 15).
    DispositivoSimulado d(DispositivoSimulado::KLD);
    ASSERT_TRUE(d.enPty());
    d.responder(570, {{0, 570, "1"}});
    b.conectar(1, d);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->DireccionesPuerto(1), (QList<int>{0}));
    EXPECT_EQ(d.tramas().size(), 16);
    EXPECT_EQ(d.acks(), 16);
}

TEST(Exploracion, OfTwoAnswersInOneReceiveOnlyTheFirstIsRead)
{
    BancoAsistente b;
    Pty pty;
    b.conectar(1, pty);
    b.e->FijarFase(1);
    ASSERT_TRUE(b.hasta([&] { return b.e->Paso() == 5; }));
    const QByteArray primera = respuestaKLD("01V005701");
    const QByteArray segunda = respuestaKLD("02100570");
    pty.tomar();
    pty.escribir(primera + segunda);
    ASSERT_TRUE(esperarHasta([&] { return !b.e->GruposPuerto(1).isEmpty(); }, 5000));
    EXPECT_EQ(b.e->Recibido(), segunda);
    ASSERT_TRUE(pty.esperarBytes(1, 5000));
    EXPECT_EQ(pty.tomar(), ACK);

    // The next receive reads it: a valid answer from address 1, acknowledged.
    pty.escribir("x");
    ASSERT_TRUE(pty.esperarBytes(1, 5000));
    EXPECT_EQ(pty.tomar(), ACK);
    EXPECT_EQ(b.e->Recibido(), "x");
    EXPECT_EQ(b.e->DireccionesPuerto(1), (QList<int>{0}));
}

TEST(Exploracion, TheTorvaExchangeGivesOneGroup)
{
    BancoAsistente b;
    DispositivoSimulado d(DispositivoSimulado::TORVA);
    ASSERT_TRUE(d.enPty());
    d.setDireccion(30); // its own station address is never probed
    d.grupo(4, "0110");
    b.conectar(3, d);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->EstadoPuerto(3), E::GruposTorva);
    EXPECT_EQ(b.e->GruposPuerto(3), (Grupos{{false, true, true, false}}));
    EXPECT_EQ(b.e->DireccionesPuerto(3), (QList<int>{4}));
    EXPECT_TRUE(b.dibujo.llamadas().contains("MostrarDireccion(3,0,4)"));
    // The probe, its more-time frame and its presence frame acknowledged.
    EXPECT_EQ(d.acks(), 2);
    // Addresses 1 to 20 probed, each probe followed by one more CR; the two
    // modem initialisations and the two acknowledgements end in CR too.
    const QByteArray r = d.pty()->recibido();
    const qsizetype torva = r.indexOf(STX + "0001");
    ASSERT_GE(torva, 0);
    EXPECT_EQ(r.mid(torva + 7, 2), "48");
    EXPECT_EQ(r.count(STX + "0014"), 1);
    EXPECT_EQ(r.count(STX + "0015"), 0);
    EXPECT_EQ(r.count('\r'), 2 + 2 * 20 + 2);
}

TEST(Exploracion, ATorvaExchangeBrokenAfterItsAcknowledgementDropsThePort)
{
    BancoAsistente b;
    DispositivoSimulado d(DispositivoSimulado::TORVA);
    ASSERT_TRUE(d.enPty());
    d.grupo(1, "11");
    d.setDireccion(2); // acknowledges the probe and says nothing more
    b.conectar(1, d);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->EstadoPuerto(1), E::Desconocido);
    EXPECT_TRUE(b.e->GruposPuerto(1).isEmpty());
    EXPECT_EQ(b.e->DireccionesPuerto(1), (QList<int>{1}));
    EXPECT_TRUE(b.dibujo.llamadas().contains("MostrarDireccion(1,0,1)"));
    EXPECT_EQ(b.dibujo.llamadas().at(b.dibujo.llamadas().indexOf("ResumirExploracion") - 1),
              "DibujarEstado(1,2,[])");
}

TEST(Exploracion, SomethingThatNeverAnswersIsNothingRecognised)
{
    BancoAsistente b;
    Pty pty;
    b.conectar(4, pty);
    ASSERT_TRUE(b.explorar());

    EXPECT_EQ(b.e->EstadoPuerto(4), E::Desconocido);
    // Two modem initialisations, 21 KLD probes, 20 TORVA probes.
    const QByteArray r = pty.recibido();
    EXPECT_EQ(r.count("AT&FE0V0Q0Y1L3\r"), 2);
    EXPECT_EQ(r.count(ETX), 21 + 20);
}
