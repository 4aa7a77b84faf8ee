#include "Glob740Moneda.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"

#include <cmath>
#include <limits>

namespace GLOB740 {
namespace {

// The euro factor as it takes part in the arithmetic: the stored
// single-precision value widened to double. A factor of 0 (or worse) would
// be divided by; such a factor counts as 1, so prices pass unconverted
// instead of stopping the program.
double cambio()
{
    const double c = double(CambioEuro);
    return (std::isfinite(c) && c > 0) ? c : 1.0;
}

// A typed number by the regional rules: every amount and quantity text the
// program writes reads back as the value it shows.
std::optional<double> numeroRegional(const QString &texto)
{
    bool ok = false;
    const double x = Conversiones::NumeroRegional(texto, &ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

// floor(x) when it fits a 32-bit integer.
std::optional<qint32> suelo32(double x)
{
    const double f = std::floor(x);
    if (!(f >= double(std::numeric_limits<qint32>::min()) &&
          f <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(f);
}

} // namespace

qint32 FactorDecimales(int decimales)
{
    static const qint32 potencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    return (decimales >= 0 && decimales <= 6) ? potencias[decimales] : 1;
}

std::optional<int> DecimalesMoneda(int moneda)
{
    if (moneda == 0)
        return int(DecimalesNacional);
    if (moneda == 1)
        return 2;
    return std::nullopt;
}

qint32 FactorMoneda()
{
    return FactorDecimales(DecimalesMoneda(ixMonedaNativa).value_or(0));
}

QString MascaraMoneda(int moneda)
{
    return MascaraDecimales(DecimalesMoneda(moneda).value_or(0));
}

QString MascaraDecimales(int decimales)
{
    switch (decimales) {
    case 1:
        return QStringLiteral("####,##0.0");
    case 2:
        return QStringLiteral("###,##0.00");
    case 3:
        return QStringLiteral("##,##0.000");
    case 4:
        return QStringLiteral("#,##0.0000");
    default:
        return QStringLiteral("##,###,##0");
    }
}

double FactorPrecio(int moneda)
{
    double f = FactorMoneda();
    if (moneda == 1)
        f *= cambio();
    if (ixMonedaNativa == 1)
        f /= cambio();
    return f;
}

QString FormatoPrecio(double valor, int moneda)
{
    double g = moneda == 0 ? cambio() : moneda == 1 ? 1.0 : 0.0;
    if (ixMonedaNativa == 0)
        g /= cambio();
    const double importe = valor * g / FactorMoneda();
    return Conversiones::Format(importe, MascaraMoneda(moneda));
}

qint32 TextoAPrecio(const QString &texto, int moneda)
{
    const auto x = numeroRegional(texto);
    if (!x)
        return 0;
    double m = FactorMoneda();
    if (moneda == 1)
        m *= cambio();
    if (ixMonedaNativa == 1)
        m /= cambio();
    // An amount too large to store gives 0: the calling window validates.
    return suelo32(*x * m + 0.5).value_or(0);
}

bool PrecioAdmisible(qint64 valor)
{
    return valor >= 0 && valor <= PrecioMaximo;
}

std::optional<qint32> PrecioTecleado(const QString &texto, int moneda)
{
    const auto x = numeroRegional(texto);
    if (!x)
        return std::nullopt;
    // Far out of range first: TextoAPrecio gives 0 for what does not fit.
    const double almacenado = *x * FactorPrecio(moneda);
    if (!(almacenado > -1.0 && almacenado < double(PrecioMaximo) + 1.0))
        return std::nullopt;
    const qint32 v = TextoAPrecio(texto, moneda);
    if (!PrecioAdmisible(v))
        return std::nullopt;
    return v;
}

bool EsAPeso(const QVariant &tipo)
{
    bool ok = false;
    const double t = Conversiones::CDbl(tipo, &ok);
    if (!ok)
        return true;
    return t == 0 || t == 1;
}

QString FormatoCantidad(qint32 cantidad, int tipo)
{
    if (EsAPeso(tipo))
        return Conversiones::Format(cantidad / 1000.0, QStringLiteral("##,##0.000"));
    return Conversiones::Format(cantidad, QStringLiteral("##,###,##0"));
}

qint32 TextoACantidad(const QString &texto, int tipo)
{
    const auto x = numeroRegional(texto);
    if (!x)
        return 0;
    const double v = EsAPeso(tipo) ? 1000.0 * *x + 0.5 : *x;
    return suelo32(v).value_or(0);
}

} // namespace GLOB740
