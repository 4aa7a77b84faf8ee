#pragma once
// The shared database LaBase and the helpers that open and close recordsets
// on it. LaBase opens with the first recordset asked for and closes when
// the last one is closed again; TablasAbiertas counts the recordsets open
// through these helpers. Every successful Abrir... is matched by one
// CerrarTabla.

#include "db/DBEngine.h"
#include "db/Recordset.h"

namespace GLOB740 {

extern BaseDatos LaBase;
extern qint16 TablasAbiertas;

// A recordset on LaBase from a table name, a stored query's name or SQL
// text (with its values bound to its parameters). Engine errors reach the
// caller as ErrorBD; an open that fails counts nothing.
void AbrirRecordset(Recordset &Rs, const QString &Origen, const QVariantList &Parametros = {});
// The same on a table, with Indice as its current index when not "".
void AbrirTabla(Recordset &Rs, const QString &Tabla, const QString &Indice);
inline void AbrirTablaObj(Recordset &Rs, const QString &Tabla, const QString &Indice)
{
    AbrirTabla(Rs, Tabla, Indice);
}
void AbrirConsulta(Recordset &Rs, const QString &Origen, const QVariantList &Parametros = {});
// Closes Rs and releases its share of LaBase. A recordset that is not open
// is left alone and counts nothing.
void CerrarTabla(Recordset &Rs);

// Reports a run-time error (a database error or one of the language's) in a
// message box: the string-table text of the errors the program knows (3188,
// 7, 3022, 3260), otherwise "( number)-" and the description. The caller
// decides what follows.
void MensajeErrorBD(const ErrorEjecucion &Error);
// The text MensajeErrorBD shows for an error.
QString TextoErrorBD(const ErrorEjecucion &Error);
// How many errors MensajeErrorBD has shown in this process, and the text of
// the last one: code that reports a failure of its own (the runner's task
// errors) tells by them that the database or the disk was the cause.
int ErroresBDMostrados();
QString UltimoErrorBD();

// The number of rows of a table, stored query or SQL text.
qint32 ContarRegistros(BaseDatos &Db, const QString &Origen, const QVariantList &Parametros = {});

// Adds section 1 "SECCIÓN ÚNICA" to a recordset on SECCS and moves to the
// first row.
void CrearSeccionUnica(Recordset &Rs);
// Opens Datos on table SECCS of RutaBD in the order of NMSECC, adding the
// single section when the table is empty.
void PrepararSecciones(Recordset &Datos);

} // namespace GLOB740
