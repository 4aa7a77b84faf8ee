// How a link sets up its carrier: the channel control from the channel
// record, link names of device servers, modem commands, and the error numbers
// of both carriers as link error codes.

#include "CommSocket.h"
#include "Glob740Ajustes.h"
#include "Main7401.h"
#include "PortadorCanal.h"
#include "PortadorTundal.h"
#include "Temporizador.h"
#include "Tundal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// A serial line that never opens: the set-up is looked at, nothing is dialled.
class LineaMuda : public LineaSerie
{
public:
    // Answers that the line did not open, so a Conectar that returns 0 over this class tells only
    // that the set-up was accepted, not that a link is up.
    bool abrir(const QString &, const AjustesSerie &) override { return false; }
    void cerrar() override {}
    bool abierta() const override { return false; }
    bool ajustar(const AjustesSerie &) override { return true; }
    void setDTR(bool) override {}
    void setRTS(bool) override {}
    bool CTS() const override { return false; }
    bool DSR() const override { return false; }
    bool CD() const override { return false; }
    void escribir(const QByteArray &) override {}
    QByteArray leer() override { return {}; }
    void descartarEntrada() override {}
};

// A binding on a control whose property writes are written down in order.
struct Banco
{
    // Holds one entry per PropertyChanged signal, so a property written twice in one set-up
    // appears twice. It is declared before portador and therefore outlives the control, whose
    // handler appends to it.
    QStringList escritas;
    std::unique_ptr<PortadorCanal> portador;
    // Counts state changes of either direction, not successful connections. Zero means that the
    // control never started to connect.
    int conexiones = 0;

    Banco()
    {
        // Runs before anything else in the bench, so a test has to edit GLOB740::Canales after
        // building its Banco. Values written earlier could be replaced by this call.
        MAIN7401::PonerValoresPorDefecto();
        auto control = std::make_unique<CommSocket>(std::make_unique<LineaMuda>(),
                                                    std::make_unique<TemporizadorQt>());
        // The handlers are attached while the control is still at hand. Moving the unique_ptr into
        // the carrier leaves the object where it is, so the connections stay good. They capture
        // this, so a Banco must stay where it was built and not be copied or moved.
        QObject::connect(control.get(), &CommSocket::PropertyChanged, [this](const QString &n) {
            escritas << n;
        });
        QObject::connect(control.get(), &CommSocket::CambioEstado, [this] { ++conexiones; });
        portador = std::make_unique<PortadorCanal>(std::move(control));
    }
    // The carrier owns the control. The reference is valid only as long as this Banco keeps its
    // portador.
    const CommSocket &sock() const { return portador->control(); }
};

// The expected write order is split in two because the writes that depend on the device fall
// between both halves. A direct line gives 3 + 1 + 5 = 9 names, and a device server with a serial
// port number gives 3 + 4 + 5 = 12.
const QStringList ComunAntes = {u"Canal"_s, u"MskDTRRTS"_s, u"Settings"_s};
const QStringList ComunDespues = {
    u"Inicializacion"_s, u"Dial"_s, u"Intentos"_s, u"TmOutCnx"_s, u"TmOutHang"_s};

} // namespace

TEST(CanalEnlace, ControlSetFromTheChannelRecordInOrder)
{
    struct Caso
    {
        // Selects how tel is used: 1 takes it as the number to dial, 3 as the address of a device
        // server, while 0 and 2 leave it unread.
        qint16 device;
        QString tel;
        // Baud rate asked for by the caller; 0 keeps the 9600 of the channel's settings.
        qint32 prf;
        QStringList porDevice; // writes between the settings and the modem commands
        QString settings, host, telefono;
        // Expected TCP port and expected serial port number. In the case ending in ",2" Canal is
        // first written with the record's 3 and then again with 2, which is why the name occurs
        // twice in that order.
        qint16 port, canal;
    };
    // The loopback address keeps the connection attempts of the device server cases on this
    // machine.
    const QString servidor = u"127.0.0.1"_s;
    const Caso casos[] = {
        {2, u"ignorado"_s, 0, {u"NumTelefono"_s}, u"9600,O,7,1"_s, {}, {}, 0, 3},
        {0, {}, 19200, {u"NumTelefono"_s}, u"19200,O,7,1"_s, {}, {}, 0, 3},
        {1, u"5550100"_s, 2400, {u"NumTelefono"_s}, u"2400,O,7,1"_s, {}, u"5550100"_s, 0, 3},
        {3,
         servidor + u":4001,2"_s,
         0,
         {u"Host"_s, u"Port"_s, u"Canal"_s, u"NumTelefono"_s},
         u"9600,O,7,1"_s,
         servidor,
         {},
         4001,
         2},
        // Without a numeric serial port the server's channel is the record's port.
        {3,
         servidor + u":4001"_s,
         0,
         {u"Host"_s, u"Port"_s, u"NumTelefono"_s},
         u"9600,O,7,1"_s,
         servidor,
         {},
         4001,
         3},
        {3,
         servidor + u":4001,x"_s,
         0,
         {u"Host"_s, u"Port"_s, u"NumTelefono"_s},
         u"9600,O,7,1"_s,
         servidor,
         {},
         4001,
         3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tel.toStdString());
        Banco b;
        // Conectar counts channels from 0 and the records are indexed from 1, so record 3 belongs
        // to Conectar(2, ...).
        GLOB740::CanalCom &r = GLOB740::Canales[3];
        r.Device = c.device;
        r.ControlLinea = 2;
        r.PfxDial = u"ATDP"_s;
        r.Intentos = 2;
        r.Espera = 30;
        r.ATHang = 10000;
        // Forgets what was noted while the bench was built, so the list compared below holds only
        // the writes of Conectar.
        b.escritas.clear();
        ASSERT_EQ(b.portador->Conectar(2, c.prf, c.tel), 0);
        EXPECT_EQ(b.escritas, ComunAntes + c.porDevice + ComunDespues);
        EXPECT_EQ(b.sock().Settings(), c.settings);
        EXPECT_EQ(b.sock().Host(), c.host);
        EXPECT_EQ(b.sock().Port(), c.port);
        EXPECT_EQ(b.sock().Canal(), c.canal);
        EXPECT_EQ(b.sock().NumTelefono(), c.telefono);
        EXPECT_EQ(b.sock().MskDTRRTS(), 2);
        // Checks only that the text built from the record reaches the control. The text itself is
        // covered by ModemCommandText.
        EXPECT_EQ(b.sock().Inicializacion(), PortadorCanal::Inicializacion(r));
        EXPECT_EQ(b.sock().Dial(), u"ATDP"_s);
        EXPECT_EQ(b.sock().Intentos(), 2);
        EXPECT_EQ(b.sock().TmOutCnx(), 30);
        EXPECT_EQ(b.sock().TmOutHang(), 10) << "the stored milliseconds as seconds";
        EXPECT_GT(b.conexiones, 0) << "Conectar follows the set-up";
    }
}

// The control counts its dialling wait in 16 bits: a stored wait beyond that
// is held at the nearest end, never wrapped round.
TEST(CanalEnlace, DialWaitsBeyondSixteenBitsAreHeldAtTheEnds)
{
    // A plain narrowing to 16 bits would turn -40000 into 25536 and 40000 into -25536, changing
    // the sign of the wait. Negative values within the range, such as -1, go over as they are.
    const std::pair<qint32, qint16> casos[] = {
        {-40000, -32768}, {-32768, -32768}, {-1, -1}, {40000, 32767}};
    for (auto [guardada, control] : casos) {
        SCOPED_TRACE(guardada);
        Banco b;
        GLOB740::CanalCom &r = GLOB740::Canales[1];
        r.Device = 1;
        r.Espera = guardada;
        ASSERT_EQ(b.portador->Conectar(0, 0, u"5550100"_s), 0);
        EXPECT_EQ(b.sock().TmOutCnx(), control);
    }
}

// The hang-up wait is stored in milliseconds and counted by the control in
// whole seconds: rounded up, at least one, held within its 16 bits.
TEST(CanalEnlace, HangUpWaitGoesOverInWholeSeconds)
{
    // Rounding up takes 1001 ms to 2 s, and zero or negative waits become 1 s. The largest value
    // gives 2147484 s, held at 32767; adding 999 to it in 32 bits before dividing would overflow.
    const std::pair<qint32, qint16> casos[] = {
        {10000, 10}, {1, 1}, {1000, 1}, {1001, 2}, {0, 1}, {-40000, 1}, {2147483647, 32767}};
    for (const auto &[ms, s] : casos) {
        Banco b;
        GLOB740::Canales[2].Device = 1;
        GLOB740::Canales[2].ATHang = ms;
        ASSERT_EQ(b.portador->Conectar(1, 0, u"5550100"_s), 0);
        EXPECT_EQ(b.sock().TmOutHang(), s) << ms;
        // The rounding must stay on the control's side. Writing seconds back into the shared
        // record would make the next connection divide them again.
        EXPECT_EQ(GLOB740::Canales[2].ATHang, ms) << "the setting keeps its value";
    }
}

// Whatever the control cannot take gives the link up before it connects.
TEST(CanalEnlace, ChannelThatCannotBeSetUpIsRefusedWithoutConnecting)
{
    struct Caso
    {
        const char *porque;
        // Channel index as Conectar takes it, from 0; 4 is the first one past the four channels.
        int can;
        qint16 puerto;
        QString rs232;
        qint16 device;
        QString tel;
    };
    // Each row has one fault and is otherwise usable, so the refusal can be put down to that
    // fault. A serial port that is a number but out of range, as 300, is refused, unlike the "x"
    // in the first test, which falls back to the record's port.
    const Caso casos[] = {
        {"port number the control refuses", 0, 0, u"9600,O,7,1"_s, 2, {}},
        {"port number above the range", 0, 256, u"9600,O,7,1"_s, 2, {}},
        {"malformed settings", 0, 1, u"9600,Q,7,1"_s, 2, {}},
        {"no channel of the PC", 4, 1, u"9600,O,7,1"_s, 2, {}},
        {"device server without an address", 0, 1, u"9600,O,7,1"_s, 3, u"servidor"_s},
        {"device server without a TCP port", 0, 1, u"9600,O,7,1"_s, 3, u"servidor:,2"_s},
        {"server's serial port out of range", 0, 1, u"9600,O,7,1"_s, 3, u"servidor:4001,300"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        Banco b;
        // Index 4 would lead to record 5, so for that case no record is touched and only the call
        // is tested.
        if (c.can < 4) {
            GLOB740::CanalCom &r = GLOB740::Canales[c.can + 1];
            r.Puerto = c.puerto;
            r.RS232 = c.rs232;
            r.Device = c.device;
        }
        // The refusal comes back as the return value, with the same link code that Traducir gives
        // for channel control error 1.
        EXPECT_EQ(b.portador->Conectar(c.can, 0, c.tel), 4);
        EXPECT_EQ(b.conexiones, 0);
        EXPECT_TRUE(b.portador->Cerrado());
    }
}

// Only a positive rate replaces the first field; 0 and negative values leave the text alone.
// Parity, data bits and stop bits are kept in both cases.
TEST(CanalEnlace, BaudRateOfTheGroupReplacesTheChannelsOwn)
{
    EXPECT_EQ(PortadorCanal::Settings(u"9600,O,7,1"_s, 2400), u"2400,O,7,1"_s);
    EXPECT_EQ(PortadorCanal::Settings(u"9600,O,7,1"_s, 0), u"9600,O,7,1"_s);
    EXPECT_EQ(PortadorCanal::Settings(u"9600,O,7,1"_s, -1), u"9600,O,7,1"_s);
    EXPECT_EQ(PortadorCanal::Settings(u"9600,N,8,1"_s, 115200), u"115200,N,8,1"_s);
}

// The expected text joins its items with a bar, and each later command carries a bar of its own at
// the end. The reset command goes in twice, the second time followed by "|0[Cr]". So ATZ with A
// gives "ATZ||ATZ|0[Cr]|A|", and without a reset command the text starts at the first of the
// others.
TEST(CanalEnlace, ModemCommandText)
{
    struct Caso
    {
        QString reset;
        QStringList demas;
        // Number of commands in use after the reset command, which is not counted: with 0 the
        // reset command still goes out.
        qint16 num;
        QString texto;
    };
    const Caso casos[] = {
        {u"AT&FE0V0Q0Y1L3"_s,
         {u"AT&C1"_s, u"AT&D2"_s, u"AT&A0"_s},
         3,
         u"AT&FE0V0Q0Y1L3||AT&FE0V0Q0Y1L3|0[Cr]|AT&C1||AT&D2||AT&A0|"_s},
        {{}, {u"A"_s, u"B"_s}, 2, u"A||B|"_s},
        {u"ATZ"_s, {}, 0, u"ATZ||ATZ|0[Cr]"_s},
        {{}, {}, 0, {}},
        // Only the commands in use count, and never more than eight.
        {u"ATZ"_s, {u"A"_s, u"B"_s}, 1, u"ATZ||ATZ|0[Cr]|A|"_s},
        {{},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s},
         12,
         u"1||2||3||4||5||6||7||8|"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        GLOB740::CanalCom r;
        // Slot 0 is the reset command and the others start at slot 1, so eight of them fill slots
        // 1 to 8.
        r.IniMdm[0] = c.reset;
        for (qsizetype i = 0; i < c.demas.size(); ++i)
            r.IniMdm[i + 1] = c.demas[i];
        r.NumIniMdm = c.num;
        EXPECT_EQ(PortadorCanal::Inicializacion(r), c.texto);
    }
}

// Host and TCP port are required, with the port from 1 to 32767 so that it fits 16 signed bits.
// The serial port is optional: when missing or unreadable, the address still counts and serie
// stays empty. In "host:4001,2,5" all that follows the first comma is read as one number, which
// fails, so no serial port results.
TEST(CanalEnlace, DeviceServerAddress)
{
    using D = PortadorCanal::Direccion;
    struct Caso
    {
        QString tel;
        std::optional<D> d;
    };
    const Caso casos[] = {
        {u"host:4001,2"_s, D{u"host"_s, 4001, 2}},
        {u"host:4001"_s, D{u"host"_s, 4001, std::nullopt}},
        {u"host:4001,x"_s, D{u"host"_s, 4001, std::nullopt}},
        {u"10.0.0.7:23,12"_s, D{u"10.0.0.7"_s, 23, 12}},
        {u" host : 4001 , 3 "_s, D{u"host"_s, 4001, 3}},
        {u"host:4001,"_s, D{u"host"_s, 4001, std::nullopt}},
        {u"host:4001,2,5"_s, D{u"host"_s, 4001, std::nullopt}},
        {u"host:32767"_s, D{u"host"_s, 32767, std::nullopt}},
        {u"host"_s, std::nullopt},
        {u":4001,2"_s, std::nullopt},
        {u"host:,2"_s, std::nullopt},
        {u"host:0"_s, std::nullopt},
        {u"host:32768"_s, std::nullopt},
        {u"host:-4001"_s, std::nullopt},
        {u"host:40.5"_s, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tel.toStdString());
        const std::optional<D> d = PortadorCanal::LeerDireccion(c.tel);
        // Stops here on a mismatch, because the comparisons below dereference both optionals after
        // testing only d.
        ASSERT_EQ(d.has_value(), c.d.has_value());
        if (d) {
            EXPECT_EQ(d->host, c.d->host);
            EXPECT_EQ(d->puerto, c.d->puerto);
            EXPECT_EQ(d->serie, c.d->serie);
        }
    }
}

// Each carrier needs its own table: numbers 0 to 8 and 10 agree, but 12 is link code 23 for the
// channel control and 26 for the connector. Numbers without a code of their own, negative ones
// included, become 200.
TEST(CanalEnlace, ErrorNumbersOfBothCarriers)
{
    // channel control error, link code; then connector error, link code
    const int canal[][2] = {{0, 0},
                            {1, 4},
                            {2, 18},
                            {3, 10},
                            {4, 11},
                            {5, 12},
                            {6, 11},
                            {7, 11},
                            {8, 13},
                            {9, 200},
                            {10, 10},
                            {11, 200},
                            {12, 23},
                            {13, 200},
                            {-1, 200}};
    for (const auto &c : canal)
        EXPECT_EQ(PortadorCanal::Traducir(c[0]), c[1]) << "channel error " << c[0];
    const int conector[][2] = {{0, 0},   {1, 4},    {2, 18},  {3, 10},  {4, 11},  {5, 12},
                               {6, 11},  {7, 11},   {8, 13},  {9, 31},  {10, 10}, {11, 29},
                               {12, 26}, {13, 23},  {14, 30}, {15, 28}, {16, 24}, {17, 27},
                               {18, 25}, {19, 200}, {-3, 200}};
    for (const auto &c : conector)
        EXPECT_EQ(PortadorTundal::Traducir(c[0]), c[1]) << "connector error " << c[0];
}

// A link name is outside input: it must not pick where the socket lies.
TEST(CanalEnlace, ConnectorLinkNamesStayInTheUsersFolder)
{
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    for (const QString &nombre :
         {u"BALANZAS"_s, u"../../etc/passwd"_s, u"/tmp/x"_s, u"Línea 2"_s, u"a\\b"_s}) {
        const QString ruta = Tundal::RutaEnlace(nombre);
        ASSERT_FALSE(ruta.isEmpty()) << nombre.toStdString();
        // A separator kept from the name would show up here as a different folder, so this catches
        // both climbing out and absolute names.
        EXPECT_EQ(QFileInfo(ruta).absolutePath(), QDir(carpeta).absolutePath())
            << nombre.toStdString();
        EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(u"qt740-tundal-"_s));
    }
    // Different names must not meet on one socket. If a slash is written as %2F, a percent sign in
    // the name has to be changed as well, or these two would give the same path.
    EXPECT_NE(Tundal::RutaEnlace(u"a/b"_s), Tundal::RutaEnlace(u"a%2Fb"_s));
    EXPECT_EQ(Tundal::RutaEnlace(u"BALANZAS"_s),
              QDir(carpeta).filePath(u"qt740-tundal-BALANZAS"_s));
    // An empty path is the refusal for names that cannot be used: empty, blank or too long. Unix
    // socket paths are limited to about a hundred bytes, folder and prefix included.
    EXPECT_TRUE(Tundal::RutaEnlace({}).isEmpty());
    EXPECT_TRUE(Tundal::RutaEnlace(u"  "_s).isEmpty());
    EXPECT_TRUE(Tundal::RutaEnlace(QString(200, u'x')).isEmpty()) << "beyond a socket address";
    // Status 0 is answered with OK and other numbers with ERR and at least two digits, so 7
    // becomes ERR07. The line ends in CR LF.
    EXPECT_EQ(Tundal::LineaEstado(0), QByteArray("OK\r\n"));
    EXPECT_EQ(Tundal::LineaEstado(7), QByteArray("ERR07\r\n"));
}
