/*
 * Runs a named link over a local socket as a state machine driven by the event loop. Conectar only
 * notes the name and queues abrir; leerEstado then turns the server's status line into Conectado
 * or a failure. From there alLeer gathers bytes in the buffer and offers it through Recepcion.
 * Failures while opening end in fallo and the end of an open link in terminar, both of which go
 * through cerrar first. One clock, reloj, bounds both the opening and the closing wait.
 */
#include "Tundal.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace Tundal {

namespace {

// A Unix socket address holds at most this many bytes of path.
constexpr qsizetype LargoMaximoRuta = 107;
// How soon ForzarEvento presents the buffer.
constexpr int EsperaForzada = 5;

const QByteArray FinLinea = QByteArrayLiteral("\r\n");

} // namespace

QString RutaEnlace(const QString &nombre)
{
    if (nombre.trimmed().isEmpty())
        return {};
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        return {};
    const QString ruta = QDir(carpeta).filePath(
        QStringLiteral("qt740-tundal-") + QString::fromLatin1(nombre.toUtf8().toPercentEncoding()));
    // The limit counts bytes of the encoded path, which can be more than the characters of the
    // string.
    if (QFile::encodeName(ruta).size() > LargoMaximoRuta)
        return {};
    return ruta;
}

QByteArray LineaEstado(qint32 err)
{
    if (err == errOK)
        return QByteArrayLiteral("OK") + FinLinea;
    // Error 5 becomes "ERR05" and 16 becomes "ERR16".
    return QByteArrayLiteral("ERR") + QByteArray::number(err).rightJustified(2, '0') + FinLinea;
}

Enlace::Enlace(QObject *parent)
    : QObject(parent)
{
    reloj.setSingleShot(true);
    connect(&reloj, &QTimer::timeout, this, &Enlace::alVencer);
}

Enlace::~Enlace()
{
    // Cuts the signals first, so that aborting the socket cannot call back into an object being
    // destroyed.
    soltarSocket();
}

bool Enlace::Conectar(const QString &nombreEnlace)
{
    if (estado != Cerrado) {
        error = errEnlaceEnUso;
        return false;
    }
    if (RutaEnlace(nombreEnlace).isEmpty()) {
        error = errEnlaceDesconocido;
        return false;
    }
    nombre = nombreEnlace;
    error = errOK;
    estado = Abriendo;
    buffer.clear();
    // The local socket may answer inside connectToServer; the caller must
    // have its answer from us before any event.
    QTimer::singleShot(0, this, &Enlace::abrir);
    return true;
}

void Enlace::abrir()
{
    // Desconectar may have come between Conectar and this queued call; then nothing must be
    // opened.
    if (estado != Abriendo || socket)
        return;
    socket = new QLocalSocket(this);
    connect(socket, &QLocalSocket::connected, this, &Enlace::alConectar);
    connect(socket, &QLocalSocket::readyRead, this, &Enlace::alLeer);
    connect(socket, &QLocalSocket::disconnected, this, &Enlace::alCerrarse);
    connect(socket, &QLocalSocket::errorOccurred, this, &Enlace::alFallarSocket);
    // Started before connecting, because a failure reported inside connectToServer stops the
    // clock; started afterwards it would run on for a closed link.
    reloj.start(esperaEstado);
    socket->connectToServer(RutaEnlace(nombre));
}

void Enlace::alConectar()
{
    // Nothing to do but wait for the server's status line.
    if (socket && socket->bytesAvailable() > 0)
        alLeer();
}

void Enlace::alLeer()
{
    if (!socket)
        return;
    const QByteArray llegado = socket->readAll();
    switch (estado) {
    case Abriendo:
        buffer += llegado;
        leerEstado();
        break;
    case Conectado:
        buffer += llegado;
        // Handed over by reference: what the handler leaves in it stays ahead of the next bytes.
        emit Recepcion(buffer);
        break;
    default:
        break; // closing: nobody takes it any more
    }
}

void Enlace::leerEstado()
{
    const qsizetype fin = buffer.indexOf(FinLinea);
    if (fin < 0) {
        if (buffer.size() > LargoMaximoEstado)
            fallo(errEquipoDesconocido);
        return;
    }
    const QByteArray linea = buffer.left(fin);
    // Only the status line goes; bytes behind it already belong to the device.
    buffer.remove(0, fin + FinLinea.size());
    if (linea == "OK") {
        reloj.stop();
        estado = Conectado;
        error = errOK;
        // A handler of Conexion may delete this object or close the link, so both are checked
        // before the buffer is presented.
        const QPointer<Enlace> yo(this);
        emit Conexion(Conectado, errOK);
        // The device may have spoken at once: its words are kept for the link.
        if (yo && estado == Conectado && !buffer.isEmpty())
            emit Recepcion(buffer);
        return;
    }
    if (linea.startsWith("ERR")) {
        bool ok = false;
        const qint32 err = linea.mid(3).toInt(&ok);
        // "ERR05" gives 5. A zero or a text that is no number falls through to
        // errEquipoDesconocido.
        if (ok && err > 0) {
            fallo(err);
            return;
        }
    }
    fallo(errEquipoDesconocido);
}

void Enlace::alCerrarse()
{
    switch (estado) {
    case Abriendo:
        // Closed before it said whether the link can be had.
        if (socket && socket->bytesAvailable() > 0)
            alLeer();
        // The last read may have settled the opening already, for instance with an ERR line; a
        // second Conexion must not follow.
        if (estado == Abriendo)
            fallo(errConexionCaida);
        break;
    case Conectado:
        terminar(errCaidaPortadora);
        break;
    case Desconectando:
        terminar(errOK);
        break;
    default:
        break;
    }
}

void Enlace::alFallarSocket()
{
    if (!socket)
        return;
    if (estado != Abriendo) {
        // terminar cuts the socket's signals, so a disconnected signal after the error does not
        // report the end twice.
        alCerrarse(); // an open link that fails is a link that ended
        return;
    }
    switch (socket->error()) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
        fallo(errEnlaceDesconocido);
        break;
    case QLocalSocket::SocketAccessError:
    case QLocalSocket::SocketResourceError:
        fallo(errCanalNoDisponible);
        break;
    case QLocalSocket::PeerClosedError:
        alCerrarse();
        break;
    default:
        fallo(errConexionCaida);
        break;
    }
}

void Enlace::alVencer()
{
    // The same clock runs for two waits, and the state tells which one ran out.
    if (estado == Abriendo)
        fallo(errEquipoDesconocido);
    else if (estado == Desconectando)
        terminar(errAlColgar);
}

void Enlace::Desconectar()
{
    switch (estado) {
    case Abriendo:
        // The socket is dropped at once, but the state stays Desconectando until the queued call
        // has reported the end; until then Conectar answers errEnlaceEnUso.
        estado = Desconectando;
        reloj.stop();
        soltarSocket();
        QTimer::singleShot(0, this, [this] {
            if (estado != Desconectando || socket)
                return;
            estado = Cerrado;
            error = errAbortado;
            emit Conexion(Cerrado, errAbortado);
        });
        break;
    case Conectado:
        estado = Desconectando;
        // Replaced by alCerrarse when the socket closes in time; otherwise alVencer ends the link
        // with errAlColgar.
        reloj.start(EsperaCierre);
        // The end is told from the event loop: disconnectFromServer may
        // report it before returning.
        QTimer::singleShot(0, this, [this] {
            if (estado == Desconectando && socket)
                socket->disconnectFromServer();
        });
        break;
    default:
        break;
    }
}

bool Enlace::Enviar(const QByteArray &datos)
{
    if (estado != Conectado || !socket)
        return false;
    // A partly accepted write counts as a failure. True means the socket took all the bytes, not
    // that the far end has received them.
    return socket->write(datos) == datos.size();
}

void Enlace::Flush()
{
    // Bytes still unread in the socket must go too, or they would turn up in the buffer later.
    if (socket && estado == Conectado)
        socket->readAll();
    buffer.clear();
}

void Enlace::ForzarEvento()
{
    if (estado != Conectado)
        return;
    QTimer::singleShot(EsperaForzada, this, [this] {
        // The link may have closed during the short wait, so the state is looked at again.
        if (estado == Conectado)
            emit Recepcion(buffer);
    });
}

void Enlace::cerrar(qint32 err)
{
    reloj.stop();
    soltarSocket();
    estado = Cerrado;
    error = err;
}

void Enlace::fallo(qint32 err)
{
    // The state is settled before the event goes out, so a handler can call Conectar again from
    // inside it.
    cerrar(err);
    emit Conexion(Cerrado, err);
}

void Enlace::terminar(qint32 err)
{
    cerrar(err);
    emit Desconexion(Cerrado, err);
}

// Forgets the socket without hearing from it again.
void Enlace::soltarSocket()
{
    if (!socket)
        return;
    QLocalSocket *s = socket;
    // Cleared before the abort so that nothing here uses the old socket again. deleteLater is
    // needed because the call may come from one of the socket's own signals.
    socket = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

} // namespace Tundal
