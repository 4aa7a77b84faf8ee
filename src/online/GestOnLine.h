#pragma once
// Module GestOnLine: the on-line capture store. Open transaction lines wait
// in TikAbier, keyed by (grupo, opera, linea), until the operator closes the
// ticket; the lines of closed tickets live in Transacs under one document
// number each (docID). Every capture takes one use of the store while it
// runs: the first use opens its connection (a handle on the program's one
// connection to RutaBD) and makes whatever of the tables and their queries
// the file lacks; the last use given back closes it.
//
// Database errors reach the caller as ErrorBD (an overflow of a line or
// document number as ErrorVB 6). Closing and reopening a ticket are all or
// nothing: a failure half-way leaves the ticket where it was.

#include "LineaCaptura.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

namespace GestOnLine {

// How many captures use the store.
extern qint16 UsosEnLinea;
// The store's connection and its two table recordsets, on the indexes "key"
// and "docID"; open while UsosEnLinea is above 0.
extern BaseDatos BaseEnLinea;
extern Recordset RsTikAbier;
extern Recordset RsTransacs;

// Takes one use of the store; the first use opens it. When the opening
// fails the use is not taken and the error reaches the caller.
void AbrirEnLinea();
// Gives one use back; the last one closes the store.
void CerrarEnLinea();

// Makes what the file lacks of TikAbier, Transacs (each with its indexes),
// QTKAB and QTKCE, all in one schema change; true when it made anything.
bool CrearTablas(BaseDatos &db);

// Appends an open line numbered after the operator's highest open line.
void InsertarLinea(qint16 grupo, qint16 opera, const LineaCaptura &rec);
// A cancellation record (codes 8 to 14) removes the operator's first open
// line of kind code - 7 with the same PLU, quantity, price and amount; the
// other lines keep their numbers. False when none matched or rec is no
// cancellation.
bool AnularLinea(qint16 grupo, qint16 opera, const LineaCaptura &rec);
// Moves every open line of the operator into Transacs under the highest
// docID + 1, keeping their numbers, and adds rec as the closing line after
// them (line 1 when there was none).
void CerrarTicket(qint16 grupo, qint16 opera, qint32 numTK, const LineaCaptura &rec);
// True when Transacs holds the closing line rec of this ticket already: the
// same group, scale, operator, ticket number and moment.
bool CierreGuardado(qint16 grupo, qint16 opera, qint32 numTK, const LineaCaptura &rec);
// Moves the operator's last closed ticket back into the open lines, its
// closing line dropped; nothing while the operator has open lines. True
// when a ticket was moved back.
bool ReabrirTicket(qint16 grupo, qint16 opera);
// Open lines of the group; grupo 0 counts all of them.
qint32 ContarAbiertas(qint16 grupo);
// The operator's highest open line number, 0 when none.
qint16 UltimaLinea(qint16 grupo, qint16 opera);
// The highest docID of Transacs, 0 when it is empty.
qint32 UltimoDocID();

// Deletes the open lines of days before today (Reloj). A file that cannot
// be opened is an error for the caller; after that nothing is reported, and
// a file without TikAbier is left alone.
void PurgarTikAbier();

} // namespace GestOnLine
