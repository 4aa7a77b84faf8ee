#pragma once
// Tundal, the connector: the way to a device by the name of a link instead of
// a channel of this PC. The maker's connector program is not available here,
// so this is a small layer of our own with the same face: an Enlace object
// opens a named link, sends, throws away pending input, presents buffered
// input again and closes, and tells how it went through its events.
//
// A link named N is a local socket, RutaEnlace(N), in the user's private
// runtime folder, served by whatever carries the link on (a gateway program,
// or a simulated device in tests). The server speaks first, one status line:
//   "OK" CR LF                 the link is ready; from then on bytes pass
//                              unchanged both ways
//   "ERR" error number CR LF   the link cannot be had (a connector error
//                              number below); the server then closes
// A link ends when either side closes the socket.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

namespace Tundal {

// The connector's error numbers (Error, and err of its events).
enum ErrorEnlace : qint32 {
    errOK = 0,
    errCanalNoDisponible = 1,
    errNoHayLinea = 2,
    errIniModem = 3,
    errTmOutDial = 4,
    errOcupado = 5,
    errNoHayTono = 6,
    errNoRespuesta = 7,
    errAbortado = 8,
    errAlColgar = 9, // the disconnection did not complete
    errComandoNoPrevisto = 10,
    errCaidaPortadora = 11,
    errHostDesconocido = 12,
    errPuertoCerrado = 13,
    errConexionCaida = 14,
    errEquipoDesconocido = 15, // the far end does not speak the link's protocol
    errEnlaceDesconocido = 16, // nobody serves a link of that name
    errEnlaceEnUso = 17,
    errSinModem = 18,
};

// States, numbered as the channel control's.
enum EstadoEnlace : int {
    Cerrado = 1,
    Abriendo = 2,
    Conectado = 5,
    Desconectando = 7,
};

// The socket of the link named `nombre`: in the user's runtime folder (private
// to the user, so no other account can serve or reach our links), with every
// character of the name outside letters, digits, "-", "." and "_" written as
// %XX of its UTF-8 bytes, so that no name can point elsewhere. Empty when the
// name is empty or too long for a socket address.
QString RutaEnlace(const QString &nombre);

// The server's status line for an error number (0: "OK" CR LF).
QByteArray LineaEstado(qint32 err);

class Enlace : public QObject
{
    Q_OBJECT
public:
    // How long the server may take to say its status line, and how long a
    // close may take to complete, in ms.
    static constexpr int EsperaEstadoDefecto = 5000;
    static constexpr int EsperaCierre = 2000;
    // A status line longer than this is not one.
    static constexpr qsizetype LargoMaximoEstado = 64;

    explicit Enlace(QObject *parent = nullptr);
    ~Enlace() override;

    // Starts opening the link named `nombre`. False when it cannot even be
    // tried (Error tells why; no event follows); true when it is under way
    // and Conexion will tell the end.
    bool Conectar(const QString &nombre);
    // Starts closing: an open link ends with Desconexion, one still opening
    // with Conexion(Cerrado, errAbortado). Never signals from inside the call.
    void Desconectar();
    // Writes to the open link; false when it is not open.
    bool Enviar(const QByteArray &datos);
    // Throws away what arrived and was not taken.
    void Flush();
    // Raises Recepcion shortly with the buffer, even when it holds nothing.
    void ForzarEvento();

    int Estado() const { return estado; }
    qint32 Error() const { return error; }
    QString Nombre() const { return nombre; }

    void setEsperaEstado(int ms) { esperaEstado = ms; }

signals:
    // End of Conectar: (Conectado, errOK) or (Cerrado, the error).
    void Conexion(int est, qint32 err);
    // End of an open link: (Cerrado, errOK) after Desconectar; (Cerrado,
    // errCaidaPortadora) when the far end closed it; (Cerrado, errAlColgar)
    // when a close did not complete in time.
    void Desconexion(int est, qint32 err);
    // Data arrived on the open link. rx is the link's own buffer: the handler
    // takes what it uses, the rest is presented again with the next data.
    void Recepcion(QByteArray &rx);

private:
    void abrir();
    void alConectar();
    void alLeer();
    void alCerrarse();
    void alFallarSocket();
    void alVencer();
    void leerEstado();
    // Closes the link with the error err, before the event that reports it.
    void cerrar(qint32 err);
    void fallo(qint32 err);
    void terminar(qint32 err);
    void soltarSocket();

    QString nombre;
    int estado = Cerrado;
    qint32 error = errOK;
    int esperaEstado = EsperaEstadoDefecto;
    QLocalSocket *socket = nullptr;
    QByteArray buffer;
    QTimer reloj;
};

} // namespace Tundal
