#include "CopiarBase.h"

#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"
#include "schema/BaseFact.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;
using Esquema::citar;

namespace {

// The name the source file is attached under in the copy's statements.
const QString kOrigen = u"origen"_s;

// Rows read from the source at a time by the row-by-row copy: the layer
// keeps in memory what a query has not handed over when the connection
// writes, so the source is read in slices.
constexpr int kTramo = 1000;

struct CampoTabla
{
    QString nombre;
    QString tipo; // as declared
};

QList<CampoTabla> camposDe(BaseDatos &db, const QString &esquema, const QString &tabla)
{
    QList<CampoTabla> r;
    Recordset rs =
        db.OpenRecordset(u"SELECT name, type FROM pragma_table_info(?1, ?2)"_s, {tabla, esquema});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs[0].toString(), rs[1].toString().trimmed()});
    return r;
}

// The engine's error with the table it happened in.
ErrorBD enTabla(const ErrorBD &e, const QString &tabla)
{
    return ErrorBD(e.numero(), e.descripcion() + u" (%1)"_s.arg(tabla));
}

QString lista(const QStringList &campos)
{
    QStringList q;
    for (const QString &c : campos)
        q << citar(c);
    return q.join(u", ");
}

bool esUna(const QString &tabla, std::initializer_list<QStringView> nombres)
{
    for (QStringView n : nombres)
        if (tabla.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

CopiarBase::CopiarBase(Progreso progreso)
    : m_progreso(std::move(progreso))
{}

bool CopiarBase::EsLaBaseActual(const QString &Origen)
{
    const QString a = QFileInfo(Origen).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(GLOB740::RutaBD).canonicalFilePath();
}

void CopiarBase::progreso(const QString &tabla, int porcentaje) const
{
    if (m_progreso)
        m_progreso(tabla, porcentaje);
}

void CopiarBase::Copiar(const QString &Origen, Alcance alcance)
{
    if (EsLaBaseActual(Origen))
        throw ErrorBD(ErrorBD::OperacionNoAdmitida,
                      u"No se puede copiar la base de datos sobre sí misma."_s);
    // The invoicing tables are brought up to date first: a schema change is
    // never made inside the copy's transaction.
    if (alcance == Toda || alcance == ArtiFact)
        BaseFact(GLOB740::RutaBD).CrearTablasNuevas();
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.AdjuntarSoloLectura(Origen, kOrigen);
    m_db = &db;
    try {
        Transaccion t;
        // Relations are checked when the copy is whole: tables are filled
        // one after another, parents after some of their children.
        db.Execute(u"PRAGMA defer_foreign_keys=ON"_s);
        pasos(alcance);
        try {
            t.CommitTrans();
        } catch (const ErrorBD &) {
            // A broken relation: say which table lacks the related row.
            Esquema::comprobarRelaciones(db);
            throw;
        }
    } catch (...) {
        m_db = nullptr;
        db.Separar(kOrigen);
        throw;
    }
    m_db = nullptr;
    db.Separar(kOrigen);
}

void CopiarBase::pasos(Alcance a)
{
    const bool articulos = a == Toda || a == Articulos || a == ArtiGpos || a == ArtiFact;
    const bool grupos = a == Toda || a == ArtiGpos || a == ArtiFact;
    if (articulos) {
        CopiarSecciones();
        CopiarTabla(u"DEPTS"_s);
        // Updated in place, not emptied: emptying the table would take the
        // stock counters with it, which not every scope copies back. A
        // barcode may move from one PLU to another, so the barcodes go
        // first and come back with their rows.
        Regla plus;
        plus.modo = Modo::Sincronizar;
        plus.indice = u"PrimaryKey"_s;
        plus.previo = u"UPDATE PLUSES SET CodBarExt = NULL WHERE CodBarExt IS NOT NULL"_s;
        CopiarTabla(u"PLUSES"_s, plus);
    }
    if (a == Toda || a == ArtiGpos || a == Articulos) {
        if (a == Toda || a == ArtiGpos)
            m_db->Execute(u"delete from GRUPOS"_s);
        // Delivery notes and orders are copied back only with everything;
        // articles and groups keep the current ones.
        if (a == Toda) {
            m_db->Execute(u"delete from ALBA_CAB"_s);
            m_db->Execute(u"delete from PEDI_CAB"_s);
        }
        CopiarTabla(u"ALMACEN"_s);
        CopiarTabla(u"MovsAlm"_s);
    }
    if (grupos) {
        CrearAlmacenCero();
        CopiarGrupos();
        QuitarAlmacenCero();
        // Merging groups keeps those only this database has, with their
        // devices and sessions: only the groups the source has are replaced.
        Regla sesiones, bzas;
        if (a == ArtiFact) {
            const bool hay = !NombreEnOrigen(u"GRUPOS"_s).isEmpty();
            sesiones.borrarDonde = hay ? u"CODGPO IN (SELECT CODGPO FROM origen.GRUPOS)"_s : u"0"_s;
            bzas.borrarDonde = hay ? u"SUGPO IN (SELECT CODGPO FROM origen.GRUPOS)"_s : u"0"_s;
        }
        CopiarTabla(u"Sesiones"_s, sesiones);
        CopiarTabla(u"BZAS"_s, bzas);
    }
    if (a == Toda || a == ArtiFact)
        CopiarFacturacion();
    restoDeTablas(a);
}

void CopiarBase::restoDeTablas(Alcance a)
{
    QStringList tablas;
    {
        Recordset rs = m_db->OpenRecordset(
            u"SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE "
            "'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE"_s);
        for (; !rs.Eof(); rs.MoveNext())
            tablas << rs[0].toString();
    }
    for (const QString &t : std::as_const(tablas)) {
        if (esUna(t,
                  {u"DEPTS",
                   u"PLUSES",
                   u"ALMACEN",
                   u"MovsAlm",
                   u"SECCS",
                   u"GRUPOS",
                   u"Sesiones",
                   u"BZAS",
                   u"Version",
                   u"Versión",
                   u"Cliente",
                   u"AlbaranVentaCabecera",
                   u"AlbaranVentaDetalle",
                   u"FacturaVentaCabecera",
                   u"FacturaVentaDetalle"}))
            continue;
        bool copiar = a == Toda;
        if (esUna(t,
                  {u"COLUMNA", u"TOTDEP", u"TOTGRT", u"TOTHOR", u"TOTOPE", u"TOTOPHOR", u"TOTPLU"}))
            copiar = copiar || a == Totales;
        else if (esUna(t, {u"Cross"}))
            copiar = copiar || a == ArtiGpos;
        else if (esUna(t, {u"ETIQUETAS", u"TEXTOSETQ"}))
            copiar = copiar || a == Etiquetas;
        if (copiar)
            CopiarTabla(t);
    }
}

QString CopiarBase::NombreEnOrigen(const QString &tabla) const
{
    Recordset rs = m_db->OpenRecordset(u"SELECT name FROM origen.sqlite_schema WHERE type = "
                                       "'table' AND name = ?1 COLLATE NOCASE"_s,
                                       {tabla});
    return rs.Eof() ? QString() : rs[0].toString();
}

void CopiarBase::CopiarSecciones()
{
    Regla r;
    r.modo = Modo::Fusionar;
    r.indice = u"NMSECC"_s;
    CopiarTabla(u"SECCS"_s, r);
}

void CopiarBase::CopiarGrupos()
{
    Regla r;
    r.modo = Modo::Fusionar;
    r.indice = u"CODGPO"_s;
    CopiarTabla(u"GRUPOS"_s, r);
}

void CopiarBase::CopiarFacturacion()
{
    // The detail rows go with their headers (cascading relations).
    m_db->Execute(u"delete from AlbaranVentaCabecera"_s);
    m_db->Execute(u"delete from FacturaVentaCabecera"_s);
    m_db->Execute(u"delete from Cliente"_s);
    for (const QString &t : {u"Cliente"_s,
                             u"AlbaranVentaCabecera"_s,
                             u"AlbaranVentaDetalle"_s,
                             u"FacturaVentaCabecera"_s,
                             u"FacturaVentaDetalle"_s})
        CopiarTabla(t);
}

void CopiarBase::CrearAlmacenCero()
{
    if (!m_db->OpenRecordset(u"select CODALM from ALMACEN where CODALM=0"_s).Eof())
        return;
    const QString hoy = Utiles::FechaSQL(Reloj::hoy());
    m_db->Execute(u"insert into ALMACEN (CODALM, NOMALM, FCHINI, FCHREG) "_s + u"values "_s +
                  u"("_s + u"0, 'XXXX+XXXX', "_s + hoy + u", "_s + hoy + u")"_s);
}

void CopiarBase::QuitarAlmacenCero()
{
    Recordset rs = m_db->OpenRecordset(u"select NOMALM from ALMACEN where CODALM=0"_s);
    if (rs.Eof() || rs[0].isNull() || rs[0].toString() != u"XXXX+XXXX"_s)
        return;
    rs.Close();
    if (!m_db->OpenRecordset(u"select Almacen from GRUPOS where Almacen=0 "_s).Eof())
        return;
    m_db->Execute(u"delete from ALMACEN where CODALM=0"_s);
}

void CopiarBase::CopiarTabla(const QString &tabla)
{
    CopiarTabla(tabla, Regla());
}

void CopiarBase::CopiarTabla(const QString &tabla, const Regla &regla)
{
    const QString tablaOrigen = NombreEnOrigen(tabla);
    if (tablaOrigen.isEmpty())
        return; // the destination keeps its rows
    progreso(tabla, 0);
    try {
        if (!regla.previo.isEmpty())
            m_db->Execute(regla.previo);
        // Field by field by name: what the source lacks is Null. A group's
        // warehouse is never Null, and the model-line value of the older
        // schema gives its type and address.
        const QList<CampoTabla> destino = camposDe(*m_db, u"main"_s, tabla);
        QHash<QString, CampoTabla> origen;
        for (const CampoTabla &c : camposDe(*m_db, kOrigen, tablaOrigen))
            origen.insert(c.nombre.toLower(), c);
        const bool grupos = esUna(tabla, {u"GRUPOS"});
        const bool zu4ri = grupos && origen.contains(u"zu4ri"_s);
        QStringList campos, deOrigen;
        bool iguales = true; // every common field declared alike
        for (const CampoTabla &d : destino) {
            const QString clave = d.nombre.toLower();
            const auto o = origen.constFind(clave);
            QString expr = o == origen.cend() ? u"NULL"_s : citar(o->nombre);
            if (grupos && clave == u"almacen")
                expr = u"COALESCE(%1, 0)"_s.arg(expr);
            else if (zu4ri && clave == u"tipo")
                expr = Upgrader::SqlTipoZu4RI(origen.value(u"zu4ri"_s).nombre);
            else if (zu4ri && clave == u"addr")
                expr = Upgrader::SqlDireccionZu4RI(origen.value(u"zu4ri"_s).nombre);
            else if (o != origen.cend() && o->tipo.compare(d.tipo, Qt::CaseInsensitive) != 0)
                iguales = false;
            campos << d.nombre;
            deOrigen << expr + u" AS "_s + citar(d.nombre);
        }
        const QStringList clave =
            regla.indice.isEmpty() ? QStringList() : m_db->CamposIndice(tabla, regla.indice);
        if (regla.modo == Modo::Sincronizar)
            m_db->Execute(u"DELETE FROM main.%1 WHERE (%2) NOT IN (SELECT %2 FROM origen.%3)"_s.arg(
                citar(tabla), lista(clave), citar(tablaOrigen)));
        else if (regla.modo == Modo::Reemplazar)
            m_db->Execute(
                u"DELETE FROM main.%1"_s.arg(citar(tabla)) +
                (regla.borrarDonde.isEmpty() ? QString() : u" WHERE "_s + regla.borrarDonde));
        if (iguales)
            enUnaSentencia(tabla, tablaOrigen, campos, deOrigen, clave, regla);
        else
            filaAFila(tabla,
                      u"SELECT %1 FROM origen.%2"_s.arg(deOrigen.join(u", "), citar(tablaOrigen)),
                      clave,
                      regla);
    } catch (const ErrorBD &e) {
        throw enTabla(e, tabla);
    }
    progreso(tabla, 100);
}

void CopiarBase::enUnaSentencia(const QString &tabla,
                                const QString &tablaOrigen,
                                const QStringList &campos,
                                const QStringList &deOrigen,
                                const QStringList &clave,
                                const Regla &regla)
{
    QString sql = u"INSERT INTO main.%1 (%2) SELECT %3 FROM origen.%4"_s.arg(
        citar(tabla), lista(campos), deOrigen.join(u", "), citar(tablaOrigen));
    if (regla.modo != Modo::Reemplazar) {
        QStringList asignar;
        for (const QString &c : campos)
            if (!clave.contains(c, Qt::CaseInsensitive))
                asignar << u"%1 = excluded.%1"_s.arg(citar(c));
        // "WHERE true" tells the engine the ON CONFLICT is the insert's.
        sql += u" WHERE true ON CONFLICT (%1) DO "_s.arg(lista(clave)) +
               (asignar.isEmpty() ? u"NOTHING"_s : u"UPDATE SET "_s + asignar.join(u", "));
    }
    m_db->Execute(sql);
}

void CopiarBase::filaAFila(const QString &tabla,
                           const QString &consulta,
                           const QStringList &clave,
                           const Regla &regla)
{
    const qint64 total =
        m_db->OpenRecordset(u"SELECT count(*) FROM ("_s + consulta + u')')[0].toLongLong();
    Recordset destino = m_db->OpenRecordset(tabla);
    if (!clave.isEmpty())
        destino.setIndex(regla.indice);
    const int n = destino.FieldCount();
    qint64 hechas = 0;
    int mostrado = 0;
    for (qint64 desde = 0; desde < total; desde += kTramo) {
        Recordset origen =
            m_db->OpenRecordset(consulta + u" LIMIT %1 OFFSET %2"_s.arg(kTramo).arg(desde));
        for (; !origen.Eof(); origen.MoveNext()) {
            QVariantList valores;
            for (int i = 0; i < n; ++i)
                valores << origen[i].Value();
            bool editar = false;
            if (!clave.isEmpty()) {
                QVariantList k;
                for (const QString &c : clave)
                    k << origen[c].Value();
                destino.Seek(u"=", k);
                editar = !destino.NoMatch();
            }
            if (editar)
                destino.Edit();
            else
                destino.AddNew();
            // A value the field refuses becomes Null; so does a refused Null.
            for (int i = 0; i < n; ++i) {
                try {
                    destino[i] = valores[i];
                } catch (const ErrorBD &) {
                    try {
                        destino[i] = QVariant();
                    } catch (const ErrorBD &) {
                    }
                }
            }
            destino.Update();
            const int p = int(++hechas * 100 / total);
            if (p != mostrado)
                progreso(tabla, mostrado = p);
        }
    }
}
