#pragma once
// Module LITERAL: the words for the small codes the program keeps in its
// records (task states, process results, macro command words and verbs, the
// names of the transfer kinds, total kinds and label field kinds), each from
// the string table. A code outside a table, or a gap in it, gives "".
//
// The transfer verbs are also the keywords of the task lines of automatic-
// process files, so TareaDeVerbo reads them back exactly as the string table
// in use spells them.

#include <QString>

namespace LITERAL {

QString EstadoTarea(int Codigo);      // states 0 to 8 of a communication task
QString ErrorProceso(int Codigo);     // results 0 to 14 of an automatic process
QString VerboOrden(int Codigo);       // command words 1 to 6 of a process line
QString VerboSesion(int Codigo);      // 1 to 3
QString VerboControl(int Codigo);     // 1
QString VerboTarea(int Codigo);       // transfer kinds 1 to 11, 16 to 23
QString VerboPeriodo(int Codigo);     // 1 to 9
QString VerboExportar(int Codigo);    // 1
QString NombreCortoTarea(int Codigo); // transfer kinds 1 to 11, 16 to 24
QString NombreLargoTarea(int Codigo); // transfer kinds 1 to 11, 16 to 23
QString NombreTotal(int Codigo);      // total kinds 16 to 21
QString NombreCampo(int Codigo);      // label field kinds 1 to 18

// The transfer kind whose verb is Verbo, compared exactly (letter case and
// blanks count); 0 when none is.
int TareaDeVerbo(const QString &Verbo);

} // namespace LITERAL
