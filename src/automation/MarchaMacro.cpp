/*
 * Runs a list of macro tasks one after another as a state machine. PROCESO loads the records and
 * starts the run, and Avanzar then does one small step per clock tick: open the window a task
 * needs, execute the task, or move to the next one. Starting, holding, stepping and stopping
 * mostly change the state and the clock, and the next tick acts on them. When the list is
 * exhausted, Acabar waits for the communications manager to empty, closes the windows and leaves a
 * last tick to ask for the unload. Failures are kept in m_resultado (0 good, 1 failed, 2
 * interrupted) and written to the trace, but a failed task does not end the run.
 */
#include "MarchaMacro.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Dialogos.h"
#include "EstadoProceso.h"
#include "ExportacionTotales.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Comm.h"
#include "Glob740Ini.h"
#include "Glob740Marcas.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Literal.h"
#include "Macros.h"
#include "PeticionesMacro.h"
#include "Registrado.h"
#include "Reloj.h"
#include "TrazaMacro.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// One slot shared by the whole process: setFinDeMacro replaces its content through the returned
// reference, and PedirCierre calls it if it holds a function.
std::function<void(int)> &finDeMacro()
{
    static Registrado<std::function<void(int)>> f;
    return *f;
}

// The worst result among the runs closed so far. PedirCierre only raises it, so runs ending in 1,
// 0 and 2 leave 2.
int &resultadoMarchas()
{
    static int r = 0;
    return r;
}

// The variable exists only for its initialiser: the comma expression registers the callback during
// static initialisation and then yields true. That callback sets the accumulated result back to 0.
const bool g_reinicio = (EstadoProceso::registrar([] { resultadoMarchas() = 0; }), true);

bool esTexto(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// A whole number within [minimo, maximo] held as a number (a mark still
// waiting for its answer is a text, and is none).
bool entero(const QVariant &v, qint64 minimo, qint64 maximo, qint64 &n)
{
    // Booleans and texts are excluded by type because QVariant could convert both to double. The
    // range is tested before the cast to qint64, and n is written only on success: 3.0 gives 3,
    // while 3.5 is refused and leaves n as it was.
    if (Conversiones::EsVacio(v) || Conversiones::EsNulo(v) || esTexto(v) ||
        v.typeId() == QMetaType::Bool || !v.canConvert<double>())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(minimo) || d > double(maximo))
        return false;
    n = qint64(d);
    return true;
}

bool entero16(const QVariant &v, int &n)
{
    qint64 x = 0;
    if (!entero(v, -32768, 32767, x))
        return false;
    n = int(x);
    return true;
}

bool entero32(const QVariant &v, qint32 &n)
{
    qint64 x = 0;
    if (!entero(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), x))
        return false;
    n = qint32(x);
    return true;
}

// A plain date becomes the start of that day. Other types are refused, so a date mark still
// waiting for its answer fails here and the calling task returns its error.
bool fecha(const QVariant &v, QDateTime &f)
{
    if (v.typeId() == QMetaType::QDateTime)
        f = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        f = v.toDate().startOfDay();
    else
        return false;
    return f.isValid();
}

// Pads short records with null values up to kElementosTarea, so the Ejecutar methods can read
// optional fields with at(), which must not go past the end. A value that is no list comes out as
// all nulls.
QVariantList registro(const QVariant &v)
{
    QVariantList r = v.toList();
    while (r.size() < Macros::kElementosTarea)
        r.append(QVariant());
    return r;
}

int entero0(const QVariant &v)
{
    return Conversiones::CInt(v);
}

} // namespace

MarchaMacro::MarchaMacro(const VentanasMarcha &Ventanas, QObject *parent)
    : QObject(parent)
    , m_v(Ventanas)
{}

MarchaMacro::~MarchaMacro()
{
    // The function set in PROCESO captures this object, so it has to be withdrawn before the
    // object goes.
    if (Dialogos::desatendido())
        Dialogos::fijarAnotador({});
    // A manager still loaded must not call a watcher that is gone.
    if (m_vigilando)
        if (GestCommIf *g = gestor())
            g->VigilaProcesos(m_limite, false, nullptr);
}

void MarchaMacro::setVentana(QWidget *Propia, int AltoPanel)
{
    m_ventana = Propia;
    m_altoPanel = AltoPanel;
}

void MarchaMacro::setFinDeMacro(std::function<void(int)> Fin)
{
    finDeMacro() = std::move(Fin);
}

int MarchaMacro::ResultadoMarchas()
{
    return resultadoMarchas();
}

// ---------------------------------------------------------------------------
// Loading and the commands

bool MarchaMacro::PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso)
{
    switch (m_estado) {
    case EstadoMarcha::Cargada:
    case EstadoMarcha::Interrumpida:
        break;
    case EstadoMarcha::Terminada:
        // The finished run's window was about to unload: it serves the new one.
        m_estado = EstadoMarcha::Cargada;
        // Goes back to the default interval, since Acabar left the clock at IntervaloFinal.
        PonerReloj(true);
        break;
    default:
        // A new list under a run not yet over would run the wrong tasks.
        return false;
    }
    LasTareas.clear();
    m_visor.clear();
    if (Tareas.typeId() == QMetaType::QVariantList) {
        for (const QVariant &t : Tareas.toList()) {
            if (t.typeId() != QMetaType::QVariantList)
                continue;
            // A record without a class is dropped from both lists. LasTareas and m_visor must grow
            // together, because tareaMarcada sends one index that has to mean the same task in
            // both.
            const QVariant clase = t.toList().value(0);
            if (Conversiones::EsVacio(clase) || Conversiones::EsNulo(clase))
                continue;
            LasTareas.append(t);
            m_visor.append(Macros::TextoTarea(t));
        }
    }
    emit visorCambiado(m_visor);
    m_proceso = Proceso;
    // A non-empty Horario marks a scheduler's run. That decides the trace path here and, later,
    // the line prefix, the forced removal of failed tasks in waits and the call to the
    // end-of-macro function.
    m_porCronos = !Horario.isEmpty();
    m_traza = m_porCronos ? TrazaMacro::RutaCronos(Horario) : TrazaMacro::RutaProceso(Proceso);
    // No task has index -1, so the first report of the new run writes its task header even when
    // the last run's reports ended under the same task number.
    m_ultimaCabecera = -1;
    m_abiertas[VNinguna] = false;
    // Nobody sees the messages of an unattended run: they go to its trace.
    if (Dialogos::desatendido())
        Dialogos::fijarAnotador([this](const QString &Texto) { TrazarAviso(Texto); });
    PonerTitulo(10136);
    Arrancar();
    return true;
}

void MarchaMacro::Arrancar()
{
    // The previous state is kept because m_estado is overwritten before the last test, which has
    // to tell a resumed step from the other starts.
    const EstadoMarcha antes = m_estado;
    switch (m_estado) {
    case EstadoMarcha::Cargada:
    case EstadoMarcha::Interrumpida:
        // With an empty list index 0 is already past the end, so the first tick goes straight to
        // Acabando.
        MarcarTarea(0);
        m_fase = 1;
        // Only a start from the first task forgets the last run's result.
        m_resultado = 0;
        m_soloFallidas = 0;
        break;
    case EstadoMarcha::UnPaso:
    case EstadoMarcha::Retenida:
        // The current task keeps its phase: one already executed (held
        // right after it) is not executed again.
        break;
    default:
        return;
    }
    HabilitarVentanas(false);
    if (m_tareaActual >= 0) {
        PonerReloj(true);
        PonerTitulo(10135);
        TrazarEvento(1);
    }
    m_estado = EstadoMarcha::EnMarcha;
    // Resuming a step goes on at once.
    if (antes == EstadoMarcha::UnPaso)
        Avanzar();
}

void MarchaMacro::Retener()
{
    if (m_estado != EstadoMarcha::EnMarcha)
        return;
    PonerTitulo(10137);
    // The clock keeps running: the current task is completed as a single step, and AvanzarTareas
    // holds the run once the next task is marked.
    m_estado = EstadoMarcha::UnPaso;
    HabilitarVentanas(true);
}

void MarchaMacro::PasoAPaso()
{
    // A running clock means a run is already under way. With it stopped, a held run does its
    // current task, and a run with no current task (index -1, as after an interruption) begins
    // again at the first one.
    if (m_reloj)
        return;
    if (m_tareaActual < 0) {
        PonerTitulo(10135);
        m_fase = 1;
        MarcarTarea(0);
        m_resultado = 0;
        m_soloFallidas = 0;
    }
    m_estado = EstadoMarcha::UnPaso;
    PonerReloj(true);
}

void MarchaMacro::Alto()
{
    // Result 2 is set once an interruption is complete, so a further stop has nothing left to
    // interrupt and asks for the unload without a question.
    if (m_resultado == 2) {
        emit descargarse();
        return;
    }
    const EstadoMarcha antes = m_estado;
    // Avanzar does nothing in this state, so ticks that arrive while the question is open cannot
    // move the run on.
    m_estado = EstadoMarcha::Pregunta;
    Dialogos::Peticion p;
    p.clase = QStringLiteral("MyMsgBox.Decide");
    p.texto = GLOB740::CargaTexto(10790) + QStringLiteral("\n\n") + GLOB740::CargaTexto(10791);
    p.estilo = Dialogos::vbOKCancel + Dialogos::vbExclamation;
    p.titulo = QStringLiteral(" ");
    const bool seguro = Dialogos::preguntar(p).boton == Dialogos::vbOK;
    // Cancel leaves the run as it was: a held run stays held, a stopping
    // one goes on stopping.
    m_estado = antes;
    if (seguro)
        Detener();
}

// Only begins the stop. The manager may still hold tasks, so its window stays open and Deteniendo
// closes it on a later tick. The state changes first because a cancelled prompt calls this from
// inside a task, and AvanzarTareas checks the state when that task returns.
void MarchaMacro::Detener()
{
    m_estado = EstadoMarcha::Deteniendo;
    // A held run has its clock stopped, and without ticks Deteniendo would not be reached.
    PonerReloj(true);
    MarcarTarea(-1);
    if (m_abiertas[VGestComm])
        if (GestCommIf *g = gestor())
            g->terminator();
    CerrarVentana(VCerrSes);
    CerrarVentana(VVerTot);
}

void MarchaMacro::Salir()
{
    const GestCommIf *g = gestor();
    if (!g || !g->Cargado())
        emit descargarse();
}

void MarchaMacro::TeclaCtrl()
{
    if (m_estado == EstadoMarcha::EnMarcha)
        Retener();
    else
        Arrancar();
}

// While the clock runs, a request to close is refused and only stops the clock; a later request,
// with the clock stopped, is accepted. A finished run is let through although its clock still
// ticks.
bool MarchaMacro::PedirCierre()
{
    if (m_reloj && m_estado != EstadoMarcha::Terminada) {
        PonerReloj(false);
        return false;
    }
    HabilitarVentanas(true);
    resultadoMarchas() = std::max(resultadoMarchas(), m_resultado);
    // Only a run that really ends is booked by the scheduler.
    if (m_porCronos && finDeMacro())
        finDeMacro()(m_resultado);
    return true;
}

// ---------------------------------------------------------------------------
// The tick

void MarchaMacro::Avanzar()
{
    // The phase stays at 1 until the task returns, so a call arriving while it is still executing
    // would start the same task a second time.
    if (m_ejecutando)
        return;
    switch (m_estado) {
    case EstadoMarcha::EnMarcha:
    case EstadoMarcha::UnPaso:
        AvanzarTareas();
        break;
    case EstadoMarcha::Deteniendo:
        Deteniendo();
        break;
    case EstadoMarcha::Acabando:
        Acabar();
        break;
    case EstadoMarcha::Terminada:
        emit descargarse();
        break;
    default:
        break;
    }
}

// Does one step per call. Phase 1 means the current task is still to be executed and phase 0 that
// it is done. A task whose window is closed takes three ticks: one opens the window, the next
// executes the task and sets phase 0, and the third marks the following task and returns to phase
// 1.
void MarchaMacro::AvanzarTareas()
{
    if (m_tareaActual < 0 || m_tareaActual >= NumTareas()) {
        m_estado = EstadoMarcha::Acabando;
        return;
    }
    if (m_fase == 0) {
        MarcarTarea(m_tareaActual + 1);
        m_fase = 1;
        // A step ends with the next task marked but not executed, so resuming starts with it.
        // After the last task there is nothing to hold, and the next tick goes on to Acabando.
        if (m_estado == EstadoMarcha::UnPaso && m_tareaActual < NumTareas()) {
            m_estado = EstadoMarcha::Retenida;
            PonerReloj(false);
            TrazarEvento(2);
            HabilitarVentanas(true);
        }
        return;
    }
    const QVariantList r = registro(LasTareas.at(m_tareaActual));
    const int v = VentanaDeTarea(r.at(0), r.at(1));
    if (v != VNinguna && !m_abiertas[size_t(v)]) {
        AbrirVentana(v);
        return;
    }
    // A wait sets this to false while the manager still has tasks. The phase then stays at 1 and
    // the same record is executed again on the next tick.
    bool hecho = true;
    m_ejecutando = true;
    EjecutarTarea(LasTareas.at(m_tareaActual), hecho);
    m_ejecutando = false;
    // A cancelled prompt has stopped the run meanwhile.
    if (hecho && (m_estado == EstadoMarcha::EnMarcha || m_estado == EstadoMarcha::UnPaso))
        m_fase = 0;
}

// Repeats the terminate request on successive ticks until the manager reports nothing left, and
// only then closes its window and ends the run.
void MarchaMacro::Deteniendo()
{
    if (m_abiertas[VGestComm]) {
        GestCommIf *g = gestor();
        int v = 0, m = 0;
        if (g && g->CuantosQuedan(v, m) > 0) {
            g->terminator();
            return;
        }
        CerrarVentana(VGestComm);
    }
    FinInterrumpido();
}

void MarchaMacro::FinInterrumpido()
{
    m_estado = EstadoMarcha::Interrumpida;
    PonerTitulo(10136);
    m_resultado = 2;
    TrazarEvento(4);
    // The clock must be off before the unload is asked for: PedirCierre refuses to close while it
    // runs in any state but Terminada.
    PonerReloj(false);
    // Nobody will close an interrupted unattended run: it ends here.
    if (Dialogos::desatendido())
        emit descargarse();
}

// Runs on successive ticks until the manager's window can be closed. With three failed tasks and
// no others, the first tick raises m_soloFallidas from 0 to 1 and turns deletion on; if any are
// left on the second, they are terminated and the result becomes 1; a later tick that counts 0
// closes the window.
void MarchaMacro::Acabar()
{
    if (m_abiertas[VGestComm]) {
        GestCommIf *g = gestor();
        int v = 0, m = 0;
        const int total = g ? g->CuantosQuedan(v, m) : 0;
        if (total == 0) {
            m_soloFallidas = 0;
            CerrarVentana(VGestComm);
        } else if (v > 0) {
            // Live tasks are back, so the grace tick for failed ones starts over.
            m_soloFallidas = 0;
        } else if (m_soloFallidas++ == 0) {
            // Only failed tasks are left, and the manager may keep some for
            // good: with the limit in force and deletion on, it reports and
            // removes those that are exhausted on its next tick ...
            vigilar(m_limite, true);
        } else {
            // ... and what it still keeps after that is cleared. The run has
            // failed.
            g->terminator();
            m_resultado = 1;
        }
    }
    CerrarVentana(VCerrSes);
    CerrarVentana(VVerTot);
    if (m_abiertas[VGestComm] || m_abiertas[VCerrSes] || m_abiertas[VVerTot])
        return;
    PonerTitulo(10138);
    m_estado = EstadoMarcha::Terminada;
    // The run is over, but one more tick is needed: Avanzar answers it with descargarse, unless
    // PROCESO takes the object for a new list first.
    PonerReloj(true, IntervaloFinal);
    MarcarTarea(-1);
    TrazarEvento(5);
}

// The index may equal the number of tasks, which is how AvanzarTareas recognises the end. The
// signal carries -1 in that case: with 3 tasks, 3 is stored and -1 is sent.
void MarchaMacro::MarcarTarea(int i)
{
    m_tareaActual = i;
    emit tareaMarcada(i >= 0 && i < NumTareas() ? i : -1);
}

void MarchaMacro::PonerTitulo(int Texto)
{
    m_titulo = GLOB740::CargaTexto(Texto) + m_proceso;
    emit tituloCambiado(m_titulo);
}

// Keeps the clock's state as well as announcing it, because PasoAPaso and PedirCierre decide by
// m_reloj.
void MarchaMacro::PonerReloj(bool Activo, int Intervalo_)
{
    m_reloj = Activo;
    m_intervalo = Intervalo_;
    emit relojCambiado(m_reloj, m_intervalo);
}

// ---------------------------------------------------------------------------
// Task windows

int MarchaMacro::VentanaDeTarea(const QVariant &Clase, const QVariant &Verbo)
{
    // Control and noper tasks fall to VNinguna, so they are executed without opening a window
    // first.
    switch (entero0(Clase)) {
    case Macros::ClaseTarea:
        return VGestComm;
    case Macros::ClaseSesion:
        return entero0(Verbo) == Macros::SesionAbrir ? VGestComm : VCerrSes;
    case Macros::ClasePeriodos:
        return VVerTot;
    case Macros::ClaseExportar:
        return entero0(Verbo) == Macros::ExportarTotaliza ? VVerTot : VGestComm;
    default:
        return VNinguna;
    }
}

VentanaTarea *MarchaMacro::ventana(int i) const
{
    switch (i) {
    case VGestComm:
        return m_v.gestcomm;
    case VCerrSes:
        return m_v.cerrSes;
    case VVerTot:
        return m_v.verTot;
    default:
        return nullptr;
    }
}

GestCommIf *MarchaMacro::gestor() const
{
    return m_v.gestcomm ? m_v.gestcomm->Gestor() : nullptr;
}

// The limit is remembered because Acabar and the destructor pass it on again, and m_vigilando
// tells the destructor that this object was handed over as watcher and has to be withdrawn.
void MarchaMacro::vigilar(int Limite, bool Borrar)
{
    m_limite = Limite;
    if (GestCommIf *g = gestor()) {
        g->VigilaProcesos(Limite, Borrar, this);
        m_vigilando = true;
    }
}

void MarchaMacro::AbrirVentana(int i)
{
    if (i < 0 || i > 3 || m_abiertas[size_t(i)])
        return;
    // Set even if there is no such window. Otherwise AvanzarTareas would try to open it on each
    // tick and the task would not be executed.
    m_abiertas[size_t(i)] = true;
    VentanaTarea *w = ventana(i);
    if (!w)
        return;
    w->Mostrar(m_ventana);
    w->Colocar(m_altoPanel);
    w->Habilitar(false);
    // Until a wait task brings its own limit, the manager is watched with the manual one and with
    // deletion off.
    if (i == VGestComm)
        vigilar(GLOB740::ReintentosManual, false);
}

// A window that is not open is ignored, so the callers that end a run can close without testing
// first.
void MarchaMacro::CerrarVentana(int i)
{
    if (i < 0 || i > 3 || i == VNinguna || !m_abiertas[size_t(i)])
        return;
    if (VentanaTarea *w = ventana(i))
        w->Descargar();
    m_abiertas[size_t(i)] = false;
}

void MarchaMacro::HabilitarVentanas(bool Si)
{
    for (int i : {VGestComm, VCerrSes, VVerTot})
        if (m_abiertas[size_t(i)])
            if (VentanaTarea *w = ventana(i))
                w->Habilitar(Si);
    if (m_abiertas[VGestComm] && !Si)
        if (GestCommIf *g = gestor())
            g->CambioAModo(true);
}

// ---------------------------------------------------------------------------
// Execution

void MarchaMacro::EjecutarTarea(const QVariant &Registro, bool &Hecho)
{
    Hecho = true;
    const QVariantList r = registro(Registro);
    int error = 0;
    // A database or disk error shown while the task ran is its cause.
    const int erroresBD = GLOB740::ErroresBDMostrados();
    QString causa;
    m_ultimoAviso.clear();
    try {
        switch (entero0(r.at(0))) {
        case Macros::ClaseTarea:
            error = EjecutarComunicacion(r);
            break;
        case Macros::ClaseSesion:
            error = EjecutarSesion(r);
            break;
        case Macros::ClaseControl:
            error = EjecutarControl(r, Hecho);
            break;
        case Macros::ClasePeriodos:
            error = EjecutarPeriodo(r);
            break;
        case Macros::ClaseExportar:
            error = EjecutarExportacion(r);
            break;
        case Macros::ClaseNoper:
            EjecutarNoper(r);
            break;
        default:
            break;
        }
    } catch (const ErrorBD &e) {
        // The database failed under the task: it is traced as failed, with
        // the engine's text, and the run goes on, as with any other task error.
        error = 2;
        causa = GLOB740::TextoErrorBD(e);
    }
    if (error != 0) {
        // Compares the counter with its value before the task: 2 before and 3 after means that an
        // error was shown meanwhile, and its text replaces the general one. The count is looked at
        // only if the task itself failed.
        if (causa.isEmpty() && GLOB740::ErroresBDMostrados() != erroresBD)
            causa = GLOB740::UltimoErrorBD();
        m_resultado = 1;
        TrazarError(error, causa);
    }
}

int MarchaMacro::EjecutarComunicacion(const QVariantList &r)
{
    // The default is everything, with the range 0 to 0. For 1, 11 and 16 the record gives the flag
    // and both ends of the range, and an end that is still an unanswered mark returns 2 before any
    // task is queued. For 6 only the flag is read.
    const int k = entero0(r.at(1));
    QVariant todos = true, desde = 0, hasta = 0;
    if (k == 1 || k == 11 || k == 16) {
        qint32 d = 0, h = 0;
        if (!entero32(r.at(4), d) || !entero32(r.at(5), h))
            return 2;
        todos = r.at(3).toBool();
        desde = d;
        hasta = h;
    } else if (k == 6) {
        todos = r.at(3).toBool();
    }
    if (m_v.gestcomm)
        m_v.gestcomm->AlFrente();
    GestCommIf *g = gestor();
    int grupo = 0;
    // The group is either a number or the text ALL. A mark such as "%1" that was not replaced is
    // neither, and ends in error 2.
    if (entero16(r.at(2), grupo)) {
        if (!g)
            return 2;
        int res = 0;
        g->NuevaTarea(grupo, res, todos, desde, hasta, k);
        return 0;
    }
    if (!esTexto(r.at(2)) || r.at(2).toString() != QLatin1String("ALL") || !g)
        return 2;
    QList<int> grupos;
    {
        // The block ends the life of the database and the recordset before the first NuevaTarea.
        // If reading throws, no group has been queued yet and EjecutarTarea traces the failure.
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT CODGPO FROM GRUPOS ORDER BY CODGPO"));
        for (; !rs.Eof(); rs.MoveNext())
            grupos.append(Utiles::VarEntero(rs[0].Value()));
        rs.Close();
    }
    for (int codigo : grupos) {
        int res = 0;
        g->NuevaTarea(codigo, res, todos, desde, hasta, k);
    }
    return 0;
}

// Opening goes to the manager, while forgetting and closing go to the closing window. Opening is
// refused with 4 when EstadoSesion is 2, and closing with 5 when it is 0.
int MarchaMacro::EjecutarSesion(const QVariantList &r)
{
    const int verbo = entero0(r.at(1));
    if (VentanaTarea *w = ventana(VentanaDeTarea(r.at(0), r.at(1))))
        w->AlFrente();
    VentanaCerrSes *c = m_v.cerrSes;
    GESTTOT::ListaPeriodos periodos;
    switch (verbo) {
    case Macros::SesionAbrir:
        if (GLOB740::EstadoSesion == 2)
            return 4;
        if (GestCommIf *g = gestor())
            g->LaSesion(false, 1);
        return 0;
    case Macros::SesionOlvidar:
        if (c)
            c->LaSesion(false, periodos, 0);
        return 0;
    case Macros::SesionCerrar:
        break;
    default:
        return 0;
    }
    if (GLOB740::EstadoSesion == 0)
        return 5;
    if (!c)
        return 6;
    if (GLOB740::EstadoSesion == 1) {
        c->LaSesion(true, periodos, 0);
        return 0;
    }
    // Emptied before closing, so that a failed close does not leave the periods of an earlier one
    // for PeriodoSelUltimo to select.
    GLOB740::PeriodosSesion = QVariant();
    c->setDescrip(r.at(2).toString());
    c->setTodoAUno(r.at(3).toBool());
    c->setOverWr(r.at(4).toBool());
    c->LaSesion(true, periodos, 0);
    int error = 0;
    QVariantList hechos;
    // The close counts only if the list came back and the state has dropped to 0. Links of 0 or
    // less are skipped: 12, 0, 15 keeps 12 and 15. With none left the task fails with 6.
    if (periodos && GLOB740::EstadoSesion == 0) {
        for (qint32 link : *periodos)
            if (link > 0)
                hechos.append(link);
    }
    if (hechos.isEmpty())
        error = 6;
    else
        GLOB740::PeriodosSesion = hechos;
    GLOB740::GrabarIni();
    return error;
}

int MarchaMacro::EjecutarControl(const QVariantList &r, bool &Hecho)
{
    if (m_v.gestcomm)
        m_v.gestcomm->AlFrente();
    if (entero0(r.at(1)) != Macros::ControlEspera)
        return 0;
    int limite = 0;
    // A limit that is no number fails with Hecho still true, so the run goes on to the next task
    // without waiting.
    if (!entero16(r.at(2), limite))
        return 2;
    GestCommIf *g = gestor();
    int v = 0, m = 0;
    const int total = g ? g->CuantosQuedan(v, m) : 0;
    // While tasks remain, the wait is repeated on the following ticks, and the watch is renewed
    // with this record's limit each time.
    Hecho = total == 0;
    // In a scheduler's run failed tasks are always removed.
    if (!Hecho)
        vigilar(limite, r.at(3).toBool() || m_porCronos);
    return 0;
}

int MarchaMacro::EjecutarPeriodo(const QVariantList &r)
{
    if (m_v.verTot)
        m_v.verTot->AlFrente();
    VentanaVerTot *t = m_v.verTot;
    const int verbo = entero0(r.at(1));
    // Without the window a record with verb 0 passes as done and the others fail with 7.
    if (!t)
        return verbo == 0 ? 0 : 7;
    QDateTime desde, hasta;
    switch (verbo) {
    case Macros::PeriodoCrear:
        return t->CrearIntvalo(r.at(2).toList(), r.at(3).toString()) < 0 ? 7 : 0;
    case Macros::PeriodoBorrar:
        if (!fecha(r.at(3), desde) || !fecha(r.at(4), hasta))
            return 2;
        return t->BorrarIntvalo(entero0(r.at(2)), desde, hasta) ? 0 : 8;
    case Macros::PeriodoLimpiar:
        return t->ClrSelec() ? 0 : 9;
    case Macros::PeriodoSeleccionar:
        if (!fecha(r.at(3), desde) || !fecha(r.at(4), hasta))
            return 2;
        return t->Seleccionar(entero0(r.at(2)), desde, hasta) ? 0 : 10;
    case Macros::PeriodoSelUltimo: {
        int error = 0;
        // Selects the periods that the last SesionCerrar left in PeriodosSesion. One that cannot
        // be selected makes the task fail, but the rest are still tried. With no list stored,
        // nothing is selected and no error is given.
        if (GLOB740::PeriodosSesion.typeId() == QMetaType::QVariantList)
            for (const QVariant &p : GLOB740::PeriodosSesion.toList())
                if (!t->SelecHnd(Conversiones::CLng(p)))
                    error = 10;
        return error;
    }
    case Macros::PeriodoAcumular:
        return t->AcumularIntv(entero0(r.at(2)), 1) ? 0 : 11;
    case Macros::PeriodoDesacumular:
        return t->AcumularIntv(entero0(r.at(2)), -1) ? 0 : 11;
    case Macros::PeriodoStock:
        return t->StockIntv() ? 0 : 12;
    case Macros::PeriodoSumar:
        return t->SumarIntv() ? 0 : 13;
    default:
        return 0;
    }
}

int MarchaMacro::EjecutarExportacion(const QVariantList &r)
{
    if (entero0(r.at(1)) != Macros::ExportarTotaliza)
        return 0;
    if (m_v.verTot)
        m_v.verTot->AlFrente();
    const QString dado = r.at(4).toString();
    const QString nombre =
        dado.isEmpty() ? NombreExportacion() : GLOB740::ExpandirMacros(dado, Reloj::hoy());
    // A name that is no plain file of the home folder is refused before
    // anything is written.
    if (ExportacionTotales::RutaDestino(nombre).isEmpty())
        return 14;
    // No totals window and an empty selection both end in 14, without calling the export.
    const std::optional<QList<qint32>> periodos =
        m_v.verTot ? m_v.verTot->LosSelec() : std::nullopt;
    if (!periodos || periodos->isEmpty() || !m_v.xporTot)
        return 14;
    return m_v.xporTot->XportRemoto(*periodos, r.at(2).toBool(), r.at(3).toBool(), nombre) ? 0 : 14;
}

// Asks for the value of a mark and writes it into the task records. The text must be one of % $ #,
// any one character and a comma: "%1,Grupo" gives the mark "%1" and the question "Grupo". Other
// texts do nothing. The prompt must come before the tasks that use the mark, since those read
// their records when executed.
void MarchaMacro::EjecutarNoper(const QVariantList &r)
{
    static const QRegularExpression declaracion(QStringLiteral("^[%$#].,"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QString texto = r.at(1).toString();
    if (!declaracion.match(texto).hasMatch())
        return;
    const QString marca = texto.left(2);
    const QString pregunta = texto.mid(3);
    bool ok = false;
    switch (marca.at(0).unicode()) {
    case u'%': {
        qint32 n = 0;
        ok = PeticionesMacro::PromptNum(pregunta, n);
        if (ok)
            SustituirNumero(marca, n);
        break;
    }
    case u'$': {
        QString s;
        ok = PeticionesMacro::PromptStr(pregunta, s);
        if (ok)
            SustituirTexto(marca, s);
        break;
    }
    default: {
        QDateTime d, h;
        ok = PeticionesMacro::PromptFch(pregunta, d, h);
        if (ok)
            SustituirFechas(marca, d, h);
        break;
    }
    }
    if (!ok)
        Detener();
}

// In communication tasks a field equal to the whole mark becomes a real number, which entero16 and
// entero32 then accept. In the description of a session close the mark may stand anywhere and is
// replaced by four digits: for 7, "Cierre %1" becomes "Cierre 0007".
void MarchaMacro::SustituirNumero(const QString &Marca, int Numero)
{
    const QString relleno = Utiles::PadCeros(Numero, 4);
    for (QVariant &t : LasTareas) {
        QVariantList r = t.toList();
        const int clase = entero0(r.value(0));
        if (clase == Macros::ClaseTarea) {
            // Starts at 1 so that the class in field 0 is left alone.
            for (int i = 1; i < r.size(); ++i)
                if (esTexto(r.at(i)) && r.at(i).toString() == Marca)
                    r[i] = Numero;
        } else if (clase == Macros::ClaseSesion && entero0(r.value(1)) == Macros::SesionCerrar &&
                   r.size() > 2) {
            r[2] = QString(r.at(2).toString()).replace(Marca, relleno);
        }
        // r is a copy, so the changed record has to be stored back into the list.
        t = r;
    }
}

// Replaces the mark wherever it occurs inside the close description or the export name.
// EjecutarExportacion expands macros in that name later, so macros within the answer are expanded
// too.
void MarchaMacro::SustituirTexto(const QString &Marca, const QString &Texto)
{
    for (QVariant &t : LasTareas) {
        QVariantList r = t.toList();
        const int clase = entero0(r.value(0));
        if (clase == Macros::ClaseSesion && entero0(r.value(1)) == Macros::SesionCerrar &&
            r.size() > 2)
            r[2] = QString(r.at(2).toString()).replace(Marca, Texto);
        else if (clase == Macros::ClaseExportar && r.size() > 4)
            r[4] = QString(r.at(4).toString()).replace(Marca, Texto);
        t = r;
    }
}

// Only a field that is the mark and nothing else is replaced. The same mark may stand in both
// fields: with "#1" in 3 and 4, field 3 gets Desde and field 4 gets Hasta, as dates that fecha
// accepts.
void MarchaMacro::SustituirFechas(const QString &Marca,
                                  const QDateTime &Desde,
                                  const QDateTime &Hasta)
{
    for (QVariant &t : LasTareas) {
        QVariantList r = t.toList();
        const int clase = entero0(r.value(0));
        if ((clase == Macros::ClaseSesion || clase == Macros::ClasePeriodos) && r.size() > 4) {
            if (esTexto(r.at(3)) && r.at(3).toString() == Marca)
                r[3] = Desde;
            if (esTexto(r.at(4)) && r.at(4).toString() == Marca)
                r[4] = Hasta;
        }
        t = r;
    }
}

// The default name carries today's date: on 5 March 2024 it is EX240305.
QString MarchaMacro::NombreExportacion()
{
    return QStringLiteral("EX") + Reloj::hoy().toString(QStringLiteral("yyMMdd"));
}

// ---------------------------------------------------------------------------
// Trace

void MarchaMacro::InformeProblema(int &tsk, int &dno, int &err, qint32 &dd, int stus)
{
    Informe(tsk, dno, err, dd, stus, true);
}

void MarchaMacro::InformeRetry(int &tsk, int &dno, int &err, qint32 &dd, int stus)
{
    Informe(tsk, dno, err, dd, stus, false);
}

// Both watcher calls end here and differ only in Abandono: a task given up makes the run fail,
// while a retry is only traced.
void MarchaMacro::Informe(int tsk, int dno, int err, qint32 dd, int stus, bool Abandono)
{
    // Transfers given up while the run is held, stepped or closing count as
    // much as those of a running one.
    switch (m_estado) {
    case EstadoMarcha::Cargada:
    case EstadoMarcha::Interrumpida:
    case EstadoMarcha::Terminada:
        return;
    default:
        break;
    }
    if (Abandono)
        m_resultado = 1;
    // Consecutive reports under the same task share one header line.
    if (m_ultimaCabecera != m_tareaActual) {
        Entrada({LineaTarea()});
        m_ultimaCabecera = m_tareaActual;
    }
    const QString nombre = QStringLiteral("   ") + LITERAL::NombreCortoTarea(tsk) +
                           QStringLiteral(":G") + Utiles::PadCeros(dno, 4);
    QStringList problema{nombre + QStringLiteral("  E") + Utiles::PadCeros(err, 2) +
                         QStringLiteral("  C") + Utiles::PadCeros(dd, 9) + QStringLiteral("  (") +
                         LITERAL::EstadoTarea(stus) + QStringLiteral(")")};
    QString titulo, texto, causa;
    GLOB740::TextoErrorComm(err, titulo, texto, causa);
    // Entrada prefixes only the first line of a block, so this second line brings its own prefix.
    if (!texto.isEmpty())
        problema.append(Prefijo() + QStringLiteral("    ") + texto);
    Entrada(problema);
    const QString final =
        nombre + QStringLiteral("  ") + GLOB740::CargaTexto(Abandono ? 10142 : 10141);
    Entrada({final});
    if (Abandono)
        AvisarError(problema << final);
}

void MarchaMacro::TrazarEvento(int Evento)
{
    // Indexed by event number; the callers use 1, 2, 4 and 5, and the zeros fill the places
    // between. Event 4 gives text 10143.
    static const int textos[] = {0, 10139, 10140, 0, 10143, 10144};
    Entrada({GLOB740::CargaTexto(textos[Evento]) +
             Conversiones::Format(Reloj::ahora(), QStringLiteral("General Date"))});
}

// In an unattended run a message may already have been traced by TrazarAviso during this same
// task. If it is the cause, nothing more is written here. EjecutarTarea clears m_ultimoAviso
// before each task, so an older message does not hide a new error.
void MarchaMacro::TrazarError(int Codigo, const QString &Causa)
{
    // The engine's text says what went wrong where the process error's text
    // would blame the periods or the session.
    if (!Causa.isEmpty() && Causa == m_ultimoAviso)
        return;
    const QStringList lineas{LineaTarea(),
                             QStringLiteral("    ") +
                                 (Causa.isEmpty() ? LITERAL::ErrorProceso(Codigo) : Causa)};
    Entrada(lineas);
    AvisarError(lineas);
}

void MarchaMacro::TrazarAviso(const QString &Texto)
{
    QStringList lineas;
    // Before the first task and after the last there is no task to name, so the message goes
    // without a header.
    if (m_tareaActual >= 0 && m_tareaActual < NumTareas())
        lineas << LineaTarea();
    for (const QString &l : Texto.split(u'\n'))
        lineas << QStringLiteral("    ") + l;
    Entrada(lineas);
    m_ultimoAviso = Texto;
}

void MarchaMacro::AvisarError(const QStringList &Lineas)
{
    if (Dialogos::desatendido())
        Dialogos::escribirError(Lineas.join(u'\n'));
}

QString MarchaMacro::LineaTarea() const
{
    // value() gives a null variant for an index outside the list. This matters because Informe can
    // come here while the run is stopping, with the index at -1. Index 0 is shown as 001.
    const QVariant r = LasTareas.value(m_tareaActual);
    return Utiles::PadCeros(m_tareaActual + 1, 3) + QStringLiteral(":") +
           LITERAL::VerboOrden(entero0(r.toList().value(0)));
}

// The trace path of a scheduler's run comes from the schedule and not from the process, so its
// lines name the process, filled to 8 columns. Other runs get no prefix.
QString MarchaMacro::Prefijo() const
{
    return m_porCronos ? Utiles::RellenaDer(m_proceso + QStringLiteral(":"), 8) : QString();
}

// Lineas must hold at least one line, because the first is changed. It is taken by value, and the
// prefix is added after the signals, so the list on screen shows the lines without it and only the
// trace has it.
void MarchaMacro::Entrada(QStringList Lineas)
{
    for (const QString &l : std::as_const(Lineas)) {
        m_problemas.append(l);
        emit lineaTraza(l);
    }
    Lineas[0].prepend(Prefijo());
    // A trace that cannot be written does not stop the run; the list still
    // shows the lines.
    TrazaMacro::Anadir(m_traza, Lineas);
}
