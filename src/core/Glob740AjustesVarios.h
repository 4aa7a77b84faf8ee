#pragma once
// Keyboards of the scale models, label texts and the personal menu.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QString>
#include <QVariant>

#include <array>

namespace GLOB740 {

extern std::array<qint16, 9> TeclasModelo; // keys of scale models 1..8
inline constexpr std::array<qint16, 9> TeclasModeloDefecto{0, 125, 96, 80, 110, 84, 84, 28, 66};
extern std::array<QString, 41> TextosFijos; // label texts 1..40: 1-20 built in, 21-40 the user's
extern QVariant MenuPersonal; // list of QStringList{title, file} (Empty for a gap), or no list

} // namespace GLOB740
