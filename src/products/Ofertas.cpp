/*
 * Reads and writes offers in OFERTAS, one row per group, section and code, with three prices and a
 * first and last day. Two flags steer the writes: an offer with enviado set is not removed but
 * marked borrado, while one without it is deleted outright. GuardarFila, Escribir and
 * SincronizarGrupos keep enviado when the prices match the stored ones and reset it when they
 * differ. Dates pass through Dia and ValorFecha, so they are written as midnight or as no value.
 * Only the deletions and GuardarFila open a transaction of their own.
 */
#include "Ofertas.h"

#include "Conversiones.h"
#include "Glob740Cross.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace Ofertas {
namespace {

QString diaTexto(const QDate &d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

// "(a) OR (b) ...": each key by section, code and both days.
QString condicionClaves(const QList<Clave> &claves, QVariantList &valores)
{
    QStringList partes;
    for (const Clave &c : claves) {
        QString p = u"(SECCION = ? AND CODIGO = ?"_s;
        valores << c.seccion << c.codigo;
        for (const auto &[columna, v] :
             {std::pair{u"FECHA_INI"_s, c.inicio}, {u"FECHA_FIN"_s, c.fin}}) {
            const QDate d = Dia(v);
            // A key without a day must match IS NULL, since = is never true for a missing value.
            // date() drops any time of day stored with the date.
            if (d.isValid()) {
                p += u" AND date(%1) = ?"_s.arg(columna);
                valores << diaTexto(d);
            } else {
                p += u" AND %1 IS NULL"_s.arg(columna);
            }
        }
        partes << p + u')';
    }
    // No keys give the false condition 0, so a delete with an empty list touches nothing. The
    // outer parentheses keep the ORs together when callers put AND before or after.
    return partes.isEmpty() ? u"0"_s : u'(' + partes.join(u" OR "_s) + u')';
}

// An offer must lie wholly within the days given, and one whose own date is missing drops out as
// soon as that bound is set. The text starts with AND, so it has to follow another condition.
QString condicionFechas(const QDate &desde, const QDate &hasta, QVariantList &valores)
{
    QString c;
    if (desde.isValid()) {
        c += u" AND (date(FECHA_INI) >= ?)"_s;
        valores << diaTexto(desde);
    }
    if (hasta.isValid()) {
        c += u" AND (date(FECHA_FIN) <= ?)"_s;
        valores << diaTexto(hasta);
    }
    return c;
}

const QString kNoBorrado = u"coalesce(OFERTAS.borrado, 0) = 0"_s;

} // namespace

QDate Dia(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString();
    const QDateTime m = Conversiones::FechaDeTextoBD(t);
    return m.isValid() ? m.date() : QDate();
}

// Both days count as part of the offer, and a missing one leaves that side open. For 10 to 12 May,
// the 9th gives -1, the 10th and 12th 0, the 13th 1.
int Estado(const QVariant &inicio, const QVariant &fin, const QDate &dia)
{
    const QDate i = Dia(inicio);
    const QDate f = Dia(fin);
    if (i.isValid() && dia < i)
        return -1;
    if (f.isValid() && dia > f)
        return 1;
    return 0;
}

// Three outcomes to tell apart: an invalid QDate for empty text, meaning no date; nullopt for text
// that is not accepted; otherwise the day without its time.
std::optional<QDate> FechaTecleada(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QDate();
    bool ok = false;
    const QDateTime m = Conversiones::CDate(texto, &ok);
    if (!ok || !m.isValid() || m.date() == Conversiones::DiaCero())
        return std::nullopt;
    return m.date();
}

QString TextoFecha(const QDate &dia)
{
    return dia.isValid() ? Conversiones::Format(QDateTime(dia, QTime(0, 0)), u"Short Date"_s)
                         : QString();
}

QVariant ValorFecha(const QDate &dia)
{
    return dia.isValid() ? QVariant(QDateTime(dia, QTime(0, 0))) : QVariant();
}

QString Consulta(const QDate &desde, const QDate &hasta, QVariantList &valores, int grupo)
{
    // The LEFT JOIN keeps offers whose PLU is not in PLUSES, with NOMPLU null. valores grows in
    // the order of the placeholders: dates first, group last.
    QString sql = u"SELECT GRUPO, borrado, OFERTAS.SECCION, enviado, CODIGO, NOMPLU, "
                  "PRECIO_0, PRECIO_1, PRECIO_2, FECHA_INI, FECHA_FIN "
                  "FROM OFERTAS LEFT JOIN PLUSES ON "
                  "(OFERTAS.SECCION=PLUSES.SECCION) and (OFERTAS.CODIGO=PLUSES.CODPLU) WHERE "_s +
                  kNoBorrado;
    sql += condicionFechas(desde, hasta, valores);
    sql += u" AND (OFERTAS.GRUPO = ?)"_s;
    valores << grupo;
    return sql;
}

qint32 Contar(const BaseDatos &Db, const QList<Clave> &claves)
{
    QVariantList valores;
    const QString c = condicionClaves(claves, valores);
    BaseDatos db = Db;
    Recordset rs = db.OpenRecordset(u"SELECT count(*) FROM OFERTAS WHERE "_s + c, valores);
    return rs.Eof() ? 0 : qint32(rs.Fields(0).toLongLong());
}

void BorrarEnGrupo(const BaseDatos &Db, int grupo, const QList<Clave> &claves)
{
    Transaccion tr;
    BaseDatos db = Db;
    for (const Clave &c : claves) {
        QVariantList valores;
        const QString cond = condicionClaves({c}, valores) + u" AND GRUPO = ?"_s;
        valores << grupo;
        // A null enviado fails this test and passes the coalesce in the DELETE, so each matching
        // row is handled by exactly one of the two statements.
        db.Execute(u"UPDATE OFERTAS SET borrado = 1 WHERE enviado <> 0 AND "_s + cond, valores);
        db.Execute(u"DELETE FROM OFERTAS WHERE coalesce(enviado, 0) = 0 AND "_s + cond, valores);
    }
    tr.CommitTrans();
}

void BorrarEnTodos(const BaseDatos &Db, const QList<Clave> &claves)
{
    Transaccion tr;
    BaseDatos db = Db;
    QVariantList valores;
    const QString cond = condicionClaves(claves, valores);
    db.Execute(u"DELETE FROM OFERTAS WHERE coalesce(enviado, 0) = 0 AND "_s + cond, valores);
    db.Execute(u"UPDATE OFERTAS SET borrado = 1 WHERE enviado <> 0 AND "_s + cond, valores);
    tr.CommitTrans();
}

void SincronizarGrupos(const BaseDatos &Db,
                       int seccion,
                       qint32 codigo,
                       int grupo,
                       const Precios &precios,
                       const QVariant &inicio,
                       const QVariant &fin)
{
    BaseDatos db = Db;
    // Right-hand sides of an UPDATE see the row as it was, so the CASE compares stored prices
    // although the same statement sets new ones; that is why the prices are bound twice. A null
    // price counts as 0: stored 100, 0, null against 100, 0, 0 keeps enviado, against 120, 0, 0
    // clears it.
    db.Execute(u"UPDATE OFERTAS SET enviado = CASE WHEN coalesce(PRECIO_0, 0) = ? AND "
               "coalesce(PRECIO_1, 0) = ? AND coalesce(PRECIO_2, 0) = ? THEN enviado ELSE 0 END, "
               "PRECIO_0 = ?, PRECIO_1 = ?, PRECIO_2 = ?, FECHA_INI = ?, FECHA_FIN = ? "
               "WHERE SECCION = ? AND CODIGO = ? AND GRUPO <> ?"_s,
               {precios[0],
                precios[1],
                precios[2],
                precios[0],
                precios[1],
                precios[2],
                ValorFecha(Dia(inicio)),
                ValorFecha(Dia(fin)),
                seccion,
                codigo,
                grupo});
}

void FijarFecha(const BaseDatos &Db,
                const QString &columna,
                const QVariant &valor,
                int grupo,
                const QDate &desde,
                const QDate &hasta,
                bool todos,
                int seccion,
                const QList<qint32> &codigos)
{
    // The column name becomes part of the SQL text, so nothing but these two names is let through;
    // with any other the call does nothing.
    if (columna != u"FECHA_INI"_s && columna != u"FECHA_FIN"_s)
        return;
    QVariantList valores{ValorFecha(Dia(valor))};
    QString sql = u"UPDATE OFERTAS SET %1 = ? WHERE "_s.arg(columna) + kNoBorrado;
    sql += condicionFechas(desde, hasta, valores);
    if (!todos) {
        sql += u" AND (GRUPO = ?)"_s;
        valores << grupo;
    } else {
        // The listed offers' codes, in every group of this section.
        if (codigos.isEmpty())
            return;
        QStringList marcas;
        valores << seccion;
        for (qint32 c : codigos) {
            marcas << u"?"_s;
            valores << c;
        }
        sql += u" AND (SECCION = ?) AND CODIGO IN (%1)"_s.arg(marcas.join(u','));
    }
    BaseDatos db = Db;
    db.Execute(sql, valores);
}

void GuardarFila(const BaseDatos &Db,
                 int grupo,
                 int seccion,
                 qint32 viejo,
                 qint32 codigo,
                 const Precios &precios,
                 const QVariant &inicio,
                 const QVariant &fin)
{
    Transaccion tr;
    BaseDatos db = Db;
    // CODIGO in the CASE is still the stored code, so moving the offer to another code resets
    // enviado even at equal prices. The bound values follow the placeholders: four for the CASE,
    // six for the new columns, three for the key.
    db.Execute(u"UPDATE OFERTAS SET enviado = CASE WHEN CODIGO = ? AND coalesce(PRECIO_0, 0) = ? "
               "AND coalesce(PRECIO_1, 0) = ? AND coalesce(PRECIO_2, 0) = ? THEN enviado ELSE 0 "
               "END, CODIGO = ?, PRECIO_0 = ?, PRECIO_1 = ?, PRECIO_2 = ?, FECHA_INI = ?, "
               "FECHA_FIN = ? WHERE GRUPO = ? AND SECCION = ? AND CODIGO = ?"_s,
               {codigo,
                precios[0],
                precios[1],
                precios[2],
                codigo,
                precios[0],
                precios[1],
                precios[2],
                ValorFecha(Dia(inicio)),
                ValorFecha(Dia(fin)),
                grupo,
                seccion,
                viejo});
    if (codigo != viejo)
        GLOB740::BorrarCross(seccion, viejo);
    tr.CommitTrans();
}

// nullopt means the key is free; true means it is still taken by an offer marked as deleted, whose
// row Escribir would reuse.
std::optional<bool> Existente(const BaseDatos &Db, int grupo, int seccion, qint32 codigo)
{
    BaseDatos db = Db;
    Recordset rs = db.OpenRecordset(
        u"SELECT borrado FROM OFERTAS WHERE GRUPO = ? AND SECCION = ? AND CODIGO = ?"_s,
        {grupo, seccion, codigo});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).toBool();
}

void Escribir(const BaseDatos &Db,
              int grupo,
              int seccion,
              qint32 codigo,
              const Precios &precios,
              const QVariant &inicio,
              const QVariant &fin)
{
    BaseDatos db = Db;
    Recordset rs = db.OpenRecordset(u"OFERTAS"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", grupo, seccion, codigo);
    bool enviado = false;
    if (rs.NoMatch()) {
        rs.AddNew();
        rs[u"GRUPO"] = grupo;
        rs[u"SECCION"] = seccion;
        rs[u"CODIGO"] = codigo;
    } else {
        // Has to be worked out before the prices below are overwritten; a new row keeps false.
        enviado = rs[u"enviado"].toBool() && rs[u"PRECIO_0"].toLongLong() == precios[0] &&
                  rs[u"PRECIO_1"].toLongLong() == precios[1] &&
                  rs[u"PRECIO_2"].toLongLong() == precios[2];
        rs.Edit();
    }
    rs[u"enviado"] = enviado;
    // Writing over an offer marked as deleted brings it back.
    rs[u"borrado"] = false;
    rs[u"PRECIO_0"] = precios[0];
    rs[u"PRECIO_1"] = precios[1];
    rs[u"PRECIO_2"] = precios[2];
    rs[u"FECHA_INI"] = ValorFecha(Dia(inicio));
    rs[u"FECHA_FIN"] = ValorFecha(Dia(fin));
    rs.Update();
}

} // namespace Ofertas
