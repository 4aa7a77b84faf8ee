#pragma once
// The line ends every reader of text files must take alike: CR LF, LF and a
// lone CR, mixed in one file, with or without an end after the last line,
// and empty lines between. Each reader's tests run its own valid lines
// through this one table: the bytes of a case are the lines joined by its
// ends, and the reader must give back the lines of the case (empty lines
// included where the reader keeps them).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace FinesDeLinea {

struct Caso
{
    QString nombre;
    QByteArray bytes;
    // The lines the bytes hold, in order; "" for an empty line.
    QStringList lineas;
};

// The cases over the given lines (at least two, none empty, all of them
// Windows-1252 text without line ends). The bytes are Latin-1 of the lines,
// which is their Windows-1252 form for every character below U+0100 that
// is not a control character.
inline std::vector<Caso> Casos(const QStringList &l)
{
    auto unir = [&](const QList<QByteArray> &fines, const QStringList &lineas) {
        QByteArray b;
        for (qsizetype i = 0; i < lineas.size(); ++i)
            b += lineas[i].toLatin1() + fines.value(i);
        return b;
    };
    auto repetido = [](const char *fin, qsizetype n) { return QList<QByteArray>(n, fin); };
    const qsizetype n = l.size();
    QStringList conVacias;
    for (const QString &s : l)
        conVacias << s << QString();
    QList<QByteArray> mezcla;
    for (qsizetype i = 0; i < n; ++i)
        mezcla << QByteArray(i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // A line ended by CR and an empty one ended by LF would read as one line
    // ended by CR LF: after a CR the empty line ends in CR LF.
    QList<QByteArray> mezclaVacias;
    for (qsizetype i = 0; i < n; ++i)
        mezclaVacias << mezcla[i] << QByteArray(i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
    QList<QByteArray> sinUltimo = repetido("\r\n", n - 1);
    QList<QByteArray> lfSinUltimo = repetido("\n", n - 1);
    QList<QByteArray> crSinUltimo = repetido("\r", n - 1);
    return {
        {QStringLiteral("CR LF"), unir(repetido("\r\n", n), l), l},
        {QStringLiteral("LF"), unir(repetido("\n", n), l), l},
        {QStringLiteral("CR"), unir(repetido("\r", n), l), l},
        {QStringLiteral("mixed"), unir(mezcla, l), l},
        {QStringLiteral("CR LF, no end after the last line"), unir(sinUltimo, l), l},
        {QStringLiteral("LF, no end after the last line"), unir(lfSinUltimo, l), l},
        {QStringLiteral("CR, no end after the last line"), unir(crSinUltimo, l), l},
        // "\r\r\n" is an empty line ended by CR and one ended by CR LF, not a
        // single line end.
        {QStringLiteral("CR LF empty lines"), unir(repetido("\r\n", 2 * n), conVacias), conVacias},
        {QStringLiteral("LF empty lines"), unir(repetido("\n", 2 * n), conVacias), conVacias},
        {QStringLiteral("CR empty lines"), unir(repetido("\r", 2 * n), conVacias), conVacias},
        {QStringLiteral("mixed empty lines"), unir(mezclaVacias, conVacias), conVacias},
    };
}

// The lines of a case without its empty ones, for readers that skip them.
inline QStringList SinVacias(const QStringList &lineas)
{
    QStringList r;
    for (const QString &s : lineas)
        if (!s.isEmpty())
            r << s;
    return r;
}

} // namespace FinesDeLinea
