// The conversation of a task over its link: the link's callbacks, the step
// of each kind, the end of a task and its progress.

#include "GestComm.h"

#include "Glob740AjustesComm.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Textos.h"
#include "RegistrosGrupo.h"
#include "Reloj.h"
#include "TotalesCom.h"
#include "TramaTorva.h"
#include "Utiles.h"
#include "combzIP.h"
#include "db/DBEngine.h"

namespace {

// The code of a task whose link went while it was transferring.
constexpr int EnlacePerdido = combzIP::PortadoraPerdida;

} // namespace

// Work for task i on channel c that reads or writes the database: an error
// there ends the task as interrupted, with a code of its own, and goes no
// further.
void GestComm::protegido(int i, int c, const std::function<void()> &trabajo)
{
    const qint32 id = i >= 0 && i < NumTareas() ? m_cola[i].Id : -1;
    try {
        trabajo();
    } catch (const std::exception &) {
        const int k = IndiceTarea(id);
        if (k >= 0)
            FalloTransfer(k, c, ErrorBaseDatos);
    }
}

// ---------------------------------------------------------------------------
// Callbacks

// Every callback below writes, or may lead to a write: held while a long
// transaction is open, and behind those held before it.
bool GestComm::Aplazar(std::function<void()> evento)
{
    if (!TransaccionLarga::Abierta() && m_aplazados.empty())
        return false;
    m_aplazados.push_back(std::move(evento));
    return true;
}

// The held callbacks, in the order they came, once no long transaction is
// open; false while one still is. A callback that one of them brings about
// runs at once, as it would have then.
bool GestComm::ReanudarAplazados()
{
    if (TransaccionLarga::Abierta())
        return false;
    std::deque<std::function<void()>> eventos;
    eventos.swap(m_aplazados);
    for (const std::function<void()> &evento : eventos)
        evento();
    return true;
}

void GestComm::Abrir_Evento(int c, int res)
{
    if (Aplazar([=, this] { Abrir_Evento(c, res); }))
        return;
    if (!canalValido(c))
        return;
    const int i = tareaDeCanal(c);
    if (i < 0) {
        // The link opened for a task that is no longer queued.
        if (res == 0) {
            ponerCanal(c, EstadoDeCanal::Cerrando);
            cerrarEnlace(c);
        } else {
            LiberarCanal(c);
            m_telef[c].clear();
            ponerCanal(c, EstadoDeCanal::Libre);
        }
        return;
    }
    if (res != 0) {
        FalloApertura(res, c, i);
        return;
    }
    if (m_canales[c].EstadoCanal == EstadoDeCanal::Cerrando)
        return; // stopped while it opened: its close callback follows
    TareaCom &t = m_cola[i];
    t.FallosConexion = 0;
    ponerCanal(c, EstadoDeCanal::Ocupado, true);
    m_canales[c].FallosCierre = 0;
    if (t.Situacion == EstadoDeTarea::Conectando) {
        PonerEstado(i, EstadoDeTarea::Transfiriendo);
        t.Avance = -1;
        ContarAvance(i);
        protegido(i, c, [this, i, c] {
            m_seleccion.Seleccionar(i);
            SiguienteTrama(i, c);
        });
    } else {
        // Opened again for a task whose link dropped: it goes on at its step.
        PonerEstado(i, EstadoDeTarea::Transfiriendo);
        const bool reiniciar = (esRecepcion(t.Tarea) || t.Tarea == 10) && t.ClaseEnlace == 2;
        protegido(i, c, [this, i, c, reiniciar] {
            if (reiniciar)
                m_tvo.Reiniciar(i);
            if (!m_cola[i].DatosListos)
                m_seleccion.Seleccionar(i);
            SiguienteTrama(i, c);
        });
    }
}

void GestComm::FalloApertura(int res, int c, int i)
{
    if (i >= 0 && i < NumTareas()) {
        TareaCom &t = m_cola[i];
        PonerEstado(i, EstadoDeTarea::FalloConexion);
        t.CodError = res;
        ++t.FallosConexion;
    }
    combzIP *e = enlace(c);
    if (!e || e->EnlaceCerrado()) {
        ponerCanal(c, EstadoDeCanal::FalloApertura);
    } else {
        ponerCanal(c, EstadoDeCanal::Cerrando);
        e->CerrarEnlace();
    }
}

void GestComm::FalloTransfer(int i, int c, int res)
{
    TareaCom &t = m_cola[i];
    PonerEstado(i, EstadoDeTarea::Interrumpida);
    t.CodError = res;
    ++t.FallosTransfer;
    ponerCanal(c, EstadoDeCanal::Transfiriendo, true);
}

// The task a result callback is for: -1 when there is none, when the user
// stopped the transfer (the callback is ignored), or when the frame failed
// (the task is interrupted).
int GestComm::tareaDeResultado(int c, int res)
{
    if (!canalValido(c) || m_canales[c].EstadoCanal == EstadoDeCanal::Detener)
        return -1;
    const int i = tareaDeCanal(c);
    if (i >= 0 && res != 0) {
        FalloTransfer(i, c, res);
        return -1;
    }
    return i;
}

void GestComm::tramaBuena(int i)
{
    m_cola[i].FallosTransfer = 0;
    ContarAvance(i);
}

// The user asked to hold the task: it is held now, between two frames.
bool GestComm::retener(int i)
{
    if (!m_cola[i].PedirPausa)
        return false;
    PonerEstado(i, EstadoDeTarea::Retenida);
    return true;
}

// After a good frame: held when the user asked for it, else the next step.
void GestComm::retenerOSeguir(int i, int c)
{
    if (retener(i))
        return;
    AvanzarPaso(i);
    SiguienteTrama(i, c);
}

void GestComm::EnvioKLD_Evento(
    int c, std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat, int res)
{
    if (Aplazar([=, this] { EnvioKLD_Evento(c, bz, tk, dat, res); }))
        return;
    const int i = tareaDeResultado(c, res);
    if (i < 0)
        return;
    const QByteArray d = dat.value_or(QByteArray());
    TareaCom &t = m_cola[i];
    if (!d.startsWith("ERR") && !m_totales.Respuesta(i, tk, d)) {
        // Not the answer to this request: the link waits on for it.
        if (combzIP *e = enlace(c))
            e->SeguirEsperando();
        return;
    }
    if (d.startsWith("ERR")) {
        const int n = d.mid(3, 2).toInt();
        // "ERR05" answers a question for the device's next PLU when it holds
        // no further one; to anything else it is a refusal.
        if (!(n == 5 && ((t.Tarea == 1 && t.Paso == 10) || t.Tarea == 24))) {
            FalloTransfer(i, c, 100 + n);
            return;
        }
    }
    tramaBuena(i);
    protegido(i, c, [&] {
        if (t.TipoGrupo == 1 || t.TipoGrupo == 4)
            DecodificarKLD(i, bz.value_or(0), tk.value_or(0), d);
        else if (t.TipoGrupo == 3)
            m_cajas.Decodificar(i, tk.value_or(0), d);
        retenerOSeguir(i, c);
    });
}

void GestComm::EnvioTVO_Evento(int c, int res)
{
    if (Aplazar([=, this] { EnvioTVO_Evento(c, res); }))
        return;
    const int i = tareaDeResultado(c, res);
    if (i < 0)
        return;
    TareaCom &t = m_cola[i];
    t.AuxTransfer = t.FallosTransfer;
    tramaBuena(i);
    protegido(i, c, [&] {
        m_tvo.Decodificar(i, 0, QByteArray());
        retenerOSeguir(i, c);
    });
}

void GestComm::ReciboTVO_Evento(int c,
                                std::optional<int> tk,
                                std::optional<QByteArray> dat,
                                int res)
{
    if (Aplazar([=, this] { ReciboTVO_Evento(c, tk, dat, res); }))
        return;
    const int i = tareaDeResultado(c, res);
    if (i < 0)
        return;
    TareaCom &t = m_cola[i];
    const int comando = tk.value_or(0);
    if (TramaTorva::EsComando(comando, TramaTorva::Comando::ACK)) {
        // A late acknowledgement, not a record: the wait goes on.
        if (combzIP *e = enlace(c))
            e->RxTORVA(t.Direccion);
        return;
    }
    tramaBuena(i);
    protegido(i, c, [&] {
        m_tvo.Decodificar(i, comando, dat.value_or(QByteArray()));
        MostrarProgreso(i);
        if (retener(i))
            return;
        combzIP *e = enlace(c);
        if (comando != 26) {
            if (e)
                e->RxTORVA(t.Direccion);
        } else if (t.Tarea == 22) {
            if (t.Paso == 1 || t.Paso == 2) {
                t.Paso = 3;
                if (e)
                    e->Enviar(t.Direccion, 77, QByteArray());
            } else if (t.Paso == 4) {
                t.Paso = 0;
                FinTarea(i, c, true);
            }
        } else {
            t.Paso = 0;
            FinTarea(i, c, true);
        }
    });
}

void GestComm::ReciboKLD_Evento(
    int c, std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat, int res)
{
    if (Aplazar([=, this] { ReciboKLD_Evento(c, bz, tk, dat, res); }))
        return;
    const int i = tareaDeResultado(c, res);
    if (i < 0)
        return;
    TareaCom &t = m_cola[i];
    const int codigo = tk.value_or(0);
    const QByteArray d = dat.value_or(QByteArray());
    if (d.startsWith("ERR")) {
        // The register refuses the request.
        FalloTransfer(i, c, 100 + d.mid(3, 2).toInt());
        return;
    }
    tramaBuena(i);
    protegido(i, c, [&] {
        // A record of a copy of the report already taken is not stored, and
        // its end record ends nothing.
        const QList<QByteArray> nuevos = m_cajas.TomarRegistro(i, d);
        for (const QByteArray &r : nuevos)
            m_cajas.Decodificar(i, codigo, r);
        MostrarProgreso(i);
        if (retener(i))
            return;
        if (!nuevos.isEmpty() && RegistrosGrupo::FinDatosCaja(codigo, d)) {
            if (ConversacionFamilia::FinListaEquipos(t)) {
                t.Paso = 0;
                FinTarea(i, c, true);
            } else {
                t.Paso = 1;
                m_cajas.SiguienteEquipo(i);
                SiguienteTrama(i, c);
            }
        } else {
            t.Paso = 2;
            if (combzIP *e = enlace(c))
                e->RxKLD(t.Direccion, codigo);
        }
    });
}

void GestComm::CD_Evento(int c, bool)
{
    emit iconosCanal(c, true);
}

void GestComm::Cerrar_Evento(int c, int res)
{
    if (Aplazar([=, this] { Cerrar_Evento(c, res); }))
        return;
    if (!canalValido(c))
        return;
    const EstadoDeCanal estado = m_canales[c].EstadoCanal;
    const bool abierto =
        estado == EstadoDeCanal::Transfiriendo || estado == EstadoDeCanal::FalloCierre;
    const int i = tareaDeCanal(c);

    if (!abierto && i >= 0 && m_cola[i].Situacion == EstadoDeTarea::Transfiriendo) {
        // The link went under a transfer that was going well: the task is
        // interrupted and the channel waits to open the link again for it.
        TareaCom &t = m_cola[i];
        PonerEstado(i, EstadoDeTarea::Interrumpida);
        t.CodError = res != 0 ? res : EnlacePerdido;
        ++t.FallosTransfer;
        if (res != 0)
            ++m_canales[c].FallosCierre;
        if (m_cerrarAlAcabar) {
            LiberarCanal(c);
            m_telef[c].clear();
            ponerCanal(c, EstadoDeCanal::Libre);
        } else {
            ponerCanal(c, EstadoDeCanal::Cerrado, true);
        }
    } else if (res != 0) {
        if (abierto) {
            if (i >= 0) {
                TareaCom &t = m_cola[i];
                if (t.Situacion == EstadoDeTarea::Conectando) {
                    PonerEstado(i, EstadoDeTarea::FalloConexion);
                    ++t.FallosConexion;
                } else if (t.Situacion == EstadoDeTarea::Transfiriendo) {
                    PonerEstado(i, EstadoDeTarea::Interrumpida);
                    ++t.FallosTransfer;
                }
            }
            if (m_cerrarAlAcabar)
                ponerCanal(c, EstadoDeCanal::Libre);
        } else {
            ponerCanal(c, EstadoDeCanal::FalloCierre, true);
        }
        ++m_canales[c].FallosCierre;
        return;
    } else if (abierto && i >= 0) {
        ponerCanal(c, EstadoDeCanal::Cerrado);
    } else {
        if (i >= 0 && m_cola[i].Situacion == EstadoDeTarea::Conectando) {
            // Closed before it opened (the user stopped it): to be retried.
            PonerEstado(i, EstadoDeTarea::FalloConexion);
            ++m_cola[i].FallosConexion;
        }
        if (!abierto)
            LiberarCanal(c);
        m_telef[c].clear();
        ponerCanal(c, EstadoDeCanal::Libre, true);
    }
    if (m_cerrarAlAcabar && CanalesLibres() && !TareasPendientes())
        descargarse();
}

// ---------------------------------------------------------------------------
// Data

void GestComm::LiberarDatos(TareaCom &t)
{
    // The marks gathered are written first, and a document not whole goes
    // before its table closes.
    for (ConversacionFamilia *f : std::initializer_list<ConversacionFamilia *>{
             &m_plu, &m_documentos, &m_totales, &m_cajas, &m_tvo, &m_grupo})
        f->Soltar(t);
    GLOB740::CerrarTabla(t.Datos);
    GLOB740::CerrarTabla(t.DatosRx);
    t.DatosListos = false;
}

void GestComm::CerrarDatosTarea(int i)
{
    TareaCom &t = m_cola[i];
    const TotalesCom::Servicios &tot = TotalesCom::Totales();
    combzIP *e = enlace(t.NumCanal);
    switch (t.Tarea) {
    case 6:
        if (tot.AnotarSesion)
            tot.AnotarSesion(t.CodGrupo, 6);
        if (e)
            e->setTimeOut(GLOB740::TiempoLimite);
        break;
    case 16:
        if (e)
            e->setTimeOut(GLOB740::TiempoLimite);
        break;
    case 22:
    case 23:
        if (t.Paso == 0)
            t.Documento = 0; // whole: it stays
        break;
    default:
        break;
    }
    m_totales.GuardarFilas(i);
    if (esRecepcion(t.Tarea) && t.TotalesRecibidos) {
        bool ok = false;
        if (tot.AbrirSesion)
            tot.AbrirSesion(ok);
        if (tot.AnotarSesion)
            tot.AnotarSesion(t.CodGrupo, t.Tarea);
        emit sesionCambiada();
    }
    LiberarDatos(t);
}

// ---------------------------------------------------------------------------
// Steps

void GestComm::SiguienteTrama(int i, int c)
{
    switch (m_cola[i].TipoGrupo) {
    case 1:
    case 4:
        ConversacionKLD(i, c);
        break;
    case 2:
        TramaTVO(i, c);
        break;
    case 3:
        TramaCajas(i, c);
        break;
    default:
        break;
    }
}

bool GestComm::TareaAcabada(int i)
{
    const TareaCom &t = m_cola[i];
    const bool fin = t.FinDatos();
    const int tipo = t.TipoGrupo;
    switch (t.Tarea) {
    case 1:
    case 11:
        if (t.Paso >= 10 && t.Paso <= 12)
            return t.Desde >= t.Hasta && fin;
        return t.Paso >= 2 && fin;
    case 2:
    case 3:
    case 5:
    case 8:
        return fin;
    case 4:
        return t.Paso >= 12;
    case 6:
        if (tipo == 2)
            return t.Paso >= 3;
        if (tipo == 3)
            return t.Paso >= 4;
        return t.Paso >= 2;
    case 7:
    case 9:
        return t.Paso >= 2;
    case 10:
        return t.Paso >= 3;
    case 16:
        return (tipo == 1 || tipo == 4) && fin;
    case 17:
        if (tipo == 2)
            return t.Paso >= 3;
        if (tipo == 3)
            return false;
        return t.Paso >= 2;
    case 18:
        return t.Desde > GLOB740::MaxOperadoresGrupo(tipo);
    case 19:
        return t.Desde > GLOB740::MaxDepartamentosGrupo(tipo);
    case 20:
        return tipo == 2 ? t.Paso >= 3 : t.Desde > 23;
    case 21:
        return tipo == 2 ? t.Paso >= 3 : t.Desde > GLOB740::MaxOperadoresGrupo(tipo);
    case 22:
    case 23:
        return t.Paso == 0;
    case 24:
        return t.Desde == 0;
    default:
        return true;
    }
}

// The start of every step of a conversation: a complete task ends here;
// otherwise the progress is shown and the link to send on is returned, none
// when the link has gone (the task is then interrupted).
combzIP *GestComm::EmpezarPaso(int i, int c)
{
    if (TareaAcabada(i)) {
        m_cola[i].Paso = 0;
        MostrarProgreso(i);
        FinTarea(i, c, true);
        return nullptr;
    }
    MostrarProgreso(i);
    combzIP *e = enlace(c);
    if (!e)
        FalloTransfer(i, c, EnlacePerdido);
    return e;
}

void GestComm::ConversacionKLD(int i, int c)
{
    TareaCom &t = m_cola[i];
    combzIP *e = EmpezarPaso(i, c);
    if (!e)
        return;
    switch (t.Tarea) {
    case 6:
        if (t.Paso == 1) {
            // A zeroing takes the scales a long while.
            e->setTimeOut(GLOB740::TiempoCero);
            e->Enviar(0, t.Todos ? 915 : 910, QByteArray());
        }
        break;
    case 7:
        if (t.Paso == 1) {
            const QDateTime ahora = Reloj::ahora();
            e->Enviar(0, 10, ahora.toString(QStringLiteral("ddMMyyyyHHmm")).toLatin1());
        }
        break;
    default:
        if (ConversacionFamilia *f = familiaKLD(t.Tarea))
            f->Trama(i, c, *e);
        break;
    }
}

// The family whose records a task of kind talks to a KLD group; none for
// the kinds whose one record the driver sends (zeroing, date and time).
ConversacionFamilia *GestComm::familiaKLD(int kind)
{
    switch (kind) {
    case 1:
    case 11:
    case 24:
        return &m_plu;
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
        return &m_grupo;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return &m_totales;
    case 22:
    case 23:
        return &m_documentos;
    default:
        return nullptr;
    }
}

void GestComm::TramaTVO(int i, int c)
{
    if (combzIP *e = EmpezarPaso(i, c))
        m_tvo.Trama(i, c, *e);
}

void GestComm::TramaCajas(int i, int c)
{
    TareaCom &t = m_cola[i];
    if (t.Direcciones.isEmpty()) {
        // A group without registers: nothing to send and nothing to note.
        t.Paso = 0;
        MostrarProgreso(i);
        LiberarDatos(t);
        FinTarea(i, c, false);
        return;
    }
    if (combzIP *e = EmpezarPaso(i, c))
        m_cajas.Trama(i, c, *e);
}

void GestComm::AvanzarPaso(int i)
{
    TareaCom &t = m_cola[i];
    // The keyboard and header cursors serve every group type.
    if (t.Tarea == 2 || t.Tarea == 3) {
        m_grupo.Avanzar(i);
        return;
    }
    if (t.Tarea == 1 || t.Tarea == 11 || t.Tarea == 24) {
        m_plu.Avanzar(i);
        return;
    }
    if (t.TipoGrupo == 2) {
        m_tvo.Avanzar(i);
        return;
    }
    if (t.TipoGrupo == 3) {
        m_cajas.Avanzar(i);
        return;
    }
    if (t.TipoGrupo != 1 && t.TipoGrupo != 4)
        return;
    switch (t.Tarea) {
    case 6:
    case 7:
        ++t.Paso;
        break;
    default:
        if (ConversacionFamilia *f = familiaKLD(t.Tarea))
            f->Avanzar(i);
        break;
    }
}

void GestComm::FinTarea(int i, int c, bool Completa)
{
    if (Completa && m_plu.AcabarConPLUsPendientes(i, c))
        return;
    if (Completa)
        CerrarDatosTarea(i);
    TareaCom &t = m_cola[i];
    t.CodError = 0;
    PonerEstado(i, EstadoDeTarea::Terminada);
    // The channel is left alone when it serves this task no more.
    if (!canalValido(c) || m_canales[c].IdTarea != t.Id)
        return;
    combzIP *e = enlace(c);
    if (e && e->Portadora()) {
        if (m_canales[c].EstadoCanal != EstadoDeCanal::Detener)
            ponerCanal(c, EstadoDeCanal::Inactivo);
    } else {
        ponerCanal(c, EstadoDeCanal::Cerrando);
        cerrarEnlace(c);
    }
    emit iconosCanal(c, true);
}

void GestComm::LiberarCanal(int c)
{
    if (!canalValido(c))
        return;
    m_canales[c].IdTarea = -1;
    m_lbtar[c].clear();
}

bool GestComm::CanalesLibres() const
{
    for (const UsoCanal &u : m_canales) {
        switch (u.EstadoCanal) {
        case EstadoDeCanal::Inactivo:
        case EstadoDeCanal::Ocupado:
        case EstadoDeCanal::Transfiriendo:
        case EstadoDeCanal::Cerrando:
        case EstadoDeCanal::FalloCierre:
        case EstadoDeCanal::Detener:
            return false;
        default:
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Progress

void GestComm::ContarAvance(int i)
{
    TareaCom &t = m_cola[i];
    ++t.Avance;
    m_cola.PonerCelda(QString::number(t.Avance), i, ModeloTareas::ColAvance);
}

void GestComm::MostrarProgreso(int i)
{
    const TareaCom &t = m_cola[i];
    const bool hayFila = !t.FinDatos();
    auto P = [](qint64 n, int w) { return Utiles::PadCeros(n, w); };
    auto T = [](int n) { return GLOB740::CargaTexto(n); };
    auto plu = [&] { return hayFila ? P(t.Datos[u"CODPLU"].toLongLong(), 7) : QString(); };

    const QString equipo = TextoEquipo(i);

    QString linea;
    const bool kld = t.ClaseEnlace != 2;
    switch (t.Tarea) {
    case 1:
    case 11:
        if (t.Paso == 1 || t.Paso == 11)
            linea = T(10239) + plu();
        else if (t.Paso == 2 && hayFila && t.Datos.ExisteCampo(u"plu"))
            linea = T(10240) + P(t.Datos[u"plu"].toLongLong(), 7);
        else if (t.Tarea == 1 && (t.Paso == 10 || t.Paso == 12))
            linea = T(10239) + P(t.Desde, 7);
        break;
    case 2:
        if (t.Paso == 1)
            linea = T(10235) + t.TextoLinea.left(3);
        else if (t.Paso == 2)
            linea = T(10236) + t.TextoLinea.left(2);
        else if (t.Paso == 3)
            linea = T(10237) + P(t.Contador, 3);
        break;
    case 3:
        linea = T(10238) + P(t.Contador, 1);
        break;
    case 4:
        if (t.Paso >= 1 && t.Paso <= 11) {
            linea = T(10218 + t.Paso);
            if (t.Paso == 4 || t.Paso == 5 || t.Paso == 11)
                linea += P(t.Contador, 2);
        }
        break;
    case 5:
        if (t.Paso >= 1 && t.Paso <= 5)
            linea = T(10229 + t.Paso);
        else if (t.Paso == 6)
            linea = T(10570);
        break;
    case 6:
        linea = T(10246);
        break;
    case 8:
        if (t.Paso == 1)
            linea = T(10241) + P(t.Numero, 2);
        else if (t.Paso == 2)
            linea = T(10242) + P(t.Numero, 2);
        else if (t.Paso == 3)
            linea = T(10243) + P(t.Contador + 20, 2);
        break;
    case 16:
        if (t.TipoGrupo == 1 || t.TipoGrupo == 4)
            linea = plu();
        else if (t.Desde > 0)
            linea = P(t.Desde - 1, 7);
        break;
    case 18:
        if (kld)
            linea = T(10247) + P(t.Desde - 1, 3);
        break;
    case 19:
        if (kld)
            linea = T(10248) + P(t.Desde - 1, 2);
        break;
    case 20:
        linea = P(t.Desde, 2);
        break;
    case 21:
        linea = kld ? P(t.Desde, 2) + u',' + P(t.Linea, 2)
                    : P(t.Desde / 100, 2) + u',' + P(t.Desde % 100, 2);
        break;
    case 22:
    case 23:
        linea = T(t.Tarea == 22 ? 10249 : 10250) + P(t.Desde + 1, 3);
        break;
    case 24:
        linea = T(10239) + P(t.Desde, 7);
        break;
    default:
        break;
    }
    m_cola.PonerCelda(equipo, i, ModeloTareas::ColEquipo);
    m_cola.PonerCelda(linea, i, ModeloTareas::ColTraza);
}

// ---------------------------------------------------------------------------
// What comes with the records of each kind: until then these do nothing, and
// a task whose step sends nothing waits for the user or the scheduler.

void GestComm::DecodificarKLD(int i, int, int tk, const QByteArray &dat)
{
    const int kind = m_cola[i].Tarea;
    if (ConversacionFamilia *f = familiaKLD(kind))
        f->Decodificar(i, tk, dat);
}

QString GestComm::TextoEquipo(int i) const
{
    const TareaCom &t = m_cola[i];
    if (t.TipoGrupo == 3) {
        if (t.EquipoActual >= 0 && t.EquipoActual < t.Direcciones.size())
            return Utiles::PadCeros(t.Direcciones[t.EquipoActual], 2);
        return {};
    }
    if (!t.Datos.isOpen() || t.Datos.Eof() || !t.Datos.ExisteCampo(u"NMBZA"))
        return {};
    return Utiles::PadCeros(Utiles::VarEntero(t.Datos[u"NMBZA"].Value()) + 1, 2);
}
