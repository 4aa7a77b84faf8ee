#pragma once
// The one table of the program's settings: for each, its key in QT740.INI,
// the block of lines it is written in, the global it lives in, its default
// (by language where it has one), and how its value is read and written.
// The defaults, the reader and the writer all walk this table, so a setting
// is declared once (Glob740Ajustes.h) and described once (here).

#include <QString>
#include <QStringList>

namespace GLOB740::TablaAjustes {

// Every setting to its default, in the order of the table (a default may
// build on one before it: the database path on the home folder). The
// language globals must be set first.
void PonerDefectos();

// Applies one line of the settings file: a key the table does not know, or
// a value that cannot be converted, leaves the settings as they are.
void AplicarLinea(const QString &linea);

// The lines of the settings file, in the order of the table, blocks
// separated by an empty line.
QStringList Lineas();

} // namespace GLOB740::TablaAjustes
