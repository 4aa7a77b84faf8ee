// The link's state machine against a device scripted on a fake carrier, with
// the link's timer on a clock the test moves by hand.
#include "BancoEnlace.h"

#include <QLoggingCategory>
#include <QScopeGuard>

namespace {
const QByteArray ACKB(1, TramaKLD::ACK);
const QByteArray NAKB(1, TramaKLD::NAK);
} // namespace

TEST_F(BancoEnlace, OpenFailureIsReportedAndTheLinkFreesItself)
{
    GLOB740::Enlaces[0] = enlace;
    EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, 0, 0, QString(), &gestor), 0);
    EXPECT_EQ(enlace->AbiertoPara(), TipoEnlace::GestorKLD); // the kind asked for, while opening
    EXPECT_EQ(enlace->Enviar(1, 100, "X"), 15);
    EXPECT_TRUE(sock->enviados.isEmpty());

    emit sock->Conexion(11);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("Abrir 0 11")});
    EXPECT_TRUE(GLOB740::Enlaces[0].isNull());
    reloj.avanzar(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(enlace.isNull());
}

TEST_F(BancoEnlace, RefusedAtOnceReturnsTheCodeAndCallsNobody)
{
    conectarDevuelve = 24;
    EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::Captura, 4, 0, QStringLiteral("BALANZAS"), &captura),
              24);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::SinAbrir);
    EXPECT_TRUE(captura.log.isEmpty());

    combzIP sinCanal([](int) { return std::unique_ptr<Portador>(); },
                     std::make_unique<TemporizadorManual>(reloj));
    EXPECT_EQ(sinCanal.AbrirEnlace(TipoEnlace::GestorKLD, 2, 0, QString(), &gestor), 4);
}

TEST_F(BancoEnlace, SendAcknowledgedAtOnceThenAnswered)
{
    abierto(TipoEnlace::GestorKLD);
    ASSERT_EQ(enlace->Enviar(1, 100, "PLU"), 0);
    ASSERT_EQ(sock->tramas().size(), 1);
    const int seq = ultimaSecuencia();
    EXPECT_EQ(sock->tramas()[0], TramaKLD::Construir(seq, 0, "01100PLU"));

    sock->responder(ACKB, 1);
    sock->responder(kld(40, 1, 100, "OK"), 300);
    reloj.avanzar(1);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::EsperaRespuesta);
    reloj.avanzar(300);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK' 0")});
    EXPECT_EQ(sock->acks(), 1);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);

    reloj.avanzar(60000);
    EXPECT_EQ(gestor.log.size(), 1);
    EXPECT_EQ(sock->tramas().size(), 1);
}

TEST_F(BancoEnlace, ResentOnlyAfterTheAckWaitWithANewSequence)
{
    abierto(TipoEnlace::GestorKLD);
    sock->alEnviar = [this](const QByteArray &b) {
        if (b != ACKB && sock->tramas().size() == 2)
            sock->responder(ACKB + kld(41, 1, 100, "OK"), 100);
    };
    enlace->Enviar(1, 100, "PLU");
    const int primera = ultimaSecuencia();
    reloj.avanzar(ACK - 1);
    EXPECT_EQ(sock->tramas().size(), 1);
    reloj.avanzar(1);
    ASSERT_EQ(sock->tramas().size(), 2);
    EXPECT_EQ(ultimaSecuencia(), TramaKLD::SiguienteSecuencia(primera));
    reloj.avanzar(100);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK' 0")});
    reloj.avanzar(60000);
    EXPECT_EQ(sock->tramas().size(), 2);
}

TEST_F(BancoEnlace, NeverAcknowledgedFailsAfterFourTransmissions)
{
    abierto(TipoEnlace::GestorKLD);
    sock->llegan("basura"); // stale input is thrown away before sending
    enlace->Enviar(0, 850, QByteArray());
    EXPECT_TRUE(sock->buffer.isEmpty());
    // A NAK is not recognised: the time-out covers it.
    sock->responder(NAKB, 1);
    reloj.avanzar(4 * ACK - 1);
    EXPECT_EQ(sock->tramas().size(), 4);
    EXPECT_TRUE(gestor.log.isEmpty());
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 16")});
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);
    reloj.avanzar(60000);
    EXPECT_EQ(sock->tramas().size(), 4);
}

TEST_F(BancoEnlace, NoiseBeforeTheAckIsDropped)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "PLU");
    sock->responder(QByteArray("\x15\xff\x00z", 4) + ACKB, 5);
    sock->responder(kld(7, 1, 100, "OK"), 50);
    reloj.avanzar(50);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK' 0")});
    EXPECT_EQ(sock->tramas().size(), 1);
}

TEST_F(BancoEnlace, AnswerThatNeverComesFailsWithTheAnswerTimeOut)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->setTimeOut(65000); // runs as periods of 30000, 30000 and 5000 ms
    enlace->Enviar(1, 915, QByteArray());
    sock->responder(ACKB, 1);
    reloj.avanzar(1 + 65000 - 1);
    EXPECT_TRUE(gestor.log.isEmpty());
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 17")});
    EXPECT_EQ(sock->tramas().size(), 1);
}

TEST_F(BancoEnlace, NegativeTimeOutCompletesOnTheAckAlone)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->setTimeOut(-1);
    enlace->Enviar(1, 100, "PLU");
    sock->responder(ACKB, 1);
    sock->responder(ACKB, 2); // a stray second ACK completes nothing
    reloj.avanzar(60000);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 0")});
    EXPECT_EQ(sock->tramas().size(), 1);
}

TEST_F(BancoEnlace, TwoRecordsInOneReadAreEachAcknowledgedAndHandedOnInOrder)
{
    abierto(TipoEnlace::GestorKLD);
    gestor.despues = [this] {
        if (gestor.log.last().startsWith(QStringLiteral("ReciboKLD")))
            enlace->RxKLD(0, 2060);
    };
    enlace->Pedir(3, 2060, QByteArray());
    EXPECT_EQ(sock->tramas()[0], TramaKLD::Construir(ultimaSecuencia(), 0, "032060"));
    sock->responder(ACKB, 1);
    // Cash-register answers: four-digit code, no device number.
    sock->responder(TramaKLD::Construir(10, 0, "206001A") + TramaKLD::Construir(11, 0, "206002B"),
                    20);
    reloj.avanzar(20);
    EXPECT_EQ(gestor.log,
              (QStringList{QStringLiteral("ReciboKLD 0 bz=-1 tk=2060 '01A' 0"),
                           QStringLiteral("ReciboKLD 0 bz=-1 tk=2060 '02B' 0")}));
    EXPECT_EQ(sock->acks(), 2);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::EsperaRegistros);
    reloj.avanzar(5 + Limite); // RxKLD looks at the buffer again 5 ms later, then waits

    EXPECT_EQ(gestor.log.last(), QStringLiteral("EnvioKLD 0 17"));
}

TEST_F(BancoEnlace, RepeatedTransactionIsCountedOnce)
{
    abierto(TipoEnlace::Captura);
    const QByteArray venta = "01000012300001000000250000120001";
    sock->llegan(kld(20, 1, 995, venta));
    sock->llegan(kld(20, 1, 995, venta)); // our ACK was lost: the scale sends it again
    sock->llegan(kld(20, 2, 995, venta)); // another scale, same sequence by chance
    sock->llegan(kld(21, 1, 995, venta)); // the same sale again, rung up anew
    EXPECT_EQ(sock->acks(), 4);
    const QString linea = QStringLiteral("ReciboKLD 0 bz=%1 tk=995 '") +
                          QString::fromLatin1(venta) + QStringLiteral("' 0");
    EXPECT_EQ(captura.log, (QStringList{linea.arg(1), linea.arg(2), linea.arg(1)}));
}

// A sale is acknowledged only once the capture has stored it. One it could
// not store goes unacknowledged and is not remembered as taken: the device
// sends it again, and that resend is handed on.
TEST_F(BancoEnlace, ASaleIsAcknowledgedOnlyOnceStored)
{
    abierto(TipoEnlace::Captura);
    const QByteArray venta = "01000012300001000000250000120001";
    QList<int> acksAlGuardar;
    captura.despues = [&] { acksAlGuardar << sock->acks(); };
    captura.guardar = false;
    sock->llegan(kld(20, 1, 995, venta));
    EXPECT_EQ(sock->acks(), 0);
    captura.guardar = true;
    sock->llegan(kld(20, 1, 995, venta)); // sent again: stored now
    EXPECT_EQ(sock->acks(), 1);
    sock->llegan(kld(20, 1, 995, venta)); // our ACK was lost: acknowledged, not handed on
    EXPECT_EQ(sock->acks(), 2);
    const QString linea = QStringLiteral("ReciboKLD 0 bz=1 tk=995 '") + QString::fromLatin1(venta) +
                          QStringLiteral("' 0");
    EXPECT_EQ(captura.log, (QStringList{linea, linea}));
    EXPECT_EQ(acksAlGuardar, (QList<int>{0, 0}));
}

// A line that drops under a capture (the device server's connection, a
// modem's carrier, a direct line's hang-up) closes the link, so its owners
// hear of it and the capture opens a new one. A manager's own link only
// loses its carrier, as before: the manager looks at it and closes it.
TEST_F(BancoEnlace, ALineDropUnderACaptureClosesTheLink)
{
    const struct
    {
        int device;
        TipoEnlace tipo;
        bool cierra;
    } casos[] = {
        {3, TipoEnlace::Captura, true},
        {2, TipoEnlace::Captura, true},
        {1, TipoEnlace::Captura, true},
        {3, TipoEnlace::Compartido, true},
        {3, TipoEnlace::GestorKLD, false},
        {1, TipoEnlace::GestorKLD, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "device " << c.device << " tipo " << int(c.tipo));
        delete enlace.data();
        enlace = nuevoEnlace();
        gestor.log.clear();
        captura.log.clear();
        GLOB740::Canales[2].Device = qint16(c.device);
        if (c.tipo == TipoEnlace::Compartido) {
            abierto(TipoEnlace::GestorKLD, 1);
            enlace->AbrirEnlace(TipoEnlace::Captura, 1, 0, QString(), &captura);
            reloj.avanzar(10);
            ASSERT_EQ(captura.log.takeLast(), QStringLiteral("Abrir 1 0"));
        } else {
            abierto(c.tipo, 1);
        }
        ASSERT_EQ(enlace->AbiertoPara(), c.tipo);
        emit sock->CambioEstado(EstadoPortador::Caido, 1);
        emit sock->CambioEstado(EstadoPortador::Caido, 1); // told twice, closed once
        EXPECT_FALSE(enlace->Portadora());
        EXPECT_EQ(sock->desconexiones, c.cierra ? 1 : 0);
        if (!c.cierra)
            continue;
        emit sock->Desconexion(0);
        EXPECT_EQ(captura.log, QStringList{QStringLiteral("Cerrar 1 0")});
        EXPECT_EQ(gestor.log,
                  c.tipo == TipoEnlace::Compartido ? QStringList{QStringLiteral("Cerrar 1 0")}
                                                   : QStringList{});
        EXPECT_TRUE(GLOB740::Enlaces[1].isNull());
    }

    // A close asked for is left to end: a modem that does not confirm its
    // hang-up reports the same state.
    delete enlace.data();
    enlace = nuevoEnlace();
    GLOB740::Canales[2].Device = 1;
    abierto(TipoEnlace::Captura, 1);
    enlace->CerrarEnlace();
    emit sock->CambioEstado(EstadoPortador::Caido, 1);
    EXPECT_EQ(sock->desconexiones, 1);
}

TEST_F(BancoEnlace, DeviceRepeatingItsLastRecordGetsOurFrameAgain)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "A");
    sock->llegan(ACKB + kld(40, 1, 100, "OK"));
    ASSERT_EQ(gestor.log.size(), 1);
    enlace->Enviar(1, 100, "B");
    sock->llegan(ACKB);
    // The scale missed our ACK of its last answer and sends it again: it is
    // acknowledged, not handed on, and our frame goes again after 15 s.
    sock->llegan(kld(40, 1, 100, "OK"));
    EXPECT_EQ(sock->acks(), 2);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Repeticion);
    reloj.avanzar(15000 - 1);
    EXPECT_EQ(sock->tramas().size(), 2);
    reloj.avanzar(1);
    ASSERT_EQ(sock->tramas().size(), 3);
    EXPECT_EQ(sock->tramas()[2].mid(4),
              sock->tramas()[1].mid(4, 5) + "B" + sock->tramas()[2].right(3));
    sock->llegan(ACKB + kld(41, 1, 100, "OK2"));
    EXPECT_EQ(gestor.log.last(), QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK2' 0"));
}

// The wait after a repetition is a setting of the link class, so that
// benches of a whole conversation need not sit through 15 s of it.
TEST_F(BancoEnlace, RepeatWaitFollowsItsSetting)
{
    const auto volver =
        qScopeGuard([antes = combzIP::EsperaRepeticion] { combzIP::EsperaRepeticion = antes; });
    combzIP::EsperaRepeticion = 300;
    abierto(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "A");
    sock->llegan(ACKB + kld(40, 1, 100, "OK"));
    enlace->Enviar(1, 100, "B");
    sock->llegan(ACKB);
    sock->llegan(kld(40, 1, 100, "OK"));
    ASSERT_EQ(enlace->estado(), EstadoEnlace::Repeticion);
    reloj.avanzar(300 - 1);
    EXPECT_EQ(sock->tramas().size(), 2);
    reloj.avanzar(1);
    EXPECT_EQ(sock->tramas().size(), 3);
}

TEST_F(BancoEnlace, SharedLinkCarriesBothOwnersAndReleasesEach)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "PLU");
    sock->llegan(ACKB);
    ASSERT_EQ(enlace->estado(), EstadoEnlace::EsperaRespuesta);
    reloj.avanzar(1000);

    // The capture window opens the same channel: shared after 10 ms, and the
    // manager's answer wait carries on.
    EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::Captura, 0, 0, QString(), &captura), 0);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Uniendose);
    reloj.avanzar(10);
    EXPECT_EQ(captura.log, QStringList{QStringLiteral("Abrir 0 0")});
    EXPECT_EQ(enlace->AbiertoPara(), TipoEnlace::Compartido);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::EsperaRespuesta);

    // A sale arrives while the manager waits: the capture gets it and the
    // manager's wait starts again.
    reloj.avanzar(Limite - 100);
    sock->llegan(kld(60, 2, 995, "VENTA"));
    EXPECT_EQ(captura.log.last(), QStringLiteral("ReciboKLD 0 bz=2 tk=995 'VENTA' 0"));
    reloj.avanzar(Limite - 1);
    EXPECT_TRUE(gestor.log.isEmpty());

    // The capture leaves; the manager keeps its wait.
    enlace->CerrarEnlace(TipoEnlace::Captura);
    reloj.avanzar(10);
    EXPECT_EQ(captura.log.last(), QStringLiteral("Cerrar 0 0"));
    EXPECT_EQ(enlace->AbiertoPara(), TipoEnlace::GestorKLD);
    EXPECT_EQ(enlace->estado(), EstadoEnlace::EsperaRespuesta);
    sock->llegan(kld(61, 1, 100, "OK"));
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK' 0")});

    // Shared again, then the manager leaves and the capture keeps the link.
    enlace->AbrirEnlace(TipoEnlace::Captura, 0, 0, QString(), &captura);
    reloj.avanzar(10);
    enlace->CerrarEnlace();
    reloj.avanzar(10);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("Cerrar 0 0"));
    EXPECT_EQ(enlace->AbiertoPara(), TipoEnlace::Captura);
    EXPECT_EQ(sock->desconexiones, 0);
    sock->llegan(kld(62, 2, 995, "OTRA"));
    EXPECT_EQ(captura.log.last(), QStringLiteral("ReciboKLD 0 bz=2 tk=995 'OTRA' 0"));
}

TEST_F(BancoEnlace, LineDropOnASharedLinkReachesBothOwners)
{
    abierto(TipoEnlace::GestorKLD);
    GLOB740::Enlaces[0] = enlace;
    enlace->AbrirEnlace(TipoEnlace::Captura, 0, 0, QString(), &captura);
    reloj.avanzar(10);
    ASSERT_EQ(enlace->AbiertoPara(), TipoEnlace::Compartido);
    enlace->Enviar(1, 100, "PLU");

    emit sock->Desconexion(20);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("Cerrar 0 20")});
    EXPECT_EQ(captura.log.last(), QStringLiteral("Cerrar 0 20"));
    EXPECT_TRUE(GLOB740::Enlaces[0].isNull());
    reloj.avanzar(60000); // the pending send neither resends nor reports
    EXPECT_EQ(sock.isNull() ? 1 : sock->tramas().size(), 1);
    EXPECT_EQ(gestor.log.size(), 1);
}

TEST_F(BancoEnlace, JoiningWhileTheOpenIsUnderWayWaitsForIt)
{
    ASSERT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, 0, 0, QString(), &gestor), 0);
    EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::Captura, 0, 0, QString(), &captura), 0);
    reloj.avanzar(100);
    EXPECT_TRUE(captura.log.isEmpty());
    emit sock->Conexion(0);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("Abrir 0 0")});
    EXPECT_EQ(captura.log, QStringList{QStringLiteral("Abrir 0 0")});
    EXPECT_EQ(enlace->AbiertoPara(), TipoEnlace::Compartido);
    EXPECT_EQ(enlace->Enviar(1, 100, "X"), 0);
}

TEST_F(BancoEnlace, CleanCloseTellsTheOwner)
{
    abierto(TipoEnlace::GestorKLD, 2);
    GLOB740::Enlaces[2] = enlace;
    enlace->CerrarEnlace();
    EXPECT_EQ(sock->desconexiones, 1);
    emit sock->Desconexion(0);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("Cerrar 2 0")});
    EXPECT_TRUE(GLOB740::Enlaces[2].isNull());
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Descargando);
}

TEST_F(BancoEnlace, OpeningAgainWhileClosingLoadsTheLinkAnew)
{
    abierto(TipoEnlace::GestorKLD);
    emit sock->Desconexion(0);
    ASSERT_EQ(enlace->estado(), EstadoEnlace::Descargando);
    const QPointer<PortadorFalso> anterior = sock;
    EXPECT_EQ(enlace->AbrirEnlace(TipoEnlace::GestorKLD, 0, 0, QString(), &gestor), 0);
    ASSERT_NE(sock.data(), anterior.data());
    emit sock->Conexion(0);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("Abrir 0 0"));
    reloj.avanzar(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(enlace.isNull());
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);
    EXPECT_TRUE(anterior.isNull());
}

TEST_F(BancoEnlace, ReceiveBufferStaysBounded)
{
    abierto(TipoEnlace::GestorKLD);
    // Idle manager link: data is left for later, but not without end.
    sock->llegan(QByteArray(40000, 'x'));
    EXPECT_LE(sock->buffer.size(), TramaKLD::LargoMaximo);
    // Waiting for records: an unterminated run longer than any frame goes.
    enlace->RxKLD(0, 100);
    sock->llegan(QByteArray(1, TramaKLD::STX) + QByteArray(TramaKLD::LargoMaximo + 10, '5'));
    EXPECT_TRUE(sock->buffer.isEmpty());
    EXPECT_EQ(sock->acks(), 0);
}

TEST_F(BancoEnlace, ModemCarrierAndAccess)
{
    GLOB740::Canales[2].Device = 1; // channel index 1 is a modem line
    abierto(TipoEnlace::GestorKLD, 1, QStringLiteral("912345678"));
    EXPECT_FALSE(enlace->Portadora());
    emit sock->CambioEstado(EstadoPortador::Conectado, 1);
    EXPECT_TRUE(enlace->Portadora());
    emit sock->CambioEstado(EstadoPortador::Caido, 1);
    EXPECT_FALSE(enlace->Portadora());
    EXPECT_EQ(enlace->Acceso(), QVariant(QStringLiteral("912345678")));

    combzIP *directo = nuevoEnlace();
    directo->AbrirEnlace(TipoEnlace::Captura, 2, 0, QString(), &captura);
    emit sock->CambioEstado(EstadoPortador::Caido, 1);
    EXPECT_TRUE(directo->Portadora());
    EXPECT_EQ(directo->Acceso(), QVariant(3));
    delete directo;
}

// A device server reports a dropped connection by its state alone; the
// owner learns of it from the carrier, and closes the link.
TEST_F(BancoEnlace, DeviceServerDropTakesTheCarrier)
{
    GLOB740::Canales[2].Device = 3;
    abierto(TipoEnlace::GestorKLD, 1, QStringLiteral("127.0.0.1:4001,2"));
    EXPECT_TRUE(enlace->Portadora());
    emit sock->CambioEstado(EstadoPortador::Caido, 1);
    EXPECT_FALSE(enlace->Portadora());
}

// --- TORVA -------------------------------------------------------------------

namespace {
// A frame the TORVA group at `dir` sends to the PC at address 0.
QByteArray tvo(int dir, int seq, int comando, const QByteArray &dat = QByteArray())
{
    return TramaTorva::Construir(dir, 0, seq, TramaTorva::Carga(-1, comando, dat));
}
} // namespace

TEST_F(BancoEnlace, TorvaSendAcknowledgedRefusedOrNot)
{
    abierto(TipoEnlace::GestorTORVA);
    EXPECT_EQ(enlace->Pedir(5, 32, "X"), 15);
    enlace->Enviar(5, 32, "PLU");
    ASSERT_EQ(sock->tramas().size(), 1);
    const QByteArray trama = sock->tramas()[0];
    EXPECT_EQ(trama.mid(1, 4), QByteArray("0005"));
    EXPECT_EQ(trama.mid(7, 5), QByteArray("20PLU"));

    sock->llegan(tvo(5, 1, int(TramaTorva::Comando::ACK)));
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioTVO 0 0")});
    EXPECT_EQ(sock->enviados.size(), 1); // an acknowledgement is not acknowledged

    enlace->Enviar(5, 33, "CAB");
    sock->llegan(tvo(5, 2, 7));
    EXPECT_EQ(gestor.log.last(), QStringLiteral("EnvioTVO 0 19"));
    // The refusal is acknowledged, to its source, with our next sequence.
    const int seq = TramaTorva::SiguienteSecuencia(sock->enviados[1].mid(5, 2).toInt(nullptr, 16));
    EXPECT_EQ(sock->enviados.last(), TramaTorva::Acuse(0, 5, seq));

    // A negative acknowledgement only starts the wait again; four
    // transmissions, then failure 8.
    enlace->Enviar(5, 33, "CAB");
    const qsizetype antes = sock->enviados.size();
    reloj.avanzar(1500);
    sock->llegan(tvo(5, 3, int(TramaTorva::Comando::NAK)));
    EXPECT_EQ(sock->enviados.size(), antes);
    reloj.avanzar(ACK - 1);
    EXPECT_EQ(sock->enviados.size(), antes);
    reloj.avanzar(1 + 2 * ACK);
    EXPECT_EQ(sock->enviados.size(), antes + 3);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("EnvioTVO 0 19"));
    reloj.avanzar(ACK);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("EnvioTVO 0 8"));
}

TEST_F(BancoEnlace, TorvaFramesFromElsewhereAreIgnored)
{
    GLOB740::DireccionPC = 1;
    abierto(TipoEnlace::GestorTORVA);
    enlace->Enviar(5, 32, "PLU");
    sock->llegan(TramaTorva::Construir(6, 1, 1, "06")); // another group
    sock->llegan(TramaTorva::Construir(5, 2, 1, "06")); // another PC
    EXPECT_EQ(sock->enviados.size(), 1);
    EXPECT_TRUE(gestor.log.isEmpty());
    sock->llegan(TramaTorva::Construir(5, 1, 1, "06"));
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("EnvioTVO 0 0")});
}

TEST_F(BancoEnlace, TorvaRecordsAndTheDeviceAskingForTime)
{
    abierto(TipoEnlace::GestorTORVA);
    enlace->Enviar(5, 77, QByteArray());
    sock->llegan(tvo(5, 1, int(TramaTorva::Comando::ACK)));
    gestor.log.clear();

    enlace->RxTORVA(5);
    reloj.avanzar(5);
    sock->llegan(tvo(5, 2, 8, "3")); // three units of FactorTVO, not the answer time-out
    reloj.avanzar(3 * 2000 - 1);
    EXPECT_TRUE(gestor.log.isEmpty());
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("ReciboTVO 0 6")});

    enlace->RxTORVA(5);
    sock->llegan(tvo(5, 3, 26, "FIN"));
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 tk=26 'FIN' 0"));
    EXPECT_EQ(sock->enviados.last().mid(7, 2), QByteArray("06"));

    // The same frame again (its acknowledgement was lost) is acknowledged
    // but not handed on.
    enlace->RxTORVA(5);
    const qsizetype antes = gestor.log.size();
    sock->llegan(tvo(5, 3, 26, "FIN"));
    EXPECT_EQ(gestor.log.size(), antes);
    EXPECT_EQ(sock->enviados.last().mid(7, 2), QByteArray("06"));
}

// The device asks for 40 s (20 units of FactorTVO). Nothing but a new frame
// from it ends or changes that wait: not line noise, not a frame for another
// PC, not its last frame again, not a forced delivery of an empty buffer.
TEST_F(BancoEnlace, TorvaExtendedWaitLastsUntilTheDevicesNextFrame)
{
    abierto(TipoEnlace::GestorTORVA);
    enlace->Enviar(5, 77, QByteArray());
    sock->llegan(tvo(5, 1, int(TramaTorva::Comando::ACK)));
    gestor.log.clear();

    const QByteArray masTiempo = tvo(5, 2, int(TramaTorva::Comando::MasTiempo), "20");
    enlace->RxTORVA(5);
    sock->responder(masTiempo, 1); // before the delivery RxTORVA forced comes
    reloj.avanzar(5);
    sock->responder(QByteArray("\xff#~", 3), 3000);
    sock->responder(TramaTorva::Construir(5, 9, 7, "2800"), 6000); // to another PC
    sock->responder(masTiempo, 9000);
    reloj.programar(12000, [this] { sock->ForzarEvento(); });
    reloj.avanzar(40001 - 5 - 1); // 40 s from the request, which came 1 ms in
    EXPECT_TRUE(gestor.log.isEmpty()) << gestor.log.join(u'\n').toStdString();
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log, QStringList{QStringLiteral("ReciboTVO 0 6")});

    // A new request for time replaces the wait; a record ends it.
    enlace->RxTORVA(5);
    reloj.avanzar(5);
    sock->llegan(tvo(5, 3, int(TramaTorva::Comando::MasTiempo), "1"));
    sock->responder(QByteArray("\xff", 1), 1000);
    reloj.avanzar(2000 - 1);
    EXPECT_EQ(gestor.log.size(), 1);
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 6"));
    enlace->RxTORVA(5);
    reloj.avanzar(5);
    sock->llegan(tvo(5, 4, int(TramaTorva::Comando::MasTiempo), "5"));
    sock->responder(tvo(5, 5, 26, "FIN"), 3000);
    reloj.avanzar(3000);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 tk=26 'FIN' 0"));
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);

    // Without a request for time, noise still starts the answer time-out again.
    enlace->RxTORVA(5);
    reloj.avanzar(Limite - 100);
    sock->llegan(QByteArray("\xff", 1));
    reloj.avanzar(Limite - 1);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 tk=26 'FIN' 0"));
    reloj.avanzar(1);
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 6"));
}

// A command that is not one byte cannot be framed: refused, nothing sent.
TEST_F(BancoEnlace, TorvaCommandOutsideAByteIsRefused)
{
    abierto(TipoEnlace::GestorTORVA);
    for (int tk : {256, -1, 0x120}) {
        EXPECT_EQ(enlace->Enviar(5, tk, "X"), combzIP::TipoIncorrecto) << tk;
        EXPECT_EQ(enlace->EnviarDefinitivo(5, 1, tk, "X"), combzIP::TipoIncorrecto) << tk;
    }
    EXPECT_TRUE(sock->enviados.isEmpty());
    EXPECT_EQ(enlace->estado(), EstadoEnlace::Libre);
    reloj.avanzar(60000);
    EXPECT_TRUE(gestor.log.isEmpty());
    EXPECT_EQ(enlace->Enviar(5, 255, "X"), combzIP::Correcto);
    EXPECT_EQ(sock->tramas().size(), 1);
}

// Bytes ahead of a frame (noise, a stray ACK) do not cost the frame behind
// them, in any state that reads frames.
TEST_F(BancoEnlace, StrayBytesBeforeAFrameAreDropped)
{
    abierto(TipoEnlace::GestorKLD);
    enlace->Enviar(1, 100, "PLU");
    sock->llegan(ACKB);
    ASSERT_EQ(enlace->estado(), EstadoEnlace::EsperaRespuesta);
    sock->llegan(ACKB + QByteArray("\xff", 1) + kld(30, 1, 100, "OK"));
    ASSERT_EQ(gestor.log, QStringList{QStringLiteral("EnvioKLD 0 bz=1 tk=100 'OK' 0")});

    enlace->Pedir(1, 150, QByteArray());
    sock->llegan(ACKB);
    sock->llegan(QByteArray("z", 1));
    sock->llegan(kld(31, 1, 151, "UNO"));
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboKLD 0 bz=1 tk=151 'UNO' 0"));
    EXPECT_EQ(sock->acks(), 2);
    EXPECT_TRUE(sock->buffer.isEmpty());
}

TEST_F(BancoEnlace, StrayBytesBeforeASaleOnACaptureLink)
{
    abierto(TipoEnlace::Captura);
    sock->llegan(QByteArray("\x15\xff", 2) + kld(20, 3, 995, "VENTA"));
    EXPECT_EQ(captura.log, QStringList{QStringLiteral("ReciboKLD 0 bz=3 tk=995 'VENTA' 0")});
    EXPECT_EQ(sock->acks(), 1);
}

TEST_F(BancoEnlace, TorvaStrayBytesBeforeTheAcknowledgementAndARecord)
{
    abierto(TipoEnlace::GestorTORVA);
    enlace->Enviar(5, 32, "PLU");
    sock->llegan(QByteArray("\r\xff", 2) + tvo(5, 1, int(TramaTorva::Comando::ACK)));
    ASSERT_EQ(gestor.log, QStringList{QStringLiteral("EnvioTVO 0 0")});
    enlace->RxTORVA(5);
    reloj.avanzar(5);
    sock->llegan(QByteArray("\x06", 1) + tvo(5, 2, 26, "FIN"));
    EXPECT_EQ(gestor.log.last(), QStringLiteral("ReciboTVO 0 tk=26 'FIN' 0"));
}

namespace {
QStringList *trazasEnlace = nullptr;

void anotarTraza(QtMsgType, const QMessageLogContext &contexto, const QString &texto)
{
    if (trazasEnlace && qstrcmp(contexto.category, "qt740.link.frames") == 0)
        trazasEnlace->append(texto);
}
} // namespace

// Frames in and out are traced under their own category, off by default.
TEST_F(BancoEnlace, FramesAreTracedOnlyWhenAsked)
{
    QStringList trazas;
    trazasEnlace = &trazas;
    const QtMessageHandler anterior = qInstallMessageHandler(anotarTraza);
    EXPECT_FALSE(lcTramasEnlace().isDebugEnabled());
    abierto(TipoEnlace::GestorKLD, 1);
    enlace->Enviar(1, 100, "A");
    sock->llegan(ACKB + kld(40, 1, 100, "OK"));
    EXPECT_TRUE(trazas.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("qt740.link.frames.debug=true"));
    enlace->Enviar(1, 100, "B");
    const QByteArray enviada = sock->tramas().last();
    QByteArray mala = kld(41, 1, 100, "OK");
    mala[mala.size() - 2] = mala[mala.size() - 2] == '0' ? '1' : '0'; // a wrong check
    sock->llegan(ACKB + mala + kld(42, 1, 100, "OK"));
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(anterior);
    trazasEnlace = nullptr;

    const auto legible = [](const QByteArray &t) {
        return QStringLiteral("<02>") + QString::fromLatin1(t.mid(1, t.size() - 2)) +
               QStringLiteral("<03>");
    };
    EXPECT_EQ(trazas,
              (QStringList{QStringLiteral("link 2 sent ") + legible(enviada),
                           QStringLiteral("link 2 received ACK <06>"),
                           QStringLiteral("link 2 received bad ") + legible(mala),
                           QStringLiteral("link 2 received good ") + legible(kld(42, 1, 100, "OK")),
                           QStringLiteral("link 2 sent <06>")}));
}
