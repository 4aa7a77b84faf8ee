#pragma once
// Paths of the program's files.

#include <QString>

namespace GLOB740 {

// The folder (the home folder DirTrabajo when none is given) and the name
// joined by one "/".
QString RutaCompleta(const QString &nombre, const QString &carpeta = {});

} // namespace GLOB740
