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

// The path in the home folder of a file name the user or a process typed,
// or "" when the name is not a plain file name: empty, "." or "..", or
// holding a folder separator ("/" or "\\"), a ".." or a control character.
// Every file the program writes under a name it was given goes through
// here, so that name can never point outside the home folder.
QString RutaSalida(const QString &nombre);

// The name part of a path (after its last "/").
QString NombreDeFichero(const QString &ruta);

} // namespace GLOB740
