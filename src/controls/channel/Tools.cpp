/*
 * Provides counter steps that throw at the 16-bit limits, and text helpers that change the
 * caller's string in place; the functions share no state.
 */
#include "Tools.h"

#include <limits>

namespace TOOLS {

Desbordamiento::Desbordamiento()
    : std::overflow_error("Desbordamiento")
{}

void Decrementa(qint16 &n)
{
    if (n == std::numeric_limits<qint16>::min())
        throw Desbordamiento();
    --n;
}

void Incrementa(qint16 &n)
{
    if (n == std::numeric_limits<qint16>::max())
        throw Desbordamiento();
    ++n;
}

void Reemplaza(const QString &busca, const QString &pon, QString &texto)
{
    // An empty busca would be found at desde each time without moving it on, so the loop would not
    // end.
    if (busca.isEmpty())
        return;
    QString resultado;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype i = texto.indexOf(busca, desde);
        if (i < 0)
            break;
        resultado += QStringView(texto).mid(desde, i - desde);
        resultado += pon;
        desde = i + busca.size();
    }
    // No match was found, so texto is left untouched.
    if (desde == 0)
        return;
    resultado += QStringView(texto).mid(desde);
    texto = resultado;
}

QString IntTexto(qint16 n)
{
    return QString::number(n);
}

QString TomaToken(QString &texto, const QString &sep)
{
    const qsizetype i = texto.indexOf(sep);
    if (i < 0) {
        QString todo;
        // Swapping with an empty string also empties texto.
        todo.swap(texto);
        return todo;
    }
    QString delante = texto.left(i);
    texto.remove(0, i + sep.size());
    return delante;
}

} // namespace TOOLS
