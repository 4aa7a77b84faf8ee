#pragma once
// The schema of QT740.MDB, built by code: the tables, indexes, relations and
// stored queries of the empty template, and the operations the upgrade
// steps and BaseFact change a file's schema with.
//
// How the original engine's schema maps onto SQLite:
// - An index has a name per table; SQLite's are per file, so the engine
//   index "PrimaryKey" of PLUSES is the SQLite index "PLUSES:PrimaryKey"
//   (the recordset layer finds it under its own name again).
// - A primary key is a unique index over required fields.
// - A relation is a named FOREIGN KEY of the foreign table, with the
//   cascades the relation gives; foreign keys are enforced on every
//   connection.
// - A stored query is a view.
// - A validation rule is a CHECK of its field, or, where rows stored
//   before the rule must stay as they are, two triggers that refuse new
//   writes breaking it (SQLite checks every CHECK against the old rows).
// - SQLite cannot add a relation or a rule to a table, give a field a
//   default or a position afterwards: those changes rebuild the table,
//   rows, indexes and triggers kept.

#include "db/BaseDatos.h"
#include "db/DBEngine.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Esquema {

// The engine's field type codes, as the upgrade steps give them.
enum TipoCampo : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

// The declared SQLite type of a field of that type code (and size, for text).
QString tipoSql(int tipo, int tamano = 0);

// A name quoted for SQL text.
QString citar(const QString &identificador);

// The engine's name of an index of a table: "TABLE:INDEX".
QString nombreIndice(const QString &tabla, const QString &indice);

struct Columna
{
    QString nombre;
    QString definicion; // type and constraints, without the name
};

// A table as its CREATE TABLE text states it.
struct DefTabla
{
    QString nombre;
    std::vector<Columna> columnas;
    QStringList restricciones; // table constraints: keys, relations

    // Position of a field (any case); -1 when absent.
    int posicion(QStringView columna) const;
    Columna *columna(QStringView nombre);
    void insertar(int posicion, Columna c);
    void quitar(QStringView columna);
    QString sql(const QString &nombreTabla) const;
    QString sql() const { return sql(nombre); }
};

struct DefIndice
{
    QString nombre; // the program's name
    QStringList campos;
    bool unico = false;
};

// The table as stored in the file; ErrorBD 3078 when there is none.
DefTabla leerTabla(BaseDatos &db, const QString &tabla);

// A change of schema for one scope, all or nothing: one workspace
// transaction, rolled back when the scope ends without Confirmar, with
// foreign keys off while it lasts (dropping a table that is being rebuilt
// must not cascade into the tables that refer to it). A change begun inside
// another one is a savepoint of it. Never inside a workspace transaction
// begun elsewhere: foreign keys cannot be switched off there.
class CambioEsquema
{
public:
    explicit CambioEsquema(BaseDatos &db);
    ~CambioEsquema();
    CambioEsquema(const CambioEsquema &) = delete;
    CambioEsquema &operator=(const CambioEsquema &) = delete;
    void Confirmar();

private:
    BaseDatos m_db;
    bool m_exterior = false;
    std::optional<Transaccion> m_t;
};

// For the tests that kill the program while it changes a schema: with
// QT740_PARADA=n in the environment the process kills itself (SIGKILL) at
// the n-th point where a change is about to be confirmed (CambioEsquema,
// at every level) or a new file renamed into place.
void puntoDeParada();

// Rebuilds the table as `nueva` says: fields of the same name keep their
// values, new ones take their default, indexes on fields that remain and
// the table's triggers are made again. Rows are copied as they are: a rule
// the new definition adds is not checked against them. One CambioEsquema:
// a failure leaves the table as it was; a relation the rows break fails the
// rebuild.
void reconstruir(BaseDatos &db, const DefTabla &nueva);

// Adds a field at the end (ALTER TABLE).
void agregarColumna(BaseDatos &db, const QString &tabla, const Columna &c);

void crearIndice(BaseDatos &db, const QString &tabla, const DefIndice &indice);

// A validation rule on one field that applies to what is written from now
// on: rows already stored are kept as they are. Condicion is an SQL test of
// NEW."campo"; a value it finds false is refused with 3317.
void ponerRegla(BaseDatos &db,
                const QString &tabla,
                const QString &campo,
                const QString &condicion);

// ErrorBD 3201, naming the table that lacks the related row, when a row of
// the table (of any table of the main database, when none is named) refers
// to a row that does not exist.
void comprobarRelaciones(BaseDatos &db, const QString &tabla = {});

// Whether the table holds a relation (a named foreign key) of that name.
bool existeRelacion(BaseDatos &db, const QString &tabla, const QString &relacion);

// The SQL text of a stored query, "" when there is none.
QString sqlConsulta(BaseDatos &db, const QString &consulta);
// Creates the stored query, or replaces its SQL when it differs.
void ponerSqlConsulta(BaseDatos &db, const QString &consulta, const QString &sql);

// The empty template: every table of the master data, sales totals and
// stock documents except those the upgrade steps create (ALMACEN, MovsAlm)
// and except the fields the steps add (Almacen of GRUPOS, ALBA_CAB and
// PEDI_CAB, and ALBA_CAB.Origen), with their indexes and stored queries.
void crearPlantilla(BaseDatos &db);

// The definitions the template and the upgrade steps share.
DefTabla tablaGRUPOS();
std::vector<DefIndice> indicesDe(const QString &tabla);
QString sqlQLININV();
QString sqlQLINPED();
QString sqlQLINALB();
QString sqlSTOCKPLU();
// The stored queries of the sales totals (QLINK, QNT*, QTOPH, QNF*), made or
// brought up to date.
void crearVistasTotales(BaseDatos &db);
// The relation of a delivery note's lines to their note.
QString relacionAlbLin();

} // namespace Esquema
