#pragma once
// The settings a link reads, each at the moment it needs it.

#include <QtGlobal>

namespace AjustesEnlace {

qint32 TiempoACK();               // wait for an acknowledgement, ms
qint32 TiempoLimite();            // answer time-out a link starts with, ms
qint32 FactorTVO();               // unit of the waits a TORVA device asks for, ms
int DireccionPC();                // the PC's station address in TORVA frames
int DispositivoCanal(int indice); // device kind of channel index 0-3 (1 modem)

} // namespace AjustesEnlace

// Until the program's settings globals are in place the values live here,
// with the program's defaults.
namespace AjustesEnlace {
struct Valores
{
    qint32 TiempoACK = 2000;
    qint32 TiempoLimite = 10000;
    qint32 FactorTVO = 2000;
    int DireccionPC = 0;
    int Dispositivo[4] = {0, 0, 0, 0};
};
Valores &valores();
} // namespace AjustesEnlace
