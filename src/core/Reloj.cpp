/*
 * Hands out the current moment, the system's or one set by fijar; a single optional decides which,
 * so avanzar changes nothing until a time is set.
 */
#include "Reloj.h"

#include <optional>

namespace Reloj {
namespace {
std::optional<QDateTime> &fijado()
{
    static std::optional<QDateTime> f;
    return f;
}
} // namespace

QDateTime ahora()
{
    return fijado() ? *fijado() : QDateTime::currentDateTime();
}

QDate hoy()
{
    return ahora().date();
}

void fijar(const QDateTime &momento)
{
    fijado() = momento;
}

void avanzar(qint64 milisegundos)
{
    if (fijado())
        fijado() = fijado()->addMSecs(milisegundos);
}

void soltar()
{
    fijado().reset();
}

} // namespace Reloj
