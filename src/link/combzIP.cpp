#include "combzIP.h"

#include "Conversiones.h"
#include "CrearPortador.h"
#include "EstadoProceso.h"
#include "Glob740Ajustes.h"
#include "LineaSerie.h"
#include "TramaKLD.h"
#include "TramaTorva.h"

#include <QRandomGenerator>

#include <utility>

namespace GLOB740 {
QList<QPointer<combzIP>> Enlaces(4);
} // namespace GLOB740

namespace {
// A fresh start of the program has no link open and no ports folder chosen.
const bool g_reinicio = (EstadoProceso::registrar([] {
                             const auto enlaces =
                                 std::exchange(GLOB740::Enlaces, QList<QPointer<combzIP>>(4));
                             for (const QPointer<combzIP> &e : enlaces)
                                 delete e.data();
                             Nodrax::fijarCarpetaPuertos({});
                         }),
                         true);

// Longest single timer period; longer waits run as several periods.
constexpr qint64 PeriodoMaximo = 30000;
// Wait before a shared link hands over, and before a closed link unloads.
constexpr qint64 Instante = 10;
// After the device repeats its last record, the wait before the link sends
// its own last frame again.
constexpr qint64 EsperaRepeticion = 15000;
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

combzIP::~combzIP()
{
    tim->alVencer = nullptr;
    tim->stop();
}

// ---------------------------------------------------------------------------
// Loading and unloading

void combzIP::cargar()
{
    tim->stop();
    estado_ = 0;
    estadoGuardado = 0;
    esperaKLD = 0;
    tipo = 0;
    tipoPendiente = 0;
    portadora = false;
    restante = 0;
    intentos = 0;
    ultimaRecibida = -1;
    ultimas995.clear();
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
    estado_ = 0;
    tipo = 0;
    tipoPendiente = 0;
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
    estado_ = 12;
    esperar(Instante);
    arrancar();
}

// ---------------------------------------------------------------------------
// Public members

int combzIP::AbrirEnlace(int tpo, int can, qint32 prf, const QString &tel, AmoEnlace *amo)
{
    if (descargado)
        return TipoIncorrecto; // a stale reference: owners take a new link from Enlaces
    if (estado_ == 12) {
        // Still closing from before: finish unloading now and load anew.
        descargar();
        cargar();
    }

    if (tpo == 3)
        AmoCaptura.fijar(amo);
    else
        AmoCom.fijar(amo);

    const int suma = tipo + tipoPendiente;
    if (((tpo == 1 && suma == 3) || (tpo == 3 && suma == 1)) && tel == nombreEnlace) {
        if (tipo == 0) {
            // The other owner's open is still under way. Joining now would
            // hand the link over before it exists and leave the first owner
            // without its Abrir_Evento; both are told when the open ends.
            tipoPendiente = 4;
            return Correcto;
        }
        tipoPendiente = 4;
        guardarEstado();
        estado_ = 2;
        esperar(Instante);
        arrancar();
        return Correcto;
    }

    tim->stop();
    portadora = false;
    tipoPendiente = tpo;
    tipo = 0;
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

int combzIP::CerrarEnlace(int tpo)
{
    if (tipo == 4) {
        if (tpo == 3) {
            guardarEstado();
            estado_ = 11;
        } else {
            estado_ = 10;
        }
        esperar(Instante);
        arrancar();
    } else {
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
    case 1:
    case 3:
    case 4:
        enviarKLD(dno, bz, tk, dat);
        return Correcto;
    case 2:
        enviarTVO(dno, bz, tk, dat);
        return Correcto;
    default:
        return TipoIncorrecto;
    }
}

int combzIP::Enviar(int bz, int tk, const QByteArray &dat)
{
    switch (tipo) {
    case 1:
    case 3:
    case 4:
        esperaKLD = 0;
        enviarKLD(0, bz, tk, dat);
        return Correcto;
    case 2:
        enviarTVO(bz, -1, tk, dat);
        return Correcto;
    default:
        return TipoIncorrecto;
    }
}

int combzIP::Pedir(int bz, int tk, const QByteArray &dat)
{
    switch (tipo) {
    case 1:
    case 3:
    case 4:
        esperaKLD = 1;
        enviarKLD(0, bz, tk, dat);
        return Correcto;
    default:
        return TipoIncorrecto;
    }
}

void combzIP::Descargar() {}

void combzIP::setTimeOut(qint32 ms)
{
    tiempoRespuesta = ms;
}

int combzIP::RxTORVA(int)
{
    esperar(tiempoRespuesta);
    estado_ = 9;
    if (sock)
        sock->ForzarEvento();
    arrancar();
    return Correcto;
}

int combzIP::RxKLD(int, int tkn)
{
    esperar(tiempoRespuesta);
    estado_ = 5;
    esperado = tkn;
    if (sock)
        sock->ForzarEvento();
    arrancar();
    return Correcto;
}

bool combzIP::Portadora() const
{
    return esModem() ? portadora : true;
}

QVariant combzIP::Acceso() const
{
    if (!nombreEnlace.isEmpty())
        return nombreEnlace;
    return numCanal;
}

int combzIP::AbiertoPara() const
{
    return tipo != 0 ? tipo : tipoPendiente;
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
    case 2: {
        const int antes = tipo;
        tipo = tipoPendiente;
        tipoPendiente = 0;
        estado_ = estadoGuardado;
        reanudarTemporizador();
        if (antes == 1)
            decirAbrir(AmoCaptura, Correcto);
        else if (antes == 3)
            decirAbrir(AmoCom, Correcto);
        break;
    }
    case 3:
        if (intentos < 4) {
            ++intentos;
            transmitirKLD();
            arrancar();
        } else {
            flush();
            estado_ = 1;
            decirEnvioKLD(TramaKLDSinACK);
        }
        break;
    case 4:
    case 5:
        flush();
        estado_ = 1;
        decirEnvioKLD(TramaKLDSinRespuesta);
        break;
    case 6:
        intentos = 1;
        estado_ = 3;
        transmitirKLD();
        arrancar();
        break;
    case 7:
        if (intentos < 4) {
            ++intentos;
            transmitirTVO();
            arrancar();
        } else {
            flush();
            estado_ = 1;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, TramaTVOSinConfirmar);
        }
        break;
    case 9:
        if (AmoCom)
            AmoCom->ReciboTVO_Evento(canal, std::nullopt, std::nullopt, SinRespuestaTVO);
        break;
    case 10:
        // The manager leaves; the capture window keeps the link. The link is
        // set straight before the owner hears of it, in case it calls back in.
        tipo = 3;
        estado_ = 1;
        {
            Amo saliente = AmoCom;
            AmoCom.limpiar();
            decirCerrar(saliente, Correcto);
        }
        break;
    case 11: {
        tipo = 1;
        Amo saliente = AmoCaptura;
        AmoCaptura.limpiar();
        estado_ = estadoGuardado;
        reanudarTemporizador();
        decirCerrar(saliente, Correcto);
        break;
    }
    case 12:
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
    const int pendiente = tipoPendiente;
    if (pendiente == 0)
        return; // no open under way
    if (codigo == Correcto) {
        tipo = pendiente;
        tipoPendiente = 0;
        estado_ = 1;
        ultimaRecibida = -1;
        contador =
            int(Conversiones::RedondeoBancario(QRandomGenerator::global()->generateDouble() * 100));
    }
    if (pendiente == 1 || pendiente == 2 || pendiente == 4)
        decirAbrir(AmoCom, codigo);
    if (pendiente == 3 || pendiente == 4)
        decirAbrir(AmoCaptura, codigo);
    if (codigo != Correcto)
        cerrarseDespues();
}

void combzIP::alDesconectar(int codigo)
{
    const int antes = tipo;
    const int pendiente = tipoPendiente;
    const bool uniendo = estado_ == 2;
    if (codigo == Correcto) {
        tipoPendiente = 0;
        tipo = 0;
        portadora = false;
    }
    // Every owner hears of it: on a shared link both, or the manager's task
    // would wait for ever on a line that is gone.
    if (antes == 1 || antes == 2 || antes == 4)
        decirCerrar(AmoCom, codigo);
    if (antes == 3 || antes == 4)
        decirCerrar(AmoCaptura, codigo);
    // An owner that was joining never got its open: it fails.
    if (uniendo && pendiente == 4) {
        const int res = codigo != Correcto ? codigo : int(TipoIncorrecto);
        if (antes == 1)
            decirAbrir(AmoCaptura, res);
        else if (antes == 3)
            decirAbrir(AmoCom, res);
    }
    cerrarseDespues();
}

void combzIP::alCambiarEstado(int est, int)
{
    if (!esModem())
        return;
    if (est == 5)
        portadora = true;
    else if (est == 6)
        portadora = false;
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
    case 1:
        if (tipo == 3 || tipo == 4)
            recepcionKLD(rx, true);
        break;
    case 3: {
        // Line noise ahead of the ACK would otherwise hide it for good.
        qsizetype ruido = 0;
        while (ruido < rx.size() && rx[ruido] != TramaKLD::ACK && rx[ruido] != TramaKLD::STX)
            ++ruido;
        rx.remove(0, ruido);
        if (rx.isEmpty())
            break;
        if (rx[0] == TramaKLD::ACK) {
            tim->stop();
            rx.remove(0, 1);
            if (tiempoRespuesta < 0) {
                // No answer awaited: the send is complete. Left in state 3,
                // a later ACK or frame would complete or resend it again.
                estado_ = 1;
                decirEnvioKLD(Correcto);
                break;
            }
            // The wait for the answer starts with the ACK, also for a record
            // that came in the same read: after Pedir it is one of the
            // records asked for, whether or not the line split it from the
            // ACK.
            estado_ = esperaKLD == 0 ? 4 : 5;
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
    case 4:
    case 5: {
        tim->stop();
        const Kld r = recepcionKLD(rx, true);
        if (r != Kld::Entregada && r != Kld::Repeticion) {
            esperar(tiempoRespuesta);
            arrancar();
        }
        break;
    }
    case 6:
        tim->stop();
        recepcionKLD(rx, false);
        arrancar();
        break;
    case 7: {
        tim->stop();
        int comando = 0;
        QByteArray dat;
        const int r = recepcionTVO(rx, comando, dat);
        if (r == 1 && comando == 6) {
            estado_ = 1;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, Correcto);
        } else if (r == 1 && comando == 7) {
            estado_ = 1;
            if (AmoCom)
                AmoCom->EnvioTVO_Evento(canal, Rechazada);
        } else {
            esperar(GLOB740::TiempoACK);
            arrancar();
        }
        break;
    }
    case 9: {
        tim->stop();
        int comando = 0;
        QByteArray dat;
        const int r = recepcionTVO(rx, comando, dat);
        if (r == 1 && comando == 7) {
            estado_ = 1;
            if (AmoCom)
                AmoCom->ReciboTVO_Evento(canal, comando, dat, Rechazada);
        } else if (r == 1 && comando == 8) {
            // The device asks for time: n units of FactorTVO.
            const double n =
                Conversiones::RedondeoBancario(Conversiones::Val(QString::fromLatin1(dat)));
            const qint64 unidades = n < 1 ? 1 : qint64(qMin(n, 1e9));
            esperar(unidades * GLOB740::FactorTVO);
            arrancar();
        } else if (r == 1) {
            estado_ = 1;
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
    if (sock)
        sock->Enviar(trama);
}

void combzIP::enviarKLD(int dno, int bz, int tk, const QByteArray &dat)
{
    flush();
    intentos = 1;
    estado_ = 3;
    direccion = dno;
    esperado = tk;
    cuerpo = TramaKLD::Cuerpo(bz, tk, dat);
    transmitirKLD();
    esperar(GLOB740::TiempoACK);
    arrancar();
}

// Every transmission, the first and each resend, carries a new sequence.
void combzIP::transmitirKLD()
{
    contador = TramaKLD::SiguienteSecuencia(contador);
    transmitir(TramaKLD::Construir(contador, direccion, cuerpo));
}

void combzIP::enviarTVO(int destino, int subdireccion, int tk, const QByteArray &dat)
{
    flush();
    intentos = 1;
    estado_ = 7;
    direccion = destino;
    esperado = tk;
    cuerpo = TramaTorva::Carga(subdireccion, tk, dat);
    transmitirTVO();
    esperar(GLOB740::TiempoACK);
    arrancar();
}

void combzIP::transmitirTVO()
{
    contador = TramaTorva::SiguienteSecuencia(contador);
    transmitir(TramaTorva::Construir(GLOB740::DireccionPC, direccion, contador, cuerpo));
}

void combzIP::entrarEnRepeticion()
{
    estado_ = 6;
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
    switch (TramaKLD::Cortar(rx, trama)) {
    case TramaKLD::Corte::Nada:
        return Kld::Nada;
    case TramaKLD::Corte::Mala:
        return Kld::Mala; // dropped unacknowledged: the device sends it again
    case TramaKLD::Corte::Buena:
        break;
    }
    transmitir(QByteArray(1, TramaKLD::ACK));
    const TramaKLD::Campos f = TramaKLD::Leer(trama, esperado);

    if (f.tk == 995) {
        // An on-line transaction goes to the capture window whatever the
        // state; the manager's wait goes on. A frame the device sends again
        // because our ACK was lost must not count the sale twice.
        const QByteArray equipo = trama.mid(3, 3);
        const QByteArray contenido = trama.mid(1, trama.size() - 4);
        if (ultimas995.value(equipo) != contenido) {
            ultimas995.insert(equipo, contenido);
            if (AmoCaptura)
                AmoCaptura->ReciboKLD_Evento(canal, f.bz, f.tk, f.dat, Correcto);
        }
        return Kld::Captura;
    }
    if (f.secuencia == ultimaRecibida) {
        if (tipo == 1 || tipo == 2 || tipo == 4)
            entrarEnRepeticion();
        return Kld::Repeticion;
    }
    if (!entregar)
        return Kld::Retenida;

    ultimaRecibida = f.secuencia;
    const int S = estado_;
    estado_ = 1;
    if (AmoCom) {
        if (S == 5)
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
    if (TramaTorva::Cortar(rx, f) != TramaTorva::Corte::Buena)
        return 0;
    const int pc = GLOB740::DireccionPC;
    if (f.destino != (pc & 0xFF) || f.origen != (direccion & 0xFF))
        return 0;
    if (f.comando != TramaTorva::ComandoACK && f.comando != TramaTorva::ComandoNAK) {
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
