#pragma once
// The trace files of the automatic processes: ".TZA" written by a process,
// ".TZC" by a delayed activation of the scheduler.

#include <QString>
#include <QStringList>

namespace TrazaAutomatica {

// The lines of a trace file (Windows-1252); none when it cannot be read.
QStringList Leer(const QString &Ruta);

// The string-table number of the question asked before deleting a trace
// file: 10161 for ".TZA", 10162 for ".TZC", 0 (not to be deleted) for any
// other extension. The extension is that of the file's name, never a "." in
// a folder, and its case counts.
int PreguntaBorrar(const QString &Ruta);

} // namespace TrazaAutomatica
