#pragma once
// The rules of a device's advertising message: the text scrolls through a
// display of 20 characters, continuously (modes 0 and 1) or a display line
// at a time (mode 2), one step every Tiempo tenths of a second.
//
// Texts with lines here end them with CR LF, as the stored message and the
// device see them.

#include <QByteArray>
#include <QString>

#include <vector>

namespace Publicidad {

constexpr int AnchoVisor = 20; // characters on the device's display
constexpr int MaxLineas = 10;  // display lines of a mode-2 message
constexpr int MaxLargo = 199;  // characters of a continuous message

// The stored text of a mode-2 message: each line padded with blanks to the
// display width and joined without separators, so that each display line
// starts at a multiple of 20. A text that ends with CR LF has no further line.
QString TextoLineas(const QString &lineas);

// A continuous text as display lines: pieces of 20 characters, each trimmed
// of blanks at both ends and ended by CR LF.
QString PartirEnLineas(const QString &texto);

// True when the lines do not fit the display: more than ten lines, or a line
// longer than 20 characters.
bool NoCabe(const QString &lineas);

// Step time in tenths of a second (1 to 100) and the speed slider (1 to 100)
// are each 100 divided by the other, halves rounded to the even number. A
// stored time of 0 (a new device) is taken as 99.
int TiempoEfectivo(int tiempoGuardado);
int VelocidadDeTiempo(int tiempo);
int TiempoDeVelocidad(int velocidad);

// What the preview strip shows: the device's characters (as a base-line
// scale shows them) repeated until they fill at least the display; empty
// when the text is.
QByteArray TextoVista(const QString &mensaje);

// One scrolling step of the pictures of the strip, given by their left
// edges (picture 1 first): mode 0 moves the text one picture to the left,
// mode 1 one to the right, mode 2 one display line to the left, each
// wrapping round. Nothing happens without pictures, or in mode 2 with fewer
// than a display line of them.
void Rodar(int modo, std::vector<int> &bordes);

} // namespace Publicidad
