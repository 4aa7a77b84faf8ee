// The control end to end on a pseudo-terminal: the real serial port, the real
// timer, and the peer speaking on the other side of the pair.

#include "CarpetaPrueba.h"
#include "CommSocket.h"
#include "Espera.h"
#include "Pty.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

constexpr int Limite = 5000;

// A control whose port 3 is a pseudo-terminal, reached through the COM3 link.
struct PuertoPty
{
    PuertoPty()
    {
        EXPECT_TRUE(pty.ok());
        Nodrax::fijarCarpetaPuertos(carpeta.ruta());
        EXPECT_TRUE(pty.enlazar(carpeta.ruta(u"COM3"_s)));
        EXPECT_TRUE(sock.setCanal(3));
        sock.setMskDTRRTS(0); // a pseudo-terminal has no modem lines
        QObject::connect(&sock, &CommSocket::Recepcion, [this](QByteArray &rx) {
            recibido += rx;
            rx.clear();
        });
    }
    ~PuertoPty() { Nodrax::fijarCarpetaPuertos({}); }

    bool conectar()
    {
        sock.Conectar();
        return esperarHasta([&] { return sock.Estado() != CommSocket::sckABRIENDO; }, Limite) &&
               sock.Estado() == CommSocket::sckCONECTADO;
    }

    CarpetaPrueba carpeta;
    Pty pty;
    CommSocket sock;
    QByteArray recibido;
};

QByteArray patron(qsizetype n, int semilla)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 7 + semilla + i / 256) & 0xff);
    return b;
}

} // namespace

TEST(SeriePty, ConectaYLlevaLosBytesEnAmbosSentidos)
{
    PuertoPty p;
    ASSERT_TRUE(p.conectar());
    EXPECT_EQ(p.sock.Error(), CommSocket::sckOK);
    EXPECT_EQ(p.pty.ajustes(), u"9600,N,8,1"_s);

    p.sock.Enviar(QByteArray("\x02hola\x00\xff\r", 8));
    ASSERT_TRUE(p.pty.esperarBytes(8, Limite));
    EXPECT_EQ(p.pty.tomar(), QByteArray("\x02hola\x00\xff\r", 8));

    p.pty.escribir(QByteArray("adi\xf3s\x00\r\n", 8));
    ASSERT_TRUE(esperarHasta([&] { return p.recibido.size() >= 8; }, Limite));
    EXPECT_EQ(p.recibido, QByteArray("adi\xf3s\x00\r\n", 8));
}

TEST(SeriePty, RafagaDe64KiBCompletaYEnOrden)
{
    PuertoPty p;
    ASSERT_TRUE(p.conectar());
    const QByteArray ida = patron(64 * 1024, 1);
    const QByteArray vuelta = patron(64 * 1024, 2);
    p.sock.Enviar(ida);
    p.pty.escribir(vuelta);
    ASSERT_TRUE(esperarHasta(
        [&] { return p.pty.recibido().size() >= ida.size() && p.recibido.size() >= vuelta.size(); },
        Limite));
    EXPECT_TRUE(p.pty.recibido() == ida);
    EXPECT_TRUE(p.recibido == vuelta);
}

TEST(SeriePty, AjustesDelPuertoYCierre)
{
    PuertoPty p;
    // A pseudo-terminal has no parity or character size (the system keeps it
    // at 8N1) but takes the speed and stop bits, and any settings open it.
    ASSERT_TRUE(p.sock.setSettings(u"4800,E,7,2"_s));
    ASSERT_TRUE(p.conectar());
    EXPECT_EQ(p.pty.ajustes(), u"4800,N,8,2"_s);
    // Settings written while connected reach the open port.
    ASSERT_TRUE(p.sock.setSettings(u"19200,O,7,1"_s));
    EXPECT_EQ(p.pty.ajustes(), u"19200,N,8,1"_s);

    p.sock.Desconectar();
    ASSERT_TRUE(esperarHasta([&] { return p.sock.Estado() == CommSocket::sckCERRADO; }, Limite));
    // Closed: nothing is sent, and the port opens again for a new connection.
    p.sock.Enviar("nada");
    ASSERT_TRUE(p.conectar());
    p.sock.Enviar("otra");
    ASSERT_TRUE(p.pty.esperarBytes(4, Limite));
    EXPECT_EQ(p.pty.tomar(), "otra");
}

TEST(SeriePty, SinLineasDeModemNiPuerto)
{
    // A pseudo-terminal reports no CTS: a channel that requires it finds no line.
    {
        PuertoPty p;
        p.sock.setMskDTRRTS(1);
        p.sock.setIntentos(1);
        EXPECT_FALSE(p.conectar());
        EXPECT_EQ(p.sock.Error(), CommSocket::sckNOHAYLINEA);
    }
    // A COM link to a device that is gone: the channel is not available.
    {
        PuertoPty p;
        ASSERT_TRUE(QFile::link(p.carpeta.ruta(u"no-existe"_s), p.carpeta.ruta(u"COM4"_s)));
        ASSERT_TRUE(p.sock.setCanal(4));
        EXPECT_FALSE(p.conectar());
        EXPECT_EQ(p.sock.Error(), CommSocket::sckCANALNODISPONIBLE);
    }
}

// The far end hangs up under a connection: reported as a drop (the state
// change alone), the port let go instead of failing reads without end; the
// host's Desconectar closes it, and the next Conectar opens the new line.
TEST(SeriePty, UnCuelgueDelOtroLadoEsUnaCaida)
{
    PuertoPty p;
    ASSERT_TRUE(p.conectar());
    QList<int> estados;
    int conexiones = 0, desconexiones = 0;
    QObject::connect(&p.sock, &CommSocket::CambioEstado, [&](CommSocket::sckEstado e, qint16) {
        estados << int(e);
    });
    QObject::connect(&p.sock, &CommSocket::Conexion, [&] { ++conexiones; });
    QObject::connect(&p.sock, &CommSocket::Desconexion, [&] { ++desconexiones; });
    ASSERT_TRUE(p.pty.colgar());
    ASSERT_TRUE(esperarHasta([&] { return p.sock.Estado() == CommSocket::sckCAIDO; }, Limite));
    EXPECT_EQ(p.sock.Error(), CommSocket::sckCAIDAPORTADORA);
    EXPECT_EQ(estados, QList<int>{CommSocket::sckCAIDO});
    EXPECT_EQ(conexiones + desconexiones, 0);
    // No read keeps failing in the background.
    const std::clock_t antes = std::clock();
    esperarHasta([] { return false; }, 200);
    EXPECT_LT((std::clock() - antes) * 1000 / CLOCKS_PER_SEC, 100);

    p.sock.Desconectar();
    ASSERT_TRUE(esperarHasta([&] { return p.sock.Estado() == CommSocket::sckCERRADO; }, Limite));
    EXPECT_EQ(desconexiones, 1);
    ASSERT_TRUE(p.conectar());
    p.pty.escribir("otra vez");
    EXPECT_TRUE(esperarHasta([&] { return p.recibido == "otra vez"; }, Limite));
}
