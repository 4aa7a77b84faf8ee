#pragma once
// Module TOOLS: the text and counter helpers of the channel control. The
// program's utility object has helpers of the same names and behaviour.

#include "NodraxGlobal.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace TOOLS {

// The overflow error of the 16-bit counters: raised instead of wrapping
// round, leaving the counter unchanged.
class NODRAX_EXPORT Desbordamiento : public std::overflow_error
{
public:
    Desbordamiento();
};

// n = n - 1; at -32768 it raises Desbordamiento and leaves n unchanged.
NODRAX_EXPORT void Decrementa(qint16 &n);
// n = n + 1; at 32767 it raises Desbordamiento and leaves n unchanged.
NODRAX_EXPORT void Incrementa(qint16 &n);

// Replaces every occurrence of busca in texto by pon, scanning from the left
// and going on after each inserted pon (so pon is never searched again). An
// empty busca leaves texto unchanged.
NODRAX_EXPORT void Reemplaza(const QString &busca, const QString &pon, QString &texto);

// The decimal text of n with no blank: "12", "-3".
NODRAX_EXPORT QString IntTexto(qint16 n);

// Returns the text before the first sep and removes it and sep from texto;
// with no sep it returns all of texto and leaves texto empty.
NODRAX_EXPORT QString TomaToken(QString &texto, const QString &sep);

// Appends elem to lista (an empty list becomes a list of one element with
// index 0). The element is stored as a copy; a pointer stays a reference.
template<typename T> void AgregaElem(QList<T> &lista, const T &elem)
{
    lista.append(elem);
}

} // namespace TOOLS
