#pragma once
// What the communication manager needs of the totals store GESTTOT. The
// store lives in a library above this one; it fills these calls in when the
// program starts. A call left empty does nothing (the session check then
// lets every reception through).

#include <QString>

#include <functional>

namespace TotalesCom {

struct Servicios
{
    // The table of a totals kind 16-21 ("" for any other kind).
    std::function<QString(int Tipo)> TablaTotal;
    // Deletes the group's rows of a kind in period Link (0: the inbox).
    std::function<void(int Link, int Grupo, int Tipo)> BorrarTotales;
    // Opens a totals session when none is open; Ok false when one was.
    std::function<void(bool &Ok)> AbrirSesion;
    std::function<void()> CerrarSesion;
    // Notes in Sesiones the reception of a kind (6: the zeroing, in PZERO).
    std::function<void(int Grupo, int Tipo)> AnotarSesion;
    // The Sesiones columns of a kind: time of its last reception ("HT_..."),
    // received in the open session ("SS_...").
    std::function<QString(int Tipo)> ColumnaHasta;
    std::function<QString(int Tipo)> ColumnaSesion;
};

Servicios &Totales();

} // namespace TotalesCom
