// Whole-file backup and restore of a database through the engine's online
// backup API, and another file attached read-only to copy from.
#include "BaseDatos.h"

#include "Conexion.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cstdio>

using namespace BdInterno;

namespace {

// A connection of its own on a file, closed when this goes.
struct Fichero
{
    sqlite3 *db = nullptr;
    ~Fichero() { sqlite3_close_v2(db); }
};

void sinTransaccion()
{
    if (Espacio::nivel() > 0)
        throw ErrorBD(ErrorBD::OperacionNoAdmitida,
                      QStringLiteral("No se puede copiar la base de datos con una transacción "
                                     "abierta."));
}

void abrir(Fichero &f, const QString &ruta, int banderas)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &f.db, banderas, nullptr);
    if (rc != SQLITE_OK)
        throw errorMotor(f.db, rc, Operacion::Otra);
}

// Copies the main database of origen over that of destino in one step.
void copiar(sqlite3 *destino, sqlite3 *origen)
{
    sqlite3_backup *b = sqlite3_backup_init(destino, "main", origen, "main");
    if (!b)
        throw errorMotor(destino, sqlite3_errcode(destino), Operacion::Otra);
    const int paso = sqlite3_backup_step(b, -1);
    const int fin = sqlite3_backup_finish(b);
    if (paso != SQLITE_DONE)
        throw errorMotor(nullptr, paso, Operacion::Otra);
    if (fin != SQLITE_OK)
        throw errorMotor(destino, fin, Operacion::Otra);
}

// True when the file (the schema esquema of the connection) holds the master
// tables every database of the program has.
bool esBaseDelPrograma(sqlite3 *db, const QString &esquema = QStringLiteral("main"))
{
    const QByteArray sql = "SELECT count(*) FROM " + citar(esquema).toUtf8() +
                           ".sqlite_schema WHERE type='table' AND name IN ('PLUSES','SECCS') "
                           "COLLATE NOCASE";
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throw errorMotor(db, rc, Operacion::Leer);
    }
    rc = sqlite3_step(st);
    const bool si = rc == SQLITE_ROW && sqlite3_column_int(st, 0) == 2;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        throw errorMotor(db, rc, Operacion::Leer);
    return si;
}

} // namespace

namespace {

QString temporalDe(const QString &Destino)
{
    return Destino + QStringLiteral(".copia");
}

// The backup of origen into a temporary file beside Destino, renamed over
// it when complete.
void copiarEnFichero(sqlite3 *origen, const QString &Destino)
{
    const QString temporal = temporalDe(Destino);
    BaseDatos::QuitarCopiaInterrumpida(Destino);
    try {
        Fichero f;
        abrir(f, temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copiar(f.db, origen);
    } catch (...) {
        BaseDatos::QuitarCopiaInterrumpida(Destino);
        throw;
    }
    // Renaming over the old backup replaces it in one step.
    if (std::rename(QFile::encodeName(temporal).constData(),
                    QFile::encodeName(Destino).constData()) != 0) {
        BaseDatos::QuitarCopiaInterrumpida(Destino);
        throw ErrorBD(ErrorBD::NoSePuedeAbrir,
                      descripcionError(ErrorBD::NoSePuedeAbrir) +
                          QStringLiteral(" '%1'").arg(Destino));
    }
}

} // namespace

void BaseDatos::CopiarA(const QString &Destino) const
{
    sqlite3 *origen = motor();
    sinTransaccion();
    copiarEnFichero(origen, Destino);
}

void BaseDatos::CopiarFichero(const QString &Origen, const QString &Destino)
{
    if (!QFileInfo(Origen).isFile())
        throw ErrorBD(ErrorBD::ArchivoNoEncontrado,
                      QStringLiteral("No se encuentra el archivo '%1'.").arg(Origen));
    Fichero f;
    abrir(f, Origen, SQLITE_OPEN_READONLY);
    copiarEnFichero(f.db, Destino);
}

void BaseDatos::QuitarCopiaInterrumpida(const QString &Destino)
{
    // The journal first: the engine would take a journal found beside a
    // file of that name for one to play back into it.
    const QString temporal = temporalDe(Destino);
    for (const char *s : {"-journal", "-wal", "-shm", ""})
        QFile::remove(temporal + QString::fromLatin1(s));
}

void BaseDatos::RestaurarDe(const QString &Origen)
{
    Conexion &c = conexion();
    sinTransaccion();
    if (!QFile::exists(Origen))
        throw ErrorBD(ErrorBD::ArchivoNoEncontrado,
                      QStringLiteral("No se encuentra el archivo '%1'.").arg(Origen));
    Fichero f;
    abrir(f, Origen, SQLITE_OPEN_READONLY);
    bool valida = false;
    try {
        valida = esBaseDelPrograma(f.db);
    } catch (const ErrorBD &) {
        valida = false;
    }
    if (!valida)
        throw ErrorBD(ErrorBD::FormatoNoReconocido,
                      descripcionError(ErrorBD::FormatoNoReconocido) +
                          QStringLiteral(" '%1'").arg(Origen));
    c.suspenderCursores();
    try {
        copiar(c.db(), f.db);
    } catch (...) {
        c.esquemaCambiado();
        throw;
    }
    c.esquemaCambiado();
}

void BaseDatos::AdjuntarSoloLectura(const QString &Origen, const QString &Alias)
{
    Conexion &c = conexion();
    sinTransaccion();
    const QFileInfo fi(Origen);
    if (!fi.isFile())
        throw ErrorBD(ErrorBD::ArchivoNoEncontrado,
                      QStringLiteral("No se encuentra el archivo '%1'.").arg(Origen));
    // mode=ro: the engine opens the file for reading only. The URI is bound,
    // never spliced, and QUrl escapes what a path may hold ("?", "#", "%").
    const QString uri = QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    c.suspenderCursores();
    // Attaching reads the file's schema, so a file that is no database, or
    // one locked by a writer, fails here.
    c.ejecutar(QStringLiteral("ATTACH DATABASE ?1 AS ") + citar(Alias), {uri}, Operacion::Otra);
    c.esquemaCambiado();
    bool valida = false;
    try {
        valida = esBaseDelPrograma(c.db(), Alias);
    } catch (const ErrorBD &) {
        Separar(Alias);
        throw;
    }
    if (!valida) {
        Separar(Alias);
        throw ErrorBD(ErrorBD::FormatoNoReconocido,
                      descripcionError(ErrorBD::FormatoNoReconocido) +
                          QStringLiteral(" '%1'").arg(Origen));
    }
}

void BaseDatos::Separar(const QString &Alias)
{
    Conexion &c = conexion();
    c.suspenderCursores();
    c.ejecutar(QStringLiteral("DETACH DATABASE ") + citar(Alias), {}, Operacion::Otra);
    c.esquemaCambiado();
}
