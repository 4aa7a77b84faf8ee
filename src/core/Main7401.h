#pragma once
// Start-up of the program.

#include <QString>

namespace MAIN7401 {

// Turns the command-line argument into the path of an automatic-process
// file: surrounding double quotes dropped, ".AUT" added when the file name
// has no extension, the home folder put in front when there is no folder.
// "" when the argument is empty. Whether the file exists is not checked.
QString FicheroProceso(const QString &linea);

} // namespace MAIN7401
