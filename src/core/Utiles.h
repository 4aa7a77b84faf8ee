#pragma once
// The small helpers every window calls: values that may be empty or null,
// padding and number texts, token cutting, text replacement, list building,
// whole-file reading, SQL date literals and key filters. The helpers that
// work on windows (selection, geometry) are in UtilesVentana.h of the UI
// library.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace Utiles {

// ---- Values that may be empty or null ---------------------------------------

// A field or variable as a 16-bit integer (banker's rounding), a number or a
// text; Empty and Null give 0, 0 and "". A value that cannot be converted
// (a text that is no number, a number outside 16 bits) also gives 0.
qint16 VarEntero(const QVariant &v);
double VarNumero(const QVariant &v);
QString VarTexto(const QVariant &v);

// The word of the "Yes/No" format for b, and back: true only for the
// affirmative word, whatever its letter case (words come back upper-cased
// from the settings file). A file written under another language's words
// still reads back: every affirmative word the program knows counts.
QString BoolTexto(bool b);
bool TextoBool(const QString &s);

// Add or take 1 from a 16-bit counter. At the limit of the 16-bit range the
// counter is left as it is and the result is false.
bool Incrementa(qint16 &n);
bool Incrementa(int &n);
bool Decrementa(qint16 &n);
bool Decrementa(int &n);

// s left-justified (blanks on the right) or right-justified (blanks on the
// left) in exactly n characters; a longer text keeps its first n.
QString RellenaDer(const QString &s, int n);
QString RellenaIzq(const QString &s, int n);

// Two upper-case hexadecimal digits of n modulo 256 (256 gives "00", -1 "FF").
QString ByteHex(qint64 n);

// The decimal digits of n left-filled with "0" to w characters. A number
// wider than w keeps all its digits; a negative one is "-" followed by its
// digits filled to w - 1, so the sign counts in the width ("-07" for -7 in 3).
QString PadCeros(qint64 n, int w);
// n right-justified with blanks in exactly w characters; a number wider than
// w keeps its last w characters.
QString NumAncho(qint64 n, int w);

// Decimal text without blanks, "-" in front when negative.
QString IntTexto(int n);
QString LngTexto(qint64 n);

// The day as a literal of the database's SQL, quotes included, in the form
// the database keeps moments: "'2001-03-05 00:00:00'". The time of a
// QDateTime is dropped. An invalid date gives NULL.
QString FechaSQL(const QDate &dia);
QString FechaSQL(const QDateTime &momento);

// That day at 00:00:00; the time of day.
QDateTime SoloFecha(const QDateTime &momento);
QTime SoloHora(const QDateTime &momento);

// The whole Windows-1252 text file; false (texto untouched) when it cannot
// be read.
bool LeeFichero(const QString &ruta, QString &texto);

// Replaces every occurrence of busca in texto by pon, searching again after
// each replacement until none is left, so occurrences that a replacement
// forms with its neighbours are replaced too. When pon holds busca (which
// would never end) one left-to-right pass is made; an empty busca changes
// nothing.
void Reemplaza(const QString &busca, const QString &pon, QString &texto);

// The text before the first sep, removed from texto together with sep;
// without sep (or with an empty sep) all of texto, which is left empty.
QString TomaToken(QString &texto, const QString &sep);

// Appends elem to the list held in lista (a QVariantList). Empty or Null
// becomes a list of one element (index 0); a list as elem is one element; a
// single value already held becomes the first element.
void AgregaElem(QVariant &lista, const QVariant &elem);

// Appends elem to a text list, with sep between when the list is not empty;
// an empty elem leaves the list as it is.
void AgregaLista(QString &lista, const QString &sep, const QString &elem);

// True when an item of the collection equals v.
template<typename Coleccion, typename Valor> bool EnColeccion(const Valor &v, const Coleccion &c)
{
    return std::find(std::begin(c), std::end(c), v) != std::end(c);
}

// Key filters for key-press handlers: KeyAscii is the character code of the
// key; a key that may not be typed becomes 0. Control keys (below 32, and
// 127) always pass. FiltraNumero lets digits and the characters of extra
// pass; with decimal set, or with the decimal separator (GLOB740::SepDecimal)
// in extra, both "," and "." pass as the decimal mark.
// FiltraFecha lets digits and the date separators "/", "-", "." pass.
// Both return whether the key passed.
bool FiltraNumero(int &KeyAscii, const QString &extra = {}, bool decimal = false);
bool FiltraFecha(int &KeyAscii);

// A product name read from the older product's PLU file made fit for the
// name column (20 characters): blanks at both ends removed, runs of blanks
// and control characters inside made one blank, then cut to 20 characters.
QString AdaptaTexto(const QString &nombre);

} // namespace Utiles
