#pragma once
// Module GESTTOT, business hours: whether a moment lies inside them, and
// whether an interval of received totals is exactly one business day, week,
// month or year. A group's weekly timetable (Horario, entry n - 1 for day
// number n) decides; a group without one follows the settings' opening and
// closing times (HoraApertura, HoraCierre) and weekly closing days
// (DiasCierre). Day numbers count from the first day of the week of the
// program's regional settings (Monday in Spanish, whatever the machine); the
// periods' weeks run from Monday to Sunday.
//
// Each day's opening window is narrowed at both ends by ToleranciaHorario
// of its length, and its bounds are outside it: with 08:00 to 20:00 and
// 0.25, 11:00 is outside and 11:30 inside.

#include "Horario.h"

#include <QDateTime>
#include <QTime>

#include <optional>

namespace GESTTOT {

// The narrowed window of one day's hours (the settings' hours when none):
// from opening + tolerance to closing - tolerance, each taken round the
// clock. A closing time not later than the opening time is a window across
// midnight.
void FranjaHoraria(QTime &Desde, QTime &Hasta, const std::optional<Franja> &Dia = std::nullopt);

// Whether Momento lies inside business hours. With a timetable its day's
// entry decides (an empty entry is a closed day; DiasCierre is not read);
// without one, DiasCierre and the settings' hours.
bool EnHorario(const QDateTime &Momento, const std::optional<Horario> &Horas);

// Whether the interval from Desde to Hasta is exactly one business period of
// kind Tipo (1 day, 2 week, 3 month, 4 year): it starts outside business
// hours, enters them and leaves them again, first entry and last exit within
// one period of that kind, and its length fits the kind. Fecha is then the
// start of that period.
void EsPeriodoUnico(int Tipo,
                    const QDateTime &Desde,
                    const QDateTime &Hasta,
                    QDateTime &Fecha,
                    bool &Ok,
                    const std::optional<Horario> &Horas);

// The smallest kind 1 to 4 that the interval is exactly one business
// period of, with Desde and Hasta widened to that period; Tipo 5 and the
// dates unchanged when none fits.
void DeducirTipoPeriodo(int &Tipo,
                        QDateTime &Desde,
                        QDateTime &Hasta,
                        const std::optional<Horario> &Horas);

} // namespace GESTTOT
