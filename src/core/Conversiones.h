#pragma once
// The conversions the program has always relied on, in one place: reading a
// number the way Val does, whole-number conversion with banker's rounding and
// an overflow status, the values "empty" and "null" that fields and variables
// may hold, date serials and weekday numbers, and Format masks.
//
// A value that may be missing is a QVariant: an invalid QVariant is Empty (a
// variable never given a value); a valid but null one (QVariant of nullptr, or
// of a type with no value) is Null (a database field without value).
//
// Nothing here throws: a conversion that cannot be made returns 0 (or an
// invalid date) and reports it through its optional `ok` flag, where the
// original stopped with a run-time error.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

namespace Conversiones {

// ---- Empty and Null ---------------------------------------------------------

bool EsVacio(const QVariant &v); // never given a value
bool EsNulo(const QVariant &v);  // a field without value
QVariant Nulo();

// ---- Numbers ----------------------------------------------------------------

// The leading number of a text: blanks, tabs and line feeds are skipped
// wherever they stand, then an optional sign, digits, one "." as the decimal
// point (never ","), and an exponent (E or D, optional sign, digits) when
// digits follow it. "&H" and "&O" introduce hexadecimal and octal numbers,
// which read as 16-bit signed values up to four hex digits (six octal) and as
// 32-bit signed values beyond. Reading stops at the first character that
// cannot continue the number; no number gives 0. A value too large for a
// double gives 0 and clears ok.
double Val(QStringView texto, bool *ok = nullptr);

// Rounds to the nearest whole number, a half going to the even neighbour.
double RedondeoBancario(double x);

// Whole-number conversion with banker's rounding into 16 or 32 bits. A value
// outside the range (or not a number) gives 0 and clears ok.
qint16 CInt(double x, bool *ok = nullptr);
qint32 CLng(double x, bool *ok = nullptr);

// The number a value stands for: numbers as they are, true as -1, dates as
// their serial, Empty as 0, texts read in the regional settings (grouping
// allowed) or failing that with "." as the decimal point. Null and texts
// that are no number give 0 and clear ok.
double CDbl(const QVariant &v, bool *ok = nullptr);
qint16 CInt(const QVariant &v, bool *ok = nullptr);
qint32 CLng(const QVariant &v, bool *ok = nullptr);

// A number written by the regional rules, as Format writes it and users type
// it: blanks around it, an optional sign, digits, the regional grouping
// separator only where it groups thousands (after one to three digits not
// starting with 0, then before exactly three digits each time), at most one
// decimal mark, and an optional exponent (E, optional sign, digits). The
// decimal mark is the regional one, or "," or "." where no grouping is meant:
// with "," as the decimal separator "2.5" is 2.5 and "1.500" is 1500, with "."
// "2,5" is 2.5 and "1,500" is 1500. Where the grouping separator is a kind of
// space, any single space stands for it. Anything else gives 0 and clears ok.
double NumeroRegional(const QString &texto, bool *ok = nullptr);

// A value as text: numbers with up to 15 significant digits and the regional
// decimal separator, booleans as "True"/"False", dates in "General Date"
// form, Empty and Null as "".
QString CStr(const QVariant &v);

// ---- Dates ------------------------------------------------------------------

// Day 0 of the date serials: 30 December 1899.
QDate DiaCero();

// A date serial: whole days from day 0 plus the time as a fraction of a day.
// Before day 0 the whole part counts back and the fraction still counts
// forward from midnight (-1.25 is 29 December 1899 at 06:00).
double SerialFecha(const QDateTime &momento);
double SerialFecha(const QDate &dia);
double SerialFecha(const QTime &hora); // the fraction alone
// The moment of a serial, to the nearest second; invalid for NaN or for a
// serial outside the years 100 to 9999.
QDateTime FechaSerial(double serial);

// Year, month and day, with month and day overflowing into the next or
// previous month or year (month 13 is January of the next year, day 0 the
// last day of the month before); years 0 to 29 are 2000 to 2029, 30 to 99
// are 1930 to 1999. Invalid outside the years 100 to 9999.
QDate DateSerial(int anio, int mes, int dia);

// First-day-of-week codes.
enum DiaSemana : int {
    vbUseSystemDayOfWeek = 0,
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7,
};

// The regional settings' first day of the week as vbSunday..vbSaturday.
int PrimerDiaSistema();
// The day's number in its week, 1 to 7, counted from primerDia.
int Weekday(const QDate &dia, int primerDia = vbSunday);
// The name of day number `dia` (1 to 7) of a week starting on primerDia, in
// the regional settings' language; "" for a number outside 1 to 7.
QString WeekdayName(int dia, bool abreviado = false, int primerDia = vbUseSystemDayOfWeek);

// A date and time written by the regional rules: the date's day, month and
// year in the regional order (separated by "/", "-" or "."; two-digit years
// as DateSerial takes them), a time "h:m" or "h:m:s" with an optional
// AM/PM, or both; the database form below is also accepted. A time alone
// falls on day 0. Invalid (and ok cleared) when the text is none of these.
QDateTime CDate(const QString &texto, bool *ok = nullptr);
// CDate with the day first, then the month and the year, whatever the
// regional settings: for texts kept in files that another machine or
// language may read ("05/03/2025 10:00:00" is always 5 March).
QDateTime CDateDiaMes(const QString &texto, bool *ok = nullptr);

// The form in which the database keeps a moment: "YYYY-MM-DD HH:MM:SS",
// sortable as text and free of regional settings. "" for an invalid moment.
QString TextoFechaBD(const QDateTime &momento);
// Reads that form back (also a date alone, "YYYY-MM-DD"); invalid otherwise.
QDateTime FechaDeTextoBD(const QString &texto);

// ---- Format -----------------------------------------------------------------

// The words the "Yes/No" format gives for true and false, in the language of
// the program's regional settings ("Sí"/"No" in Spanish, "Yes"/"No" in
// English ...).
QString PalabraSiNo(bool valor);
// True when the text is the affirmative word of any language that
// PalabraSiNo knows, in any letter case.
bool EsPalabraSi(const QString &texto);
// What a Yes/No word of any language that PalabraSiNo knows says: 1 for an
// affirmative word, 0 for a negative one, -1 for any other text. Files
// written in one language (or under other regional settings) keep reading
// right in every other.
int ValorPalabraSiNo(const QString &texto, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Format(value, mask). Masks:
// - Named: "General Number", "Fixed", "Standard", "Percent", "Scientific",
//   "Currency", "Yes/No", "True/False", "On/Off", "General Date",
//   "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
//   "Short Time" (letter case ignored).
// - Numbers: up to four sections separated by ";" (positive, negative, zero,
//   Null); "0" a digit or a zero, "#" a digit or nothing, "." the regional
//   decimal separator, "," between digit places the regional grouping
//   separator (commas just before the decimal point divide by 1000 each),
//   "%" multiplies by 100. Rounding is half away from zero on the value's
//   15 significant digits.
// - Dates and times: d dd ddd dddd ddddd dddddd w ww m mm mmm mmmm q y yy yyyy
//   h hh n nn s ss ttttt c AM/PM am/pm A/P a/p AMPM, letter case ignored; "m"
//   or "mm" after an hour are minutes. "/" and ":" are written as they stand,
//   so dates written into files read back the same everywhere.
// - Everywhere: "text" and \c are literal; other characters stand for
//   themselves.
// A mask with digit places formats numbers; one with date letters formats
// dates (a number is then taken as a date serial). A text that reads as a
// number is formatted as one; any other text is returned unchanged. An empty
// mask gives CStr.
QString Format(const QVariant &valor, const QString &mascara = {});

} // namespace Conversiones
