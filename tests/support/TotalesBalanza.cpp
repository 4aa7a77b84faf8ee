/*
 * Answers totals requests from public maps that a test fills directly. Handlers read them as each
 * request arrives, so a change shows in the next answer. Requests for one number use value(),
 * which yields zeros for a missing key without inserting it; searches walk an ordered map from
 * lowerBound(). The handlers capture this, so the object must outlive their use.
 */
#include "TotalesBalanza.h"

#include "Utiles.h"

using Registro = DispositivoSimulado::Registro;

namespace {

// Holds the place of fields not modelled here, so that later ones keep their offsets.
QByteArray relleno(int n)
{
    return QByteArray(n, '0');
}

} // namespace

TotalesBalanza::TotalesBalanza(DispositivoSimulado &equipo)
{
    // Local to the constructor, so the handlers capture it by copy.
    const auto una = [](int tk, const QByteArray &dat) { return QList<Registro>{{0, tk, dat}}; };
    equipo.responderCon(830, [this, una](const Registro &r) {
        const qint32 codigo = r.dat.left(7).toInt();
        return una(830, registroPLU(codigo, plus.value(codigo)));
    });
    equipo.responderCon(835, [this, una](const Registro &r) {
        const qint32 desde = r.dat.left(7).toInt();
        // The search includes desde and skips entries without sales: with 3 all zeros and 8 sold,
        // asking from 2 gives 8, and from 9 gives code 0.
        for (auto p = plus.lowerBound(desde); p != plus.end(); ++p)
            if (!p->vacio())
                return una(835, registroPLU(p.key(), *p));
        return una(835, registroPLU(0, {}));
    });
    // tk is captured by value, so each answer carries its own request's code.
    for (int tk : {850, 860})
        equipo.responderCon(tk, [this, una, tk](const Registro &) {
            return una(tk, registroGranTotal(granTotal, sco2));
        });
    equipo.responderCon(800, [this, una](const Registro &r) {
        const int slot = r.dat.left(2).toInt();
        return una(800, registroOperador(slot, operadores.value(slot)));
    });
    equipo.responderCon(810, [this, una](const Registro &r) {
        const int n = r.dat.left(2).toInt();
        return una(810, registroNumero(n, departamentos.value(n)));
    });
    equipo.responderCon(840, [this, una](const Registro &r) {
        const int n = r.dat.left(2).toInt();
        return una(840, registroNumero(n, horas.value(n)));
    });
    equipo.responderCon(820, [this, una](const Registro &r) {
        // Pairs order by slot, then hour: from slot 2 hour 23, an entry for slot 3 hour 9 follows,
        // while slot 2 hour 10 is already behind.
        const QPair<int, int> desde{r.dat.left(2).toInt(), r.dat.mid(2, 2).toInt()};
        for (auto p = operadorHora.lowerBound(desde); p != operadorHora.end(); ++p)
            if (!p->vacio())
                return una(820, registroOperadorHora(p.key().first, p.key().second, *p));
        return una(820, registroOperadorHora(0, 0, {}));
    });
}

QByteArray TotalesBalanza::campo(qint64 v, int w)
{
    // The sign uses one of the w places: campo(-45, 5) is '-' and 45 padded to 4.
    if (v < 0)
        return '-' + Utiles::PadCeros(-v, w - 1).toLatin1();
    return Utiles::PadCeros(v, w).toLatin1();
}

QByteArray TotalesBalanza::registroPLU(qint32 codigo, const Totales &t)
{
    // sco starts at offset 7 + 9 + 9 + 5 + 9 = 39, for 48 characters in all.
    return campo(codigo, 7) + campo(t.imp, 9) + campo(t.pes, 9) + campo(t.con, 5) + relleno(9) +
           campo(t.sco, 9);
}

QByteArray TotalesBalanza::registroGranTotal(const Totales &t, qint64 sco2)
{
    // con starts at 23, sco at 56 and sco2 at 70, for 79 characters in all.
    return campo(t.imp, 9) + campo(t.pes, 9) + relleno(5) + campo(t.con, 5) + relleno(28) +
           campo(t.sco, 9) + relleno(5) + campo(sco2, 9);
}

QByteArray TotalesBalanza::registroOperador(int slot, const Totales &t)
{
    // pes is not sent; sco starts at 2 + 9 + 5 + 33 = 49.
    return campo(slot, 2) + campo(t.imp, 9) + campo(t.con, 5) + relleno(33) + campo(t.sco, 9);
}

QByteArray TotalesBalanza::registroNumero(int n, const Totales &t)
{
    // Departments and hours share this 25-character layout, which leaves out sco.
    return campo(n, 2) + campo(t.imp, 9) + campo(t.pes, 9) + campo(t.con, 5);
}

QByteArray TotalesBalanza::registroOperadorHora(int slot, int hora, const Totales &t)
{
    return campo(slot, 2) + campo(hora, 2) + campo(t.imp, 9) + campo(t.pes, 9) + campo(t.con, 5);
}
