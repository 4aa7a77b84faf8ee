// Totals receptions from KLD scale groups (kinds 16 to 21): the request of
// each step, the move to the next one, and the rows the answers leave in the
// inbox of received totals.
//
// A request is answered by a record of its own code that names the item
// asked for (PLU, operator slot, department, hour). An answer of another code
// or for another item is the late answer to an earlier request (or to a copy
// of it the link sent again when its acknowledgement came late): it is
// acknowledged and dropped, and the wait for the right one goes on.

#include "ConversacionTotalesKLD.h"

#include "Glob740AjustesComm.h"
#include "Glob740Grupos.h"
#include "RegistrosTotales.h"
#include "Utiles.h"
#include "combzIP.h"
#include "db/DBEngine.h"

namespace {

// Rows gathered before they are written.
constexpr std::size_t FilasPorEscritura = 500;

QByteArray cifras(qint64 n, int w)
{
    return Utiles::PadCeros(n, w).toLatin1();
}

} // namespace

void ConversacionTotalesKLD::Trama(int i, int, combzIP &e)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case 16: {
        const QByteArray plu = cifras(t.Datos[u"CODPLU"].toLongLong(), 7);
        if (t.Todos) {
            e.Enviar(0, 830, plu);
        } else {
            // Every scale of the group answers the block: the wait grows with
            // them.
            e.setTimeOut(GLOB740::TiempoLimite + qint32(GLOB740::BloqueRxPLU) * t.NumEquipos * 21);
            e.Enviar(0, 835, plu + cifras(GLOB740::BloqueRxPLU, 4));
        }
        break;
    }
    case 17:
        if (t.Paso == 1)
            e.Enviar(0, t.TipoGrupo == 4 ? 860 : 850, QByteArray());
        break;
    case 18:
        e.Enviar(0, 800, cifras(t.Desde, 2));
        break;
    case 19:
        e.Enviar(0, 810, cifras(t.Desde, 2));
        break;
    case 20:
        e.Enviar(0, 840, cifras(t.Desde, 2));
        break;
    case 21:
        e.Enviar(0, 820, cifras(t.Desde, 2) + cifras(t.Linea, 2));
        break;
    default:
        break;
    }
}

void ConversacionTotalesKLD::Avanzar(int i)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case 16:
        if (t.FinDatos())
            break;
        if (t.Todos) {
            t.Datos.MoveNext();
            break;
        }
        // On to the first PLU of the range from the code the scale named;
        // past the end when it has no more.
        do
            t.Datos.MoveNext();
        while (!t.Datos.Eof() && (t.Desde < 0 || t.Datos[u"CODPLU"].toLongLong() < t.Desde));
        break;
    case 17:
        ++t.Paso;
        break;
    case 18:
    case 19:
    case 20:
        ++t.Desde;
        break;
    case 21:
        if (++t.Linea >= 24) {
            t.Linea = 0;
            ++t.Desde;
        }
        break;
    default:
        break;
    }
}

bool ConversacionTotalesKLD::Respuesta(int i, std::optional<int> tk, const QByteArray &dat) const
{
    const TareaCom &t = tarea(i);
    if (t.Tarea < 16 || t.Tarea > 21 || !tk)
        return true;
    const int esperado = RegistrosTotales::CodigoRespuesta(t.Tarea, t.TipoGrupo, t.Todos);
    if (esperado != 0 && *tk != esperado)
        return false;
    // The item the request asked for, as the record names it.
    qint64 pedido = t.Desde;
    if (t.Tarea == 16) {
        if (t.FinDatos())
            return true;
        pedido = t.Datos[u"CODPLU"].toLongLong();
    } else if (t.Tarea == 21) {
        pedido = qint64(t.Desde) * 100 + t.Linea;
    }
    return RegistrosTotales::Responde(t.Tarea, t.Todos, dat, pedido);
}

void ConversacionTotalesKLD::GuardarTotal(int i, const RegistrosTotales::FilaTotal &f)
{
    TareaCom &t = tarea(i);
    std::vector<RegistrosTotales::FilaTotal> &filas = m_filasTotales[t.Id];
    filas.push_back(f);
    t.TotalesRecibidos = true;
    if (filas.size() >= FilasPorEscritura)
        GuardarFilas(i);
}

// Writes the rows task i has gathered, in one transaction. When the database
// fails, none of them is written, and since the answers that brought them
// are gone, the task lets go of its data: its retry selects them anew, which
// empties the inbox of its rows and asks the scale again from the start.
void ConversacionTotalesKLD::GuardarFilas(int i)
{
    TareaCom &t = tarea(i);
    const auto it = m_filasTotales.find(t.Id);
    if (it == m_filasTotales.end())
        return;
    std::vector<RegistrosTotales::FilaTotal> filas;
    filas.swap(it->second);
    m_filasTotales.erase(it);
    try {
        Transaccion tr;
        for (const RegistrosTotales::FilaTotal &f : filas)
            RegistrosTotales::GuardarFila(t.DatosRx, t.CodGrupo, f, t.Tarea == 21);
        tr.CommitTrans();
    } catch (...) {
        t.TotalesRecibidos = false;
        m_ctx.LiberarDatos(t);
        throw;
    }
}

void ConversacionTotalesKLD::Decodificar(int i, int, const QByteArray &dat)
{
    namespace R = RegistrosTotales;
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case 16: {
        const R::LecturaPLU r = R::LeerPLU(dat, t.Todos);
        if (r.Progreso) {
            t.Desde = qint32(r.Codigo);
            m_ctx.MostrarProgreso(i);
        }
        if (r.Fila)
            GuardarTotal(i, *r.Fila);
        t.Desde = r.Desde;
        break;
    }
    case 17:
        GuardarTotal(i, R::LeerGranTotal(dat, t.TipoGrupo, t.CodGrupo));
        break;
    case 18: {
        R::FilaTotal f = R::LeerOperador(dat);
        // Under the slot the record names; an empty slot stores under code 0.
        f.Codi = CodigoOperador(t, R::Numero(dat)).value_or(0);
        GuardarTotal(i, f);
        break;
    }
    case 19:
    case 20:
        GuardarTotal(i, R::LeerDepartamentoHora(dat));
        break;
    case 21: {
        const int maximo = GLOB740::MaxOperadoresGrupo(t.TipoGrupo);
        const R::LecturaOperadorHora r = R::LeerOperadorHora(dat, maximo);
        if (r.Fin) {
            t.Desde = maximo;
            t.Linea = 23;
            break;
        }
        t.Desde = r.Slot;
        t.Linea = r.Hora;
        if (r.Fila) {
            R::FilaTotal f = *r.Fila;
            f.Codi = CodigoOperador(t, r.Slot).value_or(0);
            GuardarTotal(i, f);
        }
        break;
    }
    default:
        break;
    }
}

void ConversacionTotalesKLD::Descartar(qint32 id)
{
    m_filasTotales.erase(id);
}

void ConversacionTotalesKLD::Soltar(TareaCom &t)
{
    Descartar(t.Id);
}
