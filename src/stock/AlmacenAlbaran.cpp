// A delivery note into or out of a warehouse's stock, with the cost update
// of purchases.
#include "Almacen.h"

#include "ContadoresStock.h"
#include "Conversiones.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// One line of the note with what its purchase needs: the product's cost
// (Null as 0) and whether it is in PLUSES, this warehouse's Compra and
// whether the row exists, and the stock over every warehouse.
struct LineaStock
{
    qint32 sec = 0;
    qint32 plu = 0;
    qint64 cantidad = 0;
    qint64 coste = 0;
    bool existe = false;
    double costeActual = 0;
    bool tieneFila = false;
    qint64 compra = 0;
    qint64 stock = 0;
};

qint64 redondeado(const QVariant &v)
{
    bool ok = false;
    const qint32 r = Conversiones::CLng(Utiles::VarNumero(v), &ok);
    if (!ok)
        throw ErrorVB(ErrorVB::Desbordamiento);
    return r;
}

} // namespace

bool Almacen::DatosAlbaran(qint32 alb, qint32 &origen, qint16 &cuenta)
{
    Recordset rs =
        m_db.OpenRecordset(u"select stkADO, Almacen, Origen from ALBA_CAB where NUMALB=?"_s, {alb});
    if (rs.Eof())
        return false;
    cuenta = Utiles::VarEntero(rs[u"stkADO"].Value());
    const qint64 aplicado = qint64(Utiles::VarNumero(rs[u"Almacen"].Value()));
    origen = qint32(Utiles::VarNumero(rs[u"Origen"].Value()));
    return !(cuenta != 0 && aplicado != 0 && aplicado != m_codigo);
}

// The cost of one article after one purchase line of can (negative when
// undone) at cos, the article's cost being actual and its stock over every
// warehouse stk. Both costs are of the same unit (one unit, or one kilogram
// of a weighed article), so none is converted. The average needs a stock to
// weigh with: without one (not above 0, or not above 0 once the line is in)
// an application takes the line's cost and an undo keeps the cost. The
// quotient is stored half to even. Returns the cost written, or actual.
double Almacen::ActualizarCoste(qint16 modo,
                                qint32 sec,
                                qint32 plu,
                                qint64 stk,
                                qint64 can,
                                qint64 cos,
                                double actual,
                                bool rev)
{
    qint64 x = cos;
    if (modo == 2) {
        if (stk <= 0 || stk + can <= 0) {
            if (rev)
                return actual;
        } else {
            const double media =
                (double(stk) * actual + double(can) * double(cos)) / double(stk + can);
            bool ok = false;
            x = Conversiones::CLng(media, &ok);
            if (!ok)
                throw ErrorVB(ErrorVB::Desbordamiento);
        }
    } else if (modo != 1) {
        return actual;
    }
    m_db.Execute(u"update PLUSES set COSTE=? where (SECCION=?) and (CODPLU=?) "_s, {x, sec, plu});
    return double(x);
}

bool Almacen::IncorporarAlbaran(qint32 alb, qint16 mCos, bool rev)
{
    qint32 origen = 0;
    qint16 cuenta = 0;
    if (m_codigo == 0 || !DatosAlbaran(alb, origen, cuenta))
        return false;
    Transaccion tr;
    // The lines with everything their moves read, in one query.
    QVector<LineaStock> lineas;
    {
        Recordset rs = m_db.OpenRecordset(
            u"select L.SECCION, L.CODIGO, L.UNIDS, L.PESO, L.COSTE, P.COSTE as PC, "
            "P.CODPLU is not null as EX, M.Compra as MC, M.CODALM is not null as TF, "
            "(select sum(Inicial+Entrada+Compra-Salida-Venta-Merma) from MovsAlm as S "
            "where (S.SECCION=L.SECCION) and (S.CODIGO=L.CODIGO)) as ST "
            "from (ALBA_LIN as L left join PLUSES as P on (P.SECCION=L.SECCION) and "
            "(P.CODPLU=L.CODIGO)) left join MovsAlm as M on (M.CODALM=?1) and "
            "(M.SECCION=L.SECCION) and (M.CODIGO=L.CODIGO) "
            "where L.NUMALB=?2 order by L.rowid"_s,
            {m_codigo, alb});
        for (; !rs.Eof(); rs.MoveNext()) {
            LineaStock l;
            l.sec = qint32(redondeado(rs[0].Value()));
            l.plu = qint32(redondeado(rs[1].Value()));
            l.cantidad =
                ContadoresStock::Ajustar(redondeado(rs[2].Value()) + redondeado(rs[3].Value()));
            if (rev)
                l.cantidad = -l.cantidad;
            l.coste = redondeado(rs[4].Value());
            l.costeActual = Utiles::VarNumero(rs[5].Value());
            l.existe = rs[6].toBool();
            l.compra = rs[7].toLongLong();
            l.tieneFila = rs[8].toBool();
            l.stock = rs[9].toLongLong();
            lineas << l;
        }
    }
    // What earlier lines of the note did to a product: a later line sees
    // the stock, cost and counter row they left.
    struct Efecto
    {
        qint64 stock = 0;
        double coste = 0;
        qint64 compra = 0;
    };
    QHash<QPair<qint32, qint32>, Efecto> vistos;
    const QString campo = ContadoresStock::Nombre(3);
    for (LineaStock &l : lineas) {
        if (origen != 0) {
            if (!SumarEntrada(m_codigo, l.sec, l.plu, l.cantidad) ||
                !SumarSalida(origen, l.sec, l.plu, l.cantidad))
                return false; // the scope rolls back
            continue;
        }
        const auto clave = qMakePair(l.sec, l.plu);
        const auto visto = vistos.constFind(clave);
        if (visto != vistos.constEnd()) {
            l.stock = visto->stock;
            l.costeActual = visto->coste;
            l.compra = visto->compra;
            l.tieneFila = true;
        }
        if (!l.existe)
            return false; // its counter row cannot exist: nothing is kept
        const double coste =
            ActualizarCoste(mCos, l.sec, l.plu, l.stock, l.cantidad, l.coste, l.costeActual, rev);
        const qint32 compra = ContadoresStock::Ajustar(l.compra + l.cantidad);
        const bool hecho =
            l.tieneFila
                ? m_db.Execute(u"update MovsAlm set Compra=? "_s + ContadoresStock::CondicionFila(),
                               {compra, m_codigo, l.sec, l.plu},
                               0) > 0
                : ContadoresStock::Insertar(m_db, m_codigo, l.sec, l.plu, campo, compra);
        if (!hecho)
            return false;
        vistos.insert(clave, {l.stock + l.cantidad, coste, compra});
    }
    const int nueva = int(cuenta) + (rev ? -1 : 1);
    if (nueva < std::numeric_limits<qint16>::min() || nueva > std::numeric_limits<qint16>::max())
        throw ErrorVB(ErrorVB::Desbordamiento);
    m_db.Execute(u"update ALBA_CAB set stkADO=?, Almacen=? where NUMALB=? "_s,
                 {nueva, nueva == 0 ? QVariant() : QVariant(m_codigo), alb});
    PurgarVacios();
    tr.CommitTrans();
    return true;
}
