// Modem steps of the state machine on the fake line and the stepped clock:
// result codes, aborts, carrier supervision and the serial settings around
// the modem dialogue. The modem's answers are pushed by hand.

#include "Falsos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A modem channel with the fallback initialisation ("ATE0V0", expecting "0" CR).
void preparar(Maquina &m, qint16 intentos = 4)
{
    m.sock.setNumTelefono(u"123"_s);
    m.sock.setInicializacion({});
    m.sock.setIntentos(intentos);
    m.sock.setSettings(u"9600,E,7,1"_s);
}

// Up to the dial: line check, the fallback command and its OK.
void hastaMarcar(Maquina &m)
{
    m.sock.Conectar();
    m.tim->avanzar(50);
    EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Iniciando);
    m.linea->recibir("0\r");
    EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Marcando);
}

void hastaConectar(Maquina &m)
{
    hastaMarcar(m);
    m.linea->ponerCD(true);
    m.linea->recibir("1\r");
    m.tim->avanzar(500);
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
}

} // namespace

TEST(ModemMaquina, ResultadoDelMarcadoEnElUltimoIntento)
{
    struct Caso
    {
        QByteArray respuesta;
        CommSocket::sckError error; // sckOK: connected
    };
    const Caso casos[] = {
        {"1\r", CommSocket::sckOK},
        {"1LC\r", CommSocket::sckOK},
        {"10\r", CommSocket::sckOK},
        {"56LC\r", CommSocket::sckOK},
        {"0\r", CommSocket::sckCOMANDONOPREVISTO},
        {"2\r", CommSocket::sckCOMANDONOPREVISTO},
        {"3\r", CommSocket::sckABORTADO},
        {"4\r", CommSocket::sckCOMANDONOPREVISTO},
        {"6\r", CommSocket::sckNOHAYTONO},
        {"7\r", CommSocket::sckOCUPADO},
        {"8\r", CommSocket::sckNORESPUESTA},
        {"17\r", CommSocket::sckCOMANDONOPREVISTO},
        {"123\r", CommSocket::sckCOMANDONOPREVISTO},
        {"1L\r", CommSocket::sckCOMANDONOPREVISTO},
        {"CONNECT\r", CommSocket::sckCOMANDONOPREVISTO},
        {"\r1\r", CommSocket::sckCOMANDONOPREVISTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta.toStdString());
        Maquina m;
        preparar(m, 1);
        hastaMarcar(m);
        const QByteArray parte = c.respuesta.left(c.respuesta.size() - 1);
        m.linea->recibir(parte);
        if (!parte.contains('\r')) {
            EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Marcando); // no CR yet: waiting
        }
        m.linea->recibir("\r");
        m.tim->avanzar(500);
        if (c.error == CommSocket::sckOK) {
            EXPECT_EQ(m.reg.eventos(),
                      (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(5,1)"_s, u"CX(5,0)"_s}));
        } else {
            EXPECT_EQ(m.reg.eventos(),
                      (QStringList{u"CE(2,1)"_s,
                                   u"CE(4,1)"_s,
                                   u"CE(1,1)"_s,
                                   QStringLiteral("CX(1,%1)").arg(int(c.error))}));
        }
        EXPECT_EQ(m.sock.Error(), c.error);
    }
}

// Desconectar during a modem attempt aborts it; while dialling it writes CR
// and the attempt ends at the next dial tick or modem answer.
TEST(ModemMaquina, DesconectarDuranteElIntento)
{
    {
        Maquina m; // initialising
        preparar(m);
        m.sock.Conectar();
        m.tim->avanzar(60);
        m.reg.limpiar();
        m.sock.Desconectar();
        m.tim->avanzar(5);
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(1,1)"_s, u"CX(1,8)"_s}));
    }
    {
        Maquina m; // dialling: ended by the next tick
        preparar(m);
        hastaMarcar(m);
        m.tim->avanzar(300);
        m.reg.limpiar();
        m.linea->escrito.clear();
        m.sock.Desconectar();
        EXPECT_EQ(m.linea->escrito, "\r");
        m.tim->avanzar(699);
        EXPECT_TRUE(m.reg.eventos().isEmpty());
        m.tim->avanzar(1);
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(1,1)"_s, u"CX(1,8)"_s}));
    }
    {
        Maquina m; // dialling: ended by the modem's answer
        preparar(m);
        hastaMarcar(m);
        m.reg.limpiar();
        m.sock.Desconectar();
        m.linea->recibir("3\r");
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(1,1)"_s, u"CX(1,8)"_s}));
    }
    {
        Maquina m; // pausing before a redial
        preparar(m);
        hastaMarcar(m);
        m.linea->recibir("7\r");
        ASSERT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::PausaRemarcado);
        m.reg.limpiar();
        m.sock.Desconectar();
        m.tim->avanzar(5);
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(1,2)"_s, u"CX(1,8)"_s}));
    }
}

// The carrier is read from its line: a carrier that came and went during the
// initialisation does not hide a later loss.
TEST(ModemMaquina, PerdidaDePortadoraConectado)
{
    Maquina m;
    preparar(m);
    m.sock.Conectar();
    m.tim->avanzar(50);
    m.linea->ponerCD(true); // during the initialisation
    m.linea->ponerCD(false);
    m.linea->recibir("0\r");
    m.linea->ponerCD(true); // while dialling
    m.linea->recibir("1\r");
    m.tim->avanzar(500);
    ASSERT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    m.reg.limpiar();

    m.linea->ponerCD(false);
    EXPECT_EQ(m.reg.eventos(), QStringList{u"CE(6,1)"_s});
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCAIDO);
    EXPECT_EQ(m.sock.Error(), CommSocket::sckCAIDAPORTADORA);

    // Desconectar closes without a hang-up dialogue.
    m.linea->escrito.clear();
    m.sock.Desconectar();
    m.tim->avanzar(5);
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(6,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
    EXPECT_TRUE(m.linea->escrito.isEmpty());
}

TEST(ModemMaquina, PortadoraPerdidaAntesDeInformarLaConexion)
{
    Maquina m;
    preparar(m);
    hastaMarcar(m);
    m.linea->ponerCD(true);
    m.linea->recibir("1\r");
    m.linea->ponerCD(false); // during the 500 ms of settling
    m.tim->avanzar(500);
    EXPECT_EQ(m.reg.eventos(),
              (QStringList{u"CE(2,1)"_s, u"CE(4,1)"_s, u"CE(5,1)"_s, u"CX(5,0)"_s, u"CE(6,1)"_s}));
}

TEST(ModemMaquina, PortadoraSinSupervisionEnLineaDirectaOSinVerla)
{
    {
        Maquina m; // a direct line ignores the carrier
        m.sock.Conectar();
        m.tim->avanzar(50);
        m.linea->ponerCD(true);
        m.linea->ponerCD(false);
        EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    }
    {
        Maquina m; // a modem whose carrier never came up is not supervised
        preparar(m);
        hastaMarcar(m);
        m.linea->recibir("1\r");
        m.tim->avanzar(500);
        m.linea->ponerCD(false);
        EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    }
}

// The modem dialogue runs at 8N1; the host's settings come back when the line
// is used for data again, also after a failed hang-up, however many escapes
// it took.
TEST(ModemMaquina, AjustesSerieAlrededorDelDialogo)
{
    Maquina m;
    preparar(m, 2);
    m.sock.Conectar();
    m.tim->avanzar(50);
    EXPECT_EQ(m.sock.Settings(), u"9600,N,8,1"_s);
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,N,8,1"_s));
    m.linea->recibir("0\r");
    m.linea->recibir("1\r");
    m.tim->avanzar(499);
    EXPECT_EQ(m.sock.Settings(), u"9600,N,8,1"_s);
    m.tim->avanzar(1);
    EXPECT_EQ(m.sock.Settings(), u"9600,E,7,1"_s);
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,E,7,1"_s));

    // A hang-up whose escapes all go unanswered.
    m.reg.limpiar();
    m.sock.Desconectar();
    m.tim->avanzar(1100);
    EXPECT_TRUE(m.linea->escrito.endsWith("+++"));
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,N,8,1"_s));
    m.tim->avanzar(4000); // second escape
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,N,8,1"_s));
    m.tim->avanzar(2000);
    EXPECT_EQ(m.reg.eventos(),
              (QStringList{u"CE(7,1)"_s, u"CE(7,2)"_s, u"CE(5,2)"_s, u"DX(5,9)"_s}));
    EXPECT_EQ(m.sock.Settings(), u"9600,E,7,1"_s);
    EXPECT_EQ(m.linea->ajustes, *AjustesSerie::leer(u"9600,E,7,1"_s));

    // Still connected: data flows and a new hang-up can succeed. After a
    // completed hang-up the settings stay at 8N1 (the host writes them before
    // every connection).
    QByteArrayList entregas;
    QObject::connect(&m.sock, &CommSocket::Recepcion, [&](QByteArray &rx) {
        entregas << rx;
        rx.clear();
    });
    m.linea->recibir("dato");
    EXPECT_EQ(entregas, QByteArrayList{"dato"});
    m.reg.limpiar();
    m.sock.Desconectar();
    m.tim->avanzar(1100);
    m.linea->recibir("0\r");
    EXPECT_TRUE(m.linea->escrito.endsWith("ATH\r"));
    m.linea->recibir("0\r");
    m.tim->avanzar(5);
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(7,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
    EXPECT_EQ(m.sock.Settings(), u"9600,N,8,1"_s);
}

TEST(ModemMaquina, FallosDelColgado)
{
    {
        Maquina m; // "ATH" answered with an error
        preparar(m);
        hastaConectar(m);
        m.reg.limpiar();
        m.sock.Desconectar();
        m.tim->avanzar(1100);
        m.linea->recibir("0\r");
        m.linea->recibir("4\r");
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(7,1)"_s, u"CE(6,1)"_s, u"DX(6,9)"_s}));
        EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Conectado);
        EXPECT_EQ(m.sock.Settings(), u"9600,E,7,1"_s);
    }
    {
        Maquina m; // "ATH" not answered within TmOutHang seconds
        preparar(m);
        m.sock.setTmOutHang(3);
        hastaConectar(m);
        m.reg.limpiar();
        m.sock.Desconectar();
        m.tim->avanzar(1100);
        m.linea->recibir("0\r");
        m.tim->avanzar(2999);
        EXPECT_EQ(m.reg.eventos(), QStringList{u"CE(7,1)"_s});
        m.tim->avanzar(1);
        EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(7,1)"_s, u"CE(6,1)"_s, u"DX(6,9)"_s}));
    }
}

TEST(ModemMaquina, HostConPuertoCeroEsLineaSerie)
{
    Maquina m;
    m.sock.setHost(u"127.0.0.1"_s);
    m.sock.setPort(0);
    m.sock.Conectar();
    m.tim->avanzar(50);
    EXPECT_EQ(m.linea->aperturas, 1);
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
}
