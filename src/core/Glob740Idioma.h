#pragma once
// Language globals of module GLOB740: the language/country code taken from
// string-table entry 0 and the code ranges that depend on it. Written once at
// start-up, before any window opens; read everywhere afterwards.

#include <QLocale>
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

// The program's decimal separator, "." or ",".
extern QString SepDecimal;

// Language code for the text of string-table entry 0 (compared exactly).
int IdiomaDeTexto(const QString &entrada0);
// The regional settings of a language code: numbers, dates, the first day
// of the week, Yes/No words and Qt's own texts follow the program's
// language, never the machine's locale (Spanish of Spain for code 0 and for
// any code the program does not know).
QLocale RegionIdioma(int idioma);
// Sets Idioma, EsEspanol and NoEspanol, makes RegionIdioma(idioma) the
// default locale and, once an application object exists, installs Qt's own
// translation for that language (when the machine has it). Called before
// any setting is read.
void FijarIdioma(int idioma);
// Sets the seven code-range globals from EsEspanol.
void ConstantesIdioma();

} // namespace GLOB740

namespace MAIN7401 {
// Sets GLOB740::SepDecimal from the program's regional settings (the default
// locale that GLOB740::FijarIdioma set).
void DetectarSeparadorDecimal();
} // namespace MAIN7401
