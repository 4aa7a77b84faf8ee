#pragma once
// What the set-up wizard concludes from an exploration: the summary shown
// at its end, and what a set-up made from it writes (the kind of device on
// each channel and which of the groups found become groups of the database).

#include <QString>

class ExploracionPuertos;

namespace ConclusionesAsistente {

// Whether the groups found on a port in this state are created: only KLD
// scale groups are (nothing says what a TORVA group found here should be).
bool CreaGrupos(int estado);

// The device kind a set-up gives a channel whose port ended in this state:
// 0 none (not opened, unplugged, nothing recognised), 1 modem, 2 scales on
// the line.
qint16 TipoCanal(int estado);

struct Recuento
{
    int canales = 0; // ports that opened
    int modems = 0;
    int grupos = 0; // groups a set-up will create
};
Recuento Contar(const ExploracionPuertos &e);

// The summary and the consequence of the findings, and whether the set-up
// can go on. Only groups that will be created are counted and promised.
bool Resumir(const Recuento &r, QString &resumen, QString &consecuencia);

} // namespace ConclusionesAsistente
