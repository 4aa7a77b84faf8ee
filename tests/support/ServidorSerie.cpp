/*
 * Takes each accepted client through two phases: collecting the set-up line in m_entrada, then
 * handling what arrives as data. m_configurado marks the phase, and nuevoCliente() resets it with
 * the buffers, while the script settings and counters persist. m_cliente is a QPointer that turns
 * null when its socket is deleted, so code run later from timers checks it before writing.
 */
#include "ServidorSerie.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

ServidorSerie::ServidorSerie(QObject *parent)
    : QObject(parent)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, &ServidorSerie::nuevoCliente);
}

namespace {
constexpr quint16 PrimerPuerto = 20000;
constexpr quint16 UltimoPuerto = 32767;
} // namespace

bool ServidorSerie::escuchar()
{
    // Start at a point that differs between test processes running at once.
    const quint16 cuantos = UltimoPuerto - PrimerPuerto + 1;
    const quint16 desde = quint16(QRandomGenerator::global()->bounded(cuantos));
    for (quint16 i = 0; i < cuantos; ++i) {
        // The remainder wraps the search: if desde is 12767, port 32767 is tried first and 20000
        // next, so each of the 12768 ports gets one try.
        const quint16 p = PrimerPuerto + quint16((desde + i) % cuantos);
        if (m_servidor.listen(QHostAddress::LocalHost, p))
            return true;
    }
    return false;
}

quint16 ServidorSerie::puertoLibre()
{
    ServidorSerie s;
    if (!s.escuchar())
        return 0;
    const quint16 p = s.puerto();
    s.m_servidor.close();
    return p;
}

void ServidorSerie::nuevoCliente()
{
    while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
        // Refusal needs a client still in the connected state; one that is already closing gives
        // way to the newcomer.
        if (m_unCliente && clienteConectado()) {
            ++m_rechazadas;
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            s->disconnectFromHost();
            continue;
        }
        // One client at a time, as a serial channel of the server: a new one
        // takes the channel from the previous (which may not know yet that its
        // peer has gone).
        if (m_cliente) {
            // Cut off first, so the old socket can no longer trigger leer(), which reads from
            // whatever m_cliente points to.
            m_cliente->disconnect(this);
            m_cliente->abort();
            m_cliente->deleteLater();
        }
        ++m_conexiones;
        m_cliente = s;
        m_configurado = false;
        m_entrada.clear();
        m_lineaRecibida.clear();
        m_datos.clear();
        connect(s, &QTcpSocket::readyRead, this, &ServidorSerie::leer);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void ServidorSerie::leer()
{
    if (!m_cliente)
        return;
    const QByteArray llegado = m_cliente->readAll();
    if (m_configurado) {
        m_datos += llegado;
        emit datosRecibidos(llegado);
        if (m_modo == Eco)
            m_cliente->write(llegado);
        return;
    }
    m_entrada += llegado;
    const qsizetype fin = m_entrada.indexOf("\r\n");
    if (fin < 0) {
        // The line may arrive in several reads, so an incomplete one is kept, up to the limit.
        if (m_entrada.size() > LargoMaximoLinea)
            cerrarCliente();
        return;
    }
    // The line keeps its CR LF: "X\r\nAB" has fin 1, giving the 3-byte line "X\r\n" and leaving
    // "AB" as the first data.
    m_lineaRecibida = m_entrada.left(fin + 2);
    m_entrada.remove(0, fin + 2);
    // Set before answering, so bytes that arrive during a delayed answer are already taken as
    // data.
    m_configurado = true;
    if (m_retraso > 0)
        QTimer::singleShot(m_retraso, this, &ServidorSerie::contestar);
    else
        contestar();
    emit lineaLeida(m_lineaRecibida);
    if (!m_entrada.isEmpty()) {
        m_datos += m_entrada;
        emit datosRecibidos(m_entrada);
        m_entrada.clear();
    }
}

void ServidorSerie::contestar()
{
    if (!m_cliente)
        return;
    // Pieces take precedence over m_respuesta. Three of them leave after 0, 20 and 40 ms, each
    // timer holding its own copy.
    if (!m_trozos.isEmpty()) {
        // Each piece goes out on its own, a moment after the previous one.
        for (int i = 0; i < m_trozos.size(); ++i)
            QTimer::singleShot(20 * i, this, [this, t = m_trozos[i]] {
                if (m_cliente)
                    m_cliente->write(t);
            });
        return;
    }
    if (!m_respuesta.isEmpty())
        m_cliente->write(m_respuesta);
}

void ServidorSerie::enviar(const QByteArray &datos)
{
    if (m_cliente)
        m_cliente->write(datos);
}

void ServidorSerie::cerrarCliente()
{
    if (!m_cliente)
        return;
    // Qt sends what is already written before it closes. Clearing m_cliente at once stops further
    // traffic, and the socket deletes itself on disconnected.
    m_cliente->disconnectFromHost();
    m_cliente = nullptr;
}

bool ServidorSerie::clienteConectado() const
{
    return m_cliente && m_cliente->state() == QAbstractSocket::ConnectedState;
}
