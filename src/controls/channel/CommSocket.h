#pragma once
// CommSocket, the channel control: one instance carries one communication
// channel to a device over a direct serial line, a Hayes modem that dials
// NumTelefono, or a TCP connection to a serial device server (Host and Port
// set). Its host sets the properties, calls Conectar, exchanges text with
// Enviar and the Recepcion event, and ends with Desconectar. Results come
// only through the four events and the read-only Estado and Error; no method
// fails because of the channel's state.
//
// Inside, one state machine (the step Paso) runs every connection on the
// control's own one-shot timer.

#include "LineaSerie.h"
#include "NodraxGlobal.h"
#include "Temporizador.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QTcpSocket;

class NODRAX_EXPORT CommSocket : public QObject
{
    Q_OBJECT
public:
    // State of the channel.
    enum sckEstado : qint32 {
        sckFETO = 0,       // defined, never set
        sckCERRADO = 1,    // closed; Conectar may start
        sckABRIENDO = 2,   // opening the port or connection, checking the line
        sckINICIANDO = 3,  // initialising the modem
        sckCONECTANDO = 4, // dialling, or waiting for the device server
        sckCONECTADO = 5,  // connected; data flows
        sckCAIDO = 6,      // dropped, or the modem did not confirm the hang-up
        sckDESCONECTANDO = 7,
    };
    Q_ENUM(sckEstado)

    // Reason of the last failure.
    enum sckError : qint32 {
        sckOK = 0,
        sckCANALNODISPONIBLE = 1,
        sckNOHAYLINEA = 2,
        sckINIMODEM = 3,
        sckTMOUTDIAL = 4,
        sckOCUPADO = 5,
        sckNOHAYTONO = 6,
        sckNORESPUESTA = 7,
        sckABORTADO = 8,
        sckALCOLGAR = 9,
        sckCOMANDONOPREVISTO = 10,
        sckCAIDAPORTADORA = 11,
        sckPUERTOCERRADO = 12, // the device server refused the TCP connection: nothing listens
    };
    Q_ENUM(sckError)

    // Steps of the state machine. The numbers are the ones traces show.
    enum class PasoMaquina : int {
        Reposo = 0,            // idle (closed)
        Abriendo = 1,          // the transport did not open
        ComprobandoLinea = 2,  // sampling the line signals (serial, modem)
        Iniciando = 3,         // a modem initialisation command was sent
        Marcando = 4,          // dialling (modem)
        ConectandoSocket = 5,  // the socket is connecting (TCP)
        EsperandoServidor = 6, // waiting for the device server's reply (TCP)
        PausaRemarcado = 7,    // pause before redialling (modem)
        Asentando = 8,         // settling after the connection (modem, TCP)
        Abortando = 9,
        Conectado = 10,
        EntregaForzada = 11, // delivery forced by ForzarEvento
        Caido = 12,          // the connection dropped
        GuardaEscape = 13,   // hang-up: guard time before the escape (modem)
        EscapeEnviado = 14,  // hang-up: "+++" sent (modem)
        ColgandoATH = 15,    // hang-up: "ATH" sent (modem)
        Cerrando = 16,
    };

    // Defaults of the properties.
    static constexpr qint16 DefCanal = 1;
    static constexpr const char *DefSettings = "9600,N,8,1";
    static constexpr const char *DefInicializacion =
        "AT&FE0V0Q0L3||AT&FE0V0Q0L3|0[Cr]|AT&C1||AT&D2||AT&A0|";
    static constexpr const char *DefDial = "ATDT";
    static constexpr qint16 DefIntentos = 4;
    static constexpr qint16 DefTmOutMdm = 1000;
    static constexpr qint16 DefTmOutCnx = 40;
    static constexpr qint16 DefTmOutHang = 10;
    static constexpr qint16 DefMskDTRRTS = 1;
    // Serial port numbers the control accepts.
    static constexpr qint16 CanalMinimo = 1;
    static constexpr qint16 CanalMaximo = 255;

    // How long a device server's line settles after its "OK", ms; what
    // arrives meanwhile is dropped. Test benches shorten it.
    static int EsperaAsentado;

    // The receive buffer never grows past this: text that the host leaves
    // unconsumed beyond it ends the connection as a drop.
    static constexpr qsizetype TamMaxRecibido = 1024 * 1024;

    explicit CommSocket(QObject *parent = nullptr);
    // With the serial line and the timer given (tests: a fake line, a
    // manually stepped clock). The control owns both.
    CommSocket(std::unique_ptr<LineaSerie> linea,
               std::unique_ptr<Temporizador> temporizador,
               QObject *parent = nullptr);
    ~CommSocket() override;

    // --- Properties ---------------------------------------------------------
    // Serial port number (CanalMinimo..CanalMaximo); for a TCP channel, the
    // device server's channel. Refused (false, nothing changes) when out of
    // range, or when another number is written while the port is open.
    qint16 Canal() const { return m_Canal; }
    bool setCanal(qint16 valor);

    // Serial settings text "9600,N,8,1". Refused (false) when malformed or when
    // the open port rejects them. For a TCP channel it goes in the set-up line.
    QString Settings() const { return m_Settings; }
    bool setSettings(const QString &valor);

    QString Host() const { return m_Host; }
    void setHost(const QString &valor);

    // TCP port of the device server; the channel is TCP exactly when Host is
    // not empty and Port is above 0.
    qint16 Port() const { return m_Port; }
    void setPort(qint16 valor);

    // Modem initialisation: command|answer|command|answer..., with "[Cr]",
    // "[Lf]" and "[CrLf]" for CR, LF and CR LF; an empty answer only waits.
    QString Inicializacion() const;
    void setInicializacion(const QString &valor);

    QString NumTelefono() const { return m_NumTelefono; }
    void setNumTelefono(const QString &valor);

    QString Dial() const { return m_Dial; }
    void setDial(const QString &valor);

    qint16 Intentos() const { return m_Intentos; }
    void setIntentos(qint16 valor);

    // Milliseconds for each modem answer and for the device server's reply.
    qint16 TmOutMdm() const { return m_TmOutMdm; }
    void setTmOutMdm(qint16 valor);

    // Seconds for the modem's result after dialling; also the bound of a TCP
    // connection attempt.
    qint16 TmOutCnx() const { return m_TmOutCnx; }
    void setTmOutCnx(qint16 valor);

    // Seconds for the modem's answer to the hang-up command.
    qint16 TmOutHang() const { return m_TmOutHang; }
    void setTmOutHang(qint16 valor);

    // Line signals required before the line is used: 1 CTS, 2 DSR, 3 both.
    qint16 MskDTRRTS() const { return m_MskDTRRTS; }
    void setMskDTRRTS(qint16 valor);

    sckEstado Estado() const { return m_Estado; }

    sckError Error() const { return m_Error; }

    // The parsed initialisation pairs (both empty when there are none).
    const QStringList &Comandos() const { return m_Comandos; }
    const QStringList &Respuestas() const { return m_Respuestas; }

    // --- Saving with the host ------------------------------------------------
    // Writes the properties that differ from their defaults, under their names.
    void WriteProperties(QVariantMap &bolsa) const;
    // Reads every property (its default when absent) through its setter, in
    // the saving order, so Inicializacion is parsed and the port checked.
    void ReadProperties(const QVariantMap &bolsa);

    // --- Methods ------------------------------------------------------------
    void Conectar();
    void Desconectar();
    void Enviar(const QByteArray &tx);
    void Flush();
    void ForzarEvento();

    // The step of the state machine (for diagnosis and tests).
    PasoMaquina Paso() const { return m_Paso; }

signals:
    // End of every connection attempt: (sckCONECTADO, sckOK) or (sckCERRADO, reason).
    void Conexion(CommSocket::sckEstado est, CommSocket::sckError err);
    // End of the disconnection of an established connection.
    void Desconexion(CommSocket::sckEstado est, CommSocket::sckError err);
    // A new state, or a new attempt (intento is the attempt counter).
    void CambioEstado(CommSocket::sckEstado est, qint16 intento);
    // Received text while connected. rx is the receive buffer itself: the
    // handler removes what it consumed, the rest is delivered again, followed
    // by what arrives later.
    void Recepcion(QByteArray &rx);
    // A property was written, so the host saves it.
    void PropertyChanged(const QString &nombre);

private:
    void iniciar();
    // Stores a plain property's value and tells the host.
    template<typename T> void poner(T &campo, const T &valor, const char *nombre);
    bool EsTCP() const;
    bool EsModem() const;
    void irA(PasoMaquina paso);
    void temporizar(int ms);
    void pararTimer();

    // Raise an event; false when a handler moved the machine on (or deleted the
    // control), so the caller must not go on with its step.
    template<typename Emitir> bool sigueTras(Emitir emitir);
    bool avisarCambio(sckEstado est, qint16 intento);
    bool avisarConexion(sckEstado est, sckError err);
    bool avisarDesconexion(sckEstado est, sckError err);
    bool avisarRecepcion();
    void Entregar();

    // Shared operations.
    void CerrarTodo();
    void Fallo(sckError err);
    void FinDesconexion();
    void Conectado();
    void Caida();
    bool AbrirPuerto();
    bool LineaPreparada() const;

    // Stimuli.
    void alTick();
    void alLlegarSerie();
    void alCambiarCD();
    void alPerderLinea();
    // Appends received text, keeping the buffer bounded; false when it overflowed.
    bool acumular(const QByteArray &datos);
    void TratarDatos();

    void InicioSerie();
    void ComprobarLinea();

    // Modem (dialling and hang-up).
    void Ajustar8N1();
    void RestaurarSettings();
    void IniciarModem();
    void EnviarComando();
    void EnviarATE0V0();
    QString RespuestaEsperada() const;
    void SiguienteComando();
    void Marcar();
    void TickInicio();
    void DatosInicio();
    void TickMarcado();
    void DatosMarcado();
    void Escapar();
    void DatosEscape();
    void EscapeFallido();
    void DatosColgado();
    void TickColgado();
    void FalloAlColgar(sckEstado est);
    void RevisarPortadora();
    void escribirSerie(const QByteArray &datos);

    // TCP channel.
    void prepararSocket();
    void InicioTCP();
    void alConectarSocket();
    void alLlegarSocket();
    void alCaerSocket();
    void cerrarSocket();
    bool socketConectado() const;

    // Properties kept in the control (Canal and Settings reach the line).
    qint16 m_Canal = DefCanal;
    QString m_Settings;
    AjustesSerie m_ajustes;
    QString m_Host;
    qint16 m_Port = 0;
    QString m_NumTelefono;
    QString m_Dial;
    qint16 m_Intentos = DefIntentos;
    qint16 m_TmOutMdm = DefTmOutMdm;
    qint16 m_TmOutCnx = DefTmOutCnx;
    qint16 m_TmOutHang = DefTmOutHang;
    qint16 m_MskDTRRTS = DefMskDTRRTS;

    // State machine.
    sckEstado m_Estado = sckCERRADO;
    sckError m_Error = sckOK;
    PasoMaquina m_Paso = PasoMaquina::Reposo;
    // Counts every move of the machine, so an event's raiser can tell that a
    // handler moved it on.
    quint64 m_movidas = 0;
    int m_IxComando = 0;
    qint16 m_NumIntento = 0;
    qint16 m_Cuenta = 0;
    bool m_LineaOK = false;
    bool m_PortadoraVista = false;
    QStringList m_Comandos;
    QStringList m_Respuestas;
    QByteArray m_Recibido;
    QString m_SettingsGuardados;
    // The settings were switched to 8N1 and SettingsGuardados holds the
    // host's: saved once per dialogue, restored when the line is used again.
    bool m_en8N1 = false;

    std::unique_ptr<LineaSerie> m_linea;
    std::unique_ptr<Temporizador> m_tim;
    std::unique_ptr<QTcpSocket> m_socket;
};
