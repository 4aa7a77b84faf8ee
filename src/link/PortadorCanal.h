#pragma once
// A link carried by a channel of the PC: the channel control CommSocket,
// configured from the channel's settings record before every connection. The
// control's events come back as the link's, with its error numbers turned
// into link error codes.

#include "CommSocket.h"
#include "Portador.h"

#include <QString>

#include <memory>
#include <optional>

namespace GLOB740 {
struct CanalCom;
}

class PortadorCanal : public Portador
{
    Q_OBJECT
public:
    // With the control given (tests put one on a line of their own); by
    // default a control on the real serial port and network.
    explicit PortadorCanal(std::unique_ptr<CommSocket> control = nullptr,
                           QObject *parent = nullptr);
    ~PortadorCanal() override;

    // Configures the control from Canales(can + 1) and starts connecting.
    // 4 at once when the channel index is not 0-3, or when the control cannot
    // take the channel's port, settings or device-server address.
    int Conectar(int can, qint32 prf, const QString &tel) override;
    void Desconectar() override;
    void Enviar(const QByteArray &bytes) override;
    void Flush() override;
    void ForzarEvento() override;
    bool Cerrado() const override;

    const CommSocket &control() const { return *sock; }

    // --- The rules of the configuration, on their own ------------------------

    // The channel's serial settings with the group's baud rate in front when
    // prf is above 0 ("9600,O,7,1" with 2400 gives "2400,O,7,1").
    static QString Settings(const QString &rs232, qint32 prf);

    // The modem initialisation text of a channel: its reset command twice
    // (first only waited for, then expecting the numeric OK "0" CR), then each
    // further command, waited for.
    static QString Inicializacion(const GLOB740::CanalCom &r);

    // A device server's address "host:port,serial": the host before the first
    // ":", the TCP port up to the next ",", and the server's serial port
    // when the rest is a number.
    struct Direccion
    {
        QString host;
        int puerto = 0;
        std::optional<int> serie;
        bool operator==(const Direccion &) const = default;
    };
    // Nothing when the text names no host or no usable TCP port.
    static std::optional<Direccion> LeerDireccion(const QString &tel);

    // Link error code of a channel-control error number (its Conexion).
    static int Traducir(int err);

private:
    int configurar(int can, qint32 prf, const QString &tel);

    std::unique_ptr<CommSocket> sock;
};
