/*
 * Keeps the warehouse table and the single collection object that serves it. Crear builds the
 * object, whose constructor repairs warehouses and groups through Lista, Siguiente and Nuevo, and
 * only then publishes it in GLOB740::LosAlmacenes. The other methods hold no state: each opens the
 * database through base(), so a change made by one is read by the next. DescontarVenta is the one
 * that touches stock counters, moving them and the period's own count in one transaction.
 */
#include "Almacenes.h"

#include "ContadoresStock.h"
#include "EstadoProceso.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

BaseDatos base()
{
    return DBEngine::OpenDatabase(GLOB740::RutaBD);
}

// The owner is a local static, built on first use, and is returned by reference so that Crear and
// the registered reset can replace or empty it.
std::unique_ptr<Almacenes> &unica()
{
    static std::unique_ptr<Almacenes> a;
    return a;
}

// Names compared as a new warehouse's name is: without blanks, upper-cased.
QString comparable(const QString &nom)
{
    // Only the plain space is removed: "Alm 1" and "ALM1" both compare as "ALM1", while a tab
    // would still make two names differ.
    QString s = nom;
    s.remove(u' ');
    return s.toUpper();
}

} // namespace

Almacenes::Almacenes()
{
    RevisarAlmacenes();
}

Almacenes *Almacenes::LosAlmacenes()
{
    return unica().get();
}

void Almacenes::Crear()
{
    // The initialiser of a static runs once, so the reset is registered a single time however
    // often Crear is called.
    static const bool registrado = [] {
        EstadoProceso::registrar([] {
            // The global pointer is cleared before the object dies, so it never points to a
            // destroyed collection.
            GLOB740::LosAlmacenes = nullptr;
            unica().reset();
        });
        return true;
    }();
    Q_UNUSED(registrado);
    // Cleared first because the constructor below runs the repair and may throw, and because the
    // assignment destroys any former collection. The pointer is set again only once the new one is
    // complete.
    GLOB740::LosAlmacenes = nullptr;
    unica() = std::make_unique<Almacenes>();
    GLOB740::LosAlmacenes = unica().get();
}

std::unique_ptr<Almacen> Almacenes::Almacen(qint32 cod)
{
    auto a = std::make_unique<::Almacen>();
    a->setCodigo(cod);
    // setCodigo is judged by its effect: a code that does not read back as cod means that no such
    // warehouse was loaded. The class needs its :: prefix here, as this method has the same name.
    if (a->Codigo() != cod)
        return nullptr;
    return a;
}

qint16 Almacenes::Siguiente()
{
    BaseDatos db = base();
    // max over an empty table yields one row holding Null, which reads as 0 and gives code 1.
    Recordset rs = db.OpenRecordset(u"select max(CODALM) from ALMACEN"_s);
    const qint64 mayor = rs.Eof() ? 0 : rs.Fields(0).toLongLong();
    rs.Close();
    if (mayor < std::numeric_limits<qint16>::max())
        return qint16(mayor + 1);
    // The next code does not exist: the first gap from 1 up.
    qint32 libre = 1;
    Recordset codigos =
        db.OpenRecordset(u"select CODALM from ALMACEN where CODALM>0 order by CODALM"_s);
    // Codes come in ascending order, so the walk stops at the first mismatch: with 1, 2, 4 and
    // 32767 stored, libre goes from 1 to 3, meets 4 and stays 3.
    for (; !codigos.Eof() && codigos.Fields(0).toLongLong() == libre; codigos.MoveNext())
        ++libre;
    // With 1 to 32767 all in use libre reaches 32768, which is why it is wider than the result; 0
    // then means no code.
    return libre > std::numeric_limits<qint16>::max() ? 0 : qint16(libre);
}

std::unique_ptr<Almacen> Almacenes::Nuevo(qint32 cod, const QString &nom)
{
    if (cod < std::numeric_limits<qint16>::min() || cod > std::numeric_limits<qint16>::max())
        return nullptr;
    BaseDatos db = base();
    {
        const QString buscado = comparable(nom);
        Recordset rs = db.OpenRecordset(u"select CODALM, NOMALM from ALMACEN"_s);
        // The rows are compared here and not in the query because both names must pass through
        // comparable. The block closes the recordset before the insert.
        for (; !rs.Eof(); rs.MoveNext())
            if (rs[u"CODALM"].toLongLong() == cod ||
                comparable(rs[u"NOMALM"].toString()) == buscado)
                return nullptr;
    }
    if (db.Execute(
            u"insert into ALMACEN (CODALM, NOMALM, FCHINI, FCHREG) values (?, ?, Null, Null)"_s,
            {cod, nom},
            0) == 0)
        return nullptr;
    return Almacen(cod);
}

bool Almacenes::Eliminar(qint32 cod)
{
    BaseDatos db = base();
    return db.Execute(u"delete from ALMACEN where CODALM=?"_s, {cod}, 0) > 0;
}

QList<EntradaAlmacen> Almacenes::Lista()
{
    QList<EntradaAlmacen> l;
    BaseDatos db = base();
    Recordset rs = db.OpenRecordset(u"select * from ALMACEN order by CODALM"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        EntradaAlmacen e;
        e.codigo = rs[u"CODALM"].toInt();
        e.nombre = rs[u"NOMALM"].toString();
        // Null stays an empty QVariant; wrapping an invalid QDateTime instead would make the entry
        // look as if it held a date.
        e.fchIni = rs[u"FCHINI"].isNull() ? QVariant() : QVariant(rs[u"FCHINI"].toDateTime());
        e.fchReg = rs[u"FCHREG"].isNull() ? QVariant() : QVariant(rs[u"FCHREG"].toDateTime());
        l << e;
    }
    return l;
}

qint32 Almacenes::CodigoAlmacen(const QString &nom)
{
    // Blanks count here, unlike in Nuevo: "ALM1" does not find a warehouse stored as "Alm 1".
    const QString buscado = nom.toUpper();
    for (const EntradaAlmacen &e : Lista())
        if (e.nombre.toUpper() == buscado)
            return e.codigo;
    return 0;
}

QList<FilaStock> Almacenes::ListaStock(qint32 Secc, qint16 cMovs, qint16 Orden)
{
    BaseDatos db = base();
    // The left join keeps a PLU without counters, whose sums are then Null. Neither filter text is
    // true for Null, so such a PLU drops out when a filter applies.
    return LeerListaStock(
        db,
        u"select PLUSES.SECCION as sec, PLUSES.CODPLU as plu, PLUSES.NOMPLU as nom, "
        "PLUSES.CADA as cad, Stock, sIni, sEnt, sCom, sSal, sVen, sMer from PLUSES "
        "left join STOCKPLU on (PLUSES.SECCION=STOCKPLU.SECCION) and "
        "(PLUSES.CODPLU=STOCKPLU.CODIGO) "_s,
        {},
        Secc,
        cMovs,
        Orden,
        u"(Stock<>0) "_s,
        u"((sIni<>0) or (sEnt<>0) or (sCom<>0) or (sSal<>0) or (sVen<>0) or (sMer<>0)) "_s,
        {u"Stock"_s, u"sIni"_s, u"sEnt"_s, u"sCom"_s, u"sSal"_s, u"sVen"_s, u"sMer"_s});
}

bool Almacenes::DescontarVenta(qint32 col, qint16 delta)
{
    BaseDatos db = base();
    {
        Recordset rs = db.OpenRecordset(u"select stkABLE from COLUMNA where LINK=?"_s, {col});
        // A period not marked stockable is never applied, whatever the
        // caller asked the user.
        if (rs.Eof() || rs[u"stkABLE"].isNull() || !rs[u"stkABLE"].toBool())
            return false;
    }
    // Rolled back if anything below throws: no transaction is left open.
    Transaccion tr;
    {
        // The section and the warehouse are the selling group's; CADA is
        // Null for a PLU no longer in the master (its sales count as weight
        // and its counter row is refused by the relation).
        Recordset rs = db.OpenRecordset(
            u"select TOTPLU.CODI as plu, TOTPLU.CON as con, TOTPLU.PES as pes, "
            "GRUPOS.SECCION as sec, GRUPOS.Almacen as alm, PLUSES.CADA as cad "
            "from (TOTPLU left join GRUPOS on TOTPLU.GRUPO=GRUPOS.CODGPO) "
            "left join PLUSES on (GRUPOS.SECCION=PLUSES.SECCION) and (TOTPLU.CODI=PLUSES.CODPLU) "
            "where (TOTPLU.LINK=?) and ((TOTPLU.CON<>0) or (TOTPLU.PES<>0))"_s,
            {col});
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 alm = rs[u"alm"].toLongLong();
            // A group without a warehouse reads as 0 through the Null, and its sales are left out.
            if (alm <= 0)
                continue;
            const qint64 vendido = GLOB740::EsAPeso(rs[u"cad"].Value()) ? rs[u"pes"].toLongLong()
                                                                        : rs[u"con"].toLongLong();
            // The product is formed in 64 bits, since it can leave 32: 2,000,000,000 grams with
            // delta 2 make 4,000,000,000. Ajustar is applied again before the value is narrowed.
            const qint32 cantidad =
                ContadoresStock::Ajustar(qint64(ContadoresStock::Ajustar(vendido)) * delta);
            ContadoresStock::Sumar(db,
                                   qint32(alm),
                                   rs[u"sec"].toInt(),
                                   qint32(rs[u"plu"].toLongLong()),
                                   ContadoresStock::Nombre(5),
                                   cantidad);
        }
    }
    // Written in the same transaction as the counters, so stkADO cannot record a discount that was
    // rolled back. A Null count starts from 0.
    db.Execute(u"update COLUMNA set stkADO=coalesce(stkADO,0)+? where LINK=?"_s, {delta, col});
    ContadoresStock::PurgarVacios(db);
    tr.CommitTrans();
    return true;
}

void Almacenes::RevisarAlmacenes()
{
    BaseDatos db = base();
    Transaccion tr;
    const QList<EntradaAlmacen> lista = Lista();
    // With no warehouse at all, code 1 is created and every group is pointed to it, so the pass
    // over single groups below is not needed.
    if (lista.isEmpty()) {
        db.Execute(
            u"insert into ALMACEN (CODALM, NOMALM, FCHINI, FCHREG) values (1, ?, Null, Null)"_s,
            {GLOB740::CargaTexto(6805)});
        db.Execute(u"update GRUPOS set Almacen=1"_s);
        tr.CommitTrans();
        return;
    }
    // The name given to a lone warehouse no longer tells it apart once there are several, so it is
    // replaced by one that carries the code.
    if (lista.size() >= 2)
        for (const EntradaAlmacen &e : lista)
            if (e.nombre.trimmed() == GLOB740::CargaTexto(6805))
                db.Execute(u"update ALMACEN set NOMALM=? where CODALM=?"_s,
                           {GLOB740::CargaTexto(6807) + Utiles::PadCeros(e.codigo, 4), e.codigo});
    struct Grupo
    {
        qint32 cod;
        QString nom;
    };
    // The groups are gathered first so that GRUPOS is not updated while it is being read. Null and
    // 0 both count as having no warehouse.
    QList<Grupo> sinAlmacen;
    {
        Recordset rs = db.OpenRecordset(u"select CODGPO, NOMGPO, Almacen from GRUPOS"_s);
        for (; !rs.Eof(); rs.MoveNext())
            if (rs[u"Almacen"].toLongLong() == 0)
                sinAlmacen << Grupo{qint32(rs[u"CODGPO"].toLongLong()), rs[u"NOMGPO"].toString()};
    }
    for (const Grupo &g : sinAlmacen) {
        // A warehouse of that name already there: the group waits for the
        // next start.
        const auto a = Nuevo(Siguiente(), GLOB740::CargaTexto(6806) + g.nom);
        // Code 0 is what Siguiente answers when none is free; stored in a group it would read as
        // no warehouse again.
        if (a && a->Codigo() > 0)
            db.Execute(u"update GRUPOS set Almacen=? where CODGPO=?"_s, {a->Codigo(), g.cod});
    }
    tr.CommitTrans();
}
