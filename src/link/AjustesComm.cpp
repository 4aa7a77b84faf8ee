/*
 * Converts between what the user types or the settings store and checked values. LeerParametros
 * and TextoParametros are opposites, except that unset fields come back as defaults.
 */
#include "AjustesComm.h"

#include "Conversiones.h"

#include <QStringList>

namespace AjustesComm {

std::optional<qint32> Entero(const QString &texto, qint32 maximo)
{
    bool ok = false;
    const double x = Conversiones::RedondeoBancario(Conversiones::NumeroRegional(texto, &ok));
    // Tested after rounding and before the cast: with maximo 100, 100.4 gives 100 and 100.6 gives
    // nothing. The negated form also refuses a NaN.
    if (!ok || !(x >= 0 && x <= maximo))
        return std::nullopt;
    return qint32(x);
}

const QList<int> &Velocidades()
{
    static const QList<int> v{300, 600, 1200, 2400, 4800, 9600, 19200};
    return v;
}

ParametrosSerie LeerParametros(const QString &texto)
{
    const QStringList f = texto.split(u',');
    ParametrosSerie p;
    // Kept without comparing it with Velocidades.
    p.velocidad = f.value(0);
    const QString paridad = f.value(1).toUpper();
    // The whole field must be the letter; "9600,o,7" gives 'O', 7 and no stop bits.
    if (paridad == u"E" || paridad == u"O" || paridad == u"N")
        p.paridad = paridad[0];
    const int datos = int(Conversiones::Val(f.value(2)));
    if (datos >= 5 && datos <= 8)
        p.datos = datos;
    const int parada = int(Conversiones::Val(f.value(3)));
    if (parada == 1 || parada == 2)
        p.parada = parada;
    return p;
}

QString TextoParametros(const QString &velocidad, QChar paridad, int datos, int parada)
{
    // For example, "9600" with a null parity, 0 and 1 gives "9600,N,8,1".
    const QChar letra = (paridad == u'E' || paridad == u'O') ? paridad : QChar(u'N');
    const int bits = (datos >= 5 && datos <= 7) ? datos : 8;
    return velocidad + u',' + letra + u',' + QString::number(bits) + u',' +
           QString::number(parada == 1 ? 1 : 2);
}

} // namespace AjustesComm
