#pragma once
// The stock counters of one article in one warehouse, read when the object
// is bound to its row (Init) and written one counter at a time. Stock is
// never stored: Inicial + Entrada + Compra - Salida - Venta - Merma. A
// missing row is six zeros; the first write creates it. Quantities are
// grams for articles sold by weight (CADA 0, 1 or no PLUSES row) and units
// for CADA 2. The object is made by Almacen::Item and works on the
// warehouse's handle on the shared connection.

#include "db/BaseDatos.h"

#include <array>

class ItmAlm
{
public:
    // Binds the object to the row (alm, sec, plu) and reads CADA and the six
    // counters.
    void Init(const BaseDatos &xDb, qint32 alm, qint32 sec, qint32 plu);

    qint16 cada() const { return m_cada; }

    // The stock formula on the counters held; overflow error outside 32 bits.
    qint32 Stock() const;
    // Sets the stock to s by writing Merma from the row as stored, so that
    // movements booked by others since Init are kept; the row is then read
    // back. Overflow error, nothing written, when Merma would not fit.
    void setStock(qint32 s);

    qint32 Inicial() const { return m_contador[0]; }
    qint32 Entrada() const { return m_contador[1]; }
    qint32 Compra() const { return m_contador[2]; }
    qint32 Salida() const { return m_contador[3]; }
    qint32 Venta() const { return m_contador[4]; }
    qint32 Merma() const { return m_contador[5]; }
    // Each writes its counter and, when a row was updated or inserted, keeps
    // the value.
    void setInicial(qint32 v) { poner(1, v); }
    void setEntrada(qint32 v) { poner(2, v); }
    void setCompra(qint32 v) { poner(3, v); }
    void setSalida(qint32 v) { poner(4, v); }
    void setVenta(qint32 v) { poner(5, v); }
    void setMerma(qint32 v) { poner(6, v); }

private:
    static QString NombreContador(int n);
    bool GrabarContador(int n, qint32 valor);
    void poner(int n, qint32 v);
    void leerContadores();
    QVariantList clave() const { return {m_alm, m_sec, m_plu}; }

    BaseDatos xDb;
    qint32 m_alm = 0;
    qint32 m_sec = 0;
    qint32 m_plu = 0;
    qint16 m_cada = 0;
    std::array<qint32, 6> m_contador{};
};
