#pragma once
// Pending PLU changes. Table Cross holds one mark per scale group, section
// and PLU still to be sent to (or deleted at) the group's devices; the
// communication manager reads and clears them. SeccionesCambiadas lists the
// sections whose PLUs changed while the PLU browser was open.

#include <QVariant>

namespace GLOB740 {

// List of section numbers, no number twice, or no list (an invalid QVariant)
// while nothing has been recorded.
extern QVariant SeccionesCambiadas;

// Marks the PLU for every group of type 1 or 4 that carries the section;
// borra true: to be deleted at the devices. A later mark overwrites the flag
// of an earlier one. Errors of the database reach the caller.
void MarcarCross(int seccion, qint32 plu, bool borra);
// Removes every mark of the PLU (errors ignored) and records the section.
void BorrarCross(int seccion, qint32 plu);
void AnotarSeccion(qint32 seccion);

} // namespace GLOB740
