/*
 * Keeps one shared SQLite connection per database file and runs statements, schema reading and
 * transactions on it. Conexion::obtener finds a live connection in a registry of weak pointers or
 * opens the file; preparar lends compiled statements from a pool as Sentencia objects, which hand
 * them back through devolver. Engine failures become ErrorBD with the program's numbers in
 * errorMotor. Espacio nests transactions across the open connections, its level and participants
 * held in globals. Cursors are suspended before writes and at transaction boundaries. The globals
 * and the pool have no locks, so the code relies on a single thread.
 */
#include "Conexion.h"

#include "ColacionEspanola.h"
#include "Glob740Textos.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <sqlite3.h>

namespace BdInterno {

// ---------------------------------------------------------------- names

namespace {

// Folds one UTF-16 unit at a time, so a letter written as a surrogate pair is compared as it
// stands.
char16_t plegar(char16_t u)
{
    if (u >= u'A' && u <= u'Z')
        return u + 32;
    if (u >= 0x80)
        return char16_t(QChar::toCaseFolded(char32_t(u)));
    return u;
}

// Names are nearly always ASCII and often of the same case: compare
// without the general Unicode folding unless a character needs it.
bool mismoNombre(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y && plegar(x) != plegar(y))
            return false;
    }
    return true;
}

} // namespace

// Folds with the same plegar as mismoNombre: names that compare equal must hash equal, or buscar
// would miss them. The final shift brings higher bits down into those the table's mask keeps.
size_t NombresCampos::hash(QStringView s)
{
    size_t h = size_t(s.size());
    for (QChar c : s)
        h = h * 31 + plegar(c.unicode());
    return h ^ (h >> 7);
}

// Doubles the table (16, 32, 64...) and inserts the names again, because a name's slot depends on
// the mask. The size must stay a power of two for size - 1 to work as that mask; anadir does the
// counting anew.
void NombresCampos::crecer()
{
    m_atajos.reset(); // they point into the old table
    std::vector<Entrada> vieja = std::move(m_tabla);
    m_tabla.assign(vieja.empty() ? 16 : vieja.size() * 2, Entrada{});
    m_cuantos = 0;
    for (auto &e : vieja)
        if (e.indice >= 0)
            anadir(e.nombre, e.indice);
}

void NombresCampos::anadir(const QString &nombre, int indice)
{
    // Keeps the table at most half full, so the probing here and in ranuraEnTabla meets a free
    // slot and ends. With 16 places, eight names fit and the ninth makes it grow to 32.
    if (size_t(m_cuantos + 1) * 2 > m_tabla.size())
        crecer();
    const size_t mascara = m_tabla.size() - 1;
    for (size_t i = hash(nombre) & mascara;; i = (i + 1) & mascara) {
        Entrada &e = m_tabla[i];
        if (e.indice < 0) {
            e.nombre = nombre;
            e.indice = indice;
            ++m_cuantos;
            return;
        }
        if (mismoNombre(e.nombre, nombre))
            return; // the first of equal names stays
    }
}

// Place in the shortcut array for a text's address and length: the top 9 bits of the product, 0 to
// 511. The characters themselves are not read.
size_t NombresCampos::ranura(const QChar *p, qsizetype n)
{
    // Heap and literal addresses share their low bits: mix before taking
    // the top ones.
    const quint64 x = (quint64(quintptr(p)) ^ quint64(n)) * 0x9E3779B97F4A7C15ull;
    return size_t(x >> 55); // 512 places
}

// The copy starts without shortcuts; buscar makes it an array of its own at the first search.
NombresCampos::NombresCampos(const NombresCampos &o)
    : m_tabla(o.m_tabla)
    , m_cuantos(o.m_cuantos)
{}

NombresCampos &NombresCampos::operator=(const NombresCampos &o)
{
    m_tabla = o.m_tabla;
    m_cuantos = o.m_cuantos;
    m_atajos.reset();
    return *this;
}

// Returns the field's index, or -1 for an unknown name. A repeated search with the same text in
// memory is answered by its address, without hashing; otherwise the hash table decides and the
// answer is remembered. It writes the shortcuts although it is const, so two threads must not
// search one object at once.
int NombresCampos::buscar(QStringView nombre) const
{
    if (!m_atajos)
        m_atajos = std::make_unique<std::array<Atajo, 512>>();
    const size_t r = ranura(nombre.data(), nombre.size());
    // The two places of a pair differ in the lowest bit, as 6 and 7 do.
    for (size_t k : {r, r ^ 1}) {
        const Atajo &a = (*m_atajos)[k];
        if (a.direccion == nombre.data() && a.largo == nombre.size() && a.ranura >= 0) {
            const Entrada &e = m_tabla[size_t(a.ranura)];
            // The same address may by now hold another text, so the name itself is compared before
            // the shortcut counts.
            if (mismoNombre(e.nombre, nombre))
                return e.indice;
        }
    }
    const int i = ranuraEnTabla(nombre);
    if (i < 0)
        return -1;
    // The newest answer takes the first place, the one it held the second.
    (*m_atajos)[r ^ 1] = (*m_atajos)[r];
    (*m_atajos)[r] = {nombre.data(), nombre.size(), i};
    return m_tabla[size_t(i)].indice;
}

// Gives the slot in the table, not the field's index. A free slot ends the search, so emptying a
// single slot would hide names that were pushed past it.
int NombresCampos::ranuraEnTabla(QStringView nombre) const
{
    if (m_tabla.empty())
        return -1;
    const size_t mascara = m_tabla.size() - 1;
    for (size_t i = hash(nombre) & mascara;; i = (i + 1) & mascara) {
        const Entrada &e = m_tabla[i];
        if (e.indice < 0)
            return -1;
        if (mismoNombre(e.nombre, nombre))
            return int(i);
    }
}

// The shortcuts hold slot numbers and must go with the table: buscar would otherwise index an
// empty vector.
void NombresCampos::vaciar()
{
    m_tabla.clear();
    m_cuantos = 0;
    m_atajos.reset();
}

// The pointer goes into the indices vector: it holds only while this InfoTabla lives and its
// indices do not change.
const InfoIndice *InfoTabla::indice(QStringView buscado) const
{
    for (const auto &i : indices)
        if (QStringView(i.nombre).compare(buscado, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QString citar(const QString &identificador)
{
    QString s = identificador;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// ---------------------------------------------------------------- errors

Q_LOGGING_CATEGORY(lcBd, "qt740.db", QtWarningMsg)

namespace {

// The engine's result codes a user can meet (a file that cannot be opened
// or written, a full or failing disk, a damaged file, a lock), as the
// program's error numbers; 0 for the others.
int numeroDeMotor(int ext)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF gives 10, SQLITE_IOERR.
    switch (ext & 0xFF) {
    case SQLITE_CANTOPEN:
        return ErrorBD::NoSePuedeAbrir;
    case SQLITE_READONLY:
        return ErrorBD::SoloLectura;
    case SQLITE_FULL:
        return ErrorBD::DiscoLleno;
    case SQLITE_IOERR:
        // Memory running out during a file operation is no disk error; the 0 sends it on to the
        // generic error in errorMotor.
        return ext == SQLITE_IOERR_NOMEM ? 0 : int(ErrorBD::ErrorDisco);
    case SQLITE_CORRUPT:
        return ErrorBD::BaseDanada;
    case SQLITE_NOTADB:
        return ErrorBD::FormatoNoReconocido;
    case SQLITE_BUSY:
        return ErrorBD::BloqueadoPorOtraMaquina;
    case SQLITE_LOCKED:
        return ErrorBD::BloqueadoEnEstaMaquina;
    default:
        return 0;
    }
}

} // namespace

QString descripcionError(int numero)
{
    static const QHash<int, int> textos{
        {ErrorBD::NoSePuedeAbrir, 10990},
        {ErrorBD::SoloLectura, 10991},
        {ErrorBD::DiscoLleno, 10992},
        {ErrorBD::ErrorDisco, 10993},
        {ErrorBD::BaseDanada, 10994},
        {ErrorBD::FormatoNoReconocido, 10995},
        // The texts the program shows for a lock anyway (MensajeErrorBD).
        {ErrorBD::BloqueadoPorOtraMaquina, 10015},
        {ErrorBD::BloqueadoEnEstaMaquina, 10014},
    };
    // A number that is not in the list, the generic error among them, gets text 10996.
    return GLOB740::CargaTexto(textos.value(numero, 10996));
}

// Call it right after the failure: it reads the code and message the connection holds, which a
// later call can replace. Without a connection rc alone decides. op matters only for a foreign key
// error.
ErrorBD errorMotor(sqlite3 *db, int rc, Operacion op)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // The engine's own text is English: it goes to the trace, the user
    // reads the program's.
    qCInfo(lcBd).noquote() << "SQLite error" << ext << msg;
    auto con = [](int numero, const QString &texto) { return ErrorBD(numero, texto); };
    if (const int numero = numeroDeMotor(ext))
        return ErrorBD(numero, descripcionError(numero));
    switch (ext & 0xFF) {
    case SQLITE_NOMEM:
        return ErrorBD(ErrorBD::MemoriaInsuficiente, QStringLiteral("Memoria insuficiente."));
    case SQLITE_CONSTRAINT:
        switch (ext) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return con(ErrorBD::ClaveDuplicada,
                       QStringLiteral("Los cambios solicitados en la tabla no se realizaron porque "
                                      "crearían valores duplicados en el índice o la clave "
                                      "principal."));
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            // SQLite reports the same code whether the parent row is missing or child rows remain,
            // so the kind of statement chooses the error.
            if (op == Operacion::Borrar)
                return con(ErrorBD::TieneRelacionados,
                           QStringLiteral("No se puede eliminar o cambiar el registro porque "
                                          "otra tabla contiene registros relacionados."));
            return con(ErrorBD::FaltaRelacionado,
                       QStringLiteral("No se puede agregar o cambiar el registro porque se "
                                      "necesita un registro relacionado en otra tabla."));
        case SQLITE_CONSTRAINT_NOTNULL:
            return con(ErrorBD::CampoRequerido,
                       QStringLiteral("Un campo requerido no puede contener un valor nulo."));
        default:
            return con(ErrorBD::ReglaValidacion,
                       QStringLiteral("Uno o más valores no cumplen la regla de validación."));
        }
    case SQLITE_ERROR:
        // These failures share the plain SQLITE_ERROR code, so SQLite's English message tells them
        // apart. A message worded otherwise ends as the generic error.
        if (msg.startsWith(u"no such table"))
            return con(ErrorBD::TablaNoEncontrada,
                       QStringLiteral("No se encuentra la tabla o consulta de entrada."));
        if (msg.startsWith(u"duplicate column name"))
            return con(ErrorBD::CampoYaDefinido,
                       QStringLiteral("No se puede definir el campo más de una vez."));
        if (msg.contains(u"already exists")) {
            if (msg.startsWith(u"index"))
                return con(ErrorBD::IndiceYaExiste, QStringLiteral("El índice ya existe."));
            return con(ErrorBD::TablaYaExiste, QStringLiteral("La tabla o consulta ya existe."));
        }
        break;
    default:
        break;
    }
    return ErrorBD(ErrorBD::ErrorGenerico,
                   descripcionError(ErrorBD::ErrorGenerico) + QStringLiteral(" (%1)").arg(ext));
}

ErrorBD Conexion::error(int rc, Operacion op) const
{
    return errorMotor(m_db, rc, op);
}

// ---------------------------------------------------------------- statements

Sentencia::Sentencia(std::shared_ptr<Conexion> c, QString sql, sqlite3_stmt *st)
    : m_c(std::move(c))
    , m_sql(std::move(sql))
    , m_st(st)
{}

// The source is left with a null statement, so that only one of the two objects gives it back to
// the pool.
Sentencia::Sentencia(Sentencia &&o) noexcept
    : m_c(std::move(o.m_c))
    , m_sql(std::move(o.m_sql))
    , m_st(std::exchange(o.m_st, nullptr))
{}

Sentencia &Sentencia::operator=(Sentencia &&o) noexcept
{
    if (this != &o) {
        // The statement held so far goes back to its own connection's pool before the members are
        // replaced.
        devolver();
        m_c = std::move(o.m_c);
        m_sql = std::move(o.m_sql);
        m_st = std::exchange(o.m_st, nullptr);
    }
    return *this;
}

// Can be called more than once: the second call finds no statement. The connection is let go last,
// since this may be the last reference to it and its destructor finalizes the pool.
void Sentencia::devolver()
{
    if (m_st)
        m_c->devolver(m_sql, std::exchange(m_st, nullptr));
    m_c.reset();
}

void Sentencia::enlazar(int i, const QVariant &v)
{
    const int rc = BdInterno::enlazar(m_st, i, v);
    if (rc != SQLITE_OK)
        throw m_c->error(rc);
}

// List position 0 goes to parameter 1, as SQLite counts from 1. Fewer values than parameters are
// accepted, and a parameter never bound is NULL to SQLite; more values throw before any is bound.
void Sentencia::enlazar(const QVariantList &valores)
{
    if (valores.size() > sqlite3_bind_parameter_count(m_st))
        throw ErrorBD(ErrorBD::ErrorGenerico,
                      QStringLiteral("Hay más valores que parámetros en la instrucción SQL."));
    for (int i = 0; i < valores.size(); ++i)
        enlazar(i + 1, valores.at(i));
}

// True when a row is ready to read, false when the statement has finished; anything else throws.
bool Sentencia::paso(Operacion op)
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is built before the reset, while the connection still holds this failure's code
    // and message. The reset then ends the failed run, so the statement can be used again or
    // pooled.
    ErrorBD e = m_c->error(rc, op);
    sqlite3_reset(m_st);
    throw e;
}

// The bound values stay, so the statement can run again after changing only some of them.
void Sentencia::reiniciar()
{
    sqlite3_reset(m_st);
}

// ---------------------------------------------------------------- connections

namespace {

// The pointers are weak, so the registry itself never keeps a file open; an entry can therefore be
// expired and has to be locked before use.
QHash<QString, std::weak_ptr<Conexion>> &registro()
{
    static QHash<QString, std::weak_ptr<Conexion>> r;
    return r;
}

int g_esperaBloqueo = 2000;

// One key for different spellings of a path: links and ".." are resolved. canonicalFilePath is
// empty for a file that does not exist yet, so one about to be created goes by its cleaned
// absolute path.
QString claveRuta(const QString &ruta)
{
    const QFileInfo fi(ruta);
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canon;
}

// Judged by the first word alone; a statement that starts with WITH or a comment counts as Otra.
Operacion operacionDe(const QString &sql)
{
    const QStringView s = QStringView(sql).trimmed();
    if (s.startsWith(u"delete", Qt::CaseInsensitive))
        return Operacion::Borrar;
    if (s.startsWith(u"insert", Qt::CaseInsensitive) ||
        s.startsWith(u"replace", Qt::CaseInsensitive))
        return Operacion::Insertar;
    if (s.startsWith(u"update", Qt::CaseInsensitive))
        return Operacion::Modificar;
    return Operacion::Otra;
}

bool esDefinicion(const QString &sql)
{
    const QStringView s = QStringView(sql).trimmed();
    return s.startsWith(u"create", Qt::CaseInsensitive) ||
           s.startsWith(u"drop", Qt::CaseInsensitive) ||
           s.startsWith(u"alter", Qt::CaseInsensitive);
}

} // namespace

// Reaches the connections already open; later ones take the stored value in obtener.
void Conexion::setEsperaBloqueo(int ms)
{
    g_esperaBloqueo = ms;
    for (const auto &c : abiertas())
        sqlite3_busy_timeout(c->db(), ms);
}

int Conexion::esperaBloqueo()
{
    return g_esperaBloqueo;
}

// The strong pointers returned keep the connections alive while the caller goes through them.
std::vector<std::shared_ptr<Conexion>> Conexion::abiertas()
{
    std::vector<std::shared_ptr<Conexion>> v;
    for (const auto &w : std::as_const(registro()))
        if (auto c = w.lock())
            v.push_back(std::move(c));
    return v;
}

// A live connection to the file is returned whatever the spelling of the path. Modo::Crear throws
// both for a file already open here and for one that exists on disk; Modo::Abrir throws for one
// that is missing.
std::shared_ptr<Conexion> Conexion::obtener(const QString &ruta, Modo modo)
{
    const QString clave = claveRuta(ruta);
    auto &reg = registro();
    if (auto c = reg.value(clave).lock()) {
        if (modo == Modo::Crear)
            throw ErrorBD(ErrorBD::BaseYaExiste,
                          QStringLiteral("La base de datos '%1' ya existe.").arg(ruta));
        return c;
    }
    const QFileInfo fi(clave);
    if (!fi.absoluteDir().exists())
        throw ErrorBD(ErrorBD::RutaNoValida,
                      QStringLiteral("'%1' no es una ruta válida.").arg(ruta));
    if (modo == Modo::Abrir && !fi.exists())
        throw ErrorBD(ErrorBD::ArchivoNoEncontrado,
                      QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));
    if (modo == Modo::Crear && fi.exists())
        throw ErrorBD(ErrorBD::BaseYaExiste,
                      QStringLiteral("La base de datos '%1' ya existe.").arg(ruta));

    // One thread uses the connection, so the engine's own mutexes are off.
    // File names are absolute paths; URIs are for the files attached
    // read-only (BaseDatos::AdjuntarSoloLectura).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (modo == Modo::Crear)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(clave.toUtf8().constData(), &db, flags, nullptr);
    // Reads the error before closing, because the message belongs to the handle; a handle from a
    // failed open has to be closed too.
    auto fallar = [&](int codigo) -> ErrorBD {
        ErrorBD e = errorMotor(db, codigo, Operacion::Otra);
        sqlite3_close(db);
        return ErrorBD(e.numero(), e.descripcion() + QStringLiteral(" '%1'").arg(ruta));
    };
    if (rc != SQLITE_OK)
        throw fallar(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, g_esperaBloqueo);
    ColacionEspanola::registrar(db);
    // Reading the journal mode reads the file's header, so a file that is
    // not a database fails here and not at the first recordset.
    for (const char *pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"}) {
        const int r = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (r != SQLITE_OK)
            throw fallar(r);
    }
    std::shared_ptr<Conexion> c(new Conexion(db, clave));
    reg.insert(clave, c);
    Espacio::unir(c);
    return c;
}

Conexion::Conexion(sqlite3 *db, QString ruta)
    : m_db(db)
    , m_ruta(std::move(ruta))
{}

// No lent statement is left at this point, since each Sentencia holds a reference to the
// connection. The registry entry is erased only if expired, so a newer connection under the same
// path keeps its own.
Conexion::~Conexion()
{
    for (auto &lista : m_pool)
        for (sqlite3_stmt *st : lista)
            sqlite3_finalize(st);
    sqlite3_close_v2(m_db);
    auto &reg = registro();
    auto it = reg.find(m_ruta);
    if (it != reg.end() && it->expired())
        reg.erase(it);
}

// The pool keeps a list per SQL text, because the same text can be in use twice at once: the
// second caller finds the list empty and gets a freshly compiled statement, and both return to the
// list later.
Sentencia Conexion::preparar(const QString &sql)
{
    auto it = m_pool.find(sql);
    if (it != m_pool.end() && !it->empty()) {
        sqlite3_stmt *st = it->back();
        it->pop_back();
        --m_enPool;
        return Sentencia(shared_from_this(), sql, st);
    }
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    const char *resto = nullptr;
    const int rc = sqlite3_prepare_v3(
        m_db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, &resto);
    if (rc != SQLITE_OK)
        throw error(rc);
    // SQLite reports success but gives no statement for text that is blank or only a comment.
    if (!st)
        throw ErrorBD(ErrorBD::ErrorGenerico, QStringLiteral("Instrucción SQL vacía."));
    // SQLite compiles just the first statement and points resto at what follows. Without this
    // check "DELETE FROM A; DELETE FROM B" would quietly run only its first half; a closing
    // semicolon and blanks are accepted.
    for (; resto && *resto; ++resto) {
        if (*resto != ' ' && *resto != ';' && *resto != '\t' && *resto != '\r' && *resto != '\n') {
            // No Sentencia owns the statement yet, so it has to be freed by hand before the throw.
            sqlite3_finalize(st);
            throw ErrorBD(ErrorBD::TextoTrasSql,
                          QStringLiteral("Se encontraron caracteres después del final de la "
                                         "instrucción SQL."));
        }
    }
    return Sentencia(shared_from_this(), sql, st);
}

void Conexion::devolver(const QString &sql, sqlite3_stmt *st)
{
    // The reset ends any read still in progress and the cleared bindings keep old values from
    // reaching the next borrower.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // SQL texts built with values spliced in never repeat; keep the pool
    // from growing without end.
    if (m_enPool >= 256) {
        // Frees only idle statements: those on loan are not in the pool. The one being returned
        // then becomes its first entry.
        for (auto &lista : m_pool)
            for (sqlite3_stmt *s : lista)
                sqlite3_finalize(s);
        m_pool.clear();
        m_enPool = 0;
    }
    m_pool[sql].push_back(st);
    ++m_enPool;
}

// Runs a statement to its end and returns the rows it changed. The kind given by the caller wins;
// only Otra is worked out from the text.
qint64 Conexion::ejecutar(const QString &sql, const QVariantList &parametros, Operacion op)
{
    Sentencia s = preparar(sql);
    s.enlazar(parametros);
    if (op == Operacion::Otra)
        op = operacionDe(sql);
    const bool escribe = !sqlite3_stmt_readonly(s.st());
    // A read left open on this connection may or may not see the rows being changed, and it makes
    // SQLite refuse to drop a table.
    if (escribe)
        suspenderCursores();
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE, so after another
    // kind of writing statement it would still show the old figure. The running total shows
    // whether this one changed rows.
    const qint64 antes = sqlite3_total_changes64(m_db);
    // Any rows it yields are dropped, but they must be stepped through for the statement to
    // complete.
    while (s.paso(op)) {
    }
    if (esDefinicion(sql)) {
        esquemaCambiado();
        return 0;
    }
    // Rows this statement changed itself (cascades not counted), and none
    // for a statement that only reads.
    return escribe && sqlite3_total_changes64(m_db) != antes ? sqlite3_changes64(m_db) : 0;
}

// Goes round the pool and neither suspends cursors nor forgets table descriptions; callers that
// need this do it themselves.
void Conexion::ejecutarSimple(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error(rc);
}

// Stores a plain pointer without owning it, once however often it is called. A cursor has to be
// taken off with quitar before it is destroyed.
void Conexion::registrar(Cursor *c)
{
    if (std::find(m_cursores.begin(), m_cursores.end(), c) == m_cursores.end())
        m_cursores.push_back(c);
}

void Conexion::quitar(Cursor *c)
{
    auto it = std::find(m_cursores.begin(), m_cursores.end(), c);
    if (it != m_cursores.end())
        m_cursores.erase(it);
}

void Conexion::suspenderCursores()
{
    while (!m_cursores.empty()) {
        Cursor *c = m_cursores.back();
        // Taken off the list before the call, so the loop holds no iterator and suspender may
        // itself change the list. A suspended cursor has to register again to be reached next
        // time.
        m_cursores.pop_back();
        c->suspender();
    }
}

// Returns the name as stored in the schema, or an empty one if there is none. NOCASE folds only
// ASCII letters, so an accented letter must match in case.
QString Conexion::nombreObjeto(QStringView nombre, const char *tipo)
{
    Sentencia s = preparar(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type=?1 AND name=?2 COLLATE NOCASE"));
    s.enlazar(1, QString::fromLatin1(tipo));
    s.enlazar(2, nombre.toString());
    if (!s.paso())
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.st(), 0)));
}

bool Conexion::esVista(QStringView nombre)
{
    return !nombreObjeto(nombre, "view").isEmpty();
}

// Descriptions already handed out stay alive through their shared pointers but describe the old
// schema; ask tabla again after a change.
void Conexion::esquemaCambiado()
{
    m_tablas.clear();
}

// Null for an unknown name, and for a view, as only tables are looked up. A miss is not
// remembered, so a table created later is found.
std::shared_ptr<const InfoTabla> Conexion::tabla(QStringView nombre)
{
    const QString clave = nombre.toString().toLower();
    auto it = m_tablas.constFind(clave);
    if (it != m_tablas.constEnd())
        return *it;
    const QString real = nombreObjeto(nombre, "table");
    if (real.isEmpty())
        return nullptr;
    std::shared_ptr<const InfoTabla> t = leerTabla(real);
    m_tablas.insert(clave, t);
    return t;
}

// Builds the description in order: columns, then their collations and defaults, then indexes,
// which refer to columns by position.
std::shared_ptr<InfoTabla> Conexion::leerTabla(const QString &nombre)
{
    auto t = std::make_shared<InfoTabla>();
    t->nombre = nombre;
    int columnasClave = 0;
    QString columnaClave, tipoClave;
    {
        Sentencia s = preparar(QStringLiteral("PRAGMA table_info(") + citar(nombre) + u')');
        // Columns of table_info: 1 name, 2 declared type, 3 not null, 4 default as SQL text, 5
        // place in the primary key, 0 for none.
        while (s.paso()) {
            auto texto = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(s.st(), i)));
            };
            InfoColumna c;
            c.nombre = texto(1);
            const QString declarado = texto(2);
            c.tipo = tipoDeclarado(declarado);
            c.requerido = sqlite3_column_int(s.st(), 3) != 0;
            if (sqlite3_column_type(s.st(), 4) != SQLITE_NULL)
                c.defecto = texto(4); // an expression, evaluated below
            // For a key of several columns only the last name is kept; that does no harm, as it is
            // used only when the count is 1.
            if (sqlite3_column_int(s.st(), 5) > 0) {
                ++columnasClave;
                columnaClave = c.nombre;
                tipoClave = declarado;
            }
            t->porNombre.anadir(c.nombre, int(t->columnas.size()));
            t->columnas.push_back(std::move(c));
        }
    }
    for (auto &c : t->columnas) {
        const char *colacion = nullptr;
        if (sqlite3_table_column_metadata(m_db,
                                          nullptr,
                                          nombre.toUtf8().constData(),
                                          c.nombre.toUtf8().constData(),
                                          nullptr,
                                          &colacion,
                                          nullptr,
                                          nullptr,
                                          nullptr) == SQLITE_OK &&
            colacion)
            c.colacion = QString::fromUtf8(colacion);
        if (!c.defecto.isValid())
            continue;
        // The default is still SQL text, so SQLite evaluates it: 'A' with its quotes becomes the
        // value A. The field is emptied first and stays Null if evaluation or conversion throws.
        const QString expr = c.defecto.toString();
        c.defecto = QVariant();
        try {
            Sentencia s = preparar(QStringLiteral("SELECT ") + expr);
            if (s.paso())
                c.defecto = convertirParaCampo(leerColumna(s.st(), 0, c.tipo), c.tipo, c.nombre);
        } catch (const ErrorBD &) {
            // A default the engine computes at insert time (a time stamp)
            // starts the new record as Null; the insert still applies it.
        }
    }
    {
        Sentencia s = preparar(QStringLiteral("PRAGMA index_list(") + citar(nombre) + u')');
        struct Leido
        {
            QString nombre;
            bool unico;
            QString origen;
        };
        std::vector<Leido> leidos;
        while (s.paso()) {
            auto texto = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(s.st(), i)));
            };
            // Columns of index_list: 1 name, 2 unique, 3 origin, where "pk" marks an index made
            // for the primary key.
            leidos.push_back({texto(1), sqlite3_column_int(s.st(), 2) != 0, texto(3)});
        }
        // The list is complete in memory, so this read ends before the indexes are queried one by
        // one.
        s.devolver();
        for (const auto &l : leidos) {
            InfoIndice ix;
            ix.nombreMotor = l.nombre;
            ix.unico = l.unico;
            // Index names are per table for the program and per file for the
            // engine: the engine's name is "TABLE:INDEX".
            const qsizetype dos = l.nombre.indexOf(u':');
            // For the table CLIENTES, "CLIENTES:Nombre" gives Nombre. An index without that prefix
            // is called PrimaryKey if it serves the key and otherwise keeps its engine name.
            if (dos > 0 &&
                QStringView(l.nombre).left(dos).compare(nombre, Qt::CaseInsensitive) == 0)
                ix.nombre = l.nombre.mid(dos + 1);
            else if (l.origen == u"pk")
                ix.nombre = QStringLiteral("PrimaryKey");
            else
                ix.nombre = l.nombre;
            bool valido = true;
            Sentencia x = preparar(QStringLiteral("PRAGMA index_xinfo(") + citar(l.nombre) + u')');
            // Columns of index_xinfo: 1 the column's number in the table, 4 its collation, 5
            // whether it belongs to the key.
            while (x.paso()) {
                if (sqlite3_column_int(x.st(), 5) == 0)
                    continue; // the row id every index entry ends with
                const int cid = sqlite3_column_int(x.st(), 1);
                if (cid < 0) {
                    valido = false; // an index on an expression: not seekable here
                    continue;
                }
                ix.columnas.push_back(cid);
                ix.colaciones << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(x.st(), 4)));
            }
            // An index with an expression is left out whole: listing only its plain columns would
            // describe a key that does not exist.
            if (valido && !ix.columnas.empty())
                t->indices.push_back(std::move(ix));
        }
    }
    // An INTEGER PRIMARY KEY is the row id itself and has no index entry.
    if (columnasClave == 1 && tipoClave.compare(u"INTEGER", Qt::CaseInsensitive) == 0 &&
        !t->indice(u"PrimaryKey")) {
        // Adds the entry by hand so that callers find PrimaryKey here too. Only the exact type
        // INTEGER makes the row id; a key declared INT has an index of its own, already read
        // above.
        InfoIndice ix;
        ix.nombre = QStringLiteral("PrimaryKey");
        ix.columnas.push_back(t->porNombre.buscar(columnaClave));
        ix.colaciones << QStringLiteral("BINARY");
        ix.unico = true;
        t->indices.push_back(std::move(ix));
    }
    return t;
}

// ---------------------------------------------------------------- workspace

namespace Espacio {
namespace {

// 0 means no transaction, 1 a BEGIN, and each level above it a savepoint: level 3 is BEGIN, sp2
// and sp3.
int g_nivel = 0;
// Strong pointers: a connection with work pending stays open until the outermost level ends, even
// if its last handle is closed.
std::vector<std::shared_ptr<Conexion>> g_participantes;

QByteArray punto(const char *orden, int nivel)
{
    return QByteArray(orden) + " sp" + QByteArray::number(nivel);
}

} // namespace

int nivel()
{
    return g_nivel;
}

// Brings a file opened during a transaction to the current depth: at level 3 it runs BEGIN
// IMMEDIATE, SAVEPOINT sp2 and SAVEPOINT sp3. Without them a later RELEASE or ROLLBACK TO would
// find no such savepoint in it.
void unir(const std::shared_ptr<Conexion> &c)
{
    if (g_nivel == 0)
        return;
    c->ejecutarSimple("BEGIN IMMEDIATE");
    for (int n = 2; n <= g_nivel; ++n)
        c->ejecutarSimple(punto("SAVEPOINT", n).constData());
    c->setNivel(g_nivel);
    g_participantes.push_back(c);
}

// Opens one more level on all the connections or on none. The first level takes every open
// connection, the inner ones those already taking part. The level and the list are updated only
// once each has begun.
void comenzar()
{
    const int n = g_nivel + 1;
    // The first level takes the write lock at once (BEGIN IMMEDIATE): a
    // deferred transaction that read first could find its snapshot stale
    // when it comes to write, and no wait would help then.
    const auto conexiones = n == 1 ? Conexion::abiertas() : g_participantes;
    std::vector<std::shared_ptr<Conexion>> hechas;
    try {
        for (const auto &c : conexiones) {
            c->suspenderCursores();
            c->ejecutarSimple(n == 1 ? "BEGIN IMMEDIATE" : punto("SAVEPOINT", n).constData());
            hechas.push_back(c);
        }
    } catch (...) {
        // Undoes those that had begun. The results of these calls are ignored, so the first error
        // is the one that reaches the caller.
        for (const auto &c : hechas) {
            if (n == 1) {
                sqlite3_exec(c->db(), "ROLLBACK", nullptr, nullptr, nullptr);
            } else {
                // ROLLBACK TO undoes the work but leaves the savepoint in place; RELEASE removes
                // it.
                sqlite3_exec(
                    c->db(), punto("ROLLBACK TO", n).constData(), nullptr, nullptr, nullptr);
                sqlite3_exec(c->db(), punto("RELEASE", n).constData(), nullptr, nullptr, nullptr);
            }
        }
        throw;
    }
    g_nivel = n;
    if (n == 1)
        g_participantes = conexiones;
    for (const auto &c : g_participantes)
        c->setNivel(n);
}

namespace {

// Comes after the SQL has run on the participants; it only lowers the counters.
void cerrarNivel()
{
    --g_nivel;
    for (const auto &c : g_participantes)
        c->setNivel(g_nivel);
    if (g_nivel == 0)
        g_participantes.clear(); // may close connections no handle holds any more
}

void exigirTransaccion()
{
    if (g_nivel == 0)
        throw ErrorBD(ErrorBD::SinTransaccion,
                      QStringLiteral("Intentó confirmar o deshacer una transacción sin haber "
                                     "iniciado antes ninguna transacción."));
}

} // namespace

// The files are committed one after another. If one fails, the throw skips cerrarNivel, so the
// level stays open and deshacer can still end it.
void confirmar()
{
    exigirTransaccion();
    for (const auto &c : g_participantes) {
        c->suspenderCursores();
        if (g_nivel == 1) {
            // In autocommit mode there is no transaction left to commit, as after an earlier
            // attempt that got through this file but failed on a later one.
            if (!sqlite3_get_autocommit(c->db()))
                c->ejecutarSimple("COMMIT");
        } else {
            c->ejecutarSimple(punto("RELEASE", g_nivel).constData());
        }
    }
    cerrarNivel();
}

// Goes through every participant even if one fails, closes the level in any case and only then
// throws the first error, so the counters do not stay behind.
void deshacer()
{
    exigirTransaccion();
    std::optional<ErrorBD> primero;
    for (const auto &c : g_participantes) {
        c->suspenderCursores();
        try {
            if (g_nivel == 1) {
                // SQLite can roll back by itself after errors such as a full disk; a ROLLBACK
                // would then fail for want of a transaction.
                if (!sqlite3_get_autocommit(c->db()))
                    c->ejecutarSimple("ROLLBACK");
            } else {
                c->ejecutarSimple(punto("ROLLBACK TO", g_nivel).constData());
                // Takes the savepoint off as well, so the depth in the engine matches the level
                // that cerrarNivel sets.
                c->ejecutarSimple(punto("RELEASE", g_nivel).constData());
            }
        } catch (const ErrorBD &e) {
            if (!primero)
                primero = e;
        }
        c->esquemaCambiado(); // a rolled-back schema change
    }
    cerrarNivel();
    if (primero)
        throw *primero;
}

} // namespace Espacio

} // namespace BdInterno
