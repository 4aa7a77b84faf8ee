#pragma once
// Copying or moving PLUs into another section. A copy adds a row in the
// destination with every column of the source; a move changes the section
// of the row itself, so its stock rows follow through the relation. A code
// the destination already holds is refused with message 10012 and the
// others go on. Each PLU's row and its marks are written in one
// transaction: a copy clears the destination's marks of the code and notes
// the section, so the scales there get it; a move marks the PLU for
// deletion at the old section's groups as well. A database error is
// reported (MensajeErrorBD) and stops the work; the PLUs done before it
// stay done.

#include <QList>

#include <utility>

namespace CopiaPLUs {

enum Operacion { Copiar = 1, Mover = 2 };

// (section, code) of a PLU.
using ClavePLU = std::pair<int, qint32>;

// Runs the operation on the shared database for each PLU of plus, in that
// order. Gives the number of PLUs copied or moved.
int Ejecutar(Operacion operacion, int destino, const QList<ClavePLU> &plus);

} // namespace CopiaPLUs
