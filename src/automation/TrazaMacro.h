#pragma once
// Where the runner of the automatic processes writes its trace, and the
// writing itself: one file per process name in the home folder (".TZA"), or
// one per schedule file beside it (".TZC"), Windows-1252 with CR LF lines,
// appended to at each write and never emptied.

#include <QString>
#include <QStringList>

namespace TrazaMacro {

// The trace of a process run by hand: the home folder, the name, ".TZA".
QString RutaProceso(const QString &Proceso);
// The trace of a schedule file: its path with the extension of its file
// name replaced by ".TZC" (added when it has none; a "." in a folder's name
// is no extension).
QString RutaCronos(const QString &Horario);

// Appends the lines, each ended by CR LF, creating the file when missing.
// False when the file cannot be opened or written.
bool Anadir(const QString &Ruta, const QStringList &Lineas);

} // namespace TrazaMacro
