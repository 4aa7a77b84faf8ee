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
// allows (no capture to start, a macro file that cannot be loaded, a
// schedule that cannot be started).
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
    // Starts the scheduler on a file with schedule lines (false when its
    // schedule cannot be started: the unattended run has failed); the runner
    // otherwise.
    std::function<bool(const QString &fichero)> activarCron;
    std::function<void(const QVariant &tareas, const QString &horario, const QString &proceso)>
        proceso;
    // The outcome of the runs that ended, once no window is left: 0 every
    // one did its work, 1 a task failed or a transfer was given up, 2 a run
    // was interrupted. Empty: the runs count as done.
    std::function<int()> resultadoMarchas;
};

enum class Resultado {
    Interactivo,  // the main window is up: the caller runs the event loop
    Terminado,    // the unattended run is over and the settings are saved
    SinBase,      // the database could not be opened or has the wrong version
    Fallido,      // the unattended run's file could not be loaded, or its
                  // schedule not started
    YaEnMarcha,   // another copy of the program works in this folder; nothing written
    TareaFallida, // a task of the run failed or a transfer was given up
    Interrumpido, // a run was stopped (a question nobody could answer)
    SinAjustes,   // the settings could not be saved at the end of the run
    SinCarpeta,   // the home folder does not exist; nothing was run
};

// The exit code of the program for a result that ends it: 0 only for an
// unattended run that did its work, so a scheduler that started it can tell;
// one code for each kind of failure (the README lists them).
int CodigoSalida(Resultado r);

// The program's entry procedure. argumento is the whole command-line
// argument text. It first takes the folder (TomarCarpeta): a second copy
// says that the program is already running and ends before reading or
// writing anything else. A process file named on the command line makes
// the whole run unattended (Dialogos::fijarDesatendido): no message waits
// for an answer, and a home folder that does not exist ends it before
// anything runs. In the unattended branch it runs the event loop itself
// until no window is left, then saves the settings.
Resultado Main(const QString &argumento, const Servicios &servicios);

// Takes the lock on the folder of the settings file (the current folder)
// for the rest of the process, so a second copy started there finds it
// taken. False only when another live copy holds it; a folder where no lock
// can be made (read-only) is no reason to refuse to start.
bool TomarCarpeta();
// Releases the lock (the process-state reset; the program keeps it to the end).
void SoltarCarpeta();

// Language code from string-table entry 0, code ranges, defaults and the
// settings file: the first steps of Main, before the database.
void PrepararAjustes();

} // namespace MAIN7401
