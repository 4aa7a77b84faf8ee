// TCP channels to a serial device server: connect to Host:Port, send the
// set-up line naming the server's channel and settings, wait for "OK" CR LF,
// then carry the text both ways as on a serial line. The device may speak as
// soon as the server has answered: only the answer is dropped, and what
// follows it is delivered once the connection is reported.

#include "CommSocket.h"

#include "Tools.h"

#include <QSignalBlocker>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Each read from the socket takes at most this much; the control gathers the rest.
constexpr qint64 TamLectura = 64 * 1024;

} // namespace

bool CommSocket::socketConectado() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

// Closes the socket without its own events reaching the state machine: what
// was written is handed to the system first, which still delivers it.
void CommSocket::cerrarSocket()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    const QSignalBlocker silencio(m_socket.get());
    if (socketConectado())
        m_socket->flush();
    m_socket->abort();
}

void CommSocket::prepararSocket()
{
    m_socket->setReadBufferSize(TamLectura);
    connect(m_socket.get(), &QTcpSocket::connected, this, &CommSocket::alConectarSocket);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &CommSocket::alLlegarSocket);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &CommSocket::alCaerSocket);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &CommSocket::alCaerSocket);
}

void CommSocket::InicioTCP()
{
    cerrarSocket();
    m_Estado = sckCONECTANDO;
    irA(PasoMaquina::ConectandoSocket);
    // The platform may try to connect for minutes: TmOutCnx seconds bound it.
    temporizar(std::max<int>(m_TmOutCnx, 1) * 1000);
    if (!avisarCambio(sckCONECTANDO, m_NumIntento))
        return;
    // Any local port; errors arrive as the socket's error event.
    m_socket->connectToHost(m_Host, quint16(m_Port));
}

void CommSocket::alConectarSocket()
{
    if (m_Paso != PasoMaquina::ConectandoSocket)
        return;
    pararTimer();
    m_Recibido.clear(); // nothing from before this connection belongs to it
    const QByteArray linea =
        TOOLS::IntTexto(m_Canal).toLatin1() + ',' + m_Settings.toLatin1() + "\r\n";
    m_socket->write(linea);
    temporizar(m_TmOutMdm);
    irA(PasoMaquina::EsperandoServidor);
}

void CommSocket::alLlegarSocket()
{
    if (!socketConectado())
        return;
    if (!acumular(m_socket->readAll()))
        return;
    switch (m_Paso) {
    case PasoMaquina::EsperandoServidor:
        // Only the first four characters are looked at: "OK" CR LF.
        if (m_Recibido.size() < 4)
            return;
        pararTimer();
        if (m_Recibido.startsWith("OK\r\n")) {
            m_Recibido.remove(0, 4);
            irA(PasoMaquina::Asentando);
            temporizar(EsperaAsentado);
        } else {
            Fallo(sckCANALNODISPONIBLE);
        }
        break;
    case PasoMaquina::Conectado:
    case PasoMaquina::EntregaForzada:
        Entregar();
        break;
    default: // kept
        break;
    }
}

// The peer closed the connection, or the socket failed.
void CommSocket::alCaerSocket()
{
    switch (m_Paso) {
    case PasoMaquina::ConectandoSocket:
        // Nothing listens at that address and port: said as such, since a
        // busy or unready server is another matter.
        if (m_socket->error() == QAbstractSocket::ConnectionRefusedError) {
            Fallo(sckPUERTOCERRADO);
            break;
        }
        [[fallthrough]];
    case PasoMaquina::EsperandoServidor:
    case PasoMaquina::Asentando:
        // Lost before the connection was reported: the attempt fails, so the
        // host still hears the end of it.
        Fallo(sckCANALNODISPONIBLE);
        break;
    case PasoMaquina::Conectado:
    case PasoMaquina::EntregaForzada:
        Caida();
        break;
    default:
        // Already aborting, dropped or closing: that step ends it.
        break;
    }
}
