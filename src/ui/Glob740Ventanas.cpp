#include "Glob740Ventanas.h"

namespace GLOB740 {

ColeccionCapturas CapturasActivas;
int AltoLibre = 0;

void ColeccionCapturas::insert(const QString &clave, QWidget *captura)
{
    m_capturas.insert(clave, captura);
    if (captura)
        connect(
            captura, &QObject::destroyed, this, &ColeccionCapturas::olvidar, Qt::UniqueConnection);
    emit cambio();
}

void ColeccionCapturas::remove(const QString &clave)
{
    if (m_capturas.remove(clave) > 0)
        emit cambio();
}

void ColeccionCapturas::olvidar(QObject *captura)
{
    // While a widget is being destroyed its guarded pointers may still
    // point at it, so it is matched by address as well.
    const auto n = m_capturas.removeIf([captura](const auto &par) {
        return par.value().isNull() || static_cast<QObject *>(par.value().data()) == captura;
    });
    if (n > 0)
        emit cambio();
}

void ColeccionCapturas::clear()
{
    if (m_capturas.isEmpty())
        return;
    m_capturas.clear();
    emit cambio();
}

QList<QPointer<QWidget>> ColeccionCapturas::values() const
{
    return m_capturas.values();
}

int CapturasEnMarcha()
{
    int n = 0;
    for (const QPointer<QWidget> &w : CapturasActivas.values())
        if (w)
            ++n;
    return n;
}

} // namespace GLOB740
