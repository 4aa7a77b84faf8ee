#pragma once
// How PLUs are entered and sent, and the stock documents' numbering.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QString>
#include <QVariant>

namespace GLOB740 {

extern QVariant ColumnasRapidas; // list of 10 numbers
extern qint16 ModoEnterRapido;
extern QVariant CamposAltaModo;  // list of 6 numbers
extern QVariant CamposAltaValor; // list of 6 values: a list position, then 5 texts
extern qint16 PreciosAlta;
extern qint16 TarifasAlta;
extern qint16 EnviarGrupos;      // 0 never, 1 ask, 2 always
extern qint16 EnviarPLUs;        // 0 never, 1 ask, 2 always
extern QVariant OpcStockCompras; // list of 2 numbers
extern QVariant OpcCalcPrecios;  // list of Boolean, number (, Boolean, number)
extern qint32 UltimoPedido;
extern qint32 UltimoInventario;
extern QString PrefijoAlta; // code prefix of fast PLU creation, digits as text

} // namespace GLOB740
