#include "BusquedaAlfa.h"

#include "Conversiones.h"
#include "Utiles.h"
#include "db/Recordset.h"

using namespace Qt::Literals::StringLiterals;

namespace BusquedaAlfa {

QList<Entrada> Buscar(BaseDatos &Db, int seccion, const QString &texto)
{
    QList<Entrada> r;
    if (texto.trimmed().isEmpty())
        return r;
    const QString buscado = texto.toUpper();
    // The name column's collation folds case (and accents), so it narrows
    // the rows to a superset of the matches; the exact upper-case test
    // follows here.
    Recordset rs = Db.OpenRecordset(u"SELECT CODPLU, NOMPLU FROM PLUSES WHERE SECCION = ? AND "
                                    "substr(NOMPLU, 1, ?) = ? COLLATE ESPANOL ORDER BY NOMPLU"_s,
                                    {seccion, qint64(texto.size()), texto});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = rs[u"NOMPLU"].toString();
        if (nombre.toUpper().startsWith(buscado))
            r.append({rs[u"CODPLU"].toInt(), nombre});
    }
    return r;
}

QString TextoEntrada(const Entrada &e)
{
    return Utiles::PadCeros(e.codigo, 7) + u"  "_s + e.nombre;
}

qint32 CodigoDe(const QString &texto)
{
    QString resto = texto;
    return Conversiones::CLng(Conversiones::Val(Utiles::TomaToken(resto, u" "_s)));
}

} // namespace BusquedaAlfa
