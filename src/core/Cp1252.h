#pragma once
// Windows-1252 text, the encoding of every file the program shares with the
// outside world (QT740.INI, macro and trace files, exports, mask files).
//
// Decoding maps all 256 bytes: the five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters
// of the same value, as Windows itself does, so every byte round-trips.
// Encoding turns a character that has no byte into '?'.

#include <QByteArray>
#include <QString>

namespace Cp1252 {

QString aTexto(const QByteArray &bytes);
QByteArray aBytes(const QString &texto);

// The byte for one character, or -1 when Windows-1252 has none.
int byteDe(QChar c);

} // namespace Cp1252
