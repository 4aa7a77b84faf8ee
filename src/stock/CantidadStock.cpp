/*
 * Converts between stored quantities and window text; Unidad reduces the unit code to 2 or 0, and
 * the factor, mask and rounding all follow from that, so showing and reading agree.
 */
#include "CantidadStock.h"

#include "Conversiones.h"

using namespace Qt::StringLiterals;

namespace CantidadStock {

qint16 Unidad(const QVariant &cada)
{
    // Stays false for a Null or empty code, which then counts as weight like a code CInt refuses.
    bool ok = false;
    const qint16 c = Conversiones::EsNulo(cada) || Conversiones::EsVacio(cada)
                         ? 0
                         : Conversiones::CInt(cada, &ok);
    return ok && c == 2 ? 2 : 0;
}

bool EsAPeso(const QVariant &cada)
{
    return Unidad(cada) != 2;
}

int Factor(const QVariant &cada)
{
    return EsAPeso(cada) ? 1000 : 1;
}

QString Formato(const QVariant &cada)
{
    return EsAPeso(cada) ? u"##0.000;-##0.000;#"_s : u"###,###;-###,###;#"_s;
}

QString Texto(qint64 cantidad, const QVariant &cada)
{
    if (cantidad == 0)
        return {};
    const int f = Factor(cada);
    // Units stay whole numbers; weight is divided as a double, so 1250 grams are formatted from
    // 1.25.
    return Conversiones::Format(f == 1 ? QVariant(cantidad) : QVariant(double(cantidad) / f),
                                Formato(cada));
}

std::optional<qint32> Leer(const QString &texto, const QVariant &cada)
{
    // Blank text is a valid 0, unlike the empty optional given for unreadable text.
    if (texto.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double v = Conversiones::NumeroRegional(texto, &ok);
    if (!ok)
        return std::nullopt;
    // Double precision: a single-precision product loses grams above some
    // sixteen thousand kilograms.
    const qint32 q = Conversiones::CLng(v * Factor(cada), &ok);
    if (!ok)
        return std::nullopt;
    return q;
}

} // namespace CantidadStock
