#pragma once
// Module Macros: the text files of the automatic processes. A macro file
// (".AUT") holds schedule lines, then a task block between "@INICIO BATCH"
// and "@FINAL BATCH" (or bare task lines); a schedule file (".CRO") holds
// schedule lines and optionally a block of its own. This module reads both
// into records and writes records back as lines.
//
// A task record (TareaMacro) is a QVariantList of seven elements: the class,
// the verb and up to four parameters; elements a line does not fill stay
// Empty (an invalid QVariant), those the line says have no value are Null
// (Conversiones::Nulo). A schedule record (HorarioMacro) is a QVariantList
// of eight: the time of day (a QDateTime on day 0) and the seven day flags,
// Monday first.
//
// Words, numbers and dates follow one rule, stated here and used by every
// reader and editor of these files:
// - yes/no words are written as Utiles::BoolTexto writes them (the
//   program's language); schedule words are read as the Yes/No word of any
//   language the program has, letter case counting, task flags with
//   Utiles::TextoBool;
// - a field is numeric when it is an optional sign, digits and at most one
//   decimal part after "." or the system's decimal separator
//   (GLOB740::SepDecimal); its value is Conversiones::Val's leading number;
// - a date is day/month/year separated by "/", with an optional time, and a
//   time is "h:m" or "h:m:s", whatever the regional date order, so the
//   "dd/mm/yyyy" the writers write always reads back.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace Macros {

// Element 0 of a task record.
enum Clase : int {
    ClaseTarea = 1,
    ClaseSesion = 2,
    ClaseControl = 3,
    ClasePeriodos = 4,
    ClaseExportar = 5,
    ClaseNoper = 6,
};

// Element 1 of a task record, by class (TAREA verbs are the communication
// task kinds of LITERAL::TareaDeVerbo).
enum VerboSesion : int { SesionAbrir = 1, SesionOlvidar = 2, SesionCerrar = 3 };
enum VerboControl : int { ControlEspera = 1 };
enum VerboPeriodo : int {
    PeriodoCrear = 1,
    PeriodoBorrar = 2,
    PeriodoLimpiar = 3,
    PeriodoSeleccionar = 4,
    PeriodoSelUltimo = 5,
    PeriodoAcumular = 6,
    PeriodoStock = 7,
    PeriodoSumar = 8,
    PeriodoDesacumular = 9,
};
enum VerboExportar : int { ExportarTotaliza = 1 };

inline constexpr int kElementosTarea = 7;
inline constexpr int kElementosHorario = 8;

// ---- The one rule for numbers, dates and words ------------------------------

// True when the text (blanks around it aside) is a number by the rule above.
bool EsNumero(const QString &Texto);
// The value of a numeric field: the leading number read with "." as the
// decimal point (so "12,6" is 12).
double ValorNumero(const QString &Texto);
// The moment a date or time text stands for; invalid when it is neither.
// A time alone falls on day 0 (30 December 1899).
QDateTime LeerFecha(const QString &Texto);
bool EsFecha(const QString &Texto);
// A date as the writers write it: "dd/mm/yyyy".
QString TextoFecha(const QDateTime &Fecha);
// A schedule word: 1 for an affirmative word, 0 for a negative one (of any
// language the program has), -1 for anything else (letter case counts).
int PalabraDia(const QString &Palabra);

// ---- Reading ----------------------------------------------------------------

// Reads the file and returns its task records and its "@" schedule records.
// On success Tareas is a list of task records, or Empty when the file has no
// task line, and Horarios a list of schedule records, or Empty when there is
// none. On failure (a file that cannot be read, an invalid task line, a
// block without its end marker, a marker out of place) the result is false,
// Tareas is Null and Horarios is left alone. Nothing is shown.
bool CargarMacro(const QString &Ruta, QVariant &Tareas, QVariant &Horarios);

// The same reading of a file's text.
bool LeerMacro(const QString &Texto, QVariant &Tareas, QVariant &Horarios);

// One task line into a record; the line is consumed. An empty line gives a
// record of seven Empty elements, a line of no class gives Empty (not a
// list); both are valid. False for an invalid line.
bool LeerTarea(QString &Linea, QVariant &Registro);

// One schedule line into a record (Empty for an empty line). False when the
// time or a day word is wrong.
bool LeerHorario(const QString &Linea, QVariant &Registro);

// True when the whole line has the form "##:##:##;*,*,*,*,*,*,*;@" ("#" a
// digit, "*" any run of characters): the schedule lines the loader reads.
bool EsLineaHorario(const QString &Linea);

// The next field of the line as a parameter into element Indice: a numeric
// field as its value (a double), a run-time number mark ("%" and one more
// character) or "ALL" as text. False for anything else, the element then
// untouched.
bool LeerParametro(QString &Linea, QVariantList &Registro, int Indice);

// The trimmed text before the first Separador; the line keeps the trimmed
// rest. Without a separator the whole trimmed line is returned and the line
// becomes empty.
QString CortarToken(QString &Linea, const QString &Separador);

// Verb codes of the classes; 0 for an unknown word (compared exactly).
int CodigoControl(const QString &Palabra);
int CodigoSesion(const QString &Palabra);
int CodigoPeriodo(const QString &Palabra);
int CodigoExportar(const QString &Palabra);

// ---- Periods ----------------------------------------------------------------

// The period value of a PERIODOS CREAR task: a list of the kind (int), the
// first and the last moment. Kind 5 takes the two dates as given; any other
// kind takes the period of that kind that holds Primero
// (GESTTOT::LimitesPeriodo), the last date being ignored.
QVariant PeriodoMacro(int Tipo, const QDateTime &Primero, const QDateTime &Ultimo);

// The period value from an editor's controls: the kind list's position (0
// for kind 1) and the two texts. Null when the from text is not a date, or
// for kind 5 when the to text is not one.
QVariant PeriodoDeControles(int Posicion, const QString &Desde, const QString &Hasta);

// ---- Writing ----------------------------------------------------------------

// A number (or numeric text) rounded to a whole one in Ancho digits,
// zero-filled, as group and PLU codes are written; any other value, such as
// a run-time mark, as its text.
QString TextoCeros(const QVariant &Valor, int Ancho);

// The text line of a task record; "" when the record is not a list or its
// class is Empty or Null. A text (a run-time mark) held where a number goes
// is written as that text, so every line the loader accepts reads back to
// the same record.
QString TextoTarea(const QVariant &Registro);

// The line of a schedule record of this file: "hh:nn:ss;" the seven words
// ";@". "" when the value is not a schedule record.
QString TextoHorario(const QVariant &Registro);

// The whole text of a macro file, each line ended by CR LF: when Horarios is
// a list (even an empty one) its lines, the start marker, the task lines and
// the end marker; otherwise the bare task lines, or the markers around them
// when the first record is empty (a bare file cannot begin with an empty
// record). Task records after the last non-empty one are left out.
QString TextoMacro(const QVariant &Tareas, const QVariant &Horarios);

// Writes TextoMacro to the file (Windows-1252, through a temporary file);
// false when the write fails, the old file then left as it was.
bool GrabarMacro(const QString &Ruta, const QVariant &Tareas, const QVariant &Horarios);

} // namespace Macros
