#pragma once
// Default keyboards: the three texts a device receives as soon as its model
// code is set. The key assignment depends on the model and the language;
// the direct-PLU and direct-tare lists are the same for every device. Every
// call builds its text anew.

#include <QString>

namespace TecladosDefault {

// Key-assignment text of a model for the language in force (GLOB740::Idioma):
// a layout of its own for models 1, 2, 3, 7 and 8, a common one for every
// other model code.
QString TecladoModelo(int modelo);
// The same for language code idioma.
QString TecladoModelo(int modelo, int idioma);

// The direct-PLU list: 110 slots, PLUs 71 and 72 in slots 1 and 2, PLU n in
// slot n from 3 on.
QString HardPluDefecto();
// The direct-tare list: 20 empty tares.
QString TarasDefecto();

} // namespace TecladosDefault
