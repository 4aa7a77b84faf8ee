#pragma once
// The program's string table: every visible text, fetched by number.
// The table is compiled into the program from resources/strings/textos.tsv.

#include <QString>

namespace GLOB740 {

// The entry's text with one final "'" removed; "" when it does not exist.
QString CargaTexto(int id);

// The entry exactly as stored (entry 0 is read this way at start-up).
QString TextoCrudo(int id);
bool ExisteTexto(int id);

} // namespace GLOB740
