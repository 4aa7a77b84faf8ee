#pragma once
// Language globals of module GLOB740: the language/country code taken from
// string-table entry 0 and the code ranges that depend on it. Written once at
// start-up, before any window opens; read everywhere afterwards.

#include <QString>

namespace GLOB740 {

// 0 Spanish (E), 1 I, 2 F, 3 UK, 4 PL, 5 P.
extern int Idioma;
extern bool EsEspanol;
extern bool NoEspanol;

// Code ranges (ConstantesIdioma).
extern int NumFunciones;
extern int PrimerTx, UltimoTx;
extern int PrimerRx, UltimoRx;
extern int PrimerRxDoc, UltimoRxDoc;

// The system's decimal separator, "." or ",".
extern QString SepDecimal;

// Language code for the text of string-table entry 0 (compared exactly).
int IdiomaDeTexto(const QString &entrada0);
// Sets Idioma, EsEspanol and NoEspanol.
void FijarIdioma(int idioma);
// Sets the seven code-range globals from EsEspanol.
void ConstantesIdioma();

} // namespace GLOB740

namespace MAIN7401 {
// Sets GLOB740::SepDecimal from the regional settings (QLocale's default).
void DetectarSeparadorDecimal();
} // namespace MAIN7401
