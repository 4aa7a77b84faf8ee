// The manager's load and unload, its public members and its queue.

#include "GestComm.h"

#include "Dialogos.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "TotalesCom.h"
#include "Utiles.h"
#include "combzIP.h"

// Runs the life of the communications manager: construction, the calls the program makes on it,
// its queue of tasks and its unloading. A new task is checked against the group's session if it is
// a reception, filled from the group's row and its scales, and added to the queue, whose tasks are
// then addressed by index. A timer drives the work through Tick. Unloading empties the queue first
// and, when links are still open, asks them to close and waits hidden before it finishes.
qint32 &GestComm::UltimoId = ColaTareas::UltimoId;

namespace {

// Closes a helper-opened recordset however the scope is left.
struct Cierre
{
    Recordset &rs;
    // Runs on each way out, early returns and exceptions included. The guard holds only a
    // reference, so it must be declared after its recordset.
    ~Cierre() { GLOB740::CerrarTabla(rs); }
};

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

// A null tim is replaced by a Qt timer, so the body can use m_tim without a check.
GestComm::GestComm(std::unique_ptr<TemporizadorEnlace> tim, QObject *parent)
    : QObject(parent)
    , m_tim(tim ? std::move(tim) : std::make_unique<TemporizadorEnlaceQt>())
{
    m_cargado = true;
    IniciarCanales();
    m_tim->alVencer = [this] {
        // Rearmed before Tick: if a tick unloads the manager, descargarse stops the timer, and a
        // start placed after it would undo that stop.
        m_tim->start();
        Tick();
    };
    m_tim->setInterval(Intervalo);
    m_tim->start();
    CambioAModo(true);
    // Asking for the state already in force takes the first branch of LaSesion, which announces
    // the session without opening or closing it.
    LaSesion(0, GLOB740::EstadoSesion);
    m_gruposConError.clear();
    GestCommIf::Registrar(this);
}

GestComm::~GestComm()
{
    // The callback captures this, so it is removed before the object goes.
    m_tim->alVencer = nullptr;
    m_tim->stop();
    for (TareaCom &t : m_cola)
        LiberarDatos(t);
    // Another manager may have registered since; its registration must stay.
    if (GestCommIf::Actual() == this)
        GestCommIf::Registrar(nullptr);
}

void GestComm::Instalar()
{
    GestCommIf::RegistrarFabrica([]() -> GestCommIf * {
        auto *g = new GestComm();
        // Marks a manager made by the factory, which descargarse deletes; any other stays with
        // whoever built it.
        g->m_propio = true;
        return g;
    });
}

// ---------------------------------------------------------------------------
// Public members

void GestComm::Mostrar(QWidget *w)
{
    emit mostrarse(w);
}

// Leaves 1 in res when the session refuses a reception, and 2 when the task cannot be created or
// the database fails. On success res is not touched, so the caller must set it beforehand.
void GestComm::NuevaTarea(
    int dno, int &res, const QVariant &toos, const QVariant &dd, const QVariant &ht, int task)
{
    try {
        if (esRecepcion(task) && !SesionPermite(dno, task)) {
            res = 1;
            return;
        }
        bool ok = true;
        CrearTarea(task, dno, ok, toos, dd, ht);
        if (!ok)
            res = 2;
    } catch (const ErrorBD &) {
        // A group that cannot be read cannot be served either.
        res = 2;
    }
}

void GestComm::TerminaCuandoPuedas()
{
    // Only sets the flag. Descargar reads it too: when set, it unloads without waiting for the
    // links to close.
    m_cerrarAlAcabar = true;
}

// Acts on two changes only: from 1 or more to 0, and from 0 to 1. An opening is announced only if
// the service reports success; a change such as 1 to 2 does nothing.
void GestComm::LaSesion(const QVariant &, int ss)
{
    const TotalesCom::Servicios &tot = TotalesCom::Totales();
    const int actual = GLOB740::EstadoSesion;
    if (actual == ss) {
        emit sesionCambiada();
    } else if (actual >= 1 && ss == 0) {
        if (tot.CerrarSesion)
            tot.CerrarSesion();
        emit sesionCambiada();
    } else if (actual == 0 && ss == 1) {
        bool ok = false;
        if (tot.AbrirSesion)
            tot.AbrirSesion(ok);
        if (ok)
            emit sesionCambiada();
    }
}

void GestComm::CambioAModo(bool autom)
{
    m_modoAuto = autom;
    emit modoCambiado(autom);
}

void GestComm::VigilaProcesos(int mxmo, bool borr, VigilanteIf *w)
{
    // Failed groups gathered under a watch still in force are kept; the list is emptied only when
    // there was none.
    if (!m_plan.HayVigilante())
        m_gruposConError.clear();
    m_plan.Vigilar(mxmo, borr);
    m_vigilante = w;
}

int GestComm::CuantosQuedan(int &v, int &m)
{
    m_cola.Contar(v, m);
    return NumTareas();
}

void GestComm::Descargar()
{
    // Only a task at work holds the manager: one that waits, perhaps for a
    // channel that is never set, must not keep the program from ending.
    if (TareasEnCurso()) {
        Dialogos::Peticion p;
        p.clase = QStringLiteral("MyMsgBox.Decide");
        p.texto = GLOB740::CargaTexto(10288);
        p.estilo = Dialogos::vbCritical;
        Dialogos::preguntar(p);
        return;
    }
    // The tasks left go with the manager, removed as the user's removal
    // does: an interrupted reception takes its partial rows along.
    for (int i = NumTareas() - 1; i >= 0; --i) {
        // AbortarTarea may remove the task itself, so the count tells whether QuitarTarea is still
        // needed. Going from last to first keeps the lower indexes valid after each removal.
        const int antes = NumTareas();
        AbortarTarea(i);
        if (NumTareas() == antes)
            QuitarTarea(i);
    }
    if (!CanalesLibres()) {
        cerrarEnlaces();
        if (!m_cerrarAlAcabar) {
            // Hidden while the links close; the last close unloads it.
            m_cerrarAlAcabar = true;
            emit ocultarse();
            return;
        }
    }
    descargarse();
}

bool GestComm::SinCanal(int i) const
{
    return m_cola.Valida(i) && PlanComm::SinCanal(m_cola[i]);
}

void GestComm::CanalesCambiados()
{
    // Channels without a link start again from their new setting; a link
    // at work is left alone (a launch looks at the setting of the free
    // channel it takes in any case).
    for (int k = 0; k < 4 && k < m_canales.size(); ++k) {
        const EstadoDeCanal e = m_canales[k].EstadoCanal;
        if (e == EstadoDeCanal::Libre || e == EstadoDeCanal::NoConfigurado)
            IniciarCanal(k);
    }
}

// Asks every open link to close: idle and stopped ones, and those whose
// transfer failed (their task released first).
void GestComm::cerrarEnlaces()
{
    for (int k = 0; k < m_canales.size(); ++k) {
        switch (m_canales[k].EstadoCanal) {
        case EstadoDeCanal::Transfiriendo:
        case EstadoDeCanal::FalloCierre:
            LiberarCanal(k);
            [[fallthrough]];
        case EstadoDeCanal::Inactivo:
        case EstadoDeCanal::Detener:
            // The state goes first, so that whatever cerrarEnlace sets off finds the channel
            // already closing.
            ponerCanal(k, EstadoDeCanal::Cerrando);
            cerrarEnlace(k);
            break;
        default:
            break;
        }
    }
}

void GestComm::descargarse()
{
    // Lets the unload happen once: a second call would emit descargado again.
    if (!m_cargado)
        return;
    m_cargado = false;
    m_tim->stop();
    if (GestCommIf::Actual() == this)
        GestCommIf::Registrar(nullptr);
    emit descargado();
    // Deletion waits for the event loop, because this may run inside a call made by the manager's
    // own timer.
    if (m_propio)
        deleteLater();
}

// ---------------------------------------------------------------------------
// The queue

bool GestComm::esRecepcion(int kind) const
{
    return ConversacionFamilia::EsRecepcion(kind);
}

// Refuses only when the session flag is set, the PZERO time is not earlier than the last
// reception, and a session is open. With PZERO at 10:00 and a reception at 09:00 it refuses; with
// one at 11:00 it allows. A missing row, service, column or date allows.
bool GestComm::SesionPermite(int dno, int kind)
{
    const TotalesCom::Servicios &tot = TotalesCom::Totales();
    Recordset rs;
    GLOB740::AbrirTabla(rs, QStringLiteral("Sesiones"), QStringLiteral("CODGPO"));
    Cierre cierre{rs};
    rs.Seek(u"=", dno);
    if (rs.NoMatch() || !tot.ColumnaHasta || !tot.ColumnaSesion)
        return true;
    const QString hasta = tot.ColumnaHasta(kind);
    const QString sesion = tot.ColumnaSesion(kind);
    if (hasta.isEmpty() || sesion.isEmpty())
        return true;
    const QVariant cero = rs[u"PZERO"].Value();
    const QVariant recibido = rs[hasta].Value();
    if (nulo(cero) || nulo(recibido))
        return true;
    return !rs[sesion].toBool() || cero.toDateTime() < recibido.toDateTime() ||
           GLOB740::EstadoSesion == 0;
}

// Only ever lowers ok, so the caller must pass it as true. A refused task is still filled in but
// never reaches the queue.
void GestComm::CrearTarea(
    int kind, int dno, bool &ok, const QVariant &toos, const QVariant &dd, const QVariant &ht)
{
    TareaCom t;
    QString nombre;
    {
        Recordset g;
        GLOB740::AbrirTabla(g, QStringLiteral("GRUPOS"), QStringLiteral("CODGPO"));
        Cierre cierre{g};
        g.Seek(u"=", dno);
        if (g.NoMatch()) {
            ok = false;
        } else {
            t.TipoGrupo = Utiles::VarEntero(g[u"TIPO"].Value());
            if (!GLOB740::TareaPermitida(kind, t.TipoGrupo))
                ok = false;
            t.Situacion = EstadoDeTarea::EnEspera;
            t.Tarea = kind;
            t.CodGrupo = dno;
            t.Remoto = Utiles::VarEntero(g[u"remoto"].Value());
            t.Baudios = qint32(Utiles::VarNumero(g[u"Baudios"].Value()));
            t.EsperaReintento = 3;
            const QVariant telef = g[u"TELEF"].Value();
            const QVariant canal = g[u"CANAL"].Value();
            switch (t.Remoto) {
            case 0:
                ok = false;
                break;
            case 1:
            case 3:
            case 4:
                // Without a number, address or link name there is nowhere to go.
                if (nulo(telef))
                    ok = false;
                t.Telefono = Utiles::VarTexto(telef);
                t.NumCanal = 0;
                break;
            case 2:
                if (nulo(canal))
                    ok = false;
                // CANAL counts from 1 and NumCanal from 0: channel 3 is stored as 2.
                t.NumCanal = Utiles::VarEntero(canal) - 1;
                break;
            default:
                break;
            }
            t.Seccion = Utiles::VarEntero(g[u"SECCION"].Value());
            t.Tarifa = Utiles::VarEntero(g[u"tarifa"].Value());
            // Null arguments mean everything: all items, from 0 to 9999999.
            t.Todos = nulo(toos) ? true : toos.toBool();
            t.Desde = nulo(dd) ? 0 : qint32(dd.toLongLong());
            t.Hasta = nulo(ht) ? 9999999 : qint32(ht.toLongLong());
            t.ClaseEnlace = t.TipoGrupo == 2 ? 2 : 1;
            t.Direccion = Utiles::VarEntero(g[u"ADDR"].Value());
            nombre = Utiles::VarTexto(g[u"NOMGPO"].Value());
        }
    }
    if (ok) {
        Recordset b;
        GLOB740::AbrirTabla(b, QStringLiteral("BZAS"), QStringLiteral("PrimaryKey"));
        Cierre cierre{b};
        // Lands on the group's first scale; the loop ends at the first row of another group. With
        // scales 5/1, 5/2 and 6/1, group 5 counts two.
        b.Seek(u">=", dno, 0);
        for (; !b.NoMatch() && !b.Eof() && b[u"SUGPO"].toInt() == dno; b.MoveNext()) {
            ++t.NumEquipos;
            t.Direcciones.append(Utiles::VarEntero(b[u"ADDR"].Value()));
        }
    }
    if (ok) {
        const int fila = m_cola.Anadir(std::move(t), nombre);
        // Marks gathered are written whenever a task takes a state other
        // than transferring.
        m_plu.GuardarMarcas();
        emit tareaAnadida(fila);
    }
    // Emitted for a refused task too, with the queue as it stands.
    emit colaVacia(m_cola.Vacia());
}

void GestComm::QuitarTarea(int i)
{
    if (!m_cola.Valida(i))
        return;
    // Must precede Quitar, after which index i names another task or none.
    LiberarDatos(m_cola[i]);
    m_cola.Quitar(i);
    // Keeps the selection inside the queue: removing the last of three while it is selected leaves
    // 1, and an empty queue leaves -1.
    if (TareaSel >= NumTareas())
        TareaSel = NumTareas() - 1;
    emit colaVacia(m_cola.Vacia());
}

void GestComm::PonerEstado(int i, EstadoDeTarea estado)
{
    if (!m_cola.Valida(i))
        return;
    m_cola.PonerEstado(i, estado);
    // Written after the state is set, so the new state holds even if the write fails.
    if (estado != EstadoDeTarea::Transfiriendo)
        m_plu.GuardarMarcas();
}

void GestComm::PonerCelda(const QString &valor, int fila, int columna)
{
    // Rows arrive counted from 1, while the queue counts from 0: row 1 is task 0.
    m_cola.PonerCelda(valor, fila - 1, columna);
}
