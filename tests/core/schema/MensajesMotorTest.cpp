// What the start-up's database check says when the file or the disk fails:
// the program's own text for each failure a user can meet, the engine's
// English only in the trace. Disk failures come from a file layer of the
// test's own put in front of the engine's.

#include "BaseNueva.h"
#include "Glob740Textos.h"

#include <QLoggingCategory>

#include <sqlite3.h>

namespace {

// ---------------------------------------------------------------- the failing file layer

struct Falla
{
    int escribir = SQLITE_OK; // what writes return, once armed
    bool abrir = false;       // opening the main file fails
    bool soloLectura = false; // the main file opens read-only
};
// The layer reads this on opens and writes, and the cases set it just before the start under test.
// quitarCapa() resets it, so a case must arm it after existente(), not before.
Falla g_falla;
sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_capa;
sqlite3_io_methods g_metodos;

// The engine allocates this object and passes it around as a plain sqlite3_file, so base must stay
// the first member for the casts to hold. The real layer's file object lies in the same block,
// right behind this struct, which is why szOsFile is the sum of both sizes.
struct Fichero
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<Fichero *>(f)->real;
}

int abrir(sqlite3_vfs *, const char *nombre, sqlite3_file *f, int flags, int *salida)
{
    auto *p = reinterpret_cast<Fichero *>(f);
    // SQLite calls xClose on a file whose xOpen failed if pMethods is set. Null marks it as not
    // open, so a refused open leads to no close of a real file that was not opened.
    p->base.pMethods = nullptr;
    p->real = reinterpret_cast<sqlite3_file *>(p + 1);
    const bool principal = flags & SQLITE_OPEN_MAIN_DB;
    if (principal && g_falla.abrir)
        return SQLITE_CANTOPEN;
    // Turns a read-write open into a read-only one: READWRITE | CREATE (2 | 4) is cleared and
    // READONLY (1) set, the other flags being kept. Journals are not the main file and pass
    // unchanged.
    if (principal && g_falla.soloLectura)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, nombre, p->real, flags, salida);
    if (rc == SQLITE_OK)
        p->base.pMethods = &g_metodos;
    return rc;
}

// Registers a copy of the default layer as the new default, with xOpen replaced and calls such as
// delete still going to the original functions. Call it again only after quitarCapa(): with the
// layer still registered, sqlite3_vfs_find() would return g_capa itself and abrir() would call
// itself without end.
void instalarCapa()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_capa = *g_real;
    g_capa.zName = "falla";
    g_capa.pNext = nullptr;
    g_capa.szOsFile = int(sizeof(Fichero)) + g_real->szOsFile;
    g_capa.xOpen = abrir;
    g_metodos = {};
    // Version 2 offers the shared-memory calls that a write-ahead log needs and leaves out the
    // memory-mapped page access of version 3, whose entries stay null here.
    g_metodos.iVersion = 2;
    g_metodos.xClose = [](sqlite3_file *f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        f->pMethods = nullptr;
        return rc;
    };
    g_metodos.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    // Fails before it touches the real file, so nothing of the refused write reaches the disk.
    // Journals opened through the layer are hit as well as the main file.
    g_metodos.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
        if (g_falla.escribir != SQLITE_OK)
            return g_falla.escribir;
        return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    g_metodos.xTruncate = [](sqlite3_file *f, sqlite3_int64 n) {
        return real(f)->pMethods->xTruncate(real(f), n);
    };
    g_metodos.xSync = [](sqlite3_file *f, int x) { return real(f)->pMethods->xSync(real(f), x); };
    g_metodos.xFileSize = [](sqlite3_file *f, sqlite3_int64 *n) {
        return real(f)->pMethods->xFileSize(real(f), n);
    };
    g_metodos.xLock = [](sqlite3_file *f, int x) { return real(f)->pMethods->xLock(real(f), x); };
    g_metodos.xUnlock = [](sqlite3_file *f, int x) {
        return real(f)->pMethods->xUnlock(real(f), x);
    };
    g_metodos.xCheckReservedLock = [](sqlite3_file *f, int *x) {
        return real(f)->pMethods->xCheckReservedLock(real(f), x);
    };
    g_metodos.xFileControl = [](sqlite3_file *f, int op, void *a) {
        return real(f)->pMethods->xFileControl(real(f), op, a);
    };
    g_metodos.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
    g_metodos.xDeviceCharacteristics = [](sqlite3_file *f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    g_metodos.xShmMap = [](sqlite3_file *f, int i, int n, int e, void volatile **p) {
        return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
    };
    g_metodos.xShmLock = [](sqlite3_file *f, int o, int n, int fl) {
        return real(f)->pMethods->xShmLock(real(f), o, n, fl);
    };
    g_metodos.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
    g_metodos.xShmUnmap = [](sqlite3_file *f, int b) {
        return real(f)->pMethods->xShmUnmap(real(f), b);
    };
    sqlite3_vfs_register(&g_capa, 1);
}

void quitarCapa()
{
    sqlite3_vfs_unregister(&g_capa);
    sqlite3_vfs_register(g_real, 1);
    g_falla = {};
}

// ---------------------------------------------------------------- the trace

QStringList g_traza;

// Drops what belongs to other categories, since nothing is passed on to the former handler.
void anotar(QtMsgType, const QMessageLogContext &contexto, const QString &texto)
{
    if (contexto.category && QByteArray(contexto.category).startsWith("qt740.db"))
        g_traza << texto;
}

struct Caso
{
    const char *nombre;
    int texto; // the string-table entry the message starts with
    // Runs after SetUp() and before the start under test. The class is named here ahead of its
    // definition because the fixture in turn takes Caso as its parameter.
    std::function<void(class MensajesMotor &)> preparar;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class MensajesMotor : public BaseNueva, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        instalarCapa();
        g_traza.clear();
        QLoggingCategory::setFilterRules(u"qt740.db.info=true"_s);
        m_anterior = qInstallMessageHandler(anotar);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_anterior);
        QLoggingCategory::setFilterRules(QString());
        quitarCapa();
        DBEngine::setEsperaBloqueo(m_espera);
        if (m_otra)
            sqlite3_close(m_otra);
        BaseNueva::TearDown();
    }

public:
    using BaseNueva::carpeta;
    sqlite3 *m_otra = nullptr; // another process's hold on the file
    // Read at construction, before a case sets it to 0, so that TearDown() can restore it.
    int m_espera = DBEngine::esperaBloqueo();
    QtMessageHandler m_anterior = nullptr;
};

TEST_P(MensajesMotor, DicenLoQuePasaEnCastellano)
{
    const Caso &c = GetParam();
    c.preparar(*this);
    EXPECT_FALSE(Upgrader::AbrirBaseDatos());
    ASSERT_EQ(guion.textos().size(), 1);
    const QString mensaje = guion.textos().at(0);
    // Only the beginning is compared, as more text may follow the table entry; the word list below
    // then catches the engine's English in that remainder.
    EXPECT_TRUE(mensaje.startsWith(GLOB740::CargaTexto(c.texto))) << mensaje.toStdString();
    for (const char *ingles :
         {"database", "disk", "unable", "malformed", "locked", "readonly", "attempt", "file is"})
        EXPECT_FALSE(mensaje.contains(QLatin1String(ingles), Qt::CaseInsensitive))
            << mensaje.toStdString();
    EXPECT_FALSE(g_traza.isEmpty()) << "the engine's own text goes to the trace";
    EXPECT_FALSE(QFile::exists(GLOB740::RutaBD + u".nueva"_s));
}

// A database made by a first start, to fail at the next.
void existente(MensajesMotor &)
{
    quitarCapa();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos());
    instalarCapa();
}

// The first two cases have no file yet and fail while creating one. Those that call existente()
// fail on a finished file, and "no_es_una_base_de_datos" brings its own content.
const Caso casos[] = {
    {"disco_lleno_al_crear", 10992, [](MensajesMotor &) { g_falla.escribir = SQLITE_FULL; }},
    {"error_de_disco_al_crear",
     10993,
     [](MensajesMotor &) { g_falla.escribir = SQLITE_IOERR_WRITE; }},
    {"disco_lleno_al_actualizar",
     10992,
     [](MensajesMotor &b) {
         existente(b);
         // Something for the upgrade to write.
         DBEngine::OpenDatabase(GLOB740::RutaBD)
             .Execute(u"ALTER TABLE OFERTAS DROP COLUMN borrado"_s);
         g_falla.escribir = SQLITE_FULL;
     }},
    {"no_se_puede_abrir",
     10990,
     [](MensajesMotor &b) {
         existente(b);
         g_falla.abrir = true;
     }},
    {"solo_lectura",
     10991,
     [](MensajesMotor &b) {
         existente(b);
         g_falla.soloLectura = true;
     }},
    {"danada",
     10994,
     [](MensajesMotor &b) {
         existente(b);
         // Page 1 past the file header: the table of tables.
         QFile f(GLOB740::RutaBD);
         // ReadWrite keeps the old content, where WriteOnly would truncate it. Bytes 100 to 3099
         // are overwritten; the 100-byte header stays, so the engine still sees a database and
         // reports damage, unlike the next case, whose header is all 'x'.
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(100);
         f.write(QByteArray(3000, '\x5a'));
     }},
    {"no_es_una_base_de_datos",
     10995,
     [](MensajesMotor &b) { b.carpeta.escribir(u"QT740.MDB"_s, QByteArray(4096, 'x')); }},
    {"bloqueada_por_otro_proceso",
     10015,
     [](MensajesMotor &b) {
         existente(b);
         // A second connection in this process stands for the other program. It keeps its lock
         // until TearDown() closes it, and with a wait of 0 the start gives up at once.
         ASSERT_EQ(sqlite3_open(GLOB740::RutaBD.toUtf8().constData(), &b.m_otra), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(b.m_otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         DBEngine::setEsperaBloqueo(0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Fallos, MensajesMotor, ::testing::ValuesIn(casos), [](const auto &caso) {
    return std::string(caso.param.nombre);
});

class AjusteBaseDatos : public BaseNueva
{
};

TEST_F(AjusteBaseDatos, VacioEsLaRutaDeSiempre)
{
    // With RutaBD empty, the start builds the path from DirTrabajo and stores it back in RutaBD.
    // DirTrabajo is global, so its old value is kept and restored at the end for the tests that
    // follow.
    const QString antes = std::exchange(GLOB740::DirTrabajo, carpeta.ruta());
    GLOB740::RutaBD = QString();
    crear();
    EXPECT_EQ(GLOB740::RutaBD, carpeta.ruta(u"QT740.MDB"_s));
    EXPECT_TRUE(QFile::exists(carpeta.ruta(u"QT740.MDB"_s)));
    GLOB740::DirTrabajo = antes;
}

} // namespace
