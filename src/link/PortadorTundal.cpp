#include "PortadorTundal.h"

#include "Tundal.h"
#include "combzIP.h"

PortadorTundal::~PortadorTundal() = default;

int PortadorTundal::Conectar(int, qint32, const QString &tel)
{
    if (myCnx) {
        myCnx->disconnect(this);
        myCnx->deleteLater();
    }
    myCnx = new Tundal::Enlace(this);
    connect(myCnx, &Tundal::Enlace::Conexion, this, [this](int, qint32 err) {
        emit Conexion(Traducir(err));
    });
    connect(myCnx, &Tundal::Enlace::Desconexion, this, [this](int, qint32 err) {
        emit Desconexion(err > 0 ? int(combzIP::ErrorDesconexion) : int(combzIP::Correcto));
    });
    connect(
        myCnx,
        &Tundal::Enlace::Recepcion,
        this,
        [this](QByteArray &rx) { emit Recepcion(rx); },
        Qt::DirectConnection);
    if (!myCnx->Conectar(tel))
        return Traducir(myCnx->Error());
    return combzIP::Correcto;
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
    return !myCnx || myCnx->Estado() == Tundal::Cerrado;
}

int PortadorTundal::Traducir(qint32 err)
{
    switch (err) {
    case Tundal::errOK:
        return combzIP::Correcto;
    case Tundal::errCanalNoDisponible:
        return combzIP::PuertoOcupado;
    case Tundal::errNoHayLinea:
        return combzIP::SinSenales;
    case Tundal::errIniModem:
    case Tundal::errComandoNoPrevisto:
        return combzIP::FalloModem;
    case Tundal::errTmOutDial:
    case Tundal::errNoHayTono:
    case Tundal::errNoRespuesta:
        return combzIP::SinContestar;
    case Tundal::errOcupado:
        return combzIP::LineaOcupada;
    case Tundal::errAbortado:
        return combzIP::Interrumpida;
    case Tundal::errAlColgar:
        return combzIP::DesconexionIncompleta;
    case Tundal::errCaidaPortadora:
        return combzIP::PortadoraPerdida;
    case Tundal::errHostDesconocido:
        return combzIP::HostDesconocido;
    case Tundal::errPuertoCerrado:
        return combzIP::PuertoTCPCerrado;
    case Tundal::errConexionCaida:
        return combzIP::ConexionTCPCaida;
    case Tundal::errEquipoDesconocido:
        return combzIP::EquipoDesconocido;
    case Tundal::errEnlaceDesconocido:
        return combzIP::EnlaceDesconocido;
    case Tundal::errEnlaceEnUso:
        return combzIP::EnlaceEnUso;
    case Tundal::errSinModem:
        return combzIP::SinModem;
    default:
        return combzIP::ErrorCanal;
    }
}
