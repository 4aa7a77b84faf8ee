#pragma once
// Every piece of state the program keeps for the whole process (settings,
// language, the settings file read at start-up, the folder lock, the clock,
// the workspace transaction, the shared database, the working folder, and
// what the libraries above core register) can be put back here, in one call,
// to what a fresh start of the program finds. The program itself never needs
// it; tests call it around every case so that cases do not depend on the
// order they run in or on what ran before them in the same process.

#include <functional>

namespace EstadoProceso {

// Adds a step to Reiniciar: a library above core puts back a state of its
// own (open links, registries of windows). Steps run in the order added,
// after core's own.
void registrar(std::function<void()> paso);

// Puts every piece of process-wide state back as a fresh start finds it:
// workspace transactions rolled back, the shared database closed, the
// folder lock released, the clock and the regional settings back to the
// system's, the language and the settings back to their defaults, the settings file forgotten, and
// the current folder back to the one the process started in.
void Reiniciar();

} // namespace EstadoProceso
