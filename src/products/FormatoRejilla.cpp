/*
 * Builds the price as text, padding the digits with zeros and inserting the separator, so no
 * floating-point rounding can alter it.
 */
#include "FormatoRejilla.h"

#include "Glob740AjustesMoneda.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"

QString PrecioRejilla(qint64 valor, int decimales, const QString &sep)
{
    if (decimales <= 0)
        return valor == 0 ? QString() : QString::number(valor);
    const bool negativo = valor < 0;
    QString cifras = QString::number(negativo ? -valor : valor);
    // With 2 decimals and "." as sep, -5 gives "5", then "005", "0.05" and finally "-0.05".
    if (cifras.size() < decimales + 1)
        cifras = QString(decimales + 1 - cifras.size(), u'0') + cifras;
    cifras.insert(cifras.size() - decimales, sep);
    return negativo ? u'-' + cifras : cifras;
}

QString PrecioRejilla(qint64 valor)
{
    return PrecioRejilla(
        valor, GLOB740::DecimalesMoneda(GLOB740::ixMonedaNativa).value_or(0), GLOB740::SepDecimal);
}
