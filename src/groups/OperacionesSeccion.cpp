/*
 * Creates, renames, renumbers, copies and deletes section and department rows, and builds the
 * warnings that precede a deletion. New section and department numbers come from siguiente. A
 * rename hands a description of the row to NodosArbol::RenombrarFila, with the function that
 * carries a new number into dependent rows; copying and deleting groups is left to
 * OperacionesGrupo. Work across several tables opens a Transaccion first and calls CommitTrans
 * after the last write, so an early return leaves without committing.
 */
#include "OperacionesSeccion.h"

#include "OperacionesGrupo.h"

#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every row that names a section by its number, apart from SECCS itself and
// the totals (their views take the section from the group).
constexpr std::pair<const char16_t *, const char16_t *> kReferenciasSeccion[] = {
    {u"DEPTS", u"SECCION"},
    {u"PLUSES", u"SECCION"},
    {u"GRUPOS", u"SECCION"},
    {u"Cross", u"Secc"},
    {u"OFERTAS", u"SECCION"},
    {u"ALBA_LIN", u"SECCION"},
    {u"PEDI_LIN", u"SECCION"},
    {u"INVE_LIN", u"SECCION"},
};

// The first column of every row a statement gives, as numbers.
QList<qint32> numeros(BaseDatos &Db, const QString &sql, const QVariantList &parametros)
{
    // Reads the whole result before returning, so callers can change or delete the very rows the
    // query selected without walking an open recordset.
    QList<qint32> l;
    Recordset rs = Db.OpenRecordset(sql, parametros);
    for (; !rs.Eof(); rs.MoveNext())
        l << rs.Fields(0).toInt();
    return l;
}

// A warning line: a line feed, the text and the count after a blank; nothing
// for a count of 0.
void lineaAviso(QString &aviso, int texto, qint32 n)
{
    if (n > 0)
        aviso += u"\n"_s + GLOB740::CargaTexto(texto) + u" "_s + QString::number(n);
}

// SECCS in number order, on the row of that number when there is one.
Recordset buscarSeccion(BaseDatos &Db, int numero)
{
    Recordset rs = Db.OpenRecordset(u"SECCS"_s);
    rs.setIndex(u"NMSECC"_s);
    rs.Seek(u"=", numero);
    return rs;
}

// The next number after the last row of a recordset in number order, or 1.
int siguiente(Recordset &rs, QStringView campo)
{
    // The recordset must be in ascending number order. Stored numbers 1, 2 and 7 give 8, the gap
    // staying unused. MoveLast leaves the caller's recordset on its last row, so anything wanted
    // from the current row has to be read before.
    if (rs.Eof())
        return 1;
    rs.MoveLast();
    return rs[campo].toInt() + 1;
}

} // namespace

namespace OperacionesSeccion {

Alta NuevaSeccion(BaseDatos &Db)
{
    Alta a;
    Recordset rs = Db.OpenRecordset(u"SECCS"_s);
    rs.setIndex(u"NMSECC"_s);
    a.numero = siguiente(rs, u"NMSECC");
    a.nombre = GLOB740::CargaTexto(10765);
    // A refusal returns the would-be number and the name with hecha still false, before any row is
    // added.
    if (a.numero > NodosArbol::MaximoNumero(NodosArbol::Seccion))
        return a;
    rs.AddNew();
    rs[u"NMSECC"] = a.numero;
    rs[u"NOMSEC"] = a.nombre;
    rs.Update();
    a.hecha = true;
    return a;
}

NodosArbol::Renombre RenombrarSeccion(BaseDatos &Db, int Seccion, const NodosArbol::Etiqueta &e)
{
    const NodosArbol::FilaNodo fila{.tipo = NodosArbol::Seccion,
                                    .tabla = u"SECCS"_s,
                                    .indice = u"NMSECC"_s,
                                    .clave = {Seccion},
                                    .campoNumero = u"NMSECC"_s,
                                    .campoNombre = u"NOMSEC"_s};
    return NodosArbol::RenombrarFila(Db, fila, e, &RenumerarSeccion);
}

void RenumerarSeccion(BaseDatos &Db, int Viejo, int Nuevo)
{
    Transaccion t;
    // Each pair becomes one statement, for DEPTS "UPDATE DEPTS SET SECCION = ? WHERE SECCION = ?".
    // The numbers are bound, the new one first. SECCS itself is not written here, and a table
    // missing from the list would keep the old number.
    for (const auto &[tabla, campo] : kReferenciasSeccion)
        Db.Execute(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(QString::fromUtf16(tabla),
                                                              QString::fromUtf16(campo)),
                   {Nuevo, Viejo});
    t.CommitTrans();
}

// Writes the section row, then departments, PLUs and groups. estado becomes Hecha only after the
// commit, and callers must check it before using the lists: when a group runs out of range, deptos
// and grupos may already name nodes that were not committed.
CopiaSeccion
CopiarSeccion(BaseDatos &Db, int Origen, bool Deptos, bool Grupos, const Avance &avance)
{
    CopiaSeccion c;
    Transaccion t;
    Recordset secc = buscarSeccion(Db, Origen);
    if (secc.NoMatch())
        return c;
    c.nombre = GLOB740::CargaTexto(10766);
    // The source's name is taken while the recordset still stands on its row; siguiente then moves
    // to the last one.
    Utiles::Reemplaza(u"#"_s, secc[u"NOMSEC"].toString(), c.nombre);
    c.numero = siguiente(secc, u"NMSECC");
    if (c.numero > NodosArbol::MaximoNumero(NodosArbol::Seccion)) {
        c.estado = CopiaSeccion::FueraDeRango;
        c.tipoFuera = NodosArbol::Seccion;
        return c;
    }
    secc.AddNew();
    secc[u"NMSECC"] = c.numero;
    secc[u"NOMSEC"] = c.nombre;
    secc.Update();
    secc.Close();

    if (Deptos) {
        Recordset deptos = Db.OpenRecordset(u"DEPTS"_s);
        Recordset origen =
            Db.OpenRecordset(u"SELECT * FROM DEPTS WHERE SECCION = ? ORDER BY NUMDEP"_s, {Origen});
        for (; !origen.Eof(); origen.MoveNext()) {
            deptos.AddNew();
            NodosArbol::CopiarCampos(deptos, origen);
            // Set after CopiarCampos so that the new section's number is the one stored; NUMDEP
            // stays as in the source, since departments are numbered per section.
            deptos[u"SECCION"] = c.numero;
            deptos.Update();
            c.deptos << NodoCopiado{origen[u"NUMDEP"].toInt(), origen[u"NomDep"].toString(), 0};
        }
        origen.Close();
        deptos.Close();

        const QString plusOrigen = u"SELECT * FROM PLUSES WHERE SECCION = ?"_s;
        const qint32 total = GLOB740::ContarRegistros(Db, plusOrigen, {Origen});
        Recordset plus = Db.OpenRecordset(u"PLUSES"_s);
        origen = Db.OpenRecordset(plusOrigen + u" ORDER BY CODPLU"_s, {Origen});
        qint32 hechos = 0;
        for (; !origen.Eof(); origen.MoveNext()) {
            plus.AddNew();
            NodosArbol::CopiarCampos(plus, origen);
            plus[u"SECCION"] = c.numero;
            plus.Update();
            ++hechos;
            // The count uses the same condition as the loop's query, so total is at least 1
            // whenever this runs. Three PLUs report 33, 66 and 100. The 64-bit product keeps
            // hechos * 100 from overflowing above 21,474,836 rows.
            if (avance)
                avance(int(qint64(hechos) * 100 / total));
        }
        origen.Close();
        plus.Close();
    }

    if (Grupos) {
        // The source's group numbers are fixed before the first copy adds a row to GRUPOS.
        const QList<qint32> grupos =
            numeros(Db, u"SELECT CODGPO FROM GRUPOS WHERE SECCION = ? ORDER BY CODGPO"_s, {Origen});
        for (qint32 g : grupos) {
            const OperacionesGrupo::Copia cg = OperacionesGrupo::CopiarGrupo(Db, c.numero, g);
            // One group without a usable number gives up the whole copy: returning here skips
            // CommitTrans, so the new section, its departments and the groups copied so far are
            // dropped too.
            if (cg.estado == OperacionesGrupo::Copia::FueraDeRango) {
                c.estado = CopiaSeccion::FueraDeRango;
                c.tipoFuera = NodosArbol::GrupoBalanzas;
                return c;
            }
            if (cg.estado == OperacionesGrupo::Copia::Hecha)
                c.grupos << NodoCopiado{cg.codigo, cg.nombre, cg.tipo};
        }
    }
    t.CommitTrans();
    c.estado = CopiaSeccion::Hecha;
    return c;
}

QString AvisoBorrarSeccion(BaseDatos &Db, int Seccion)
{
    QString aviso = GLOB740::CargaTexto(10291);
    // With 12 PLUs, no departments and 2 groups the warning gets two extra lines, because
    // lineaAviso leaves out a count of 0.
    lineaAviso(
        aviso,
        10297,
        GLOB740::ContarRegistros(Db, u"SELECT * FROM PLUSES WHERE SECCION = ?"_s, {Seccion}));
    lineaAviso(aviso,
               10298,
               GLOB740::ContarRegistros(Db, u"SELECT * FROM DEPTS WHERE SECCION = ?"_s, {Seccion}));
    lineaAviso(
        aviso,
        10764,
        GLOB740::ContarRegistros(Db, u"SELECT * FROM GRUPOS WHERE SECCION = ?"_s, {Seccion}));
    return aviso;
}

bool BorrarSeccion(BaseDatos &Db, int Seccion)
{
    Transaccion t;
    Recordset rs = buscarSeccion(Db, Seccion);
    if (rs.NoMatch())
        return false;
    rs.Delete();
    rs.Close();
    // BorrarGrupo's own transaction is a savepoint inside this one, so groups already deleted come
    // back if a later statement fails.
    for (qint32 g : numeros(Db, u"SELECT CODGPO FROM GRUPOS WHERE SECCION = ?"_s, {Seccion}))
        OperacionesGrupo::BorrarGrupo(Db, g);
    // The PLUs' stock counters go with them by the schema's cascade.
    for (const QString &sql : {u"DELETE FROM Cross WHERE Secc = ?"_s,
                               u"DELETE FROM OFERTAS WHERE SECCION = ?"_s,
                               u"DELETE FROM PLUSES WHERE SECCION = ?"_s,
                               u"DELETE FROM DEPTS WHERE SECCION = ?"_s})
        Db.Execute(sql, {Seccion});
    t.CommitTrans();
    return true;
}

} // namespace OperacionesSeccion

namespace OperacionesDepto {

namespace {

QList<qint32> plusDepto(BaseDatos &Db, int Seccion, int Depto)
{
    return numeros(Db,
                   u"SELECT CODPLU FROM PLUSES WHERE SECCION = ? AND DEPTO = ? ORDER BY CODPLU"_s,
                   {Seccion, Depto});
}

} // namespace

OperacionesSeccion::Alta NuevoDepto(BaseDatos &Db, int Seccion)
{
    OperacionesSeccion::Alta a;
    Recordset rs =
        Db.OpenRecordset(u"SELECT * FROM DEPTS WHERE SECCION = ? ORDER BY NUMDEP"_s, {Seccion});
    // The query holds just this section's rows in NUMDEP order, so the last one is its highest
    // department: with 1 and 4 stored, the new one is 5.
    a.numero = siguiente(rs, u"NUMDEP");
    rs.Close();
    a.nombre = GLOB740::CargaTexto(10768);
    if (a.numero > NodosArbol::MaximoNumero(NodosArbol::Departamento))
        return a;
    Recordset deptos = Db.OpenRecordset(u"DEPTS"_s);
    deptos.AddNew();
    deptos[u"SECCION"] = Seccion;
    deptos[u"NUMDEP"] = a.numero;
    deptos[u"NomDep"] = a.nombre;
    deptos.Update();
    a.hecha = true;
    return a;
}

NodosArbol::Renombre
RenombrarDepto(BaseDatos &Db, int Seccion, int Depto, const NodosArbol::Etiqueta &e)
{
    const NodosArbol::FilaNodo fila{.tipo = NodosArbol::Departamento,
                                    .tabla = u"DEPTS"_s,
                                    .indice = u"PrimaryKey"_s,
                                    .clave = {Seccion, Depto},
                                    .campoNumero = u"NUMDEP"_s,
                                    .campoNombre = u"NomDep"_s};
    // The callback receives only the old and new numbers, so the lambda captures the section, the
    // other half of the department's key.
    return NodosArbol::RenombrarFila(Db, fila, e, [Seccion](BaseDatos &db, int viejo, int nuevo) {
        RenumerarDepto(db, Seccion, viejo, nuevo);
    });
}

void RenumerarDepto(BaseDatos &Db, int Seccion, int Viejo, int Nuevo)
{
    Transaccion t;
    // Listed before the update, because afterwards these PLUs can no longer be found under Viejo.
    const QList<qint32> plus = plusDepto(Db, Seccion, Viejo);
    Db.Execute(u"UPDATE PLUSES SET DEPTO = ? WHERE SECCION = ? AND DEPTO = ?"_s,
               {Nuevo, Seccion, Viejo});
    for (qint32 plu : plus)
        GLOB740::MarcarCross(Seccion, plu, false);
    t.CommitTrans();
    // Called once for the section after the commit, not per PLU; a department without PLUs skips
    // it.
    if (!plus.isEmpty())
        GLOB740::AnotarSeccion(Seccion);
}

QString AvisoBorrarDepto(BaseDatos &Db, int Seccion, int Depto)
{
    QString aviso = GLOB740::CargaTexto(10296);
    lineaAviso(aviso,
               10297,
               GLOB740::ContarRegistros(Db,
                                        u"SELECT * FROM PLUSES WHERE SECCION = ? AND DEPTO = ?"_s,
                                        {Seccion, Depto}));
    return aviso;
}

bool BorrarDepto(BaseDatos &Db, int Seccion, int Depto)
{
    Transaccion t;
    Recordset rs = Db.OpenRecordset(u"DEPTS"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", Seccion, Depto);
    if (rs.NoMatch())
        return false;
    rs.Delete();
    rs.Close();
    // The devices keep a PLU until they are told to delete it.
    const QList<qint32> plus = plusDepto(Db, Seccion, Depto);
    // Marking comes before the DELETE, in the same transaction, so marks and deletion stand or
    // fall together. The true asks for a deletion, where RenumerarDepto passes false for a change.
    for (qint32 plu : plus)
        GLOB740::MarcarCross(Seccion, plu, true);
    Db.Execute(u"DELETE FROM PLUSES WHERE SECCION = ? AND DEPTO = ?"_s, {Seccion, Depto});
    t.CommitTrans();
    if (!plus.isEmpty())
        GLOB740::AnotarSeccion(Seccion);
    return true;
}

} // namespace OperacionesDepto
