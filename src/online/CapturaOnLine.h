#pragma once
// One on-line transaction record (record code 995) from the data field the
// link delivers to its decoded line, and what the capture does with it.
//
// The data field holds fixed-position fields of decimal digits, left-padded
// with zeros, counted from 1:
//   1  2 command code (line kind)     24 5 ticket number
//   3  7 PLU code                     29 2 operator number
//  10  5 quantity                     31 2 scale number
//  15  9 amount                       33 9 unit price
//  44  8 date DDMMYYYY                52 6 time HHMMSS   (42-43 not read)

#include "LineaCaptura.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

namespace CapturaOnLine {

// Command codes of the record that the capture acts on; any other code is a
// line to store.
enum class Comando : qint32 {
    PrimeraAnulacion = 8, // 8 to 14 cancel a line of kind code - 7
    UltimaAnulacion = 14,
    Cierre = 15,     // closes the operator's ticket
    Reapertura = 16, // reopens the operator's last closed ticket
};
bool esAnulacion(qint32 codigo);

// The numeric field of that length at position pos (from 1). It reads as a
// number only when it is all digits, or zeros, "-" and digits (000-1250 is
// -1250); anything else, and a value outside 32 bits, reads 0. A field
// past the end of the text reads 0; one cut short reads what is there.
qint32 CampoNumerico(QByteArrayView texto, int pos, int largo);
// The date (8 digits, day month year) at position pos and the time (6
// digits) right after it; siNoVale when either is missing or names no real
// moment (31 February, 25 o'clock).
QDateTime CampoFechaHora(QByteArrayView texto, int pos, const QDateTime &siNoVale);

struct RegistroTransaccion
{
    LineaCaptura linea;
    qint16 opera = 0;
    qint32 numTK = 0;

    bool operator==(const RegistroTransaccion &) const = default;
};

// Every field of the record; ahora is the moment a missing or bad date takes.
RegistroTransaccion LeerRegistro(QByteArrayView dat, const QDateTime &ahora);

enum class Accion {
    Ninguna,   // nothing changed (a reopening that found no ticket, a close
               // stored already, a failure)
    Insertada, // stored as a new open line
    Anulada,   // an open line was cancelled
    Cerrado,   // the operator's ticket was closed
    Reabierto, // the operator's last ticket came back to the open lines
};

// What the capture window's counters need after one record.
struct ResultadoRegistro
{
    // False when the database refused the record: nothing of it was written.
    bool guardado = false;
    Accion accion = Accion::Ninguna;
    qint32 antes = 0;   // open lines of the group before the record
    qint32 despues = 0; // and after it
    // Change of the closed-tickets counter: +1 after a close, -1 after a
    // reopening that moved a ticket back, else 0.
    int tickets = 0;
    // Change of the closed-lines counter after a close or a reopening:
    // antes - despues (negative for lines put back), else 0.
    qint32 transacciones = 0;
    // The closed tickets changed: their viewer reruns its query.
    bool cambianCerrados() const { return tickets != 0; }
};

// Decodes the record of the group's scales and acts on it through the store
// (which the caller holds open): a close or a reopening of the operator's
// ticket (a close whose closing line is stored already changes nothing), a
// cancellation or, when no line matches it, a new line, any other code a new
// line. The whole work runs in one transaction; an error rolls
// it back and is reported in the result, never thrown. While a long
// transaction that pumps events is open (TransaccionLarga) the record is
// refused untouched, so that a rollback of that one cannot take it.
ResultadoRegistro ReciboRegistro(qint16 grupo, QByteArrayView dat);

} // namespace CapturaOnLine
