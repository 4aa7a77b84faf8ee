#pragma once
// Module GESTTOT, the session of receptions: the installation-wide state
// GLOB740::EstadoSesion (0 none open, 1 open and nothing received, 2 open
// and totals received), its opening time InicioSesion and the zeroing time
// FechaCero, and per group in table Sesiones the kinds received in the
// session (SS_*), the interval their totals cover (DD_*, HT_*) and the time
// of the group's last zeroing (PZERO).
//
// Within one session every kind received from any group gets the session's
// opening time as the end of its interval, and a zeroing during the session
// stamps PZERO with that time too; BorrarTotales starts a kind's interval at
// PZERO. So the interval of a received kind runs from the group's last
// zeroing to the start of the session in which it was read.

namespace GESTTOT {

// Opens a session when none is open: every group's received flags cleared,
// state 1, InicioSesion and FechaCero the present time (whole seconds), the
// settings file saved, Ok true. Ok false when a session was open already,
// and on an engine error (reported; the state stays as it was).
void AbrirSesion(bool &Ok);

// Notes that group Grupo delivered totals of kind Tipo (16 to 21): while a
// session is open its flag is set and the state becomes 2 (not saved here),
// and the end of its interval is the session's opening time. Tipo 6 notes a
// zeroing: PZERO becomes FechaCero. With no session open the stamp is the
// present time and the state stays 0. Any other kind changes nothing.
// Engine errors reach the caller.
void AnotarSesion(int Grupo, int Tipo);

// State 0, settings file saved.
void CerrarSesion();

} // namespace GESTTOT
