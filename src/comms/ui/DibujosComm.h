#pragma once
// The pictures of the communication manager's window, drawn by code so they
// need no image files and stay sharp at any pixel ratio: the buttons of its
// top panel, one picture per task state, the channels' semaphores and
// device pictures, and the inbox full or empty.

#include <QPixmap>

namespace DibujosComm {

enum class Boton { Lanzar, Pausa, Detener, Eliminar, Diagnostico, Automatico };

// The button's picture, 20 x 20.
QPixmap Icono(Boton boton, qreal ratio = 1.0);

// The picture of a task state 0 to 8, 16 x 16.
QPixmap Estado(int estado, qreal ratio = 1.0);

// The semaphore of a channel, 33 x 13: which lamp is lit.
enum class Luz { Apagada, Verde, Ambar, Roja };
QPixmap Semaforo(Luz luz, qreal ratio = 1.0);

// The device picture of a channel, 32 x 32: a serial plug or a modem, free
// (no link), busy, or, for a plug, not configured and, for a modem, with its
// line up.
enum class Uso { Libre, Ocupado, Tercero };
QPixmap Canal(bool modem, Uso uso, qreal ratio = 1.0);

// The inbox of received totals, 40 x 32.
QPixmap Bandeja(bool llena, qreal ratio = 1.0);

} // namespace DibujosComm
