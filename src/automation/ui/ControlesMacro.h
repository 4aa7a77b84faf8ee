#pragma once
// Controls the macro editor and the macro wizard both make.

#include <array>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace ControlesMacro {

// A free text that becomes one field of a process line: it takes no ","
// (typed or pasted), which would cut the field in two when the file is read
// again.
void SinComas(QLineEdit *Caja);

// The seven weekday boxes dia_0 (Monday) to dia_6 under their labels
// LbDia_0 to LbDia_6, in rows 0 and 1 of the grid from column Columna.
void CrearDias(QWidget *Padre,
               QGridLayout *Rejilla,
               int Columna,
               std::array<QLabel *, 7> &LbDia,
               std::array<QCheckBox *, 7> &dia);

} // namespace ControlesMacro
