#pragma once
// The set-up wizard's exploration of the serial ports 1 to 4: for each port
// it finds out whether it opens, whether something is plugged in (CTS),
// whether that is a Hayes modem, or one or more groups of scales of the KLD
// or the TORVA family sharing the line, each group at its own address.
//
// It owns its own serial line (9600,O,7,1, DTR and RTS raised) and builds
// its few frames itself; it does not go through a link. Two timers drive it:
// `dispatch` ticks every 50 ms and moves from port to port, `tim` is a
// one-shot wait for an answer. Both, and the line, are injectable, so tests
// step the exploration on a clock of their own.
//
// Phases: 0 preparation, 1 exploring, 2 exploration finished, 3 results.
// Steps of a port (Paso): 0 start, 1 next port, 2 first modem command sent,
// 3 modem command again, 4 "AT" sent, 5 KLD scan, 6 TORVA probe sent,
// 7 TORVA more-time frame awaited, 8 TORVA presence frame awaited, 9 summary.

#include "HallazgosAsistente.h"
#include "TemporizadorEnlace.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <memory>
#include <optional>

class LineaSerie;

class ExploracionPuertos : public QObject
{
    Q_OBJECT
public:
    // What was found on a port.
    enum Estado : int {
        NoAbierto = 0, // could not be opened, or not tried
        Desenchufado,  // opened, CTS low: nothing plugged in
        Desconocido,   // plugged in, nothing recognised
        Modem,         // a Hayes modem
        GruposKLD,     // one or more KLD scale groups
        GruposTorva,   // one or more TORVA scale groups
    };

    static constexpr int Puertos = 4;
    // Highest group address probed.
    static constexpr int DireccionMaxima = 20;
    static constexpr int IntervaloDispatch = 50;
    static constexpr int EsperaModem = 1000;
    static constexpr int EsperaRespuesta = 500;
    // Ticks of `dispatch` between two changes of a blinking picture.
    static constexpr int TicksParpadeo = 5;
    // The probes' record code (KLD) and commands (TORVA).
    static constexpr int CodigoSondeo = 570;
    static constexpr int ComandoSondeo = 72;
    static constexpr int ComandoACK = 6;
    static constexpr int ComandoEspera = 8;
    static constexpr int ComandoPresentes = 7;

    static const QByteArray InicioModem; // "AT&FE0V0Q0Y1L3"

    // In use: the real serial port and Qt timers.
    explicit ExploracionPuertos(QObject *parent = nullptr);
    ExploracionPuertos(std::unique_ptr<LineaSerie> Comm,
                       std::unique_ptr<TemporizadorEnlace> dispatch,
                       std::unique_ptr<TemporizadorEnlace> tim,
                       QObject *parent = nullptr);
    ~ExploracionPuertos() override;

    // Who draws and sums up the findings (not owned; may be none).
    void setHallazgos(HallazgosAsistente *h) { m_hallazgos = h; }
    HallazgosAsistente *Hallazgos() const { return m_hallazgos; }

    // Sets the phase: 0 stops the exploration and closes the port, 1 clears
    // the drawing and starts from the first port at the next `dispatch`
    // tick, 2 and 3 stop and close. Raises faseFijada.
    void FijarFase(int f);
    int Fase() const { return m_fase; }
    int Paso() const { return m_paso; }
    int PuertoActual() const { return m_puertoActual; }
    int Direccion() const { return m_direccion; }
    int Secuencia() const { return m_secuencia; }
    bool Resultado() const { return m_resultado; }
    const QByteArray &Recibido() const { return m_recibido; }

    // Findings of port p (1 to 4): its state, the presence list of each group
    // found, and each group's address in the same order.
    int EstadoPuerto(int p) const { return m_puertos[idx(p)].estado; }
    const QList<QList<bool>> &GruposPuerto(int p) const { return m_puertos[idx(p)].grupos; }
    const QList<int> &DireccionesPuerto(int p) const { return m_puertos[idx(p)].direcciones; }

    LineaSerie &Comm() { return *m_comm; }
    TemporizadorEnlace &dispatch() { return *m_dispatch; }
    TemporizadorEnlace &tim() { return *m_tim; }

    // --- Frames and answers -----------------------------------------------
    // The KLD probe: STX, sequence (advanced first: 0 after 99), address
    // character, device number, record code, check, ETX.
    static QByteArray TramaKLD(int direccion, int &secuencia, int bz, int tk);
    // A TORVA frame from DireccionPC without data (sequence advanced first,
    // modulo 256).
    static QByteArray TramaTORVA(int destino, int &secuencia, int comando);

    struct RespuestaKLD
    {
        int direccion = 0;
        int codigo = 0;
        QByteArray dat;
    };
    // An answer to the probe: ACK, STX, two digits, an address character
    // ("V", "1"-"9", "A"-"Z"), "00", three digits, data, two check digits,
    // ETX, with the right check. Nothing when it is not one.
    static std::optional<RespuestaKLD> LeerRespuestaKLD(const QByteArray &respuesta);

    struct RespuestaTORVA
    {
        int origen = 0;
        int comando = 0;
        QByteArray dat;
    };
    // STX, eight upper-case hex digits, data, ETX, two hex digits, CR, whose
    // fields and data sum to a multiple of 256.
    static std::optional<RespuestaTORVA> LeerRespuestaTORVA(const QByteArray &respuesta);

    // True for "1", false for any other character, in order.
    static QList<bool> ListaPresentes(const QByteArray &marcas);

    // Whether the answer is the one the current step waits for; its address
    // and presence list when it carries them.
    bool RespuestaValida(const QByteArray &respuesta, int &direccion, QList<bool> &presentes) const;

signals:
    void faseFijada(int fase);
    // The summary at the end of the exploration.
    void resumida(const QString &resumen, const QString &consecuencia, bool resultado);

private:
    struct Puerto
    {
        int estado = NoAbierto;
        QList<QList<bool>> grupos;
        QList<int> direcciones;
    };
    static std::size_t idx(int p) { return std::size_t(p - 1); }
    Puerto &actual() { return m_puertos[idx(m_puertoActual)]; }

    void dispatch_Timer();
    void tim_Timer();
    void Comm_OnComm();

    void ExplorarPuerto(int p);
    void cerrarPuerto();
    // Discards pending input and forgets what was received.
    void limpiar();
    void enviar(const QByteArray &bytes);
    void esperar(int ms);
    // The port ends in state e with no group.
    void terminarPuerto(int e);
    void parpadear(HallazgosAsistente::Imagen imagen);
    void sondearKLD();
    void sondearTORVA();
    void grupoEncontrado(int estado, const QList<bool> &presentes);
    // Recibido up to and including the first `fin` (tim stopped), or
    // nothing while there is none.
    QByteArray respuestaCompleta(char fin);
    void recibidoModem();
    void recibidoKLD();
    void recibidoTORVA();

    std::unique_ptr<LineaSerie> m_comm;
    std::unique_ptr<TemporizadorEnlace> m_dispatch;
    std::unique_ptr<TemporizadorEnlace> m_tim;
    HallazgosAsistente *m_hallazgos = nullptr;

    int m_fase = 0;
    int m_paso = 0;
    int m_puertoActual = 0;
    int m_direccion = 0;
    int m_secuencia = 0;
    int m_parpadeo = 0;
    bool m_resultado = false;
    QByteArray m_recibido;
    std::array<Puerto, Puertos> m_puertos;
};
