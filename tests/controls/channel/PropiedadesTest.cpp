// The control's properties as its host sees them: defaults, the parsing of
// Inicializacion, the checks on Canal and Settings, saving with the host and
// the naming of serial ports.

#include "CarpetaPrueba.h"
#include "CommSocket.h"
#include "Falsos.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each test drives a CommSocket inside a Maquina, which gives it a fake serial line and a clock
// stepped by hand, so nothing here needs a real port or real time. Values go in through the
// setters and come back through the getters, with PropertyChanged, the property bag and the fake
// line's settings as further witnesses. No control is shared between tests. The folder of COM
// links is the exception: it is set by free functions outside any control, so the test that
// changes it must put it back.
TEST(Propiedades, ValoresPorDefecto)
{
    Maquina m;
    const CommSocket &s = m.sock;
    EXPECT_EQ(s.Canal(), 1);
    EXPECT_EQ(s.Settings(), u"9600,N,8,1"_s);
    EXPECT_EQ(s.Host(), QString());
    EXPECT_EQ(s.Port(), 0);
    // Bars separate commands and answers in turn, so a double bar is a command with an empty
    // answer. Of the five pairs only the second expects one, "0[Cr]", which Respuestas gives as
    // "0\r".
    EXPECT_EQ(s.Inicializacion(), u"AT&FE0V0Q0L3||AT&FE0V0Q0L3|0[Cr]|AT&C1||AT&D2||AT&A0|"_s);
    EXPECT_EQ(s.NumTelefono(), QString());
    EXPECT_EQ(s.Dial(), u"ATDT"_s);
    EXPECT_EQ(s.Intentos(), 4);
    EXPECT_EQ(s.TmOutMdm(), 1000);
    EXPECT_EQ(s.TmOutCnx(), 40);
    EXPECT_EQ(s.TmOutHang(), 10);
    EXPECT_EQ(s.MskDTRRTS(), 1);
    EXPECT_EQ(s.Estado(), CommSocket::sckCERRADO);
    EXPECT_EQ(s.Error(), CommSocket::sckOK);
    EXPECT_EQ(s.Paso(), CommSocket::PasoMaquina::Reposo);
    EXPECT_EQ(
        s.Comandos(),
        (QStringList{u"AT&FE0V0Q0L3"_s, u"AT&FE0V0Q0L3"_s, u"AT&C1"_s, u"AT&D2"_s, u"AT&A0"_s}));
    // The {} entries are null strings; QString compares them equal to empty ones.
    EXPECT_EQ(s.Respuestas(), (QStringList{{}, u"0\r"_s, {}, {}, {}}));
}

TEST(Propiedades, InicializacionSeDescomponeEnParesYSeReconstruye)
{
    struct Caso
    {
        QString texto;
        QStringList comandos, respuestas;
        QString leida;
    };
    // A last command without an answer gets an empty one: "A|B|C" gives A with B and C with
    // nothing, and reads back as "A|B|C|". A bar after a complete pair opens no new pair, so
    // "A|B|" reads back as "A|B". [CrLf] is understood on input but comes back as [Cr][Lf], so the
    // text read may differ from the text written while the pairs stay the same.
    const Caso casos[] = {
        {{}, {}, {}, {}},
        {u"A"_s, {u"A"_s}, {u""_s}, u"A|"_s},
        {u"A|B|C"_s, {u"A"_s, u"C"_s}, {u"B"_s, u""_s}, u"A|B|C|"_s},
        {u"A|B|"_s, {u"A"_s}, {u"B"_s}, u"A|B"_s},
        {u"||"_s, {u""_s}, {u""_s}, u"|"_s},
        {u"X[CrLf]|0[Cr]"_s, {u"X\r\n"_s}, {u"0\r"_s}, u"X[Cr][Lf]|0[Cr]"_s},
        {u"[Cr][Cr]|[Lf]"_s, {u"\r\r"_s}, {u"\n"_s}, u"[Cr][Cr]|[Lf]"_s},
    };
    for (const Caso &c : casos) {
        Maquina m;
        m.sock.setInicializacion(c.texto);
        const std::string t = c.texto.toStdString();
        EXPECT_EQ(m.sock.Comandos(), c.comandos) << t;
        EXPECT_EQ(m.sock.Respuestas(), c.respuestas) << t;
        EXPECT_EQ(m.sock.Inicializacion(), c.leida) << t;
    }
}

TEST(Propiedades, CanalYSettingsRechazanLoQueElPuertoNoAdmite)
{
    Maquina m;
    // The spy is in place before the first write, so a refused value that still gave notice would
    // show up as an extra name below.
    QSignalSpy cambios(&m.sock, &CommSocket::PropertyChanged);

    // Both sides of the range are tried: 0 and 256 are refused here, 255 is accepted below.
    for (qint16 malo : {qint16(0), qint16(-1), qint16(256)})
        EXPECT_FALSE(m.sock.setCanal(malo)) << malo;
    EXPECT_EQ(m.sock.Canal(), 1);
    EXPECT_TRUE(m.sock.setCanal(255));
    EXPECT_TRUE(m.sock.setCanal(3));

    // Every entry breaks one rule: too few or too many fields, an unknown parity letter, data bits
    // outside 5 to 8, three stop bits, or a speed that is not a positive number.
    for (const char *malo : {"",
                             "9600",
                             "9600,N,8",
                             "9600,X,8,1",
                             "9600,N,9,1",
                             "9600,N,4,1",
                             "9600,N,8,3",
                             "rapido,N,8,1",
                             "0,N,8,1",
                             "-9600,N,8,1",
                             "9600,N,8,1,1"})
        EXPECT_FALSE(m.sock.setSettings(QString::fromLatin1(malo))) << malo;
    EXPECT_EQ(m.sock.Settings(), u"9600,N,8,1"_s);
    // Together these cover data bits 5 to 8, stop bits 1, 1.5 and 2, and a parity letter in lower
    // case.
    for (const char *bueno : {"19200,E,7,1", "300,o,5,1.5", "115200,M,8,2", "1200,S,6,1"})
        EXPECT_TRUE(m.sock.setSettings(QString::fromLatin1(bueno))) << bueno;

    // Only the accepted writes were marked for saving.
    QStringList marcadas;
    for (const auto &a : cambios)
        marcadas << a[0].toString();
    EXPECT_EQ(
        marcadas,
        (QStringList{
            u"Canal"_s, u"Canal"_s, u"Settings"_s, u"Settings"_s, u"Settings"_s, u"Settings"_s}));
    EXPECT_EQ(m.sock.Settings(), u"1200,S,6,1"_s);
}

TEST(Propiedades, CanalNoCambiaConElPuertoAbierto)
{
    Maquina m;
    // With no line signal required, the connection is up after the single 50 ms check.
    m.sock.setMskDTRRTS(0);
    m.sock.Conectar();
    m.tim->avanzar(50);
    ASSERT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    EXPECT_FALSE(m.sock.setCanal(2));
    EXPECT_TRUE(m.sock.setCanal(1)); // the same number is no change
    // Settings reach the open port at once.
    EXPECT_TRUE(m.sock.setSettings(u"2400,E,7,2"_s));
    EXPECT_EQ(m.linea->ajustes.baudios, 2400);
    EXPECT_EQ(m.linea->ajustes.paridad, AjustesSerie::Par);
    EXPECT_EQ(m.linea->ajustes.bitsDatos, 7);
    EXPECT_EQ(m.linea->ajustes.parada, AjustesSerie::Dos);
}

TEST(Propiedades, SeGuardanLasDistintasDelDefectoYSeLeenTodas)
{
    Maquina origen;
    QVariantMap vacia;
    origen.sock.WriteProperties(vacia);
    EXPECT_TRUE(vacia.isEmpty());

    origen.sock.setCanal(3);
    origen.sock.setSettings(u"4800,E,7,1"_s);
    origen.sock.setInicializacion(u"ATZ|0[Cr]"_s);
    origen.sock.setNumTelefono(u"912345678"_s);
    origen.sock.setTmOutHang(5);
    origen.sock.setHost(u"192.0.2.1"_s);
    origen.sock.setPort(4001);
    QVariantMap bolsa;
    origen.sock.WriteProperties(bolsa);
    // QVariantMap keeps its keys sorted, so the list is alphabetical and not in the order of the
    // setters. Comparing it whole also proves that untouched properties such as Dial are left out.
    EXPECT_EQ(bolsa.keys(),
              (QStringList{u"Canal"_s,
                           u"Host"_s,
                           u"Inicializacion"_s,
                           u"NumTelefono"_s,
                           u"Port"_s,
                           u"Settings"_s,
                           u"TmOutHang"_s}));

    Maquina destino;
    destino.sock.setDial(u"ATDP"_s); // absent from the bag: back to its default
    destino.sock.ReadProperties(bolsa);
    EXPECT_EQ(destino.sock.Canal(), 3);
    EXPECT_EQ(destino.sock.Settings(), u"4800,E,7,1"_s);
    EXPECT_EQ(destino.sock.Comandos(), QStringList{u"ATZ"_s});
    EXPECT_EQ(destino.sock.Respuestas(), QStringList{u"0\r"_s});
    EXPECT_EQ(destino.sock.NumTelefono(), u"912345678"_s);
    EXPECT_EQ(destino.sock.TmOutHang(), 5);
    EXPECT_EQ(destino.sock.Host(), u"192.0.2.1"_s);
    EXPECT_EQ(destino.sock.Port(), 4001);
    EXPECT_EQ(destino.sock.Dial(), u"ATDT"_s);

    // A stored port the control cannot use leaves the one it had.
    QVariantMap mala{{u"Canal"_s, 999}, {u"Settings"_s, u"basura"_s}};
    destino.sock.ReadProperties(mala);
    EXPECT_EQ(destino.sock.Canal(), 3);
    EXPECT_EQ(destino.sock.Settings(), u"4800,E,7,1"_s);
}

TEST(Propiedades, ElPuertoNSeNombraPorSuEnlaceCOMoPorTtyS)
{
    CarpetaPrueba carpeta;
    // With no folder set, port N is /dev/ttyS(N-1): 4 gives ttyS3.
    Nodrax::fijarCarpetaPuertos({});
    EXPECT_EQ(Nodrax::dispositivoPuerto(1), u"/dev/ttyS0"_s);
    EXPECT_EQ(Nodrax::dispositivoPuerto(4), u"/dev/ttyS3"_s);

    Nodrax::fijarCarpetaPuertos(carpeta.ruta());
    EXPECT_EQ(Nodrax::carpetaPuertos(), carpeta.ruta());
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, carpeta.ruta(u"COM2"_s)));
    // A link to nowhere still names the port: opening it fails, no fallback.
    ASSERT_TRUE(QFile::link(carpeta.ruta(u"no-existe"_s), carpeta.ruta(u"COM3"_s)));
    EXPECT_EQ(Nodrax::dispositivoPuerto(2), carpeta.ruta(u"COM2"_s));
    EXPECT_EQ(Nodrax::dispositivoPuerto(3), carpeta.ruta(u"COM3"_s));
    // The folder holds no COM1, so port 1 still gets its ttyS name.
    EXPECT_EQ(Nodrax::dispositivoPuerto(1), u"/dev/ttyS0"_s);

    // The control opens the port its Canal names.
    Maquina m;
    m.sock.setCanal(2);
    m.sock.Conectar();
    EXPECT_EQ(m.linea->dispositivo, carpeta.ruta(u"COM2"_s));
    // The setting outlives this test, and later ones would look for their ports in this folder.
    Nodrax::fijarCarpetaPuertos({});
}
