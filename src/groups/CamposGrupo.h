#pragma once
// Reading the columns of a GRUPOS or BZAS row into the models' fields with
// the conversions and the run-time errors the program has always had: a
// Null where a value is required, a number too large for its field, a text
// where a number belongs. Each is thrown as ErrorVB with the run-time error
// number; the caller of LetValues handles it like a database failure, as a
// run-time error (ErrorEjecucion).

#include <QString>
#include <QStringView>
#include <QVariant>

#include "db/ErrorEjecucion.h"

class Recordset;

namespace CamposGrupo {

// Run-time error numbers (ErrorVB's).
using enum ErrorVB::Numero;

[[noreturn]] void Lanzar(ErrorVB::Numero numero);

// The column's value; Null (or a missing value) throws 94.
QVariant Requerido(const Recordset &rs, QStringView columna);

// Whole numbers with banker's rounding; out of range throws 6, a value that
// is no number throws 13.
qint16 Entero(const QVariant &v);
qint32 Largo(const QVariant &v);
bool Logico(const QVariant &v);

bool EsNulo(const QVariant &v);
// Null for the empty text, else the text.
QVariant NuloSiVacio(const QString &s);

// The name of a numbered column: prefix, two digits, suffix ("OP" 3 "_C" gives OP03_C).
QString Numerada(QStringView prefijo, int n, QStringView sufijo = {});

} // namespace CamposGrupo
