/*
 * Holds the shared capture windows; CapturasEnMarcha skips those already deleted, whose QPointer
 * is null.
 */
#include "Glob740Ventanas.h"

namespace GLOB740 {

QMap<QString, QPointer<QWidget>> CapturasActivas;
int AltoLibre = 0;

int CapturasEnMarcha()
{
    int n = 0;
    for (const QPointer<QWidget> &w : std::as_const(CapturasActivas))
        if (w)
            ++n;
    return n;
}

} // namespace GLOB740
