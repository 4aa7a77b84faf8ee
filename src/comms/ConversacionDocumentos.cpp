// Received orders (kind 22) and inventories (kind 23): the new document the
// task numbers when it selects its data, the KLD records that ask for its
// lines, and the lines the KLD and TORVA records carry.
//
// A task leaves at most one document, and only a whole one: a task that
// selects its data again, or is aborted or given up before the document is
// complete, removes the header and the lines it wrote.

#include "ConversacionDocumentos.h"

#include "DocumentosStock.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Base.h"
#include "RegistrosRecibidos.h"
#include "Reloj.h"
#include "Utiles.h"
#include "combzIP.h"

namespace {

bool esPedido(const TareaCom &t)
{
    return t.Tarea == TipoTarea::RxPedidos;
}

void anadir(TareaCom &t, const QList<RegistrosRecibidos::LineaDoc> &lineas)
{
    for (const RegistrosRecibidos::LineaDoc &l : lineas) {
        DocumentosStock::AnadirLinea(
            t.DatosRx, esPedido(t), t.Hasta, {t.Seccion, l.Codigo, l.Peso, l.Unids});
        ++t.Desde;
    }
}

} // namespace

void ConversacionDocumentos::Abrir(int i, bool EsPedido)
{
    TareaCom &t = tarea(i);
    qint32 &ultimo = EsPedido ? GLOB740::UltimoPedido : GLOB740::UltimoInventario;
    t.Hasta = DocumentosStock::NuevoDocumento(EsPedido, t.CodGrupo, Reloj::ahora().date(), ultimo);
    t.Documento = t.Hasta;
    GLOB740::AbrirTabla(t.DatosRx, DocumentosStock::TablaLineas(EsPedido), QString());
    t.Paso = 1;
    t.Desde = 0;
}

// The document of a task that did not complete it goes, lines and all.
void ConversacionDocumentos::Soltar(TareaCom &t)
{
    if (t.Documento == 0)
        return;
    const qint32 n = t.Documento;
    t.Documento = 0;
    GLOB740::CerrarTabla(t.DatosRx);
    DocumentosStock::BorrarDocumento(esPedido(t), n);
}

void ConversacionDocumentos::Trama(int i, int, combzIP &e)
{
    const TareaCom &t = tarea(i);
    const QByteArray clase = esPedido(t) ? "0" : "1";
    if (t.Paso == 1)
        e.Enviar(0, 610, Utiles::PadCeros(t.Desde, 3).toLatin1() + clase);
    else if (t.Paso == 2)
        e.Enviar(0, 880, clase);
}

void ConversacionDocumentos::Decodificar(int i, int, const QByteArray &dat)
{
    TareaCom &t = tarea(i);
    if (t.Paso != 1) {
        // The answer to the closing record: the document is whole.
        t.Paso = 0;
        return;
    }
    const RegistrosRecibidos::LineasKLD r = RegistrosRecibidos::LineasDocumentoKLD(dat);
    anadir(t, r.Lineas);
    if (r.Completo)
        t.Paso = 2;
}

void ConversacionDocumentos::LineasPedidoTVO(int i, const QByteArray &dat)
{
    anadir(tarea(i), RegistrosRecibidos::LineasPedidoTVO(dat));
}
