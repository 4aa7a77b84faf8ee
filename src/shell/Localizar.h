#pragma once
// Window localisation as the shell uses it (provisional until the string
// table's localisation lands in core).

class QWidget;

namespace GLOB740 {
void TraducirForm(QWidget *Ventana);
} // namespace GLOB740
