#pragma once
// The path of a new file named by the user: a name without a folder goes
// into the home folder, one with a folder keeps it; the name loses any
// extension of its own (from its first ".") and takes the fixed one.

#include <QString>

namespace NombreNuevo {

// Extension includes its leading ".". A "." in a folder never cuts the path.
QString Ruta(const QString &Nombre, const QString &Extension);

} // namespace NombreNuevo
