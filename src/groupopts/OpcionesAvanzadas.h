#pragma once
// The rules of the advanced options window that need no window: the key
// filter of the barcode masks, the reading of its small number boxes, and
// the weekly timetable as the matrix editor shows it (seven rows of an
// opening and a closing time).

#include "Horario.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace OpcionesAvanzadas {

// Longest masks: EAN-13 and EAN-8 bodies.
constexpr int kLargoEan13 = 12;
constexpr int kLargoEan8 = 7;

// A character typed into a mask box: the mask letters C, K, I, B, P, S, O,
// Q and R in either case come back in upper case, backspace as it is;
// every other character gives a null QChar (swallowed).
QChar FiltrarMascara(QChar c);
// Whether every character of the text is a mask letter in upper case.
bool EsMascara(const QString &texto);

// The whole number at the start of a box's text, as the pause has always
// been read; 0 when the text does not start with a number or the number
// does not fit.
qint16 NumeroInicial(const QString &texto);

// The timetable as a 7 x 2 list of rows for the matrix editor: each day its
// opening and closing time, a closed day (or no timetable) two empty texts.
QVariantList MatrizHorario(const std::optional<GESTTOT::Horario> &h);
// A time as a user types it into the timetable: "8:30", "08:30", "830" or
// "0830" (blanks around it ignored); nothing for any other text.
std::optional<QTime> LeerHoraTecleada(const QString &texto);

// The matrix's texts back to a timetable: a row whose two cells both read
// as times is that day's hours, a row with an empty cell a closed day. A
// cell whose text is no time is not dropped: the reading stops there and
// gives its row and column (counted from 0) for the user to correct.
struct LecturaHorario
{
    GESTTOT::Horario horario;
    int fila = -1; // the first cell that is not a time, -1 when none
    int columna = -1;
};
LecturaHorario HorarioDeMatriz(const QVariant &m);

} // namespace OpcionesAvanzadas
