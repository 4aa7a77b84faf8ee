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
// - A validation rule is a CHECK of its field.
// - SQLite cannot add a relation or a rule to a table, give a field a
//   default or a position afterwards: those changes rebuild the table,
//   rows and indexes kept.

#include "db/BaseDatos.h"

#include <QString>
#include <QStringList>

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

// Rebuilds the table as `nueva` says: fields of the same name keep their
// values, new ones take their default, indexes on fields that remain are
// made again. Runs in one transaction of its own with foreign keys off, so
// that a failure leaves the table as it was; a relation the rows break
// fails the rebuild. Never inside a workspace transaction.
enum class Reglas { Comprobar, NoComprobar };
void reconstruir(BaseDatos &db, const DefTabla &nueva, Reglas reglas = Reglas::Comprobar);

// Adds a field at the end (ALTER TABLE).
void agregarColumna(BaseDatos &db, const QString &tabla, const Columna &c);

void crearIndice(BaseDatos &db, const QString &tabla, const DefIndice &indice);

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
QString sqlSTOCKPLU();
// The stored queries of the sales totals (QLINK, QNT*, QTOPH, QNF*), made or
// brought up to date.
void crearVistasTotales(BaseDatos &db);

} // namespace Esquema
