#pragma once
// The program's one clock. Code that needs the date or time asks here, so
// tests can set the time and move it on.

#include <QDateTime>

namespace Reloj {

QDateTime ahora();
QDate hoy();

// Tests: from now on ahora() returns this time (plus whatever avanzar adds).
void fijar(const QDateTime &momento);
void avanzar(qint64 milisegundos);
// Back to the system clock.
void soltar();

} // namespace Reloj
