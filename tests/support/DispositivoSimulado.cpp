/*
 * Plays the device at the far end of a serial line, speaking KLD or TORVA over a pseudo-terminal,
 * a device server, a modem or a local socket. Bytes that arrive gather in m_buffer, are cut into
 * frames, acknowledged and recorded, and the scripted answers join m_cola. One frame at a time
 * leaves that queue: it stays in m_enVuelo, resent by m_reloj, until an acknowledgement comes or
 * the resends run out. Faults armed beforehand are used up at the points where they act. A way in
 * must be opened before prepararCanal, and the work runs on Qt signals and timers, so the event
 * loop has to turn.
 */
#include "DispositivoSimulado.h"

#include "Espera.h"
#include "Glob740AjustesComm.h"
#include "LineaSerie.h"
#include "TramaKLD.h"
#include "TramaTorva.h"
#include "Tundal.h"
#include "Utiles.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The set-up wizard's probes.
constexpr int SondeoKLD = 570;
constexpr int SondeoTorva = 72;
constexpr int PresentesTorva = 7; // the TORVA group's answer with its presence text

// A KLD frame whose check is right, whatever its address character: a group
// may sit at an address beyond those the link's pattern admits.
bool sondeoKLD(const QByteArray &t)
{
    const qsizetype L = t.size();
    // Twelve is the shortest frame: STX, sequence (2), address, device number (2), a three-digit
    // code, check (2) and ETX. The check covers what lies between STX and the check itself, hence
    // L - 4 bytes from position 1.
    return L >= 12 && t[0] == TramaKLD::STX && t[L - 1] == TramaKLD::ETX &&
           TramaKLD::Check(QByteArrayView(t).sliced(1, L - 4)) == t.mid(L - 3, 2);
}

// The folder of COM<N> links the tests' channels open, made once per process
// unless the test set its own.
QString carpetaPuertos()
{
    static QTemporaryDir carpeta;
    if (Nodrax::carpetaPuertos().isEmpty())
        Nodrax::fijarCarpetaPuertos(carpeta.path());
    return Nodrax::carpetaPuertos();
}

} // namespace

const QByteArray DispositivoSimulado::BytesRuido = QByteArrayLiteral("\xFF#~\x7F\x80 ");

namespace {

// The devices alive in this process, entered by the constructor and taken out by the destructor.
// Being local to the function, the list exists from its first use, whatever the order of static
// initialisation.
QList<const DispositivoSimulado *> &vivos()
{
    static QList<const DispositivoSimulado *> lista;
    return lista;
}

} // namespace

bool DispositivoSimulado::todosQuietos()
{
    // With no device alive this is true, so a test without devices does not wait for any.
    return std::all_of(
        vivos().begin(), vivos().end(), [](const DispositivoSimulado *d) { return d->quieto(); });
}

DispositivoSimulado::DispositivoSimulado(Protocolo protocolo, QObject *parent)
    : QObject(parent)
    , m_protocolo(protocolo)
    , m_pc(GLOB740::DireccionPC)
{
    vivos().append(this);
    m_reloj.setSingleShot(true);
    // Runs out when a frame got no acknowledgement in time. Passing false makes it a resend, which
    // most of the faults leave alone.
    connect(&m_reloj, &QTimer::timeout, this, [this] { transmitir(false); });
    m_pausa.setSingleShot(true);
    connect(&m_pausa, &QTimer::timeout, this, &DispositivoSimulado::siguiente);
}

DispositivoSimulado::~DispositivoSimulado()
{
    vivos().removeOne(this);
    if (m_conector)
        m_conector->close();
}

// --- How the program reaches it ----------------------------------------------------

bool DispositivoSimulado::elegir(Via via)
{
    // A device has one way in for its whole life. The choice is kept even if opening it then
    // fails, so a second attempt, by the same way or another, returns false.
    if (m_via != Via::Ninguna)
        return false;
    m_via = via;
    return true;
}

bool DispositivoSimulado::enPty()
{
    if (!elegir(Via::Pty))
        return false;
    m_pty = new Pty(this);
    connect(m_pty, &Pty::datos, this, &DispositivoSimulado::llegan);
    return m_pty->ok();
}

bool DispositivoSimulado::enServidor()
{
    if (!elegir(Via::Servidor))
        return false;
    m_servidor = new ServidorSerie(this);
    m_servidor->setModo(ServidorSerie::Relevo);
    connect(m_servidor, &ServidorSerie::datosRecibidos, this, &DispositivoSimulado::llegan);
    return m_servidor->escuchar();
}

bool DispositivoSimulado::trasModem()
{
    if (!elegir(Via::Modem))
        return false;
    m_modem = new ModemHayes(this);
    connect(m_modem, &ModemHayes::datosRecibidos, this, &DispositivoSimulado::llegan);
    return m_modem->ok();
}

bool DispositivoSimulado::comoConector(const QString &nombre)
{
    if (!elegir(Via::Conector))
        return false;
    m_nombre = nombre;
    const QString ruta = Tundal::RutaEnlace(nombre);
    if (ruta.isEmpty())
        return false;
    m_conector = new QLocalServer(this);
    // A socket file left by a run that ended badly would make listen() fail.
    QLocalServer::removeServer(ruta);
    connect(m_conector, &QLocalServer::newConnection, this, &DispositivoSimulado::nuevoCliente);
    return m_conector->listen(ruta);
}

void DispositivoSimulado::nuevoCliente()
{
    while (QLocalSocket *s = m_conector->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        qint32 err = Tundal::errOK;
        // The order decides which error a client sees: a refusal set by the test comes first, then
        // a line that is down, then a link already taken by another client.
        if (m_rechazoConector)
            err = m_rechazoConector;
        else if (m_caida)
            err = Tundal::errNoHayLinea; // the line stays down
        else if (m_cliente)
            err = Tundal::errEnlaceEnUso;
        // The status goes out for refused clients too; disconnectFromServer() closes the socket
        // once the pending bytes are written.
        s->write(Tundal::LineaEstado(err));
        if (err != Tundal::errOK) {
            s->disconnectFromServer();
            continue;
        }
        m_cliente = s;
        connect(s, &QLocalSocket::readyRead, this, [this, s] { llegan(s->readAll()); });
    }
}

QString DispositivoSimulado::prepararCanal(int n)
{
    // Returns what the program has to open or dial: the connector's name, nothing for a direct
    // line, a telephone number, or the server's host and port. Except for the connector, it first
    // overwrites channel n's settings with the defaults.
    if (m_via == Via::Conector)
        return m_nombre;
    GLOB740::CanalCom &r = GLOB740::Canales[n];
    r = GLOB740::CanalPorDefecto(n);
    r.ControlLinea = 0; // pseudo-terminals and sockets have no CTS or DSR
    const QString com = QDir(carpetaPuertos()).filePath(QStringLiteral("COM%1").arg(n));
    switch (m_via) {
    case Via::Pty:
        m_pty->enlazar(com);
        r.Device = 2;
        return {};
    case Via::Modem:
        m_modem->pty().enlazar(com);
        r.Device = 1;
        // No initialisation commands: the control's own short one only.
        r.IniMdm[0].clear();
        r.NumIniMdm = 0;
        r.Intentos = 1;
        r.Espera = 5;
        r.ATHang = 5;
        return QStringLiteral("5550100");
    case Via::Servidor:
        r.Device = 3;
        return QStringLiteral("%1:%2,2").arg(ServidorSerie::host()).arg(m_servidor->puerto());
    default:
        return {};
    }
}

// --- Script and faults -------------------------------------------------------------

void DispositivoSimulado::setCodigosLargos(const QList<int> &codigos)
{
    // Replaces the earlier set; it does not add to it.
    m_largos = QSet<int>(codigos.begin(), codigos.end());
}

void DispositivoSimulado::responder(int tk, const QList<Registro> &respuestas)
{
    m_respuestas.insert(tk, respuestas);
}

void DispositivoSimulado::responderCon(int tk, Respuesta f)
{
    m_funciones.insert(tk, std::move(f));
}

void DispositivoSimulado::rechazar(int tk)
{
    m_rechazados.insert(tk);
}

void DispositivoSimulado::enviar(const Registro &registro)
{
    // The record waits its turn behind earlier ones and goes out at once when the line is free.
    m_cola.append({registro, false});
    siguiente();
}

void DispositivoSimulado::grupo(int direccion, const QByteArray &presentes)
{
    m_grupos.insert(direccion, presentes);
}

int DispositivoSimulado::destinatario(int destino) const
{
    // A frame's destination holds just the low byte of an address, so a group at 300 is found by
    // 44 (300 - 256). Groups are tried before the device's own address, and -1 means the frame is
    // for somebody else.
    for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it)
        if ((it.key() & 0xFF) == destino)
            return it.key();
    return destino == (m_direccion & 0xFF) ? m_direccion : -1;
}

void DispositivoSimulado::contestarGrupo(int origen, QList<Registro> respuestas)
{
    // The origin marks these frames as a group's: siguiente() makes them wait for their turn and
    // construir() sends them from that address.
    for (Registro &r : respuestas)
        m_cola.append({std::move(r), false, origen});
    siguiente();
}

void DispositivoSimulado::inyectar(Fallo fallo, int veces)
{
    m_fallos[int(fallo)] += veces;
}

bool DispositivoSimulado::gastar(Fallo fallo)
{
    // Asking uses the fault up, so ask just where it is going to act. After
    // inyectar(Fallo::CheckMalo, 2) the next two frames sent for the first time go out spoiled and
    // the third is right.
    int &n = m_fallos[int(fallo)];
    if (n <= 0)
        return false;
    --n;
    return true;
}

bool DispositivoSimulado::esperarRecibidos(qsizetype n, int ms) const
{
    return esperarHasta([this, n] { return m_recibidos.size() >= n; }, ms);
}

// --- The line ----------------------------------------------------------------------

void DispositivoSimulado::llegan(const QByteArray &bytes)
{
    if (m_caida)
        return;
    m_buffer += bytes;
    if (m_protocolo == KLD)
        procesarKLD();
    else
        procesarTVO();
}

void DispositivoSimulado::escribir(const QByteArray &bytes)
{
    if (m_caida)
        return;
    switch (m_via) {
    case Via::Pty:
        m_pty->escribir(bytes);
        break;
    case Via::Servidor:
        m_servidor->enviar(bytes);
        break;
    case Via::Modem:
        m_modem->enviarDatos(bytes);
        break;
    case Via::Conector:
        if (m_cliente)
            m_cliente->write(bytes);
        break;
    case Via::Ninguna:
        break;
    }
}

// The line goes: a pulled cable on a direct line (nothing passes any more),
// the device server dropping its client, the far modem hanging up, the
// connector link closing.
void DispositivoSimulado::cortarLinea()
{
    // What it was sending waits for the line to come back.
    m_caida = true;
    m_reloj.stop();
    m_pausa.stop();
    // Half a frame is worthless after a break, but m_cola and m_enVuelo stay for reponerLinea().
    // m_caida is set before the link closes, so anything that arrives during the closing is
    // dropped.
    m_buffer.clear();
    switch (m_via) {
    case Via::Servidor:
        m_servidor->cerrarCliente();
        break;
    case Via::Modem:
        m_modem->soltarPortadora();
        break;
    case Via::Conector:
        if (m_cliente)
            m_cliente->disconnectFromServer();
        break;
    default:
        break;
    }
}

void DispositivoSimulado::colgarLinea()
{
    if (m_caida)
        return;
    // Only this call hangs up the pseudo-terminal; a fault that cuts the line goes straight to
    // cortarLinea(), and a direct line then just falls silent.
    if (m_via == Via::Pty)
        m_pty->colgar();
    cortarLinea();
}

void DispositivoSimulado::reponerLinea()
{
    if (!m_caida)
        return;
    m_caida = false;
    m_buffer.clear();
    if (m_enVuelo.isEmpty()) {
        siguiente();
        return;
    }
    // The frame in flight goes again as it was, a fresh round of resends.
    m_envios = 0;
    transmitir(false);
}

// --- Receiving ---------------------------------------------------------------------

void DispositivoSimulado::procesarKLD()
{
    while (!m_buffer.isEmpty()) {
        const char c = m_buffer.front();
        // An acknowledgement is a lone byte between frames. The same byte inside a frame never
        // gets here, because Cortar takes the frame out whole.
        if (c == TramaKLD::ACK) {
            m_buffer.remove(0, 1);
            alACK();
            continue;
        }
        if (c != TramaKLD::STX) {
            m_buffer.remove(0, 1); // noise between frames
            continue;
        }
        QByteArray trama;
        const TramaKLD::Corte corte = TramaKLD::Cortar(m_buffer, trama);
        if (corte == TramaKLD::Corte::Nada)
            return; // the rest of the frame is still on its way
        // A damaged frame gets no answer at all, which leaves the program to send it again. The
        // exception lets a group's probe through when just its address character falls outside the
        // pattern.
        if (corte == TramaKLD::Corte::Buena ||
            (corte == TramaKLD::Corte::Mala && !m_grupos.isEmpty() && sondeoKLD(trama)))
            recibidoKLD(trama);
        if (m_caida)
            return;
    }
}

// A frame from the link: STX, sequence (2), address, device number (2),
// code (3, or 4 for the codes the device knows as long), data, check (2), ETX.
void DispositivoSimulado::recibidoKLD(const QByteArray &trama)
{
    // Once groups are set, the device answers for their addresses alone; without groups it takes a
    // frame for any address.
    int origen = -1;
    if (!m_grupos.isEmpty()) {
        for (auto it = m_grupos.cbegin(); it != m_grupos.cend() && origen < 0; ++it)
            if (TramaKLD::CaracterDireccion(it.key()) == trama[3])
                origen = it.key();
        if (origen < 0)
            return; // for another address on the line
    }
    // An ignored frame is neither acknowledged nor entered in m_recibidos, so its repetition
    // counts as the first one.
    if (!recibirRegistro(trama))
        return;
    // Four bytes go from the front (STX, sequence, address) and three from the end (check, ETX),
    // seven in total.
    const QByteArray cuerpo = trama.mid(4, trama.size() - 7);
    Registro r;
    r.bz = cuerpo.left(2).toInt();
    // Four digits are tried as the code first. With 2057 among the long codes, "012057AB" gives
    // device 1, code 2057 and data "AB"; without it, code 205 and data "7AB".
    const int largo = cuerpo.mid(2, 4).toInt();
    const bool esLargo = cuerpo.size() >= 6 && m_largos.contains(largo);
    r.tk = esLargo ? largo : cuerpo.mid(2, 3).toInt();
    r.dat = cuerpo.mid(esLargo ? 6 : 5);
    m_recibidos.append(r);
    // A group's answer to the probe starts with its acknowledgement, and so
    // does each repetition of it.
    const bool sondeo = origen >= 0 && r.tk == SondeoKLD;
    if (!sondeo && m_retrasoACK > 0) {
        emit registroRecibido(r);
        ++m_diferidos;
        // The record is copied into the timer's function, since others may arrive before it fires.
        // If the line is down by then, both the acknowledgement and the answer are lost.
        QTimer::singleShot(m_retrasoACK, this, [this, r, esLargo] {
            --m_diferidos;
            if (m_caida)
                return;
            acuse(QByteArray(1, TramaKLD::ACK));
            contestarA(r, esLargo);
        });
        return;
    }
    // The acknowledgement is held back for transmitir() to put in front of the first answer frame,
    // so the flag has to be set before contestar().
    m_ackJunto = !sondeo && gastar(Fallo::ACKJunto);
    if (!sondeo && !m_ackJunto)
        acuse(QByteArray(1, TramaKLD::ACK));
    // Emitted before the answer is looked up, so a directly connected slot can still change the
    // script for this very record.
    emit registroRecibido(r);
    if (sondeo)
        contestarGrupo(origen, {{0, SondeoKLD, m_grupos.value(origen)}});
    else
        contestar(r.tk, esLargo);
    if (m_ackJunto) {
        // Nothing went out to carry it.
        m_ackJunto = false;
        acuse(QByteArray(1, TramaKLD::ACK));
    }
}

void DispositivoSimulado::procesarTVO()
{
    while (!m_buffer.isEmpty()) {
        if (m_buffer.front() != TramaTorva::STX) {
            m_buffer.remove(0, 1);
            continue;
        }
        if (!m_grupos.isEmpty()) {
            // On a shared line a frame starts at its own STX, whatever
            // unterminated bytes for others came before it.
            const qsizetype cr = m_buffer.indexOf(TramaTorva::CR);
            // The last STX before the CR wins. In STX a b c STX d e f CR it is at position 4, so
            // the first four bytes are dropped.
            const qsizetype inicio = cr < 0 ? -1 : m_buffer.lastIndexOf(TramaTorva::STX, cr);
            if (inicio > 0)
                m_buffer.remove(0, inicio);
        }
        // Kept so that the raw frame can be recovered: its length is what Cortar took off
        // m_buffer.
        const QByteArray antes = m_buffer;
        TramaTorva::Campos f;
        const TramaTorva::Corte corte = TramaTorva::Cortar(m_buffer, f);
        if (corte == TramaTorva::Corte::Nada)
            return;
        const int yo = corte == TramaTorva::Corte::Buena ? destinatario(f.destino) : -1;
        if (yo < 0)
            continue;
        // Handled before recibirRegistro(), so acknowledgements use up no fault and do not show
        // among the frames received.
        if (TramaTorva::EsComando(f.comando, TramaTorva::Comando::ACK)) {
            alACK();
            continue;
        }
        // A NAK does not hurry the resend; that comes when m_reloj runs out.
        if (TramaTorva::EsComando(f.comando, TramaTorva::Comando::NAK))
            continue;
        if (!recibirRegistro(antes.left(antes.size() - m_buffer.size()))) {
            if (m_caida)
                return;
            continue;
        }
        // Later frames go to the address that spoke last. The delayed branch keeps its own copy
        // for the acknowledgement, as m_pc may have changed by then.
        m_pc = f.origen;
        const Registro r{-1, f.comando, f.dat};
        m_recibidos.append(r);
        if (m_retrasoACK > 0 && !m_grupos.contains(yo)) {
            emit registroRecibido(r);
            ++m_diferidos;
            QTimer::singleShot(m_retrasoACK, this, [this, r, yo, pc = m_pc] {
                --m_diferidos;
                if (m_caida)
                    return;
                m_secuencia = TramaTorva::SiguienteSecuencia(m_secuencia);
                if (m_rechazados.contains(r.tk)) {
                    acuse(TramaTorva::Construir(
                        yo,
                        pc,
                        m_secuencia,
                        TramaTorva::Carga(-1, int(TramaTorva::Comando::Rechazo), {})));
                    return;
                }
                acuse(TramaTorva::Acuse(yo, pc, m_secuencia));
                contestarA(r, false);
            });
            continue;
        }
        // Acknowledgements and refusals take a sequence number just as data frames do.
        m_secuencia = TramaTorva::SiguienteSecuencia(m_secuencia);
        // A refusal takes the place of the acknowledgement, and no scripted answer follows it.
        if (m_rechazados.contains(f.comando))
            acuse(TramaTorva::Construir(
                yo,
                m_pc,
                m_secuencia,
                TramaTorva::Carga(-1, int(TramaTorva::Comando::Rechazo), {})));
        else
            acuse(TramaTorva::Acuse(yo, m_pc, m_secuencia));
        emit registroRecibido(r);
        if (m_caida)
            return;
        // A probed group first asks for more time and then sends its presence text, as two queued
        // frames.
        if (m_grupos.contains(yo) && f.comando == SondeoTorva)
            contestarGrupo(yo,
                           {{-1, int(TramaTorva::Comando::MasTiempo), {}},
                            {-1, PresentesTorva, m_grupos.value(yo)}});
        else if (!m_rechazados.contains(f.comando))
            contestar(f.comando, false);
    }
}

// Notes a good frame and decides whether the device takes it: false when it
// was ignored, or the line dropped at it.
bool DispositivoSimulado::recibirRegistro(const QByteArray &trama)
{
    // Ignored frames are noted here too, so m_tramas can hold more entries than m_recibidos. A
    // frame spends one of the two faults below at most, SinACK first.
    m_tramas.append(trama);
    if (gastar(Fallo::SinACK))
        return false;
    if (gastar(Fallo::CaidaLinea)) {
        cortarLinea();
        return false;
    }
    return true;
}

void DispositivoSimulado::acuse(const QByteArray &bytes)
{
    // Shares its count with transmitir(): with one Ruido armed, a plain exchange has noise before
    // the acknowledgement and none before the answer.
    escribir(gastar(Fallo::Ruido) ? BytesRuido + bytes : bytes);
}

void DispositivoSimulado::contestar(int tk, bool largo)
{
    Registro r;
    r.tk = tk;
    contestarA(m_recibidos.isEmpty() ? r : m_recibidos.last(), largo);
}

void DispositivoSimulado::contestarA(const Registro &recibido, bool largo)
{
    // The fixed records go first and the function's records follow, when a code has both.
    QList<Registro> respuesta = m_respuestas.value(recibido.tk);
    if (const Respuesta f = m_funciones.value(recibido.tk); f && !m_recibidos.isEmpty())
        respuesta += f(recibido);
    // Repeats the report but not its closing record: A, B, End becomes A, B, A, B, End. An answer
    // of one record is sent twice. The fault is not spent on an empty answer.
    if (!respuesta.isEmpty() && gastar(Fallo::InformeDoble))
        respuesta =
            (respuesta.size() > 1 ? respuesta.first(respuesta.size() - 1) : respuesta) + respuesta;
    const auto encolar = [this, respuesta, largo] {
        for (const Registro &r : respuesta)
            m_cola.append({r, largo});
        siguiente();
    };
    if (m_retrasoRespuestas > 0 && !respuesta.isEmpty()) {
        ++m_diferidos;
        // Unlike a delayed acknowledgement, a delayed answer survives a cut: it is queued anyway
        // and waits for the line to return.
        QTimer::singleShot(m_retrasoRespuestas, this, [this, encolar] {
            --m_diferidos;
            encolar();
        });
    } else
        encolar();
}

void DispositivoSimulado::alACK()
{
    ++m_acks;
    if (m_enVuelo.isEmpty())
        return;
    m_reloj.stop();
    m_enVuelo.clear();
    // The frame in flight is always the head of m_cola, so new records may only be added at the
    // end.
    m_confirmados.append(m_cola.takeFirst().registro);
    siguiente();
}

void DispositivoSimulado::reiniciar()
{
    if (m_enVuelo.isEmpty())
        return;
    m_reloj.stop();
    // Building it again gives the frame a new sequence number, whereas a resend repeats the same
    // bytes.
    m_enVuelo = construir(m_cola.front());
    m_envios = 0;
    transmitir(false);
}

// --- Sending its own frames --------------------------------------------------------

void DispositivoSimulado::siguiente()
{
    // One frame at a time: the next waits for the acknowledgement, for a pause to end or for the
    // line to return. This makes it harmless to call after any change.
    if (m_caida || !m_enVuelo.isEmpty() || m_cola.isEmpty() || m_pausa.isActive())
        return;
    // The pause calls this method again, and the fault is already spent by then, so the frame goes
    // out on the second pass.
    if (gastar(Fallo::RespuestaTardia)) {
        m_pausa.start(m_retraso);
        return;
    }
    if (m_cola.front().origen >= 0) {
        // A group's frame waits until the program has read what came before.
        const bool turno = m_lineaLeida ? m_lineaLeida() : m_pausado;
        if (!turno) {
            m_pausado = true;
            m_pausa.start(m_lineaLeida ? 2 : PausaGrupo);
            return;
        }
        m_pausado = false;
    }
    m_enVuelo = construir(m_cola.front());
    m_envios = 0;
    transmitir(true);
}

// Sends the frame in flight: the first time as the faults armed want it,
// each resend as it should be.
void DispositivoSimulado::transmitir(bool primera)
{
    if (m_enVuelo.isEmpty() || m_caida)
        return;
    // The first sending counts in m_envios as well. If Reenvios were 3, the frame would go out
    // four times and be dropped when the fourth wait ended.
    if (!primera && m_envios > Reenvios) {
        // Given up: the device goes on with what comes next.
        m_enVuelo.clear();
        m_cola.removeFirst();
        siguiente();
        return;
    }
    ++m_envios;
    // Faults spoil this copy, so m_enVuelo stays right for the resends.
    QByteArray trama = m_enVuelo;
    if (primera) {
        // The order matters: the check is spoiled before the frame is doubled, so both copies are
        // bad, and a held acknowledgement ends up ahead of the noise.
        if (gastar(Fallo::CheckMalo))
            trama = conCheckMalo(trama, m_protocolo);
        if (gastar(Fallo::TramaRepetida))
            trama += trama;
        if (gastar(Fallo::Ruido))
            trama.prepend(BytesRuido);
        if (m_ackJunto) {
            m_ackJunto = false;
            trama.prepend(TramaKLD::ACK);
        }
    }
    escribir(trama);
    // Can strike a resend too. The frame stays in flight without a timer until reponerLinea()
    // sends it again.
    if (gastar(Fallo::CaidaTrasTrama)) {
        cortarLinea();
        return;
    }
    m_reloj.start(m_esperaACK);
}

// Advances the sequence number, so call it once for a new frame and not for a resend.
QByteArray DispositivoSimulado::construir(const Saliente &s)
{
    const Registro &r = s.registro;
    if (m_protocolo == TORVA) {
        m_secuencia = TramaTorva::SiguienteSecuencia(m_secuencia);
        return TramaTorva::Construir(s.origen >= 0 ? s.origen : m_direccion,
                                     m_pc,
                                     m_secuencia,
                                     TramaTorva::Carga(-1, r.tk, r.dat));
    }
    m_secuencia = TramaKLD::SiguienteSecuencia(m_secuencia);
    // An answer to a four-digit code carries no device number: the link
    // reads it by the code it sent.
    const QByteArray cuerpo = s.largo ? Utiles::PadCeros(r.tk, 4).toLatin1() + r.dat
                                      : TramaKLD::Cuerpo(r.bz, r.tk, r.dat);
    if (s.origen >= 0)
        return TramaKLD::ACK + TramaKLD::Construir(m_secuencia, s.origen, cuerpo);
    return TramaKLD::Construir(m_secuencia, 0, cuerpo);
}

// The same frame with its check one off.
QByteArray DispositivoSimulado::conCheckMalo(QByteArray trama, Protocolo protocolo)
{
    const qsizetype pos = trama.size() - 3; // both frames end: check (2), one closing byte
    // KLD writes its check in decimal and TORVA in hexadecimal. The remainder keeps the decimal
    // one at two digits: 99 becomes 00.
    if (protocolo == KLD) {
        const int check = trama.mid(pos, 2).toInt();
        trama.replace(pos, 2, Utiles::PadCeros((check + 1) % 100, 2).toLatin1());
    } else {
        const int check = trama.mid(pos, 2).toInt(nullptr, 16);
        trama.replace(pos, 2, TramaTorva::ByteHex(check + 1));
    }
    return trama;
}

// GoogleTest finds this function by the argument's type and uses it to show a record when a
// comparison fails.
void PrintTo(const DispositivoSimulado::Registro &r, std::ostream *os)
{
    *os << "{bz=" << r.bz << " tk=" << r.tk << " '" << r.dat.toStdString() << "'}";
}
