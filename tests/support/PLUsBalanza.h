#pragma once
// The PLUs a simulated scale keeps: record 100 stores one (its code at
// characters 21-27 of the data), 120 deletes the one whose code is its data,
// and 101 either changes the prices of one (code and three prices) or, with
// a code alone, is answered with the record of the next PLU held from that
// code, or "ERR05" when none follows. Every record is answered with one of
// its own code.

#include "DispositivoSimulado.h"

#include <QByteArray>
#include <QHash>
#include <QMap>

class PLUsBalanza
{
public:
    explicit PLUsBalanza(DispositivoSimulado &equipo);

    // Code -> the data of its record 100, as the scale got it.
    QMap<qint32, QByteArray> plus;
    // Code -> what the scale answers to record 100 or 120 of that PLU in
    // place of taking it (a refusal such as "ERR04").
    QHash<qint32, QByteArray> errores;
    // Puts a PLU in the scale as if it had been sent to it.
    void poner(qint32 codigo, const QByteArray &nombre = "PLU DE LA BALANZA");
};
