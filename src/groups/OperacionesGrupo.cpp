/*
 * Deletes, renumbers, copies and renames groups together with the rows that refer to them by
 * number. The table kReferencias drives deletion, renumbering and the search for totals, while
 * copying takes only the group row and its BZAS rows. Deletion leaves some rows behind under the
 * old number, so NumeroLibre and RenombrarGrupo ask TieneTotales before a number is used again.
 * The writing functions each open a transaction, and leaving before the commit keeps nothing.
 */
#include "OperacionesGrupo.h"

#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::Literals::StringLiterals;

namespace OperacionesGrupo {
namespace {

constexpr int kMsgNumeroConTotales = 10778;

// One place where a group number is stored. A table added to kReferencias is renumbered without
// further code; borrado decides what deletion does to it, and totales whether its rows block the
// reuse of a number.
struct Referencia
{
    const char16_t *tabla;
    const char16_t *campo;
    // What goes with the group: everything (Todo), only the totals not yet
    // filed in a period (Bandeja, LINK 0), or nothing (kept as history).
    enum Borrado { Nada, Bandeja, Todo } borrado;
    bool totales; // one of the six totals tables
};

// Every row that names a group by its number.
constexpr Referencia kReferencias[] = {
    {u"BZAS", u"SUGPO", Referencia::Todo, false},
    {u"Sesiones", u"CODGPO", Referencia::Todo, false},
    {u"Cross", u"Grupo", Referencia::Todo, false},
    {u"OFERTAS", u"GRUPO", Referencia::Todo, false},
    {u"PEDI_CAB", u"GRUPO", Referencia::Nada, false},
    {u"INVE_CAB", u"GRUPO", Referencia::Nada, false},
    {u"TOTPLU", u"GRUPO", Referencia::Bandeja, true},
    {u"TOTGRT", u"GRUPO", Referencia::Bandeja, true},
    {u"TOTOPE", u"GRUPO", Referencia::Bandeja, true},
    {u"TOTDEP", u"GRUPO", Referencia::Bandeja, true},
    {u"TOTHOR", u"GRUPO", Referencia::Bandeja, true},
    {u"TOTOPHOR", u"GRUPO", Referencia::Bandeja, true},
};

// Table and column names cannot be bound as SQL parameters, so they are put into the statement
// text; the names come from the constants above, and the group number is always bound.
QString nombre(const char16_t *s)
{
    return QString::fromUtf16(s);
}

bool existeGrupo(BaseDatos &Db, int Codigo)
{
    Recordset rs = Db.OpenRecordset(u"SELECT 1 FROM GRUPOS WHERE CODGPO = ?"_s, {Codigo});
    return !rs.Eof();
}

} // namespace

// Returns false, with nothing changed, when no group has the number.
bool BorrarGrupo(BaseDatos &Db, int Codigo)
{
    Transaccion t;
    Recordset rs = Db.OpenRecordset(u"GRUPOS"_s);
    rs.setIndex(u"CODGPO"_s);
    rs.Seek(u"=", Codigo);
    if (rs.NoMatch())
        return false;
    rs.Delete();
    rs.Close();
    // Rows marked Nada and totals with a LINK other than 0 keep the deleted group's number.
    for (const Referencia &r : kReferencias) {
        if (r.borrado == Referencia::Todo)
            Db.Execute(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(nombre(r.tabla), nombre(r.campo)),
                       {Codigo});
        else if (r.borrado == Referencia::Bandeja)
            Db.Execute(
                u"DELETE FROM %1 WHERE %2 = ? AND LINK = 0"_s.arg(nombre(r.tabla), nombre(r.campo)),
                {Codigo});
    }
    t.CommitTrans();
    return true;
}

// Totals count whatever their LINK, so those already filed in a period also keep a number from
// being free.
bool TieneTotales(BaseDatos &Db, int Codigo)
{
    for (const Referencia &r : kReferencias) {
        if (!r.totales)
            continue;
        Recordset rs = Db.OpenRecordset(
            u"SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(nombre(r.tabla), nombre(r.campo)),
            {Codigo});
        if (!rs.Eof())
            return true;
    }
    return false;
}

int NumeroLibre(BaseDatos &Db)
{
    Recordset rs = Db.OpenRecordset(u"SELECT MAX(CODGPO) FROM GRUPOS"_s);
    // MAX over an empty table still yields one row, holding null, which toInt reads as 0, so the
    // first number is 1. With 7 the highest group and totals left under 8, the loop ends at 9.
    // Gaps below the highest number are not filled.
    int n = rs.Eof() ? 1 : rs.Fields(0).Value().toInt() + 1;
    rs.Close();
    while (TieneTotales(Db, n))
        ++n;
    return n;
}

QString AvisoNumeroConTotales(int Codigo)
{
    QString t = GLOB740::CargaTexto(kMsgNumeroConTotales);
    Utiles::Reemplaza(u"#"_s, QString::number(Codigo), t);
    return t;
}

// GRUPOS is not among the references: the caller changes that row itself. Rows that deletion would
// keep as history do follow the new number.
void RenumerarGrupo(BaseDatos &Db, int Viejo, int Nuevo)
{
    Transaccion t;
    // %2 stands twice in the text but the values are bound in order, so the new number comes
    // before the old one.
    for (const Referencia &r : kReferencias)
        Db.Execute(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(nombre(r.tabla), nombre(r.campo)),
                   {Nuevo, Viejo});
    t.CommitTrans();
}

Copia CopiarGrupo(BaseDatos &Db, int Seccion, int Origen)
{
    Copia c;
    Transaccion t;
    Recordset grupos = Db.OpenRecordset(u"GRUPOS"_s);
    grupos.setIndex(u"CODGPO"_s);
    if (grupos.Eof())
        return c;
    const int nuevo = NumeroLibre(Db);
    grupos.Seek(u"=", Origen);
    if (grupos.NoMatch())
        return c;
    c.codigo = nuevo;
    c.tipo = grupos[u"tipo"].toInt();
    c.nombre = GLOB740::CargaTexto(10766);
    Utiles::Reemplaza(u"#"_s, grupos[u"NOMGPO"].toString(), c.nombre);
    // The number 10000 would not fit the four digits of a group key. Number, kind and name are
    // already in the result, so the caller receives them along with this state, and nothing has
    // been written.
    if (nuevo > NodosArbol::MaximoNumero(NodosArbol::GrupoBalanzas)) {
        c.estado = Copia::FueraDeRango;
        return c;
    }

    // A clone writes the copy while the source stays current on the first.
    Recordset copia = grupos.Clone();
    copia.AddNew();
    // The copy brings the source's section, number and name along; the three assignments below
    // must come after it, or the new row would repeat the source's number.
    NodosArbol::CopiarCampos(copia, grupos);
    copia[u"seccion"] = Seccion;
    copia[u"CODGPO"] = nuevo;
    copia[u"NOMGPO"] = c.nombre;
    copia.Update();
    copia.Close();
    grupos.Close();

    Recordset bzas = Db.OpenRecordset(u"BZAS"_s);
    // Selecting every column keeps the table's own field order, which CopiarCampos needs because
    // it pairs fields by position.
    Recordset origen =
        Db.OpenRecordset(u"SELECT * FROM BZAS WHERE SUGPO = ? ORDER BY NMBZA"_s, {Origen});
    for (; !origen.Eof(); origen.MoveNext()) {
        bzas.AddNew();
        NodosArbol::CopiarCampos(bzas, origen);
        bzas[u"SUGPO"] = nuevo;
        bzas.Update();
    }
    origen.Close();
    bzas.Close();
    t.CommitTrans();
    c.estado = Copia::Hecha;
    return c;
}

// Refuses a number that has leftover totals with a notice in aviso; otherwise RenombrarFila stores
// the label and calls RenumerarGrupo in the same transaction.
NodosArbol::Renombre RenombrarGrupo(BaseDatos &Db, int Codigo, const NodosArbol::Etiqueta &e)
{
    const NodosArbol::FilaNodo fila{.tipo = NodosArbol::GrupoBalanzas,
                                    .tabla = u"GRUPOS"_s,
                                    .indice = u"CODGPO"_s,
                                    .clave = {Codigo},
                                    .campoNumero = u"CODGPO"_s,
                                    .campoNombre = u"NOMGPO"_s};
    // Totals still filed under a deleted group's number would become the
    // renumbered group's. A number another group holds is refused by the
    // table itself.
    try {
        // A number held by an existing group skips this notice, since its totals belong to that
        // group. The try is needed because these lookups run before RenombrarFila, which catches
        // only its own errors.
        if (e.numero && *e.numero != Codigo && !existeGrupo(Db, *e.numero) &&
            TieneTotales(Db, *e.numero)) {
            NodosArbol::Renombre r;
            r.aviso = AvisoNumeroConTotales(*e.numero);
            return r;
        }
    } catch (const ErrorBD &error) {
        NodosArbol::Renombre r;
        r.error = error;
        return r;
    }
    return NodosArbol::RenombrarFila(Db, fila, e, &RenumerarGrupo);
}

} // namespace OperacionesGrupo
