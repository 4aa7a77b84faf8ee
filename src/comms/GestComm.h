#pragma once
// The communication manager without its window: the coordinator of the
// queue of transfer tasks (ColaTareas), the 500 ms scheduler with its retries
// (its decisions in PlanComm), the channels and their links, and the driver
// of the conversation each task holds over its link (the data selection in
// SeleccionDatos, each family's records in its ConversacionFamilia, which
// reach the driver through ContextoConversacion). The window `gestcomm`
// owns one of these, shows its queue (`s_espe`, the model) and its channels,
// and drives it with the user's buttons; the automatic processes and the
// other windows reach it through GestCommIf.
//
// Everything runs on the program's one thread: the tick, the callers and the
// links' callbacks (AmoEnlace) take turns. No error leaves a callback.

#include "AmoEnlace.h"
#include "ColaTareas.h"
#include "ConversacionCajas.h"
#include "ConversacionDocumentos.h"
#include "ConversacionFamilia.h"
#include "ConversacionGrupo.h"
#include "ConversacionPLU.h"
#include "ConversacionTVO.h"
#include "ConversacionTotalesKLD.h"
#include "GestCommIf.h"
#include "ModeloTareas.h"
#include "PlanComm.h"
#include "SeleccionDatos.h"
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

class GestComm : public QObject, public GestCommIf, public AmoEnlace, private ContextoConversacion
{
    Q_OBJECT
public:
    // The code a task ends with when the database failed under it.
    static constexpr int ErrorBaseDatos = 32;
    // The code a PLU task ends with when some PLU could not be put in its
    // record (a value wider than its field): the others went, that one stays
    // pending.
    static constexpr int ErrorPLUNoCabe = ConversacionPLU::ErrorPLUNoCabe;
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
    const std::vector<TareaCom> &Tareas() const { return m_cola.Tareas(); }
    int NumTareas() const { return m_cola.Num(); }
    const QList<UsoCanal> &UsoCanales() const { return m_canales; }
    ModeloTareas &s_espe() { return m_cola.Modelo(); }
    // The destination and task labels of each channel's panel.
    QString telef(int k) const { return m_telef.value(k); }
    QString lbtar(int k) const { return m_lbtar.value(k); }
    bool ModoAuto() const { return m_modoAuto; }
    bool HayVigilante() const { return m_plan.HayVigilante(); }
    VigilanteIf *Vigilante() const { return m_vigilante; }
    const QList<int> &GruposConError() const { return m_gruposConError; }
    bool CerrarAlAcabar() const { return m_cerrarAlAcabar; }
    // Some task is at work: connecting, transferring or held (states 1, 3,
    // 7). The manager refuses to close while one is.
    bool TareasEnCurso() const { return m_cola.EnCurso(); }
    // Some task still has work to do: waiting, connecting, to be retried,
    // transferring, interrupted or held (states 0, 1, 2, 3, 6, 7). A manager
    // told to end when it can (TerminaCuandoPuedas) waits for them.
    bool TareasPendientes() const { return m_cola.Pendientes(); }
    // Task i waits for a channel that no channel setting provides (a group
    // on a modem or TCP/IP while no channel is set to it, a serial group
    // whose channel is not a serial one, an unknown connection kind).
    bool SinCanal(int i) const;
    // The selected task (the grid's selected row - 1), kept by the window.
    int TareaSel = -1;
    int IndiceTarea(qint32 id) const { return m_cola.Indice(id); }

    // The last task number given; it carries on over new managers.
    static qint32 &UltimoId;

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
    // Conversation (the driver)
    TareaCom &Tarea(int i) override { return m_cola[i]; }
    combzIP *Enlace(int c) const override { return enlace(c); }
    void SiguienteTrama(int i, int c) override;
    bool TareaAcabada(int i) override;
    void FinTarea(int i, int c, bool Completa);
    void CerrarDatosTarea(int i) override;
    void LiberarDatos(TareaCom &t) override;
    void LiberarCanal(int c);
    void FalloApertura(int res, int c, int i);
    bool CanalesLibres() const;
    void cerrarEnlaces();
    void ContarAvance(int i);
    void MostrarProgreso(int i) override;
    void AvanzarPaso(int i) override;
    void ConversacionKLD(int i, int c);
    combzIP *EmpezarPaso(int i, int c);
    void FalloTransfer(int i, int c, int res) override;
    int tareaDeResultado(int c, int res);
    void retenerOSeguir(int i, int c);
    void tramaBuena(int i);
    bool retener(int i);
    void abrirParaTarea(int i, int k, const QString &tel);

    // The families' parts of the conversation, chosen by the task's kind and
    // group type.
    ConversacionFamilia *familiaKLD(int kind);
    void TramaTVO(int i, int c);
    void TramaCajas(int i, int c);
    void DecodificarKLD(int i, int bz, int tk, const QByteArray &dat);
    // The device a task is serving, as the grid shows it.
    QString TextoEquipo(int i) const;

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
    ColaTareas m_cola;
    QList<UsoCanal> m_canales;
    QStringList m_telef;
    QStringList m_lbtar;
    PlanComm m_plan{m_cola, m_canales, m_telef};
    bool m_cargado = false;
    bool m_modoAuto = false;
    bool m_cerrarAlAcabar = false;
    VigilanteIf *m_vigilante = nullptr;
    QList<int> m_gruposConError;
    bool m_propio = false; // made by the default instance: deletes itself when unloaded
    // The families, each with what it holds per task.
    ConversacionPLU m_plu{*this};
    ConversacionTotalesKLD m_totales{*this};
    ConversacionDocumentos m_documentos{*this};
    ConversacionTVO m_tvo{*this, m_plu, m_totales, m_documentos};
    ConversacionCajas m_cajas{*this, m_plu, m_totales};
    ConversacionGrupo m_grupo{*this};
    SeleccionDatos m_seleccion{*this, m_plu, m_grupo, m_documentos};
};
