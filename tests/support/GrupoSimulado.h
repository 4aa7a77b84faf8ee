#pragma once
// Scripts for a simulated device playing the scale groups that hand over
// totals, orders and inventories.
//
// A TORVA group answers a request with a stream of records: optionally a
// frame of command 08 asking for time first, then its records, then the end
// record of command 26. An order comes in two streams: the lines after
// command 76, and a second stream after command 77.
//
// A KLD scale holds an order and an inventory and hands them over line by
// line: record 610 with data "nnn0" (order) or "nnn1" (inventory) is answered
// with line nnn of that document, or with the end item (code 0) past its last
// line; record 880 is answered with an empty record.

#include "DispositivoSimulado.h"

namespace GrupoSimulado {

using Registro = DispositivoSimulado::Registro;

// The TORVA end-of-data record.
inline constexpr int FinDatos = 26;

// The stream of records of command comando with these data, after a wait of
// command 08 for `espera` units when espera > 0, ending in command 26.
QList<Registro> FlujoTorva(int comando, const QList<QByteArray> &datos, int espera = 0);

// Every request of command peticion is answered with the stream above.
void TotalesTorva(DispositivoSimulado &d,
                  int peticion,
                  const QList<QByteArray> &datos,
                  int espera = 0);

// An order: command 76 answered by the stream of its line records, command
// 77 by the second stream.
void PedidoTorva(DispositivoSimulado &d,
                 const QList<QByteArray> &lineas,
                 const QList<QByteArray> &segundo = {});

struct LineaKLD
{
    qint32 codigo = 0;
    qint64 peso = 0;
    qint64 unids = 0;
};
// One 23-character item of a KLD document record.
QByteArray ItemKLD(const LineaKLD &l);
void DocumentosKLD(DispositivoSimulado &d,
                   const QList<LineaKLD> &pedido,
                   const QList<LineaKLD> &inventario);

} // namespace GrupoSimulado
