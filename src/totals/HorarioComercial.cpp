/*
 * Tells whether a moment falls within business hours and, built on that, whether an interval is
 * one whole business period. FranjaHoraria works out a day's narrowed window, EnHorario tests a
 * moment against it, EsPeriodoUnico walks an interval in half-hour steps with that test, and
 * DeducirTipoPeriodo tries the kinds in rising order until one fits.
 */
#include "HorarioComercial.h"

#include "Conversiones.h"
#include "Glob740AjustesSesion.h"
#include "Periodos.h"

#include <cmath>

namespace GESTTOT {

namespace {

constexpr int kDia = 24 * 60 * 60;
constexpr int kMediaHora = 30 * 60;

int segundosDelDia(const QTime &t)
{
    return t.msecsSinceStartOfDay() / 1000;
}

// Wall-clock seconds since day 0: the date serial in whole seconds, so that
// steps of half an hour go by the clock, daylight saving or not.
qint64 segundos(const QDateTime &m)
{
    return Conversiones::DiaCero().daysTo(m.date()) * kDia + segundosDelDia(m.time());
}

QDateTime momento(qint64 s)
{
    // Rounds down for moments before day 0 too: -1 gives day -1 and 86399 seconds, 23:59:59, where
    // plain division would give day 0 and a negative time.
    const qint64 dias = s >= 0 ? s / kDia : -((-s + kDia - 1) / kDia);
    return QDateTime(Conversiones::DiaCero().addDays(dias),
                     QTime::fromMSecsSinceStartOfDay(int(s - dias * kDia) * 1000));
}

struct Limites
{
    // Least number of days from the date of the first entry to that of the last exit; maximo
    // bounds the whole length from Desde to Hasta.
    int minimo;
    int maximo; // days; -1 none
};

Limites limites(int Tipo)
{
    switch (Tipo) {
    case 1:
        return {0, 4};
    case 2:
        return {2, 8};
    case 3:
        return {14, 32};
    case 4:
        return {300, 370};
    default:
        return {0, -1};
    }
}

} // namespace

void FranjaHoraria(QTime &Desde, QTime &Hasta, const std::optional<Franja> &Dia)
{
    const int apertura = segundosDelDia(Dia ? Dia->apertura : GLOB740::HoraApertura);
    const int cierre = segundosDelDia(Dia ? Dia->cierre : GLOB740::HoraCierre);
    // 20:00 to 04:00 gives 24 - 20 + 4 = 8 hours.
    const int largo = cierre > apertura ? cierre - apertura : kDia - apertura + cierre;
    // Whole seconds, as every moment here.
    const int tolerancia = int(std::lround(double(largo) * double(GLOB740::ToleranciaHorario)));
    int desde = apertura + tolerancia;
    // Narrowing can carry a bound over midnight: 22:00 to 06:00 with 0.25 starts at 24:00, taken
    // as 00:00, and ends at 04:00. The window then no longer crosses midnight, so EnHorario has to
    // compare the narrowed bounds.
    if (desde >= kDia)
        desde -= kDia;
    int hasta = cierre - tolerancia;
    if (hasta < 0)
        hasta += kDia;
    Desde = QTime::fromMSecsSinceStartOfDay(desde * 1000);
    Hasta = QTime::fromMSecsSinceStartOfDay(hasta * 1000);
}

bool EnHorario(const QDateTime &Momento, const std::optional<Horario> &Horas)
{
    const int n = Conversiones::Weekday(Momento.date(), Conversiones::PrimerDiaSistema());
    std::optional<Franja> dia;
    if (Horas) {
        // The same day number is entry n - 1 of the timetable but entry n of DiasCierre.
        dia = (*Horas)[std::size_t(n - 1)];
        if (!dia)
            return false;
    } else if (GLOB740::DiasCierre[std::size_t(n)]) {
        return false;
    }
    QTime desde, hasta;
    FranjaHoraria(desde, hasta, dia);
    const QTime t = Momento.time();
    if (hasta > desde)
        return t > desde && t < hasta;
    return t > desde || t < hasta;
}

void EsPeriodoUnico(int Tipo,
                    const QDateTime &Desde,
                    const QDateTime &Hasta,
                    QDateTime &Fecha,
                    bool &Ok,
                    const std::optional<Horario> &Horas)
{
    Ok = false;
    if (!(Desde < Hasta))
        return;
    const Limites l = limites(Tipo);
    const qint64 inicio = segundos(Desde);
    const qint64 fin = segundos(Hasta);
    // Bounds the walk below as well: 4 days are at most 192 steps.
    if (l.maximo >= 0 && fin - inicio > qint64(l.maximo) * kDia)
        return;
    // A closed session begins outside business hours.
    if (EnHorario(Desde, Horas))
        return;
    enum { Cerrado, Abierto, CerradoOtraVez } estado = Cerrado;
    QDate primero, ultimo;
    qint64 t = inicio;
    do {
        t += kMediaHora;
        const QDateTime m = momento(t);
        const bool dentro = EnHorario(m, Horas);
        if (estado == Abierto && !dentro) {
            estado = CerradoOtraVez;
            ultimo = m.date();
        } else if (estado != Abierto && dentro) {
            // Only the first entry sets primero; opening again after a closed night leaves it
            // alone, while ultimo moves on with each exit.
            if (estado == Cerrado)
                primero = m.date();
            estado = Abierto;
        }
    } while (t < fin);
    // The state is tested first: an interval that never opens leaves both dates unset, and one
    // still open at its end is not complete.
    Ok = estado == CerradoOtraVez && primero.daysTo(ultimo) >= l.minimo;
    if (!Ok)
        return;
    // Each date is moved to the start of its period, and equal starts mean the same period; hasta
    // only receives the ends.
    QDateTime desdePrimero(primero, QTime(0, 0)), desdeUltimo(ultimo, QTime(0, 0)), hasta;
    LimitesPeriodo(Tipo, desdePrimero, hasta);
    LimitesPeriodo(Tipo, desdeUltimo, hasta);
    Ok = desdePrimero == desdeUltimo;
    if (Ok)
        Fecha = desdePrimero;
}

void DeducirTipoPeriodo(int &Tipo,
                        QDateTime &Desde,
                        QDateTime &Hasta,
                        const std::optional<Horario> &Horas)
{
    QDateTime fecha;
    bool ok = false;
    for (Tipo = 1; Tipo <= 4; ++Tipo) {
        EsPeriodoUnico(Tipo, Desde, Hasta, fecha, ok, Horas);
        if (ok) {
            Desde = fecha;
            LimitesPeriodo(Tipo, Desde, Hasta);
            return;
        }
    }
    Tipo = 5;
}

} // namespace GESTTOT
