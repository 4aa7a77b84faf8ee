// The manager's load and unload, its public members and its queue.

#include "GestComm.h"

#include "Dialogos.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Literal.h"
#include "TotalesCom.h"
#include "Utiles.h"
#include "combzIP.h"

qint32 GestComm::UltimoId = 0;

namespace {

// Closes a helper-opened recordset however the scope is left.
struct Cierre
{
    Recordset &rs;
    ~Cierre() { GLOB740::CerrarTabla(rs); }
};

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

GestComm::GestComm(std::unique_ptr<TemporizadorEnlace> tim, QObject *parent)
    : QObject(parent)
    , m_tim(tim ? std::move(tim) : std::make_unique<TemporizadorEnlaceQt>())
{
    m_cargado = true;
    IniciarCanales();
    m_tim->alVencer = [this] {
        m_tim->start();
        Tick();
    };
    m_tim->setInterval(Intervalo);
    m_tim->start();
    CambioAModo(true);
    LaSesion(0, GLOB740::EstadoSesion);
    m_gruposConError.clear();
    GestCommIf::Registrar(this);
}

GestComm::~GestComm()
{
    m_tim->alVencer = nullptr;
    m_tim->stop();
    for (TareaCom &t : m_tareas)
        LiberarDatos(t);
    if (GestCommIf::Actual() == this)
        GestCommIf::Registrar(nullptr);
}

void GestComm::Instalar()
{
    GestCommIf::RegistrarFabrica([]() -> GestCommIf * {
        auto *g = new GestComm();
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
    m_cerrarAlAcabar = true;
}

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
    if (!m_hayVigilante)
        m_gruposConError.clear();
    m_hayVigilante = true;
    m_vigilante = w;
    m_maxReintentos = mxmo;
    m_borrarFallidas = borr;
}

int GestComm::CuantosQuedan(int &v, int &m)
{
    v = 0;
    m = 0;
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::EnEspera:
        case EstadoDeTarea::Conectando:
        case EstadoDeTarea::Transfiriendo:
        case EstadoDeTarea::Terminada:
            ++v;
            break;
        default:
            ++m;
            break;
        }
    }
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

bool GestComm::TareasEnCurso() const
{
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::Conectando:
        case EstadoDeTarea::Transfiriendo:
        case EstadoDeTarea::Retenida:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool GestComm::TareasPendientes() const
{
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::Terminada:
        case EstadoDeTarea::Rechazada:
        case EstadoDeTarea::Detenida:
            break;
        default:
            return true;
        }
    }
    return false;
}

bool GestComm::SinCanal(int i) const
{
    if (i < 0 || i >= NumTareas())
        return false;
    const TareaCom &t = m_tareas[std::size_t(i)];
    switch (t.Remoto) {
    case 1:
    case 3:
        for (std::size_t n = 1; n <= 4; ++n)
            if (GLOB740::Canales[n].Device == t.Remoto)
                return false;
        return true;
    case 2:
        return t.NumCanal < 0 || t.NumCanal > 3 ||
               GLOB740::Canales[std::size_t(t.NumCanal) + 1].Device != 2;
    case 4:
        return false;
    default:
        return true;
    }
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
    if (!m_cargado)
        return;
    m_cargado = false;
    m_tim->stop();
    if (GestCommIf::Actual() == this)
        GestCommIf::Registrar(nullptr);
    emit descargado();
    if (m_propio)
        deleteLater();
}

// ---------------------------------------------------------------------------
// The queue

bool GestComm::esRecepcion(int kind) const
{
    return ConversacionFamilia::EsRecepcion(kind);
}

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
                t.NumCanal = Utiles::VarEntero(canal) - 1;
                break;
            default:
                break;
            }
            t.Seccion = Utiles::VarEntero(g[u"SECCION"].Value());
            t.Tarifa = Utiles::VarEntero(g[u"tarifa"].Value());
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
        b.Seek(u">=", dno, 0);
        for (; !b.NoMatch() && !b.Eof() && b[u"SUGPO"].toInt() == dno; b.MoveNext()) {
            ++t.NumEquipos;
            t.Direcciones.append(Utiles::VarEntero(b[u"ADDR"].Value()));
        }
    }
    if (ok) {
        t.Id = ++UltimoId;
        m_tareas.push_back(std::move(t));
        const int fila = NumTareas() - 1;
        m_modelo.anadirFila(Utiles::PadCeros(UltimoId, 3), LITERAL::NombreCortoTarea(kind), nombre);
        PonerEstado(fila, EstadoDeTarea::EnEspera);
        emit tareaAnadida(fila);
    }
    emit colaVacia(m_tareas.empty());
}

void GestComm::QuitarTarea(int i)
{
    if (i < 0 || i >= NumTareas())
        return;
    LiberarDatos(m_tareas[i]);
    m_tareas.erase(m_tareas.begin() + i);
    m_modelo.quitarFila(i);
    if (TareaSel >= NumTareas())
        TareaSel = NumTareas() - 1;
    emit colaVacia(m_tareas.empty());
}

void GestComm::PonerEstado(int i, EstadoDeTarea estado)
{
    if (i < 0 || i >= NumTareas())
        return;
    m_tareas[i].Situacion = estado;
    m_modelo.ponerEstado(i, int(estado));
    if (estado != EstadoDeTarea::Transfiriendo)
        m_plu.GuardarMarcas();
}

void GestComm::PonerCelda(const QString &valor, int fila, int columna)
{
    m_modelo.ponerCelda(valor, fila - 1, columna);
}

void GestComm::QuitarIzquierda(QString &s, int n)
{
    s = n >= s.size() ? QString() : s.right(s.size() - n);
}

void GestComm::AjustarCeros(const QString &s, int n, QString &resultado)
{
    resultado = s.size() <= n ? QString(n - s.size(), u'0') + s : s.right(n);
}

int GestComm::IndiceTarea(qint32 id) const
{
    if (id < 0)
        return -1;
    for (int i = 0; i < NumTareas(); ++i)
        if (m_tareas[i].Id == id)
            return i;
    return -1;
}
