// Modem channels end to end against the scripted Hayes modem on a
// pseudo-terminal: the real serial port carries every command and answer. The
// control's clock is stepped by hand: it moves to the next tick only once
// nothing is in flight between the control and the modem, so every run is
// exact to the millisecond. A pseudo-terminal has no modem lines, so the
// control reads the carrier (and CTS, DSR) from the modem object.

#include "CommSocket.h"
#include "Espera.h"
#include "Falsos.h"
#include "ModemHayes.h"
#include "PuertoSerie.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real port for the data; the modem's carrier for the carrier detect. It
// counts the bytes each way, so that with the modem's own counts it knows
// when nothing is in flight.
class LineaConModem : public LineaSerie
{
public:
    explicit LineaConModem(ModemHayes &modem)
        : m_modem(modem)
    {
        connect(&m_puerto, &LineaSerie::llegada, this, &LineaSerie::llegada);
        connect(&modem, &ModemHayes::cambioPortadora, this, [this] {
            if (abierta())
                emit cambioCD();
        });
    }
    bool abrir(const QString &, const AjustesSerie &a) override
    {
        ajustes = a;
        // What the modem said while the port was closed is never read.
        m_modem.pty().descartarHaciaPrograma();
        m_baseModem = m_modem.pty().escritos() - m_modem.pty().pendientes();
        m_leidos = 0;
        return m_puerto.abrir(m_modem.dispositivo(), a);
    }
    void cerrar() override
    {
        m_escritos -= m_puerto.porEscribir(); // lost with the port
        m_puerto.cerrar();
    }
    bool abierta() const override { return m_puerto.abierta(); }
    bool ajustar(const AjustesSerie &a) override
    {
        ajustes = a;
        return m_puerto.ajustar(a);
    }
    void setDTR(bool activa) override { m_puerto.setDTR(activa); }
    void setRTS(bool activa) override { m_puerto.setRTS(activa); }
    bool CTS() const override { return true; }
    bool DSR() const override { return true; }
    bool CD() const override { return m_modem.portadora(); }
    void escribir(const QByteArray &datos) override
    {
        if (!abierta())
            return;
        m_escritos += datos.size();
        m_puerto.escribir(datos);
    }
    QByteArray leer() override
    {
        const QByteArray d = m_puerto.leer();
        m_leidos += d.size();
        return d;
    }
    void descartarEntrada() override
    {
        leer();
        m_puerto.descartarEntrada();
    }

    // Everything the control wrote reached the modem, and everything the modem
    // said reached the control (while its port is open).
    bool enReposo() const
    {
        const Pty &pty = m_modem.pty();
        const bool ida = m_escritos == pty.leidos();
        const bool vuelta =
            !abierta() || pty.escritos() + pty.pendientes() - m_baseModem == m_leidos;
        return ida && vuelta;
    }

    AjustesSerie ajustes;

private:
    ModemHayes &m_modem;
    PuertoSerie m_puerto;
    qint64 m_escritos = 0;
    qint64 m_leidos = 0;
    qint64 m_baseModem = 0;
};

struct ConModem
{
    ConModem()
        : linea(new LineaConModem(modem))
        , tim(new TemporizadorManual)
        , sock(std::unique_ptr<LineaSerie>(linea), std::unique_ptr<Temporizador>(tim))
        , reg(sock, [this] { return tim->ahora(); })
    {
        EXPECT_TRUE(modem.ok());
        sock.setNumTelefono(u"5551234"_s);
        QObject::connect(&sock, &CommSocket::Recepcion, [this](QByteArray &rx) {
            recibido += rx;
            rx.clear();
        });
    }

    // Runs the control and the modem until cond() holds, raising the control's
    // ticks one by one whenever nothing is in flight; false when the machine
    // stops waiting for anything, or passes hasta virtual milliseconds.
    bool correr(const std::function<bool()> &cond, qint64 hasta = 120000)
    {
        for (int vueltas = 0; vueltas < 100000; ++vueltas) {
            if (!esperarHasta([&] { return linea->enReposo(); }, 5000)) {
                ADD_FAILURE() << "sin reposo en el paso " << int(sock.Paso());
                return false;
            }
            if (cond())
                return true;
            if (!tim->enabled() || tim->ahora() >= hasta) {
                ADD_FAILURE() << "parado en el paso " << int(sock.Paso()) << " a " << tim->ahora()
                              << " ms; comandos: " << modem.comandos().join('|').toStdString()
                              << " ms; eventos: " << reg.conTiempos().join(u' ').toStdString();
                return false;
            }
            tim->siguiente();
        }
        return false;
    }
    bool hastaEstado(CommSocket::sckEstado e)
    {
        return correr([&] { return sock.Estado() == e; });
    }
    bool hastaCerrado() { return hastaEstado(CommSocket::sckCERRADO); }

    ModemHayes modem;
    LineaConModem *linea;
    TemporizadorManual *tim;
    CommSocket sock;
    Registro reg;
    QByteArray recibido;
};

} // namespace

TEST(ModemPty, GuionesDeMarcado)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(ConModem &)> guion;
        qint16 intentos;
        QStringList esperado;
        CommSocket::sckError error;
    };
    const auto marcar = [](QByteArrayList r) { return [r](ConModem &c) { c.modem.alMarcar(r); }; };
    const Caso casos[] = {
        {"conecta",
         marcar({"1\r"}),
         4,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(5,1)@4550"_s, u"CX(5,0)@4550"_s},
         CommSocket::sckOK},
        {"conecta con LC",
         marcar({"12LC\r"}),
         4,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(5,1)@4550"_s, u"CX(5,0)@4550"_s},
         CommSocket::sckOK},
        {"ocupado",
         marcar({"7\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,5)@4050"_s},
         CommSocket::sckOCUPADO},
        {"ocupado y luego conecta",
         marcar({"7\r", "1\r"}),
         4,
         {u"CE(2,1)@0"_s,
          u"CE(4,1)@4050"_s,
          u"CE(4,2)@4050"_s,
          u"CE(4,2)@9050"_s,
          u"CE(5,2)@9550"_s,
          u"CX(5,0)@9550"_s},
         CommSocket::sckOK},
        {"ocupado en los cuatro intentos",
         marcar({"7\r"}),
         4,
         {u"CE(2,1)@0"_s,
          u"CE(4,1)@4050"_s,
          u"CE(4,2)@4050"_s,
          u"CE(4,2)@9050"_s,
          u"CE(4,3)@9050"_s,
          u"CE(4,3)@14050"_s,
          u"CE(4,4)@14050"_s,
          u"CE(4,4)@19050"_s,
          u"CE(1,4)@19050"_s,
          u"CX(1,5)@19050"_s},
         CommSocket::sckOCUPADO},
        {"sin tono",
         marcar({"6\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,6)@4050"_s},
         CommSocket::sckNOHAYTONO},
        {"no contesta",
         marcar({"8\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,7)@4050"_s},
         CommSocket::sckNORESPUESTA},
        {"sin portadora",
         marcar({"3\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,8)@4050"_s},
         CommSocket::sckABORTADO},
        {"error",
         marcar({"4\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,10)@4050"_s},
         CommSocket::sckCOMANDONOPREVISTO},
        {"basura",
         marcar({"CONNECT 9600\r"}),
         1,
         {u"CE(2,1)@0"_s, u"CE(4,1)@4050"_s, u"CE(1,1)@4050"_s, u"CX(1,10)@4050"_s},
         CommSocket::sckCOMANDONOPREVISTO},
        {"silencio al marcar",
         [](ConModem &c) {
             c.modem.alMarcar({""});
             c.sock.setTmOutCnx(3);
         },
         2,
         {u"CE(2,1)@0"_s,
          u"CE(4,1)@4050"_s,
          u"CE(4,2)@7050"_s,
          u"CE(4,2)@12050"_s,
          u"CE(1,2)@15050"_s,
          u"CX(1,4)@15050"_s},
         CommSocket::sckTMOUTDIAL},
        {"modem mudo",
         [](ConModem &c) { c.modem.responderOtros({}); },
         4,
         {u"CE(2,1)@0"_s, u"CE(1,1)@2050"_s, u"CX(1,3)@2050"_s},
         CommSocket::sckINIMODEM},
        {"respuesta que no casa (eco)",
         [](ConModem &c) {
             c.modem.setEco(true);
             c.sock.setInicializacion(u"ATZ|0[Cr]"_s);
         },
         4,
         {u"CE(2,1)@0"_s, u"CE(1,1)@50"_s, u"CX(1,3)@50"_s},
         CommSocket::sckINIMODEM},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ConModem m;
        m.sock.setIntentos(c.intentos);
        c.guion(m);
        m.sock.Conectar();
        ASSERT_TRUE(m.correr([&] { return m.reg.eventos().size() == c.esperado.size(); }));
        EXPECT_EQ(m.reg.conTiempos(), c.esperado);
        EXPECT_EQ(m.sock.Error(), c.error);
    }
}

TEST(ModemPty, InicializacionPorDefectoYDatos)
{
    ConModem m;
    m.sock.setSettings(u"9600,E,7,1"_s);
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    EXPECT_EQ(
        m.modem.comandos(),
        (QByteArrayList{"AT&FE0V0Q0L3", "AT&FE0V0Q0L3", "AT&C1", "AT&D2", "AT&A0", "ATDT5551234"}));
    // The dialogue ran at 8N1; the host's settings are back before Conexion.
    EXPECT_EQ(m.sock.Settings(), u"9600,E,7,1"_s);
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,E,7,1"_s));

    m.sock.Enviar("\x02trama\x03");
    m.modem.enviarDatos("respuesta");
    ASSERT_TRUE(
        esperarHasta([&] { return m.modem.datos().size() >= 7 && m.recibido.size() >= 9; }, 5000));
    EXPECT_EQ(m.modem.datos(), "\x02trama\x03");
    EXPECT_EQ(m.recibido, "respuesta");
}

TEST(ModemPty, InicializacionVaciaUsaATE0V0)
{
    ConModem m;
    m.sock.setInicializacion({});
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    EXPECT_EQ(m.modem.comandos(), (QByteArrayList{"ATE0V0", "ATDT5551234"}));
    EXPECT_EQ(m.reg.conTiempos(),
              (QStringList{u"CE(2,1)@0"_s, u"CE(4,1)@50"_s, u"CE(5,1)@550"_s, u"CX(5,0)@550"_s}));
}

TEST(ModemPty, ColgadoCorrecto)
{
    ConModem m;
    m.sock.setInicializacion({});
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    m.reg.limpiar();
    const qint64 t0 = m.tim->ahora();
    m.sock.Desconectar();
    ASSERT_TRUE(m.hastaCerrado());
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(7,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
    EXPECT_EQ(m.tim->ahora() - t0, 1105);
    EXPECT_EQ(m.modem.comandos().last(), "ATH");
    EXPECT_FALSE(m.modem.portadora());
    EXPECT_EQ(m.sock.Error(), CommSocket::sckOK);
}

TEST(ModemPty, ColgadoSinRespuestaAlEscape)
{
    ConModem m;
    m.sock.setInicializacion({});
    m.sock.setSettings(u"2400,O,7,1"_s);
    m.modem.alEscapar({}); // the modem takes "+++" as data
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    m.reg.limpiar();
    const qint64 t0 = m.tim->ahora();
    m.sock.Desconectar();
    ASSERT_TRUE(m.correr([&] { return m.reg.eventos().size() == 6; }));
    EXPECT_EQ(m.reg.desde(t0),
              (QStringList{u"CE(7,1)@0"_s,
                           u"CE(7,2)@3100"_s,
                           u"CE(7,3)@7100"_s,
                           u"CE(7,4)@11100"_s,
                           u"CE(5,4)@15100"_s,
                           u"DX(5,9)@15100"_s}));
    EXPECT_EQ(m.modem.datos(), "++++++++++++");
    // The line is still up, at the host's settings.
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    EXPECT_EQ(m.sock.Settings(), u"2400,O,7,1"_s);
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"2400,O,7,1"_s));
    m.modem.enviarDatos("sigue");
    ASSERT_TRUE(esperarHasta([&] { return m.recibido == "sigue"; }, 5000));
}

TEST(ModemPty, ColgadoNoConfirmado)
{
    ConModem m;
    m.sock.setInicializacion({});
    m.sock.setTmOutHang(2);
    m.modem.responder("ATH", {}); // no answer to the hang-up
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    m.reg.limpiar();
    m.sock.Desconectar();
    ASSERT_TRUE(m.correr([&] { return m.reg.eventos().size() == 3; }));
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(7,1)"_s, u"CE(6,1)"_s, u"DX(6,9)"_s}));
    EXPECT_EQ(m.sock.Error(), CommSocket::sckALCOLGAR);
    EXPECT_EQ(
        m.sock.Paso(),
        CommSocket::PasoMaquina::Conectado); // still taken for connected: a new hang-up may follow
}

TEST(ModemPty, PortadoraPerdidaConectado)
{
    ConModem m;
    m.sock.Conectar();
    ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
    m.reg.limpiar();
    m.modem.soltarPortadora();
    ASSERT_TRUE(esperarHasta([&] { return m.sock.Estado() == CommSocket::sckCAIDO; }, 5000));
    EXPECT_EQ(m.reg.eventos(), QStringList{u"CE(6,1)"_s});
    EXPECT_EQ(m.sock.Error(), CommSocket::sckCAIDAPORTADORA);
    const qsizetype comandos = m.modem.comandos().size();
    m.sock.Desconectar();
    ASSERT_TRUE(m.hastaCerrado());
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(6,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
    EXPECT_EQ(m.modem.comandos().size(), comandos); // no hang-up dialogue
}

// A wait of zero seconds or less ends at the first tick, however low it is
// (at the lowest a countdown would overflow): the dial and the hang-up each
// end with their event one second on.
TEST(ModemPty, EsperasDeCeroOMenosTerminanAlPrimerTic)
{
    for (const qint16 espera : {qint16(-32768), qint16(-1), qint16(0), qint16(1)}) {
        SCOPED_TRACE(espera);
        {
            ConModem m; // the dial is never answered
            m.sock.setInicializacion({});
            m.sock.setIntentos(1);
            m.sock.setTmOutCnx(espera);
            m.modem.alMarcar({""});
            m.sock.Conectar();
            ASSERT_TRUE(m.correr([&] { return m.reg.eventos().size() == 4; }));
            EXPECT_EQ(m.reg.conTiempos(),
                      (QStringList{
                          u"CE(2,1)@0"_s, u"CE(4,1)@50"_s, u"CE(1,1)@1050"_s, u"CX(1,4)@1050"_s}));
        }
        {
            ConModem m; // "ATH" is never answered
            m.sock.setInicializacion({});
            m.sock.setTmOutHang(espera);
            m.modem.responder("ATH", {});
            m.sock.Conectar();
            ASSERT_TRUE(m.hastaEstado(CommSocket::sckCONECTADO));
            m.reg.limpiar();
            const qint64 t0 = m.tim->ahora();
            m.sock.Desconectar();
            ASSERT_TRUE(m.correr([&] { return m.reg.eventos().size() == 3; }));
            EXPECT_EQ(m.reg.desde(t0),
                      (QStringList{u"CE(7,1)@0"_s, u"CE(6,1)@2100"_s, u"DX(6,9)@2100"_s}));
        }
    }
}
