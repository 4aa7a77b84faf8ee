/*
 * Runs a query through a Recordset and turns its result into plain values that a test can compare.
 */
#include "Consultas.h"

#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace Consultas {

QStringList Filas(BaseDatos &db, const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    QStringList v;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant x = rs.Fields(i).Value();
            // Null gets its own mark to tell it from an empty text: 7, Null and an empty text give
            // "7|-|".
            f << (x.isNull() ? u"-"_s : x.toString());
        }
        v << f.join(u'|');
    }
    return v;
}

QVariant Valor(BaseDatos &db, const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

} // namespace Consultas
