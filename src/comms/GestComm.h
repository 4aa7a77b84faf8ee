#pragma once
// The communication manager without its window: the queue of transfer
// tasks, the 500 ms scheduler with its retries, the channels and their links,
// and the conversation each task holds over its link. The window `gestcomm`
// owns one of these, shows its queue (`s_espe`, the model) and its channels,
// and drives it with the user's buttons; the automatic processes and the
// other windows reach it through GestCommIf.
//
// Everything runs on the program's one thread: the tick, the callers and the
// links' callbacks (AmoEnlace) take turns. No error leaves a callback.

#include "AmoEnlace.h"
#include "GestCommIf.h"
#include "InformeRecibido.h"
#include "ModeloTareas.h"
#include "RegistrosCaja.h"
#include "RegistrosPLU.h"
#include "RegistrosTotales.h"
#include "TareaCom.h"
#include "TemporizadorEnlace.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class combzIP;

class GestComm : public QObject, public GestCommIf, public AmoEnlace
{
    Q_OBJECT
public:
    // The code a task ends with when the database failed under it.
    static constexpr int ErrorBaseDatos = 32;
    // The code a PLU task ends with when some PLU could not be put in its
    // record (a value wider than its field): the others went, that one stays
    // pending.
    static constexpr int ErrorPLUNoCabe = 33;
    // The scheduler's tick, ms.
    static constexpr int Intervalo = 500;

    // Loads the manager: channels reset, automatic mode, the session shown.
    // tim is the tick's timer (a stepped one in tests; a QTimer by default).
    explicit GestComm(std::unique_ptr<TemporizadorEnlace> tim = nullptr, QObject *parent = nullptr);
    ~GestComm() override;

    // Makes GestCommIf::PorDefecto() create a manager when none is loaded.
    static void Instalar();

    // --- GestCommIf ---------------------------------------------------------
    bool Cargado() const override { return m_cargado; }
    void Descargar() override;
    void Mostrar(QWidget *w) override;
    void NuevaTarea(int dno,
                    int &res,
                    const QVariant &toos,
                    const QVariant &dd,
                    const QVariant &ht,
                    int task) override;
    using GestCommIf::NuevaTarea;
    void TerminaCuandoPuedas() override;
    void LaSesion(const QVariant &mem, int ss) override;
    void CambioAModo(bool autom) override;
    void VigilaProcesos(int mxmo, bool borr, VigilanteIf *w) override;
    int CuantosQuedan(int &v, int &m) override;
    void terminator() override;
    void CanalesCambiados() override;

    // --- Link callbacks (AmoEnlace) -----------------------------------------
    void Abrir_Evento(int c, int res) override;
    void Cerrar_Evento(int c, int res) override;
    void EnvioKLD_Evento(int c,
                         std::optional<int> bz,
                         std::optional<int> tk,
                         std::optional<QByteArray> dat,
                         int res) override;
    void ReciboKLD_Evento(int c,
                          std::optional<int> bz,
                          std::optional<int> tk,
                          std::optional<QByteArray> dat,
                          int res) override;
    void EnvioTVO_Evento(int c, int res) override;
    void
    ReciboTVO_Evento(int c, std::optional<int> tk, std::optional<QByteArray> dat, int res) override;
    void CD_Evento(int c, bool cd);

    // --- Queue ----------------------------------------------------------------
    // Appends a task of kind for group dno; ok (true on entry) becomes false
    // when none can be made.
    void CrearTarea(
        int kind, int dno, bool &ok, const QVariant &toos, const QVariant &dd, const QVariant &ht);
    // Whether a reception of kind may run for group dno in this session.
    bool SesionPermite(int dno, int kind);
    void QuitarTarea(int i);
    void PonerEstado(int i, EstadoDeTarea estado);
    void PonerCelda(const QString &valor, int fila, int columna);
    static void QuitarIzquierda(QString &s, int n);
    static void AjustarCeros(const QString &s, int n, QString &resultado);

    // --- Scheduler --------------------------------------------------------------
    // One tick of Timer1 (the stepped timer calls it, or tests directly).
    void Tick();
    void Planificar();
    void Reintentar(int &i);

    // --- Launching and control -------------------------------------------------
    void LanzarTarea(int i);
    void AsignarCanal(int i, int k);
    void AbrirCanal(int tpo, int can, qint32 prf, const QString &tel, int &res);
    void IniciarCanal(int k);
    void IniciarCanales();
    void DetenerTarea(int i);
    void PausarTarea(int i);
    void AbortarTarea(int i);

    // --- What the window shows ----------------------------------------------------
    const std::vector<TareaCom> &Tareas() const { return m_tareas; }
    int NumTareas() const { return int(m_tareas.size()); }
    const QList<UsoCanal> &UsoCanales() const { return m_canales; }
    ModeloTareas &s_espe() { return m_modelo; }
    // The destination and task labels of each channel's panel.
    QString telef(int k) const { return m_telef.value(k); }
    QString lbtar(int k) const { return m_lbtar.value(k); }
    bool ModoAuto() const { return m_modoAuto; }
    bool HayVigilante() const { return m_hayVigilante; }
    VigilanteIf *Vigilante() const { return m_vigilante; }
    const QList<int> &GruposConError() const { return m_gruposConError; }
    bool CerrarAlAcabar() const { return m_cerrarAlAcabar; }
    // Some task is at work: connecting, transferring or held (states 1, 3,
    // 7). The manager refuses to close while one is.
    bool TareasEnCurso() const;
    // Some task still has work to do: waiting, connecting, to be retried,
    // transferring, interrupted or held (states 0, 1, 2, 3, 6, 7). A manager
    // told to end when it can (TerminaCuandoPuedas) waits for them.
    bool TareasPendientes() const;
    // Task i waits for a channel that no channel setting provides (a group
    // on a modem or TCP/IP while no channel is set to it, a serial group
    // whose channel is not a serial one, an unknown connection kind).
    bool SinCanal(int i) const;
    // The selected task (the grid's selected row - 1), kept by the window.
    int TareaSel = -1;
    int IndiceTarea(qint32 id) const;

    // The last task number given; it carries on over new managers.
    static qint32 UltimoId;

signals:
    // A task was queued in row fila (the window shows it in manual mode).
    void tareaAnadida(int fila);
    // The queue became empty or not (the inbox menu follows it).
    void colaVacia(bool vacia);
    // The pictures of channel k are to be redrawn; comprobar asks the link
    // whether a modem line is up.
    void iconosCanal(int k, bool comprobar);
    // The session menus and the inbox picture are to be refreshed.
    void sesionCambiada();
    void modoCambiado(bool autom);
    // Mostrar: the window is to be shown, owned by w.
    void mostrarse(QWidget *w);
    // The window is to hide while its links close.
    void ocultarse();
    // The manager has unloaded (Cargado is false).
    void descargado();

private:
    // Conversation
    void SeleccionarDatos(int i);
    void SiguienteTrama(int i, int c);
    bool TareaAcabada(int i);
    void FinTarea(int i, int c, bool Completa);
    void CerrarDatosTarea(int i);
    void LiberarDatos(TareaCom &t);
    void LiberarCanal(int c);
    void FalloApertura(int res, int c, int i);
    bool CanalesLibres() const;
    void cerrarEnlaces();
    void ContarAvance(int i);
    void MostrarProgreso(int i);
    void AvanzarPaso(int i);
    void ConversacionKLD(int i, int c);
    combzIP *EmpezarPaso(int i, int c);
    void FalloTransfer(int i, int c, int res);
    int tareaDeResultado(int c, int res);
    void retenerOSeguir(int i, int c);
    void tramaBuena(int i);
    bool retener(int i);
    void abrirParaTarea(int i, int k, const QString &tel);
    int canalParaDestino(const TareaCom &t) const;
    bool reintentosAgotados(const TareaCom &t) const;

    // Parts of the conversation that come with the records of each kind.
    void ConversacionTVO(int i, int c);
    void ConversacionCajas(int i, int c);
    void DecodificarKLD(int i, int bz, int tk, const QByteArray &dat);
    void DecodificarTVO(int i, int bz, int tk, const QByteArray &dat);
    void DecodificarCaja(int i, int bz, int tk, const QByteArray &dat);
    bool FinDatosCaja(int tk, const QByteArray &dat);
    bool FinListaEquipos(int i);
    void PrepararDatosTarea(int i);
    void SeleccionarOfertas(int i);
    void PrepararTeclado(int i);
    void PrepararCabecera(int i);
    void PrepararConfiguracion(int i);
    void AbrirDocumento(int i, bool EsPedido);

    // Scale groups of type 2 (TORVA).
    void AvanzarPasoTVO(int i);
    void ReiniciarTVO(int i);
    void GuardarTotalesTVO(int i, const QByteArray &dat);
    std::optional<qint32> CodigoOperador(int i, int n) const;
    // Received orders and inventories.
    void TramaDocumento(int i, combzIP &e);
    void LineasDocumentoKLD(int i, const QByteArray &dat);
    void LineasPedidoTVO(int i, const QByteArray &dat);
    void SoltarDocumento(TareaCom &t);

    // The keyboard, header, configuration and label records of a scale
    // group: the record of the current step, and the move to the next one.
    void TramaTeclado(int i, combzIP &e);
    void TramaCabecera(int i, combzIP &e);
    void TramaConfigGrupo(int i, combzIP &e);
    void TramaConfigBalanza(int i, combzIP &e);
    void TramaEtiquetas(int i, combzIP &e);
    void AvanzarTeclado(int i);
    void AvanzarCabecera(int i);
    void AvanzarConfigGrupo(int i);
    void AvanzarConfigBalanza(int i);
    void AvanzarEtiquetas(int i);
    // The first keyboard line of the current scale row.
    void EmpezarTeclado(int i);
    // Reads the next line of the current scale's ticket header.
    void SiguienteLineaCabecera(int i);
    // The labels of the current scale row are sent: on to the next one.
    void SiguienteBalanzaEtiquetas(int i);
    // The device a task is serving, as the grid shows it.
    QString TextoEquipo(int i) const;
    // PLUs, prices only, offers and the changed-PLU marks (kinds 1, 11, 24).
    void ConversacionPLU(int i, int c, combzIP &e);
    void AvanzarPasoPLU(int i);
    void SiguientePLUCambiado(int i);
    void LeerMarcasCross(int i);
    void AbrirBorradosCross(int i);
    void PasarABorrados(int i);
    std::optional<QByteArray> RegistroDeFila(int i);
    std::optional<PreciosRegistro> PreciosPLU(int i, const PLU &plu);
    void AplicarOferta(int i);
    void AnotarCross(int i);
    void DecodificarPLU(int i, const QByteArray &dat);
    bool AcabarConPLUsPendientes(int i, int c);
    // Totals receptions of KLD groups (kinds 16 to 21), and the row store
    // every totals decoder shares: it marks the task as having received.
    void TramaTotalesKLD(int i, combzIP &e);
    void AvanzarTotalesKLD(int i);
    void DecodificarTotalesKLD(int i, const QByteArray &dat);
    bool RespuestaTotalesKLD(int i, std::optional<int> tk, const QByteArray &dat) const;
    void GuardarTotal(int i, const RegistrosTotales::FilaTotal &f);
    void GuardarFilasTotales(int i);
    // The rows each reception (by task number) has received and not yet
    // written: one write per row would wait for the disk each time, so they
    // go in batches, and the last one when the task ends.
    std::map<qint32, std::vector<RegistrosTotales::FilaTotal>> m_filasTotales;
    // Cash-register groups: the move to the next step, and what each task
    // holds of the report the register being served is sending. A report
    // goes in whole when its end record arrives; one the register starts
    // again (the request went out anew) drops what it had gathered.
    void AvanzarPasoCajas(int i);
    void DecodificarTotalesCaja(int i, int tk, const QByteArray &dat);
    struct ReporteCaja
    {
        std::vector<RegistrosTotales::FilaTotal> filas;
        int envios = 0; // transmissions of its request when the report began
        std::optional<std::vector<RegistrosCaja::BarrasPLU>> barras;
        bool siguienteEquipo = false; // the next request goes to the next register
    };
    std::map<qint32, ReporteCaja> m_reportesCaja;
    // The records of a register's report to take now that dat arrived.
    QList<QByteArray> TomarRegistroCaja(int i, const QByteArray &dat);
    // The report of each reception's current request (by task number), so
    // that a second copy of it is not stored (TORVA and cash registers).
    std::map<qint32, InformeRecibido> m_informes;
    // What the acknowledgements did to the marks and the offers, written in
    // batches: one write per acknowledgement would wait for the disk each
    // time. Written when many gathered, a moment after the first, and
    // whenever a task stops transferring or lets go of its data.
    struct MarcaPLU
    {
        enum Accion { Retenida, SinMarca, OfertaBorrada, OfertaNoEnviada, OfertaEnviada };
        Accion accion;
        int grupo;
        int seccion;
        qint32 plu;
        // OfertaEnviada: the prices the scale got.
        PreciosRegistro precios{};
    };
    void AnotarMarca(MarcaPLU::Accion accion,
                     int grupo,
                     int seccion,
                     qint32 plu,
                     const PreciosRegistro &precios = {});
    void ProgramarMarcas();
    void GuardarMarcas();
    std::vector<MarcaPLU> m_marcasPLU;
    bool m_marcasProgramadas = false;

    // While another component's transaction lets events run (a
    // TransaccionLarga), whatever the manager wrote would join it and go
    // with its rollback: the links' callbacks wait here, in order, the tick
    // does nothing, and both go on at the first tick after it ended.
    bool Aplazar(std::function<void()> evento);
    bool ReanudarAplazados();
    std::deque<std::function<void()>> m_aplazados;

    // Helpers
    combzIP *enlace(int c) const;
    void cerrarEnlace(int c);
    void ponerCanal(int c, EstadoDeCanal e, bool comprobar = false);
    int tareaDeCanal(int c) const;
    bool canalValido(int c) const { return c >= 0 && c < m_canales.size(); }
    bool esRecepcion(int kind) const;
    void protegido(int i, int c, const std::function<void()> &trabajo);
    void descargarse();

    std::unique_ptr<TemporizadorEnlace> m_tim;
    std::vector<TareaCom> m_tareas;
    QList<UsoCanal> m_canales;
    QStringList m_telef;
    QStringList m_lbtar;
    ModeloTareas m_modelo;
    bool m_cargado = false;
    bool m_modoAuto = false;
    bool m_cerrarAlAcabar = false;
    VigilanteIf *m_vigilante = nullptr;
    int m_maxReintentos = 0;
    bool m_borrarFallidas = false;
    QList<int> m_gruposConError;
    bool m_hayVigilante = false;
    bool m_propio = false; // made by the default instance: deletes itself when unloaded
};
