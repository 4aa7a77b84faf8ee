/*
 * Validates hand-typed totals and stores them with their period. LeerEntrada turns texts into an
 * entry, EntradasPendientes keeps the entries by total kind, and FechasPeriodo settles the dates.
 * GrabarPeriodo then writes everything in one transaction, either into a new period or through
 * cambiarPeriodo, which undoes and reapplies the period's accumulations around the change.
 * Quantities stay in the units typed until GrabarEntradas scales them. The functions at the end
 * read the groups, operators, departments and PLUs to choose from.
 */
#include "EdicionPeriodo.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Textos.h"
#include "Glob740Varios.h"
#include "Periodos.h"
#include "Totales.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

// The kinds must stay consecutive: loops run from kPrimera to kOperadorHora, and a kind's list is
// found at its number minus kPrimera, so 16 is index 0 and 21 is index 5.
constexpr int kPrimera = 16;
constexpr int kPlu = 16;
constexpr int kGranTotal = 17;
constexpr int kOperador = 18;
constexpr int kDepartamento = 19;
constexpr int kHora = 20;
constexpr int kOperadorHora = 21;

BaseDatos base()
{
    return DBEngine::OpenDatabase(GLOB740::RutaBD);
}

// The text of a list entry up to its first blank.
QString codigoDeEntrada(const QString &texto)
{
    // "0012  ANA" gives "0012"; a text without a blank is returned whole.
    const qsizetype blanco = texto.indexOf(u' ');
    return blanco < 0 ? texto : texto.left(blanco);
}

// An hour of the day typed as a whole number, or none.
std::optional<int> leerHora(const QString &texto)
{
    bool ok = false;
    const int h = texto.trimmed().toInt(&ok);
    // Blank text, "7.5" and "24" all give none; "07" gives 7.
    if (!ok || h < 0 || h > 23)
        return std::nullopt;
    return h;
}

// A typed quantity in the stored unit, rounded to a whole number as the
// engine rounds a value written into a whole-number column.
qint64 entero(double valor)
{
    return qint64(Conversiones::RedondeoBancario(valor));
}

// The containing period of kind Tipo (2 to 4) the period from Desde to
// Hasta is accumulated into, when it lies wholly in one and is not of that
// kind itself.
bool cabeEn(int Tipo, int TipoPeriodo, const QDateTime &Desde, const QDateTime &Hasta)
{
    if (TipoPeriodo == Tipo)
        return false;
    // Each end is widened on its own to the period of kind Tipo around it, and the two results
    // must match. From 29 January to 4 February the months differ, so the answer is false for kind
    // 3, but the year is the same, so it is true for kind 4.
    QDateTime d1 = Desde, h1, d2 = Hasta, h2;
    LimitesPeriodo(Tipo, d1, h1);
    LimitesPeriodo(Tipo, d2, h2);
    return d1 == d2 && h1 == h2;
}

// What COLUMNA records about a period before it is changed; cambiarPeriodo checks the take-back
// against it. Index k of marcas stands for period kind k + 2.
struct EstadoPeriodo
{
    std::array<bool, 3> marcas{}; // accumulated into week, month, year
    int stock = 0;                // stkADO
};

std::optional<EstadoPeriodo> leerEstado(BaseDatos &db, qint32 Link)
{
    Recordset rs = db.OpenRecordset(
        u"SELECT ACUM2, ACUM3, ACUM4, stkADO FROM COLUMNA WHERE LINK = ?"_s, {Link});
    if (rs.Eof())
        return std::nullopt;
    EstadoPeriodo e;
    // Read by position, so the SELECT must keep ACUM2, ACUM3 and ACUM4 first and in this order.
    for (int k = 0; k < 3; ++k)
        e.marcas[std::size_t(k)] = rs.Fields(k).toBool();
    e.stock = Utiles::VarEntero(rs[u"stkADO"].Value());
    return e;
}

// Changes period Link inside the caller's transaction, taken back out of
// the periods it was accumulated into and out of stock first, and put back
// afterwards. False when a take-back or re-application did not complete.
bool cambiarPeriodo(BaseDatos &db,
                    qint32 Link,
                    int Tipo,
                    const QDateTime &Desde,
                    const QDateTime &Hasta,
                    const EntradasPendientes &Entradas)
{
    const std::optional<EstadoPeriodo> antes = leerEstado(db, Link);
    if (!antes)
        throw ErrorBD(ErrorBD::RegistroBorrado, u"COLUMNA"_s);
    bool semana = false, mes = false, anno = false;
    int stock = 0;
    // Fills the flags with what was really taken back. A difference from the stored marks means
    // some accumulation is still in place, and going on would count the period twice there.
    DesacumularTodo(Link, semana, mes, anno, stock);
    if (semana != antes->marcas[0] || mes != antes->marcas[1] || anno != antes->marcas[2])
        return false;
    // A period whose sales never reached stock stays out of it.
    if (antes->stock <= 0)
        stock = 0;

    // The dates and rows may change only between the take-back and the new accumulation, since
    // what is taken out has to be what was once put in.
    db.Execute(u"UPDATE COLUMNA SET TIPO = ?, Fecha1 = ?, FechaF = ? WHERE LINK = ?"_s,
               {Tipo, Desde, Hasta, Link});
    for (int k = kPrimera; k <= kOperadorHora; ++k)
        GrabarEntradas(k, Entradas.Lista(k), Link);

    // AcumularTodo overwrites its arguments with what it achieved, so the request is copied first
    // for the comparison below.
    const std::array<bool, 3> pedido{semana, mes, anno};
    const int stockPedido = stock;
    AcumularTodo(Link, semana, mes, anno, stock);
    const std::array<bool, 3> hecho{semana, mes, anno};
    for (int k = 2; k <= 4; ++k) {
        const auto i = std::size_t(k - 2);
        // A period that no longer lies in one period of that kind, or
        // became of that kind, is no longer accumulated into it.
        if (pedido[i] && hecho[i] != cabeEn(k, Tipo, Desde, Hasta))
            return false;
    }
    // When no stock was requested there is nothing to compare; otherwise the same value must come
    // back.
    return stockPedido == 0 || stock == stockPedido;
}

} // namespace

// Entries are kept in order and repeats are not merged, as GrabarEntradas adds them up in the
// table. A kind outside 16 to 21 is ignored.
void EntradasPendientes::Agregar(int TipoTotal, const EntradaManual &Entrada)
{
    if (TipoTotal >= kPrimera && TipoTotal <= kOperadorHora)
        m_listas[std::size_t(TipoTotal - kPrimera)].append(Entrada);
}

const QList<EntradaManual> &EntradasPendientes::Lista(int TipoTotal) const
{
    // Static, so that the reference returned for an unknown kind stays valid after the call.
    static const QList<EntradaManual> kNinguna;
    if (TipoTotal < kPrimera || TipoTotal > kOperadorHora)
        return kNinguna;
    return m_listas[std::size_t(TipoTotal - kPrimera)];
}

bool EntradasPendientes::Vacias() const
{
    return std::all_of(m_listas.begin(), m_listas.end(), [](const auto &l) { return l.isEmpty(); });
}

// Returns 0 or the number of the complaint. Entrada is assigned only at the end, so a refused
// entry leaves it as it was; an unknown kind returns 0 and does not touch it either. Signo
// multiplies all four quantities, so -1 makes the entry a deduction.
int LeerEntrada(int TipoTotal, const TextosEntrada &Textos, int Signo, EntradaManual &Entrada)
{
    if (Textos.Grupo == 0)
        return 10771;
    EntradaManual e;
    e.Grupo = Textos.Grupo;
    switch (TipoTotal) {
    // There is no code to read: Codigo stays unset and GrabarEntradas writes the group number in
    // its place.
    case kGranTotal:
        break;
    case kPlu: {
        const qint32 codigo = Conversiones::CLng(Conversiones::Val(Textos.Codigo));
        if (codigo == 0)
            return 10772;
        e.Codigo = codigo;
        break;
    }
    case kOperador:
    case kDepartamento:
        // Only an empty text is refused here; the code is the part before the first blank, as in
        // the entries OperadoresGrupo and DepartamentosSeccion build.
        if (Textos.Codigo.isEmpty())
            return TipoTotal == kOperador ? 10773 : 10774;
        e.Codigo = Conversiones::CLng(Conversiones::Val(codigoDeEntrada(Textos.Codigo)));
        break;
    case kHora: {
        const std::optional<int> h = leerHora(Textos.Codigo);
        if (!h)
            return 10775;
        e.Codigo = *h;
        break;
    }
    case kOperadorHora: {
        // For this kind the hour has its own text and Codigo carries the operator, whereas for
        // kHora the hour is typed in Codigo.
        const std::optional<int> h = leerHora(Textos.Hora);
        if (!h || Textos.Codigo.isEmpty())
            return 10776;
        e.Codigo = Conversiones::CLng(Conversiones::Val(codigoDeEntrada(Textos.Codigo)));
        e.Hora = *h;
        break;
    }
    default:
        return 0;
    }
    e.Con = Conversiones::Val(Textos.Con) * Signo;
    e.Pes = GLOB740::ValorTexto(Textos.Pes) * Signo;
    e.Imp = GLOB740::ValorTexto(Textos.Imp) * Signo;
    e.Dct = GLOB740::ValorTexto(Textos.Dct) * Signo;
    Entrada = e;
    return 0;
}

// Adds the entries to the period's rows, creating those that do not exist yet, and removes a row
// once its counters all reach zero. An unknown kind or an empty list does nothing.
void GrabarEntradas(int TipoTotal, const QList<EntradaManual> &Lista, qint32 Link)
{
    const QString tabla = TablaTotal(TipoTotal);
    if (tabla.isEmpty() || Lista.isEmpty())
        return;
    const bool conHora = TipoTotal == kOperadorHora;
    // Serves both as the column list and as the conflict target, so the table needs a unique key
    // on exactly these columns.
    const QString clave = conHora ? u"LINK, GRUPO, CODI, HORA"_s : u"LINK, GRUPO, CODI"_s;
    const QString marcas = conHora ? u"?, ?, ?, ?"_s : u"?, ?, ?"_s;
    const QString sumar =
        u"INSERT INTO %1 (%2, CON, PES, IMP, SCO) VALUES (%3, ?, ?, ?, ?) ON CONFLICT (%2) DO "
        "UPDATE SET CON = coalesce(CON, 0) + excluded.CON, PES = coalesce(PES, 0) + excluded.PES, "
        "IMP = coalesce(IMP, 0) + excluded.IMP, SCO = coalesce(SCO, 0) + excluded.SCO"_s.arg(
            tabla, clave, marcas);
    // A row with CON 3 and the other counters 0 disappears after an entry of -3; an entry made
    // only of zeros leaves no new row behind.
    const QString vaciar = u"DELETE FROM %1 WHERE LINK = ? AND GRUPO = ? AND CODI = ?%2 AND "
                           "CON = 0 AND PES = 0 AND IMP = 0 AND SCO = 0"_s.arg(
                               tabla, conHora ? u" AND HORA = ?"_s : QString());
    // With ixMonedaNativa at 1, amounts are stored in hundredths: 12.5 becomes 1250. Otherwise
    // they are stored as whole units.
    const double moneda = GLOB740::ixMonedaNativa == 1 ? 100.0 : 1.0;
    BaseDatos db = base();
    for (const EntradaManual &e : Lista) {
        // The order has to follow clave and the DELETE's conditions, with the hour last, because
        // both statements bind this same list.
        QVariantList k{Link, e.Grupo, e.Codigo.value_or(e.Grupo)};
        if (conHora)
            k << e.Hora;
        // Scaling comes before rounding, or the decimals would be lost: a weight of 1.25 is stored
        // as 1250. Dct goes into the SCO column.
        db.Execute(sumar,
                   k + QVariantList{entero(e.Con),
                                    entero(e.Pes * 1000.0),
                                    entero(e.Imp * moneda),
                                    entero(e.Dct * moneda)});
        db.Execute(vaciar, k);
    }
}

// Returns 0 with both dates set, or a complaint number with Desde and Hasta untouched. Fin is read
// only for kind 5; for the others the period follows from the start date alone.
int FechasPeriodo(
    int Tipo, const QString &Inicio, const QString &Fin, QDateTime &Desde, QDateTime &Hasta)
{
    bool ok = false;
    const QDateTime desde = Conversiones::CDate(Inicio, &ok);
    if (!ok)
        return 10334;
    QDateTime hasta = desde;
    if (Tipo == 5) {
        hasta = Conversiones::CDate(Fin, &ok);
        if (!ok)
            return 10334;
        // Equal dates are refused as well as reversed ones.
        if (!(desde < hasta))
            return 10338;
    }
    Desde = desde;
    Hasta = hasta;
    // Works on the outputs in place, widening them to the limits of the kind.
    LimitesPeriodo(Tipo, Desde, Hasta);
    return 0;
}

// Returns the period's number, or -1 when nothing was saved. A Link below 1 asks for a new period.
// Every failure leaves before CommitTrans, so a period is never kept with only part of its
// entries.
qint32 GrabarPeriodo(int Tipo,
                     const QDateTime &Desde,
                     const QDateTime &Hasta,
                     qint32 Link,
                     const EntradasPendientes &Entradas)
{
    try {
        BaseDatos db = base();
        Transaccion t;
        if (Link < 1) {
            QDateTime desde = Desde, hasta = Hasta;
            Link = NuevoPeriodo(Tipo, desde, hasta, false, QString());
            if (Link < 0) {
                Dialogos::MsgBox(GLOB740::CargaTexto(10343), Dialogos::vbCritical);
                return -1;
            }
            for (int k = kPrimera; k <= kOperadorHora; ++k)
                GrabarEntradas(k, Entradas.Lista(k), Link);
        } else if (!cambiarPeriodo(db, Link, Tipo, Desde, Hasta, Entradas)) {
            // No message is shown here; a period deleted meanwhile arrives as an ErrorBD instead
            // and is reported below.
            return -1;
        }
        t.CommitTrans();
        return Link;
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return -1;
    }
}

QList<QPair<int, QString>> Grupos()
{
    QList<QPair<int, QString>> v;
    BaseDatos db = base();
    Recordset rs = db.OpenRecordset(u"select CODGPO, NOMGPO from Grupos order by CODGPO"_s);
    for (; !rs.Eof(); rs.MoveNext())
        v.append({rs.Fields(0).toInt(), Utiles::VarTexto(rs.Fields(1).Value())});
    return v;
}

// False when the group does not exist, in which case Tipo and Seccion keep their values.
bool DatosGrupo(int Grupo, int &Tipo, int &Seccion)
{
    BaseDatos db = base();
    Recordset rs =
        db.OpenRecordset(u"SELECT TIPO, SECCION FROM GRUPOS WHERE CODGPO = ?"_s, {Grupo});
    if (rs.Eof())
        return false;
    Tipo = rs[u"TIPO"].toInt();
    Seccion = rs[u"SECCION"].toInt();
    return true;
}

// Lists the group's operators as "code  name" in the order of its columns OP01_C, OP02_C and so
// on, up to the maximum for its type. Codes of 0 or less are skipped.
QStringList OperadoresGrupo(int Grupo)
{
    QStringList v;
    BaseDatos db = base();
    Recordset g = db.OpenRecordset(u"SELECT * FROM GRUPOS WHERE CODGPO = ?"_s, {Grupo});
    if (g.Eof())
        return v;
    const int n = GLOB740::MaxOperadoresGrupo(g[u"TIPO"].toInt());
    QList<int> codigos;
    for (int i = 1; i <= n; ++i) {
        const QString columna = u"OP"_s + Utiles::PadCeros(i, 2) + u"_C"_s;
        // The table may have fewer columns than the type's maximum; reading stops at the first one
        // missing.
        if (!g.ExisteCampo(columna))
            break;
        const int c = g[columna].toInt();
        if (c > 0)
            codigos << c;
    }
    if (codigos.isEmpty())
        return v;
    // Every name in one query rather than one query per operator.
    QStringList marcas;
    QVariantList param;
    // One placeholder per code keeps the IN list and the bound values the same length.
    for (int c : codigos) {
        marcas << u"?"_s;
        param << c;
    }
    QHash<int, QString> nombres;
    Recordset o = db.OpenRecordset(
        u"SELECT CODOPE, NOMOPE FROM OPERS WHERE CODOPE IN (%1)"_s.arg(marcas.join(u',')), param);
    for (; !o.Eof(); o.MoveNext())
        nombres.insert(o[u"CODOPE"].toInt(), Utiles::VarTexto(o[u"NOMOPE"].Value()));
    // Walks the codes, not the query's rows, to keep the column order. A code with no row in OPERS
    // is still listed, with an empty name.
    for (int c : codigos)
        v << Utiles::PadCeros(c, 4) + u"  "_s + nombres.value(c);
    return v;
}

QStringList DepartamentosSeccion(int Seccion)
{
    QStringList v;
    BaseDatos db = base();
    Recordset rs = db.OpenRecordset(u"select * from DEPTS where seccion = ?"_s, {Seccion});
    // The padded number comes first and a blank follows it, so LeerEntrada can recover it:
    // department 3 starts with "03  ".
    for (; !rs.Eof(); rs.MoveNext())
        v << Utiles::PadCeros(rs[u"NUMDEP"].toInt(), 2) + u"  "_s +
                 Utiles::VarTexto(rs[u"NomDep"].Value());
    return v;
}

// Code and name are returned apart, so no text has to be cut to recover the code.
QList<QPair<qint32, QString>> PlusSeccion(int Seccion)
{
    QList<QPair<qint32, QString>> v;
    BaseDatos db = base();
    Recordset rs = db.OpenRecordset(
        u"select CODPLU, NOMPLU from PLUSES where SECCION = ? order by CODPLU"_s, {Seccion});
    for (; !rs.Eof(); rs.MoveNext())
        v.append({qint32(rs.Fields(0).toLongLong()), Utiles::VarTexto(rs.Fields(1).Value())});
    return v;
}

} // namespace GESTTOT
