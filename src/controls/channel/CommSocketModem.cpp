// Modem channels: initialisation by command/answer pairs, dialling, result
// codes, redials, carrier supervision and the hang-up with the escape.

#include "CommSocket.h"

#include "Tools.h"

using TOOLS::Decrementa;
using TOOLS::Incrementa;

namespace {

constexpr char CR = '\r';

// Class of a modem answer, from the standard Hayes numeric result codes.
enum Clase {
    ClaseOK = 0,
    ClaseConexion = 1,
    ClaseRing = 2,
    ClaseSinPortadora = 3,
    ClaseError = 4,
    ClaseSinTono = 5,
    ClaseOcupado = 6,
    ClaseSinRespuesta = 7,
    ClaseOtra = 8,
};

// s is the received text up to and including its first CR: one or two digits,
// optionally followed by "LC", then CR.
Clase ClaseRespuesta(const QByteArray &recibido)
{
    const qsizetype fin = recibido.indexOf(CR);
    QByteArray s = recibido.left(fin);
    if (s.endsWith("LC"))
        s.chop(2);
    if (s.isEmpty() || s.size() > 2)
        return ClaseOtra;
    for (char c : s)
        if (c < '0' || c > '9')
            return ClaseOtra;
    switch (s.toInt()) {
    case 0:
        return ClaseOK;
    case 1:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 28:
    case 29:
    case 31:
    case 33:
    case 56:
        return ClaseConexion;
    case 2:
        return ClaseRing;
    case 3:
        return ClaseSinPortadora;
    case 4:
        return ClaseError;
    case 6:
        return ClaseSinTono;
    case 7:
        return ClaseOcupado;
    case 8:
        return ClaseSinRespuesta;
    default:
        return ClaseOtra;
    }
}

bool hayCR(const QByteArray &recibido)
{
    return recibido.contains(CR);
}

// Modem texts are plain ASCII.
QByteArray bytes(const QString &texto)
{
    return texto.toLatin1();
}

} // namespace

// The dialogue with the modem runs at 8 data bits, no parity, 1 stop bit and
// the same speed. The host's settings are saved once per dialogue (a second
// escape of the same hang-up must not save the 8N1 ones over them).
void CommSocket::Ajustar8N1()
{
    if (m_en8N1)
        return;
    m_SettingsGuardados = m_Settings;
    QString resto = m_SettingsGuardados;
    const QString baudios = TOOLS::TomaToken(resto, QStringLiteral(","));
    setSettings(baudios + QStringLiteral(",N,8,1"));
    m_en8N1 = true;
}

void CommSocket::RestaurarSettings()
{
    if (!m_en8N1)
        return;
    setSettings(m_SettingsGuardados);
    m_en8N1 = false;
}

void CommSocket::IniciarModem()
{
    m_Estado = sckINICIANDO;
    irA(PasoMaquina::Iniciando);
    if (!m_Comandos.isEmpty()) {
        m_IxComando = 0;
        EnviarComando();
    } else {
        EnviarATE0V0();
    }
}

void CommSocket::EnviarComando()
{
    Flush();
    escribirSerie(bytes(m_Comandos[m_IxComando]) + CR);
    temporizar(m_TmOutMdm);
}

void CommSocket::EnviarATE0V0()
{
    Flush();
    escribirSerie(QByteArrayLiteral("ATE0V0\r"));
    temporizar(m_TmOutMdm);
}

QString CommSocket::RespuestaEsperada() const
{
    if (!m_Respuestas.isEmpty())
        return m_Respuestas[m_IxComando];
    return QStringLiteral("0\r");
}

void CommSocket::SiguienteComando()
{
    if (!m_Comandos.isEmpty() && m_IxComando < m_Comandos.size() - 1) {
        ++m_IxComando;
        EnviarComando();
        return;
    }
    m_Estado = sckCONECTANDO;
    irA(PasoMaquina::Marcando);
    Marcar();
    avisarCambio(sckCONECTANDO, m_NumIntento);
}

void CommSocket::Marcar()
{
    Flush();
    escribirSerie(bytes(m_Dial + m_NumTelefono) + CR);
    m_Cuenta = m_TmOutCnx;
    temporizar(1000);
}

// Step 3: a pair with an answer goes on as soon as the answer is complete; a
// pair without one always waits TmOutMdm.
void CommSocket::DatosInicio()
{
    const QByteArray e = bytes(RespuestaEsperada());
    if (e.isEmpty() || m_Recibido.size() < e.size())
        return;
    pararTimer();
    if (m_Recibido.startsWith(e))
        SiguienteComando();
    else
        Fallo(sckINIMODEM);
}

void CommSocket::TickInicio()
{
    if (RespuestaEsperada().isEmpty())
        SiguienteComando();
    else
        Fallo(sckINIMODEM);
}

// Step 4, one tick a second while waiting for the dial's result. A wait of
// zero seconds or less ends at the first tick, whatever its value (counting
// down from the lowest one would overflow).
void CommSocket::TickMarcado()
{
    if (m_Cuenta > 0)
        Decrementa(m_Cuenta);
    if (m_Cuenta > 0) {
        m_tim->setEnabled(true);
        return;
    }
    if (m_NumIntento >= m_Intentos) {
        Fallo(sckTMOUTDIAL);
        return;
    }
    Incrementa(m_NumIntento);
    m_tim->setInterval(1000);
    irA(PasoMaquina::PausaRemarcado);
    escribirSerie(QByteArray(1, CR)); // stops the modem's dialling
    m_tim->setEnabled(true);
    avisarCambio(m_Estado, m_NumIntento);
}

void CommSocket::DatosMarcado()
{
    if (!hayCR(m_Recibido))
        return;
    pararTimer();
    const Clase c = ClaseRespuesta(m_Recibido);
    if (c == ClaseConexion) {
        irA(PasoMaquina::Asentando);
        temporizar(500);
        RevisarPortadora();
        return;
    }
    if (m_NumIntento < m_Intentos) {
        Incrementa(m_NumIntento);
        m_tim->setInterval(1000);
        irA(PasoMaquina::PausaRemarcado);
        m_tim->setEnabled(true);
        avisarCambio(m_Estado, m_NumIntento);
        return;
    }
    switch (c) {
    case ClaseSinPortadora:
        Fallo(sckABORTADO);
        break;
    case ClaseSinTono:
        Fallo(sckNOHAYTONO);
        break;
    case ClaseOcupado:
        Fallo(sckOCUPADO);
        break;
    case ClaseSinRespuesta:
        Fallo(sckNORESPUESTA);
        break;
    default:
        Fallo(sckCOMANDONOPREVISTO);
        break;
    }
}

// --- Carrier supervision ----------------------------------------------------------------
//
// The carrier detect input is read at every change it reports, when the dial
// is answered and when the connection is reported. A carrier seen from the
// dial on, then lost while connected, is a drop.

void CommSocket::alCambiarCD()
{
    if (!m_linea->abierta() || !EsModem())
        return;
    RevisarPortadora();
}

void CommSocket::RevisarPortadora()
{
    const bool cd = m_linea->CD();
    switch (m_Paso) {
    case PasoMaquina::Marcando:
    case PasoMaquina::Asentando:
        if (cd)
            m_PortadoraVista = true;
        break;
    case PasoMaquina::Conectado:
    case PasoMaquina::EntregaForzada:
        if (cd)
            m_PortadoraVista = true;
        else if (m_PortadoraVista)
            Caida();
        break;
    default:
        break;
    }
}

// --- Hang-up ------------------------------------------------------------------------------

// Step 13 (guard time over): the escape to command mode.
void CommSocket::Escapar()
{
    Ajustar8N1();
    Flush();
    escribirSerie(QByteArrayLiteral("+++"));
    irA(PasoMaquina::EscapeEnviado);
    temporizar(2000);
}

// Step 14: the answer to the escape.
void CommSocket::DatosEscape()
{
    if (!hayCR(m_Recibido))
        return;
    pararTimer();
    if (ClaseRespuesta(m_Recibido) == ClaseOK) {
        m_Cuenta = m_TmOutHang;
        irA(PasoMaquina::ColgandoATH);
        m_tim->setInterval(1000);
        Flush();
        escribirSerie(QByteArrayLiteral("ATH\r"));
        m_tim->setEnabled(true);
        return;
    }
    EscapeFallido();
}

// No OK to the escape: another escape 2 s later while attempts remain;
// otherwise the line stays up and the host hears that the hang-up failed.
void CommSocket::EscapeFallido()
{
    if (m_NumIntento < m_Intentos) {
        Incrementa(m_NumIntento);
        irA(PasoMaquina::GuardaEscape);
        m_tim->setEnabled(true); // the interval stays 2000 ms
        avisarCambio(m_Estado, m_NumIntento);
        return;
    }
    // The connection goes on.
    FalloAlColgar(sckCONECTADO);
}

// Step 15: the answer to "ATH".
void CommSocket::DatosColgado()
{
    if (!hayCR(m_Recibido))
        return;
    pararTimer();
    if (ClaseRespuesta(m_Recibido) == ClaseOK) {
        irA(PasoMaquina::Cerrando);
        temporizar(5);
    } else {
        FalloAlColgar(sckCAIDO);
    }
}

// As the dial's wait: zero seconds or less end at the first tick.
void CommSocket::TickColgado()
{
    if (m_Cuenta > 0)
        Decrementa(m_Cuenta);
    if (m_Cuenta > 0)
        m_tim->setEnabled(true);
    else
        FalloAlColgar(sckCAIDO);
}

// The hang-up failed: back to the host's settings, the line left in state
// `est`, and the host told.
void CommSocket::FalloAlColgar(sckEstado est)
{
    RestaurarSettings();
    m_Estado = est;
    m_Error = sckALCOLGAR;
    irA(PasoMaquina::Conectado);
    if (avisarCambio(est, m_NumIntento))
        avisarDesconexion(est, sckALCOLGAR);
}
