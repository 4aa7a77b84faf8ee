#pragma once
// The totals session and the shop's opening hours.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QDateTime>
#include <QTime>
#include <QVariant>

#include <array>

namespace GLOB740 {

extern qint16 EstadoSesion;     // 0 none open, 1 open, 2 open with totals received
extern QDateTime InicioSesion;  // start of the open totals session
extern QDateTime FechaCero;     // zeroing time of the session
extern QVariant PeriodosSesion; // list of 32-bit period numbers, or no list
extern QTime HoraApertura;
extern QTime HoraCierre;
extern float ToleranciaHorario;
extern std::array<bool, 8> DiasCierre; // [1..7] from the system's first day of the week

} // namespace GLOB740
