#pragma once
// Paths of the program's files.

#include <QString>

namespace GLOB740 {

// The folder (the home folder DirTrabajo when none is given) and the name
// joined by one "/".
QString RutaCompleta(const QString &nombre, const QString &carpeta = {});

// The file's name without its folder, cut before its first "."
// (".../cierre.diario.AUT" gives "cierre").
QString NombreSinExtension(const QString &ruta);

// The name part of a path (after its last "/").
QString NombreDeFichero(const QString &ruta);

} // namespace GLOB740
