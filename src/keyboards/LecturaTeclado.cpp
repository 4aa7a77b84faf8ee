#include "LecturaTeclado.h"

#include "Conversiones.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace LecturaTeclado {
namespace {

// Beyond this a double no longer holds every whole number exactly; no field
// of a keyboard text comes near it.
constexpr double kLimite = 9007199254740992.0; // 2^53

// Text already checked to be a plain decimal number. Read without regard to
// the process locale; an overflow gives an infinity, an underflow 0.
double aDoble(const QString &numero)
{
    QByteArray b = numero.toLatin1();
    const bool negativo = b.startsWith('-');
    if (b.startsWith('+') || negativo)
        b.remove(0, 1);
    double v = 0;
    const auto [fin, error] = std::from_chars(b.constData(), b.constData() + b.size(), v);
    Q_UNUSED(fin);
    if (error == std::errc::result_out_of_range)
        v = (b.contains("e-") || b.contains("E-")) ? 0.0 : HUGE_VAL;
    else if (error != std::errc())
        v = 0;
    return negativo ? -v : v;
}

qint64 redondear(double v)
{
    if (v >= kLimite)
        return qint64(kLimite);
    if (v <= -kLimite)
        return -qint64(kLimite);
    // Default rounding mode: to nearest, halves to the even neighbour.
    return qint64(std::nearbyint(v));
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
    if (!numero.match(s).hasMatch())
        return std::nullopt;
    const double v = aDoble(s.toString().trimmed());
    if (!std::isfinite(v) || std::fabs(v) >= kLimite)
        return std::nullopt;
    return redondear(v);
}

qint64 ValInicial(QStringView s)
{
    return redondear(Conversiones::Val(s));
}

} // namespace LecturaTeclado
