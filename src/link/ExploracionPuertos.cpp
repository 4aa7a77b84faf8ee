/*
 * Probes the serial ports one by one for a modem, then KLD scale groups, then TORVA groups, as a
 * state machine kept in m_paso. The dispatch tick opens the next port in step 1, blinks its image
 * in steps 2 to 8 and sums up in step 9. In between, tim_Timer handles waits that run out and
 * Comm_OnComm the bytes received; both move m_paso on, and setting it to 1 hands over to the next
 * port. Probing needs phase 1, set by FijarFase. Drawing goes through m_hallazgos, which may be
 * null.
 */
#include "ExploracionPuertos.h"

#include "Glob740AjustesComm.h"
#include "LineaSerie.h"
#include "PuertoSerie.h"
#include "TramaCorte.h"
#include "TramaKLD.h"
#include "TramaTorva.h"

#include <QRandomGenerator>

namespace {

using ::TramaKLD::ACK;
using ::TramaKLD::ETX;
using ::TramaKLD::NAK;
using ::TramaKLD::STX;
using TramaTorva::CR;

// 9600 baud, odd parity, 7 data bits, 1 stop bit, whatever the channels say.
const AjustesSerie AjustesPuerto{9600, AjustesSerie::Impar, 7, AjustesSerie::Uno};

bool esDigito(char c)
{
    return c >= '0' && c <= '9';
}

// Only upper-case digits count: 'B' gives 11 and 'b' gives -1, which LeerRespuestaTORVA takes as a
// bad frame.
int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The caller must have checked that every character is a digit. "042" runs through 0, 4 and 42; an
// empty view gives 0.
int decimal(QByteArrayView b)
{
    int n = 0;
    for (char c : b)
        n = n * 10 + (c - '0');
    return n;
}

// A random start for the sequence numbers, 0 to 100.
int secuenciaInicial()
{
    // A draw of 0.256 gives 26. The frame builders advance the number before using it, so the
    // first frame carries its successor.
    return qRound(QRandomGenerator::global()->generateDouble() * 100);
}

} // namespace

// E0 turns the modem's echo off, V0 asks for numeric result codes and Q0 keeps them coming, so
// success arrives as "0" and a CR, which is what RespuestaValida compares with.
const QByteArray ExploracionPuertos::InicioModem = QByteArrayLiteral("AT&FE0V0Q0Y1L3");

ExploracionPuertos::ExploracionPuertos(QObject *parent)
    : ExploracionPuertos(std::make_unique<PuertoSerie>(),
                         std::make_unique<TemporizadorEnlaceQt>(),
                         std::make_unique<TemporizadorEnlaceQt>(),
                         parent)
{}

// The object owns the line and both timers from here on. The dispatch timer starts at once, but
// its ticks do nothing until phase 1.
ExploracionPuertos::ExploracionPuertos(std::unique_ptr<LineaSerie> Comm,
                                       std::unique_ptr<TemporizadorEnlace> dispatch,
                                       std::unique_ptr<TemporizadorEnlace> tim,
                                       QObject *parent)
    : QObject(parent)
    , m_comm(std::move(Comm))
    , m_dispatch(std::move(dispatch))
    , m_tim(std::move(tim))
{
    connect(m_comm.get(), &LineaSerie::llegada, this, &ExploracionPuertos::Comm_OnComm);
    m_tim->alVencer = [this] { tim_Timer(); };
    m_dispatch->alVencer = [this] {
        m_dispatch->start(); // runs all the time
        dispatch_Timer();
    };
    m_dispatch->setInterval(IntervaloDispatch);
    m_dispatch->start();
}

ExploracionPuertos::~ExploracionPuertos()
{
    // The callbacks and the line's signal are detached before the port closes, so nothing can call
    // into an object being destroyed.
    m_dispatch->alVencer = nullptr;
    m_tim->alVencer = nullptr;
    m_dispatch->stop();
    m_tim->stop();
    m_comm->disconnect(this);
    cerrarPuerto();
}

// --- Phases ----------------------------------------------------------------------

void ExploracionPuertos::FijarFase(int f)
{
    // Leaving the exploration stops the pending wait and closes the port, so no late timer or byte
    // can carry a probe on. Phase 1 only rewinds the machine; the next dispatch tick starts the
    // work.
    switch (f) {
    case 0:
    case 2:
    case 3:
        m_tim->stop();
        cerrarPuerto();
        break;
    case 1:
        if (m_hallazgos)
            m_hallazgos->LimpiarTopologia();
        m_paso = 0;
        break;
    default:
        break;
    }
    // Stored before the signal, so a slot already sees the new phase.
    m_fase = f;
    emit faseFijada(f);
}

void ExploracionPuertos::cerrarPuerto()
{
    if (m_comm->abierta())
        m_comm->cerrar();
}

// --- The exploration ---------------------------------------------------------------

void ExploracionPuertos::dispatch_Timer()
{
    if (m_fase != 1)
        return;
    using Img = HallazgosAsistente::Imagen;
    switch (m_paso) {
    case 0:
        m_puertoActual = 0;
        // The results of an earlier run last until this tick.
        m_puertos = {};
        m_paso = 1;
        break;
    case 1:
        // The blinking may have left the port's first scale hidden.
        if (m_puertoActual >= 1 && m_hallazgos) {
            if (actual().estado == GruposKLD)
                m_hallazgos->MostrarImagen(m_puertoActual, Img::BalanzaKLD);
            else if (actual().estado == GruposTorva)
                m_hallazgos->MostrarImagen(m_puertoActual, Img::BalanzaTorva);
        }
        // A port that cannot be used leaves m_paso at 1, so the following tick simply tries the
        // next one. After the last port, step 9 ends the run.
        if (m_puertoActual < Puertos)
            ExplorarPuerto(m_puertoActual + 1);
        else
            m_paso = 9;
        break;
    case 2:
    case 3:
    case 4:
        parpadear(Img::Modem);
        break;
    case 5:
        parpadear(Img::BalanzaKLD);
        break;
    case 6:
    case 7:
    case 8:
        parpadear(Img::BalanzaTorva);
        break;
    case 9: {
        QString resumen;
        QString consecuencia;
        // Without m_hallazgos the texts stay empty and the result is false.
        m_resultado = m_hallazgos && m_hallazgos->ResumirExploracion(*this, resumen, consecuencia);
        emit resumida(resumen, consecuencia, m_resultado);
        FijarFase(2);
        break;
    }
    default:
        break;
    }
}

void ExploracionPuertos::parpadear(HallazgosAsistente::Imagen imagen)
{
    // The image is inverted on each TicksParpadeo-th call. The count is shared by all ports and
    // steps, so the first change on a port may come sooner.
    if (++m_parpadeo < TicksParpadeo)
        return;
    m_parpadeo = 0;
    if (m_hallazgos)
        m_hallazgos->InvertirImagen(m_puertoActual, imagen);
}

// Opens port p and starts the modem test, the first of the three. A port that does not open or
// shows no CTS gets its final state here and leaves m_paso at 1.
void ExploracionPuertos::ExplorarPuerto(int p)
{
    m_puertoActual = p;
    cerrarPuerto();
    m_comm->setDTR(true);
    m_comm->setRTS(true);
    if (!m_comm->abrir(Nodrax::dispositivoPuerto(p), AjustesPuerto)) {
        // Skipped without a word: the error of the open is not reported.
        actual().estado = NoAbierto;
        actual().grupos.clear();
        m_paso = 1;
        return;
    }
    if (m_hallazgos)
        m_hallazgos->DibujarCanal(p);
    // CTS is raised by the device at the other end, so without it the port is taken as unplugged.
    if (!m_comm->CTS()) {
        if (m_hallazgos)
            m_hallazgos->DibujarEstado(p, Desenchufado, {});
        cerrarPuerto();
        actual().estado = Desenchufado;
        actual().grupos.clear();
        m_paso = 1;
        return;
    }
    if (m_hallazgos)
        m_hallazgos->DibujarEstado(p, Modem, {});
    // The step is set and the wait started before the command goes out, so an answer or a time-out
    // finds the machine ready.
    m_paso = 2;
    esperar(EsperaModem);
    limpiar();
    enviar(InicioModem + CR);
}

// Empties both the line's input and the bytes gathered here; otherwise a late answer to the last
// command could pass for the answer to the next.
void ExploracionPuertos::limpiar()
{
    m_comm->descartarEntrada();
    m_recibido.clear();
}

void ExploracionPuertos::enviar(const QByteArray &bytes)
{
    m_comm->escribir(bytes);
}

void ExploracionPuertos::esperar(int ms)
{
    m_tim->setInterval(ms);
    m_tim->start();
}

// Gives the port its final state and drops its groups. Callers come here with m_tim already
// stopped, either by tim_Timer or by respuestaCompleta.
void ExploracionPuertos::terminarPuerto(int e)
{
    actual().estado = e;
    if (m_hallazgos)
        m_hallazgos->DibujarEstado(m_puertoActual, e, {});
    actual().grupos.clear();
    m_paso = 1;
}

// Asks one address. Silence is the usual outcome, and then tim_Timer goes on to the next address.
void ExploracionPuertos::sondearKLD()
{
    esperar(EsperaRespuesta);
    limpiar();
    enviar(TramaKLD(m_direccion, m_secuencia, 0, CodigoSondeo));
}

void ExploracionPuertos::sondearTORVA()
{
    esperar(EsperaRespuesta);
    limpiar();
    enviar(TramaTORVA(m_direccion, m_secuencia, ComandoSondeo) + CR);
}

void ExploracionPuertos::tim_Timer()
{
    // A wait that runs out is not always a failure: in steps 2, 3, 5 and 6 it is how the search
    // advances.
    m_tim->stop();
    switch (m_paso) {
    case 2: // whatever answered the first command is dropped
        m_paso = 3;
        esperar(EsperaRespuesta);
        limpiar();
        enviar(InicioModem + CR);
        break;
    case 3: // no modem: the KLD scan
        if (m_hallazgos)
            m_hallazgos->DibujarEstado(m_puertoActual, GruposKLD, {});
        m_paso = 5;
        m_direccion = 0;
        m_secuencia = secuenciaInicial();
        sondearKLD();
        break;
    case 4: // no answer to "AT"
        terminarPuerto(Desconocido);
        break;
    case 5:
        // Runs out after each address, whether or not it answered. Once the last is done, any KLD
        // group found settles the port, and only a port without one goes on to the TORVA scan.
        if (m_direccion < DireccionMaxima) {
            ++m_direccion;
            sondearKLD();
        } else if (!actual().grupos.isEmpty()) {
            m_paso = 1;
        } else {
            if (m_hallazgos)
                m_hallazgos->DibujarEstado(m_puertoActual, GruposTorva, {});
            m_paso = 6;
            // This scan starts at 1, while the KLD scan starts at 0.
            m_direccion = 1;
            m_secuencia = secuenciaInicial();
            sondearTORVA();
        }
        break;
    case 6:
        // The state is only set here when no group was found; otherwise grupoEncontrado has
        // already set it.
        if (m_direccion >= DireccionMaxima) {
            if (actual().grupos.isEmpty()) {
                actual().estado = Desconocido;
                if (m_hallazgos)
                    m_hallazgos->DibujarEstado(m_puertoActual, Desconocido, {});
            }
            m_paso = 1;
        } else {
            ++m_direccion;
            sondearTORVA();
        }
        break;
    case 7:
    case 8:
        // The exchange broke off: the groups found earlier on the port go too.
        terminarPuerto(Desconocido);
        break;
    default:
        break;
    }
}

void ExploracionPuertos::Comm_OnComm()
{
    if (!m_comm->abierta())
        return;
    // Read before the step is checked, so bytes that arrive outside steps 3 to 8, such as the
    // answer to the first modem command, are thrown away.
    const QByteArray llegado = m_comm->leer();
    if (llegado.isEmpty() || m_paso < 3 || m_paso > 8)
        return;
    // An answer may come in pieces; it is gathered until its end character is there.
    m_recibido += llegado;
    switch (m_paso) {
    case 3:
    case 4:
        recibidoModem();
        break;
    case 5:
        recibidoKLD();
        break;
    default:
        recibidoTORVA();
        break;
    }
}

void ExploracionPuertos::recibidoModem()
{
    const QByteArray linea = respuestaCompleta(CR);
    if (linea.isEmpty())
        return;
    int direccion = 0;
    QList<bool> presentes;
    // The CR is cut off before the comparison.
    const bool cero = RespuestaValida(linea.chopped(1), direccion, presentes);
    // A modem must answer "0" twice, first to the initialisation and then to a plain "AT". Any
    // other complete line ends the port as Desconocido, without trying the scales.
    if (m_paso == 3 && cero) {
        m_paso = 4;
        esperar(EsperaRespuesta);
        limpiar();
        enviar(QByteArrayLiteral("AT") + CR);
    } else if (m_paso == 4 && cero) {
        terminarPuerto(Modem);
    } else {
        terminarPuerto(Desconocido);
    }
}

// Gives the bytes up to and including fin, or nothing while fin has not come. Finding it stops
// m_tim, so the caller must start a new wait or move on to step 1; otherwise the machine would
// stand still.
QByteArray ExploracionPuertos::respuestaCompleta(char fin)
{
    const qsizetype pos = m_recibido.indexOf(fin);
    if (pos < 0)
        return {};
    m_tim->stop();
    return m_recibido.left(pos + 1);
}

void ExploracionPuertos::recibidoKLD()
{
    const QByteArray respuesta = respuestaCompleta(ETX);
    if (respuesta.isEmpty())
        return;
    int direccion = 0;
    QList<bool> presentes;
    if (RespuestaValida(respuesta, direccion, presentes)) {
        enviar(QByteArray(1, ACK));
        // After a match the wait starts again, and its end brings the next address. At the last
        // address nothing is left to wait for, so the port ends at once.
        if (direccion == m_direccion) {
            grupoEncontrado(GruposKLD, presentes);
            if (m_direccion < DireccionMaxima)
                esperar(EsperaRespuesta);
            else
                m_paso = 1;
        } else {
            esperar(EsperaRespuesta); // acknowledged, otherwise ignored
        }
    } else {
        // The step and address stay, which leaves the device one more wait to repeat its answer.
        enviar(QByteArray(1, NAK));
        esperar(EsperaRespuesta);
    }
    // Only this answer is read; what follows it waits for the next receive.
    m_recibido.remove(0, respuesta.size());
}

void ExploracionPuertos::recibidoTORVA()
{
    const QByteArray respuesta = respuestaCompleta(CR);
    if (respuesta.isEmpty())
        return;
    int direccion = 0;
    QList<bool> presentes;
    if (!RespuestaValida(respuesta, direccion, presentes)) {
        enviar(QByteArray(1, NAK));
        esperar(EsperaRespuesta);
    } else if (m_paso == 6) {
        // A TORVA group takes three answers: ComandoACK in step 6, ComandoEspera in step 7 and
        // ComandoPresentes in step 8. From step 7 on, a time-out gives up the whole port.
        m_paso = 7;
        esperar(EsperaRespuesta);
    } else if (m_paso == 7) {
        m_paso = 8;
        enviar(TramaTORVA(m_direccion, m_secuencia, ComandoACK));
        esperar(EsperaRespuesta);
    } else {
        enviar(TramaTORVA(m_direccion, m_secuencia, ComandoACK));
        // The group recorded is the one probed, whoever answered.
        grupoEncontrado(GruposTorva, presentes);
        if (m_direccion < DireccionMaxima) {
            // Back to step 6, whose time-out moves on to the next address.
            m_paso = 6;
            esperar(EsperaRespuesta);
        } else {
            m_paso = 1;
        }
    }
    m_recibido.remove(0, respuesta.size());
}

void ExploracionPuertos::grupoEncontrado(int estado, const QList<bool> &presentes)
{
    Puerto &pt = actual();
    const int n = int(pt.grupos.size()); // groups of the port before this one
    pt.estado = estado;
    pt.grupos.append(presentes);
    pt.direcciones.append(m_direccion);
    if (!m_hallazgos)
        return;
    m_hallazgos->DibujarEstado(m_puertoActual, estado, pt.grupos);
    if (n == 0) {
        // Address 0 is written "V", the same letter LeerRespuestaKLD reads as 0. It can only be
        // the first group, as the scan starts there.
        const bool v = estado == GruposKLD && m_direccion == 0;
        m_hallazgos->MostrarDireccion(
            m_puertoActual, 0, v ? QStringLiteral("V") : QString::number(m_direccion));
    } else {
        m_hallazgos->DibujarGrupoAdicional(m_puertoActual, n);
        m_hallazgos->DibujarBalanzasAdicional(m_puertoActual, n, estado, pt.grupos);
        m_hallazgos->MostrarDireccion(m_puertoActual, n, QString::number(m_direccion));
    }
}

// --- Frames and answers ------------------------------------------------------------

QByteArray ExploracionPuertos::TramaKLD(int direccion, int &secuencia, int bz, int tk)
{
    // secuencia is the caller's own variable, so each frame built moves it on.
    secuencia = ::TramaKLD::SiguienteSecuencia(secuencia);
    return ::TramaKLD::Construir(secuencia, direccion, ::TramaKLD::Cuerpo(bz, tk, {}));
}

QByteArray ExploracionPuertos::TramaTORVA(int destino, int &secuencia, int comando)
{
    secuencia = TramaTorva::SiguienteSecuencia(secuencia);
    return TramaTorva::Construir(
        GLOB740::DireccionPC, destino, secuencia, TramaTorva::Carga(-1, comando, {}));
}

std::optional<ExploracionPuertos::RespuestaKLD>
ExploracionPuertos::LeerRespuestaKLD(const QByteArray &r)
{
    // ACK STX seq(2) address "00" code(3) data check(2) ETX
    const qsizetype L = r.size();
    // 13 bytes is the shortest frame, one without data. The length is tested first because the
    // indexes below rely on it.
    if (L < 13 || r[0] != ACK || r[1] != STX || r[L - 1] != ETX)
        return std::nullopt;
    const char a = r[4];
    const bool letra = a >= 'A' && a <= 'Z';
    if (!esDigito(r[2]) || !esDigito(r[3]) || !(letra || (a >= '1' && a <= '9')) || r[5] != '0' ||
        r[6] != '0')
        return std::nullopt;
    for (const qsizetype i : {qsizetype(7), qsizetype(8), qsizetype(9), L - 3, L - 2})
        if (!esDigito(r[i]))
            return std::nullopt;
    // The check is the byte sum from the sequence to the end of the data, modulo 100. Sequence
    // "05", address "1", "00" and code "123" add up to 396, so the check must read "96".
    if (int(TramaCorte::sumaBytes(QByteArrayView(r).sliced(2, L - 5)) % 100) !=
        decimal(QByteArrayView(r).sliced(L - 3, 2)))
        return std::nullopt;
    RespuestaKLD k;
    // Digits stand for themselves, and 'A' to 'U' give 10 to 30.
    if (a == 'V' || a > 'U')
        k.direccion = 0; // "W" to "Z" have no number
    else if (letra)
        k.direccion = a - 55;
    else
        k.direccion = a - '0';
    k.codigo = decimal(QByteArrayView(r).sliced(7, 3));
    k.dat = r.mid(10, L - 13);
    return k;
}

std::optional<ExploracionPuertos::RespuestaTORVA>
ExploracionPuertos::LeerRespuestaTORVA(const QByteArray &r)
{
    // STX source(2) destination(2) seq(2) command(2) data ETX check(2) CR
    const qsizetype L = r.size();
    // Here too 13 bytes is a frame without data, and the length test guards the indexes.
    if (L < 13 || r[0] != STX || r[L - 4] != ETX || r[L - 1] != CR)
        return std::nullopt;
    int campos[5];
    // Where each two-digit hexadecimal field starts: source, destination, sequence, command and
    // check.
    const qsizetype posiciones[5] = {1, 3, 5, 7, L - 3};
    for (int i = 0; i < 5; ++i) {
        const int alto = valorHex(r[posiciones[i]]);
        const int bajo = valorHex(r[posiciones[i] + 1]);
        if (alto < 0 || bajo < 0)
            return std::nullopt;
        campos[i] = alto * 16 + bajo;
    }
    const QByteArray dat = r.mid(9, L - 13);
    // The check brings the total to a multiple of 256. Fields 1, 0, 5 and 16 without data add up
    // to 22, so the check must be 234, written "EA".
    const unsigned total = unsigned(campos[0] + campos[1] + campos[2] + campos[3] + campos[4]) +
                           TramaCorte::sumaBytes(dat);
    if (total % 256 != 0)
        return std::nullopt;
    return RespuestaTORVA{campos[0], campos[3], dat};
}

QList<bool> ExploracionPuertos::ListaPresentes(const QByteArray &marcas)
{
    // One entry for each mark, in order: "101" gives true, false, true. Any character other than
    // '1' counts as absent.
    QList<bool> lista;
    lista.reserve(marcas.size());
    for (char c : marcas)
        lista.append(c == '1');
    return lista;
}

bool ExploracionPuertos::RespuestaValida(const QByteArray &respuesta,
                                         int &direccion,
                                         QList<bool> &presentes) const
{
    // What counts as valid depends on the current step, so callers must ask before they change
    // m_paso. direccion is filled only in steps 5 to 8 and presentes only in steps 5 and 8;
    // otherwise they keep the caller's values.
    switch (m_paso) {
    case 3:
    case 4:
        return respuesta == "0";
    case 5: {
        const auto k = LeerRespuestaKLD(respuesta);
        if (!k || k->codigo != CodigoSondeo)
            return false;
        direccion = k->direccion;
        presentes = ListaPresentes(k->dat);
        return true;
    }
    case 6:
    case 7:
    case 8: {
        const auto t = LeerRespuestaTORVA(respuesta);
        const int esperado = m_paso == 6   ? ComandoACK
                             : m_paso == 7 ? ComandoEspera
                                           : ComandoPresentes;
        if (!t || t->comando != esperado)
            return false;
        direccion = t->origen;
        if (m_paso == 8)
            presentes = ListaPresentes(t->dat);
        return true;
    }
    default:
        return false;
    }
}
