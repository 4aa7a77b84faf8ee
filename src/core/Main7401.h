#pragma once
// Start-up of the program: language, settings, database, then the
// interactive or the unattended branch.

#include <QString>
#include <QVariant>

#include <functional>

namespace MAIN7401 {

// Turns the command-line argument into the path of an automatic-process
// file: surrounding double quotes dropped, ".AUT" added when the file name
// has no extension, the home folder put in front when there is no folder.
// "" when the argument is empty. Whether the file exists is not checked.
QString FicheroProceso(const QString &linea);

// What start-up calls of the subsystems above core. The program fills these
// in before calling Main; a member left empty does the least its subsystem
// allows (no capture to start, a macro file that cannot be loaded).
struct Servicios
{
    // Called once the settings have been read (the home folder is known).
    std::function<void()> ajustesLeidos;
    // Opens, creates or upgrades the database; false when the program must end.
    std::function<bool()> abrirBaseDatos;
    // Creates the single warehouse collection.
    std::function<void()> crearAlmacenes;
    // On-line capture: old open tickets purged, captures of on-line groups started.
    std::function<void()> purgarTikAbier;
    std::function<void()> arrancarCapturas;
    // Shows the main window (interactive branch).
    std::function<void()> mostrarPrincipal;
    // Reads an automatic-process file; false when it cannot be loaded.
    std::function<bool(const QString &fichero, QVariant &tareas, QVariant &horarios)> cargarMacro;
    // Starts the scheduler on a file with schedule lines; the runner otherwise.
    std::function<bool(const QString &fichero)> activarCron;
    std::function<void(const QVariant &tareas, const QString &horario, const QString &proceso)>
        proceso;
};

enum class Resultado {
    Interactivo, // the main window is up: the caller runs the event loop
    Terminado,   // the program ends normally (unattended run over, or file not loaded)
    SinBase,     // the database could not be opened or has the wrong version
};

// The program's entry procedure. argumento is the whole command-line
// argument text. In the unattended branch it runs the event loop itself
// until no window is left, then saves the settings.
Resultado Main(const QString &argumento, const Servicios &servicios);

// Language code from string-table entry 0, code ranges, defaults and the
// settings file: the first steps of Main, before the database.
void PrepararAjustes();

} // namespace MAIN7401
