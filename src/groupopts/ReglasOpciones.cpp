/*
 * Converts the fixed part of a PLU code between its stored number and its shown text, and filters
 * the digit count and mask letters. Both functions that build the fixed part derive its width from
 * the clamped digit count, so they agree on it.
 */
#include "ReglasOpciones.h"

#include "Conversiones.h"
#include "Utiles.h"

#include <algorithm>

namespace ReglasOpciones {

namespace {

qint64 valor(const QString &texto)
{
    // Any fraction is cut off, not rounded.
    return qint64(Conversiones::Val(texto));
}

} // namespace

int DigitosValidos(int digitos)
{
    return std::clamp(digitos, MinDigitos, DigitosPlu);
}

QString ParteFijaInicial(const QVariant &pFija, int digitos)
{
    const int w = DigitosPlu - DigitosValidos(digitos);
    if (Conversiones::EsVacio(pFija) || Conversiones::EsNulo(pFija))
        return QString(w, u'0');
    // A stored number wider than the field keeps its first digits.
    return AjustarParteFija(Utiles::PadCeros(Conversiones::CLng(pFija), w), digitos);
}

QString AjustarParteFija(const QString &texto, int digitos)
{
    // With 5 digits the width is 2: "123" is cut to "12" and "4" becomes "04".
    const int w = DigitosPlu - DigitosValidos(digitos);
    if (texto.size() > w)
        return texto.left(w);
    if (texto.size() < w)
        return Utiles::PadCeros(valor(texto), w);
    return texto;
}

QVariant ParteFijaGuardada(const QString &texto)
{
    // An invalid QVariant keeps "no fixed part" distinct from a typed zero.
    if (texto.isEmpty())
        return {};
    return QVariant(Conversiones::CLng(Conversiones::Val(texto)));
}

QChar LetraFormato(QChar c)
{
    const QChar m = c.toUpper();
    return QStringView(u"CKIBSOQ").contains(m) ? m : QChar();
}

} // namespace ReglasOpciones
