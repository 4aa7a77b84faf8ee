/*
 * Turns loosely typed filter arguments into parameterised SQL over ALBA_CAB, and creates, loads
 * and deletes single notes. Both public lists go through Lista, which tells purchases from
 * transfers by the origin it receives: Null for purchases, Empty or a value for transfers. The
 * helpers at the top decide whether an argument is usable; one that is not adds no condition. A
 * new note takes its number from Siguiente, is inserted and then read back, so the caller gets
 * what the database stored.
 */
#include "Albaranes.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace {

bool esFecha(const QVariant &v)
{
    const int id = v.typeId();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

// A date, or a text that reads as one.
bool comoFecha(const FiltroAlbaran &f, QDateTime &dia)
{
    // A missing filter is tested first because *f may be read only when it holds a value. Empty
    // sets no date limit, although comoNumero would read it as 0.
    if (!f || Conversiones::EsVacio(*f) || Conversiones::EsNulo(*f))
        return false;
    if (esFecha(*f)) {
        dia = f->toDateTime();
        return dia.isValid();
    }
    if (f->typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    dia = Conversiones::CDate(f->toString(), &ok);
    return ok;
}

// A number, a text that reads as one, or Empty (0); dates are not numbers.
bool comoNumero(const QVariant &v, double &n)
{
    if (Conversiones::EsNulo(v) || esFecha(v))
        return false;
    bool ok = false;
    n = Conversiones::CDbl(v, &ok);
    return ok;
}

bool comoNumero(const FiltroAlbaran &f, double &n)
{
    return f && comoNumero(*f, n);
}

// The number as the 32-bit integer the columns hold; overflow error beyond.
qint32 entero32(double n)
{
    // The range is that of qint32: 2147483647 passes, while 3000000000 throws instead of reaching
    // the query as a wrapped value.
    bool ok = false;
    const qint32 r = Conversiones::CLng(n, &ok);
    if (!ok)
        throw ErrorVB(ErrorVB::Desbordamiento);
    return r;
}

} // namespace

Albaranes::Albaranes()
    : m_db(DBEngine::OpenDatabase(GLOB740::RutaBD))
{}

QList<FilaAlbaran> Albaranes::Lista(const FiltroAlbaran &dde,
                                    const FiltroAlbaran &hta,
                                    const FiltroAlbaran &prv,
                                    const FiltroAlbaran &alm,
                                    const QVariant &org,
                                    bool traspasos)
{
    // Conditions and parameters grow together. The placeholders are positional, so each "?" added
    // to cond needs its value added to p at the same moment.
    QStringList cond;
    QVariantList p;
    QDateTime dia;
    if (comoFecha(dde, dia)) {
        cond << u"(FECHA>=?) "_s;
        p << Utiles::SoloFecha(dia);
    }
    if (comoFecha(hta, dia)) {
        cond << u"(FECHA<=?) "_s;
        p << Utiles::SoloFecha(dia);
    }
    double n = 0;
    if (comoNumero(prv, n)) {
        cond << u"(PROVEE=?) "_s;
        p << entero32(n);
    }
    if (comoNumero(alm, n)) {
        const qint32 a = entero32(n);
        // Codes start above 0, so 3 gives (Almacen=?) with 3 bound, while 0, a negative number or
        // Empty asks for notes in no warehouse and binds nothing.
        if (a > 0) {
            cond << u"(Almacen=?) "_s;
            p << a;
        } else {
            cond << u"(Almacen is null) "_s;
        }
    }
    // Null must be tested before comoNumero, which refuses it; otherwise a purchase list would
    // lose its condition and include transfers. Empty reads as 0 and so ends in "is not null".
    if (Conversiones::EsNulo(org)) {
        cond << u"(Origen is null) "_s;
    } else if (comoNumero(org, n)) {
        const qint32 o = entero32(n);
        if (o > 0) {
            cond << u"(Origen=?) "_s;
            p << o;
        } else {
            cond << u"(Origen is not null) "_s;
        }
    }
    // ALMACEN is joined twice, for the note's warehouse (nom1) and its origin (nom2). Left joins
    // keep notes where either is Null or has no row.
    QString sql = u"select ALBA_CAB.*, alm1.NOMALM as nom1, alm2.NOMALM as nom2 from "
                  "(ALBA_CAB left join ALMACEN as alm1 on ALBA_CAB.Almacen=alm1.CODALM) "
                  "left join ALMACEN as alm2 on ALBA_CAB.Origen=alm2.CODALM "_s;
    if (!cond.isEmpty())
        sql += u"where "_s + cond.join(u"and "_s);
    sql += u"order by NUMALB "_s;

    QList<FilaAlbaran> l;
    Recordset rs = m_db.OpenRecordset(sql, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaAlbaran f;
        f.numero = qint32(Utiles::VarNumero(rs[u"NUMALB"].Value()));
        f.fecha = rs[u"FECHA"].toDateTime();
        f.observacion = Utiles::VarTexto(rs[u"OBSERVA"].Value());
        f.stkAdo = Utiles::VarEntero(rs[u"stkADO"].Value());
        f.almacen = qint32(Utiles::VarNumero(rs[u"Almacen"].Value()));
        f.nomAlmacen = Utiles::VarTexto(rs[u"nom1"].Value());
        if (traspasos) {
            f.origen = qint32(Utiles::VarNumero(rs[u"Origen"].Value()));
            f.nomOrigen = Utiles::VarTexto(rs[u"nom2"].Value());
        } else {
            f.proveedor = qint32(Utiles::VarNumero(rs[u"PROVEE"].Value()));
        }
        l << f;
    }
    return l;
}

QList<FilaAlbaran> Albaranes::ListaCompras(const FiltroAlbaran &dde,
                                           const FiltroAlbaran &hta,
                                           const FiltroAlbaran &prv,
                                           const FiltroAlbaran &alm)
{
    // The Null origin is what restricts the list to purchases; the false only chooses which fields
    // are filled.
    return Lista(dde, hta, prv, alm, Conversiones::Nulo(), false);
}

QList<FilaAlbaran> Albaranes::ListaTraspasos(const FiltroAlbaran &dde,
                                             const FiltroAlbaran &hta,
                                             const FiltroAlbaran &prv,
                                             const FiltroAlbaran &alm,
                                             const FiltroAlbaran &org)
{
    // A missing or Null origin asks for every transfer note, as Empty does.
    const QVariant o = org && !Conversiones::EsNulo(*org) ? *org : QVariant();
    return Lista(dde, hta, prv, alm, o, true);
}

qint32 Albaranes::Siguiente()
{
    // max over an empty table still gives one row, holding Null, which counts as 0 and makes the
    // first number 1. After 2147483647 the sum overflows and entero32 throws.
    Recordset rs = m_db.OpenRecordset(u"select max(NUMALB) from ALBA_CAB"_s);
    if (rs.Eof())
        return 1;
    return entero32(Utiles::VarNumero(rs.Fields(0).Value()) + 1);
}

std::unique_ptr<Albaran> Albaranes::Albaran(qint32 num)
{
    // The method hides the class of the same name inside this scope, hence the leading "::".
    auto a = std::make_unique<::Albaran>();
    if (!a->Cargar(m_db, num))
        return nullptr;
    return a;
}

std::unique_ptr<Albaran> Albaranes::Nuevo(const QDateTime &fch, qint32 prv, const QString &obs)
{
    const qint32 num = Siguiente();
    // The number was read in an earlier statement, so another writer may have used it by now; zero
    // rows inserted is reported as no note. The Null origin makes the new note a purchase for
    // ListaCompras.
    if (m_db.Execute(u"insert into ALBA_CAB (NUMALB, FECHA, PROVEE, OBSERVA, stkADO, Almacen, "
                     "Origen) values (?, ?, ?, ?, 0, Null, Null) "_s,
                     {num, Utiles::SoloFecha(fch), prv, obs},
                     0) == 0)
        return nullptr;
    return Albaran(num);
}

bool Albaranes::Eliminar(qint32 num)
{
    return m_db.Execute(u"delete from ALBA_CAB where NUMALB=?"_s, {num}, 0) > 0;
}
