/*
 * Carries a link over a named connector link, creating a fresh Tundal::Enlace for each connection
 * attempt. Conectar wires that object's events to the Portador signals before starting it, and the
 * other calls go to the current object. Error numbers pass through Traducir on both paths, the
 * immediate refusal and the later Conexion, so the link sees only its own codes.
 */
#include "PortadorTundal.h"

#include "CodigosEnlace.h"
#include "Tundal.h"

PortadorTundal::~PortadorTundal() = default;

int PortadorTundal::Conectar(int, qint32, const QString &tel)
{
    // The old object is cut off first, so its late events cannot pass for those of the new
    // connection. Deletion waits for the event loop, which lets a handler of its signals call
    // Conectar again.
    if (myCnx) {
        myCnx->disconnect(this);
        myCnx->deleteLater();
    }
    myCnx = new Tundal::Enlace(this);
    connect(myCnx, &Tundal::Enlace::Conexion, this, [this](int, qint32 err) {
        emit Conexion(Traducir(err));
    });
    // The cause is not kept: an error above 0 becomes ErrorDesconexion, and 0 or less counts as a
    // clean close.
    connect(myCnx, &Tundal::Enlace::Desconexion, this, [this](int, qint32 err) {
        emit Desconexion(err > 0 ? int(CodigosEnlace::ErrorDesconexion)
                                 : int(CodigosEnlace::Correcto));
    });
    // Direct, because rx is a reference to the sender's buffer and the handler removes what it
    // takes from it in place.
    connect(
        myCnx,
        &Tundal::Enlace::Recepcion,
        this,
        [this](QByteArray &rx) { emit Recepcion(rx); },
        Qt::DirectConnection);
    if (!myCnx->Conectar(tel))
        return Traducir(myCnx->Error());
    return CodigosEnlace::Correcto;
}

void PortadorTundal::Desconectar()
{
    if (myCnx)
        myCnx->Desconectar();
}

void PortadorTundal::Enviar(const QByteArray &bytes)
{
    if (myCnx)
        myCnx->Enviar(bytes);
}

void PortadorTundal::Flush()
{
    if (myCnx)
        myCnx->Flush();
}

void PortadorTundal::ForzarEvento()
{
    if (myCnx)
        myCnx->ForzarEvento();
}

bool PortadorTundal::Cerrado() const
{
    // Before the first Conectar there is no object, and that counts as closed.
    return !myCnx || myCnx->Estado() == Tundal::Cerrado;
}

int PortadorTundal::Traducir(qint32 err)
{
    switch (err) {
    case Tundal::errOK:
        return CodigosEnlace::Correcto;
    case Tundal::errCanalNoDisponible:
        return CodigosEnlace::PuertoOcupado;
    case Tundal::errNoHayLinea:
        return CodigosEnlace::SinSenales;
    case Tundal::errIniModem:
    case Tundal::errComandoNoPrevisto:
        return CodigosEnlace::FalloModem;
    case Tundal::errTmOutDial:
    case Tundal::errNoHayTono:
    case Tundal::errNoRespuesta:
        return CodigosEnlace::SinContestar;
    case Tundal::errOcupado:
        return CodigosEnlace::LineaOcupada;
    case Tundal::errAbortado:
        return CodigosEnlace::Interrumpida;
    case Tundal::errAlColgar:
        return CodigosEnlace::DesconexionIncompleta;
    case Tundal::errCaidaPortadora:
        return CodigosEnlace::PortadoraPerdida;
    case Tundal::errHostDesconocido:
        return CodigosEnlace::HostDesconocido;
    case Tundal::errPuertoCerrado:
        return CodigosEnlace::PuertoTCPCerrado;
    case Tundal::errConexionCaida:
        return CodigosEnlace::ConexionTCPCaida;
    case Tundal::errEquipoDesconocido:
        return CodigosEnlace::EquipoDesconocido;
    case Tundal::errEnlaceDesconocido:
        return CodigosEnlace::EnlaceDesconocido;
    case Tundal::errEnlaceEnUso:
        return CodigosEnlace::EnlaceEnUso;
    case Tundal::errSinModem:
        return CodigosEnlace::SinModem;
    // Numbers without a case of their own end as the general channel error.
    default:
        return CodigosEnlace::ErrorCanal;
    }
}
