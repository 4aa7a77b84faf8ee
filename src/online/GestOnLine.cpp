#include "GestOnLine.h"

#include "EstadoProceso.h"
#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace GestOnLine {

qint16 UsosEnLinea = 0;
BaseDatos BaseEnLinea;
Recordset RsTikAbier;
Recordset RsTransacs;

namespace {

constexpr qint16 kLineaMaxima = std::numeric_limits<qint16>::max();

void cerrarTodo()
{
    RsTransacs.Close();
    RsTikAbier.Close();
    BaseEnLinea.Close();
}

// A fresh start finds the store closed.
const bool g_reinicio = (EstadoProceso::registrar([] {
                             cerrarTodo();
                             UsosEnLinea = 0;
                         }),
                         true);

bool delOperador(const Recordset &rs, qint16 grupo, qint16 opera)
{
    return rs[u"grupo"].toInt() == grupo && rs[u"opera"].toInt() == opera;
}

// Every field of a line but its key: grupo, opera and linea are the
// caller's.
void copiarLinea(Recordset &destino, const Recordset &origen)
{
    for (const char16_t *c : {u"fecha", u"balan", u"tipoT", u"cdPLU", u"canti", u"preci", u"impor"})
        destino[c] = origen[c];
}

void escribirLinea(Recordset &destino, const LineaCaptura &rec)
{
    destino[u"fecha"] = rec.fecha;
    destino[u"balan"] = rec.balan;
    destino[u"tipoT"] = rec.tipoT;
    destino[u"cdPLU"] = rec.cdPLU;
    destino[u"canti"] = rec.canti;
    destino[u"preci"] = rec.preci;
    destino[u"impor"] = rec.impor;
}

qint16 siguienteLinea(int n)
{
    if (n >= kLineaMaxima)
        throw ErrorVB(ErrorVB::Desbordamiento);
    return qint16(n + 1);
}

} // namespace

void AbrirEnLinea()
{
    if (++UsosEnLinea > 1)
        return;
    try {
        BaseEnLinea = DBEngine::OpenDatabase(GLOB740::RutaBD);
        CrearTablas(BaseEnLinea);
        RsTikAbier = BaseEnLinea.OpenRecordset(u"TikAbier"_s, {}, Recordset::dbOpenTable);
        RsTikAbier.setIndex(u"key"_s);
        RsTransacs = BaseEnLinea.OpenRecordset(u"Transacs"_s, {}, Recordset::dbOpenTable);
        RsTransacs.setIndex(u"docID"_s);
        // A store still open when the process ends lets its connection go
        // before the engine's own statics are torn down.
        static const bool alSalir = (std::atexit(&cerrarTodo), true);
        Q_UNUSED(alSalir)
    } catch (...) {
        // A store that failed to open holds no use: the next capture tries
        // the opening again instead of finding a closed store counted open.
        cerrarTodo();
        UsosEnLinea = 0;
        throw;
    }
}

void CerrarEnLinea()
{
    if (UsosEnLinea <= 0)
        return;
    if (--UsosEnLinea > 0)
        return;
    cerrarTodo();
}

bool CrearTablas(BaseDatos &db)
{
    // Names in any case: a file with "TIKABIER" has the table.
    if (db.ExisteTabla(u"TikAbier"_s) && db.ExisteTabla(u"Transacs"_s) &&
        db.ExisteConsulta(u"QTKAB"_s) && db.ExisteConsulta(u"QTKCE"_s))
        return false;
    Esquema::CambioEsquema cambio(db);
    Upgrader::CrearTablasCaptura(db);
    cambio.Confirmar();
    return true;
}

qint16 UltimaLinea(qint16 grupo, qint16 opera)
{
    // The highest key of the operator in the index, asked of the engine as
    // one maximum on the key's leading fields: it probes the index once,
    // where a seek of the table recordset on (grupo, opera) would walk the
    // whole group.
    Recordset q = BaseEnLinea.OpenRecordset(
        u"SELECT max(linea) FROM TikAbier WHERE grupo = ? AND opera = ?"_s, {grupo, opera});
    return qint16(q.Fields(0).toInt());
}

void InsertarLinea(qint16 grupo, qint16 opera, const LineaCaptura &rec)
{
    // The next number and the row in one statement, the number found as in
    // UltimaLinea. Past the 16 bits of linea the number is Null, which the
    // required field refuses: nothing is written.
    try {
        BaseEnLinea.Execute(
            u"INSERT INTO TikAbier (grupo, opera, linea, fecha, balan, tipoT, cdPLU, canti, "
            "preci, impor) VALUES (?1, ?2, (SELECT CASE WHEN max(linea) >= ?10 THEN NULL ELSE "
            "coalesce(max(linea), 0) + 1 END FROM TikAbier WHERE grupo = ?1 AND opera = ?2), "
            "?3, ?4, ?5, ?6, ?7, ?8, ?9)"_s,
            {grupo,
             opera,
             rec.fecha,
             rec.balan,
             rec.tipoT,
             rec.cdPLU,
             rec.canti,
             rec.preci,
             rec.impor,
             kLineaMaxima});
    } catch (const ErrorBD &e) {
        if (e.numero() == ErrorBD::CampoRequerido)
            throw ErrorVB(ErrorVB::Desbordamiento);
        throw;
    }
}

bool AnularLinea(qint16 grupo, qint16 opera, const LineaCaptura &rec)
{
    if (rec.tipoT < 8 || rec.tipoT > 14)
        return false;
    Recordset &rs = RsTikAbier;
    rs.Seek(u">=", grupo, opera);
    // Date and scale take no part: the first equal line of that kind goes.
    for (; !rs.Eof() && delOperador(rs, grupo, opera); rs.MoveNext()) {
        if (rs[u"tipoT"].toInt() + 7 == rec.tipoT && rs[u"cdPLU"].toLongLong() == rec.cdPLU &&
            rs[u"canti"].toLongLong() == rec.canti && rs[u"preci"].toLongLong() == rec.preci &&
            rs[u"impor"].toLongLong() == rec.impor) {
            rs.Delete();
            return true;
        }
    }
    return false;
}

qint32 UltimoDocID()
{
    try {
        RsTransacs.MoveLast();
        if (RsTransacs.Eof() || RsTransacs.Bof())
            return 0;
        return qint32(RsTransacs[u"docID"].toLongLong());
    } catch (const ErrorBD &) {
        return 0;
    }
}

void CerrarTicket(qint16 grupo, qint16 opera, qint32 numTK, const LineaCaptura &rec)
{
    // The lines move one by one; a failure on any of them leaves the whole
    // ticket open.
    Transaccion t;
    const qint32 ultimo = UltimoDocID();
    if (ultimo == std::numeric_limits<qint32>::max())
        throw ErrorVB(ErrorVB::Desbordamiento);
    const qint32 doc = ultimo + 1;
    int ultima = 0;
    Recordset &ab = RsTikAbier;
    Recordset &ce = RsTransacs;
    // A new line of the ticket: what every line of it shares.
    auto nueva = [&](int linea) {
        ce.AddNew();
        ce[u"docID"] = doc;
        ce[u"linea"] = linea;
        ce[u"grupo"] = grupo;
        ce[u"opera"] = opera;
        ce[u"numTK"] = numTK;
        ce[u"tagID"] = 0;
    };
    ab.Seek(u">=", grupo, opera);
    while (!ab.Eof() && delOperador(ab, grupo, opera)) {
        // Whatever scale registered them, with the numbers they had.
        ultima = ab[u"linea"].toInt();
        nueva(ultima);
        copiarLinea(ce, ab);
        ce.Update();
        ab.Delete();
        ab.MoveNext();
    }
    nueva(siguienteLinea(ultima));
    escribirLinea(ce, rec);
    ce.Update();
    t.CommitTrans();
}

bool CierreGuardado(qint16 grupo, qint16 opera, qint32 numTK, const LineaCaptura &rec)
{
    // The index "cierres" (tipoT, fecha) finds the closes of that moment.
    Recordset q = BaseEnLinea.OpenRecordset(
        u"SELECT count(*) FROM Transacs WHERE tipoT = ? AND fecha = ? AND grupo = ? AND "
        "balan = ? AND opera = ? AND numTK = ?"_s,
        {rec.tipoT, rec.fecha, grupo, rec.balan, opera, numTK});
    return q.Fields(0).toLongLong() > 0;
}

bool ReabrirTicket(qint16 grupo, qint16 opera)
{
    if (UltimaLinea(grupo, opera) >= 1)
        return false;
    QVariant doc;
    {
        Recordset q = BaseEnLinea.OpenRecordset(
            u"SELECT max(docID) AS doc FROM Transacs WHERE grupo = ? AND opera = ?"_s,
            {grupo, opera});
        doc = q[u"doc"].Value();
    }
    if (!doc.isValid() || doc.isNull())
        return false;
    Transaccion t;
    Recordset &ce = RsTransacs;
    Recordset &ab = RsTikAbier;
    bool movido = false;
    ce.Seek(u">=", doc, 1);
    while (!ce.Eof() && ce[u"docID"].toLongLong() == doc.toLongLong()) {
        // The closing line goes; the others come back with their numbers
        // and dates.
        if (ce[u"tipoT"].toInt() != 15) {
            ab.AddNew();
            ab[u"grupo"] = grupo;
            ab[u"opera"] = opera;
            ab[u"linea"] = ce[u"linea"].Value();
            copiarLinea(ab, ce);
            ab.Update();
        }
        ce.Delete();
        ce.MoveNext();
        movido = true;
    }
    t.CommitTrans();
    return movido;
}

qint32 ContarAbiertas(qint16 grupo)
{
    Recordset q = grupo == 0 ? BaseEnLinea.OpenRecordset(u"SELECT count(*) FROM TikAbier"_s)
                             : BaseEnLinea.OpenRecordset(
                                   u"SELECT count(*) FROM TikAbier WHERE grupo = ?"_s, {grupo});
    return qint32(q.Fields(0).toLongLong());
}

void PurgarTikAbier()
{
    // Whole days: a line of any time yesterday goes, one of 00:00:00 today
    // stays.
    const QDateTime hoy(Reloj::hoy(), QTime(0, 0));
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    try {
        if (db.ExisteTabla(u"TikAbier"_s))
            db.Execute(u"DELETE FROM TikAbier WHERE fecha < ?"_s, {hoy});
    } catch (const ErrorEjecucion &) {
        // The purge never stops the start: old lines wait for the next one.
    }
    db.Close();
}

} // namespace GestOnLine
