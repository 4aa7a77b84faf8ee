// The state machine on a direct serial line, driven through a fake line and a
// manually stepped clock: every event is checked with the time it came at.

#include "Falsos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Moves the clock on in 5 ms steps up to hasta, setting the line signals as
// they stand at each moment before the tick of that moment.
void correr(Maquina &m, qint64 hasta, qint64 ctsDesde, qint64 dsrDesde = 0)
{
    while (m.tim->ahora() < hasta) {
        const qint64 t = m.tim->ahora() + 5;
        m.linea->cts = ctsDesde >= 0 && t >= ctsDesde;
        m.linea->dsr = dsrDesde >= 0 && t >= dsrDesde;
        m.tim->avanzar(5);
    }
}

Maquina *conectada(Maquina &m)
{
    m.sock.setMskDTRRTS(0);
    m.sock.Conectar();
    m.tim->avanzar(50);
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    m.reg.limpiar();
    return &m;
}

} // namespace

TEST(SerieMaquina, ComprobacionDeLineaYApertura)
{
    struct Caso
    {
        const char *nombre;
        qint16 msk;
        qint16 intentos;
        qint64 ctsDesde; // -1: never
        qint64 dsrDesde;
        bool abre;
        QStringList esperado;
        CommSocket::sckEstado estado;
        CommSocket::sckError error;
    };
    const Caso casos[] = {
        {"senales presentes",
         1,
         4,
         0,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(5,1)@50"_s, u"CX(5,0)@50"_s},
         CommSocket::sckCONECTADO,
         CommSocket::sckOK},
        {"sin senales requeridas",
         0,
         4,
         -1,
         -1,
         true,
         {u"CE(2,1)@0"_s, u"CE(5,1)@50"_s, u"CX(5,0)@50"_s},
         CommSocket::sckCONECTADO,
         CommSocket::sckOK},
        {"faltan en todas las ventanas",
         1,
         4,
         -1,
         0,
         true,
         {u"CE(2,1)@0"_s,
          u"CE(2,2)@50"_s,
          u"CE(2,3)@550"_s,
          u"CE(2,4)@1050"_s,
          u"CE(1,4)@1550"_s,
          u"CX(1,2)@1550"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckNOHAYLINEA},
        {"aparecen antes de la tercera ventana",
         1,
         4,
         552,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(2,2)@50"_s, u"CE(2,3)@550"_s, u"CE(5,3)@1050"_s, u"CX(5,0)@1050"_s},
         CommSocket::sckCONECTADO,
         CommSocket::sckOK},
        {"aparecen a media ventana: la ventana falla",
         1,
         4,
         30,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(2,2)@50"_s, u"CE(5,2)@550"_s, u"CX(5,0)@550"_s},
         CommSocket::sckCONECTADO,
         CommSocket::sckOK},
        {"un solo intento",
         1,
         1,
         -1,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(1,1)@50"_s, u"CX(1,2)@50"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckNOHAYLINEA},
        {"intentos cero",
         1,
         0,
         -1,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(1,1)@50"_s, u"CX(1,2)@50"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckNOHAYLINEA},
        {"DSR requerido y ausente",
         2,
         1,
         0,
         -1,
         true,
         {u"CE(2,1)@0"_s, u"CE(1,1)@50"_s, u"CX(1,2)@50"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckNOHAYLINEA},
        {"CTS y DSR requeridos",
         3,
         4,
         0,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(5,1)@50"_s, u"CX(5,0)@50"_s},
         CommSocket::sckCONECTADO,
         CommSocket::sckOK},
        {"falta CTS con los dos requeridos",
         3,
         1,
         -1,
         0,
         true,
         {u"CE(2,1)@0"_s, u"CE(1,1)@50"_s, u"CX(1,2)@50"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckNOHAYLINEA},
        {"el puerto no se abre",
         1,
         4,
         0,
         0,
         false,
         {u"CE(2,1)@0"_s, u"CE(1,1)@5"_s, u"CX(1,1)@5"_s},
         CommSocket::sckCERRADO,
         CommSocket::sckCANALNODISPONIBLE},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Maquina m;
        m.sock.setMskDTRRTS(c.msk);
        m.sock.setIntentos(c.intentos);
        m.linea->fallarApertura = !c.abre;
        m.linea->cts = c.ctsDesde == 0;
        m.linea->dsr = c.dsrDesde == 0;
        m.sock.Conectar();
        correr(m, 3000, c.ctsDesde, c.dsrDesde);
        EXPECT_EQ(m.reg.conTiempos(), c.esperado);
        EXPECT_EQ(m.sock.Estado(), c.estado);
        EXPECT_EQ(m.sock.Error(), c.error);
        // The port was asked for with DTR and RTS up; a failed attempt leaves
        // everything closed and both outputs down.
        if (c.estado == CommSocket::sckCERRADO) {
            EXPECT_FALSE(m.linea->abierta());
            EXPECT_FALSE(m.linea->dtr);
            EXPECT_FALSE(m.linea->rts);
        } else {
            EXPECT_TRUE(m.linea->abierta());
            EXPECT_TRUE(m.linea->dtr);
            EXPECT_TRUE(m.linea->rts);
        }
    }
}

TEST(SerieMaquina, DesconectarEnCadaEstado)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(Maquina &)> llevar; // brings the machine to the state
        int veces;                             // calls of Desconectar
        QStringList esperado;                  // events after the call, at +ms
        CommSocket::sckError error;
    };
    const Caso casos[] = {
        {"cerrado", [](Maquina &) {}, 1, {}, CommSocket::sckOK},
        {"abriendo un puerto que falla",
         [](Maquina &m) {
             m.linea->fallarApertura = true;
             m.sock.Conectar();
         },
         1,
         {u"CE(1,1)@5"_s, u"CX(1,8)@5"_s},
         CommSocket::sckABORTADO},
        {"comprobando la linea",
         [](Maquina &m) {
             m.sock.Conectar();
             m.tim->avanzar(20);
         },
         1,
         {u"CE(1,1)@5"_s, u"CX(1,8)@5"_s},
         CommSocket::sckABORTADO},
        {"dos veces comprobando la linea",
         [](Maquina &m) {
             m.sock.Conectar();
             m.tim->avanzar(20);
         },
         2,
         {u"CE(1,1)@5"_s, u"CX(1,8)@5"_s},
         CommSocket::sckABORTADO},
        {"conectado",
         [](Maquina &m) { conectada(m); },
         1,
         {u"CE(7,1)@0"_s, u"CE(1,1)@5"_s, u"DX(1,0)@5"_s},
         CommSocket::sckOK},
        {"dos veces conectado",
         [](Maquina &m) { conectada(m); },
         2,
         {u"CE(7,1)@0"_s, u"CE(1,1)@5"_s, u"DX(1,0)@5"_s},
         CommSocket::sckOK},
        {"entrega forzada pendiente",
         [](Maquina &m) {
             conectada(m);
             m.sock.ForzarEvento();
         },
         1,
         {u"CE(7,1)@0"_s, u"CE(1,1)@5"_s, u"DX(1,0)@5"_s},
         CommSocket::sckOK},
        {"caido",
         [](Maquina &m) {
             conectada(m);
             m.linea->recibir(QByteArray(CommSocket::TamMaxRecibido + 1, 'x'));
             m.reg.limpiar();
         },
         1,
         {u"CE(1,1)@5"_s, u"DX(1,0)@5"_s},
         CommSocket::sckOK},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Maquina m;
        c.llevar(m);
        m.reg.limpiar();
        const qint64 t0 = m.tim->ahora();
        for (int i = 0; i < c.veces; ++i)
            m.sock.Desconectar();
        m.tim->avanzar(2000);
        EXPECT_EQ(m.reg.desde(t0), c.esperado);
        EXPECT_EQ(m.sock.Estado(), CommSocket::sckCERRADO);
        EXPECT_EQ(m.sock.Error(), c.error);
        EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Reposo);
        EXPECT_FALSE(m.linea->abierta());
    }
}

// A handler of the first CambioEstado that calls Desconectar aborts the
// attempt: the rest of the start must not run over it.
TEST(SerieMaquina, DesconectarDesdeElPrimerCambioDeEstadoAbortaElIntento)
{
    Maquina m;
    QObject::connect(&m.sock, &CommSocket::CambioEstado, [&](CommSocket::sckEstado e, qint16) {
        if (e == CommSocket::sckABRIENDO)
            m.sock.Desconectar();
    });
    m.sock.Conectar();
    m.tim->avanzar(1000);
    EXPECT_EQ(m.reg.conTiempos(), (QStringList{u"CE(2,1)@0"_s, u"CE(1,1)@5"_s, u"CX(1,8)@5"_s}));
    EXPECT_EQ(m.linea->aperturas, 0);
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCERRADO);
}

// A handler that starts a new attempt from the CambioEstado of a failure: the
// old attempt's Conexion must not come after the new attempt's events.
TEST(SerieMaquina, ConectarDesdeElCambioDeUnFalloNoMezclaLosIntentos)
{
    Maquina m;
    m.linea->fallarApertura = true;
    bool reintentado = false;
    QObject::connect(&m.sock, &CommSocket::CambioEstado, [&](CommSocket::sckEstado e, qint16) {
        if (e == CommSocket::sckCERRADO && !reintentado) {
            reintentado = true;
            m.linea->fallarApertura = false;
            m.sock.setMskDTRRTS(0);
            m.sock.Conectar();
        }
    });
    m.sock.Conectar();
    m.tim->avanzar(1000);
    EXPECT_EQ(
        m.reg.conTiempos(),
        (QStringList{
            u"CE(2,1)@0"_s, u"CE(1,1)@5"_s, u"CE(2,1)@5"_s, u"CE(5,1)@55"_s, u"CX(5,0)@55"_s}));
}

TEST(SerieMaquina, ConectarSoloDesdeCerradoOCaido)
{
    Maquina m;
    m.sock.Conectar();
    m.tim->avanzar(20);
    m.sock.Conectar(); // while checking the line: nothing
    m.tim->avanzar(100);
    ASSERT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    m.sock.Conectar(); // connected: nothing
    m.tim->avanzar(100);
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(2,1)"_s, u"CE(5,1)"_s, u"CX(5,0)"_s}));
    EXPECT_EQ(m.linea->aperturas, 1);
}

// After a drop the port is still open; a new Conectar closes it first, or the
// port could not be opened again.
TEST(SerieMaquina, ReconectarTrasUnaCaida)
{
    Maquina m;
    conectada(m);
    m.linea->recibir(QByteArray(CommSocket::TamMaxRecibido + 1, 'x'));
    ASSERT_EQ(m.sock.Estado(), CommSocket::sckCAIDO);
    EXPECT_TRUE(m.linea->abierta());
    m.sock.Conectar();
    m.tim->avanzar(100);
    EXPECT_EQ(m.reg.eventos(),
              (QStringList{u"CE(6,1)"_s, u"CE(2,1)"_s, u"CE(5,1)"_s, u"CX(5,0)"_s}));
    EXPECT_EQ(m.linea->aperturas, 2);
    EXPECT_EQ(m.sock.Error(), CommSocket::sckOK);
}

TEST(SerieMaquina, RecepcionEntregaElBufferYGuardaLoQueNoSeConsume)
{
    Maquina m;
    QByteArrayList entregas;
    int consumir = 0;
    QObject::connect(&m.sock, &CommSocket::Recepcion, [&](QByteArray &rx) {
        entregas << rx;
        rx.remove(0, std::min<qsizetype>(consumir, rx.size()));
    });
    m.sock.setMskDTRRTS(0);
    m.sock.Conectar();
    m.tim->avanzar(20);
    m.linea->recibir("antes"); // during the line check: never delivered
    m.tim->avanzar(30);
    ASSERT_EQ(m.sock.Estado(), CommSocket::sckCONECTADO);
    EXPECT_TRUE(entregas.isEmpty());

    m.linea->recibir("ab"); // the handler leaves it
    m.linea->recibir("cd");
    consumir = 3;
    m.linea->recibir("ef");
    EXPECT_EQ(entregas, (QByteArrayList{"ab", "abcd", "abcdef"}));

    // ForzarEvento delivers what is left 5 ms later; with nothing left, nothing.
    entregas.clear();
    consumir = 100;
    m.sock.ForzarEvento();
    EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::EntregaForzada);
    m.tim->avanzar(4);
    EXPECT_TRUE(entregas.isEmpty());
    m.tim->avanzar(1);
    EXPECT_EQ(entregas, QByteArrayList{"def"});
    m.sock.ForzarEvento();
    m.tim->avanzar(5);
    EXPECT_EQ(entregas, QByteArrayList{"def"});
    EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Conectado);

    // Text arriving while the delivery is forced goes at once.
    m.sock.ForzarEvento();
    m.linea->recibir("g");
    EXPECT_EQ(entregas, (QByteArrayList{"def", "g"}));
    EXPECT_EQ(m.sock.Paso(), CommSocket::PasoMaquina::Conectado);
    EXPECT_FALSE(m.tim->enabled());
}

TEST(SerieMaquina, EnviarYFlushSegunElPuerto)
{
    Maquina m;
    m.sock.Enviar("perdido"); // closed: nothing
    conectada(m);
    m.sock.Enviar(QByteArray("\x02uno\x00\xff\r", 7));
    EXPECT_EQ(m.linea->escrito, QByteArray("\x02uno\x00\xff\r", 7));

    QByteArrayList entregas;
    QObject::connect(&m.sock, &CommSocket::Recepcion, [&](QByteArray &rx) { entregas << rx; });
    m.linea->recibir("viejo");
    m.sock.Flush();
    m.linea->recibir("nuevo");
    EXPECT_EQ(entregas, (QByteArrayList{"viejo", "nuevo"}));
}

// A host that never consumes what it receives: the buffer stops at its bound
// and the connection ends as a drop instead of growing without end.
TEST(SerieMaquina, ElBufferDeRecepcionTieneLimite)
{
    Maquina m;
    conectada(m);
    qsizetype mayor = 0;
    QObject::connect(&m.sock, &CommSocket::Recepcion, [&](QByteArray &rx) {
        mayor = std::max(mayor, rx.size());
    });
    const QByteArray trozo(64 * 1024, 'z');
    for (int i = 0; i < 20 && m.sock.Estado() == CommSocket::sckCONECTADO; ++i)
        m.linea->recibir(trozo);
    EXPECT_EQ(m.sock.Estado(), CommSocket::sckCAIDO);
    EXPECT_EQ(m.sock.Error(), CommSocket::sckCAIDAPORTADORA);
    EXPECT_EQ(m.reg.eventos(), QStringList{u"CE(6,1)"_s});
    EXPECT_LE(mayor, CommSocket::TamMaxRecibido);

    // Text arriving after the drop is not kept either.
    for (int i = 0; i < 20; ++i)
        m.linea->recibir(trozo);
    m.sock.Desconectar();
    m.tim->avanzar(5);
    EXPECT_EQ(m.reg.eventos(), (QStringList{u"CE(6,1)"_s, u"CE(1,1)"_s, u"DX(1,0)"_s}));
}
