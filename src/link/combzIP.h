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
// Link kinds (AbiertoPara): 0 not open (or opening), 1 manager with KLD
// frames, 2 manager with TORVA frames, 3 capture window, 4 one link shared by
// the manager (as 1) and a capture window (as 3).
//
// A link frees itself: after a failed open or a disconnection it leaves its
// slot of Enlaces and, 10 ms later, unloads and is deleted. AbrirEnlace on a
// link still in those 10 ms finishes the unload at once and loads it anew;
// owners otherwise take a new link for a new open.

#include "AmoEnlace.h"
#include "Portador.h"
#include "TemporizadorEnlace.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class combzIP : public QObject
{
    Q_OBJECT
public:
    // Link error codes passed to the owners and returned by AbrirEnlace.
    enum Codigo {
        Correcto = 0,
        PuertoOcupado = 4,
        SinRespuestaTVO = 6,
        TramaTVOSinConfirmar = 8,
        FalloModem = 10,   // initialisation failed, or an unexpected answer to the dial
        SinContestar = 11, // dial time-out, no dial tone or no answer
        LineaOcupada = 12,
        Interrumpida = 13,
        TipoIncorrecto = 15,
        TramaKLDSinACK = 16,
        TramaKLDSinRespuesta = 17,
        SinSenales = 18, // CTS or DSR missing
        Rechazada = 19,
        ErrorDesconexion = 20,
        // What the connector reports of its links.
        PuertoTCPCerrado = 23,
        EnlaceDesconocido = 24,
        SinModem = 25,
        HostDesconocido = 26,
        EnlaceEnUso = 27,
        EquipoDesconocido = 28,
        PortadoraPerdida = 29,
        ConexionTCPCaida = 30,
        DesconexionIncompleta = 31,
        // Any other error of the channel or the connector.
        ErrorCanal = 200,
    };

    explicit combzIP(QObject *parent = nullptr);
    // Tests and the channel binding give the carrier maker and the timer.
    combzIP(CreadorPortador creador,
            std::unique_ptr<TemporizadorEnlace> tim,
            QObject *parent = nullptr);
    ~combzIP() override;

    // Opens the link of kind `tpo` on channel index `can` for `amo`, or makes
    // an open link of the other owner shared. Returns 0 when the open is under
    // way (Abrir_Evento follows) or a link error code at once.
    int AbrirEnlace(int tpo, int can, qint32 prf, const QString &tel, AmoEnlace *amo);
    // Closes the link; on a shared link releases one owner (3 the capture
    // window, anything else the manager). The outcome comes as Cerrar_Evento.
    int CerrarEnlace(int tpo = 0);
    bool EnlaceCerrado() const;
    // One record to device address `dno` (KLD) or to destination `dno` with
    // sub-address `bz` (TORVA).
    int EnviarDefinitivo(int dno, int bz, int tk, const QByteArray &dat);
    // One record: KLD device number `bz` at address 0, or TORVA destination
    // `bz`, command `tk`.
    int Enviar(int bz, int tk, const QByteArray &dat);
    // As Enviar on KLD links, then waits for any number of records.
    int Pedir(int bz, int tk, const QByteArray &dat);
    void Descargar();
    // Answer time-out in ms. Negative on a KLD link: the ACK alone completes
    // a send.
    void setTimeOut(qint32 ms);
    int RxTORVA(int addr);
    int RxKLD(int addr, int tkn);
    // The line is up: a modem's carrier; a device server's connection until
    // it reports it dropped; always on other channels.
    bool Portadora() const;
    // The link name when there is one, else the channel number (index + 1).
    QVariant Acceso() const;
    int AbiertoPara() const;

    // Link state 0-12, for diagnosis and tests.
    int estado() const { return estado_; }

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
    void alCambiarEstado(int est, int intento);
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
    void enviarKLD(int dno, int bz, int tk, const QByteArray &dat);
    void transmitirKLD();
    void enviarTVO(int destino, int subdireccion, int tk, const QByteArray &dat);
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

    int estado_ = 0;
    int estadoGuardado = 0;
    int esperaKLD = 0; // 0 after Enviar (one answer), 1 after Pedir (records)
    Amo AmoCom;
    Amo AmoCaptura;
    int tipoPendiente = 0;
    int tipo = 0;
    int canal = 0; // channel index given to AbrirEnlace, passed back as c
    int numCanal = 0;
    QString nombreEnlace;
    bool portadora = false;
    bool caido = false; // the device server reported its connection dropped
    int contador = 0;
    int ultimaRecibida = -1;
    int intentos = 0;
    QByteArray cuerpo; // KLD body or TORVA payload of the current frame
    int direccion = 0; // KLD address or TORVA destination of the current frame
    int esperado = 0;  // record code that decides the KLD field layout
    qint64 restante = 0;
    qint64 restanteGuardado = 0;
    int intervaloGuardado = 0;
    bool activoGuardado = false;
    qint64 tiempoRespuesta = 0;
    // Last on-line transaction frame taken from each device, to know a frame
    // the device sends again because our ACK did not reach it.
    QHash<QByteArray, QByteArray> ultimas995;
    bool recibiendo = false;
    bool descargado = false; // unloaded, deletion pending: not to be opened again
};

namespace GLOB740 {
// The open links by link index: 0-3 the four channels, 4 and above connector
// links. Owners put a new combzIP in an empty slot; a link empties its own
// slot when it fails to open or is disconnected.
extern QList<QPointer<combzIP>> Enlaces;
} // namespace GLOB740
