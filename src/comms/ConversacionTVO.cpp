// The conversation of scale groups of type 2 (TORVA frames): the frame of
// each kind and step, the advance after an acknowledgement, the waits for the
// group's records, and the totals those records carry.

#include "ConversacionTVO.h"

#include "ConversacionDocumentos.h"
#include "ConversacionPLU.h"
#include "ConversacionTotalesKLD.h"
#include "Glob740AjustesComm.h"
#include "Glob740Grupos.h"
#include "RegistrosGrupo.h"
#include "RegistrosRecibidos.h"
#include "Reloj.h"
#include "TotalesCom.h"
#include "Utiles.h"
#include "combzIP.h"

#include <cmath>

using namespace Qt::StringLiterals;
using RegistrosRecibidos::ItemTotal;

namespace {

// The TORVA commands the manager sends, in decimal.
namespace Cmd {
enum : int {
    PLU = 32,
    Cabecera = 33,
    FechaHora = 36,
    Tecla = 38,
    CerrarTickets = 39,
    TotalesPLU = 67,
    GranTotal = 64,
    Operadores = 65,
    Departamentos = 66,
    PuestaACero = 71,
    BorrarPLUs = 73,
    OperadorHora = 75,
    Pedido = 76,
};
}

// A bound of the PLU-totals request: four digits, 0 to 9999.
QByteArray cuatroCifras(qint32 n)
{
    return Utiles::PadCeros(qBound(0, n, 9999), 4).toLatin1();
}

} // namespace

void ConversacionTVO::Trama(int i, int c, combzIP &enlace)
{
    TareaCom &t = tarea(i);
    combzIP *e = &enlace;
    const int dir = t.Direccion;
    // A wait for the group's records: the failures counted before the last
    // good acknowledgement still count, and so do those of a wait resumed
    // after it failed, or a task that only waits would never be given up.
    const auto esperar = [&] {
        t.FallosTransfer = qMax(t.FallosTransfer, t.AuxTransfer);
        e->RxTORVA(dir);
    };
    // A request whose report is awaited: the report starts anew.
    const auto enviar = [&](int comando, const QByteArray &dat) {
        m_informes[t.Id].Empezar(false);
        e->Enviar(dir, comando, dat);
    };
    const auto pedir = [&](int comando) {
        if (t.Paso == 1)
            enviar(comando, QByteArray());
        else if (t.Paso == 2)
            esperar();
    };
    switch (t.Tarea) {
    case TipoTarea::TxPLUs:
    case TipoTarea::SoloPrecios:
        m_plu.Trama(i, c, *e);
        break;
    case TipoTarea::TxTeclado:
        if (t.Paso != 3)
            break;
        // A key whose number does not fit its record is passed over.
        while (!m_ctx.TareaAcabada(i)) {
            const int bz = Utiles::VarEntero(t.Datos[u"NMBZA"].Value());
            if (const auto r = RegistrosGrupo::TeclaTVO(bz, t.Contador, t.TextoLinea)) {
                e->Enviar(dir, Cmd::Tecla, *r);
                return;
            }
            m_ctx.AvanzarPaso(i);
        }
        m_ctx.SiguienteTrama(i, c);
        break;
    case TipoTarea::TxTicket:
        e->Enviar(dir,
                  Cmd::Cabecera,
                  RegistrosGrupo::CabeceraTVO(
                      Utiles::VarEntero(t.Datos[u"NMBZA"].Value()), t.Contador, t.TextoLinea));
        break;
    case TipoTarea::PuestaACero:
    case TipoTarea::BorrarPLUs:
        if (t.Paso == 1) {
            e->Enviar(dir,
                      t.Tarea == TipoTarea::PuestaACero ? Cmd::PuestaACero : Cmd::BorrarPLUs,
                      QByteArray());
        } else if (t.Paso == 2) {
            // The group answers only when the operation is done.
            e->setTimeOut(GLOB740::TiempoCero);
            esperar();
        }
        break;
    case TipoTarea::FechaHora:
        e->Enviar(dir, Cmd::FechaHora, Reloj::ahora().toString(u"ddMMyyyyHHmmss"_s).toLatin1());
        break;
    case TipoTarea::CerrarTickets:
        e->Enviar(dir, Cmd::CerrarTickets, "99");
        break;
    case TipoTarea::RxPLUs:
        if (t.Paso == 1) {
            // The range asked for stays the one of the first request.
            if (!t.DesdePedido)
                t.DesdePedido = t.Desde;
            enviar(Cmd::TotalesPLU, "99" + cuatroCifras(*t.DesdePedido) + cuatroCifras(t.Hasta));
        } else if (t.Paso == 2) {
            esperar();
        }
        break;
    case TipoTarea::RxGranTotal:
        pedir(Cmd::GranTotal);
        break;
    case TipoTarea::RxOperadores:
        pedir(Cmd::Operadores);
        break;
    case TipoTarea::RxDepartamentos:
        pedir(Cmd::Departamentos);
        break;
    case TipoTarea::RxOperadorHora:
        pedir(Cmd::OperadorHora);
        break;
    case TipoTarea::RxPedidos:
        if (t.Paso == 1)
            enviar(Cmd::Pedido, QByteArray());
        else if (t.Paso == 2 || t.Paso == 4)
            esperar();
        break;
    default:
        break;
    }
}

void ConversacionTVO::Avanzar(int i)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case TipoTarea::PuestaACero:
    case TipoTarea::FechaHora:
    case TipoTarea::CerrarTickets:
    case TipoTarea::BorrarPLUs:
    case TipoTarea::RxGranTotal:
        ++t.Paso;
        break;
    case TipoTarea::RxPLUs:
    case TipoTarea::RxOperadores:
    case TipoTarea::RxDepartamentos:
    case TipoTarea::RxOperadorHora:
        t.Paso = 2;
        break;
    case TipoTarea::RxPedidos:
        t.Paso = t.Paso == 1 || t.Paso == 2 ? 2 : t.Paso == 3 ? 4 : 0;
        break;
    default:
        break;
    }
}

// A reception or a delete-all over TORVA frames starts again from its first
// request: whatever the reception stored goes first, or the group's whole
// stream, sent again, would add to it.
void ConversacionTVO::Reiniciar(int i)
{
    TareaCom &t = tarea(i);
    t.Paso = 1;
    if (!EsRecepcion(t.Tarea))
        return;
    // Rows gathered and not yet written go too.
    m_totales.Descartar(t.Id);
    if (const auto &borrar = TotalesCom::Totales().BorrarTotales)
        borrar(0, t.CodGrupo, t.Tarea);
    switch (t.Tarea) {
    case TipoTarea::RxPLUs:
        if (t.DesdePedido)
            t.Desde = *t.DesdePedido;
        break;
    case TipoTarea::RxOperadores:
    case TipoTarea::RxDepartamentos:
    case TipoTarea::RxOperadorHora:
        t.Desde = 1;
        break;
    default:
        break;
    }
}

void ConversacionTVO::Decodificar(int i, int tk, const QByteArray &dat)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case TipoTarea::TxPLUs:
    case TipoTarea::SoloPrecios:
        m_plu.AnotarCross(i);
        return;
    case TipoTarea::RxPLUs:
    case TipoTarea::RxGranTotal:
    case TipoTarea::RxOperadores:
    case TipoTarea::RxDepartamentos:
    case TipoTarea::RxHorarios:
    case TipoTarea::RxOperadorHora:
    case TipoTarea::RxPedidos:
        if (tk == 26 || t.Paso != 2)
            return;
        // A second copy of the report (the group answering a request it got
        // twice) is not stored.
        for (const QByteArray &r : m_informes[t.Id].Tomar(dat)) {
            if (t.Tarea == TipoTarea::RxPedidos)
                m_documentos.LineasPedidoTVO(i, r);
            else
                GuardarTotales(i, r);
        }
        return;
    default:
        return;
    }
}

void ConversacionTVO::GuardarTotales(int i, const QByteArray &dat)
{
    TareaCom &t = tarea(i);
    const bool guardar = t.DatosRx.isOpen();
    // One item as an inbox row of code codi (and hour, for operator hours);
    // operators add to their row, the rest replace it.
    const auto fila = [&](const ItemTotal &it, qint64 codi, int hora, bool sumar) {
        if (!guardar)
            return;
        RegistrosTotales::FilaTotal f;
        f.Codi = codi;
        f.Hora = hora;
        f.Imp = qint64(std::llround(it.Imp));
        f.Pes = qint64(std::llround(it.Pes));
        f.Con = qint32(std::llround(it.Con));
        f.Sco = qint64(std::llround(it.Sco));
        f.Sumar = sumar;
        m_totales.GuardarTotal(i, f);
    };
    for (const ItemTotal &it : RegistrosRecibidos::ItemsTVO(t.Tarea, dat)) {
        switch (t.Tarea) {
        case TipoTarea::RxPLUs:
            fila(it, it.Codigo, 0, false);
            t.Desde = it.Codigo + 1;
            break;
        case TipoTarea::RxGranTotal:
            fila(it, t.CodGrupo, 0, false);
            break;
        case TipoTarea::RxOperadores:
            if (const auto op = CodigoOperador(t, it.Puesto))
                fila(it, *op, 0, true);
            t.Desde = it.Puesto + 2;
            break;
        case TipoTarea::RxDepartamentos:
            fila(it, it.Codigo, 0, false);
            t.Desde = it.Codigo + 1;
            break;
        case TipoTarea::RxOperadorHora:
            if (const auto op = CodigoOperador(t, it.Puesto))
                fila(it, *op, it.Hora, false);
            t.Desde = it.Valor + 2;
            break;
        default:
            break;
        }
        if (t.Tarea != TipoTarea::RxGranTotal)
            m_ctx.MostrarProgreso(i);
    }
}

void ConversacionTVO::Soltar(TareaCom &t)
{
    m_informes.erase(t.Id);
}
