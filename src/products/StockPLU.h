#pragma once
// The stock counters of one PLU in every warehouse, as the PLU editor keeps
// them: read from MovsAlm when the editor opens, changed cell by cell, and
// written back on accept. Writing touches only the counters the user changed
// (or a change of unit converted), so sales, receipts or inventories booked
// by others while the editor was open are kept.

#include "db/BaseDatos.h"

#include <QList>
#include <QString>

#include <array>

class StockPLU
{
public:
    // Counters in the order of the editor's grid: Inicial, Compra, Venta,
    // Entrada, Salida, Merma.
    static constexpr int NumCuentas = 6;
    using Cuentas = std::array<qint32, NumCuentas>;
    // The MovsAlm column of counter i, and its sign in the current stock.
    static QString Columna(int i);
    static int Signo(int i);

    struct Almacen
    {
        int codigo = 0;
        QString nombre;
        // "07  NAME": the code as two digits, two blanks, the name.
        QString Entrada() const;
    };

    // Every warehouse in code order, with the counters of PLU (seccion,
    // codigo); all zero for code 0 or a warehouse without a row.
    void Cargar(BaseDatos &Db, int seccion, qint32 codigo);

    int Almacenes() const { return int(m_almacenes.size()); }
    const Almacen &AlmacenEn(int k) const { return m_almacenes.at(k); }
    qint32 Cuenta(int k, int i) const { return m_cuentas.at(k).at(i); }
    // Sets counter i of warehouse k; it is written on saving.
    void Poner(int k, int i, qint32 q);
    // The current stock of warehouse k (additions less subtractions).
    qint64 Actual(int k) const;

    // The unit of sale went from tipoAntes to tipo: every counter of every
    // warehouse is read again as its shown figure in the new unit, as the
    // screen shows them (2,000 kg becomes 2 units, 2 units become 2,000 kg).
    void CambiarUnidad(int tipoAntes, int tipo);

    // A row per warehouse for PLU (seccion, codigo): missing rows are added
    // with the counters held; existing rows get only the changed counters.
    // Engine errors reach the caller.
    void Grabar(BaseDatos &Db, int seccion, qint32 codigo) const;

private:
    QList<Almacen> m_almacenes;
    QList<Cuentas> m_cuentas;
    QList<std::array<bool, NumCuentas>> m_cambiados;
};

// The value at cost of quantity q: grams times the cost per kilogram for an
// article sold by weight (per kg or per 100 g alike), units times the cost
// per unit otherwise.
qint64 ValoracionStock(qint64 q, qint64 coste, bool aPeso);
