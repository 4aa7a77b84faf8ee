#pragma once
// Pending PLU changes. Table Cross holds one mark per scale group, section
// and PLU still to be sent to (or deleted at) the group's devices; the
// communication manager reads and clears them. SeccionesCambiadas lists the
// sections whose PLUs changed while the PLU browser was open.

#include "db/BaseDatos.h"

#include <QVariant>

#include <vector>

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

// One group's mark on one PLU.
struct MarcaCross
{
    int grupo = 0;
    int seccion = 0;
    qint32 plu = 0;
};
// The group's devices hold these PLUs as they stand: each keeps (or gets) its
// mark with borra false. Many marks go in few statements, so a send of a
// whole section writes its marks at little cost. Errors reach the caller.
void RetenerCross(const BaseDatos &Db, const std::vector<MarcaCross> &marcas);

} // namespace GLOB740
