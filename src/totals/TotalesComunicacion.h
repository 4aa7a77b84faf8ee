#pragma once
// Fills the communication manager's calls into the totals store with the
// store's own functions. Header only: whoever calls it links both the
// manager's library and this one (the program, its tests and benchmarks).

#include "Sesion.h"
#include "Totales.h"
#include "TotalesCom.h"

namespace GESTTOT {

inline void ServirComunicaciones()
{
    TotalesCom::Servicios &tot = TotalesCom::Totales();
    tot.TablaTotal = &GESTTOT::TablaTotal;
    tot.BorrarTotales = &GESTTOT::BorrarTotales;
    tot.AbrirSesion = &GESTTOT::AbrirSesion;
    tot.CerrarSesion = &GESTTOT::CerrarSesion;
    tot.AnotarSesion = &GESTTOT::AnotarSesion;
    tot.ColumnaHasta = &GESTTOT::ColumnaHasta;
    tot.ColumnaSesion = &GESTTOT::ColumnaSesion;
}

} // namespace GESTTOT
