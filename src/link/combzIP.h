#pragma once
// combzIP: one open link to a group of devices, over a channel of the PC or a
// named connector link. It frames its owners' records as KLD or TORVA frames,
// waits for acknowledgements and answers on one timer, sends a frame again
// when its acknowledgement does not come, and reports every outcome to the
// owner through AmoEnlace.
//
// The original program made the link a hidden form only to host the channel
// control and a timer; nothing of it is ever shown, so here it is a QObject
// that owns its carrier and its timer.
//
// A link frees itself: after a failed open or a disconnection it leaves its
// slot of Enlaces and, 10 ms later, unloads and is deleted. AbrirEnlace on a
// link still in those 10 ms finishes the unload at once and loads it anew;
// owners otherwise take a new link for a new open.

#include "AmoEnlace.h"
#include "CodigosEnlace.h"
#include "Portador.h"
#include "TemporizadorEnlace.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

// The kind of a link: who owns it and which frames it speaks.
enum class TipoEnlace : int {
    Ninguno = 0,     // not open (or opening)
    GestorKLD = 1,   // the communication manager, KLD frames
    GestorTORVA = 2, // the communication manager, TORVA frames
    Captura = 3,     // an on-line capture window (KLD)
    Compartido = 4,  // one link shared by the manager (as 1) and a capture window (as 3)
};

// The state of a link. The numbers are the ones traces and the manager's task
// states show.
enum class EstadoEnlace : int {
    SinAbrir = 0,           // just loaded, or unloaded
    Libre = 1,              // open and idle
    Uniendose = 2,          // a second owner is joining a shared link
    EsperaACK = 3,          // a KLD frame was sent; waiting for its ACK
    EsperaRespuesta = 4,    // ACK received after Enviar; waiting for the answer
    EsperaRegistros = 5,    // waiting for KLD records after Pedir or RxKLD
    Repeticion = 6,         // the device repeated its last record; ours goes again
    EsperaAcuseTVO = 7,     // a TORVA frame was sent; waiting for its acknowledgement
    EsperaRegistrosTVO = 9, // waiting for TORVA records after RxTORVA
    SoltandoGestor = 10,    // releasing the manager from a shared link
    SoltandoCaptura = 11,   // releasing the capture window from a shared link
    Descargando = 12,       // closed or failed: the link unloads itself
};

// Every frame a link sends and every frame it takes off the line, as debug
// messages (off unless the rule "qt740.link.frames.debug=true" is set).
Q_DECLARE_LOGGING_CATEGORY(lcTramasEnlace)

class combzIP : public QObject
{
    Q_OBJECT
public:
    // The link error codes, also as combzIP::Correcto and so on.
    using enum CodigosEnlace::Codigo;

    explicit combzIP(QObject *parent = nullptr);
    // Tests and the channel binding give the carrier maker and the timer.
    combzIP(CreadorPortador creador,
            std::unique_ptr<TemporizadorEnlace> tim,
            QObject *parent = nullptr);
    ~combzIP() override;

    // Opens the link of kind `tpo` on channel index `can` for `amo`, or makes
    // an open link of the other owner shared. Returns 0 when the open is under
    // way (Abrir_Evento follows) or a link error code at once.
    int AbrirEnlace(TipoEnlace tpo, int can, qint32 prf, const QString &tel, AmoEnlace *amo);
    // Closes the link; on a shared link releases one owner (Captura the
    // capture window, anything else the manager). The outcome comes as
    // Cerrar_Evento.
    int CerrarEnlace(TipoEnlace tpo = TipoEnlace::Ninguno);
    bool EnlaceCerrado() const;
    // One record to device address `dno` (KLD) or to destination `dno` with
    // sub-address `bz` (TORVA).
    int EnviarDefinitivo(int dno, int bz, int tk, const QByteArray &dat);
    // One record: KLD device number `bz` at address 0, or TORVA destination
    // `bz`, command `tk`. Both return 0, or TipoIncorrecto when the kind of the
    // link does not send, or when a TORVA command is not one byte (nothing is
    // sent then).
    int Enviar(int bz, int tk, const QByteArray &dat);
    // As Enviar on KLD links, then waits for any number of records.
    int Pedir(int bz, int tk, const QByteArray &dat);
    // Does nothing: a link unloads itself when it closes or fails to open.
    void Descargar();
    // Answer time-out in ms. Negative on a KLD link: the ACK alone completes
    // a send.
    void setTimeOut(qint32 ms);
    int RxTORVA(int addr);
    int RxKLD(int addr, int tkn);
    // Called by the owner from EnvioKLD_Evento: the record just handed over
    // (already acknowledged) was not the answer awaited, and the wait for the
    // answer goes on, a full answer time-out from now.
    void SeguirEsperando();
    // The line is up: a modem's carrier; a device server's connection, or
    // an open direct line, until it reports it dropped; always on other
    // channels.
    bool Portadora() const;
    // The link name when there is one, else the channel number (index + 1).
    QVariant Acceso() const;
    TipoEnlace AbiertoPara() const;

    // How many times the last KLD record given to Enviar or Pedir went out.
    // A request sent again makes the device start its answer afresh.
    int EnviosTrama() const { return envios; }

    // For diagnosis and tests.
    EstadoEnlace estado() const { return estado_; }

    // After the device repeats its last record, the wait before the link
    // sends its own last frame again, ms (15 s; test benches shorten it).
    static qint64 EsperaRepeticion;

private:
    class Amo
    {
    public:
        void fijar(AmoEnlace *a);
        void limpiar() { fijar(nullptr); }
        AmoEnlace *operator->() const { return amo; }
        explicit operator bool() const;

    private:
        AmoEnlace *amo = nullptr;
        QPointer<QObject> vida; // owners that are QObjects are forgotten when they die
        bool vigilado = false;
    };

    enum class Kld { Nada, Mala, Entregada, Retenida, Repeticion, Captura };

    void cargar();
    void descargar();
    void quitarDeEnlaces();
    void cerrarseDespues();

    void alConectar(int codigo);
    void alDesconectar(int codigo);
    void alCambiarEstado(EstadoPortador est, int intento);
    void alRecibir(QByteArray &rx);
    bool atenderUno(QByteArray &rx);
    void alVencer();
    void expirar();

    void esperar(qint64 ms);
    void arrancar();
    void guardarEstado();
    void reanudarTemporizador();
    void entrarEnRepeticion();

    void flush();
    void transmitir(const QByteArray &trama);
    void anotarRecibida(const QByteArray &trama, const char *como) const;
    void enviarKLD(int dno, int bz, int tk, const QByteArray &dat);
    void transmitirKLD();
    int enviarTVO(int destino, int subdireccion, int tk, const QByteArray &dat);
    void transmitirTVO();
    Kld recepcionKLD(QByteArray &rx, bool entregar);
    int recepcionTVO(QByteArray &rx, int &comando, QByteArray &dat);
    bool esModem() const;

    void decirAbrir(Amo &amo, int res);
    void decirCerrar(Amo &amo, int res);
    void decirEnvioKLD(int res);

    CreadorPortador creador;
    std::unique_ptr<Portador> sock;
    std::unique_ptr<TemporizadorEnlace> tim;

    EstadoEnlace estado_ = EstadoEnlace::SinAbrir;
    EstadoEnlace estadoGuardado = EstadoEnlace::SinAbrir;
    int esperaKLD = 0; // 0 after Enviar (one answer), 1 after Pedir (records)
    Amo AmoCom;
    Amo AmoCaptura;
    TipoEnlace tipoPendiente = TipoEnlace::Ninguno;
    TipoEnlace tipo = TipoEnlace::Ninguno;
    int canal = 0; // channel index given to AbrirEnlace, passed back as c
    int numCanal = 0;
    QString nombreEnlace;
    bool portadora = false;
    bool caido = false; // the device server or direct line reported a drop
    int contador = 0;
    int ultimaRecibida = -1;
    int intentos = 0;
    int envios = 0;    // transmissions of the current KLD record
    QByteArray cuerpo; // KLD body or TORVA payload of the current frame
    int direccion = 0; // KLD address or TORVA destination of the current frame
    int esperado = 0;  // record code that decides the KLD field layout
    qint64 restante = 0;
    qint64 restanteGuardado = 0;
    int intervaloGuardado = 0;
    bool activoGuardado = false;
    qint64 tiempoRespuesta = 0;
    // The TORVA device asked for more time (command 8): only a frame from it
    // ends or changes that wait.
    bool esperaAmpliada = false;
    // Last on-line transaction frame taken from each device, to know a frame
    // the device sends again because our ACK did not reach it. It is kept
    // per access (channel and link name) beyond this object, since a dropped
    // line deletes the link and the device sends the frame again to the next
    // one; a close the owners asked for, or a link that never dropped,
    // forgets it when it goes.
    QHash<QByteArray, QByteArray> &ultimas995();
    QString claveAcceso;
    bool cierrePedido = false;
    bool conservar995 = false;
    bool recibiendo = false;
    bool descargado = false;       // unloaded, deletion pending: not to be opened again
    bool cerrandoPorCaida = false; // the line dropped under a capture: closing
};

namespace GLOB740 {
// The open links by link index: 0-3 the four channels, 4 and above connector
// links. Owners put a new combzIP in an empty slot; a link empties its own
// slot when it fails to open or is disconnected.
extern QList<QPointer<combzIP>> Enlaces;
} // namespace GLOB740
