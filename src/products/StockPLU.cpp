/*
 * Holds a PLU's stock counters in three lists that run in step: entry k of the warehouses, of the
 * counters and of the changed marks all belong to the same warehouse. Cargar fills them, Poner
 * changes a counter and marks it, and Grabar uses the marks to decide what to write. Cargar must
 * therefore run before the index-based methods.
 */
#include "StockPLU.h"

#include "Glob740Moneda.h"
#include "db/Recordset.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString StockPLU::Columna(int i)
{
    static const std::array<QString, NumCuentas> columnas{
        u"Inicial"_s, u"Compra"_s, u"Venta"_s, u"Entrada"_s, u"Salida"_s, u"Merma"_s};
    return columnas.at(i);
}

int StockPLU::Signo(int i)
{
    // Venta, Salida and Merma subtract: 100 Inicial, 50 Compra and 30 Venta give a current stock
    // of 120.
    return i == 2 || i == 4 || i == 5 ? -1 : 1;
}

QString StockPLU::Almacen::Entrada() const
{
    return u"%1  %2"_s.arg(codigo, 2, 10, QChar(u'0')).arg(nombre);
}

void StockPLU::Cargar(BaseDatos &Db, int seccion, qint32 codigo)
{
    m_almacenes.clear();
    m_cuentas.clear();
    m_cambiados.clear();
    Recordset alm = Db.OpenRecordset(u"SELECT CODALM, NOMALM FROM ALMACEN ORDER BY CODALM"_s);
    Recordset movs = Db.OpenRecordset(u"MovsAlm"_s);
    movs.setIndex(u"PLU"_s);
    for (; !alm.Eof(); alm.MoveNext()) {
        Almacen a;
        a.codigo = alm[u"CODALM"].toInt();
        a.nombre = alm[u"NOMALM"].Value().toString();
        Cuentas c{};
        // A code below 1 is a PLU not yet numbered, so no row is sought and its counters stay 0.
        if (codigo >= 1) {
            movs.Seek(u"=", seccion, codigo, a.codigo);
            if (!movs.NoMatch())
                for (int i = 0; i < NumCuentas; ++i)
                    c[i] = movs[Columna(i)].Value().isNull() ? 0 : movs[Columna(i)].toInt();
        }
        m_almacenes << a;
        m_cuentas << c;
        m_cambiados << std::array<bool, NumCuentas>{};
    }
}

void StockPLU::Poner(int k, int i, qint32 q)
{
    m_cuentas[k][i] = q;
    m_cambiados[k][i] = true;
}

qint64 StockPLU::Actual(int k) const
{
    qint64 s = 0;
    for (int i = 0; i < NumCuentas; ++i)
        s += Signo(i) * qint64(m_cuentas.at(k).at(i));
    return s;
}

void StockPLU::CambiarUnidad(int tipoAntes, int tipo)
{
    for (int k = 0; k < Almacenes(); ++k)
        for (int i = 0; i < NumCuentas; ++i) {
            const qint32 antes = m_cuentas.at(k).at(i);
            const qint32 q =
                GLOB740::TextoACantidad(GLOB740::FormatoCantidad(antes, tipoAntes), tipo);
            // Only a figure that really changes is marked, so Grabar leaves the others as the
            // table has them.
            if (q != antes)
                Poner(k, i, q);
        }
}

void StockPLU::Grabar(BaseDatos &Db, int seccion, qint32 codigo) const
{
    Recordset movs = Db.OpenRecordset(u"MovsAlm"_s);
    movs.setIndex(u"PLU"_s);
    for (int k = 0; k < Almacenes(); ++k) {
        movs.Seek(u"=", seccion, codigo, m_almacenes.at(k).codigo);
        const bool nueva = movs.NoMatch();
        if (nueva) {
            movs.AddNew();
            movs[u"SECCION"] = seccion;
            movs[u"CODIGO"] = codigo;
            movs[u"CODALM"] = m_almacenes.at(k).codigo;
        } else {
            movs.Edit();
        }
        // A new row needs all its counters, whereas an existing one gets just the marked ones.
        for (int i = 0; i < NumCuentas; ++i)
            if (nueva || m_cambiados.at(k).at(i))
                movs[Columna(i)] = m_cuentas.at(k).at(i);
        movs.Update();
    }
}

qint64 ValoracionStock(qint64 q, qint64 coste, bool aPeso)
{
    if (!aPeso)
        return q * coste;
    // 1500 g at a cost of 1200 per kilogram give 1800; halves round away from zero.
    return qint64(std::llround(double(q) * double(coste) / 1000.0));
}
