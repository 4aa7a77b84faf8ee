/*
 * Three handlers on the simulated device share one map ordered by code and a table of refusals.
 * Records 100 and 120 look in errores first and leave the map untouched when it holds the code;
 * 101 doesn't consult it. The handlers capture this, so the object must live as long as the device
 * may call them.
 */
#include "PLUsBalanza.h"

#include "Utiles.h"

using Registro = DispositivoSimulado::Registro;

PLUsBalanza::PLUsBalanza(DispositivoSimulado &equipo)
{
    equipo.responderCon(100, [this](const Registro &r) {
        // Offset 20 counts from zero, hence characters 21-27; text that is no number gives code 0.
        const qint32 codigo = r.dat.mid(20, 7).toInt();
        if (errores.contains(codigo))
            return QList<Registro>{{0, 100, errores.value(codigo)}};
        plus.insert(codigo, r.dat);
        return QList<Registro>{{0, 100, {}}};
    });
    equipo.responderCon(120, [this](const Registro &r) {
        const qint32 codigo = r.dat.left(7).toInt();
        if (errores.contains(codigo))
            return QList<Registro>{{0, 120, errores.value(codigo)}};
        plus.remove(codigo);
        return QList<Registro>{{0, 120, {}}};
    });
    equipo.responderCon(101, [this](const Registro &r) {
        const qint32 codigo = r.dat.left(7).toInt();
        if (r.dat.size() > 7) {
            // Prices only: the stored record takes them.
            auto p = plus.find(codigo);
            // The last price ends at 83 + 6 = 89, so shorter records stay unchanged, with the same
            // answer.
            if (p != plus.end() && p->size() >= 89) {
                p->replace(27, 6, r.dat.mid(7, 6));
                p->replace(72, 6, r.dat.mid(13, 6));
                p->replace(83, 6, r.dat.mid(19, 6));
            }
            return QList<Registro>{{0, 101, {}}};
        }
        // The code asked for counts too: holding 5 and 9, asking 5 gives 5, 6 gives 9 and 10 gives
        // ERR05.
        const auto siguiente = plus.lowerBound(codigo);
        return QList<Registro>{
            {0, 101, siguiente == plus.end() ? QByteArray("ERR05") : *siguiente}};
    });
}

void PLUsBalanza::poner(qint32 codigo, const QByteArray &nombre)
{
    plus.insert(codigo,
                Utiles::RellenaDer(QString::fromLatin1(nombre), 20).toLatin1() +
                    Utiles::PadCeros(codigo, 7).toLatin1());
}
