#pragma once
// The serial line as the channel control sees it: a small interface of our
// own, so that the control runs on a real port (PuertoSerie, on QSerialPort)
// and, in tests, on a fake line whose modem signals can be set at will
// (pseudo-terminals have no modem lines).

#include "NodraxGlobal.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// Serial settings as the text "baud,parity,data bits,stop bits", for example
// "9600,N,8,1". Parity is one of N, E, O, M, S (either case); data bits 5 to 8;
// stop bits 1, 1.5 or 2.
struct NODRAX_EXPORT AjustesSerie
{
    enum Paridad { Ninguna, Par, Impar, Marca, Espacio };
    enum Parada { Uno, UnoYMedio, Dos };

    qint32 baudios = 9600;
    Paridad paridad = Ninguna;
    int bitsDatos = 8;
    Parada parada = Uno;

    // Reads the settings text; nothing when the text is malformed.
    static std::optional<AjustesSerie> leer(const QString &texto);

    bool operator==(const AjustesSerie &) const = default;
};

class NODRAX_EXPORT LineaSerie : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LineaSerie() override;

    // Opens the device with these settings. Fails when the device is missing,
    // in use, already open here, or refuses the settings.
    virtual bool abrir(const QString &dispositivo, const AjustesSerie &ajustes) = 0;
    virtual void cerrar() = 0;
    virtual bool abierta() const = 0;
    // Changes the settings of the open line (or of the next opening).
    virtual bool ajustar(const AjustesSerie &ajustes) = 0;

    // The DTR and RTS outputs; they take effect at opening when set before.
    virtual void setDTR(bool activa) = 0;
    virtual void setRTS(bool activa) = 0;
    // The CTS, DSR and carrier detect inputs (false when the line has none).
    virtual bool CTS() const = 0;
    virtual bool DSR() const = 0;
    virtual bool CD() const = 0;

    virtual void escribir(const QByteArray &datos) = 0;
    // All input waiting to be read.
    virtual QByteArray leer() = 0;
    // Discards the waiting input.
    virtual void descartarEntrada() = 0;

signals:
    // Characters have arrived (the serial control's comm event 2).
    void llegada();
    // The carrier detect input changed (comm event 5).
    void cambioCD();
    // The line went away under the open port: the far end hung up (a
    // pseudo-terminal's other side closed) or the device was unplugged. The
    // port is closed by then.
    void perdida();
};

namespace Nodrax {

// Serial port numbers become Linux devices by one rule: port N is the entry
// named COM<N> in the folder of port links when that folder is set and holds
// such an entry (a link the user points at /dev/ttyUSB0 or a udev name);
// otherwise it is /dev/ttyS<N-1>. The program sets the folder at start-up.
NODRAX_EXPORT void fijarCarpetaPuertos(const QString &carpeta);
NODRAX_EXPORT QString carpetaPuertos();
NODRAX_EXPORT QString dispositivoPuerto(int canal);

} // namespace Nodrax
