#pragma once
// The run of one automatic process, without its window: the task list, the
// state machine that steps through it one task per tick, the execution of
// each task through the windows it needs (VentanasMarcha), the run-time
// marks, and the trace file. The runner window Automat shows one of these
// and drives it with its timer, buttons and keys; tests call its tick.
//
// It is the communication manager's watcher: the manager reports each retry
// and each task it gives up, and the report is traced.

#include "GestCommIf.h"
#include "VentanasMarcha.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>

class QWidget;

// The runner's states; the numbers are those the caption and the trace
// reflect.
enum class EstadoMarcha : int {
    Cargada = 0,      // loaded, not started (ticks do nothing)
    EnMarcha = 1,     // running
    UnPaso = 2,       // one step: the current task runs, then the run holds
    Retenida = 3,     // held
    Pregunta = 4,     // the stop question is open
    Deteniendo = 5,   // stop confirmed: emptying the manager's queue
    Interrumpida = 6, // stopped
    Acabando = 7,     // all tasks done: closing the task windows
    Terminada = 8,    // finished: the window unloads on the next tick
};

class MarchaMacro : public QObject, public VigilanteIf
{
    Q_OBJECT
public:
    // Task windows by index; 2 stands for none.
    enum Ventana : int { VGestComm = 0, VCerrSes = 1, VNinguna = 2, VVerTot = 3 };
    static constexpr int Intervalo = 500;
    static constexpr int IntervaloFinal = 1000;

    explicit MarchaMacro(const VentanasMarcha &Ventanas, QObject *parent = nullptr);
    ~MarchaMacro() override;

    // The runner window: the owner of the task windows it opens, and the
    // height of its panel (the task windows are placed below it).
    void setVentana(QWidget *Propia, int AltoPanel);

    // --- The manager's reports (VigilanteIf) --------------------------------
    void InformeProblema(int &tsk, int &dno, int &err, qint32 &dd, int stus) override;
    void InformeRetry(int &tsk, int &dno, int &err, qint32 &dd, int stus) override;

    // Loads the task records and starts them from the first. Horario is the
    // schedule file's path of a run the scheduler starts ("" otherwise);
    // Proceso the name shown and traced. Refused (false, nothing changed)
    // while a run is under way (states 1 to 5 and 7).
    bool PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso);

    // --- Commands ---------------------------------------------------------------
    void Arrancar();  // run button; start or resume
    void Retener();   // pause button: hold after the current task
    void PasoAPaso(); // step button
    void Alto();      // stop button and Esc
    void Salir();     // exit button
    void TeclaCtrl(); // hold when running, start or resume otherwise
    // One tick of the timer. Nothing while a task is executing (a prompt is
    // open).
    void Avanzar();
    // The window is asked to close: false (and the timer turned off) while
    // the run goes on. When it closes, the task windows are enabled and a
    // scheduler run reports its result.
    bool PedirCierre();

    // The scheduler's hook for the end of its runs (Cronos.FinDeMacro); the
    // result is ResultadoMarcha.
    static void setFinDeMacro(std::function<void(int)> Fin);
    // The worst result of the runs that ended in this process (2 interrupted
    // above 1 failed above 0 done), for the exit status of an unattended run.
    static int ResultadoMarchas();

    // --- State ------------------------------------------------------------------
    EstadoMarcha Estado() const { return m_estado; }
    int NumTareas() const { return int(LasTareas.size()); }
    int TareaActual() const { return m_tareaActual; }
    int FaseTarea() const { return m_fase; }
    int ResultadoMarcha() const { return m_resultado; }
    bool PorCronos() const { return m_porCronos; }
    QString ElProceso() const { return m_proceso; }
    QString FicheroTraza() const { return m_traza; }
    bool VentanaAbierta(int i) const { return i >= 0 && i < 4 && m_abiertas[size_t(i)]; }
    bool RelojActivo() const { return m_reloj; }
    int RelojIntervalo() const { return m_intervalo; }
    QString Titulo() const { return m_titulo; }
    // The lines of the task list and of the trace as shown.
    QStringList Visor() const { return m_visor; }
    QStringList Problemas() const { return m_problemas; }
    bool Ejecutando() const { return m_ejecutando; }

    QVariantList LasTareas;

    // The window a task needs (Ventana).
    static int VentanaDeTarea(const QVariant &Clase, const QVariant &Verbo);
    // "EX" and today's date as yymmdd.
    static QString NombreExportacion();

signals:
    void tituloCambiado(const QString &Titulo);
    void visorCambiado(const QStringList &Lineas);
    // The current task's line (-1: none).
    void tareaMarcada(int i);
    void lineaTraza(const QString &Linea);
    void relojCambiado(bool Activo, int Intervalo);
    // The window is to unload.
    void descargarse();

private:
    void MarcarTarea(int i);
    void PonerTitulo(int Texto);
    void PonerReloj(bool Activo, int Intervalo = MarchaMacro::Intervalo);
    void Detener();
    void FinInterrumpido();
    void AvanzarTareas();
    void Acabar();
    void Deteniendo();

    // Task windows.
    void AbrirVentana(int i);
    void CerrarVentana(int i);
    void HabilitarVentanas(bool Si);
    VentanaTarea *ventana(int i) const;
    GestCommIf *gestor() const;
    void vigilar(int Limite, bool Borrar);

    // Execution; the process error code (0 none).
    void EjecutarTarea(const QVariant &Registro, bool &Hecho);
    int EjecutarComunicacion(const QVariantList &r);
    int EjecutarSesion(const QVariantList &r);
    int EjecutarControl(const QVariantList &r, bool &Hecho);
    int EjecutarPeriodo(const QVariantList &r);
    int EjecutarExportacion(const QVariantList &r);
    void EjecutarNoper(const QVariantList &r);
    void SustituirNumero(const QString &Marca, int Numero);
    void SustituirTexto(const QString &Marca, const QString &Texto);
    void SustituirFechas(const QString &Marca, const QDateTime &Desde, const QDateTime &Hasta);

    // Trace.
    void Informe(int tsk, int dno, int err, qint32 dd, int stus, bool Abandono);
    void TrazarEvento(int Evento);
    void TrazarError(int Codigo, const QString &Causa = {});
    // A message of an unattended run (nobody saw it), with its task heading.
    void TrazarAviso(const QString &Texto);
    // An unattended run also writes its failures to standard error: the
    // trace may be where the failure is (a full disk).
    static void AvisarError(const QStringList &Lineas);
    // One entry: the prefix of a scheduler run before its first line.
    void Entrada(QStringList Lineas);
    QString Prefijo() const;
    QString LineaTarea() const;

    VentanasMarcha m_v;
    QWidget *m_ventana = nullptr;
    int m_altoPanel = 0;
    EstadoMarcha m_estado = EstadoMarcha::Cargada;
    int m_tareaActual = -1;
    int m_fase = 0;
    int m_resultado = 0;
    bool m_porCronos = false;
    QString m_proceso;
    QString m_traza;
    int m_ultimaCabecera = -1;
    std::array<bool, 4> m_abiertas{};
    bool m_reloj = true;
    int m_intervalo = Intervalo;
    QString m_titulo;
    QStringList m_visor;
    QStringList m_problemas;
    bool m_ejecutando = false;
    // The retry limit the manager was last given.
    int m_limite = 0;
    // This run has been registered as the manager's watcher.
    bool m_vigilando = false;
    // Ticks of state 7 that found only failed tasks in the manager's queue.
    int m_soloFallidas = 0;
    // The last message of an unattended run traced for the current task, so
    // that a task error with the same text is not traced twice.
    QString m_ultimoAviso;
};
