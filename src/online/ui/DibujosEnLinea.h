#pragma once
// The pictures of the on-line windows' buttons, drawn by code (no image
// files), 24 x 24, and the buttons that show them.

#include <QIcon>

class QPushButton;
class QWidget;

namespace DibujosEnLinea {

enum class Boton { Iniciar, Abiertas, Cerradas, Imprimir, Borrar, Detalle, Filtrar, Salir };

QIcon Icono(Boton boton);

// A button named nombre on padre showing the picture at lado pixels, with
// its tool tip (a localisation tag).
QPushButton *
BotonDibujo(QWidget *padre, const QString &nombre, Boton dibujo, const QString &tip, int lado);

} // namespace DibujosEnLinea
