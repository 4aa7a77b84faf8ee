#pragma once
// One transaction line as a scale of an on-line group reports it, passed
// from the capture to the store. The group code, the operator number and
// the ticket number travel beside it.

#include <QDateTime>
#include <QtGlobal>

struct LineaCaptura
{
    QDateTime fecha;  // date and time of the transaction
    qint16 balan = 0; // scale number in the group
    qint32 tipoT = 0; // line kind, or the command code of the record
    qint32 cdPLU = 0; // PLU code
    qint32 canti = 0; // quantity
    qint32 preci = 0; // unit price, smallest unit of the native currency
    qint32 impor = 0; // amount of the line, same unit

    bool operator==(const LineaCaptura &) const = default;
};
