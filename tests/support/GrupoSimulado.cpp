/*
 * Turns lists of record data into the answers a DispositivoSimulado gives. The TORVA helpers build
 * a fixed stream and register it under a request command, while the KLD one registers a function
 * that works out its answer from each request. Both only set up the device, which replies later,
 * when such a record reaches it.
 */
#include "GrupoSimulado.h"

#include "Utiles.h"

namespace GrupoSimulado {

namespace {

constexpr int MasTiempo = 8;
constexpr int PedidoLineas = 76;
constexpr int PedidoFin = 77;

QByteArray cifras(qint64 n, int w)
{
    return Utiles::PadCeros(n, w).toLatin1();
}

} // namespace

QList<Registro> FlujoTorva(int comando, const QList<QByteArray> &datos, int espera)
{
    QList<Registro> r;
    if (espera > 0)
        r.append({-1, MasTiempo, QByteArray::number(espera)});
    for (const QByteArray &d : datos)
        r.append({-1, comando, d});
    r.append({-1, FinDatos, {}});
    return r;
}

void TotalesTorva(DispositivoSimulado &d, int peticion, const QList<QByteArray> &datos, int espera)
{
    d.responder(peticion, FlujoTorva(peticion, datos, espera));
}

void PedidoTorva(DispositivoSimulado &d,
                 const QList<QByteArray> &lineas,
                 const QList<QByteArray> &segundo)
{
    // With no second data, command 77 is answered by the end record alone.
    d.responder(PedidoLineas, FlujoTorva(PedidoLineas, lineas));
    d.responder(PedidoFin, FlujoTorva(PedidoFin, segundo));
}

QByteArray ItemKLD(const LineaKLD &l)
{
    return cifras(l.codigo, 7) + cifras(l.peso, 8) + cifras(l.unids, 8);
}

void DocumentosKLD(DispositivoSimulado &d,
                   const QList<LineaKLD> &pedido,
                   const QList<LineaKLD> &inventario)
{
    d.responderCon(610, [pedido, inventario](const Registro &r) {
        // The last digit picks the document and the first three the line, from 0. "0011" asks for
        // the inventory's second line; if it holds just one, 1 < 1 fails and the item of zeros
        // ends it.
        const QList<LineaKLD> &doc = r.dat.endsWith('1') ? inventario : pedido;
        const int n = r.dat.left(3).toInt();
        const QByteArray item = n < doc.size() ? ItemKLD(doc[n]) : ItemKLD({});
        return QList<Registro>{{0, 610, "0" + item}};
    });
    d.responder(880, {{0, 880, {}}});
}

} // namespace GrupoSimulado
