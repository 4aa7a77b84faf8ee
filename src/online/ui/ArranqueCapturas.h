#pragma once
// The start of the on-line captures: every group marked EnLinea at start-up,
// or one group at a time from the portal. Each capture is an OnLine window
// in GLOB740::CapturasActivas under its group code as four digits.

class OnLine;
class Recordset;

namespace GestOnLine {

// Empties CapturasActivas and starts the capture of every group whose
// EnLinea is set, in table order.
void ArrancarCapturas();
// Starts the capture of the group on the current row of rs (a GRUPOS row);
// frm receives the new window. False, and nothing done, when the group is
// captured already.
bool IniciarCapturaGrupo(OnLine *&frm, const Recordset &rs);
// Whether a capture of the group is running.
bool CapturaActiva(int grupo);

} // namespace GestOnLine
