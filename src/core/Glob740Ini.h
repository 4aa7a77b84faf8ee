#pragma once
// The settings file QT740.INI: one "key= value" line per setting, no
// sections, Windows-1252 with CR LF. Keys are matched whatever their case;
// a key the reader does not know is skipped (and dropped by the next write).
//
// The file read at start-up is the one written afterwards: the program never
// loses its changes to a second copy in another folder. It is read once per
// run; after that the globals are the truth and the file only follows them,
// rewritten whole (through a temporary file renamed over it) after each change.

#include <QString>

namespace GLOB740 {

// At start-up: reads QT740.INI from the current folder into the globals (a
// missing or unreadable file leaves them as they are) and remembers that
// file for GrabarIni. Later calls change nothing, so a window that asks for
// the file again cannot put stale values over live settings.
void LeerIni();

// Tests: forgets the start-up read, as for a new run of the program.
void OlvidarLecturaIni();

// Applies the settings of a given file on top of the current globals;
// false when it cannot be read.
bool LeerIniDe(const QString &ruta);

// Rewrites the settings file from the globals. When it cannot be written
// (a full disk, a read-only folder) the old file stays whole, the user is
// told in a message box, and the result is false; the program goes on.
bool GrabarIni();

// The file read at start-up and written since (the home folder's QT740.INI
// when nothing was read yet).
QString RutaIni();

// "Clave(Indice)= ", the front of an indexed settings line.
QString ClaveIndice(const QString &clave, int indice);

// Splits "name(number)": true when clave holds a "(", the first ")" after
// it ends clave, and the text between is a number; then indice is that
// number rounded and clave keeps the name. Otherwise false, both untouched.
bool IndiceClave(QString &clave, int &indice);

} // namespace GLOB740
