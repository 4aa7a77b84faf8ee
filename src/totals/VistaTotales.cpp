/*
 * Builds the SQL, with its bound values, for viewing the totals of a period, their sums and the
 * history of one code across periods, and a selection formula for reports. ConsultaVista and
 * ConsultaSumas share condiciones, so a list and its sums cover the same rows. Since values are
 * bound by position, each condition appends its text and its value together. Nothing here runs a
 * query.
 */
#include "VistaTotales.h"

#include "Conversiones.h"
#include "Totales.h"
#include "Utiles.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace GESTTOT {
namespace {

// Kind 21 reads QTOPH here, not the QNTOPH that ConsultaTotal would give.
QString consultaDe(int tipo)
{
    return tipo == 21 ? u"QTOPH"_s : ConsultaTotal(tipo);
}

// The conditions after "WHERE", with their values in order.
void condiciones(const FiltroVista &f, ConsultaSql &c)
{
    const QString q = consultaDe(f.Tipo);
    if (f.Tipo == 16) {
        // The PLU rows of the period, as every reader of the PLU totals
        // restricts itself.
        const FiltroTotales p = AbrirTotalesPeriodo(f.Link, true);
        c.Sql += u"WHERE "_s + p.Sql + u' ';
        c.Parametros << p.Parametros;
    } else {
        c.Sql += u"WHERE (%1.LINK = ?) "_s.arg(q);
        c.Parametros << f.Link;
    }
    if (f.Seccion) {
        c.Sql += u"AND (%1.SECCION = ?) "_s.arg(q);
        c.Parametros << *f.Seccion;
    }
    if (f.Grupo) {
        c.Sql += u"AND (%1.GRUPO = ?) "_s.arg(q);
        c.Parametros << *f.Grupo;
    }
    if (f.Tipo == 21) {
        if (f.Operador) {
            c.Sql += u"AND (%1.CODI = ?) "_s.arg(q);
            c.Parametros << *f.Operador;
        }
        return;
    }
    // Only PLU totals take a code range; kinds 17 to 20 stop here with period, section and group.
    if (f.Tipo != 16)
        return;
    if (f.Desde) {
        c.Sql += u"AND (%1.CODI >= ?) "_s.arg(q);
        c.Parametros << *f.Desde;
    }
    if (f.Hasta) {
        c.Sql += u"AND (%1.CODI <= ?) "_s.arg(q);
        c.Parametros << *f.Hasta;
    }
}

} // namespace

ConsultaSql ConsultaVista(const FiltroVista &f)
{
    // The factor is bound as a real number, so the division is never a
    // whole-number one; so is the weight's.
    ConsultaSql c;
    c.Sql = u"SELECT SECCION, GRUPO, CODI, %1, CON, PES / 1000.0, IMP / ?, SCO / ? FROM %2 "_s.arg(
        f.Tipo == 21 ? u"HORA"_s : u"NOMBRE"_s, consultaDe(f.Tipo));
    // The two factors go in before condiciones adds its values, because their question marks stand
    // in the SELECT list, ahead of WHERE.
    c.Parametros << double(f.Factor) << double(f.Factor);
    condiciones(f, c);
    return c;
}

ConsultaSql ConsultaSumas(const FiltroVista &f)
{
    ConsultaSql c;
    c.Sql = u"SELECT SUM(CON), SUM(PES) / 1000.0, SUM(IMP / ?), SUM(SCO / ?) FROM %1 "_s.arg(
        consultaDe(f.Tipo));
    c.Parametros << double(f.Factor) << double(f.Factor);
    condiciones(f, c);
    return c;
}

QString SeleccionInforme(const FiltroVista &f)
{
    const QString q = consultaDe(f.Tipo);
    // The values are written into the text itself: kind 18, LINK 7 and group 2 give {QNTOPE.LINK}=
    // 7 AND {QNTOPE.GRUPO}= 2.
    QString s = u"{%1.LINK}= %2"_s.arg(q).arg(f.Link);
    if (f.Seccion)
        s += u" AND {%1.SECCION}= %2"_s.arg(q).arg(*f.Seccion);
    if (f.Grupo)
        s += u" AND {%1.GRUPO}= %2"_s.arg(q).arg(*f.Grupo);
    if (f.Tipo == 21 && f.Operador)
        s += u" AND {%1.CODI}= %2"_s.arg(q).arg(*f.Operador);
    return s;
}

QString TextoRango(const QString &texto, bool invariante)
{
    bool ok = false;
    const double regional = Conversiones::CDbl(texto, &ok);
    // The text must read as a number under the regional settings even when invariante then takes
    // its value from Val.
    if (!ok || texto.trimmed().isEmpty())
        return {};
    const double v = invariante ? Conversiones::Val(texto) : regional;
    bool cabe = false;
    const qint32 n = Conversiones::CLng(v, &cabe);
    // A value that is negative or does not fit 32 bits gives an empty result.
    if (!cabe || n < 0)
        return {};
    return Utiles::PadCeros(n, 7);
}

std::optional<qint32> ValorRango(const QString &texto)
{
    bool ok = false;
    const qint32 n = Conversiones::CLng(QVariant(texto), &ok);
    // nullopt keeps a blank field apart from a real 0.
    if (!ok || texto.trimmed().isEmpty())
        return std::nullopt;
    return n;
}

QString ConsultaFila(int Tipo)
{
    switch (Tipo) {
    case 16:
        return u"QNFPLU"_s;
    case 17:
        return u"QNFGRT"_s;
    case 18:
        return u"QNFOPE"_s;
    case 19:
        return u"QNFDEP"_s;
    default:
        return {};
    }
}

ConsultaSql ConsultaHistoria(const FiltroHistoria &f)
{
    ConsultaSql c;
    const QString q = ConsultaFila(f.Tipo);
    // Both shapes name their counters C4 to C7, which SumasDe relies on. Without a group the rows
    // of all groups are summed per period and name, and the fourth column holds a row count in
    // place of GRUPO.
    if (f.Grupo)
        c.Sql = u"SELECT DIA1, DIAF, NOMBRE, GRUPO, CON AS C4, PES / 1000.0 AS C5, IMP / ? AS C6, "
                "SCO / ? AS C7 FROM %1 "_s.arg(q);
    else
        c.Sql = u"SELECT DIA1, DIAF, NOMBRE, COUNT(CON), SUM(CON) AS C4, SUM(PES) / 1000.0 AS C5, "
                "SUM(IMP / ?) AS C6, SUM(SCO / ?) AS C7 FROM %1 "_s.arg(q);
    c.Parametros << double(f.Factor) << double(f.Factor);
    c.Sql += u"WHERE (TIPO = ?) "_s;
    c.Parametros << f.TipoPeriodo;
    if (f.Tipo != 18) {
        c.Sql += u"AND (SECCION = ?) "_s;
        c.Parametros << f.Seccion;
    }
    if (f.Tipo == 16) {
        // The PLU's rows in every period, as every reader of the PLU
        // totals restricts itself.
        const FiltroTotales p = AbrirTotalesPeriodo(f.Codigo, false);
        c.Sql += u"AND "_s + p.Sql + u' ';
        c.Parametros << p.Parametros;
    } else {
        c.Sql += u"AND (CODI = ?) "_s;
        c.Parametros << f.Codigo;
    }
    if (f.Grupo) {
        c.Sql += u"AND (GRUPO = ?) ORDER BY DIA1, GRUPO"_s;
        c.Parametros << *f.Grupo;
    } else {
        // NOMBRE is part of the grouping, so a code whose name differs between groups gives
        // several rows for the same period.
        c.Sql += u"GROUP BY DIA1, DIAF, NOMBRE ORDER BY DIA1"_s;
    }
    return c;
}

ConsultaSql SumasDe(const ConsultaSql &consulta)
{
    // The whole query becomes a subquery with its question marks in the same order, so its values
    // are reused unchanged.
    return {u"SELECT SUM(C4), SUM(C5), SUM(C6), SUM(C7) FROM (%1)"_s.arg(consulta.Sql),
            consulta.Parametros};
}

} // namespace GESTTOT
