#pragma once
// The carrier a link runs over: a channel of the PC (serial line, dialled
// modem, serial device server) driven by the channel control, or a named link
// of the outside connector. The link sees both through this one interface;
// the binding of each carrier translates its own error numbers into link
// error codes before it signals them.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// A channel's state as its carrier reports it, numbered as the channel
// control numbers its own.
enum class EstadoPortador : int {
    Cerrado = 1,
    Abriendo = 2,
    Iniciando = 3,
    Conectando = 4,
    Conectado = 5, // a modem channel: the carrier is up
    Caido = 6,     // a modem channel: the carrier dropped
    Desconectando = 7,
};

class Portador : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Sets the carrier up for channel index `can` (0-3 a channel of the PC,
    // 4 and above a connector link), with the group's baud rate `prf` (0 or
    // less keeps the channel's own) and the link name `tel` (phone number,
    // device-server address or connector link name), and starts connecting.
    // Returns 0 when the connection is under way (Conexion follows), or the
    // link error code of an immediate refusal (nothing follows).
    virtual int Conectar(int can, qint32 prf, const QString &tel) = 0;

    // Starts closing; the end comes as Desconexion.
    virtual void Desconectar() = 0;

    // Writes the bytes to the open line; does nothing when it is not open.
    virtual void Enviar(const QByteArray &bytes) = 0;

    // Throws away whatever has arrived and not been taken yet.
    virtual void Flush() = 0;

    // Raises Recepcion shortly with what is buffered, even when that is
    // nothing, so the link looks again at data it left there.
    virtual void ForzarEvento() = 0;

    // The carrier reports itself closed.
    virtual bool Cerrado() const = 0;

signals:
    // End of Conectar: 0, or the link error code of the failure.
    void Conexion(int codigo);
    // End of a connection: 0 for a clean close, 20 when the carrier reported
    // an error.
    void Desconexion(int codigo);
    // Channel state change (state, attempt).
    void CambioEstado(EstadoPortador est, int intento);
    // Data arrived. `rx` is the carrier's own receive buffer: the handler
    // removes what it takes, what it leaves is presented again with the next
    // data. Flush empties this same buffer. Direct connections only.
    void Recepcion(QByteArray &rx);
};

// Makes the carrier for a channel index; nullptr when there is none.
using CreadorPortador = std::function<std::unique_ptr<Portador>(int can)>;
