#pragma once
// The file-type associations of the desktop, as the freedesktop.org
// specifications keep them in the user's folders: MIME type packages
// (shared-mime-info, $XDG_DATA_HOME/mime/packages), desktop entries
// ($XDG_DATA_HOME/applications) and the default applications of MIME types
// (mimeapps.list, $XDG_CONFIG_HOME first). The desktop's own tools are used
// where they are installed (xdg-mime to set a default application,
// update-mime-database and update-desktop-database to refresh the caches);
// without them the files are written here, which is what those tools do.
//
// Every write goes through a temporary file renamed over the old one.

#include <QString>

namespace RegWin {

// The desktop entry (file name, "x.desktop") that opens files of the MIME
// type by default, looked up in the order the desktop standard gives the
// lists; ""
// when none is set.
QString AplicacionPorDefecto(const QString &TipoMime);
// Makes the entry the type's default application, also offering it (and
// any entry in Otras, ";"-separated) among the type's applications. False
// when the list could not be written.
bool PonerPorDefecto(const QString &TipoMime, const QString &Entrada, const QString &Otras = {});
// Removes the type from the user's list of defaults and added associations.
bool QuitarPorDefecto(const QString &TipoMime);

// Installs a MIME type package of one type with one file-name pattern and
// its comment; removes it.
bool InstalarTipo(const QString &TipoMime,
                  const QString &Paquete,
                  const QString &Patron,
                  const QString &Comentario);
bool BorrarTipo(const QString &Paquete);

// Writes a desktop entry of the user's named Entrada; removes it.
bool EscribirEntrada(const QString &Entrada,
                     const QString &Nombre,
                     const QString &Exec,
                     const QString &TipoMime);
bool BorrarEntrada(const QString &Entrada);
// The Exec value of a desktop entry found in the data folders, as it stands
// in the file (its escapes kept, so it can be copied into another entry);
// "" when the entry or its Exec is missing.
QString ExecDeEntrada(const QString &Entrada);

// One argument of an Exec value, quoted by the Desktop Entry rules (and
// with the string escapes of the file), and the reverse: the arguments of
// an Exec value as read from its file.
QString CitarArgumento(const QString &Argumento);
QStringList ArgumentosExec(const QString &ValorEnFichero);

} // namespace RegWin
