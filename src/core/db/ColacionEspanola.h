#pragma once
// Name order of the program: case and accents do not count (á = a = A),
// and Ñ sorts after N and before O, as Spanish dictionaries and the shop's
// lists expect. Registered on every connection as the collation "ESPANOL",
// so indexes on names and ORDER BY follow it.

#include <QStringView>

struct sqlite3;

namespace ColacionEspanola {

inline constexpr const char *kNombre = "ESPANOL";

// < 0, 0 or > 0 as a sorts before, with or after b.
int comparar(QStringView a, QStringView b);

// Installs the collation on a connection; false when the engine refused it.
bool registrar(sqlite3 *db);

} // namespace ColacionEspanola
