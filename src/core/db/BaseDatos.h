#pragma once
// A handle on a database file. Every handle on the same file shares the
// process's one connection to it (the original's default workspace), so a
// transaction begun with DBEngine::BeginTrans covers the work of all of
// them. Copies of a handle are the same handle; Close releases this one.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;
class Recordset;

namespace BdInterno {
class Conexion;
}

class BaseDatos
{
public:
    BaseDatos();
    ~BaseDatos();
    BaseDatos(const BaseDatos &);
    BaseDatos &operator=(const BaseDatos &);

    bool isOpen() const { return m_conexion != nullptr; }
    QString Name() const; // the file's path
    void Close();

    // Runs one SQL statement with its values bound to its parameters
    // (?, ?NNN, :name in order); returns the number of rows it changed.
    // With dbFailOnError (the default) every engine error is thrown. Without
    // it the statement runs as the original engine ran it: a row that a key
    // or a relation refuses (3022, 3200, 3201) makes the statement change
    // nothing and return 0; any other error is still thrown.
    static constexpr int dbFailOnError = 128;
    qint64
    Execute(const QString &sql, const QVariantList &parametros = {}, int opciones = dbFailOnError);
    qint64 RecordsAffected() const { return m_afectados; }

    // A recordset on a table name (a table recordset, unless asked for a
    // dynaset), a stored query's name or SQL text with its parameters.
    Recordset OpenRecordset(const QString &origen,
                            const QVariantList &parametros = {},
                            int tipo = 0 /* Recordset::dbOpenDefault */);

    // The schema, names compared without regard to case.
    bool ExisteTabla(const QString &tabla) const;
    bool ExisteConsulta(const QString &consulta) const;
    bool ExisteCampo(const QString &tabla, const QString &campo) const;
    bool ExisteIndice(const QString &tabla, const QString &indice) const;
    QStringList NombresCampos(const QString &tabla) const;
    QStringList NombresIndices(const QString &tabla) const;
    // Index fields of the table's index, in key order.
    QStringList CamposIndice(const QString &tabla, const QString &indice) const;
    // The stored name of the table, "" when it does not exist.
    QString NombreTabla(const QString &tabla) const;
    // The names of a statement's parameters in their order, without their
    // mark (":", "@", "$", "?": "?3" gives "3"); a plain "?" gives an empty
    // name. A statement the engine refuses throws ErrorBD.
    QStringList NombresParametros(const QString &sql) const;

    // The engine's connection, for its backup API and for measurements.
    sqlite3 *motor() const;

    // Backup of the whole database through the engine's online backup,
    // consistent while other handles keep recordsets open. It is written to a
    // temporary file beside Destino and renamed over it only when complete,
    // so a failure leaves an older backup whole. Refused while a transaction
    // is open (its work is not yet the database's). ErrorBD on failure.
    void CopiarA(const QString &Destino) const;
    // The same backup of the database file Origen, opened read-only on a
    // connection of its own, so that nothing of it changes (a file that is
    // no database fails in the copy). ErrorBD on failure.
    static void CopiarFichero(const QString &Origen, const QString &Destino);
    // Removes what a backup to Destino that was killed half-way left beside
    // it: the temporary file and the engine's journals of it.
    static void QuitarCopiaInterrumpida(const QString &Destino);
    // Replaces the whole contents of this database with those of the file
    // Origen through the same backup API, on the shared connection: open
    // cursors let go of their statements first and the table descriptions
    // are read anew afterwards. Refused while a transaction is open, and for
    // a file that is no database of the program (without the tables PLUSES
    // and SECCS): then nothing changes. ErrorBD on failure.
    void RestaurarDe(const QString &Origen);
    // Opens another database file of the program read-only beside this one,
    // its tables reachable as Alias.TABLE in this handle's statements, so
    // that one statement can copy between them. The file is never written,
    // not even its journal mode. Refused while a transaction is open (the
    // engine attaches no file inside one); ErrorBD 3343 for a file that is
    // no database of the program (without PLUSES and SECCS), and the
    // engine's error for one that cannot be read or is locked.
    void AdjuntarSoloLectura(const QString &Origen, const QString &Alias);
    void Separar(const QString &Alias);

    // The layer's own use (DBEngine).
    explicit BaseDatos(std::shared_ptr<BdInterno::Conexion> c);

private:
    BdInterno::Conexion &conexion() const;

    std::shared_ptr<BdInterno::Conexion> m_conexion;
    qint64 m_afectados = 0;
};
