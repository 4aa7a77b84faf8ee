#include "PortadorCanal.h"

#include "CodigosEnlace.h"
#include "Conversiones.h"
#include "Glob740AjustesComm.h"

#include <algorithm>
#include <limits>

namespace {

// The control's counters and waits are 16-bit; a stored value beyond that
// cannot reach it, and is held at the nearest end instead of wrapping round.
qint16 entero16(qint64 v)
{
    return qint16(qBound(
        qint64(std::numeric_limits<qint16>::min()), v, qint64(std::numeric_limits<qint16>::max())));
}

bool soloCifras(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A channel's state reaches the link by its number.
static_assert(int(EstadoPortador::Cerrado) == CommSocket::sckCERRADO);
static_assert(int(EstadoPortador::Abriendo) == CommSocket::sckABRIENDO);
static_assert(int(EstadoPortador::Iniciando) == CommSocket::sckINICIANDO);
static_assert(int(EstadoPortador::Conectando) == CommSocket::sckCONECTANDO);
static_assert(int(EstadoPortador::Conectado) == CommSocket::sckCONECTADO);
static_assert(int(EstadoPortador::Caido) == CommSocket::sckCAIDO);
static_assert(int(EstadoPortador::Desconectando) == CommSocket::sckDESCONECTANDO);

} // namespace

PortadorCanal::PortadorCanal(std::unique_ptr<CommSocket> control, QObject *parent)
    : Portador(parent)
    , sock(control ? std::move(control) : std::make_unique<CommSocket>())
{
    connect(
        sock.get(),
        &CommSocket::Conexion,
        this,
        [this](CommSocket::sckEstado, CommSocket::sckError err) { emit Conexion(Traducir(err)); });
    connect(sock.get(),
            &CommSocket::Desconexion,
            this,
            [this](CommSocket::sckEstado, CommSocket::sckError err) {
                emit Desconexion(err != CommSocket::sckOK ? int(CodigosEnlace::ErrorDesconexion)
                                                          : int(CodigosEnlace::Correcto));
            });
    connect(sock.get(),
            &CommSocket::CambioEstado,
            this,
            [this](CommSocket::sckEstado est, qint16 intento) {
                emit CambioEstado(EstadoPortador(est), intento);
            });
    // The control's own buffer goes through untouched: what the link leaves
    // in it stays there for the next delivery.
    connect(
        sock.get(),
        &CommSocket::Recepcion,
        this,
        [this](QByteArray &rx) { emit Recepcion(rx); },
        Qt::DirectConnection);
}

PortadorCanal::~PortadorCanal() = default;

int PortadorCanal::Conectar(int can, qint32 prf, const QString &tel)
{
    const int res = configurar(can, prf, tel);
    if (res == CodigosEnlace::Correcto)
        sock->Conectar();
    return res;
}

// The control is set in the order its properties depend on one another: the
// port first (the only value whose refusal gives the link up), the line
// mask, the settings, then what the device kind asks for, and the modem's
// commands and waits.
int PortadorCanal::configurar(int can, qint32 prf, const QString &tel)
{
    if (can < 0 || can > 3)
        return CodigosEnlace::PuertoOcupado;
    const GLOB740::CanalCom &r = GLOB740::Canales[can + 1];

    if (!sock->setCanal(r.Puerto))
        return CodigosEnlace::PuertoOcupado;
    sock->setMskDTRRTS(r.ControlLinea);
    // Settings the port cannot take would leave it at another speed or
    // framing than the channel's: the channel is not usable as set.
    if (!sock->setSettings(Settings(r.RS232, prf)))
        return CodigosEnlace::PuertoOcupado;

    switch (r.Device) {
    case 0:
    case 2:
        sock->setNumTelefono({});
        break;
    case 1:
        sock->setNumTelefono(tel);
        break;
    case 3: {
        // An address that names no server would turn the channel into a
        // local serial port: refused instead.
        const std::optional<Direccion> d = LeerDireccion(tel);
        if (!d)
            return CodigosEnlace::PuertoOcupado;
        sock->setHost(d->host);
        sock->setPort(qint16(d->puerto));
        if (d->serie && !sock->setCanal(entero16(*d->serie)))
            return CodigosEnlace::PuertoOcupado;
        sock->setNumTelefono({});
        break;
    }
    default:
        break;
    }

    sock->setInicializacion(Inicializacion(r));
    sock->setDial(r.PfxDial);
    sock->setIntentos(r.Intentos);
    // Both in seconds on the control. The dialling wait is stored in seconds;
    // the hang-up wait in milliseconds, so it goes over as whole seconds,
    // rounded up and never less than one.
    sock->setTmOutCnx(entero16(r.Espera));
    sock->setTmOutHang(entero16(std::max<qint64>(1, (qint64(r.ATHang) + 999) / 1000)));
    return CodigosEnlace::Correcto;
}

void PortadorCanal::Desconectar()
{
    sock->Desconectar();
}

void PortadorCanal::Enviar(const QByteArray &bytes)
{
    sock->Enviar(bytes);
}

void PortadorCanal::Flush()
{
    sock->Flush();
}

void PortadorCanal::ForzarEvento()
{
    sock->ForzarEvento();
}

bool PortadorCanal::Cerrado() const
{
    return sock->Estado() == CommSocket::sckCERRADO;
}

QString PortadorCanal::Settings(const QString &rs232, qint32 prf)
{
    if (prf <= 0)
        return rs232;
    const qsizetype coma = rs232.indexOf(u',');
    const QString resto = coma < 0 ? QString() : rs232.mid(coma + 1);
    return QString::number(prf) + u',' + resto;
}

QString PortadorCanal::Inicializacion(const GLOB740::CanalCom &r)
{
    const QString bar = QStringLiteral("|");
    const int n = qBound(0, int(r.NumIniMdm), int(r.IniMdm.size()) - 1);
    QString s;
    if (!r.IniMdm[0].isEmpty()) {
        s = r.IniMdm[0] + bar + bar + r.IniMdm[0] + bar + QStringLiteral("0[Cr]");
        if (n > 0)
            s += bar;
    }
    for (int i = 1; i <= n; ++i) {
        s += r.IniMdm[i] + bar;
        if (i < n)
            s += bar;
    }
    return s;
}

std::optional<PortadorCanal::Direccion> PortadorCanal::LeerDireccion(const QString &tel)
{
    const qsizetype dosPuntos = tel.indexOf(u':');
    if (dosPuntos < 0)
        return std::nullopt;
    Direccion d;
    d.host = tel.left(dosPuntos).trimmed();
    const QString resto = tel.mid(dosPuntos + 1);
    const qsizetype coma = resto.indexOf(u',');
    bool ok = false;
    const double puerto = Conversiones::Val(coma < 0 ? resto : resto.left(coma), &ok);
    if (d.host.isEmpty() || !ok || puerto < 1 || puerto > std::numeric_limits<qint16>::max() ||
        puerto != qint64(puerto))
        return std::nullopt;
    d.puerto = int(puerto);
    if (coma >= 0) {
        const QString serie = resto.mid(coma + 1).trimmed();
        if (soloCifras(serie) && serie.size() <= 9)
            d.serie = serie.toInt();
    }
    return d;
}

int PortadorCanal::Traducir(int err)
{
    switch (err) {
    case CommSocket::sckOK:
        return CodigosEnlace::Correcto;
    case CommSocket::sckCANALNODISPONIBLE:
        return CodigosEnlace::PuertoOcupado;
    case CommSocket::sckNOHAYLINEA:
        return CodigosEnlace::SinSenales;
    case CommSocket::sckINIMODEM:
    case CommSocket::sckCOMANDONOPREVISTO:
        return CodigosEnlace::FalloModem;
    case CommSocket::sckTMOUTDIAL:
    case CommSocket::sckNOHAYTONO:
    case CommSocket::sckNORESPUESTA:
        return CodigosEnlace::SinContestar;
    case CommSocket::sckOCUPADO:
        return CodigosEnlace::LineaOcupada;
    case CommSocket::sckABORTADO:
        return CodigosEnlace::Interrumpida;
    case CommSocket::sckPUERTOCERRADO:
        return CodigosEnlace::PuertoTCPCerrado;
    default:
        return CodigosEnlace::ErrorCanal;
    }
}
