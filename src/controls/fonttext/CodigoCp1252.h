#pragma once
// The Windows-1252 code of a character and back, for the printer codes of
// the text control. The library carries its own table: it may not link the
// program's codec.

#include <QChar>

namespace Verlipa {

// The character's single-byte code, or -1 when Windows-1252 has none. The
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same value, as on Windows.
int codigoCp1252(QChar c);

// The character of a code 0-255.
QChar caracterCp1252(int codigo);

} // namespace Verlipa
