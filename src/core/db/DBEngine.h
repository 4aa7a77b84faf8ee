#pragma once
// The database engine and its default workspace: opening database files
// and the transactions that cover every database open in the process.

#include "BaseDatos.h"

namespace DBEngine {

// Opens an existing database file (ErrorBD 3024 when there is none, 3044
// when its folder does not exist, 3343 when it is not a database).
BaseDatos OpenDatabase(const QString &ruta);
// Creates a new empty database file; never touches an existing file
// (ErrorBD 3204 when the path exists).
BaseDatos CreateDatabase(const QString &ruta);

// One transaction over every open connection; nested calls are savepoints,
// so an inner Rollback undoes only the inner work. A database opened while
// a transaction is open joins it. Commit or roll back without one: 3034.
void BeginTrans();
void CommitTrans();
void Rollback();
int NivelTransaccion();

// The program's text for an error number of the engine's files and locks
// (a file that cannot be opened or written, a full or failing disk, a
// damaged file, a lock), a general one for any other number.
QString DescripcionError(int numero);

// How long a statement waits for a lock held by another process before it
// fails with 3260.
void setEsperaBloqueo(int milisegundos);
int esperaBloqueo();

} // namespace DBEngine

// A transaction for one scope: rolled back when the scope ends without
// CommitTrans, so an error thrown half-way leaves nothing half-written.
class Transaccion
{
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;
    void CommitTrans();

private:
    bool m_abierta = true;
};

// Marks, for its scope, a transaction that lets events run while it is
// open: a run that pumps events to show its progress and hear a cancel, a
// reading driven by a timer. Everything written on the process's one
// connection meanwhile would join that transaction and go with its
// rollback, so the writers that events drive (the capture of sales, the
// communication manager) ask Abierta() first and keep their work until it
// ends. Nests.
class TransaccionLarga
{
public:
    TransaccionLarga();
    ~TransaccionLarga();
    TransaccionLarga(const TransaccionLarga &) = delete;
    TransaccionLarga &operator=(const TransaccionLarga &) = delete;

    static bool Abierta();
};
