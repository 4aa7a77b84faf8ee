/*
 * Keeps the counters of MovsAlm rows through SQL in which the column name is part of the text and
 * the caller's values are bound. Sumar checks the quantity, reads the counter, then updates the
 * row or passes the checked amount to Insertar. FijarStock leaves the sum to the database, and
 * PurgarVacios removes the rows whose counters are all zero.
 */
#include "ContadoresStock.h"

#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace ContadoresStock {

QString Nombre(int n)
{
    static const char16_t *const nombres[] = {
        u"Inicial", u"Entrada", u"Compra", u"Salida", u"Venta", u"Merma"};
    if (n < 1 || n > 6)
        return {};
    return QString::fromUtf16(nombres[n - 1]);
}

qint32 Ajustar(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw ErrorVB(ErrorVB::Desbordamiento);
    return qint32(v);
}

QString CondicionFila()
{
    return u"where (CODALM=?) and (SECCION=?) and (CODIGO=?) "_s;
}

bool Sumar(BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, const QString &campo, qint64 cantidad)
{
    // Narrowed before the query, so a quantity beyond 32 bits throws before the row is read.
    const qint32 q = Ajustar(cantidad);
    Recordset rs = db.OpenRecordset(u"select %1 from MovsAlm "_s.arg(campo) + CondicionFila(),
                                    {alm, sec, plu});
    if (!rs.Eof()) {
        // Added in 64 bits and then checked: 2147483647 plus 1 throws here instead of wrapping
        // round.
        const qint32 nuevo = Ajustar(qint64(rs.Fields(0).toLongLong()) + q);
        rs.Close();
        return db.Execute(u"update MovsAlm set %1=? "_s.arg(campo) + CondicionFila(),
                          {nuevo, alm, sec, plu},
                          0) > 0;
    }
    rs.Close();
    return Insertar(db, alm, sec, plu, campo, q);
}

bool Insertar(BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, const QString &campo, qint32 valor)
{
    // One entry per counter in column order: for Compra the list is 0, 0, ?4, 0, 0, 0, and ?4
    // takes valor, the fourth bound value.
    QStringList valores;
    for (int k = 1; k <= 6; ++k)
        valores << (Nombre(k) == campo ? u"?4"_s : u"0"_s);
    return db.Execute(u"insert into MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, Compra, "
                      "Salida, Venta, Merma, tag) values (?1, ?2, ?3, %1, Null) "_s.arg(
                          valores.join(u", "_s)),
                      {alm, sec, plu, valor},
                      0) > 0;
}

void PurgarVacios(BaseDatos &db, const QVariant &alm)
{
    QString sql = u"delete from MovsAlm where (Inicial=0) and (Entrada=0) and (Compra=0) and "
                  "(Salida=0) and (Venta=0) and (Merma=0) "_s;
    QVariantList p;
    if (!alm.isNull()) {
        sql += u"and (CODALM=?) "_s;
        p << alm;
    }
    db.Execute(sql, p);
}

qint64 FijarStock(BaseDatos &db, qint32 alm, qint32 sec, qint32 plu, qint32 s, const QVariant &tag)
{
    // With Inicial 10, Entrada 5, Compra 0, Salida 3, Venta 2 and s 8, Merma becomes 2, and the
    // stock formula gives 8 again.
    return db.Execute(u"update MovsAlm set Merma=Inicial+Entrada+Compra-Salida-Venta-?, tag=? "_s +
                          CondicionFila(),
                      {s, tag, alm, sec, plu},
                      0);
}

} // namespace ContadoresStock
