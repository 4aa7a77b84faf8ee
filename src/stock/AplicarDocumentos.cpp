/*
 * Books inventories and orders into the MovsAlm counters. Inventarios first finds the warehouses
 * concerned, then in one transaction clears their row marks, books the counted lines, empties what
 * stayed unmarked, checks the range and dates the warehouses. The mark is the tag column, which
 * ties these steps together, so their order matters. Pedidos works order by order instead, each
 * with its own transaction, and uses the caller's hechos list to know what is already booked. Both
 * report and ask for cancellation through Seguimiento, whose callbacks may each be left empty.
 */
#include "AplicarDocumentos.h"

#include "ContadoresStock.h"
#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace AplicarDocumentos {

namespace {

void aviso(const std::function<void(qint32)> &f, qint32 v)
{
    // Calling an empty std::function throws, so an unset callback is passed over.
    if (f)
        f(v);
}

bool seguir(const Seguimiento &s)
{
    // Without a callback the run cannot be cancelled and goes on.
    return !s.seguir || s.seguir();
}

qint64 entero(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// One inventory line to book: its article and the counted quantity.
struct LineaInventario
{
    qint32 sec;
    qint32 cod;
    // Grams, or units for an article with CADA 2; kept in 64 bits because the database does the
    // adding and the range is checked at the end.
    qint64 q;
};

// The counters of a row, computed by the database from what it stores.
const QString kStock = u"Inicial+Entrada+Compra-Salida-Venta"_s;
// True until the run first touches a row. Each booking adds 1 to tag, so one statement can replace
// the old value on the first line of an article and accumulate on later ones.
const QString kPrimera = u"ifnull(tag,0)=0"_s;

// A counter left outside 32 bits by a run is refused as any single write
// is. A run writes one counter (Merma, or Inicial with the others zeroed).
void comprobarContadores(BaseDatos &db, qint32 alm, const QString &contador)
{
    Recordset rs = db.OpenRecordset(
        u"select count(*) from MovsAlm where CODALM=? and %1 not between -2147483648 and "
        "2147483647"_s.arg(contador),
        {alm});
    // The throw comes before the commit, so the whole run is undone. One row at 2147483648 is
    // enough.
    if (rs.Fields(0).toLongLong() > 0)
        throw ErrorVB(ErrorVB::Desbordamiento);
}

} // namespace

std::function<bool()> PuntoControl(std::function<bool()> cancelado)
{
    // Copies of the returned function share this timer, so the interval holds across all of them.
    auto reloj = std::make_shared<QElapsedTimer>();
    return [reloj, cancelado = std::move(cancelado)] {
        constexpr qint64 kIntervaloMs = 15;
        // The timer is not valid on the first call, so events run at once. It restarts after they
        // finish, so the time they take does not count towards the next interval.
        if (!reloj->isValid() || reloj->elapsed() >= kIntervaloMs) {
            QCoreApplication::processEvents();
            reloj->start();
        }
        // Asked on each call, also when no events were run this time.
        return !cancelado || !cancelado();
    };
}

int Porcentaje(qint64 hechos, qint64 total)
{
    // Nothing to do counts as finished, which also avoids the division by 0.
    if (total <= 0)
        return 100;
    // Halves go to the even neighbour: 1 of 8 is 12.5 and shows 12, 3 of 8 is 37.5 and shows 38.
    const double p = Conversiones::RedondeoBancario(double(hechos) * 100.0 / double(total));
    return int(qBound(0.0, p, 100.0));
}

Resultado Inventarios(const QList<qint32> &documentos, ModoInventario modo, const Seguimiento &s)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The warehouse of each inventory; those without one are left out.
    QList<std::pair<qint32, qint32>> docs;
    // Each warehouse is listed once even if several inventories belong to it, so it is cleared,
    // emptied and dated a single time.
    QList<qint32> almacenes;
    qint64 total = 0;
    const QString lineas =
        u"from INVE_LIN inner join PLUSES on (INVE_LIN.SECCION=PLUSES.SECCION) and "
        "(INVE_LIN.CODIGO=PLUSES.CODPLU) where INVE_LIN.NUMINV=?"_s;
    for (qint32 num : documentos) {
        Recordset rs = db.OpenRecordset(u"select GRUPOS.Almacen as ALM from INVE_CAB left join "
                                        "GRUPOS on INVE_CAB.GRUPO=GRUPOS.CODGPO where "
                                        "INVE_CAB.NUMINV=?"_s,
                                        {num});
        // A missing header gives no row, a group without a warehouse gives Null.
        if (rs.Eof() || rs[u"ALM"].isNull())
            continue;
        const qint32 alm = rs[u"ALM"].toInt();
        rs.Close();
        if (!almacenes.contains(alm))
            almacenes.append(alm);
        docs.append({num, alm});
        // Counted with the same join that later reads the lines, so total equals the lines booked
        // and leaves out articles not in PLUSES.
        Recordset n = db.OpenRecordset(u"select count(*) as CON "_s + lineas, {num});
        total += n[u"CON"].toLongLong();
    }
    if (almacenes.isEmpty())
        return Resultado::SinDocumentos;

    const bool regula = modo == ModoInventario::Regularizar;
    // The expressions read the row as it was before the update, tag included. Regularising with a
    // computed stock of 50 and lines of 30 and 5: the first sets Merma to 50-30=20, the second to
    // 20-5=15, which leaves 35, the sum counted. Initialising with the same lines sets Inicial to
    // 30 and the other counters to 0, then Inicial to 35. The numbered parameters let ?1 be used
    // more than once.
    const QString actualizar =
        regula ? u"update MovsAlm set Merma=case when %1 then %2-?1 else Merma-?1 end, "
                 "tag=ifnull(tag,0)+1 where CODALM=?2 and SECCION=?3 and CODIGO=?4"_s.arg(kPrimera,
                                                                                          kStock)
               : u"update MovsAlm set Inicial=case when %1 then ?1 else Inicial+?1 end, "
                 "Entrada=case when %1 then 0 else Entrada end, "
                 "Compra=case when %1 then 0 else Compra end, "
                 "Salida=case when %1 then 0 else Salida end, "
                 "Venta=case when %1 then 0 else Venta end, "
                 "Merma=case when %1 then 0 else Merma end, "
                 "tag=ifnull(tag,0)+1 where CODALM=?2 and SECCION=?3 and CODIGO=?4"_s.arg(kPrimera);
    const QString insertar = u"insert into MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, "
                             "Compra, Salida, Venta, Merma, tag) values (?, ?, ?, ?, 0, 0, 0, 0, "
                             "?, 1)"_s;
    qint64 hechos = 0;
    const auto avanzar = [&](qint64 n) {
        hechos += n;
        if (s.progreso)
            s.progreso(Porcentaje(hechos, total));
    };

    // The check points let events run inside the transaction: the other
    // writers wait until it ends, so a cancel undoes only this run.
    const TransaccionLarga larga;
    // Declared after larga and so destroyed before it: on a cancel or an exception the rollback
    // takes place while the long transaction is still announced.
    Transaccion tr;
    for (qint32 alm : std::as_const(almacenes)) {
        // Marks of an earlier run must go before any document is booked. Clearing them per
        // inventory would let a second one of the same warehouse replace the counts of the first
        // instead of adding to them.
        db.Execute(u"update MovsAlm set tag=0 where CODALM=?"_s, {alm});
        if (!seguir(s))
            return Resultado::Cancelado;
    }
    for (const auto &[num, alm] : std::as_const(docs)) {
        aviso(s.documento, num);
        QList<LineaInventario> l;
        {
            Recordset rs = db.OpenRecordset(u"select INVE_LIN.SECCION as SEC, INVE_LIN.CODIGO as "
                                            "COD, INVE_LIN.UNIDS as UNI, INVE_LIN.PESO as PES, "
                                            "PLUSES.CADA as CAD "_s +
                                                lineas,
                                            {num});
            while (!rs.Eof()) {
                const QVariant cad = rs[u"CAD"].Value();
                // Null and every code but 2 take the weight column.
                const bool unidades = !cad.isNull() && cad.toInt() == 2;
                l.append({rs[u"SEC"].toInt(),
                          rs[u"COD"].toInt(),
                          entero(rs[unidades ? u"UNI" : u"PES"].Value())});
                rs.MoveNext();
            }
        }
        // An inventory without usable lines keeps its stkADO, but its warehouse is in almacenes
        // all the same and its articles are emptied below.
        if (!l.isEmpty())
            db.Execute(u"update INVE_CAB set stkADO=ifnull(stkADO,0)+1 where NUMINV=?"_s, {num});
        for (const LineaInventario &x : std::as_const(l)) {
            // No row updated means the article has no counters in this warehouse yet. When
            // regularising, the new row gets Merma -q against a computed stock of 0, which leaves
            // q.
            if (db.Execute(actualizar, {x.q, alm, x.sec, x.cod}) == 0)
                db.Execute(insertar, {alm, x.sec, x.cod, regula ? 0 : x.q, regula ? -x.q : 0});
            avanzar(1);
            if (!seguir(s))
                return Resultado::Cancelado;
        }
    }
    // -1 tells the window that no document is being processed any more.
    aviso(s.documento, -1);

    // The articles no inventory counted end with stock 0; they join the
    // rows to process as they are done.
    const QString vaciar =
        regula ? u"update MovsAlm set Merma=%1, tag=ifnull(tag,0)+1 where CODALM=? and "
                 "((tag=0) or (tag is null))"_s.arg(kStock)
               : u"update MovsAlm set Inicial=0, Entrada=0, Compra=0, Salida=0, Venta=0, Merma=0, "
                 "tag=ifnull(tag,0)+1 where CODALM=? and ((tag=0) or (tag is null))"_s;
    // Rows booked above have tag 1 or more and are passed over. When regularising, Merma takes the
    // whole computed stock: 12 gives Merma 12 and leaves 0.
    for (qint32 alm : std::as_const(almacenes)) {
        const qint64 n = db.Execute(vaciar, {alm});
        // total grows with hechos, so the percentage does not pass 100: after 40 of 40 lines, 10
        // emptied rows make 50 of 50.
        total += n;
        avanzar(n);
        if (!seguir(s))
            return Resultado::Cancelado;
    }

    const QDateTime hoy(Reloj::hoy(), QTime(0, 0));
    for (qint32 alm : std::as_const(almacenes)) {
        // Must follow the last counter update, as the emptying step can also write a value out of
        // range.
        comprobarContadores(db, alm, regula ? u"Merma"_s : u"Inicial"_s);
        db.Execute(
            u"update ALMACEN set %1=? where CODALM=?"_s.arg(regula ? u"FCHREG"_s : u"FCHINI"_s),
            {hoy, alm});
        if (!seguir(s))
            return Resultado::Cancelado;
    }
    tr.CommitTrans();
    return Resultado::Hecho;
}

Resultado Pedidos(const QList<qint32> &documentos,
                  bool deshacer,
                  qint32 servidor,
                  QList<qint32> &hechos,
                  const Seguimiento &s)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    const QString lineas = u"from PEDI_LIN where PEDI_LIN.NUMPED=?"_s;
    qint64 total = 0;
    for (qint32 num : documentos) {
        // Orders booked by an earlier call are left out of the total too, so the percentage covers
        // this call's work only.
        if (hechos.contains(num))
            continue;
        Recordset n = db.OpenRecordset(u"select count(*) as CON "_s + lineas, {num});
        total += n[u"CON"].toLongLong();
    }
    // One sign serves both directions: it multiplies the quantities and steps the header's count.
    const int signo = deshacer ? -1 : 1;
    qint64 procesadas = 0;
    for (qint32 num : documentos) {
        if (hechos.contains(num))
            continue;
        aviso(s.documento, num);
        Recordset cab = db.OpenRecordset(
            u"select PEDI_CAB.stkADO as STK, PEDI_CAB.Almacen as SER, PEDI_CAB.AlmDestino as "
            "DST, GRUPOS.Almacen as ALM from PEDI_CAB left join GRUPOS on "
            "PEDI_CAB.GRUPO=GRUPOS.CODGPO where PEDI_CAB.NUMPED=?"_s,
            {num});
        if (cab.Eof()) {
            cab.Close();
            continue;
        }
        const QVariant ser = cab[u"SER"].Value();
        const QVariant dst = cab[u"DST"].Value();
        // Undoing takes the goods out of the warehouse that received them, as
        // the header recorded it; an order served before that was recorded,
        // out of the group's warehouse.
        const QVariant receptor = deshacer && !dst.isNull() ? dst : cab[u"ALM"].Value();
        // Serving needs the group's warehouse; undoing needs the recorded server and a receiver,
        // be it the recorded one or the group's.
        const bool valido = !receptor.isNull() && (!deshacer || !ser.isNull());
        const qint64 stk = entero(cab[u"STK"].Value()) + signo;
        cab.Close();
        if (!valido)
            continue;
        const qint32 alm = receptor.toInt();
        // Undoing gives the quantities back to the warehouse that served them.
        const qint32 desde = deshacer ? ser.toInt() : servidor;

        struct LineaPedido
        {
            qint32 sec;
            qint32 cod;
            qint64 q;
            // False for an article not in PLUSES: its line is not booked but still counts as
            // progress.
            bool existe;
        };
        QList<LineaPedido> l;
        {
            Recordset rs = db.OpenRecordset(
                u"select PEDI_LIN.SECCION as SEC, PEDI_LIN.CODIGO as COD, PEDI_LIN.SERV_UNI as "
                "UNI, 1000*PEDI_LIN.SERV_PES as PES, PLUSES.CODPLU as PLU from PEDI_LIN left "
                "join PLUSES on (PEDI_LIN.SECCION=PLUSES.SECCION) and "
                "(PEDI_LIN.CODIGO=PLUSES.CODPLU) where PEDI_LIN.NUMPED=?"_s,
                {num});
            while (!rs.Eof()) {
                // Units and weight are added into one figure, the weight turned from kilograms
                // into grams by the query. A weight of 0.0625 gives 62.5 and is stored as 62.
                const double q = double(entero(rs[u"UNI"].Value())) +
                                 (rs[u"PES"].isNull() ? 0.0 : rs[u"PES"].toDouble());
                l.append({rs[u"SEC"].toInt(),
                          rs[u"COD"].toInt(),
                          qint64(Conversiones::RedondeoBancario(q)),
                          !rs[u"PLU"].isNull()});
                rs.MoveNext();
            }
        }
        // An order without lines is not added to hechos, so the caller sees it as not booked.
        if (l.isEmpty())
            continue;
        Transaccion tr;
        for (const LineaPedido &x : std::as_const(l)) {
            if (x.existe) {
                // Serving 5 adds 5 to Entrada of the receiver and 5 to Salida of the server;
                // undoing adds -5 to both, so the same counters return to their former values.
                ContadoresStock::Sumar(db, alm, x.sec, x.cod, u"Entrada"_s, signo * x.q);
                ContadoresStock::Sumar(db, desde, x.sec, x.cod, u"Salida"_s, signo * x.q);
            }
            ++procesadas;
            if (s.progreso)
                s.progreso(Porcentaje(procesadas, total));
        }
        // The serving and the receiving warehouse stay the first ones until
        // an undo brings the count back to 0.
        const QVariant nuevoSer = stk == 0 ? QVariant() : ser.isNull() ? QVariant(desde) : ser;
        const QVariant nuevoDst = stk == 0 ? QVariant() : dst.isNull() ? QVariant(alm) : dst;
        db.Execute(u"update PEDI_CAB set stkADO=?, Almacen=?, AlmDestino=? where NUMPED=?"_s,
                   {stk, nuevoSer, nuevoDst, num});
        tr.CommitTrans();
        // Only after the commit, so an order that failed is not taken as done, and before the
        // check point, so a cancel there still reports this one.
        hechos.append(num);
        if (!seguir(s))
            return Resultado::Cancelado;
    }
    aviso(s.documento, -1);
    return Resultado::Hecho;
}

} // namespace AplicarDocumentos
