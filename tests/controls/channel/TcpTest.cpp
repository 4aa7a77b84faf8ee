// TCP channels end to end against the serial device server on loopback: the
// set-up line, the server's answer, data both ways, drops and the bounds of
// every wait. Real timers, with small waits.

#include "CommSocket.h"
#include "Espera.h"
#include "Falsos.h"
#include "ServidorSerie.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Limite = 5000;

struct ConServidor
{
    ConServidor()
        : reg(sock)
    {
        EXPECT_TRUE(srv.escuchar());
        sock.setHost(ServidorSerie::host());
        sock.setPort(qint16(srv.puerto()));
        sock.setTmOutMdm(300);
        sock.setTmOutCnx(2);
        QObject::connect(&sock, &CommSocket::Recepcion, [this](QByteArray &rx) {
            recibido += rx;
            rx.clear();
        });
        QObject::connect(&sock, &CommSocket::CambioEstado, [this](CommSocket::sckEstado e, qint16) {
            estados << e;
        });
    }

    // Connects and waits for the end of the attempt; true when connected.
    bool conectar()
    {
        reloj.start();
        sock.Conectar();
        return esperarFin() && sock.Estado() == CommSocket::sckCONECTADO;
    }
    bool esperarFin()
    {
        const qsizetype antes = reg.eventos().size();
        return esperarHasta(
            [&] {
                for (qsizetype i = antes; i < reg.eventos().size(); ++i)
                    if (reg.eventos()[i].startsWith(u"CX") || reg.eventos()[i].startsWith(u"DX"))
                        return true;
                return false;
            },
            Limite);
    }

    ServidorSerie srv;
    CommSocket sock;
    Registro reg;
    QByteArray recibido;
    QList<CommSocket::sckEstado> estados;
    QElapsedTimer reloj;
};

// A listening socket whose queue of connections is full and never accepted:
// a further connection attempt to it neither completes nor fails (the system
// drops its SYNs and keeps retrying).
class Atasco
{
public:
    Atasco()
    {
        m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < 20 && m_puerto == 0; ++i) {
            const quint16 p = ServidorSerie::puertoLibre();
            dir.sin_port = htons(p);
            if (::bind(m_escucha, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0)
                m_puerto = p;
        }
        ::listen(m_escucha, 0);
        for (int &c : m_clientes) {
            c = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(c, F_SETFL, O_NONBLOCK);
            ::connect(c, reinterpret_cast<sockaddr *>(&dir), sizeof dir);
        }
    }
    ~Atasco()
    {
        for (int c : m_clientes)
            ::close(c);
        ::close(m_escucha);
    }
    quint16 puerto() const { return m_puerto; }

private:
    int m_escucha = -1;
    int m_clientes[3] = {-1, -1, -1};
    quint16 m_puerto = 0;
};

} // namespace

TEST(Tcp, LineaDeConfiguracionExactaYDatosEnAmbosSentidos)
{
    ConServidor c;
    c.sock.setCanal(2);
    c.sock.setSettings(u"19200,E,7,1"_s);
    c.sock.Enviar("antes"); // not connected: nothing is sent
    // Only the server's answer is dropped: what the device sends with it, or
    // right after it, is delivered once the connection is reported.
    c.srv.responder("OK\r\nprimero");
    QObject::connect(&c.srv, &ServidorSerie::lineaLeida, [&] { c.srv.enviar("segundo"); });
    QByteArray alConectar;
    QObject::connect(&c.sock, &CommSocket::Conexion, [&] { alConectar = c.recibido; });
    ASSERT_TRUE(c.conectar());
    EXPECT_EQ(c.srv.lineaRecibida(), "2,19200,E,7,1\r\n");
    EXPECT_EQ(c.reg.eventos(),
              (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(5,1)"_s, u"CX(5,0)"_s}));
    EXPECT_FALSE(c.estados.contains(CommSocket::sckINICIANDO));
    EXPECT_GE(c.reloj.elapsed(), 450); // the 500 ms of settling
    EXPECT_TRUE(alConectar.isEmpty()) << "nothing before the connection is reported";
    ASSERT_TRUE(esperarHasta([&] { return c.recibido == "primerosegundo"; }, Limite));
    c.recibido.clear();

    c.sock.Enviar(QByteArray("\x02ping\x00\xff", 7));
    ASSERT_TRUE(esperarHasta([&] { return c.recibido.size() >= 7; }, Limite));
    EXPECT_EQ(c.srv.datos(), QByteArray("\x02ping\x00\xff", 7));
    EXPECT_EQ(c.recibido, QByteArray("\x02ping\x00\xff", 7));

    // What was sent right before Desconectar still reaches the server.
    c.sock.Enviar("adios");
    c.sock.Desconectar();
    ASSERT_TRUE(c.esperarFin());
    EXPECT_EQ(c.reg.eventos().mid(4), (QStringList{u"CE(7,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
    EXPECT_TRUE(esperarHasta([&] { return !c.srv.clienteConectado(); }, Limite));
    EXPECT_TRUE(c.srv.datos().endsWith("adios"));
}

// The settling after the server's answer is a setting of the control, so
// that benches connecting many times need not sit through it.
TEST(Tcp, AsentadoSegunSuAjuste)
{
    const auto volver =
        qScopeGuard([antes = CommSocket::EsperaAsentado] { CommSocket::EsperaAsentado = antes; });
    CommSocket::EsperaAsentado = 20;
    ConServidor c;
    c.srv.responder("OK\r\n");
    ASSERT_TRUE(c.conectar());
    EXPECT_LT(c.reloj.elapsed(), 450);
}

TEST(Tcp, RespuestaQueLlegaEnDosTrozos)
{
    ConServidor c;
    c.srv.responderATrozos({"O", "K\r\n"});
    EXPECT_TRUE(c.conectar());
}

TEST(Tcp, RespuestasQueNoSonOK)
{
    for (const QByteArray &r : {QByteArray("ok\r\n"),
                                QByteArray("\r\nOK\r\n"),
                                QByteArray("ERR\r\n"),
                                QByteArray("OK\n\r"),
                                QByteArray("OK!\r\n")}) {
        SCOPED_TRACE(r.toStdString());
        ConServidor c;
        c.sock.setTmOutMdm(3000);
        c.srv.responder(r);
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.reg.eventos(),
                  (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,1)"_s}));
        // Refused as soon as four characters are in, not at the wait's end.
        EXPECT_LT(c.reloj.elapsed(), 2000);
    }
}

TEST(Tcp, RespuestaTardiaOAusente)
{
    {
        ConServidor c; // "OK" after the wait
        c.sock.setTmOutMdm(100);
        c.srv.retrasar(1000);
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.sock.Error(), CommSocket::sckCANALNODISPONIBLE);
        EXPECT_GE(c.reloj.elapsed(), 90);
        EXPECT_LT(c.reloj.elapsed(), 1000);
    }
    {
        ConServidor c; // accepts and never answers
        c.sock.setTmOutMdm(100);
        c.srv.responder({});
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.reg.eventos(),
                  (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,1)"_s}));
    }
    {
        ConServidor c; // closes during the set-up
        c.srv.responder({});
        QObject::connect(&c.srv, &ServidorSerie::lineaLeida, [&] { c.srv.cerrarCliente(); });
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.sock.Error(), CommSocket::sckCANALNODISPONIBLE);
        EXPECT_LT(c.reloj.elapsed(), 250);
    }
}

TEST(Tcp, ConexionRechazadaONombreDesconocido)
{
    {
        // Nothing listens there: the port is closed, which is not a busy channel.
        ConServidor c;
        c.sock.setPort(qint16(ServidorSerie::puertoLibre()));
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.reg.eventos(),
                  (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,12)"_s}));
        EXPECT_EQ(c.sock.Error(), CommSocket::sckPUERTOCERRADO);
        EXPECT_LT(c.reloj.elapsed(), 2000);
    }
    {
        // The server serves another client on that channel: it takes the
        // connection and closes it unanswered.
        ConServidor c;
        c.srv.setUnCliente(true);
        QTcpSocket otro;
        otro.connectToHost(ServidorSerie::host(), c.srv.puerto());
        ASSERT_TRUE(esperarHasta([&] { return c.srv.clienteConectado(); }, Limite));
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.sock.Error(), CommSocket::sckCANALNODISPONIBLE);
        EXPECT_EQ(c.srv.rechazadas(), 1);
        EXPECT_EQ(otro.state(), QAbstractSocket::ConnectedState);
    }
    {
        ConServidor c;
        c.sock.setHost(u"no-existe.invalid"_s);
        EXPECT_FALSE(c.conectar());
        EXPECT_EQ(c.sock.Error(), CommSocket::sckCANALNODISPONIBLE);
    }
}

// A connection that never completes ends after TmOutCnx seconds.
TEST(Tcp, ConexionSinFinAcotadaPorTmOutCnx)
{
    Atasco atasco;
    ConServidor c;
    c.sock.setPort(qint16(atasco.puerto()));
    c.sock.setTmOutCnx(1);
    EXPECT_FALSE(c.conectar());
    EXPECT_EQ(c.reg.eventos(),
              (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,1)"_s}));
    EXPECT_GE(c.reloj.elapsed(), 950);
    EXPECT_LT(c.reloj.elapsed(), 3000);
}

TEST(Tcp, DesconectarMientrasConecta)
{
    ConServidor c;
    c.srv.responder({});
    c.sock.Conectar();
    c.sock.Desconectar(); // connecting
    ASSERT_TRUE(c.esperarFin());
    EXPECT_EQ(c.reg.eventos(),
              (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,8)"_s}));

    c.reg.limpiar();
    c.sock.Conectar();
    ASSERT_TRUE(esperarHasta([&] { return !c.srv.lineaRecibida().isEmpty(); }, Limite));
    c.sock.Desconectar(); // waiting for the server's answer
    ASSERT_TRUE(c.esperarFin());
    EXPECT_EQ(c.reg.eventos(),
              (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(1,1)"_s, u"CX(1,8)"_s}));
}

// The server goes away while connected: a drop, reported alone; Desconectar
// closes without the hang-up state, and Conectar may start again at once.
TEST(Tcp, ElServidorCierraConectado)
{
    ConServidor c;
    ASSERT_TRUE(c.conectar());
    c.reg.limpiar();
    c.srv.cerrarCliente();
    ASSERT_TRUE(esperarHasta([&] { return c.sock.Estado() == CommSocket::sckCAIDO; }, Limite));
    EXPECT_EQ(c.sock.Error(), CommSocket::sckCAIDAPORTADORA);
    EXPECT_EQ(c.reg.eventos(), QStringList{u"CE(6,1)"_s});
    c.sock.Enviar("perdido");

    c.sock.Desconectar();
    ASSERT_TRUE(c.esperarFin());
    EXPECT_EQ(c.reg.eventos(), (QStringList{u"CE(6,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));

    ASSERT_TRUE(c.conectar());
    EXPECT_EQ(c.srv.conexiones(), 2);
}

TEST(Tcp, ReconectarDirectamenteDesdeCaido)
{
    ConServidor c;
    ASSERT_TRUE(c.conectar());
    c.srv.cerrarCliente();
    ASSERT_TRUE(esperarHasta([&] { return c.sock.Estado() == CommSocket::sckCAIDO; }, Limite));
    ASSERT_TRUE(c.conectar());
    c.sock.Enviar("otra vez");
    ASSERT_TRUE(esperarHasta([&] { return c.recibido == "otra vez"; }, Limite));
}

// A server that floods a host which does not consume: the buffer stops at its
// bound and the connection is dropped.
TEST(Tcp, ElBufferNoCreceSinFin)
{
    ConServidor c;
    ASSERT_TRUE(c.conectar());
    QObject::disconnect(&c.sock, &CommSocket::Recepcion, nullptr, nullptr);
    qsizetype mayor = 0;
    QObject::connect(&c.sock, &CommSocket::Recepcion, [&](QByteArray &rx) {
        mayor = std::max(mayor, rx.size());
    });
    c.reg.limpiar();
    c.srv.enviar(QByteArray(2 * CommSocket::TamMaxRecibido, 'x'));
    ASSERT_TRUE(esperarHasta([&] { return c.sock.Estado() == CommSocket::sckCAIDO; }, Limite));
    EXPECT_EQ(c.reg.eventos(), QStringList{u"CE(6,1)"_s});
    EXPECT_LE(mayor, CommSocket::TamMaxRecibido);
}
