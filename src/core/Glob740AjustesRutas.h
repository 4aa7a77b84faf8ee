#pragma once
// Where the program keeps its files.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QString>

namespace GLOB740 {

extern QString DirTrabajo; // home folder
extern QString RutaBD;     // database file
extern QString DirCopias;  // backup file

} // namespace GLOB740
