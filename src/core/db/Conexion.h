#pragma once
// Internal to the database layer: the one connection per database file,
// its statement pool, its cache of table descriptions, and the cursors that
// stream rows from it. Everything here runs on the program's one thread.

#include "ErrorBD.h"
#include "Valores.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace BdInterno {

// What a failing statement was doing, to tell the related-record errors apart.
enum class Operacion { Leer, Insertar, Modificar, Borrar, Otra };

// Field names looked up without regard to case. The first of two equal
// names wins, as in the engine's field collections.
class NombresCampos
{
public:
    NombresCampos() = default;
    NombresCampos(const NombresCampos &o);
    NombresCampos &operator=(const NombresCampos &o);
    void anadir(const QString &nombre, int indice);
    int buscar(QStringView nombre) const; // -1 when absent
    void vaciar();

private:
    struct Entrada
    {
        QString nombre;
        int indice = -1;
    };
    static size_t hash(QStringView s);
    void crecer();
    int ranuraEnTabla(QStringView nombre) const; // -1 when absent
    std::vector<Entrada> m_tabla;
    int m_cuantos = 0;

    // Field names in the program are literals, asked for again and again
    // from the same address: remember where the answer lies by address,
    // two places a key, and check the name found against the one asked.
    struct Atajo
    {
        const QChar *direccion = nullptr;
        qsizetype largo = 0;
        int ranura = -1; // in m_tabla
    };
    mutable std::unique_ptr<std::array<Atajo, 512>> m_atajos; // made on first use
    static size_t ranura(const QChar *p, qsizetype n);
};

struct InfoColumna
{
    QString nombre;
    TipoCampo tipo;
    QVariant defecto; // the value a new record starts with
    bool requerido = false;
    QString colacion; // the field's own collation
};

struct InfoIndice
{
    QString nombre;      // the program's name ("PrimaryKey", "CODGPO")
    QString nombreMotor; // the engine's name
    std::vector<int> columnas;
    QStringList colaciones;
    bool unico = false;
};

struct InfoTabla
{
    QString nombre; // as stored
    std::vector<InfoColumna> columnas;
    NombresCampos porNombre;
    std::vector<InfoIndice> indices;
    const InfoIndice *indice(QStringView nombre) const;
};

class Conexion;

// A prepared statement taken from the connection's pool; handed back reset
// when this goes.
class Sentencia
{
public:
    Sentencia() = default;
    Sentencia(std::shared_ptr<Conexion> c, QString sql, sqlite3_stmt *st);
    ~Sentencia() { devolver(); }
    Sentencia(Sentencia &&o) noexcept;
    Sentencia &operator=(Sentencia &&o) noexcept;
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;

    explicit operator bool() const { return m_st != nullptr; }
    sqlite3_stmt *st() const { return m_st; }
    const QString &sql() const { return m_sql; }
    Conexion &conexion() const { return *m_c; }

    void enlazar(int i, const QVariant &v);
    void enlazar(const QVariantList &valores);
    // One step: true with a row, false at the end; engine errors as ErrorBD.
    bool paso(Operacion op = Operacion::Leer);
    void reiniciar();
    void devolver();

private:
    std::shared_ptr<Conexion> m_c;
    QString m_sql;
    sqlite3_stmt *m_st = nullptr;
};

// A recordset that may hold a statement in the middle of its rows. Before
// anything writes on the connection, every such cursor lets go of its
// statement: it keeps a copy of its current row (tables) or reads the rest
// of its rows (queries). A statement left running would keep an old read
// snapshot, and a later write would then fail against another process, or
// see rows changing under it.
class Cursor
{
public:
    virtual ~Cursor() = default;
    virtual void suspender() = 0;
};

class Conexion : public std::enable_shared_from_this<Conexion>
{
public:
    enum class Modo { Abrir, Crear };

    // The connection to that file, opened when no handle holds it yet.
    static std::shared_ptr<Conexion> obtener(const QString &ruta, Modo modo);
    static std::vector<std::shared_ptr<Conexion>> abiertas();
    static void setEsperaBloqueo(int ms);
    static int esperaBloqueo();

    ~Conexion();
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    sqlite3 *db() const { return m_db; }
    const QString &ruta() const { return m_ruta; }

    Sentencia preparar(const QString &sql);
    void devolver(const QString &sql, sqlite3_stmt *st);

    // Runs one statement with parameters; returns the rows it changed.
    qint64 ejecutar(const QString &sql, const QVariantList &parametros, Operacion op);
    // Runs fixed text (transaction control, pragmas); errors as ErrorBD.
    void ejecutarSimple(const char *sql);

    void registrar(Cursor *c);
    void quitar(Cursor *c);
    // Every cursor lets go of its statement (see Cursor). Called before
    // every write and transaction boundary.
    void suspenderCursores();

    // The table of that name (any case), or null when there is none.
    std::shared_ptr<const InfoTabla> tabla(QStringView nombre);
    bool esVista(QStringView nombre);
    // The stored name of a table or view, "" when none has that name.
    QString nombreObjeto(QStringView nombre, const char *tipo);
    void esquemaCambiado();

    // Transaction depth of this connection in the workspace.
    int nivel() const { return m_nivel; }
    void setNivel(int n) { m_nivel = n; }

    ErrorBD error(int rc, Operacion op = Operacion::Otra) const;

private:
    Conexion(sqlite3 *db, QString ruta);
    std::shared_ptr<InfoTabla> leerTabla(const QString &nombre);

    sqlite3 *m_db;
    QString m_ruta;
    QHash<QString, std::vector<sqlite3_stmt *>> m_pool;
    int m_enPool = 0;
    std::vector<Cursor *> m_cursores;
    QHash<QString, std::shared_ptr<const InfoTabla>> m_tablas; // by lower-case name
    int m_nivel = 0;
};

// The transactions of the engine's default workspace: one transaction that
// covers every connection open in it, nested levels as savepoints. A
// connection opened while a transaction is open joins it at its level.
namespace Espacio {
int nivel();
void comenzar();
void confirmar();
void deshacer();
void unir(const std::shared_ptr<Conexion> &c);
} // namespace Espacio

// The engine error of a failed call as ErrorBD, with the program's text;
// the engine's own goes to the trace (category "qt740.db", info).
ErrorBD errorMotor(sqlite3 *db, int rc, Operacion op);
// The program's text for an error number of the engine's files and locks
// (3026, 3027, 3043, 3049, 3051, 3188, 3260, 3343), a general one for others.
QString descripcionError(int numero);
QString citar(const QString &identificador);

} // namespace BdInterno
