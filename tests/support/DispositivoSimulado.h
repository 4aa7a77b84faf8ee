#pragma once
// A simulated device: the far end of a link, speaking the device side of the
// KLD or the TORVA framing, for end-to-end tests of everything that talks to
// scales and cash registers.
//
// It acknowledges every good frame it receives (KLD: a lone ACK; TORVA: a
// frame of command 06 to the sender), keeps the records in recibidos(), and
// answers a record with the records the test scripted for its code. It sends
// its own frames one at a time, each after the link acknowledged the one
// before, and sends a frame again (same bytes, same sequence) when the
// acknowledgement does not come within esperaACK ms, three times at most.
// Frames that are bad (pattern or check) are dropped unacknowledged.
//
// The program reaches it one way, chosen once: on a pseudo-terminal (a direct
// serial line), through the loopback serial device server, behind the
// scripted Hayes modem, or as a connector link. prepararCanal() sets a
// channel of the settings to reach it.
//
// Faults are injected ahead of time and each spends itself on the occasion
// it names; inyectar(f, n) arms n of them. A line that dropped stays down
// until reponerLinea(): then the device takes frames again, sends again the
// frame it had in flight when the line went, and goes on with its queue; a
// drop may be armed again after that.

#include "ModemHayes.h"
#include "Pty.h"
#include "ServidorSerie.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

class QLocalServer;
class QLocalSocket;

class DispositivoSimulado : public QObject
{
    Q_OBJECT
public:
    enum Protocolo { KLD, TORVA };

    // One record. KLD: device number (-1 in the four-digit layout), record
    // code, data. TORVA: bz unused (-1), tk the command, data.
    struct Registro
    {
        int bz = -1;
        int tk = 0;
        QByteArray dat;
        bool operator==(const Registro &) const = default;
    };

    enum class Fallo {
        CheckMalo,       // the next record frame it sends carries a wrong check
        SinACK,          // the next frame it receives is ignored: not acknowledged, not kept
        RespuestaTardia, // its next answer leaves only after retraso ms
        CaidaLinea,      // at the next frame it receives the line drops
        Ruido,           // line noise goes out before its next acknowledgement or frame
        TramaRepetida,   // the next record frame it sends goes out twice, back to back
        ACKJunto, // KLD: its next acknowledgement goes out in one write with its answer's first
                  // frame
        CaidaTrasTrama, // the line drops right after its next frame goes out (its ACK is lost)
        InformeDoble,   // its next answer goes out twice: broken off before its last record, then
                        // whole from the start (an answer of one record goes twice whole)
    };

    // Noise bytes: no framing character among them.
    static const QByteArray BytesRuido;
    // How often an unacknowledged frame is sent again.
    static constexpr int Reenvios = 3;

    explicit DispositivoSimulado(Protocolo protocolo = KLD, QObject *parent = nullptr);
    ~DispositivoSimulado() override;

    // --- How the program reaches it (one of them) ---------------------------
    bool enPty();
    bool enServidor();
    bool trasModem();
    bool comoConector(const QString &nombre);

    // Sets channel n (1-4) of GLOB740::Canales to reach the device, with
    // waits fit for tests, and returns the link name to open it with (the
    // modem's number, the device server's address, or the connector link's
    // name; a connector needs no channel: any index from 4 on opens it).
    QString prepararCanal(int n);

    Pty *pty() const { return m_pty; }
    ModemHayes *modem() const { return m_modem; }
    ServidorSerie *servidor() const { return m_servidor; }

    // --- What it does ---------------------------------------------------------
    // TORVA station address (default 1): frames to other addresses are not
    // for it.
    void setDireccion(int direccion) { m_direccion = direccion; }
    // KLD record codes it writes with four digits (and answers without a
    // device number). Default: 2057, 2060 and 4003.
    void setCodigosLargos(const QList<int> &codigos);
    // Every record of code (command) tk is answered with these, in order.
    void responder(int tk, const QList<Registro> &respuestas);
    // Every record of code tk is answered with what f makes of it.
    using Respuesta = std::function<QList<Registro>(const Registro &)>;
    void responderCon(int tk, Respuesta f);
    // TORVA: command tk is refused (command 07 in place of the acknowledgement).
    void rechazar(int tk);
    // As a connector link: the link is refused with this connector error.
    void rechazarConector(qint32 err) { m_rechazoConector = err; }
    // Sends a record of its own (for example an on-line sale), in turn with
    // its answers.
    void enviar(const Registro &registro);

    // Scale groups sharing the line, as the set-up wizard probes them: the
    // device also answers as a group at this address (KLD: frames to other
    // addresses are then not for it; TORVA: besides its own address). A group
    // answers the KLD probe (record 570) with a frame of record 570 from its
    // address carrying the presence text, and the TORVA probe (command 72)
    // with its acknowledgement, then a frame of command 8 and, once that is
    // acknowledged, one of command 7 carrying the presence text.
    void grupo(int direccion, const QByteArray &presentes);
    // A group's frames leave one at a time, each once this says the program
    // has read everything sent before it (the wizard reads one answer per
    // receive event); without it, each after a short pause.
    void setLineaLeida(std::function<bool()> leida) { m_lineaLeida = std::move(leida); }
    static constexpr int PausaGrupo = 20;

    void inyectar(Fallo fallo, int veces = 1);
    void setRetraso(int ms) { m_retraso = ms; }
    // The line comes back after a drop.
    void reponerLinea();
    // The line drops now: as at an armed drop, and on a pseudo-terminal the
    // pair also hangs up (the program's port sees its line end) and a new
    // pair waits behind the same COM link.
    void colgarLinea();
    void setEsperaACK(int ms) { m_esperaACK = ms; }
    // A slow device: every acknowledgement it gives leaves ms late, and the
    // answer follows it (a frame sent again meanwhile is a second request,
    // answered in its turn).
    void setRetrasoACK(int ms) { m_retrasoACK = ms; }
    // Every answer leaves ms after the record it answers; the
    // acknowledgement goes at once.
    void setRetrasoRespuestas(int ms) { m_retrasoRespuestas = ms; }

    // --- What happened --------------------------------------------------------
    const QList<Registro> &recibidos() const { return m_recibidos; }
    // Every good frame that reached it, ignored ones included, as received.
    const QList<QByteArray> &tramas() const { return m_tramas; }
    // Acknowledgements the link gave its frames.
    int acks() const { return m_acks; }
    bool lineaCaida() const { return m_caida; }
    // Frames still to send, or one awaiting its acknowledgement.
    bool ocupado() const { return !m_cola.isEmpty() || m_pausa.isActive(); }
    bool esperarRecibidos(qsizetype n, int ms) const;
    // Nothing of its own under way: not ocupado(), and no late
    // acknowledgement or answer waiting for its time.
    bool quieto() const { return !ocupado() && m_diferidos == 0; }
    // Every simulated device alive is quieto().
    static bool todosQuietos();
    // Its own records whose acknowledgement came, in order.
    const QList<Registro> &confirmados() const { return m_confirmados; }

    // The device starts again (a power cut): the frame it had in flight is
    // built anew with its next sequence number and goes, as it was, once the
    // line is back (or now, when the line is up).
    void reiniciar();

signals:
    void registroRecibido(const DispositivoSimulado::Registro &registro);

private:
    enum class Via { Ninguna, Pty, Servidor, Modem, Conector };

    struct Saliente
    {
        Registro registro;
        bool largo = false; // KLD four-digit layout
        int origen = -1;    // a group's address (a KLD answer then opens with ACK)
    };

    bool elegir(Via via);
    bool gastar(Fallo fallo);
    void llegan(const QByteArray &bytes);
    void escribir(const QByteArray &bytes);
    void cortarLinea();

    void procesarKLD();
    void recibidoKLD(const QByteArray &trama);
    void procesarTVO();
    bool recibirRegistro(const QByteArray &trama);
    void acuse(const QByteArray &bytes);
    void contestar(int tk, bool largo);
    void contestarA(const Registro &r, bool largo);
    // The address a frame to destino reaches here: -1 when not for it.
    int destinatario(int destino) const;
    void contestarGrupo(int origen, QList<Registro> respuestas);
    void alACK();

    void siguiente();
    void transmitir(bool primera);
    QByteArray construir(const Saliente &s);
    static QByteArray conCheckMalo(QByteArray trama, Protocolo protocolo);

    void nuevoCliente();

    Protocolo m_protocolo;
    Via m_via = Via::Ninguna;
    QPointer<Pty> m_pty;
    QPointer<ServidorSerie> m_servidor;
    QPointer<ModemHayes> m_modem;
    QLocalServer *m_conector = nullptr;
    QPointer<QLocalSocket> m_cliente;
    QString m_nombre;
    qint32 m_rechazoConector = 0;

    int m_direccion = 1;
    int m_pc; // TORVA: who its frames go to (the sender of the last record)
    QSet<int> m_largos{2057, 2060, 4003};
    QHash<int, QList<Registro>> m_respuestas;
    QHash<int, Respuesta> m_funciones;
    QSet<int> m_rechazados;
    QHash<int, QByteArray> m_grupos; // address -> presence text
    std::function<bool()> m_lineaLeida;
    bool m_pausado = false;   // a group's frame has had its pause
    QHash<int, int> m_fallos; // Fallo -> how many are armed
    int m_retraso = 2000;
    int m_esperaACK = 500;
    int m_retrasoACK = 0;
    int m_retrasoRespuestas = 0;
    int m_diferidos = 0; // late acknowledgements and answers not yet due

    QByteArray m_buffer;
    int m_secuencia = 0;
    QList<Saliente> m_cola;
    QByteArray m_enVuelo; // the frame awaiting its acknowledgement, as it should be
    int m_envios = 0;
    QTimer m_reloj; // acknowledgement wait of the frame in flight
    QTimer m_pausa; // a late answer's delay

    QList<Registro> m_recibidos;
    QList<QByteArray> m_tramas;
    int m_acks = 0;
    bool m_caida = false;
    bool m_ackJunto = false; // an acknowledgement waits to go with the next frame
    QList<Registro> m_confirmados;
};

// Readable records in test failures.
void PrintTo(const DispositivoSimulado::Registro &r, std::ostream *os);
