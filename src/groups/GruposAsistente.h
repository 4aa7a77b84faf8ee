#pragma once
// The groups the set-up wizard makes from the scale groups it found on the
// serial lines: they replace every group of the database.

#include <QList>

namespace GruposAsistente {

// A scale group found: the channel (port) of its line, its address on the
// line and which device positions answered (position j is device j).
struct GrupoHallado
{
    int canal = 0;
    int direccion = 0;
    QList<bool> presentes;
};

// Whether the database of RutaBD holds any group.
bool HayGrupos();

// In one transaction: deletes every group with everything that hangs on its
// number (OperacionesGrupo::BorrarGrupo), gives the database its single
// section when it has none, and stores the groups found, numbered from 1 in
// the order given, as groups of type 1 on a direct serial line in the first
// section, with the shop's hours on every day and one scale of model 3 for
// each position present. Any failure rolls everything back and reaches the
// caller as ErrorBD.
void Reemplazar(const QList<GrupoHallado> &grupos);

} // namespace GruposAsistente
