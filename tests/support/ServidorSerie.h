#pragma once
// A serial device server on loopback TCP, for tests of channels that reach
// their device through one. It serves one client at a time (by default a new
// connection takes over from the previous one; setUnCliente makes it refuse
// the new one instead, as real device servers do), reads its set-up
// line (the server's serial channel and settings, ended by CR LF; recorded
// byte for byte in lineaRecibida()), answers it ("OK" CR LF unless the script
// says otherwise, at once or after a delay, or not at all), and from then on
// either echoes what it receives or relays it (datos(), datosRecibidos) while
// the test, or a simulated device, answers through enviar().

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

class ServidorSerie : public QObject
{
    Q_OBJECT
public:
    enum Modo { Eco, Relevo };

    explicit ServidorSerie(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port. The channel control takes TCP ports
    // 1 to 32767 only (a 16-bit signed property), below the range the system
    // hands out for "any port", so one is chosen there.
    bool escuchar();
    // A port below 32768 where nothing listens now (for a refused connection,
    // or for a listening socket of the test's own).
    static quint16 puertoLibre();
    quint16 puerto() const { return m_servidor.serverPort(); }
    static QString host() { return QStringLiteral("127.0.0.1"); }

    // --- The script --------------------------------------------------------
    // The answer to the set-up line (raw bytes; empty: no answer at all).
    void responder(const QByteArray &respuesta) { m_respuesta = respuesta; }
    // Answers only after this many milliseconds.
    void retrasar(int ms) { m_retraso = ms; }
    // The answer goes in pieces, one write each.
    void responderATrozos(const QByteArrayList &trozos) { m_trozos = trozos; }
    void setModo(Modo modo) { m_modo = modo; }
    // While a client is connected, a new connection is closed at once,
    // unanswered, and the first client keeps the channel.
    void setUnCliente(bool si) { m_unCliente = si; }

    // --- The device side ---------------------------------------------------
    void enviar(const QByteArray &datos);
    // Closes the client's connection (a server going away mid-data).
    void cerrarCliente();

    // --- What happened (in the current or last connection) -----------------
    const QByteArray &lineaRecibida() const { return m_lineaRecibida; }
    const QByteArray &datos() const { return m_datos; }
    bool clienteConectado() const;
    int conexiones() const { return m_conexiones; }
    // Connections closed because another client held the channel.
    int rechazadas() const { return m_rechazadas; }

    // A set-up line longer than this without CR LF is refused.
    static constexpr qsizetype LargoMaximoLinea = 256;

signals:
    // The set-up line was read (and answered, unless the answer is delayed).
    void lineaLeida(const QByteArray &linea);
    void datosRecibidos(const QByteArray &trozo);

private:
    void nuevoCliente();
    void leer();
    void contestar();

    QTcpServer m_servidor;
    QPointer<QTcpSocket> m_cliente;
    QByteArray m_respuesta = QByteArrayLiteral("OK\r\n");
    QByteArrayList m_trozos;
    int m_retraso = 0;
    Modo m_modo = Eco;
    bool m_configurado = false;
    QByteArray m_entrada;
    QByteArray m_lineaRecibida;
    QByteArray m_datos;
    int m_conexiones = 0;
    bool m_unCliente = false;
    int m_rechazadas = 0;
};
