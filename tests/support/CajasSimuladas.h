#pragma once
// A line of simulated cash registers: one simulated device answers as every
// register, each taking the frames whose device number is its address. A
// register keeps the PLU records it is sent and the other records it gets,
// and answers each record with a record of the same code carrying "00", or with
// its refusal when it has one. A request of its PLU totals (2057) is
// answered with its PLU records and a record with a blank barcode; a request
// of 2060 with its grand-total and department records and an end record of
// type 99. Frames to an address without a register get no answer.

#include "DispositivoSimulado.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>

class CajasSimuladas
{
public:
    struct Caja
    {
        QList<QByteArray> plus;    // the data of the PLU records (4003) received
        QList<QByteArray> totales; // PLU totals records, the end record left out
        QList<QByteArray> lista;   // grand-total and department records, idem
        QByteArray rechazo;        // "ERRnn": every record is refused with it
    };

    CajasSimuladas(DispositivoSimulado &linea, const QList<int> &direcciones);

    QMap<int, Caja> cajas;
    // Every record the registers took: (address, record code), in order.
    QList<QPair<int, int>> recibidos;

    // The records as a register writes them.
    static QByteArray registroPLU(qint64 barras, qint64 milesimas, qint64 imp);
    static QByteArray finPLUs();
    static QByteArray registroLista(int tipo, int numero, qint64 cantidad, qint64 imp);
    static QByteArray finLista();
};
