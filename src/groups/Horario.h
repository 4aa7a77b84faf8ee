#pragma once
// A group's weekly business hours (GRUPOS.HORARIO) and their text form:
// seven day fields in day-number order joined by "||", each empty (closed)
// or the opening and closing time "hh:nn" joined by "|", for example
// 08:00|20:00||08:00|20:00||||08:00|20:00||08:00|20:00||08:00|20:00||08:00|14:00

#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace GESTTOT {

// Opening and closing time of one day; a closing time not later than the
// opening time means the business day ends after midnight.
struct Franja
{
    QTime apertura;
    QTime cierre;
    friend bool operator==(const Franja &, const Franja &) = default;
};

// Entry n - 1 holds day number n of the week; an empty entry is a closed day.
using Horario = std::array<std::optional<Franja>, 7>;

// A time of day as the timetable takes it, "h:mm" or "h:mm:ss" (one or two
// digits each); none for any other text.
std::optional<QTime> LeerHora(const QString &texto);

// Timetable text to timetable: always seven entries; a day whose two times
// are not both valid times, and every day missing from a short text, is closed.
Horario LeerHorario(const QString &texto);

// Timetable to text: six "||" between seven day fields, an empty field for
// a closed day; the empty text when there is no timetable.
QString TextoHorario(const std::optional<Horario> &horario);

} // namespace GESTTOT
