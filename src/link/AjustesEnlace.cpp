/*
 * Keeps one shared set of values, which valores() lets callers change; the getters read it at each
 * call.
 */
#include "AjustesEnlace.h"

namespace AjustesEnlace {

Valores &valores()
{
    static Valores v;
    return v;
}

qint32 TiempoACK()
{
    return valores().TiempoACK;
}

qint32 TiempoLimite()
{
    return valores().TiempoLimite;
}

qint32 FactorTVO()
{
    return valores().FactorTVO;
}

int DireccionPC()
{
    return valores().DireccionPC;
}

int DispositivoCanal(int indice)
{
    // Any index outside 0-3 reads as 0.
    return indice >= 0 && indice < 4 ? valores().Dispositivo[indice] : 0;
}

} // namespace AjustesEnlace
