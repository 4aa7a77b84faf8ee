/*
 * Maps each total kind to its table and column names, and does the arithmetic on the counters CON,
 * PES, IMP and SCO, either row by row through recordsets or for whole periods in SQL. The lookups
 * give an empty string for an unknown kind, which BorrarTotales tests before building its SQL.
 * AcumularTotales runs fusionar once per table inside one transaction; the sign passes through
 * Factor, so adding and taking back share the same statement.
 */
#include "Totales.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "db/DBEngine.h"

#include <array>

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

// Names of one total kind; the initialisers below are positional, so the order of the fields
// matters.
struct Clase
{
    const char16_t *tabla;
    const char16_t *consulta;
    const char16_t *codigo;
    const char16_t *sufijo;
};

constexpr int kPrimera = 16;
constexpr int kPorHoras = 21;
// Indexed by kind minus 16, so the order is fixed: kind 19 reads entry 3, TOTDEP.
constexpr std::array<Clase, 6> kClases{{
    {u"TOTPLU", u"QNTPLU", u"01", u"PLU"},
    {u"TOTGRT", u"QNTGRT", u"02", u"GRT"},
    {u"TOTOPE", u"QNTOPE", u"03", u"OPE"},
    {u"TOTDEP", u"QNTDEP", u"04", u"DEP"},
    {u"TOTHOR", u"QNTHOR", u"06", u"HOR"},
    {u"TOTOPHOR", u"QNTOPH", u"07", u"OPH"},
}};

const Clase *clase(int Tipo)
{
    if (Tipo < kPrimera || Tipo > kPorHoras)
        return nullptr;
    return &kClases[std::size_t(Tipo - kPrimera)];
}

// miembro selects the field of Clase to read. An unknown kind gives an empty string without the
// prefix, so callers can test for it with isEmpty.
QString campo(int Tipo, const char16_t *Clase::*miembro, const QString &prefijo = {})
{
    const Clase *c = clase(Tipo);
    return c ? prefijo + QString::fromUtf16(c->*miembro) : QString();
}

const char16_t *const kContadores[] = {u"CON", u"PES", u"IMP", u"SCO"};

// A counter times the factor; Null stays Null. Whole numbers stay whole.
QVariant multiplicar(const QVariant &v, int factor)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toDouble() * factor;
    return v.toLongLong() * factor;
}

QVariant sumar(const QVariant &a, const QVariant &b)
{
    // A Null addend makes the sum Null even when a has a value, the same result as the SQL in
    // fusionar, where only the destination side has coalesce.
    if (b.isNull())
        return {};
    const QVariant x = a.isNull() ? QVariant(qint64(0)) : a;
    const auto real = [](const QVariant &v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    };
    // One real operand makes the sum real: 5 and 2.5 give 7.5. Two whole ones stay in 64-bit
    // integers and lose no digits.
    if (real(x) || real(b))
        return x.toDouble() + b.toDouble();
    return x.toLongLong() + b.toLongLong();
}

int comparar(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// One table's merge in one statement: the source rows go into the
// destination period, added where the key is there already. The key is
// the table's unique index Cols.
void fusionar(
    BaseDatos &db, const QString &tabla, bool conHora, qint32 destino, qint32 origen, int factor)
{
    const QString clave = conHora ? u"GRUPO, CODI, HORA"_s : u"GRUPO, CODI"_s;
    // excluded holds the row that was about to be inserted, its factor already applied. With
    // factor -1, a source CON of 3 turns a destination CON of 10 into 7, or is inserted as -3 when
    // the key is new.
    const QString sql =
        u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?, %2, CON * ?, PES * ?, IMP * ?, "
        "SCO * ? FROM %1 WHERE LINK = ? ON CONFLICT (LINK, %2) DO UPDATE SET "
        "CON = coalesce(CON, 0) + excluded.CON, PES = coalesce(PES, 0) + excluded.PES, "
        "IMP = coalesce(IMP, 0) + excluded.IMP, SCO = coalesce(SCO, 0) + excluded.SCO"_s.arg(tabla,
                                                                                             clave);
    // The values follow the question marks: destination first, source last.
    db.Execute(sql, {destino, factor, factor, factor, factor, origen});
}

BaseDatos base()
{
    return DBEngine::OpenDatabase(GLOB740::RutaBD);
}

} // namespace

QString TablaTotal(int Tipo)
{
    return campo(Tipo, &Clase::tabla);
}

QString ConsultaTotal(int Tipo)
{
    return campo(Tipo, &Clase::consulta);
}

QString CodigoTotal(int Tipo)
{
    return campo(Tipo, &Clase::codigo);
}

QString ColumnaDesde(int Tipo)
{
    return campo(Tipo, &Clase::sufijo, u"DD_"_s);
}

QString ColumnaHasta(int Tipo)
{
    return campo(Tipo, &Clase::sufijo, u"HT_"_s);
}

QString ColumnaSesion(int Tipo)
{
    return campo(Tipo, &Clase::sufijo, u"SS_"_s);
}

int Factor(const QVariant &Signo)
{
    return Signo.typeId() == QMetaType::Bool && Signo.toBool() ? -1 : 1;
}

void SumarContadores(Recordset &Destino,
                     const Recordset &Origen,
                     int Reemplazar,
                     const QVariant &Signo)
{
    const int f = Factor(Signo);
    for (const char16_t *c : kContadores) {
        const QStringView n(c);
        // With Signo true, a source 4 against a destination 10 writes 6, or -4 when Reemplazar is
        // set.
        const QVariant v = multiplicar(Origen[n].Value(), f);
        Destino[n] = Reemplazar != 0 ? v : sumar(Destino[n].Value(), v);
    }
}

int MismaClave(const Recordset &Rs1, const Recordset &Rs2)
{
    const int g = comparar(Rs1[u"GRUPO"].toLongLong(), Rs2[u"GRUPO"].toLongLong());
    return g != 0 ? g : comparar(Rs1[u"CODI"].toLongLong(), Rs2[u"CODI"].toLongLong());
}

int MismaClaveHora(const Recordset &Rs1, const Recordset &Rs2)
{
    const int c = MismaClave(Rs1, Rs2);
    return c != 0 ? c : comparar(Rs1[u"HORA"].toLongLong(), Rs2[u"HORA"].toLongLong());
}

void CopiarClave(Recordset &Rs, int Grupo, qint32 Codigo, qint32 Link)
{
    Rs[u"LINK"] = Link;
    Rs[u"GRUPO"] = Grupo;
    Rs[u"CODI"] = Codigo;
}

void CopiarClaveHora(Recordset &Rs, int Grupo, int Codigo, int Hora, qint32 Link)
{
    CopiarClave(Rs, Grupo, Codigo, Link);
    Rs[u"HORA"] = Hora;
}

void AcumularTotales(qint32 LinkDestino, qint32 LinkOrigen, bool &Ok, const QVariant &Signo)
{
    Ok = false;
    BaseDatos db = base();
    Transaccion t;
    // TOTOPHOR is left out of the loop even if the range reaches 21, because the call below merges
    // it and a second pass would count its rows twice.
    for (int k = GLOB740::PrimerRx; k <= GLOB740::UltimoRx; ++k)
        if (k != kPorHoras && clase(k))
            fusionar(db, TablaTotal(k), false, LinkDestino, LinkOrigen, Factor(Signo));
    // TOTOPHOR is merged whatever the language: its rows exist in every file.
    bool porHoras = false;
    AcumularPorHoras(LinkDestino, LinkOrigen, porHoras, Signo);
    t.CommitTrans();
    Ok = porHoras;
}

void AcumularPorHoras(qint32 LinkDestino, qint32 LinkOrigen, bool &Ok, const QVariant &Signo)
{
    Ok = false;
    BaseDatos db = base();
    fusionar(db, TablaTotal(kPorHoras), true, LinkDestino, LinkOrigen, Factor(Signo));
    Ok = true;
}

void BorrarTotales(qint32 Link, int Grupo, int Tipo)
{
    const QString tabla = TablaTotal(Tipo);
    if (tabla.isEmpty())
        return;
    BaseDatos db = base();
    Transaccion t;
    db.Execute(u"DELETE FROM %1 WHERE GRUPO = ? AND LINK = ?"_s.arg(tabla), {Grupo, Link});
    // Only the inbox has its interval in Sesiones. AnotarSesion fills the end in again when the
    // next totals of the kind arrive.
    if (Link == 0)
        db.Execute(u"UPDATE Sesiones SET %1 = PZERO, %2 = NULL WHERE CODGPO = ?"_s.arg(
                       ColumnaDesde(Tipo), ColumnaHasta(Tipo)),
                   {Grupo});
    t.CommitTrans();
}

FiltroTotales AbrirTotalesPeriodo(qint32 Valor, bool PorPeriodo)
{
    if (PorPeriodo)
        return {u"(LINK = ?)"_s, {Valor}};
    // LINK > 0 leaves out the inbox, whose rows belong to no period yet.
    return {u"(LINK > 0) AND (CODI = ?)"_s, {Valor}};
}

} // namespace GESTTOT
