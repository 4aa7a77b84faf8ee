#pragma once
// The values the communication settings windows take: whole numbers that
// fit their setting, and the serial settings text of a channel
// ("9600,O,7,1": speed, parity letter, data bits, stop bits).

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace AjustesComm {

// A typed setting: a number by the regional rules, rounded to the nearest
// whole number (a half to the even one), from 0 to maximo. Empty for a text
// that is no number, a negative number or one above maximo.
std::optional<qint32> Entero(const QString &texto, qint32 maximo);

// The speeds a channel offers, lowest first.
const QList<int> &Velocidades();

// A serial settings text taken apart at its commas. A field that is missing
// or names nothing known is left unset.
struct ParametrosSerie
{
    QString velocidad; // the first field as written
    QChar paridad;     // 'E', 'O' or 'N' (upper-cased); null when unset
    int datos = 0;     // 5 to 8; 0 when unset
    int parada = 0;    // 1 or 2; 0 when unset
};
ParametrosSerie LeerParametros(const QString &texto);

// The settings text of a choice; an unset parity is "N", unset data bits
// "8" and unset stop bits "2".
QString TextoParametros(const QString &velocidad, QChar paridad, int datos, int parada);

} // namespace AjustesComm
