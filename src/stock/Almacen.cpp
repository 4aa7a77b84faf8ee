/*
 * Keeps one warehouse's row in memory and in the database together, and reads or resets its stock
 * counters in MovsAlm. setCodigo loads or renumbers, and the code it leaves in m_codigo is the key
 * for the statements of the other methods. The setters write first and change their member only
 * when a row was updated, so a refusal shows as an unchanged member. Redefinir relies on this to
 * check a combined change, and LeerListaStock builds and reads the stock query that Lista
 * prepares.
 */
#include "Almacen.h"

#include "ContadoresStock.h"
#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QDateTime>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A date as the warehouse keeps it: a QDateTime, or Null; an invalid
// QVariant for anything that is neither.
bool comoFecha(const QVariant &v, QVariant &fecha)
{
    // Null is a valid answer and becomes an invalid QVariant, the same form leida gives a Null
    // column. Other types return false and leave fecha untouched.
    if (v.isNull()) {
        fecha = QVariant();
        return true;
    }
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        // A plain date becomes midnight of that day, so the members hold only a QDateTime or an
        // invalid QVariant and can be compared directly.
        fecha = QDateTime(v.toDate(), QTime(0, 0));
        return true;
    case QMetaType::QDateTime:
        fecha = v.toDateTime();
        return true;
    default:
        return false;
    }
}

QVariant leida(const Campo &c)
{
    return c.isNull() ? QVariant() : QVariant(c.toDateTime());
}

} // namespace

Almacen::Almacen()
    : m_db(DBEngine::OpenDatabase(GLOB740::RutaBD))
{}

void Almacen::cargar(qint32 n)
{
    Recordset rs = m_db.OpenRecordset(u"select * from ALMACEN where CODALM=?"_s, {n});
    // When the code has no row, the members keep their earlier values.
    if (rs.Eof())
        return;
    m_codigo = rs[u"CODALM"].toInt();
    m_nombre = rs[u"NOMALM"].toString();
    m_fechaInicio = leida(rs[u"FCHINI"]);
    m_fechaRegulacion = leida(rs[u"FCHREG"]);
}

// An existing code is loaded and a free one renumbers the current warehouse. A caller that means
// to renumber must therefore first make sure the code is free, as Redefinir does.
void Almacen::setCodigo(qint32 n)
{
    Recordset rs = m_db.OpenRecordset(u"select CODALM from ALMACEN where CODALM=?"_s, {n});
    const bool existe = !rs.Eof();
    rs.Close();
    if (existe) {
        cargar(n);
        return;
    }
    if (m_codigo <= 0)
        return;
    // The limit applies only to renumbering: 40000 is above 32767 and throws before anything is
    // written.
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw ErrorVB(ErrorVB::Desbordamiento);
    // The relations carry the new code to groups, notes, orders and counter
    // rows; nothing carries a transfer note's origin, so it goes along here.
    Transaccion tr;
    if (m_db.Execute(u"update ALMACEN set CODALM=? where CODALM=? "_s, {n, m_codigo}, 0) == 0)
        return;
    m_db.Execute(u"update ALBA_CAB set Origen=? where Origen=?"_s, {n, m_codigo});
    tr.CommitTrans();
    // Changes only after the commit, since both updates above need the old code. An enclosing
    // transaction can still be rolled back, and its owner must then restore this member.
    m_codigo = n;
}

bool Almacen::NombreLibre(const QString &nom)
{
    if (m_codigo == 0 || nom.isEmpty())
        return false;
    // Names compare exactly here; the database's own comparison of names
    // folds case and accents.
    Recordset rs = m_db.OpenRecordset(u"select CODALM, NOMALM from ALMACEN"_s);
    // The warehouse's own row is skipped, so keeping the present name counts as free.
    for (; !rs.Eof(); rs.MoveNext())
        if (rs[u"NOMALM"].toString() == nom && rs[u"CODALM"].toInt() != m_codigo)
            return false;
    return true;
}

void Almacen::setNombre(const QString &nom)
{
    if (!NombreLibre(nom))
        return;
    if (m_db.Execute(u"update ALMACEN set NOMALM=? where CODALM=?"_s, {nom, m_codigo}, 0) > 0)
        m_nombre = nom;
}

void Almacen::setFechaInicio(const QVariant &v)
{
    QVariant f;
    if (!comoFecha(v, f))
        return;
    // A new start date always clears the regularisation date, in the row and in the member. To set
    // both, call setFechaRegulacion afterwards.
    if (m_db.Execute(
            u"update ALMACEN set FCHINI=?, FCHREG=Null where CODALM=?"_s, {f, m_codigo}, 0) > 0) {
        m_fechaInicio = f;
        m_fechaRegulacion = QVariant();
    }
}

void Almacen::setFechaRegulacion(const QVariant &v)
{
    QVariant f;
    if (!comoFecha(v, f))
        return;
    if (m_db.Execute(u"update ALMACEN set FCHREG=? where CODALM=?"_s, {f, m_codigo}, 0) > 0)
        m_fechaRegulacion = f;
}

QList<qint32> Almacen::numeros(const QString &sql)
{
    QList<qint32> l;
    // The code is bound once; the queries name it ?1 so that they can use it in two conditions.
    Recordset rs = m_db.OpenRecordset(sql, {m_codigo});
    for (; !rs.Eof(); rs.MoveNext())
        l << qint32(rs.Fields(0).toLongLong());
    return l;
}

QList<qint32> Almacen::GruposInvolucrados()
{
    return numeros(u"select CODGPO from GRUPOS where Almacen=?1"_s);
}

QList<qint32> Almacen::PedidosInvolucrados()
{
    // The warehouse that received a served order is named by it too.
    return numeros(u"select NUMPED from PEDI_CAB where (Almacen=?1) or (AlmDestino=?1)"_s);
}

QList<qint32> Almacen::AlbaranesInvolucrados()
{
    // A transfer note out of this warehouse names it too.
    return numeros(u"select NUMALB from ALBA_CAB where (Almacen=?1) or (Origen=?1)"_s);
}

bool Almacen::Inicializar(qint16 Modo)
{
    if (m_codigo == 0 || (Modo != 1 && Modo != 2))
        return false;
    Transaccion tr;
    if (Modo == 1) {
        // A stock that no longer fits a counter stops the whole
        // initialisation before anything is written.
        Recordset rs = m_db.OpenRecordset(
            u"select count(*) from MovsAlm where (CODALM=?) and "
            "(Inicial+Entrada+Compra-Salida-Venta-Merma not between -2147483648 and 2147483647)"_s,
            {m_codigo});
        if (rs.Fields(0).toLongLong() > 0)
            throw ErrorVB(ErrorVB::Desbordamiento);
    }
    // The assignments of one update all read the row's old values, so Inicial gets the full stock
    // although the other counters are zeroed in the same statement. With Inicial 10, Entrada 5,
    // Compra 20, Salida 3, Venta 12 and Merma 1, Inicial becomes 19.
    const qint64 n = m_db.Execute(
        u"update MovsAlm set %1Entrada=0, Compra=0, Salida=0, Venta=0, Merma=0, tag=Null "
        "where (CODALM=?) "_s.arg(Modo == 1
                                      ? u"Inicial=Inicial+Entrada+Compra-Salida-Venta-Merma, "_s
                                      : u"Inicial=0, "_s),
        {m_codigo},
        0);
    // A warehouse without counter rows ends here uncommitted, with its start date unchanged.
    if (n == 0)
        return false;
    PurgarVacios();
    // Runs inside the open transaction, so counters and date are stored together; it also clears
    // the regularisation date.
    setFechaInicio(QDateTime(Reloj::hoy(), QTime(0, 0)));
    tr.CommitTrans();
    return true;
}

std::unique_ptr<ItmAlm> Almacen::Item(qint32 sec, qint32 plu)
{
    auto i = std::make_unique<ItmAlm>();
    i->Init(m_db, m_codigo, sec, plu);
    return i;
}

QList<FilaStock> LeerListaStock(BaseDatos &db,
                                QString sql,
                                QVariantList p,
                                qint32 Secc,
                                qint16 cMovs,
                                qint16 Orden,
                                const QString &conStock,
                                const QString &conMovs,
                                const QStringList &columnas)
{
    // The caller's sql must end in a space and have no where clause of its own, and p must already
    // hold its parameters, because the section's placeholder comes after them.
    QStringList cond;
    if (Secc > 0) {
        cond << u"(PLUSES.SECCION=?) "_s;
        p << Secc;
    }
    if (cMovs == 1)
        cond << conStock;
    else if (cMovs == 2)
        cond << conMovs;
    if (!cond.isEmpty())
        sql += u"where "_s + cond.join(u"and "_s);
    sql += Orden == 1 ? u"order by PLUSES.NOMPLU "_s : u"order by PLUSES.SECCION, PLUSES.CODPLU "_s;
    QList<FilaStock> l;
    Recordset rs = db.OpenRecordset(sql, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaStock f;
        f.sec = rs[u"sec"].toInt();
        f.plu = qint32(rs[u"plu"].toLongLong());
        f.nom = rs[u"nom"].toString();
        f.cad = rs[u"cad"].toString();
        // columnas is read by position: the stock first, then the six counters in the order of
        // FilaStock::contadores.
        f.stock = rs[columnas.value(0)].toLongLong();
        for (int k = 0; k < 6; ++k)
            f.contadores[k] = rs[columnas.value(k + 1)].toLongLong();
        l << f;
    }
    return l;
}

QList<FilaStock> Almacen::Lista(qint32 Secc, qint16 cMovs, qint16 Orden)
{
    // The warehouse is filtered inside the joined subquery; in the where clause it would drop
    // articles without a counter row. For those the counters are Null, so either cMovs condition
    // leaves them out. An article with only Entrada 5 and Venta 5 has stock 0: cMovs 1 omits it
    // and 2 lists it.
    return LeerListaStock(
        m_db,
        u"select PLUSES.SECCION as sec, PLUSES.CODPLU as plu, PLUSES.NOMPLU as nom, "
        "PLUSES.CADA as cad, Inicial+Entrada+Compra-Salida-Venta-Merma as Stock, "
        "Inicial, Entrada, Compra, Salida, Venta, Merma from PLUSES left join "
        "(select * from MovsAlm where CODALM=?) as alm on "
        "(PLUSES.SECCION=alm.SECCION) and (PLUSES.CODPLU=alm.CODIGO) "_s,
        {m_codigo},
        Secc,
        cMovs,
        Orden,
        u"(Inicial+Entrada+Compra-Salida-Venta-Merma<>0) "_s,
        u"((Inicial<>0) or (Entrada<>0) or (Compra<>0) or (Salida<>0) or (Venta<>0) or "
        "(Merma<>0)) "_s,
        {u"Stock"_s, u"Inicial"_s, u"Entrada"_s, u"Compra"_s, u"Salida"_s, u"Venta"_s, u"Merma"_s});
}

bool Almacen::Redefinir(qint32 cod, const QString &nom, const QVariant &ini, const QVariant &reg)
{
    if (m_codigo == 0 || nom.trimmed().isEmpty() || cod < 0 ||
        cod > std::numeric_limits<qint16>::max())
        return false;
    QVariant fIni, fReg;
    if (!comoFecha(ini, fIni) || !comoFecha(reg, fReg))
        return false;
    // Everything is checked before anything is written.
    if (cod != m_codigo) {
        // Without this check setCodigo would load the other warehouse, and the name and dates
        // would be written to it.
        Recordset rs = m_db.OpenRecordset(u"select CODALM from ALMACEN where CODALM=?"_s, {cod});
        if (!rs.Eof())
            return false;
    }
    if (!NombreLibre(nom))
        return false;
    const qint32 antes = m_codigo;
    bool hecho = false;
    try {
        Transaccion tr;
        // The order matters: the later setters find the row by the new code, and setFechaInicio
        // clears the date that setFechaRegulacion then writes.
        setCodigo(cod);
        setNombre(nom);
        setFechaInicio(fIni);
        setFechaRegulacion(fReg);
        // The setters refuse silently, so success is judged by comparing the members with what was
        // asked.
        hecho = m_codigo == cod && m_nombre == nom && m_fechaInicio == fIni &&
                m_fechaRegulacion == fReg;
        if (hecho)
            tr.CommitTrans();
    } catch (...) {
        // The transaction's scope has already ended, so the reload reads the rolled-back row and
        // undoes what the setters left in the members.
        m_codigo = antes;
        cargar(antes);
        throw;
    }
    if (!hecho) {
        m_codigo = antes;
        cargar(antes);
    }
    return hecho;
}

bool Almacen::ExisteMovimiento(qint32 alm, qint32 sec, qint32 plu)
{
    Recordset rs = m_db.OpenRecordset(
        u"select CODALM from MovsAlm "_s + ContadoresStock::CondicionFila(), {alm, sec, plu});
    return !rs.Eof();
}

qint32 Almacen::AlmacenDeGrupo(qint32 g)
{
    // The inner join gives 0 also for a group whose warehouse is Null or has no row.
    Recordset rs = m_db.OpenRecordset(u"select ALMACEN.CODALM from GRUPOS inner join ALMACEN on "
                                      "GRUPOS.Almacen=ALMACEN.CODALM where GRUPOS.CODGPO=?"_s,
                                      {g});
    return rs.Eof() ? 0 : rs.Fields(0).toInt();
}

void Almacen::MarcarMovimientos(const QVariant &tag)
{
    bool numero = false;
    const qint64 t = tag.toLongLong(&numero);
    // Text that reads as a whole number is stored as one, so "7" becomes 7; Null or other text
    // clears the mark on every row of the warehouse.
    m_db.Execute(u"update MovsAlm set tag=? where CODALM=?"_s,
                 {numero && !tag.isNull() ? QVariant(t) : QVariant(), m_codigo});
}

bool Almacen::SumarEntrada(qint32 alm, qint32 sec, qint32 plu, qint64 cantidad)
{
    // Nombre(2) is the Entrada column and, in SumarSalida, Nombre(4) is Salida. Taking a note back
    // passes a negative cantidad.
    return ContadoresStock::Sumar(m_db, alm, sec, plu, ContadoresStock::Nombre(2), cantidad);
}

bool Almacen::SumarSalida(qint32 alm, qint32 sec, qint32 plu, qint64 cantidad)
{
    return ContadoresStock::Sumar(m_db, alm, sec, plu, ContadoresStock::Nombre(4), cantidad);
}

void Almacen::PurgarVacios()
{
    ContadoresStock::PurgarVacios(m_db, m_codigo);
}
