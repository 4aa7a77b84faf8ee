/*
 * Creates the invoicing tables (customers, delivery notes and invoices) with their indexes,
 * relations and three stored queries, and brings older databases up to the same shape. The
 * constructor opens the database and CrearTablasNuevas runs a fixed list of steps over that one
 * connection. The creating steps do nothing when their table or query is there; the later ones add
 * missing columns, fill empty values with 0 and store the query texts again. The steps look at the
 * database itself to decide what to do, so the list can be run repeatedly. Tables come before the
 * relations and columns that build on them.
 */
#include "BaseFact.h"

#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Esquema.h"

using namespace Qt::StringLiterals;
using namespace Esquema;

namespace {

// Shared by the creating and updating steps, but several update statements and the three queries
// spell these names out in their SQL, so a renamed table has to be changed there too.
const QString kCliente = u"Cliente"_s;
const QString kAlbCab = u"AlbaranVentaCabecera"_s;
const QString kAlbDet = u"AlbaranVentaDetalle"_s;
const QString kFacCab = u"FacturaVentaCabecera"_s;
const QString kFacDet = u"FacturaVentaDetalle"_s;

// nombre and tabla are quoted here, while campos and clave must arrive already quoted because they
// may list several fields. Without borrar no delete action is written, and SQLite then refuses to
// delete a parent row that still has children while foreign keys are enforced.
QString relacion(const QString &nombre,
                 const QString &campos,
                 const QString &tabla,
                 const QString &clave,
                 bool borrar)
{
    return u"CONSTRAINT \"%1\" FOREIGN KEY (%2) REFERENCES \"%3\" (%4) ON UPDATE CASCADE%5"_s.arg(
        nombre, campos, tabla, clave, borrar ? u" ON DELETE CASCADE"_s : QString());
}

// The relations, as the foreign table's constraints.
QString relAlbaran()
{
    return relacion(u"relAlbaran"_s, u"\"Numero\""_s, kAlbCab, u"\"Numero\""_s, true);
}
// Both fields form the key: invoice 5 of series 0 and invoice 5 of series 1 are different parents.
// SQLite needs a unique index over exactly these header fields, which is why ActualizarSeries
// replaces the indexes before it restores this relation.
QString relFactura()
{
    return relacion(
        u"relFactura"_s, u"\"Serie\", \"Numero\""_s, kFacCab, u"\"Serie\", \"Numero\""_s, true);
}
// Renumbering a customer carries over to the delivery notes, but deleting one does not remove
// them.
QString relCliAlb()
{
    return relacion(u"relCliAlb"_s, u"\"Cliente\""_s, kCliente, u"\"Codigo\""_s, false);
}
QString relCliFac()
{
    return relacion(u"relCliFac"_s, u"\"Cliente\""_s, kCliente, u"\"Codigo\""_s, false);
}

// mas is appended to the declared type unchanged, so it must be valid column SQL such as "NOT NULL
// DEFAULT 0".
Columna campo(const QString &nombre, int tipo, int tamano = 0, const QString &mas = {})
{
    const QString d = tipoSql(tipo, tamano);
    return {nombre, mas.isEmpty() ? d : d + u' ' + mas};
}

// Creates a table with its indexes (the first named one is the primary
// key: its fields are required, as the engine's primary keys are).
void crearTabla(BaseDatos &db, const DefTabla &t, const std::vector<DefIndice> &indices)
{
    db.Execute(t.sql());
    for (const DefIndice &ix : indices)
        crearIndice(db, t.nombre, ix);
}

// The constraint of a relation in a table, "" when it has none.
QString restriccion(const DefTabla &t, const QString &nombre)
{
    // The quotes are part of the search, so a relation whose name merely begins with nombre does
    // not match. The whole constraint text is returned, which lets ActualizarSeries compare it and
    // remove it from the list.
    for (const QString &r : t.restricciones)
        if (r.contains(u"\"%1\""_s.arg(nombre), Qt::CaseInsensitive))
            return r;
    return {};
}

} // namespace

BaseFact::BaseFact()
    : BaseFact(GLOB740::RutaBD)
{}

// A failure to open is not thrown: the object exists with m_abierta false, and CrearTablasNuevas
// then returns without doing anything.
BaseFact::BaseFact(const QString &ruta)
{
    if (ruta.isEmpty())
        return;
    try {
        m_db = DBEngine::OpenDatabase(ruta);
        m_abierta = true;
    } catch (const ErrorBD &) {
        m_abierta = false;
    }
}

BaseFact::~BaseFact() = default;

void BaseFact::CrearTablasNuevas()
{
    if (!m_abierta)
        return;
    // Each step all or nothing: one found half-done would be taken for done.
    for (void (BaseFact::*paso)() : {&BaseFact::CrearClientes,
                                     &BaseFact::CrearAlbaranes,
                                     &BaseFact::CrearFacturas,
                                     &BaseFact::CrearRelacionesClientes,
                                     &BaseFact::CrearConsultasFacturas,
                                     &BaseFact::CrearConsultaAlbaranes,
                                     &BaseFact::ActualizarEnvasesAlbaran,
                                     &BaseFact::ActualizarRecargos,
                                     &BaseFact::ActualizarSeries,
                                     &BaseFact::ActualizarPagadoAlbaran,
                                     &BaseFact::ActualizarDescuentoCliente,
                                     &BaseFact::ActualizarProntoPago,
                                     &BaseFact::ActualizarDescuentoLineas,
                                     &BaseFact::ActualizarOnLine}) {
        // Confirmar is reached when the step returns normally. An exception leaves the loop there:
        // the steps before it stay confirmed and those after it are not run.
        CambioEsquema cambio(m_db);
        (this->*paso)();
        cambio.Confirmar();
    }
}

// True means the column was added by this call. False covers both a column already present and one
// the engine refused, since the error is not passed on; callers use the result to decide whether
// to fill the new column.
bool BaseFact::AgregarCampo(
    const QString &tabla, const QString &nombre, int tipo, int tamano, const QString &restricciones)
{
    if (m_db.ExisteCampo(tabla, nombre))
        return false;
    try {
        agregarColumna(m_db, tabla, campo(nombre, tipo, tamano, restricciones));
        return true;
    } catch (const ErrorBD &) {
        return false;
    }
}

// The filling happens just when the column has been added, so Nulls in a column that already
// existed are left alone. Both names go into the SQL unquoted and must be plain identifiers.
void BaseFact::CampoACero(const QString &tabla, const QString &nombre, int tipo)
{
    if (AgregarCampo(tabla, nombre, tipo))
        m_db.Execute(u"update %1 set %2=0 where %2 is null"_s.arg(tabla, nombre));
}

void BaseFact::CrearClientes()
{
    if (m_db.ExisteTabla(kCliente))
        return;
    // ESPANOL is not one of SQLite's built-in collations: a connection must have it registered
    // before it can sort by Nombre or write to its index.
    DefTabla t{kCliente,
               {campo(u"Codigo"_s, dbLong, 0, u"NOT NULL"_s),
                campo(u"NIF"_s, dbText, 12),
                campo(u"Nombre"_s, dbText, 50, u"COLLATE ESPANOL"_s),
                campo(u"Direccion1"_s, dbText, 50),
                campo(u"Direccion2"_s, dbText, 50),
                campo(u"Direccion3"_s, dbText, 50),
                campo(u"CodPostal"_s, dbText, 6),
                campo(u"Poblacion"_s, dbText, 40),
                campo(u"Provincia"_s, dbText, 40),
                campo(u"Telefono1"_s, dbText, 50),
                campo(u"Telefono2"_s, dbText, 50),
                campo(u"Email"_s, dbText, 50),
                campo(u"UsaREq"_s, dbBoolean),
                campo(u"DiaPago"_s, dbInteger),
                campo(u"Descuento"_s, dbSingle),
                campo(u"Observaciones"_s, dbMemo)},
               {}};
    // The index on Nombre is not a key, so two customers may share a name.
    crearTabla(m_db, t, {{u"Codigo"_s, {u"Codigo"_s}, true}, {u"Nombre"_s, {u"Nombre"_s}, false}});
}

void BaseFact::CrearAlbaranes()
{
    // Either table being present stops the creation of both.
    if (m_db.ExisteTabla(kAlbDet) || m_db.ExisteTabla(kAlbCab))
        return;
    // The relation to the customers goes with the table here; the original
    // added it at once afterwards (CrearRelacionesClientes), which still
    // does so for files that lack it.
    DefTabla cab{kAlbCab,
                 {campo(u"Numero"_s, dbLong, 0, u"NOT NULL"_s),
                  campo(u"Fecha"_s, dbDate),
                  campo(u"Cliente"_s, dbLong),
                  campo(u"sFac"_s, dbInteger, 0, u"DEFAULT 0"_s),
                  campo(u"Factura"_s, dbLong),
                  campo(u"Pagado"_s, dbDouble),
                  campo(u"DesctoPP"_s, dbSingle),
                  campo(u"Observaciones"_s, dbMemo),
                  campo(u"onLine"_s, dbBoolean)},
                 {relCliAlb()}};
    // The header and its key are made first because relAlbaran, in the detail table, refers to
    // Numero here.
    crearTabla(m_db,
               cab,
               {{u"Numero"_s, {u"Numero"_s}, true},
                {u"Fecha"_s, {u"Fecha"_s}, false},
                {u"Cliente"_s, {u"Cliente"_s}, false}});
    DefTabla det{kAlbDet,
                 {campo(u"Numero"_s, dbLong, 0, u"NOT NULL"_s),
                  campo(u"Linea"_s, dbInteger, 0, u"NOT NULL"_s),
                  campo(u"Articulo"_s, dbLong),
                  campo(u"Departamento"_s, dbInteger),
                  campo(u"Precio"_s, dbLong),
                  campo(u"Descuento"_s, dbSingle),
                  campo(u"Cada"_s, dbInteger),
                  campo(u"Cantidad"_s, dbLong),
                  campo(u"CanStock"_s, dbLong),
                  campo(u"Bultos"_s, dbLong),
                  campo(u"Envase"_s, dbLong)},
                 {relAlbaran()}};
    crearTabla(m_db, det, {{u"Numero"_s, {u"Numero"_s, u"Linea"_s}, true}});
}

void BaseFact::CrearFacturas()
{
    if (m_db.ExisteTabla(kFacDet) || m_db.ExisteTabla(kFacCab))
        return;
    DefTabla cab{kFacCab,
                 {campo(u"Serie"_s, dbInteger, 0, u"NOT NULL DEFAULT 0"_s),
                  campo(u"Numero"_s, dbLong, 0, u"NOT NULL"_s),
                  campo(u"Fecha"_s, dbDate),
                  campo(u"Cliente"_s, dbLong),
                  campo(u"Albaran"_s, dbLong),
                  campo(u"Pagado"_s, dbDouble),
                  campo(u"ImporteEnvases"_s, dbDouble),
                  campo(u"DesctoPP"_s, dbSingle),
                  campo(u"Descuento"_s, dbSingle),
                  campo(u"Observaciones"_s, dbMemo)},
                 {relCliFac()}};
    // The key starts with the series, so the same invoice number can be used once in each series.
    crearTabla(m_db,
               cab,
               {{u"Numero"_s, {u"Serie"_s, u"Numero"_s}, true},
                {u"Fecha"_s, {u"Fecha"_s}, false},
                {u"Cliente"_s, {u"Cliente"_s}, false}});
    // Precio and Importe are doubles here, whereas Envase is a whole number that SqlListaFacturas
    // divides by 100 after it has been multiplied by Bultos.
    DefTabla det{kFacDet,
                 {campo(u"Serie"_s, dbInteger, 0, u"NOT NULL DEFAULT 0"_s),
                  campo(u"Numero"_s, dbLong, 0, u"NOT NULL"_s),
                  campo(u"Linea"_s, dbInteger, 0, u"NOT NULL"_s),
                  campo(u"Concepto"_s, dbText, 50),
                  campo(u"Referencia"_s, dbLong),
                  campo(u"Descripcion"_s, dbText, 50),
                  campo(u"Cantidad"_s, dbDouble),
                  campo(u"Precio"_s, dbDouble),
                  campo(u"Unidad"_s, dbInteger),
                  campo(u"Importe"_s, dbDouble),
                  campo(u"Descuento"_s, dbSingle),
                  campo(u"pIVA"_s, dbSingle),
                  campo(u"pREq"_s, dbSingle),
                  campo(u"Bultos"_s, dbLong),
                  campo(u"Envase"_s, dbLong)},
                 {relFactura()}};
    crearTabla(m_db, det, {{u"Numero"_s, {u"Serie"_s, u"Numero"_s, u"Linea"_s}, true}});
}

// Tables made by the two previous steps already carry their relation and are passed over; this
// serves tables from older files.
void BaseFact::CrearRelacionesClientes()
{
    for (const auto &[tabla, nombre, sql] : {std::tuple{kAlbCab, u"relCliAlb"_s, relCliAlb()},
                                             std::tuple{kFacCab, u"relCliFac"_s, relCliFac()}}) {
        if (existeRelacion(m_db, tabla, nombre))
            continue;
        // SQLite cannot add a foreign key to an existing table, so the definition is read,
        // extended and the table rebuilt from it.
        DefTabla t = leerTabla(m_db, tabla);
        t.restricciones << sql;
        reconstruir(m_db, t);
    }
}

// Fills in just the queries that are missing, an empty text counting as missing. ListaFacturas
// selects from ListaBasesImponibles, so both must exist for it to work.
void BaseFact::CrearConsultasFacturas()
{
    if (sqlConsulta(m_db, u"ListaFacturas"_s).isEmpty())
        ponerSqlConsulta(m_db, u"ListaFacturas"_s, SqlListaFacturas());
    if (sqlConsulta(m_db, u"ListaBasesImponibles"_s).isEmpty())
        ponerSqlConsulta(m_db, u"ListaBasesImponibles"_s, SqlBasesImponibles());
}

void BaseFact::CrearConsultaAlbaranes()
{
    if (sqlConsulta(m_db, u"ListaAlbaranes"_s).isEmpty())
        ponerSqlConsulta(m_db, u"ListaAlbaranes"_s, SqlListaAlbaranes());
}

void BaseFact::ActualizarEnvasesAlbaran()
{
    AgregarCampo(kAlbDet, u"Bultos"_s, dbLong);
    AgregarCampo(kAlbDet, u"Envase"_s, dbLong);
    // These updates run at every call, not just after adding the columns: CrearAlbaranes gives
    // them no default, so rows can hold Null. A Null in either factor would make Bultos * Envase
    // Null and leave that line out of the sum.
    m_db.Execute(u"update AlbaranVentaDetalle set Bultos=0 where Bultos is null"_s);
    m_db.Execute(u"update AlbaranVentaDetalle set Envase=0 where Envase is null"_s);
    ponerSqlConsulta(m_db, u"ListaAlbaranes"_s, SqlListaAlbaranes());
}

void BaseFact::ActualizarRecargos()
{
    // Added to an older table the surcharge mark is a number (0 false);
    // the queries take anything but 0 as true.
    CampoACero(kCliente, u"UsaREq"_s, dbLong);
    // Older rows need 0 here rather than Null: SqlListaFacturas subtracts the discount from 100
    // and multiplies by the surcharge rate, and a Null in either place would make the result Null.
    CampoACero(kFacCab, u"Descuento"_s, dbSingle);
    CampoACero(kFacDet, u"pREq"_s, dbSingle);
    CampoACero(kFacCab, u"ImporteEnvases"_s, dbDouble);
    ponerSqlConsulta(m_db, u"ListaFacturas"_s, SqlListaFacturas());
}

// Moves invoices from a key by number to one by series and number. The relation between lines and
// headers is removed, the missing columns and the new keys are put in, and then the relation is
// made again, in that order.
void BaseFact::ActualizarSeries()
{
    AgregarCampo(kFacDet, u"Bultos"_s, dbLong);
    AgregarCampo(kFacDet, u"Envase"_s, dbLong);
    m_db.Execute(u"update FacturaVentaDetalle set Bultos=0 where Bultos is null"_s);
    m_db.Execute(u"update FacturaVentaDetalle set Envase=0 where Envase is null"_s);

    // Both answers are taken before anything is altered, because they decide further down which
    // table gets a new key.
    const bool cabSinSerie = !m_db.ExisteCampo(kFacCab, u"Serie"_s);
    const bool detSinSerie = !m_db.ExisteCampo(kFacDet, u"Serie"_s);
    DefTabla det = leerTabla(m_db, kFacDet);
    // The original deleted relFactura and made it again at every call; with
    // both series in place and the relation as it should be, that changes
    // nothing, so nothing is done.
    if (!cabSinSerie && !detSinSerie && restriccion(det, u"relFactura"_s) == relFactura())
        return;
    // The relation goes first: it joins the keys about to be replaced.
    det.restricciones.removeAll(restriccion(det, u"relFactura"_s));
    // When there was no such relation, restriccion gave "" and the list of constraints is
    // unchanged.
    reconstruir(m_db, det);
    if (cabSinSerie) {
        AgregarCampo(kFacCab, u"Serie"_s, dbLong, 0, u"DEFAULT 0"_s);
        // Existing invoices all go to series 0, so number 15 becomes (0, 15) and numbers that were
        // unique remain so.
        m_db.Execute(u"update FacturaVentaCabecera set Serie=0 where Serie is null"_s);
        // The existing index of this name cannot include a column that was missing until now. The
        // new one takes the same name, so the old one has to be dropped first.
        m_db.Execute(u"DROP INDEX IF EXISTS \"%1\""_s.arg(nombreIndice(kFacCab, u"Numero"_s)));
        crearIndice(m_db, kFacCab, {u"Numero"_s, {u"Serie"_s, u"Numero"_s}, true});
    }
    if (detSinSerie) {
        AgregarCampo(kFacDet, u"Serie"_s, dbLong, 0, u"DEFAULT 0"_s);
        m_db.Execute(u"update FacturaVentaDetalle set Serie=0 where Serie is null"_s);
        m_db.Execute(u"DROP INDEX IF EXISTS \"%1\""_s.arg(nombreIndice(kFacDet, u"Numero"_s)));
        crearIndice(m_db, kFacDet, {u"Numero"_s, {u"Serie"_s, u"Numero"_s, u"Linea"_s}, true});
    }
    // Read again because the definition taken at the start lacks the Serie column if it has just
    // been added, and relFactura names that column.
    det = leerTabla(m_db, kFacDet);
    det.restricciones << relFactura();
    reconstruir(m_db, det);

    // Notes that already point to an invoice get series 0, the one given above to invoices without
    // a series. Notes with no invoice keep Null in the added column.
    if (AgregarCampo(kAlbCab, u"sFac"_s, dbInteger))
        m_db.Execute(u"update AlbaranVentaCabecera set sFac=0 where Factura is not null"_s);
    ponerSqlConsulta(m_db, u"ListaFacturas"_s, SqlListaFacturas());
}

void BaseFact::ActualizarPagadoAlbaran()
{
    AgregarCampo(kAlbCab, u"Pagado"_s, dbDouble);
    // Runs whether or not the column is new, so notes stored without a paid amount are set to 0
    // too.
    m_db.Execute(u"update AlbaranVentaCabecera set Pagado=0 where Pagado is null"_s);
}

void BaseFact::ActualizarDescuentoCliente()
{
    CampoACero(kCliente, u"Descuento"_s, dbSingle);
}

void BaseFact::ActualizarProntoPago()
{
    // The net amount in SqlListaFacturas subtracts the invoice's DesctoPP along with its
    // Descuento, so a Null in older invoices would leave them without a net amount.
    CampoACero(kAlbCab, u"DesctoPP"_s, dbSingle);
    CampoACero(kFacCab, u"DesctoPP"_s, dbSingle);
}

void BaseFact::ActualizarDescuentoLineas()
{
    // SqlListaAlbaranes multiplies by 1 - Descuento / 100, so a line with a Null discount would
    // drop out of the note's total.
    CampoACero(kAlbDet, u"Descuento"_s, dbSingle);
    CampoACero(kFacDet, u"Descuento"_s, dbSingle);
    // Stored at every run, replacing whatever text is there, so a change in the Sql functions
    // below reaches existing databases the next time the steps run.
    ponerSqlConsulta(m_db, u"ListaBasesImponibles"_s, SqlBasesImponibles());
    ponerSqlConsulta(m_db, u"ListaFacturas"_s, SqlListaFacturas());
    ponerSqlConsulta(m_db, u"ListaAlbaranes"_s, SqlListaAlbaranes());
}

void BaseFact::ActualizarOnLine()
{
    // Returning here keeps the update below to the run that adds the column; otherwise each run
    // would clear the marks set since.
    if (m_db.ExisteCampo(kAlbCab, u"onLine"_s))
        return;
    // Called directly rather than through AgregarCampo, so a failure is thrown and the step is not
    // confirmed.
    agregarColumna(m_db, kAlbCab, campo(u"onLine"_s, dbBoolean));
    m_db.Execute(u"update AlbaranVentaCabecera set onLine=0"_s);
}

// The three queries in SQLite: the engine's Int is floor, its division is
// always real division, IIf and Switch become CASE, DISTINCTROW goes (the
// rows are grouped anyway).

QString BaseFact::SqlBasesImponibles()
{
    // Gives one row per invoice and pair of rates: lines of 100 and 50 at 21 % and one of 30 at 10
    // %, with equal pREq, make two rows with bases 150 and 30. The left joins keep invoices that
    // have no lines or no matching customer. Descuento and DesctoPP come from the header and are
    // passed on, not yet applied.
    return u"select FacturaVentaCabecera.Serie as Serie, FacturaVentaCabecera.Numero as Numero, "
           "Fecha, Cliente, Nombre, UsaREq, pIVA, pREq, FacturaVentaCabecera.Descuento as "
           "Descuento, "
           "FacturaVentaCabecera.DesctoPP as DesctoPP, Pagado, sum(Envase * Bultos) as Envases, "
           "sum(Importe) as Base from (FacturaVentaCabecera left join FacturaVentaDetalle on "
           "(FacturaVentaDetalle.Serie=FacturaVentaCabecera.Serie) and "
           "(FacturaVentaDetalle.Numero=FacturaVentaCabecera.Numero)) left join Cliente on "
           "FacturaVentaCabecera.Cliente=Cliente.Codigo group by FacturaVentaCabecera.Serie, "
           "FacturaVentaCabecera.Numero, pIVA, pREq, Fecha, Cliente, Nombre, UsaREq, "
           "FacturaVentaCabecera.Descuento, FacturaVentaCabecera.DesctoPP, Pagado"_s;
}

QString BaseFact::SqlListaFacturas()
{
    // Rounds to two decimals, with the two discounts added together, not applied in turn. A base
    // of 99.99 with discounts of 5 and 2 gives 99.99 * 93 = 9299.07, floor(9299.57) = 9299, so
    // 92.99.
    const QString neto = u"floor(Base * (100 - Descuento - DesctoPP) + 0.5) / 100.0"_s;
    // Tax is rounded for each rate and then summed, so an invoice's total matches the sum of its
    // rounded parts. A net of 92.99 at 21 gives 1952.79, rounded to 1953, so 19.53. The surcharge
    // is worked out the same way, and a customer with UsaREq at 0 or Null gets 0.
    return u"select Serie, Numero, Fecha, Cliente, Nombre, Pagado, sum(Envases / 100.0) as "
           "sEnvases, sum(%1) as Neto, sum(floor(%1 * pIVA + 0.5) / 100.0) as IVA, "
           "sum(CASE WHEN UsaREq <> 0 THEN floor(%1 * pREq + 0.5) / 100.0 ELSE 0 END) as REq "
           "from ListaBasesImponibles group by Serie, Numero, Fecha, Cliente, Nombre, Pagado"_s.arg(
               neto);
}

QString BaseFact::SqlListaAlbaranes()
{
    // Cada sets the divisor: 1250 at price 399 with Cada 0 is 498750 / 1000 = 498.75, and a line
    // discount of 10 leaves 448.875, unrounded. The factor 1.0 forces real division, since whole
    // numbers would lose the .75. The customer's Descuento is returned but not applied. stock
    // counts the lines whose Cantidad differs from CanStock, a Null in either counting as
    // different; nlin is 0 for a note without lines because count skips Null.
    return u"select AlbaranVentaCabecera.Numero as Numero, Fecha, Cliente, Nombre, Factura, "
           "Pagado, Cliente.Descuento as Descuento, DesctoPP, sum(Bultos * Envase) as ImpEnvases, "
           "+ sum((Cantidad * Precio * 1.0 / CASE WHEN Cada = 0 THEN 1000 WHEN Cada = 1 THEN 100 "
           "ELSE 1 END) * (1 - AlbaranVentaDetalle.Descuento / 100.0)) as Importe, "
           "sum(CASE WHEN Cantidad = CanStock THEN 0 ELSE 1 END) as stock, count(Linea) as nlin "
           "from (AlbaranVentaCabecera left join AlbaranVentaDetalle on "
           "AlbaranVentaDetalle.Numero=AlbaranVentaCabecera.Numero) left join Cliente on "
           "AlbaranVentaCabecera.Cliente=Cliente.Codigo group by AlbaranVentaCabecera.Numero, "
           "Fecha, Cliente, Nombre, Factura, Pagado, Cliente.Descuento, DesctoPP"_s;
}
