// Links end to end: the link object over each real carrier (a serial line on
// a pseudo-terminal, a dialled modem, a serial device server on loopback TCP,
// a connector link) to the simulated device, with faults on the line.

#include "BancoEnlace.h"
#include "CommSocket.h"
#include "CrearPortador.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "PortadorCanal.h"
#include "PuertoSerie.h"
#include "Temporizador.h"
#include "Tundal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;

namespace {

// Carrier between the link and the simulated device. The value decides how preparar sets up the
// device's end and which slot the link takes, and through nombreVia it also becomes part of the
// test names.
enum class Via { Serie, Modem, Servidor, Conector };

const char *nombreVia(Via via)
{
    // With no default label, a compiler that warns about unhandled enumerators points here when a
    // carrier is added. The return after the switch only serves values outside the list.
    switch (via) {
    case Via::Serie:
        return "Serie";
    case Via::Modem:
        return "Modem";
    case Via::Servidor:
        return "Servidor";
    case Via::Conector:
        return "Conector";
    }
    return "";
}

// The serial port of a real modem: data through the pseudo-terminal, the
// carrier detect input from the scripted modem (pseudo-terminals have none).
class LineaModem : public LineaSerie
{
public:
    explicit LineaModem(ModemHayes &m)
        : modem(m)
    {
        // Both connections join signal to signal: received data is passed on from the
        // pseudo-terminal, carrier changes from the scripted modem. Whoever holds this line sees
        // one LineaSerie and cannot tell the two sources apart.
        connect(&puerto, &LineaSerie::llegada, this, &LineaSerie::llegada);
        connect(&modem, &ModemHayes::cambioPortadora, this, &LineaSerie::cambioCD);
    }
    bool abrir(const QString &d, const AjustesSerie &a) override { return puerto.abrir(d, a); }
    void cerrar() override { puerto.cerrar(); }
    bool abierta() const override { return puerto.abierta(); }
    bool ajustar(const AjustesSerie &a) override { return puerto.ajustar(a); }
    void setDTR(bool v) override { puerto.setDTR(v); }
    void setRTS(bool v) override { puerto.setRTS(v); }
    // CTS and DSR are fixed high, so the modem counts as present and ready throughout a test.
    // Carrier detect is the one input that can change.
    bool CTS() const override { return true; }
    bool DSR() const override { return true; }
    bool CD() const override { return modem.portadora(); }
    void escribir(const QByteArray &d) override { puerto.escribir(d); }
    QByteArray leer() override { return puerto.leer(); }
    void descartarEntrada() override { puerto.descartarEntrada(); }

private:
    PuertoSerie puerto;
    // Not owned: the modem belongs to the simulated device. The link that holds this line must
    // therefore be gone before the device is destroyed, an order that TearDown and the loops over
    // cases keep.
    ModemHayes &modem;
};

// Shared bench for one link and one device. A test calls preparar, scripts answers or faults on
// equipo, calls abrir, then drives enlace and compares each callback through siguiente. Callbacks
// gather in amo.log in order of arrival, so one left unread turns up in the next comparison.
class Extremo : public ::testing::Test
{
protected:
    AmoGrabador amo;
    std::unique_ptr<DispositivoSimulado> equipo;
    // A closed link deletes itself, so the test holds a guarded pointer. It turning null is how
    // cerrar and the failure tests know that the link has unloaded.
    QPointer<combzIP> enlace;
    // Index of the link in GLOB740::Enlaces and the number its callbacks carry. The channel's
    // settings sit one higher, at GLOB740::Canales[can + 1].
    int can = 0;
    QString tel;
    // Keeps the event loop waking, so a bounded wait ends on time even when
    // nothing else happens.
    QTimer latido;

    void SetUp() override
    {
        latido.start(20);
        MAIN7401::PonerValoresPorDefecto();
        // Five empty slots, indexes 0 to 4, just enough for the connector's slot 4. The new list
        // also drops whatever an earlier test left registered.
        GLOB740::Enlaces = QList<QPointer<combzIP>>(5);
        // Tests that let transmissions run out lower this to 200 before they call preparar, which
        // keeps several unacknowledged sends short.
        GLOB740::TiempoACK = 1000;
        GLOB740::TiempoLimite = 3000;
    }
    void TearDown() override
    {
        // The link goes first because over a modem its line refers to an object inside equipo. If
        // the link has already unloaded itself the pointer is null, and deleting null does
        // nothing.
        delete enlace.data();
        equipo.reset();
        // Objects given to deleteLater wait for an event loop, and none runs between tests.
        // Delivering those events here keeps them from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The device at the far end of `via`, and a link ready to open it.
    void preparar(Via via, DispositivoSimulado::Protocolo protocolo = DispositivoSimulado::KLD)
    {
        equipo = std::make_unique<DispositivoSimulado>(protocolo);
        bool ok = false;
        switch (via) {
        case Via::Serie:
            ok = equipo->enPty();
            break;
        case Via::Modem:
            ok = equipo->trasModem();
            break;
        case Via::Servidor:
            ok = equipo->enServidor();
            break;
        case Via::Conector:
            ok = equipo->comoConector(nombreConector());
            break;
        }
        // A fatal assertion leaves only the function it stands in. If the device cannot be set up,
        // the test body still goes on after preparar, without a new link.
        ASSERT_TRUE(ok);
        // A connector link takes slot 4 and settings entry 5; the other three carriers take slot 1
        // and entry 2. prepararCanal receives the settings index and returns the name to open.
        can = via == Via::Conector ? 4 : 1;
        tel = equipo->prepararCanal(can + 1);
        if (via == Via::Modem) {
            // A modem on a real port reports its carrier.
            DispositivoSimulado *d = equipo.get();
            // The first argument makes the carrier and ignores the number it is given. Ownership
            // is nested: the carrier takes the control, which takes the line. The device is
            // captured as a raw pointer, so equipo must still exist when the link asks for its
            // carrier.
            enlace = new combzIP(
                [d](int) {
                    auto control =
                        std::make_unique<CommSocket>(std::make_unique<LineaModem>(*d->modem()),
                                                     std::make_unique<TemporizadorQt>());
                    return std::make_unique<PortadorCanal>(std::move(control));
                },
                std::make_unique<TemporizadorEnlaceQt>());
        } else {
            enlace = new combzIP; // the carriers the program itself makes
        }
        GLOB740::Enlaces[can] = enlace;
    }

    // The process id keeps test processes running side by side apart, and the counter separates
    // uses within one process. Process 4242 gets "BALANZAS 4242-1", then "BALANZAS 4242-2".
    static QString nombreConector()
    {
        static int n = 0;
        return u"BALANZAS %1-%2"_s.arg(QCoreApplication::applicationPid()).arg(++n);
    }

    // The owner's next callback, as AmoGrabador writes it down.
    QString siguiente(int ms = 10000)
    {
        // The wait ends as soon as a line is there, and the oldest is taken. When time runs out
        // the text "(nothing)" comes back, so a missing callback shows as a readable mismatch; a
        // test that expects silence compares with that text.
        esperarHasta([this] { return !amo.log.isEmpty(); }, ms);
        return amo.log.isEmpty() ? u"(nothing)"_s : amo.log.takeFirst();
    }
    // Fills only the lowest placeholder, leaving a later one for the caller: with can = 1, "Abrir
    // %1 %2" becomes "Abrir 1 %2", and a further arg(4) gives "Abrir 1 4".
    QString linea(const QString &s) const { return s.arg(can); }

    void abrir(TipoEnlace tpo)
    {
        // A return of 0 means only that the open has started. Its outcome comes later as the
        // owner's "Abrir" callback, whose last number is 0 on success.
        ASSERT_EQ(enlace->AbrirEnlace(tpo, can, 0, tel, &amo), 0);
        ASSERT_EQ(siguiente(), linea(u"Abrir %1 0"_s));
    }
    void cerrar()
    {
        // Closing has three stages, checked in order: the call is accepted, the owner hears
        // "Cerrar" with 0, and the link then deletes itself. A test must not use enlace after
        // this.
        EXPECT_EQ(enlace->CerrarEnlace(), 0);
        EXPECT_EQ(siguiente(), linea(u"Cerrar %1 0"_s));
        EXPECT_TRUE(esperarHasta([this] { return enlace.isNull(); }, 2000)) << "the link unloads";
        EXPECT_TRUE(GLOB740::Enlaces[can].isNull());
    }
};

// Readable parameters where CTest lists the cases.
void PrintTo(Via via, std::ostream *os)
{
    *os << nombreVia(via);
}

struct Caso
{
    Via via;
    DispositivoSimulado::Protocolo protocolo;
};

// GoogleTest finds this overload by the argument's type. The text is only for display, so it may
// contain a space, which nombreCaso has to avoid.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << nombreVia(caso.via) << (caso.protocolo == DispositivoSimulado::KLD ? " KLD" : " TORVA");
}

class PorPortador : public Extremo, public ::testing::WithParamInterface<Caso>
{
};

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names must
// differ within a suite. Joining carrier and protocol gives, for example, "SerieKLD".
std::string nombreCaso(const ::testing::TestParamInfo<Caso> &info)
{
    return std::string(nombreVia(info.param.via)) +
           (info.param.protocolo == DispositivoSimulado::KLD ? "KLD" : "TORVA");
}

} // namespace

// Open, three records, two answers, close; the device holds exactly what was
// sent.
TEST_P(PorPortador, ThreeRecordsTwoAnswers)
{
    const Caso caso = GetParam();
    preparar(caso.via, caso.protocolo);
    if (caso.protocolo == DispositivoSimulado::KLD) {
        // The device answers by record code: 100 has no scripted answer, 101 brings one record and
        // 150 brings two. The three requests below go through these cases in turn.
        equipo->responder(101, {{1, 151, "RESPUESTA"}});
        equipo->responder(150, {{1, 151, "UNO"}, {1, 151, "DOS"}});
        abrir(TipoEnlace::GestorKLD);
        enlace->setTimeOut(-1); // the ACK alone completes the first send
        ASSERT_EQ(enlace->Enviar(1, 100, "PLU 1"), 0);
        EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 0"_s));
        // With the time-out back in place the send also waits for the device's record, so the
        // "EnvioKLD" callback now carries the answer.
        enlace->setTimeOut(GLOB740::TiempoLimite);
        ASSERT_EQ(enlace->Enviar(2, 101, "PLU 2"), 0);
        EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 bz=1 tk=151 'RESPUESTA' 0"_s));
        ASSERT_EQ(enlace->Pedir(3, 150, "TOTALES"), 0);
        EXPECT_EQ(siguiente(), linea(u"ReciboKLD %1 bz=1 tk=151 'UNO' 0"_s));
        // Pedir delivers only the first of the two records. The second has to be asked for with
        // RxKLD, which takes the code that was requested, 150, not the 151 that comes back.
        ASSERT_EQ(enlace->RxKLD(0, 150), 0);
        EXPECT_EQ(siguiente(), linea(u"ReciboKLD %1 bz=1 tk=151 'DOS' 0"_s));
        EXPECT_EQ(equipo->recibidos(),
                  (QList<Registro>{{1, 100, "PLU 1"}, {2, 101, "PLU 2"}, {3, 150, "TOTALES"}}));
    } else {
        // Must match the address given to Enviar and RxTORVA below.
        equipo->setDireccion(5);
        equipo->responder(38, {{-1, 40, "UNO"}, {-1, 26, "DOS"}});
        abrir(TipoEnlace::GestorTORVA);
        // A TORVA send completes without data. Even the two records that answer command 38 are
        // fetched afterwards, one RxTORVA each, in the order they were scripted.
        for (auto [tk, dat] : {std::pair{32, "PLU 1"}, {33, "CABECERA"}, {38, "TECLA"}}) {
            ASSERT_EQ(enlace->Enviar(5, tk, dat), 0);
            EXPECT_EQ(siguiente(), linea(u"EnvioTVO %1 0"_s));
        }
        ASSERT_EQ(enlace->RxTORVA(5), 0);
        EXPECT_EQ(siguiente(), linea(u"ReciboTVO %1 tk=40 'UNO' 0"_s));
        ASSERT_EQ(enlace->RxTORVA(5), 0);
        EXPECT_EQ(siguiente(), linea(u"ReciboTVO %1 tk=26 'DOS' 0"_s));
        EXPECT_EQ(equipo->recibidos(),
                  (QList<Registro>{{-1, 32, "PLU 1"}, {-1, 33, "CABECERA"}, {-1, 38, "TECLA"}}));
    }
    EXPECT_TRUE(enlace->Portadora());
    if (caso.via == Via::Servidor) {
        EXPECT_EQ(equipo->servidor()->lineaRecibida(), QByteArray("2,9600,O,7,1\r\n"))
            << "the server's serial port and the channel's settings";
    }
    cerrar();
    // An unread line here would be a callback too many. The count after it shows that closing sent
    // the device no further record.
    EXPECT_TRUE(amo.log.isEmpty()) << amo.log.join(u'\n').toStdString();
    EXPECT_EQ(equipo->recibidos().size(), 3);
}

// Four carriers times two protocols, eight runs in all. A full test name reads
// Extremo/PorPortador.ThreeRecordsTwoAnswers/SerieKLD.
INSTANTIATE_TEST_SUITE_P(Extremo,
                         PorPortador,
                         ::testing::Values(Caso{Via::Serie, DispositivoSimulado::KLD},
                                           Caso{Via::Modem, DispositivoSimulado::KLD},
                                           Caso{Via::Servidor, DispositivoSimulado::KLD},
                                           Caso{Via::Conector, DispositivoSimulado::KLD},
                                           Caso{Via::Serie, DispositivoSimulado::TORVA},
                                           Caso{Via::Modem, DispositivoSimulado::TORVA},
                                           Caso{Via::Servidor, DispositivoSimulado::TORVA},
                                           Caso{Via::Conector, DispositivoSimulado::TORVA}),
                         nombreCaso);

// --- Faults of the device and the line, on a direct serial line ---------------------

// Records of four-digit codes (cash registers) travel without a device
// number in the answer; the link reads them by the code it sent.
TEST_F(Extremo, FourDigitRecordCodes)
{
    preparar(Via::Serie);
    equipo->responder(4003, {{-1, 4003, "00125"}});
    abrir(TipoEnlace::GestorKLD);
    enlace->Enviar(2, 4003, "PLU");
    // bz=-1 means that the answer named no device, although the record was sent to device 2.
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 bz=-1 tk=4003 '00125' 0"_s));
    EXPECT_EQ(equipo->recibidos(), (QList<Registro>{{2, 4003, "PLU"}}));
}

// A sale the device sends on its own reaches the capture window.
TEST_F(Extremo, CaptureLinkTakesTheDevicesOwnRecords)
{
    preparar(Via::Serie);
    abrir(TipoEnlace::Captura);
    // Both sales are sent before either callback is read, so this also checks that they keep their
    // order and that each gets its own acknowledgement.
    equipo->enviar({4, 995, "VENTA 1"});
    equipo->enviar({4, 995, "VENTA 2"});
    EXPECT_EQ(siguiente(), linea(u"ReciboKLD %1 bz=4 tk=995 'VENTA 1' 0"_s));
    EXPECT_EQ(siguiente(), linea(u"ReciboKLD %1 bz=4 tk=995 'VENTA 2' 0"_s));
    EXPECT_TRUE(esperarHasta([this] { return equipo->acks() == 2; }, 2000));
    cerrar();
}

// The device server says "OK" and the device speaks at once: a sale sent in
// the settling time after the answer reaches the capture window at the
// first go (the device would only send it again after 10 s).
TEST_F(Extremo, SaleRightAfterTheDeviceServersAnswerIsKept)
{
    preparar(Via::Servidor);
    // The device's repetition after 10 s lies well beyond the 3 s given to siguiente below. If the
    // first copy were lost, the test would read "(nothing)" and not be rescued by the second.
    equipo->setEsperaACK(10000);
    DispositivoSimulado *d = equipo.get();
    QObject::connect(d->servidor(), &ServidorSerie::lineaLeida, d, [d] {
        d->enviar({4, 995, "VENTA"});
    });
    abrir(TipoEnlace::Captura);
    EXPECT_EQ(siguiente(3000), linea(u"ReciboKLD %1 bz=4 tk=995 'VENTA' 0"_s));
    EXPECT_TRUE(esperarHasta([d] { return d->acks() == 1; }, 2000));
    cerrar();
    EXPECT_TRUE(amo.log.isEmpty()) << amo.log.join(u'\n').toStdString();
}

TEST_F(Extremo, KldFrameNeverAcknowledgedFailsAfterFourTransmissions)
{
    GLOB740::TiempoACK = 200;
    preparar(Via::Serie);
    // One fault for each expected transmission. A fifth would be acknowledged, so error 16
    // together with four frames shows that the link stopped by itself.
    equipo->inyectar(Fallo::SinACK, 4);
    abrir(TipoEnlace::GestorKLD);
    enlace->setTimeOut(-1);
    enlace->Enviar(1, 100, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 16"_s));
    EXPECT_EQ(equipo->tramas().size(), 4);
    EXPECT_TRUE(equipo->recibidos().isEmpty());
}

TEST_F(Extremo, KldAckLostOnceIsCoveredByTheResend)
{
    GLOB740::TiempoACK = 200;
    preparar(Via::Serie);
    // A single fault: the first frame gets no ACK and is not recorded, the second gets both. Hence
    // two frames but one record.
    equipo->inyectar(Fallo::SinACK);
    abrir(TipoEnlace::GestorKLD);
    enlace->setTimeOut(-1);
    enlace->Enviar(1, 100, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 0"_s));
    EXPECT_EQ(equipo->tramas().size(), 2);
    EXPECT_EQ(equipo->recibidos(), (QList<Registro>{{1, 100, "PLU"}}));
}

// The link drops the bad frame unacknowledged; the device's own resend
// brings the answer.
TEST_F(Extremo, KldAnswerWithABadCheckArrivesWithTheDevicesResend)
{
    preparar(Via::Serie);
    equipo->setEsperaACK(200);
    equipo->responder(100, {{1, 101, "BIEN"}});
    equipo->inyectar(Fallo::CheckMalo);
    abrir(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 bz=1 tk=101 'BIEN' 0"_s));
    // One acknowledgement for two copies of the answer shows that the damaged one got none. The
    // single frame at the device shows that the link did not resend its request.
    EXPECT_TRUE(esperarHasta([this] { return equipo->acks() == 1; }, 2000));
    EXPECT_EQ(equipo->tramas().size(), 1);
}

TEST_F(Extremo, KldAnswerTooLateFailsWithTheAnswerTimeOut)
{
    preparar(Via::Serie);
    equipo->responder(100, {{1, 101, "TARDE"}});
    equipo->setRetraso(1500);
    equipo->inyectar(Fallo::RespuestaTardia);
    abrir(TipoEnlace::GestorKLD);
    // The answer comes 1500 ms late against a wait of 300 ms. The frame itself was acknowledged
    // and recorded, so the error is 17, not the 16 of a frame that nobody acknowledged.
    enlace->setTimeOut(300);
    enlace->Enviar(1, 100, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 17"_s));
    EXPECT_EQ(equipo->recibidos().size(), 1);
}

TEST_F(Extremo, NoiseOnTheLineBeforeTheAckIsPassedOver)
{
    preparar(Via::Serie);
    equipo->inyectar(Fallo::Ruido);
    abrir(TipoEnlace::GestorKLD);
    enlace->setTimeOut(-1);
    enlace->Enviar(1, 100, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 0"_s));
    EXPECT_EQ(equipo->tramas().size(), 1) << "no resend was needed";
}

// The device sends its answer twice: the link acknowledges the copy and does
// not hand it on again.
TEST_F(Extremo, KldRecordRepeatedIsHandedOnOnce)
{
    preparar(Via::Serie);
    equipo->responder(150, {{1, 151, "UNO"}});
    equipo->inyectar(Fallo::TramaRepetida);
    abrir(TipoEnlace::GestorKLD);
    enlace->Pedir(1, 150, "TOTALES");
    EXPECT_EQ(siguiente(), linea(u"ReciboKLD %1 bz=1 tk=151 'UNO' 0"_s));
    // Asks for another record so that the link is receiving when the copy arrives. The two
    // acknowledgements are for the original and its copy, and the empty log shows that the copy
    // caused no callback.
    enlace->RxKLD(0, 150);
    EXPECT_TRUE(esperarHasta([this] { return equipo->acks() == 2; }, 5000));
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Repeticion)
        << "it will send its own last frame again";
    EXPECT_TRUE(amo.log.isEmpty()) << amo.log.join(u'\n').toStdString();
    cerrar();
}

TEST_F(Extremo, TorvaFrameNeverAcknowledgedFailsAfterFourTransmissions)
{
    GLOB740::TiempoACK = 200;
    preparar(Via::Serie, DispositivoSimulado::TORVA);
    equipo->inyectar(Fallo::SinACK, 4);
    abrir(TipoEnlace::GestorTORVA);
    enlace->Enviar(1, 32, "PLU");
    // For a TORVA link, running out of transmissions is code 8; the same failure on a KLD link is
    // 16.
    EXPECT_EQ(siguiente(), linea(u"EnvioTVO %1 8"_s));
    EXPECT_EQ(equipo->tramas().size(), 4);
}

TEST_F(Extremo, TorvaCommandRefusedByTheDevice)
{
    preparar(Via::Serie, DispositivoSimulado::TORVA);
    equipo->rechazar(32);
    abrir(TipoEnlace::GestorTORVA);
    enlace->Enviar(1, 32, "PLU");
    EXPECT_EQ(siguiente(), linea(u"EnvioTVO %1 19"_s));
    // The refused command still counts as received: it arrived intact, and the device turned down
    // its content.
    EXPECT_EQ(equipo->recibidos(), (QList<Registro>{{-1, 32, "PLU"}}));
}

// The wait for a record runs out; the wait goes on, so the late record is
// still handed on when it comes.
TEST_F(Extremo, TorvaRecordTooLateReportsTheTimeOutThenTheRecord)
{
    preparar(Via::Serie, DispositivoSimulado::TORVA);
    equipo->responder(77, {{-1, 40, "TARDE"}});
    equipo->setRetraso(800);
    equipo->inyectar(Fallo::RespuestaTardia);
    abrir(TipoEnlace::GestorTORVA);
    enlace->Enviar(1, 77, {});
    EXPECT_EQ(siguiente(), linea(u"EnvioTVO %1 0"_s));
    // Set after the send, so it applies to the wait for the record. The record is delayed by 800
    // ms: error 6 comes first, then the record itself from the same RxTORVA call.
    enlace->setTimeOut(300);
    enlace->RxTORVA(1);
    EXPECT_EQ(siguiente(), linea(u"ReciboTVO %1 6"_s));
    EXPECT_EQ(siguiente(), linea(u"ReciboTVO %1 tk=40 'TARDE' 0"_s));
}

TEST_F(Extremo, TorvaRecordWithABadCheckArrivesWithTheDevicesResend)
{
    preparar(Via::Serie, DispositivoSimulado::TORVA);
    equipo->setEsperaACK(200);
    equipo->responder(77, {{-1, 40, "BIEN"}});
    equipo->inyectar(Fallo::CheckMalo);
    abrir(TipoEnlace::GestorTORVA);
    enlace->Enviar(1, 77, {});
    EXPECT_EQ(siguiente(), linea(u"EnvioTVO %1 0"_s));
    enlace->RxTORVA(1);
    EXPECT_EQ(siguiente(), linea(u"ReciboTVO %1 tk=40 'BIEN' 0"_s));
}

// --- The line drops under a send ------------------------------------------------------

class CaidaDeLinea : public Extremo, public ::testing::WithParamInterface<Via>
{
};

// A channel reports a drop by its state alone: the send runs out of
// transmissions, and the owner's close ends the link cleanly. A connector
// link ends at once with the disconnection error.
TEST_P(CaidaDeLinea, OwnerHearsOfItAsTheCarrierAllows)
{
    GLOB740::TiempoACK = 200;
    preparar(GetParam());
    // The line goes as the device meets the frame, so the record is not stored, as the last checks
    // confirm.
    equipo->inyectar(Fallo::CaidaLinea);
    abrir(TipoEnlace::GestorKLD);
    enlace->setTimeOut(-1);
    enlace->Enviar(1, 100, "PLU");
    if (GetParam() == Via::Conector) {
        // The owner gets "Cerrar" without having asked for a close. The slot is already free by
        // then, while the object itself may go a little later.
        EXPECT_EQ(siguiente(), linea(u"Cerrar %1 20"_s));
        EXPECT_TRUE(GLOB740::Enlaces[can].isNull());
        EXPECT_TRUE(esperarHasta([this] { return enlace.isNull(); }, 2000));
    } else {
        EXPECT_EQ(siguiente(), linea(u"EnvioKLD %1 16"_s));
        if (GetParam() == Via::Modem) {
            EXPECT_FALSE(enlace->Portadora()) << "the carrier went with the line";
        }
        cerrar();
    }
    EXPECT_TRUE(equipo->lineaCaida());
    EXPECT_TRUE(equipo->recibidos().isEmpty());
    EXPECT_TRUE(amo.log.isEmpty()) << amo.log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Extremo,
                         CaidaDeLinea,
                         ::testing::Values(Via::Serie, Via::Modem, Via::Servidor, Via::Conector),
                         [](const ::testing::TestParamInfo<Via> &i) { return nombreVia(i.param); });

// --- Opens that fail ------------------------------------------------------------------

TEST_F(Extremo, ChannelOpenFailuresReachTheOwnerAsLinkCodes)
{
    // Hides the outer Caso within this test. The preparar member is a script for one case and runs
    // after the fixture's own preparar, when device and link name exist.
    struct Caso
    {
        const char *porque;
        Via via;
        // Scripts the device; may change the link name to open.
        std::function<void(DispositivoSimulado &, QString &)> preparar;
        int codigo;
    };
    const Caso casos[] = {
        {"device server that never confirms",
         Via::Servidor,
         [](DispositivoSimulado &d, QString &) { d.servidor()->responder({}); },
         4},
        {"device server that refuses",
         Via::Servidor,
         [](DispositivoSimulado &d, QString &) { d.servidor()->responder("ERROR\r\n"); },
         4},
        {"device server busy with another client",
         Via::Servidor,
         [](DispositivoSimulado &d, QString &) {
             // The other client has to hold the server's only place before the link tries, hence
             // the wait. Its socket is a child of the device and stays connected until equipo is
             // reset.
             d.servidor()->setUnCliente(true);
             auto *otro = new QTcpSocket(&d);
             otro->connectToHost(ServidorSerie::host(), d.servidor()->puerto());
             ASSERT_TRUE(esperarHasta([&d] { return d.servidor()->clienteConectado(); }, 2000));
         },
         4},
        {"nothing listens at the device server's port",
         Via::Servidor,
         [](DispositivoSimulado &, QString &t) {
             // Keeps the form of a device server name, host:port,serial port, but with a port that
             // nobody listens on.
             t = u"%1:%2,2"_s.arg(ServidorSerie::host()).arg(ServidorSerie::puertoLibre());
         },
         combzIP::PuertoTCPCerrado},
        {"modem that fails its initialisation",
         Via::Modem,
         [](DispositivoSimulado &d, QString &) { d.modem()->responder("ATE0V0", "4\r"); },
         10},
        {"line busy",
         Via::Modem,
         [](DispositivoSimulado &d, QString &) { d.modem()->alMarcar({"7\r"}); },
         12},
        {"no dial tone",
         Via::Modem,
         [](DispositivoSimulado &d, QString &) { d.modem()->alMarcar({"6\r"}); },
         11},
        {"no answer",
         Via::Modem,
         [](DispositivoSimulado &d, QString &) { d.modem()->alMarcar({"8\r"}); },
         11},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        preparar(c.via);
        c.preparar(*equipo, tel);
        ASSERT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, tel, &amo), 0);
        EXPECT_EQ(siguiente(), linea(u"Abrir %1 %2"_s).arg(c.codigo));
        EXPECT_TRUE(GLOB740::Enlaces[can].isNull()) << "a failed link frees its slot";
        // Wait for the link to unload before the device is reset, since a modem line refers to the
        // device's modem until then.
        EXPECT_TRUE(esperarHasta([this] { return enlace.isNull(); }, 2000));
        equipo.reset();
    }
}

// A device server whose TCP port lies outside 1-32767 is refused at once
// with the channel's error: the name is never taken for the channel's own
// serial port, which opens only once the channel is a serial line.
TEST_F(Extremo, DeviceServerPortOutOfRangeOpensNothing)
{
    preparar(Via::Serie);
    // While this is 3 each name is tried as a device server. Setting it to 2 at the end makes the
    // channel a serial line, and the same link object then opens, so the refusals left it usable.
    GLOB740::Canales[can + 1].Device = 3;
    for (const QString &nombre : {u"127.0.0.1:40000"_s,
                                  u"127.0.0.1:32768,2"_s,
                                  u"127.0.0.1:65536"_s,
                                  u"127.0.0.1:0"_s,
                                  u"127.0.0.1:-1"_s}) {
        SCOPED_TRACE(nombre.toStdString());
        // The refusal is the return value alone; the owner gets no callback, which the short 300
        // ms wait confirms. The names cover both ends of the range: 32768 is just above it and 0
        // just below.
        EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, nombre, &amo),
                  combzIP::PuertoOcupado);
        EXPECT_EQ(siguiente(300), u"(nothing)"_s);
        EXPECT_TRUE(enlace->EnlaceCerrado());
        EXPECT_EQ(enlace->Enviar(0, 10, "x"), combzIP::TipoIncorrecto);
    }
    EXPECT_TRUE(equipo->tramas().isEmpty());
    GLOB740::Canales[can + 1].Device = 2;
    abrir(TipoEnlace::GestorKLD);
}

TEST_F(Extremo, ClosingWhileTheModemDialsAbortsTheOpen)
{
    preparar(Via::Modem);
    equipo->modem()->alMarcar({QByteArray()}); // dials in silence
    ASSERT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, tel, &amo), 0);
    // Closing must fall in the dialling stage. Without this wait it could come during the modem's
    // initialisation and test something else.
    ASSERT_TRUE(esperarHasta(
        [this] {
            return !equipo->modem()->comandos().isEmpty() &&
                   equipo->modem()->comandos().last().startsWith("ATDT");
        },
        5000));
    enlace->CerrarEnlace();
    // The open had not finished, so the close is reported as its failure, with code 13. The dial
    // string is still the last command: no hang-up was sent.
    EXPECT_EQ(siguiente(), linea(u"Abrir %1 13"_s));
    EXPECT_EQ(equipo->modem()->comandos().last(), QByteArray("ATDT5550100"));
}

// A modem that never answers "ATH" holds its channel only for the hang-up
// wait of the settings, taken as milliseconds: 1500 ms is two seconds on the
// control, not 1500 seconds.
TEST_F(Extremo, ModemSilentAfterHangUpFreesTheChannelAfterItsWait)
{
    preparar(Via::Modem);
    GLOB740::Canales[can + 1].ATHang = 1500;
    equipo->modem()->responder("ATH", {});
    abrir(TipoEnlace::GestorKLD);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(enlace->CerrarEnlace(), 0);
    // The close still completes, but with code 20 because the modem stayed silent. The 8 s limit
    // leaves room for the two-second wait and would catch one counted in thousands of seconds.
    EXPECT_EQ(siguiente(8000), linea(u"Cerrar %1 20"_s));
    EXPECT_GE(reloj.elapsed(), 1500) << "the whole wait was given to the modem";
    EXPECT_EQ(equipo->modem()->comandos().last(), QByteArray("ATH"));
    EXPECT_TRUE(esperarHasta([this] { return enlace.isNull(); }, 2000));
}

TEST_F(Extremo, ConnectorRefusalsReachTheOwnerAsLinkCodes)
{
    // Pairs of connector error and the link code the owner sees. The last pair uses a bare number
    // and shows that such an error is still reported, as 200.
    const std::pair<qint32, int> casos[] = {
        {Tundal::errEnlaceEnUso, 27},
        {Tundal::errSinModem, 25},
        {Tundal::errHostDesconocido, 26},
        {99, 200},
    };
    for (auto [err, codigo] : casos) {
        SCOPED_TRACE(err);
        preparar(Via::Conector);
        equipo->rechazarConector(err);
        ASSERT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, tel, &amo), 0);
        EXPECT_EQ(siguiente(), linea(u"Abrir %1 %2"_s).arg(codigo));
        EXPECT_TRUE(GLOB740::Enlaces[can].isNull());
        equipo.reset();
    }
}

TEST_F(Extremo, ConnectorLinkThatNobodyServes)
{
    // No device is prepared, so the link, its slot and its registration are set by hand. The name
    // is well formed, so the open starts normally and code 24 arrives by callback.
    enlace = new combzIP;
    can = 4;
    GLOB740::Enlaces[can] = enlace;
    ASSERT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, nombreConector(), &amo), 0);
    EXPECT_EQ(siguiente(), linea(u"Abrir %1 24"_s));

    // A name that cannot name a link is refused at once, and nobody is
    // called: not when the link's clock moves on, nor from the event queue.
    RelojManual reloj;
    // The manual clock lets a minute pass at once, so any timer the refused open had started would
    // fire before the log is checked.
    QPointer<combzIP> otro =
        new combzIP(CrearPortador, std::make_unique<TemporizadorManual>(reloj));
    EXPECT_EQ(otro->AbrirEnlace(TipoEnlace::GestorKLD, can, 0, QString(), &amo), 24);
    reloj.avanzar(60000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(amo.log.isEmpty());
    delete otro.data();
}

// A second channel asking for a connector link in use is told so.
TEST_F(Extremo, ConnectorLinkInUseByAnotherChannel)
{
    preparar(Via::Conector);
    abrir(TipoEnlace::GestorKLD);
    AmoGrabador segundo;
    QPointer<combzIP> otro = new combzIP;
    ASSERT_EQ(otro->AbrirEnlace(TipoEnlace::GestorKLD, 5, 0, tel, &segundo), 0);
    // siguiente reads only the first owner's log, so the second owner's is awaited directly. The
    // first log staying empty shows that the link in use was not disturbed.
    EXPECT_TRUE(esperarHasta([&] { return !segundo.log.isEmpty(); }, 5000));
    EXPECT_EQ(segundo.log, QStringList{u"Abrir 5 27"_s});
    EXPECT_TRUE(amo.log.isEmpty());
    cerrar();
    delete otro.data();
}

// --- The connector link itself --------------------------------------------------------

TEST(TundalEnlace, ServerThatDoesNotSpeakItsStatusIsNotRecognised)
{
    QLocalServer servidor;
    const QString nombre = u"MUDO %1"_s.arg(QCoreApplication::applicationPid());
    // On Unix a run that crashed can leave its socket file behind, and listen would then fail with
    // the address in use.
    QLocalServer::removeServer(Tundal::RutaEnlace(nombre));
    ASSERT_TRUE(servidor.listen(Tundal::RutaEnlace(nombre)));
    // Three strangers: one says nothing, one sends a complete but wrong line, one sends 80 bytes
    // with no line end. The silent one needs the status wait, shortened here to 200 ms.
    for (const QByteArray &dice : {QByteArray(), QByteArray("HOLA\r\n"), QByteArray(80, 'x')}) {
        SCOPED_TRACE(dice.toStdString());
        Tundal::Enlace e;
        e.setEsperaEstado(200);
        QList<std::pair<int, qint32>> conexiones;
        QObject::connect(&e, &Tundal::Enlace::Conexion, [&](int est, qint32 err) {
            conexiones.append({est, err});
        });
        ASSERT_TRUE(e.Conectar(nombre));
        EXPECT_TRUE(conexiones.isEmpty()) << "never from inside the call";
        ASSERT_TRUE(esperarHasta([&] { return servidor.hasPendingConnections(); }, 2000));
        QLocalSocket *s = servidor.nextPendingConnection();
        s->write(dice);
        EXPECT_TRUE(esperarHasta([&] { return !conexiones.isEmpty(); }, 3000));
        EXPECT_EQ(conexiones,
                  (QList<std::pair<int, qint32>>{{Tundal::Cerrado, Tundal::errEquipoDesconocido}}));
        EXPECT_EQ(e.Estado(), Tundal::Cerrado);
        // Frees this round's server side, so the next round starts with only its own connection.
        delete s;
    }
}

TEST(TundalEnlace, ClosingAnOpeningLinkAbortsIt)
{
    Tundal::Enlace e;
    QList<qint32> errores;
    QObject::connect(&e, &Tundal::Enlace::Conexion, [&](int, qint32 err) { errores << err; });
    // True although nobody serves the name: the call only starts the attempt, which leaves time to
    // abort it below.
    ASSERT_TRUE(e.Conectar(u"NADIE %1"_s.arg(QCoreApplication::applicationPid())));
    // The refused second call sets Error but must not end the first attempt, which is still there
    // for Desconectar to abort.
    EXPECT_FALSE(e.Conectar(u"OTRO"_s)) << "one link at a time";
    EXPECT_EQ(e.Error(), Tundal::errEnlaceEnUso);
    e.Desconectar();
    EXPECT_TRUE(errores.isEmpty()) << "never from inside the call";
    EXPECT_TRUE(esperarHasta([&] { return !errores.isEmpty(); }, 2000));
    EXPECT_EQ(errores, QList<qint32>{Tundal::errAbortado});
    // Nothing else is queued: the link is closed and no second end follows.
    QCoreApplication::sendPostedEvents();
    // Runs whatever is still waiting in the event queue, so a second end signal would be counted
    // by the check that follows.
    QCoreApplication::processEvents();
    EXPECT_EQ(errores.size(), 1);
    EXPECT_EQ(e.Estado(), Tundal::Cerrado);
}
