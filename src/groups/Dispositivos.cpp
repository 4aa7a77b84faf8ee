#include "Dispositivos.h"

#include <algorithm>

Dispositivo *Dispositivos::Add(std::unique_ptr<Dispositivo> d, const QString &clave)
{
    if (!d || Existe(clave))
        return nullptr;
    m_items.push_back({clave, std::move(d)});
    return m_items.back().dispositivo.get();
}

std::unique_ptr<Dispositivo> Dispositivos::Remove(const QString &clave)
{
    const auto it = std::find_if(
        m_items.begin(), m_items.end(), [&](const Entrada &e) { return e.clave == clave; });
    if (it == m_items.end())
        return nullptr;
    auto d = std::move(it->dispositivo);
    m_items.erase(it);
    return d;
}

Dispositivo *Dispositivos::Item(const QString &clave) const
{
    for (const auto &e : m_items) {
        if (e.clave == clave)
            return e.dispositivo.get();
    }
    return nullptr;
}
