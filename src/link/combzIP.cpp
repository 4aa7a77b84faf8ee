#include "combzIP.h"

#include "Conversiones.h"
#include "CrearPortador.h"
#include "EstadoProceso.h"
#include "Glob740AjustesComm.h"
#include "LineaSerie.h"
#include "TramaKLD.h"
#include "TramaTorva.h"

#include <QRandomGenerator>

#include <utility>

namespace GLOB740 {
QList<QPointer<combzIP>> Enlaces(4);
} // namespace GLOB740

Q_LOGGING_CATEGORY(lcTramasEnlace, "qt740.link.frames", QtInfoMsg)

namespace {
// The memories of combzIP::ultimas995 by access.
QHash<QString, QHash<QByteArray, QByteArray>> &memorias995()
{
    static QHash<QString, QHash<QByteArray, QByteArray>> m;
    return m;
}

// A fresh start of the program has no link open, no ports folder chosen and
// no memory of the devices' last frames.
const bool g_reinicio = (EstadoProceso::registrar([] {
                             const auto enlaces =
                                 std::exchange(GLOB740::Enlaces, QList<QPointer<combzIP>>(4));
                             for (const QPointer<combzIP> &e : enlaces)
                                 delete e.data();
                             memorias995().clear();
                             Nodrax::fijarCarpetaPuertos({});
                         }),
                         true);

// Longest single timer period; longer waits run as several periods.
constexpr qint64 PeriodoMaximo = 30000;
// Wait before a shared link hands over, and before a closed link unloads.
constexpr qint64 Instante = 10;

// Frame bytes for a trace: printable ASCII as it is, any other byte as <hh>.
QString legible(const QByteArray &bytes)
{
    QString s;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            s += QLatin1Char(c);
        else
            s += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return s;
}

// A receive buffer that grows past this while the link leaves it unread
// (idle, or handing over) keeps only its last frame's worth of bytes.
constexpr qsizetype LimiteRecepcion = 16 * TramaKLD::LargoMaximo;

} // namespace

void combzIP::Amo::fijar(AmoEnlace *a)
{
    amo = a;
    auto *objeto = dynamic_cast<QObject *>(a);
    vigilado = objeto != nullptr;
    vida = objeto;
}

combzIP::Amo::operator bool() const
{
    return amo && (!vigilado || vida);
}

qint64 combzIP::EsperaRepeticion = 15000;

combzIP::combzIP(QObject *parent)
    : combzIP(CrearPortador, std::make_unique<TemporizadorEnlaceQt>(), parent)
{}

combzIP::combzIP(CreadorPortador creador_,
                 std::unique_ptr<TemporizadorEnlace> tim_,
                 QObject *parent)
    : QObject(parent)
    , creador(std::move(creador_))
    , tim(std::move(tim_))
{
    tim->alVencer = [this] { alVencer(); };
    cargar();
}

QHash<QByteArray, QByteArray> &combzIP::ultimas995()
{
    return memorias995()[claveAcceso];
}

combzIP::~combzIP()
{
    if (!conservar995)
        memorias995().remove(claveAcceso);
    tim->alVencer = nullptr;
    tim->stop();
}

// ---------------------------------------------------------------------------
// Loading and unloading

void combzIP::cargar()
{
    tim->stop();
    estado_ = EstadoEnlace::SinAbrir;
    estadoGuardado = EstadoEnlace::SinAbrir;
    esperaKLD = 0;
    tipo = TipoEnlace::Ninguno;
    tipoPendiente = TipoEnlace::Ninguno;
    portadora = false;
    restante = 0;
    intentos = 0;
    ultimaRecibida = -1;
    cierrePedido = false;
    cerrandoPorCaida = false;
    tiempoRespuesta = GLOB740::TiempoLimite;
}

void combzIP::descargar()
{
    tim->stop();
    if (sock) {
        // We may be inside one of its signals.
        sock->disconnect(this);
        sock.release()->deleteLater();
    }
    AmoCom.limpiar();
    AmoCaptura.limpiar();
    estado_ = EstadoEnlace::SinAbrir;
    tipo = TipoEnlace::Ninguno;
    tipoPendiente = TipoEnlace::Ninguno;
}

void combzIP::quitarDeEnlaces()
{
    const int indice = numCanal - 1;
    if (indice >= 0 && indice < GLOB740::Enlaces.size() && GLOB740::Enlaces[indice] == this)
        GLOB740::Enlaces[indice] = nullptr;
}

void combzIP::cerrarseDespues()
{
    quitarDeEnlaces();
    estado_ = EstadoEnlace::Descargando;
    esperar(Instante);
    arrancar();
}

// ---------------------------------------------------------------------------
// Public members

int combzIP::AbrirEnlace(TipoEnlace tpo, int can, qint32 prf, const QString &tel, AmoEnlace *amo)
{
    if (descargado)
        return TipoIncorrecto; // a stale reference: owners take a new link from Enlaces
    if (estado_ == EstadoEnlace::Descargando) {
        // Still closing from before: finish unloading now and load anew.
        descargar();
        cargar();
    }

    if (tpo == TipoEnlace::Captura)
        AmoCaptura.fijar(amo);
    else
        AmoCom.fijar(amo);

    // The kind in force, or the one being opened: one of them is Ninguno.
    const int suma = int(tipo) + int(tipoPendiente);
    const bool otroDueno = (tpo == TipoEnlace::GestorKLD && suma == int(TipoEnlace::Captura)) ||
                           (tpo == TipoEnlace::Captura && suma == int(TipoEnlace::GestorKLD));
    if (otroDueno && tel == nombreEnlace) {
        if (tipo == TipoEnlace::Ninguno) {
            // The other owner's open is still under way. Joining now would
            // hand the link over before it exists and leave the first owner
            // without its Abrir_Evento; both are told when the open ends.
            tipoPendiente = TipoEnlace::Compartido;
            return Correcto;
        }
        tipoPendiente = TipoEnlace::Compartido;
        guardarEstado();
        estado_ = EstadoEnlace::Uniendose;
        esperar(Instante);
        arrancar();
        return Correcto;
    }

    tim->stop();
    portadora = false;
    tipoPendiente = tpo;
    tipo = TipoEnlace::Ninguno;
    canal = can;
    numCanal = can + 1;
    if (can >= 4) {
        nombreEnlace = tel;
    } else {
        switch (GLOB740::Canales[can + 1].Device) {
        case 0:
        case 2:
            nombreEnlace.clear();
            break;
        case 1:
        case 3:
            nombreEnlace = tel;
            break;
        default:
            break;
        }
    }

    claveAcceso = QString::number(can) + u'|' + nombreEnlace;
    if (!sock) {
        sock = creador ? creador(can) : nullptr;
        if (!sock)
            return PuertoOcupado;
        connect(sock.get(), &Portador::Conexion, this, &combzIP::alConectar);
        connect(sock.get(), &Portador::Desconexion, this, &combzIP::alDesconectar);
        connect(sock.get(), &Portador::CambioEstado, this, &combzIP::alCambiarEstado);
        connect(sock.get(), &Portador::Recepcion, this, &combzIP::alRecibir, Qt::DirectConnection);
    }
    return sock->Conectar(can, prf, tel);
}

int combzIP::CerrarEnlace(TipoEnlace tpo)
{
    if (tipo == TipoEnlace::Compartido) {
        if (tpo == TipoEnlace::Captura) {
            guardarEstado();
            estado_ = EstadoEnlace::SoltandoCaptura;
        } else {
            estado_ = EstadoEnlace::SoltandoGestor;
        }
        esperar(Instante);
        arrancar();
    } else {
        cierrePedido = true;
        if (sock)
            sock->Desconectar();
        tim->stop();
    }
    return Correcto;
}

bool combzIP::EnlaceCerrado() const
{
    return !sock || sock->Cerrado();
}

int combzIP::EnviarDefinitivo(int dno, int bz, int tk, const QByteArray &dat)
{
    switch (tipo) {
    case TipoEnlace::GestorKLD:
    case TipoEnlace::Captura:
    case TipoEnlace::Compartido:
        enviarKLD(dno, bz, tk, dat);
        return Correcto;
    case TipoEnlace::GestorTORVA:
        return enviarTVO(dno, bz, tk, dat);
    case TipoEnlace::Ninguno:
        break;
    }
    return TipoIncorrecto;
}

int combzIP::Enviar(int bz, int tk, const QByteArray &dat)
{
    switch (tipo) {
    case TipoEnlace::GestorKLD:
    case TipoEnlace::Captura:
    case TipoEnlace::Compartido:
        esperaKLD = 0;
        enviarKLD(0, bz, tk, dat);
        return Correcto;
    case TipoEnlace::GestorTORVA:
        return enviarTVO(bz, -1, tk, dat);
    case TipoEnlace::Ninguno:
        break;
    }
    return TipoIncorrecto;
}

int combzIP::Pedir(int bz, int tk, const QByteArray &dat)
{
    switch (tipo) {
    case TipoEnlace::GestorKLD:
    case TipoEnlace::Captura:
    case TipoEnlace::Compartido:
        esperaKLD = 1;
        enviarKLD(0, bz, tk, dat);
        return Correcto;
    case TipoEnlace::GestorTORVA:
    case TipoEnlace::Ninguno:
        break;
    }
    return TipoIncorrecto;
}

void combzIP::Descargar()
{
    // Nothing to do: unloading follows every close and failed open by itself.
}

void combzIP::setTimeOut(qint32 ms)
{
    tiempoRespuesta = ms;
}

void combzIP::SeguirEsperando()
{
    if (estado_ != EstadoEnlace::Libre || tiempoRespuesta < 0)
        return;
    if (tipo != TipoEnlace::GestorKLD && tipo != TipoEnlace::Compartido)
        return;
    estado_ = EstadoEnlace::EsperaRespuesta;
    esperar(tiempoRespuesta);
    arrancar();
}

int combzIP::RxTORVA(int)
{
    esperar(tiempoRespuesta);
    estado_ = EstadoEnlace::EsperaRegistrosTVO;
    esperaAmpliada = false;
    if (sock)
        sock->ForzarEvento();
    arrancar();
    return Correcto;
}

int combzIP::RxKLD(int, int tkn)
{
    esperar(tiempoRespuesta);
    estado_ = EstadoEnlace::EsperaRegistros;
    esperado = tkn;
    if (sock)
        sock->ForzarEvento();
    arrancar();
    return Correcto;
}

bool combzIP::Portadora() const
{
    return esModem() ? portadora : !caido;
}

QVariant combzIP::Acceso() const
{
    if (!nombreEnlace.isEmpty())
        return nombreEnlace;
    return numCanal;
}

TipoEnlace combzIP::AbiertoPara() const
{
    return tipo != TipoEnlace::Ninguno ? tipo : tipoPendiente;
}

bool combzIP::esModem() const
{
    return numCanal >= 1 && numCanal <= 4 && GLOB740::Canales[numCanal].Device == 1;
}

// ---------------------------------------------------------------------------
// Timer

void combzIP::esperar(qint64 ms)
{
    if (ms <= PeriodoMaximo) {
        tim->setInterval(int(qMax<qint64>(ms, 0)));
        restante = 0;
    } else {
        tim->setInterval(int(PeriodoMaximo));
        restante = ms - PeriodoMaximo;
    }
}

void combzIP::arrancar()
{
    tim->start();
}

void combzIP::guardarEstado()
{
    estadoGuardado = estado_;
    intervaloGuardado = tim->interval();
    activoGuardado = tim->isActive();
    restanteGuardado = restante;
}

void combzIP::reanudarTemporizador()
{
    tim->stop();
    tim->setInterval(intervaloGuardado);
    if (activoGuardado) {
        restante = restanteGuardado;
        arrancar();
    }
}

void combzIP::alVencer()
{
    tim->stop();
    if (restante >= 1) {
        const qint64 periodo = qMin(restante, PeriodoMaximo);
        restante -= periodo;
        tim->setInterval(int(periodo));
        arrancar();
        return;
    }
    expirar();
}

void combzIP::expirar()
{
    switch (estado_) {
    case EstadoEnlace::Uniendose: {
        const TipoEnlace antes = tipo;
        tipo = tipoPendiente;
        tipoPendiente = TipoEnlace::Ninguno;
        estado_ = estadoGuardado;
        reanudarTemporizador();
        if (antes == TipoEnlace::GestorKLD)
            decirAbrir(AmoCaptura, Correcto);
        else if (antes == TipoEnlace::Captura)
            decirAbrir(AmoCom, Correcto);
        break;
    }
    case EstadoEnlace::EsperaACK:
        if (intentos < 4) {
            ++intentos;
            transmitirKLD();
            arrancar();
        } else {
            flush();
            estado_ = EstadoEnlace::Libre;
            decirEnvioKLD(TramaKLDSinACK);
        }
        break;
    case EstadoEnlace::EsperaRespuesta:
    case EstadoEnlace::EsperaRegistros:
        flush();
        estado_ = EstadoEnlace::Libre;
        decirEnvioKLD(TramaKLDSinRespuesta);
        break;
    case EstadoEnlace::Repeticion:
        intentos = 1;
        estado_ = EstadoEnlace::EsperaACK;
        transmitirKLD();
        arrancar();
        break;
    case EstadoEnlace::EsperaAcuseTVO:
        if (intentos < 4) {
            ++intentos;
            transmitirTVO();
            arrancar();
        } else {
            flush();
            estado_ = EstadoEnlace::Libre;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, TramaTVOSinConfirmar);
        }
        break;
    case EstadoEnlace::EsperaRegistrosTVO:
        esperaAmpliada = false;
        if (AmoCom)
            AmoCom->ReciboTVO_Evento(canal, std::nullopt, std::nullopt, SinRespuestaTVO);
        break;
    case EstadoEnlace::SoltandoGestor:
        // The manager leaves; the capture window keeps the link. The link is
        // set straight before the owner hears of it, in case it calls back in.
        tipo = TipoEnlace::Captura;
        estado_ = EstadoEnlace::Libre;
        {
            Amo saliente = AmoCom;
            AmoCom.limpiar();
            decirCerrar(saliente, Correcto);
        }
        break;
    case EstadoEnlace::SoltandoCaptura: {
        tipo = TipoEnlace::GestorKLD;
        Amo saliente = AmoCaptura;
        AmoCaptura.limpiar();
        estado_ = estadoGuardado;
        reanudarTemporizador();
        decirCerrar(saliente, Correcto);
        break;
    }
    case EstadoEnlace::Descargando:
        descargar();
        descargado = true;
        deleteLater();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Carrier events

void combzIP::alConectar(int codigo)
{
    const TipoEnlace pendiente = tipoPendiente;
    if (pendiente == TipoEnlace::Ninguno)
        return; // no open under way
    if (codigo == Correcto) {
        tipo = pendiente;
        tipoPendiente = TipoEnlace::Ninguno;
        estado_ = EstadoEnlace::Libre;
        caido = false;
        ultimaRecibida = -1;
        contador =
            int(Conversiones::RedondeoBancario(QRandomGenerator::global()->generateDouble() * 100));
    }
    if (pendiente == TipoEnlace::GestorKLD || pendiente == TipoEnlace::GestorTORVA ||
        pendiente == TipoEnlace::Compartido)
        decirAbrir(AmoCom, codigo);
    if (pendiente == TipoEnlace::Captura || pendiente == TipoEnlace::Compartido)
        decirAbrir(AmoCaptura, codigo);
    if (codigo != Correcto) {
        conservar995 = true; // the owner tries again on the same access
        cerrarseDespues();
    }
}

void combzIP::alDesconectar(int codigo)
{
    const TipoEnlace antes = tipo;
    const TipoEnlace pendiente = tipoPendiente;
    const bool uniendo = estado_ == EstadoEnlace::Uniendose;
    if (!cierrePedido)
        conservar995 = true; // a drop: the device may send its last frame again
    if (codigo == Correcto) {
        tipoPendiente = TipoEnlace::Ninguno;
        tipo = TipoEnlace::Ninguno;
        portadora = false;
    }
    // Every owner hears of it: on a shared link both, or the manager's task
    // would wait for ever on a line that is gone.
    if (antes == TipoEnlace::GestorKLD || antes == TipoEnlace::GestorTORVA ||
        antes == TipoEnlace::Compartido)
        decirCerrar(AmoCom, codigo);
    if (antes == TipoEnlace::Captura || antes == TipoEnlace::Compartido)
        decirCerrar(AmoCaptura, codigo);
    // An owner that was joining never got its open: it fails.
    if (uniendo && pendiente == TipoEnlace::Compartido) {
        const int res = codigo != Correcto ? codigo : int(TipoIncorrecto);
        if (antes == TipoEnlace::GestorKLD)
            decirAbrir(AmoCaptura, res);
        else if (antes == TipoEnlace::Captura)
            decirAbrir(AmoCom, res);
    }
    cerrarseDespues();
}

void combzIP::alCambiarEstado(EstadoPortador est, int)
{
    const bool abierto = tipo != TipoEnlace::Ninguno;
    if (!esModem()) {
        // A device server that drops its connection, or a direct line that
        // hangs up, says so by this state alone: the line is gone although
        // the link stays open until it is closed.
        if (est == EstadoPortador::Caido &&
            (abierto || (numCanal >= 1 && numCanal <= 4 && GLOB740::Canales[numCanal].Device == 3)))
            caido = true;
    } else if (est == EstadoPortador::Conectado) {
        portadora = true;
    } else if (est == EstadoPortador::Caido) {
        portadora = false;
    }
    // A capture has no task that looks at the carrier: a line that drops
    // under it closes the link, so that its owners hear of it (Cerrar_Evento)
    // and the capture opens a new one. A manager's own link stays for the
    // manager to close. A close already under way (asked for, or for an
    // earlier drop) is left to end: a modem that did not confirm its hang-up
    // also reports this state.
    if (est == EstadoPortador::Caido && abierto && sock && !cierrePedido && !cerrandoPorCaida &&
        (tipo == TipoEnlace::Captura || tipo == TipoEnlace::Compartido) &&
        estado_ != EstadoEnlace::Descargando) {
        qCDebug(lcTramasEnlace) << "link" << numCanal << "line dropped under a capture: closing";
        cerrandoPorCaida = true;
        tim->stop();
        sock->Desconectar();
    }
}

void combzIP::alRecibir(QByteArray &rx)
{
    if (recibiendo)
        return; // the loop below is already reading this buffer
    recibiendo = true;
    if (rx.size() > LimiteRecepcion)
        rx.remove(0, rx.size() - TramaKLD::LargoMaximo);
    // One frame at a time, each read in the state the previous one left, so
    // that every frame is acknowledged and handled in its turn.
    while (atenderUno(rx) && !rx.isEmpty()) {
    }
    recibiendo = false;
}

// Handles the front of the buffer in the current state. Returns true when it
// took something and the rest is worth a look.
bool combzIP::atenderUno(QByteArray &rx)
{
    const qsizetype antes = rx.size();
    switch (estado_) {
    case EstadoEnlace::Libre:
        if (tipo == TipoEnlace::Captura || tipo == TipoEnlace::Compartido)
            recepcionKLD(rx, true);
        break;
    case EstadoEnlace::EsperaACK: {
        // Line noise ahead of the ACK would otherwise hide it for good.
        qsizetype ruido = 0;
        while (ruido < rx.size() && rx[ruido] != TramaKLD::ACK && rx[ruido] != TramaKLD::STX)
            ++ruido;
        rx.remove(0, ruido);
        if (rx.isEmpty())
            break;
        if (rx[0] == TramaKLD::ACK) {
            tim->stop();
            anotarRecibida(rx.first(1), "ACK");
            rx.remove(0, 1);
            if (tiempoRespuesta < 0) {
                // No answer awaited: the send is complete. Left in state 3,
                // a later ACK or frame would complete or resend it again.
                estado_ = EstadoEnlace::Libre;
                decirEnvioKLD(Correcto);
                break;
            }
            // The wait for the answer starts with the ACK, also for a record
            // that came in the same read: after Pedir it is one of the
            // records asked for, whether or not the line split it from the
            // ACK.
            estado_ =
                esperaKLD == 0 ? EstadoEnlace::EsperaRespuesta : EstadoEnlace::EsperaRegistros;
            const Kld r = recepcionKLD(rx, true);
            if (r != Kld::Entregada && r != Kld::Repeticion) {
                esperar(tiempoRespuesta);
                arrancar();
            }
        } else {
            tim->stop();
            recepcionKLD(rx, false);
            arrancar();
        }
        break;
    }
    case EstadoEnlace::EsperaRespuesta:
    case EstadoEnlace::EsperaRegistros: {
        tim->stop();
        const Kld r = recepcionKLD(rx, true);
        if (r != Kld::Entregada && r != Kld::Repeticion) {
            esperar(tiempoRespuesta);
            arrancar();
        }
        break;
    }
    case EstadoEnlace::Repeticion:
        tim->stop();
        recepcionKLD(rx, false);
        arrancar();
        break;
    case EstadoEnlace::EsperaAcuseTVO: {
        tim->stop();
        int comando = 0;
        QByteArray dat;
        const int r = recepcionTVO(rx, comando, dat);
        if (r == 1 && TramaTorva::EsComando(comando, TramaTorva::Comando::ACK)) {
            estado_ = EstadoEnlace::Libre;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, Correcto);
        } else if (r == 1 && TramaTorva::EsComando(comando, TramaTorva::Comando::Rechazo)) {
            estado_ = EstadoEnlace::Libre;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, Rechazada);
        } else {
            esperar(GLOB740::TiempoACK);
            arrancar();
        }
        break;
    }
    case EstadoEnlace::EsperaRegistrosTVO: {
        int comando = 0;
        QByteArray dat;
        const int r = recepcionTVO(rx, comando, dat);
        // The time the device asked for is its own: noise, a frame for
        // somebody else, its last frame again or a forced delivery must not
        // cut it back to the answer time-out.
        if (r != 1 && esperaAmpliada)
            break;
        tim->stop();
        esperaAmpliada = false;
        if (r == 1 && TramaTorva::EsComando(comando, TramaTorva::Comando::Rechazo)) {
            estado_ = EstadoEnlace::Libre;
            if (AmoCom)
                AmoCom->ReciboTVO_Evento(canal, comando, dat, Rechazada);
        } else if (r == 1 && TramaTorva::EsComando(comando, TramaTorva::Comando::MasTiempo)) {
            // The device asks for time: n units of FactorTVO.
            const double n =
                Conversiones::RedondeoBancario(Conversiones::Val(QString::fromLatin1(dat)));
            const qint64 unidades = n < 1 ? 1 : qint64(qMin(n, 1e9));
            esperaAmpliada = true;
            esperar(unidades * GLOB740::FactorTVO);
            arrancar();
        } else if (r == 1) {
            estado_ = EstadoEnlace::Libre;
            if (AmoCom)
                AmoCom->ReciboTVO_Evento(canal, comando, dat, Correcto);
        } else {
            esperar(tiempoRespuesta);
            arrancar();
        }
        break;
    }
    default:
        break; // the data stays for later
    }
    return rx.size() != antes;
}

// ---------------------------------------------------------------------------
// Frames

void combzIP::flush()
{
    if (sock)
        sock->Flush();
}

void combzIP::transmitir(const QByteArray &trama)
{
    qCDebug(lcTramasEnlace).noquote() << "link" << numCanal << "sent" << legible(trama);
    if (sock)
        sock->Enviar(trama);
}

void combzIP::anotarRecibida(const QByteArray &trama, const char *como) const
{
    qCDebug(lcTramasEnlace).noquote() << "link" << numCanal << "received" << como << legible(trama);
}

void combzIP::enviarKLD(int dno, int bz, int tk, const QByteArray &dat)
{
    flush();
    intentos = 1;
    estado_ = EstadoEnlace::EsperaACK;
    direccion = dno;
    esperado = tk;
    envios = 0;
    cuerpo = TramaKLD::Cuerpo(bz, tk, dat);
    transmitirKLD();
    esperar(GLOB740::TiempoACK);
    arrancar();
}

// Every transmission, the first and each resend, carries a new sequence.
void combzIP::transmitirKLD()
{
    contador = TramaKLD::SiguienteSecuencia(contador);
    ++envios;
    transmitir(TramaKLD::Construir(contador, direccion, cuerpo));
}

int combzIP::enviarTVO(int destino, int subdireccion, int tk, const QByteArray &dat)
{
    QByteArray carga = TramaTorva::Carga(subdireccion, tk, dat);
    if (carga.isEmpty())
        return TipoIncorrecto; // no frame carries such a command
    flush();
    intentos = 1;
    estado_ = EstadoEnlace::EsperaAcuseTVO;
    direccion = destino;
    esperado = tk;
    cuerpo = std::move(carga);
    transmitirTVO();
    esperar(GLOB740::TiempoACK);
    arrancar();
    return Correcto;
}

void combzIP::transmitirTVO()
{
    contador = TramaTorva::SiguienteSecuencia(contador);
    transmitir(TramaTorva::Construir(GLOB740::DireccionPC, direccion, contador, cuerpo));
}

void combzIP::entrarEnRepeticion()
{
    estado_ = EstadoEnlace::Repeticion;
    esperar(EsperaRepeticion);
    // Started here in every case: left stopped, a link waiting for an answer
    // would wait for ever once the device repeated itself.
    arrancar();
}

// Takes one frame off the front of the buffer, acknowledges it and hands it
// on as the state asks.
combzIP::Kld combzIP::recepcionKLD(QByteArray &rx, bool entregar)
{
    QByteArray trama;
    switch (TramaKLD::Cortar(rx, trama, esperado > 999)) {
    case TramaKLD::Corte::Nada:
        return Kld::Nada;
    case TramaKLD::Corte::Mala:
        anotarRecibida(trama, "bad");
        return Kld::Mala; // dropped unacknowledged: the device sends it again
    case TramaKLD::Corte::Buena:
        anotarRecibida(trama, "good");
        break;
    }
    const TramaKLD::Campos f = TramaKLD::Leer(trama, esperado);
    if (f.tk != 995)
        transmitir(QByteArray(1, TramaKLD::ACK));

    if (f.tk == 995) {
        // An on-line transaction goes to the capture window whatever the
        // state; the manager's wait goes on. It is acknowledged only once the
        // capture has stored it, since the device forgets a sale after our
        // ACK: one the store refused goes unacknowledged and unremembered,
        // so the device sends it again and the resend is taken. A frame the
        // device sends again because our ACK was lost must not count the
        // sale twice.
        const QByteArray equipo = trama.mid(3, 3);
        const QByteArray contenido = trama.mid(1, trama.size() - 4);
        QHash<QByteArray, QByteArray> &ultimas = ultimas995();
        bool guardado = true;
        if (ultimas.value(equipo) != contenido) {
            if (AmoCaptura)
                guardado = AmoCaptura->CapturaKLD_Evento(canal, f.bz, f.dat);
            if (guardado)
                ultimas.insert(equipo, contenido);
        }
        if (guardado)
            transmitir(QByteArray(1, TramaKLD::ACK));
        else
            anotarRecibida(trama, "not stored, unacknowledged");
        return Kld::Captura;
    }
    if (f.secuencia == ultimaRecibida) {
        if (tipo == TipoEnlace::GestorKLD || tipo == TipoEnlace::GestorTORVA ||
            tipo == TipoEnlace::Compartido)
            entrarEnRepeticion();
        return Kld::Repeticion;
    }
    if (!entregar)
        return Kld::Retenida;

    ultimaRecibida = f.secuencia;
    const EstadoEnlace S = estado_;
    estado_ = EstadoEnlace::Libre;
    if (AmoCom) {
        if (S == EstadoEnlace::EsperaRegistros)
            AmoCom->ReciboKLD_Evento(canal, f.bz, f.tk, f.dat, Correcto);
        else
            AmoCom->EnvioKLD_Evento(canal, f.bz, f.tk, f.dat, Correcto);
    }
    return Kld::Entregada;
}

// 0 nothing for this link, 1 a new frame, 2 the last frame again.
int combzIP::recepcionTVO(QByteArray &rx, int &comando, QByteArray &dat)
{
    TramaTorva::Campos f;
    const bool traza = lcTramasEnlace().isDebugEnabled();
    const QByteArray antes = traza ? rx : QByteArray();
    const TramaTorva::Corte corte = TramaTorva::Cortar(rx, f);
    if (traza && corte != TramaTorva::Corte::Nada)
        anotarRecibida(antes.left(antes.size() - rx.size()),
                       corte == TramaTorva::Corte::Buena ? "good" : "bad");
    if (corte != TramaTorva::Corte::Buena)
        return 0;
    const int pc = GLOB740::DireccionPC;
    if (f.destino != (pc & 0xFF) || f.origen != (direccion & 0xFF))
        return 0;
    if (!TramaTorva::EsComando(f.comando, TramaTorva::Comando::ACK) &&
        !TramaTorva::EsComando(f.comando, TramaTorva::Comando::NAK)) {
        contador = TramaTorva::SiguienteSecuencia(contador);
        transmitir(TramaTorva::Acuse(pc, f.origen, contador));
    }
    comando = f.comando;
    dat = f.dat;
    if (f.secuencia == ultimaRecibida)
        return 2;
    ultimaRecibida = f.secuencia;
    return 1;
}

// ---------------------------------------------------------------------------
// Owner callbacks

void combzIP::decirAbrir(Amo &amo, int res)
{
    if (amo)
        amo->Abrir_Evento(canal, res);
}

void combzIP::decirCerrar(Amo &amo, int res)
{
    if (amo)
        amo->Cerrar_Evento(canal, res);
}

void combzIP::decirEnvioKLD(int res)
{
    if (AmoCom)
        AmoCom->EnvioKLD_Evento(canal, std::nullopt, std::nullopt, std::nullopt, res);
}
