#pragma once
// LasBalanzas: the devices of a group, each under a key (its device number
// as text), kept in the order they were added. The collection owns them.

#include "Dispositivo.h"

#include <QString>

#include <memory>
#include <vector>

class Dispositivos
{
public:
    struct Entrada
    {
        QString clave;
        std::unique_ptr<Dispositivo> dispositivo;
    };

    // Adds at the end under the key and returns the stored device; null (and
    // the device dropped) when the key is already taken.
    Dispositivo *Add(std::unique_ptr<Dispositivo> d, const QString &clave);
    // Takes the device out of the collection and hands it over; null when absent.
    std::unique_ptr<Dispositivo> Remove(const QString &clave);
    void Clear() { m_items.clear(); }

    int Count() const { return int(m_items.size()); }
    bool Existe(const QString &clave) const { return Item(clave) != nullptr; }
    // Null when no device has that key.
    Dispositivo *Item(const QString &clave) const;

    // Enumeration in collection order.
    class Iterador
    {
    public:
        using Base = std::vector<Entrada>::const_iterator;
        explicit Iterador(Base b)
            : m_b(b)
        {}
        Dispositivo &operator*() const { return *m_b->dispositivo; }
        Dispositivo *operator->() const { return m_b->dispositivo.get(); }
        Iterador &operator++()
        {
            ++m_b;
            return *this;
        }
        bool operator==(const Iterador &o) const { return m_b == o.m_b; }
        const QString &clave() const { return m_b->clave; }

    private:
        Base m_b;
    };
    Iterador begin() const { return Iterador(m_items.cbegin()); }
    Iterador end() const { return Iterador(m_items.cend()); }

private:
    std::vector<Entrada> m_items;
};
