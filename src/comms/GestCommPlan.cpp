// The scheduler's tick, retries, launching tasks, binding channels, and the
// user's and the automatic processes' control of tasks.

#include "GestComm.h"

#include "Glob740AjustesComm.h"
#include "TotalesCom.h"
#include "Utiles.h"
#include "combzIP.h"

namespace {

// Planificar loads this into EsperaMs when it finds a channel closed and takes Intervalo off it at
// each later pass.
constexpr int EsperaReconexion = 30000; // ms before a dropped link is opened again
// Once a channel's FallosCierre has reached this, Planificar stops asking for the close and frees
// the channel.
constexpr int MaxFallosCierre = 5;
constexpr int ProcesoSuprimido = 22; // a zeroing refused so that totals are not lost

} // namespace

// A false from ReanudarAplazados ends the tick before anything else is done. The icons are then
// refreshed in either mode, while the queue and the channels are moved on here only in automatic
// mode.
void GestComm::Tick()
{
    if (!ReanudarAplazados())
        return;
    for (int j = 0; j < m_canales.size(); ++j) {
        switch (m_canales[j].EstadoCanal) {
        case EstadoDeCanal::Transfiriendo:
        case EstadoDeCanal::FalloApertura:
        case EstadoDeCanal::FalloCierre:
            emit iconosCanal(j, false);
            break;
        default:
            break;
        }
    }
    if (!m_modoAuto)
        return;
    try {
        Planificar();
    } catch (const std::exception &) {
        // The rest of the pass is done at the next tick.
    }
}

// Tasks are gone over before channels so that a waiting task can take a link that is idle but
// still open; the second loop closes those still idle after that.
void GestComm::Planificar()
{
    // i moves on only when the entry stays in the queue. Removing entry 2 brings the former entry
    // 3 to index 2, so the same index is looked at again.
    int i = 0;
    while (i < NumTareas()) {
        TareaCom &t = m_cola[i];
        switch (t.Situacion) {
        case EstadoDeTarea::EnEspera:
            // Reintentar puts a group in m_gruposConError when it gives up a reception from it. A
            // task of kind 6 for that group is then reported with code 22 and removed instead of
            // launched.
            if (t.Tarea == 6 && m_plan.BorrarFallidas() && m_plan.HayVigilante() &&
                m_gruposConError.contains(t.CodGrupo)) {
                int tsk = t.Tarea;
                int dno = t.CodGrupo;
                int err = ProcesoSuprimido;
                qint32 dd = t.Desde;
                t.CodError = ProcesoSuprimido;
                if (m_vigilante)
                    m_vigilante->InformeProblema(tsk, dno, err, dd, 0);
                QuitarTarea(IndiceTarea(t.Id));
            } else {
                // A task that finds no usable channel keeps its state, so stepping past it here
                // just leaves it to be tried again at the next pass.
                LanzarTarea(i);
                ++i;
            }
            break;
        case EstadoDeTarea::FalloConexion:
        case EstadoDeTarea::Interrumpida:
            // A task whose code is combzIP::Interrumpida is not retried from here: it stays in the
            // queue as it is.
            if (t.CodError != combzIP::Interrumpida)
                Reintentar(i);
            else
                ++i;
            break;
        case EstadoDeTarea::Terminada:
            QuitarTarea(i);
            break;
        case EstadoDeTarea::Detenida:
            // A stopped reception leaves none of its rows for the session.
            if (esRecepcion(t.Tarea))
                AbortarTarea(i);
            else
                QuitarTarea(i);
            break;
        default:
            ++i;
            break;
        }
    }

    // The last index is fixed before the loop, so a channel added while it runs waits for the next
    // pass; the second test in the loop covers a list that has become shorter.
    const int ultimo = int(m_canales.size()) - 1;
    for (int j = 0; j <= ultimo && j < m_canales.size(); ++j) {
        UsoCanal &u = m_canales[j];
        switch (u.EstadoCanal) {
        case EstadoDeCanal::Inactivo:
        case EstadoDeCanal::Detener:
            // The state is set before the call because cerrarEnlace handles the close at once when
            // the link object has gone; setting it afterwards could overwrite what that handling
            // left.
            ponerCanal(j, EstadoDeCanal::Cerrando);
            cerrarEnlace(j);
            break;
        case EstadoDeCanal::Cerrado:
            // The countdown begins at the next pass, not in this one, since the case ends here.
            u.EstadoCanal = EstadoDeCanal::EsperaReconexion;
            u.EsperaMs = EsperaReconexion;
            break;
        case EstadoDeCanal::EsperaReconexion: {
            u.EsperaMs -= Intervalo;
            if (u.EsperaMs >= 1)
                break;
            // The channel was kept for its task during the wait. If that task has left the queue
            // meanwhile, nothing is reopened and the channel becomes free for others.
            const int k = IndiceTarea(u.IdTarea);
            if (k < 0) {
                m_telef[j].clear();
                ponerCanal(j, EstadoDeCanal::Libre, true);
                break;
            }
            // Busy goes first, as abrirParaTarea deals with a refused open before it returns and
            // may change the channel again.
            ponerCanal(j, EstadoDeCanal::Ocupado);
            TareaCom &tk = m_cola[k];
            if (tk.Remoto == 2)
                tk.Telefono.clear();
            abrirParaTarea(k, j, tk.Telefono);
            break;
        }
        case EstadoDeCanal::FalloCierre:
            // With a limit of 5, counts 0 to 4 ask for the close again, and from 5 on the channel
            // is freed without waiting for it.
            if (u.FallosCierre < MaxFallosCierre) {
                ponerCanal(j, EstadoDeCanal::Cerrando);
                cerrarEnlace(j);
            } else {
                m_telef[j].clear();
                ponerCanal(j, EstadoDeCanal::Libre, true);
            }
            break;
        default:
            break;
        }
    }
}

// Handles one failed or interrupted task of Planificar's loop and moves i itself: on when the task
// stays, unchanged when giving it up removed it and the next entry took its index.
void GestComm::Reintentar(int &i)
{
    TareaCom &t = m_cola[i];
    // Copied now because the reports and the abort below can change the task or move the queue
    // under the reference t.
    int tsk = t.Tarea;
    int dno = t.CodGrupo;
    int err = t.CodError;
    qint32 dd = t.Desde;
    const int stus = int(t.Situacion);
    if (m_plan.ReintentosAgotados(t)) {
        // Without BorrarFallidas a task with no retries left stays in the queue, still showing its
        // failure.
        if (!m_plan.BorrarFallidas()) {
            ++i;
            return;
        }
        const qint32 id = t.Id;
        if (m_plan.HayVigilante() && m_vigilante)
            m_vigilante->InformeProblema(tsk, dno, err, dd, stus);
        // Remembered so that Planificar refuses a later zeroing of this group; each group is noted
        // once.
        if (esRecepcion(tsk) && !m_gruposConError.contains(dno))
            m_gruposConError.append(dno);
        // Looked up again by its id, since the report just made may have altered the queue.
        const int k = IndiceTarea(id);
        if (k >= 0)
            AbortarTarea(k);
        if (k >= 0 && IndiceTarea(id) == k)
            ++i; // not removed: go on with the next one
        return;
    }
    if (t.Todos && t.TipoGrupo == 4 && t.Tarea == 6)
        t.Todos = false;
    const qint32 id = t.Id;
    const bool enSeguida = m_plan.ReintentoEnSeguida(t);
    // Counts passes, not milliseconds: from 3, two passes leave 2 and 1 and wait, and the third
    // reaches 0 and launches. An immediate retry skips the test and leaves the counter untouched.
    if (!enSeguida && --t.EsperaReintento > 0) {
        ++i;
        return;
    }
    if (m_plan.HayVigilante() && m_vigilante)
        m_vigilante->InformeRetry(tsk, dno, err, dd, stus);
    if (const int k = IndiceTarea(id); k >= 0) {
        LanzarTarea(k);
        // The task is searched for once more after the launch, which may have moved or removed it;
        // the full wait is loaded for the next failure unless this retry was an immediate one.
        if (const int j = IndiceTarea(id); j >= 0 && !enSeguida)
            m_cola[j].EsperaReintento = PlanComm::TicsReintento;
    }
    ++i;
}

// ---------------------------------------------------------------------------
// Launching

void GestComm::LanzarTarea(int i)
{
    if (i < 0 || i >= NumTareas())
        return;
    TareaCom &t = m_cola[i];
    switch (t.Situacion) {
    case EstadoDeTarea::EnEspera: {
        int k = -1;
        switch (t.Remoto) {
        case 1:
        case 3:
            k = m_plan.CanalParaDestino(t);
            if (k < 0)
                return;
            break;
        case 2:
            k = t.NumCanal;
            // The range is tested first because k indexes both lists after it. Canales counts from
            // 1, so channel 0 is described by Canales[1].
            if (k < 0 || k > 3 || GLOB740::Canales[k + 1].Device != 2 ||
                m_canales[k].EstadoCanal == EstadoDeCanal::NoConfigurado) {
                PonerEstado(i, EstadoDeTarea::Rechazada);
                return;
            }
            break;
        case 4:
            // Channels 0 to 3 are the configured ones; from 4 on they are made on demand and found
            // again by link name, so tasks with the same name share one.
            for (int j = 4; j < m_canales.size(); ++j) {
                if (m_canales[j].NombreEnlace == t.Telefono) {
                    k = j;
                    break;
                }
            }
            if (k < 0) {
                // The three lists are indexed by the same channel number and must grow together,
                // before IniciarCanal writes to the new entries.
                m_canales.append(UsoCanal());
                m_telef.append(QString());
                m_lbtar.append(QString());
                k = int(m_canales.size()) - 1;
                IniciarCanal(k);
                m_canales[k].NombreEnlace = t.Telefono;
            }
            break;
        default:
            return;
        }
        const EstadoDeCanal e = m_canales[k].EstadoCanal;
        // An idle channel's link is still open, so the task goes straight to the open event
        // without connecting. In a state other than idle or free the task goes on waiting.
        if (e == EstadoDeCanal::Inactivo) {
            AsignarCanal(i, k);
            Abrir_Evento(k, 0);
        } else if (e == EstadoDeCanal::Libre) {
            AsignarCanal(i, k);
            abrirParaTarea(i, k, t.Remoto == 2 ? QString() : t.Telefono);
        }
        break;
    }
    case EstadoDeTarea::FalloConexion: {
        const int k = t.NumCanal;
        // NumCanal alone proves nothing: the channel must also name this task in IdTarea.
        if (!canalValido(k) || m_canales[k].IdTarea != t.Id) {
            // Its channel was freed and may serve another task by now: that
            // transfer is left alone and this task looks for a channel anew.
            PonerEstado(i, EstadoDeTarea::EnEspera);
            LanzarTarea(i);
            return;
        }
        const EstadoDeCanal e = m_canales[k].EstadoCanal;
        if (e == EstadoDeCanal::Cerrando || e == EstadoDeCanal::FalloCierre)
            return; // its old link is still closing
        PonerEstado(i, EstadoDeTarea::Conectando);
        if (t.Remoto == 2)
            t.Telefono.clear();
        ponerCanal(k, EstadoDeCanal::Ocupado);
        abrirParaTarea(i, k, t.Telefono);
        break;
    }
    case EstadoDeTarea::Interrumpida: {
        const int k = t.NumCanal;
        // The same ownership test as after a failed connection: without its channel, the task goes
        // back to waiting and is launched from the start.
        if (!canalValido(k) || m_canales[k].IdTarea != t.Id) {
            PonerEstado(i, EstadoDeTarea::EnEspera);
            LanzarTarea(i);
            return;
        }
        PonerEstado(i, EstadoDeTarea::Transfiriendo);
        combzIP *e = enlace(k);
        if (!e || !e->Portadora()) {
            // The close callback and the scheduler open it again.
            cerrarEnlace(k);
            return;
        }
        const bool reiniciar = t.ClaseEnlace == 2 && (esRecepcion(t.Tarea) || t.Tarea == 10);
        // The channel is busy before the conversation goes on: the task may
        // end at once and leave the link idle.
        ponerCanal(k, EstadoDeCanal::Ocupado, true);
        protegido(i, k, [this, i, k, reiniciar] {
            if (reiniciar)
                m_tvo.Reiniciar(i);
            // Data already selected before the break is used again; the selection runs only if it
            // was not ready.
            if (!m_cola[i].DatosListos)
                m_seleccion.Seleccionar(i);
            SiguienteTrama(i, k);
        });
        break;
    }
    case EstadoDeTarea::Retenida: {
        // The pause request has been met; left set, it would still stand once the transfer goes
        // on.
        t.PedirPausa = false;
        PonerEstado(i, EstadoDeTarea::Transfiriendo);
        const int k = t.NumCanal;
        protegido(i, k, [this, i, k] {
            m_seleccion.Preparar(i);
            SiguienteTrama(i, k);
        });
        break;
    }
    default:
        break;
    }
}

// Opens channel k's link for task i; a refusal at once is an open that failed.
void GestComm::abrirParaTarea(int i, int k, const QString &tel)
{
    const TareaCom &t = m_cola[i];
    int res = 0;
    AbrirCanal(t.ClaseEnlace, k, t.Baudios, tel, res);
    if (res == 0)
        return;
    if (const int j = IndiceTarea(m_canales[k].IdTarea); j >= 0)
        FalloApertura(res, k, j);
}

// Ties task and channel both ways, NumCanal in one and IdTarea in the other. Later steps compare
// the two to tell whether the channel still serves the task.
void GestComm::AsignarCanal(int i, int k)
{
    TareaCom &t = m_cola[i];
    PonerEstado(i, EstadoDeTarea::Conectando);
    t.NumCanal = k;
    m_canales[k].IdTarea = t.Id;
    m_lbtar[k] = Utiles::PadCeros(t.Id, 3);
    m_telef[k] = t.Telefono;
    ponerCanal(k, EstadoDeCanal::Ocupado);
}

void GestComm::AbrirCanal(int tpo, int can, qint32 prf, const QString &tel, int &res)
{
    QList<QPointer<combzIP>> &enlaces = GLOB740::Enlaces;
    if (can >= enlaces.size())
        enlaces.resize(can + 1);
    // The QPointer turns null when its link object is deleted, so a channel whose link has gone
    // gets a new one here.
    if (!enlaces[can])
        enlaces[can] = new combzIP();
    res = enlaces[can]->AbrirEnlace(static_cast<TipoEnlace>(tpo), can, prf, tel, this);
}

void GestComm::IniciarCanal(int k)
{
    UsoCanal &u = m_canales[k];
    if (k < 4) {
        const int d = GLOB740::Canales[k + 1].Device;
        // Only devices 1 to 4 make a fixed channel usable; with another value it is NoConfigurado,
        // which LanzarTarea rejects for Remoto 2.
        u.EstadoCanal = d >= 1 && d <= 4 ? EstadoDeCanal::Libre : EstadoDeCanal::NoConfigurado;
    } else {
        u.EstadoCanal = EstadoDeCanal::Libre;
    }
    u.FallosCierre = 0;
    emit iconosCanal(k, false);
    LiberarCanal(k);
    m_telef[k].clear();
}

void GestComm::IniciarCanales()
{
    m_canales = QList<UsoCanal>(4);
    m_telef = QStringList(4);
    m_lbtar = QStringList(4);
    for (int k = 0; k < 4; ++k)
        IniciarCanal(k);
}

// ---------------------------------------------------------------------------
// Control

void GestComm::DetenerTarea(int i)
{
    if (i < 0 || i >= NumTareas())
        return;
    const int k = m_cola[i].NumCanal;
    if (!canalValido(k))
        return;
    switch (m_cola[i].Situacion) {
    case EstadoDeTarea::Conectando:
        ponerCanal(k, EstadoDeCanal::Cerrando, true);
        cerrarEnlace(k);
        break;
    case EstadoDeTarea::Transfiriendo:
        PonerEstado(i, EstadoDeTarea::Detenida);
        LiberarCanal(k);
        ponerCanal(k, EstadoDeCanal::Detener, true);
        break;
    case EstadoDeTarea::Retenida:
        PonerEstado(i, EstadoDeTarea::Detenida);
        LiberarCanal(k);
        // Idle rather than Detener: another waiting task may still take the open link before
        // Planificar closes it.
        ponerCanal(k, EstadoDeCanal::Inactivo, true);
        break;
    default:
        break;
    }
}

void GestComm::PausarTarea(int i)
{
    // Just records the request, and clears an old one if the task is not transferring.
    if (i >= 0 && i < NumTareas())
        m_cola[i].PedirPausa = m_cola[i].Situacion == EstadoDeTarea::Transfiriendo;
}

// Removes a task that is not active. Those connecting, transferring or held are left untouched and
// must go through DetenerTarea first.
void GestComm::AbortarTarea(int i)
{
    if (i < 0 || i >= NumTareas())
        return;
    TareaCom &t = m_cola[i];
    const int k = t.NumCanal;
    switch (t.Situacion) {
    case EstadoDeTarea::EnEspera:
    case EstadoDeTarea::Terminada:
    case EstadoDeTarea::Rechazada:
        QuitarTarea(i);
        break;
    case EstadoDeTarea::FalloConexion:
        // The channel is freed only if it still belongs to this task; otherwise another task's
        // transfer would lose it.
        if (canalValido(k) && m_canales[k].IdTarea == t.Id) {
            LiberarCanal(k);
            ponerCanal(k, EstadoDeCanal::Libre, true);
        }
        QuitarTarea(i);
        break;
    case EstadoDeTarea::Interrumpida:
    case EstadoDeTarea::Detenida: {
        const qint32 id = t.Id;
        if (esRecepcion(t.Tarea) && TotalesCom::Totales().BorrarTotales)
            TotalesCom::Totales().BorrarTotales(0, t.CodGrupo, t.Tarea);
        // Its rows are gone, those still to be written too: nothing was
        // received to note.
        m_totales.Descartar(t.Id);
        t.TotalesRecibidos = false;
        FinTarea(i, k, true);
        // FinTarea may shift the queue, so the index is taken again from the id saved before.
        QuitarTarea(IndiceTarea(id));
        break;
    }
    default:
        break;
    }
}

void GestComm::terminator()
{
    int i = 0;
    while (i < NumTareas()) {
        // Active tasks are stopped and stepped over; the others are aborted, and i stays put when
        // the queue got shorter.
        switch (m_cola[i].Situacion) {
        case EstadoDeTarea::Conectando:
        case EstadoDeTarea::Transfiriendo:
        case EstadoDeTarea::Retenida:
            DetenerTarea(i);
            ++i;
            break;
        default: {
            const int antes = NumTareas();
            AbortarTarea(i);
            if (NumTareas() == antes)
                ++i; // could not be removed: not to be tried for ever
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------
// Channel helpers

combzIP *GestComm::enlace(int c) const
{
    if (c < 0 || c >= GLOB740::Enlaces.size())
        return nullptr;
    return GLOB740::Enlaces[c].data();
}

// A link that has gone (it unloads itself once it has reported its close)
// counts as closed: the close is handled at once, unless the channel already
// waits to reconnect.
void GestComm::cerrarEnlace(int c)
{
    if (combzIP *e = enlace(c)) {
        e->CerrarEnlace();
        return;
    }
    const EstadoDeCanal e = m_canales[c].EstadoCanal;
    if (e == EstadoDeCanal::Cerrado || e == EstadoDeCanal::EsperaReconexion)
        return;
    Cerrar_Evento(c, 0);
}

void GestComm::ponerCanal(int c, EstadoDeCanal e, bool comprobar)
{
    if (!canalValido(c))
        return;
    m_canales[c].EstadoCanal = e;
    emit iconosCanal(c, comprobar);
}

int GestComm::tareaDeCanal(int c) const
{
    return canalValido(c) ? IndiceTarea(m_canales[c].IdTarea) : -1;
}
