/*
 * Creates, finds, deletes and describes the rows of COLUMNA, and moves a period's totals into or
 * out of the week, month or year that holds it. Creation and search both widen their dates through
 * LimitesPeriodo, so a period is found by the bounds it was stored with. Accumulation runs from
 * AcumularTodo through AcumularPeriodo to moverAContenedor, which finds or creates the target row,
 * merges the counters with AcumularTotales and sets the mark; undoing takes the same path with the
 * sign reversed.
 */
#include "Periodos.h"

#include "Conversiones.h"
#include "Glob740Almacenes.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "TablaAbierta.h"
#include "Totales.h"
#include "Utiles.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

constexpr int kOtros = 5;
const QTime kUltimoSegundo(23, 59, 59);

bool esContenedor(int Tipo)
{
    return Tipo >= 2 && Tipo <= 4;
}

QString marca(int Tipo)
{
    return u"ACUM"_s + QString::number(Tipo);
}

// The containing period of kind Tipo of the period on Rs's current row:
// its bounds, or false when the period's first and last moments fall in
// different periods of that kind.
bool contenedor(int Tipo, const Recordset &Rs, QDateTime &Desde, QDateTime &Hasta)
{
    // Each end is widened separately and the two results are compared. A week from Monday 29
    // January to Sunday 4 February 2024 gives January for one end and February for the other, so
    // it has no containing month, but both ends give 2024, so it has a year.
    Desde = Rs[u"FECHA1"].toDateTime();
    QDateTime finDesde = Rs[u"FECHAF"].toDateTime();
    QDateTime finHasta;
    LimitesPeriodo(Tipo, Desde, Hasta);
    LimitesPeriodo(Tipo, finDesde, finHasta);
    return Desde == finDesde && Hasta == finHasta;
}

// The sales of period Link applied Veces times to stock (negative: taken
// back) through the warehouse collection; false while there is none.
bool descontarVenta(qint32 Link, int Veces)
{
    if (!GLOB740::LosAlmacenes)
        return false;
    return GLOB740::LosAlmacenes->DescontarVenta(Link, qint16(Veces));
}

// Adds (Signo false) or takes back (Signo true) the period of Rs's row into
// the containing period of kind Tipo, creating that one when missing,
// and sets the row's mark to !Signo. The creation is part of the merge's
// commit: a merge that fails or is cut short leaves no empty period.
bool moverAContenedor(int Tipo, Recordset &Rs, bool Signo)
{
    QDateTime desde, hasta;
    if (!esContenedor(Tipo) || !contenedor(Tipo, Rs, desde, hasta))
        return false;
    const qint32 link = Rs[u"LINK"].toLongLong();
    QString descr;
    qint32 destino = BuscarPeriodo(Tipo, desde, hasta, descr);
    bool ok = false;
    try {
        Transaccion t;
        if (destino < 0) {
            // NuevoPeriodo works out both bounds from its start date, so fin only needs to be a
            // variable it can overwrite.
            QDateTime fin = desde;
            destino = NuevoPeriodo(Tipo, desde, fin, false, QString());
            if (destino < 0)
                return false;
        }
        // With Signo true the counters enter with factor -1. A return from here up to the commit
        // leaves t uncommitted, which undoes a target created above as well.
        AcumularTotales(destino, link, ok, Signo);
        if (!ok)
            return false;
        MarcarAcumulado(Rs, Tipo, !Signo);
        t.CommitTrans();
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return ok;
}

} // namespace

QString NombreTipoPeriodo(int Tipo)
{
    return GLOB740::CargaTexto(10312 + (Tipo >= 1 && Tipo <= 4 ? Tipo : kOtros));
}

QString FormatoTipoPeriodo(int Tipo)
{
    return GLOB740::CargaTexto(10318 + (Tipo >= 1 && Tipo <= 4 ? Tipo : kOtros));
}

void LimitesPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta)
{
    const QDate d = Desde.date();
    QDate primero, ultimo;
    switch (Tipo) {
    case 1:
        primero = ultimo = d;
        break;
    // dayOfWeek counts from 1 on Monday to 7 on Sunday: a Wednesday moves by 1 - 3 = -2 days, a
    // Sunday by 1 - 7 = -6, and a Monday stays.
    case 2:
        // Monday to Sunday, whatever day the regional settings start on.
        primero = d.addDays(1 - d.dayOfWeek());
        ultimo = primero.addDays(6);
        break;
    case 3:
        primero = QDate(d.year(), d.month(), 1);
        // The day before the first of the next month, which copes with every month length and with
        // December: for February 2024, 1 March less a day is the 29th.
        ultimo = primero.addMonths(1).addDays(-1);
        break;
    case 4:
        primero = QDate(d.year(), 1, 1);
        ultimo = QDate(d.year(), 12, 31);
        break;
    default:
        return;
    }
    Desde = QDateTime(primero, QTime(0, 0));
    Hasta = QDateTime(ultimo, kUltimoSegundo);
}

qint32 NuevoPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta, bool Stock, const QString &Descr)
{
    LimitesPeriodo(Tipo, Desde, Hasta);
    try {
        TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = t.rs();
        // LINK 0 belongs to the inbox, so an empty table starts at 1. Otherwise the index on LINK
        // puts the highest number last: after 41 comes 42, and a deleted highest number is handed
        // out again.
        qint32 numero = 1;
        if (!rs.Eof()) {
            rs.MoveLast();
            numero = qint32(rs[u"LINK"].toLongLong()) + 1;
        }
        rs.AddNew();
        rs[u"TIPO"] = Tipo;
        rs[u"FECHA1"] = Desde;
        rs[u"FECHAF"] = Hasta;
        rs[u"DESCR"] = Descr;
        rs[u"stkABLE"] = Stock;
        rs[u"ACUM2"] = false;
        rs[u"ACUM3"] = false;
        rs[u"ACUM4"] = false;
        rs[u"LINK"] = numero;
        rs.Update();
        return numero;
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return -1;
    }
}

qint32 BuscarPeriodo(int Tipo, QDateTime &Desde, QDateTime &Hasta, QString &Descr)
{
    TablaAbierta t(u"COLUMNA"_s, u"INTV"_s);
    Recordset &rs = t.rs();
    // The caller's dates come back widened even when nothing is found; Descr is written on a match
    // only.
    LimitesPeriodo(Tipo, Desde, Hasta);
    rs.Seek(u"=", Tipo, Desde, Hasta);
    if (rs.NoMatch())
        return -1;
    Descr = Utiles::VarTexto(rs[u"DESCR"]);
    return qint32(rs[u"LINK"].toLongLong());
}

void BorrarPeriodo(qint32 Link, int Tipo, bool &Ok)
{
    Ok = false;
    // Every table whatever the language: kind-21 rows left behind would
    // come back when the number is used again.
    QStringList tablas;
    if (Tipo < 1) {
        for (int k = 16; k <= 21; ++k)
            tablas << TablaTotal(k);
    } else {
        tablas << TablaTotal(Tipo);
        if (tablas.first().isEmpty())
            return;
    }
    try {
        TablaAbierta c(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = c.rs();
        // Declared after the table, so it is destroyed first: an engine error ends the transaction
        // before the recordset is closed.
        Transaccion t;
        rs.Seek(u"=", Link);
        if (!rs.NoMatch()) {
            rs.Delete();
            for (const QString &tabla : std::as_const(tablas))
                GLOB740::LaBase.Execute(u"DELETE FROM %1 WHERE LINK = ?"_s.arg(tabla), {Link});
        }
        t.CommitTrans();
        Ok = true;
    } catch (const ErrorBD &) {
        Ok = false;
    }
}

void BorrarPeriodoDe(int Tipo, QDateTime &Desde, QDateTime &Hasta, bool &Ok)
{
    QString descr;
    const qint32 link = BuscarPeriodo(Tipo, Desde, Hasta, descr);
    if (link >= 0)
        BorrarPeriodo(link, 0, Ok);
}

QString DescribirPeriodo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta)
{
    const QString f = FormatoTipoPeriodo(Tipo);
    QString s = Conversiones::Format(Desde, f);
    if (Tipo == kOtros)
        s += u" --- "_s + Conversiones::Format(Hasta, f);
    return s + u"    ("_s + NombreTipoPeriodo(Tipo) + u')';
}

void MarcarAcumulado(Recordset &Rs, int Tipo, bool Valor)
{
    if (!esContenedor(Tipo))
        return;
    try {
        Rs.Edit();
        Rs[marca(Tipo)] = Valor;
        Rs.Update();
    } catch (const ErrorBD &) {
        // A failed Update can leave the edit pending; it is dropped so that the row can be edited
        // again for the next kind.
        if (Rs.isOpen() && Rs.EditMode() != Recordset::dbEditNone)
            Rs.CancelUpdate();
    }
}

bool AcumularPeriodo(int Tipo, Recordset &Rs)
{
    // The week that holds a week is that week itself, so merging would add its rows to themselves
    // and double them.
    if (Rs[u"TIPO"].toInt() == Tipo)
        return false;
    return moverAContenedor(Tipo, Rs, false);
}

bool DesacumularPeriodo(int Tipo, Recordset &Rs)
{
    // The kind is tested first because marca would otherwise name a column such as ACUM1, which
    // COLUMNA lacks. The mark test keeps totals from being subtracted when they were never added.
    if (!esContenedor(Tipo) || !Rs[marca(Tipo)].toBool())
        return false;
    return moverAContenedor(Tipo, Rs, true);
}

void AcumularTodo(qint32 Link, bool &Semana, bool &Mes, bool &Anno, int &Stock)
{
    TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
    Recordset &rs = t.rs();
    rs.Seek(u"=", Link);
    if (rs.NoMatch())
        return;
    if (Semana)
        Semana = AcumularPeriodo(2, rs);
    if (Mes)
        Mes = AcumularPeriodo(3, rs);
    if (Anno)
        Anno = AcumularPeriodo(4, rs);
    if (Stock < 0)
        Stock = descontarVenta(Link, -Stock) ? -1 : 0;
}

void DesacumularTodo(qint32 Link, bool &Semana, bool &Mes, bool &Anno, int &Stock)
{
    Semana = Mes = Anno = false;
    Stock = 0;
    TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
    Recordset &rs = t.rs();
    rs.Seek(u"=", Link);
    if (rs.NoMatch())
        return;
    Semana = DesacumularPeriodo(2, rs);
    Mes = DesacumularPeriodo(3, rs);
    Anno = DesacumularPeriodo(4, rs);
    // A stkADO of 3 is passed on as -3, which takes the sales back three times in one call.
    const int veces = Utiles::VarEntero(rs[u"stkADO"]);
    Stock = descontarVenta(Link, -veces) ? -1 : 0;
}

} // namespace GESTTOT
