#pragma once
// The communication settings: the channels and the protocol times.
//
// One area of the program's settings (globals of module GLOB740). The whole
// set, with how each is read, written and given its default, is described
// in Glob740Ajustes.h; a file includes only the areas it uses.

#include <QString>

#include <array>

namespace GLOB740 {

// The settings of one communication channel. Settings keys are the field
// names with the channel number in parentheses.
// A new record holds the defaults of a channel.
struct CanalCom
{
    qint16 Puerto = 1;                            // serial port number
    QString RS232 = QStringLiteral("9600,O,7,1"); // speed, parity, data bits, stop bits
    qint16 Device = 0;                            // kind of device on the channel
    std::array<QString, 9> IniMdm{
        QStringLiteral("AT&FE0V0Q0Y1L3"),
        QStringLiteral("AT&C1"),
        QStringLiteral("AT&D2"),
        QStringLiteral("AT&A0")};             // 0 the modem reset, 1..NumIniMdm the rest
    qint16 NumIniMdm = 3;                     // how many of IniMdm[1..8] are in use
    QString PfxDial = QStringLiteral("ATDT"); // dial prefix
    qint16 Intentos = 4;                      // dial attempts
    qint32 Espera = 40;                       // modem wait
    qint32 ATHang = 10000;                    // hang-up wait
    qint16 ControlLinea = 1;                  // line control
};

// The defaults of channel n (1 to 4): all alike but for Puerto = n.
CanalCom CanalPorDefecto(int n);

extern qint16 DireccionPC;              // the PC's station address
extern qint32 TiempoLimite;             // general protocol time-out, ms
extern qint32 TiempoCero;               // time-out of long link operations, ms
extern qint32 TiempoACK;                // wait for an acknowledgement, ms
extern qint16 ReintentosManual;         // retries of a task run by hand
extern std::array<CanalCom, 5> Canales; // channels 1..4 (link index n - 1)
extern qint32 FactorTVO;
extern qint16 BloqueRxPLU;

} // namespace GLOB740
