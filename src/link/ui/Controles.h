#pragma once
// What the channel settings windows share: how their fields and buttons are
// made, and where the channel dialogs open.

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace VentanasCanal {

// A text field named nombre.
QLineEdit *CampoTexto(QWidget *padre, const QString &nombre);
// A button named nombre. Enter in a field does not press it.
QPushButton *Boton(QWidget *padre, const QString &nombre, const QString &texto = {});

// Over the opener: left at the opener's left plus a third of its width,
// centred on its height, and moved back inside the screen when it would
// pass its right or bottom edge.
void ColocarSobre(QWidget *ventana, const QWidget *opener);

} // namespace VentanasCanal
