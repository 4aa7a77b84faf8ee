#pragma once
// Every setting of the program, as globals of module GLOB740, with the
// record of one communication channel. Each setting's key, default, reading
// and writing are one row of the settings table (Glob740TablaAjustes.h):
// MAIN7401::ValoresPorDefecto gives each its default and then applies
// QT740.INI (Glob740Ini.h); windows read and write the globals directly and
// call GLOB740::GrabarIni after a change.
//
// Arrays keep the program's own numbering: TeclasModelo[1..8],
// Canales[1..4], DiasCierre[1..7], TextosFijos[1..40] (element 0 unused),
// IniMdm[0..8], NombreMoneda[0..2].
//
// A "list" is a QVariant holding a QVariantList, grown with
// Utiles::AgregaElem; "no list" is an invalid (Empty) QVariant.
//
// The globals are declared by area (Glob740AjustesRutas.h, ...Comm.h,
// ...Sesion.h, ...Moneda.h, ...Entrada.h, ...Varios.h), so that a file that
// uses one area is not rebuilt when another changes; this header gathers
// them with the start-up's defaults.

#include "Glob740AjustesComm.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740AjustesVarios.h"

namespace MAIN7401 {

// Gives every setting its default (the language globals must be set
// first), then applies QT740.INI from the current folder and fills the
// built-in label texts.
void ValoresPorDefecto();

// The defaults alone, without reading the settings file.
void PonerValoresPorDefecto();

// TextosFijos[1..20] from the string table, the currency texts following
// the currency of storage.
void TextosEtiquetaDefecto();

} // namespace MAIN7401
