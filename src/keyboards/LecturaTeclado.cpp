#include "LecturaTeclado.h"

#include "Conversiones.h"

#include <QRegularExpression>

#include <cmath>

namespace LecturaTeclado {
namespace {

// Beyond this a double no longer holds every whole number exactly; no field
// of a keyboard text comes near it.
constexpr double kLimite = 9007199254740992.0; // 2^53

qint64 redondear(double v)
{
    if (v >= kLimite)
        return qint64(kLimite);
    if (v <= -kLimite)
        return -qint64(kLimite);
    return qint64(Conversiones::RedondeoBancario(v));
}

} // namespace

QStringList Lineas(const QString &texto)
{
    QStringList lineas = texto.split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    return lineas;
}

QStringView Recortar(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.sliced(a, b - a);
}

std::optional<qint64> ValorNumerico(QStringView s)
{
    static const QRegularExpression numero(
        QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    const QRegularExpressionMatch m = numero.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = Conversiones::Val(s, &ok);
    // Val gives up on a value a double cannot hold: a huge one is no value
    // for a field, a tiny one (negative exponent) is simply 0.
    if (!ok && !m.capturedView(2).contains(u'-'))
        return std::nullopt;
    if (std::fabs(v) >= kLimite)
        return std::nullopt;
    return redondear(v);
}

qint64 ValInicial(QStringView s)
{
    return redondear(Conversiones::Val(s));
}

} // namespace LecturaTeclado
