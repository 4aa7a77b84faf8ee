/*
 * Drives the program's start-up function through fake services and checks the order in which it
 * calls them, the result it returns and the files it leaves behind. Registro supplies those
 * services, writes down each call and collects the texts that unattended runs report, while Guion
 * collects what is shown in dialogs. Path helpers are checked first, then the interactive and
 * unattended branches, the folder lock and the creation or refusal of a real database. Start-up
 * works on global state (the working folder, the language, the lock on the folder), so the tests
 * set up a folder before calling it and release the lock where they need to start again.
 */
#include "Main7401.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Rutas.h"

#include <gtest/gtest.h>

// Quotes come off only as a pair, a relative name goes under DirTrabajo, and .AUT is added only
// when the last part of the path has no dot. An empty argument stays empty, which start-up takes
// as an interactive start.
TEST(FicheroProceso, ArgumentToAutomaticProcessFile)
{
    // A global that relative names are resolved against, so it has to be set before the first
    // call.
    GLOB740::DirTrabajo = QStringLiteral("/home/tienda");
    // In /srv/datos.old/cierre the dot belongs to a folder, so .AUT is still added, whereas
    // cierre.txt keeps its own extension. A pair of quotes with nothing inside is not the same as
    // no argument: it leaves an empty name and gives /home/tienda/.AUT. A lone quote has no
    // partner and stays in the name.
    const std::pair<QString, QString> casos[] = {
        {QString(), QString()},
        {QStringLiteral("\"/srv/Mis procesos/cierre\""),
         QStringLiteral("/srv/Mis procesos/cierre.AUT")},
        {QStringLiteral("cierre"), QStringLiteral("/home/tienda/cierre.AUT")},
        {QStringLiteral("/srv/datos.old/cierre"), QStringLiteral("/srv/datos.old/cierre.AUT")},
        {QStringLiteral("cierre.txt"), QStringLiteral("/home/tienda/cierre.txt")},
        {QStringLiteral("\"cierre"), QStringLiteral("/home/tienda/\"cierre.AUT")},
        {QStringLiteral("\"\""), QStringLiteral("/home/tienda/.AUT")},
        {QStringLiteral("\""), QStringLiteral("/home/tienda/\".AUT")},
    };
    for (const auto &[argumento, esperado] : casos)
        EXPECT_EQ(MAIN7401::FicheroProceso(argumento), esperado) << argumento.toStdString();
}

TEST(Rutas, NamesAndPaths)
{
    GLOB740::DirTrabajo = QStringLiteral("/home/tienda");
    // The root folder already ends in a slash, so a second one must not appear: the result is
    // /QT740.INI, not //QT740.INI.
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/")),
              QStringLiteral("/QT740.INI"));
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/datos")),
              QStringLiteral("/datos/QT740.INI"));
    // With no folder given, DirTrabajo is used.
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI")),
              QStringLiteral("/home/tienda/QT740.INI"));
    // The name is cut at its first dot, not its last, and only after the folders are dropped: the
    // dot in a.b does not count and both .diario and .AUT go.
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("/a.b/cierre.diario.AUT")),
              QStringLiteral("cierre"));
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("cierre")), QStringLiteral("cierre"));
}

#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Dialogos.h"
#include "Guion.h"

#include "EstadoProceso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSysInfo>

namespace {
// Services that note the order in which start-up calls them.
struct Registro
{
    // One entry per call, in order. The macro, proceso and cron entries carry their argument after
    // a space, so a test can check which file or name reached the service.
    QStringList llamadas;
    // The answer activarCron gives; false stands for a schedule that could not be started.
    bool cronBien = true;
    QVariant horarios; // what the macro file holds: a list when it has schedule lines
    int marchas = 0;   // the outcome of the runs
    // The texts an unattended run reported instead of showing them.
    QStringList avisos;
    // The hook keeps a pointer to this object, so a Registro must stay where it was built and be
    // alive while start-up runs. The destructor takes the hook away again.
    Registro()
    {
        Dialogos::fijarAnotador([this](const QString &t) { avisos << t; });
    }
    ~Registro() { Dialogos::fijarAnotador({}); }
    // The functions returned point back to this object and must not be used after it is gone. They
    // read cronBien, horarios and marchas when called, so a test may set those after building the
    // services, but cargaBien is fixed here.
    MAIN7401::Servicios servicios(bool cargaBien)
    {
        MAIN7401::Servicios s;
        // Always succeeds without touching a file; the tests that need a real database put
        // Upgrader::AbrirBaseDatos in its place.
        s.abrirBaseDatos = [this] {
            llamadas << QStringLiteral("base");
            return true;
        };
        s.crearAlmacenes = [this] { llamadas << QStringLiteral("almacenes"); };
        s.purgarTikAbier = [this] { llamadas << QStringLiteral("purgar"); };
        s.arrancarCapturas = [this] { llamadas << QStringLiteral("capturas"); };
        s.mostrarPrincipal = [this] { llamadas << QStringLiteral("principal"); };
        // The schedule is handed back through the last parameter even when the load is to fail.
        // The other output parameter is left as it came, since proceso ignores the macro it is
        // given.
        s.cargarMacro = [this, cargaBien](const QString &f, QVariant &, QVariant &h) {
            llamadas << QStringLiteral("macro ") + f;
            h = horarios;
            return cargaBien;
        };
        s.proceso = [this](const QVariant &, const QString &, const QString &nombre) {
            llamadas << QStringLiteral("proceso ") + nombre;
        };
        s.activarCron = [this](const QString &f) {
            llamadas << QStringLiteral("cron ") + f;
            return cronBien;
        };
        // With the settings saved, 0 leads to Terminado, 1 to TareaFallida and 2 to Interrumpido.
        s.resultadoMarchas = [this] { return marchas; };
        return s;
    }
};
} // namespace

TEST(Arranque, InteractiveStartsCapturesBeforeTheMainWindow)
{
    CarpetaPrueba dir;
    Registro r;
    // The empty argument selects the interactive branch.
    EXPECT_EQ(MAIN7401::Main(QString(), r.servicios(true)), MAIN7401::Resultado::Interactivo);
    // The whole list is compared, so an extra call, such as loading a macro, would fail the test
    // as surely as a wrong order.
    EXPECT_EQ(r.llamadas,
              (QStringList{QStringLiteral("base"),
                           QStringLiteral("almacenes"),
                           QStringLiteral("purgar"),
                           QStringLiteral("capturas"),
                           QStringLiteral("principal")}));
    EXPECT_EQ(GLOB740::Idioma, 0);
    EXPECT_EQ(GLOB740::DirTrabajo, dir.ruta());
}

// Nobody watches a run started with a file: its message is reported, not
// shown.
TEST(Arranque, AFileThatCannotBeLoadedReportsTheMessageAndSavesTheSettings)
{
    CarpetaPrueba dir;
    Guion guion;
    Registro r;
    // The services are told to fail the load, so this run gets as far as cargarMacro and no
    // further.
    EXPECT_EQ(MAIN7401::Main(QStringLiteral("cierre"), r.servicios(false)),
              MAIN7401::Resultado::Fallido);
    const QString fichero = dir.ruta(QStringLiteral("cierre.AUT"));
    // Being the last entry shows that neither proceso nor cron follows a failed load.
    EXPECT_EQ(r.llamadas.last(), QStringLiteral("macro ") + fichero);
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("capturas")));
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("principal")));
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_EQ(r.avisos,
              QStringList{QStringLiteral("No se pudo cargar el Proceso '%1'").arg(fichero)});
    // The settings are written on the way out even though the run failed.
    EXPECT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.INI"))));
}

TEST(Arranque, UnattendedRunEndsWhenNoWindowIsLeft)
{
    CarpetaPrueba dir;
    Registro r;
    // The quotes are removed and the extension already there is kept, so the file is diario.AUT;
    // proceso then gets the bare name diario.
    EXPECT_EQ(MAIN7401::Main(QStringLiteral("\"diario.AUT\""), r.servicios(true)),
              MAIN7401::Resultado::Terminado);
    EXPECT_EQ(r.llamadas.last(), QStringLiteral("proceso diario"));
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("capturas")));
    EXPECT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.INI"))));
}

// Whatever fails in the unattended branch, the exit code says so; only a run
// that did its work and saved its settings ends with 0.
TEST(Arranque, EveryFailureOfTheUnattendedBranchEndsWithANonZeroCode)
{
    struct Caso
    {
        const char *nombre;
        bool carga;
        // Puts one schedule line in what the macro load returns, which sends the run through
        // activarCron.
        bool conHorario;
        bool cron;
        bool iniBloqueado; // a folder stands where the settings file goes
        int marchas;       // the outcome of the runs
        bool sinCasa;      // the settings name a home folder that does not exist
        MAIN7401::Resultado esperado;
        int avisos; // texts reported
    };
    using R = MAIN7401::Resultado;
    // The rows also fix which failure wins when two meet: a failed task with unsaved settings ends
    // as TareaFallida, not SinAjustes, yet the settings message is still reported. Failed tasks on
    // their own report no text here, only a result.
    const Caso casos[] = {
        {"runner", true, false, true, false, 0, false, R::Terminado, 0},
        {"schedule started", true, true, true, false, 0, false, R::Terminado, 0},
        {"file not loaded", false, false, true, false, 0, false, R::Fallido, 1},
        {"schedule not started", true, true, false, false, 0, false, R::Fallido, 1},
        {"settings not saved", true, false, true, true, 0, false, R::SinAjustes, 1},
        {"a task failed", true, false, true, false, 1, false, R::TareaFallida, 0},
        {"a scheduled run failed", true, true, true, false, 1, false, R::TareaFallida, 0},
        {"a run interrupted", true, false, true, false, 2, false, R::Interrumpido, 0},
        {"a task failed, settings not saved",
         true,
         false,
         true,
         true,
         1,
         false,
         R::TareaFallida,
         1},
        {"home folder missing", true, false, true, false, 0, true, R::SinCarpeta, 1},
    };
    // Gathers the exit codes of all rows; repeated ones count once.
    QSet<int> codigos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rows run one after another in the same process, so the run state is reset before
        // each to keep one row's outcome out of the next.
        EstadoProceso::Reiniciar();
        CarpetaPrueba dir;
        Guion guion;
        if (c.iniBloqueado)
            QDir().mkpath(dir.ruta(QStringLiteral("QT740.INI")));
        // The settings file has to be there before start-up, because the home folder is read from
        // it. The path goes in as file-system bytes, not as UTF-16 text.
        if (c.sinCasa)
            dir.escribir(QStringLiteral("QT740.INI"),
                         "HomeDir= " + QFile::encodeName(dir.ruta(QStringLiteral("no-existe"))) +
                             "\r\n");
        Registro r;
        r.cronBien = c.cron;
        r.marchas = c.marchas;
        if (c.conHorario)
            r.horarios = QVariantList{QStringLiteral("L 08:00")};
        const MAIN7401::Resultado resultado =
            MAIN7401::Main(QStringLiteral("diario"), r.servicios(c.carga));
        EXPECT_EQ(resultado, c.esperado);
        // Holds in both directions: Terminado must give 0 and every other result must not.
        EXPECT_EQ(MAIN7401::CodigoSalida(resultado) == 0, c.esperado == R::Terminado);
        codigos.insert(MAIN7401::CodigoSalida(resultado));
        // Messages of an unattended run belong in avisos; a text here would mean that a dialog was
        // opened with nobody to close it.
        EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(u'|').toStdString();
        EXPECT_EQ(r.avisos.size(), c.avisos) << r.avisos.join(u'|').toStdString();
        if (c.sinCasa) {
            // Not even the database is opened, so the folder is checked before the first service
            // is called.
            EXPECT_EQ(r.llamadas, QStringList()) << "nothing runs";
        }
    }
    // Each kind of failure has a code of its own.
    EXPECT_EQ(codigos.size(), 6);
}

TEST(Arranque, ASecondCopyInTheSameFolderSaysSoAndWritesNothing)
{
    CarpetaPrueba dir;
    Guion guion;
    Registro primera;
    // An interactive start returns with the folder still locked, which is what makes this test
    // possible within one process.
    ASSERT_EQ(MAIN7401::Main(QString(), primera.servicios(true)), MAIN7401::Resultado::Interactivo);
    ASSERT_TRUE(guion.textos().isEmpty());

    // The second copy would write its settings on its way out of a failed
    // unattended run; it stops before anything.
    Registro segunda;
    const MAIN7401::Resultado r =
        MAIN7401::Main(QStringLiteral("cierre"), segunda.servicios(false));
    EXPECT_EQ(r, MAIN7401::Resultado::YaEnMarcha);
    EXPECT_NE(MAIN7401::CodigoSalida(r), 0);
    // No service was called, so the lock is tried before the database is opened.
    EXPECT_TRUE(segunda.llamadas.isEmpty()) << segunda.llamadas.join(u'|').toStdString();
    EXPECT_TRUE(guion.textos().isEmpty());
    EXPECT_EQ(
        segunda.avisos,
        QStringList{QStringLiteral("El programa ya se está ejecutando en la carpeta %1. No se "
                                   "puede abrir otra vez en la misma carpeta.")
                        .arg(dir.ruta())});
    // Neither copy has written settings: the first is still in its interactive state and the
    // second was turned away.
    EXPECT_FALSE(QFile::exists(dir.ruta(QStringLiteral("QT740.INI"))));

    // Once the first copy has ended, the folder is free again.
    MAIN7401::SoltarCarpeta();
    Registro tercera;
    EXPECT_EQ(MAIN7401::Main(QString(), tercera.servicios(true)), MAIN7401::Resultado::Interactivo);
}

// The program's language sets the regional rules and Qt's texts before the
// first message can be shown, even the one of a folder already in use.
TEST(Arranque, TheLanguageComesBeforeTheFirstMessage)
{
    CarpetaPrueba dir;
    Guion guion;
    // Taking the folder by hand makes the start below fail at the lock, the earliest point where a
    // message is needed.
    ASSERT_TRUE(MAIN7401::TomarCarpeta());
    // Starts from United States rules, so that the es_ES found afterwards can only have been set
    // by start-up.
    const ConLocale maquina(kEEUU);
    Registro segunda;
    EXPECT_EQ(MAIN7401::Main(QString(), segunda.servicios(true)), MAIN7401::Resultado::YaEnMarcha);
    // With no file argument the start is interactive, so the message goes to a dialog instead of
    // avisos.
    EXPECT_EQ(guion.textos().size(), 1);
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_ES"));
    MAIN7401::SoltarCarpeta();
}

// Whatever a killed copy left in the lock file (nothing, part of its
// contents, or contents naming a process that is alive, such as this one),
// nobody holds the lock any more: the next start goes on.
TEST(Arranque, ALeftoverLockFileNeverStopsAStart)
{
    // The test's own process is certain to be alive, which makes the last case the hardest: a
    // check based on the process number alone would take the lock as held.
    const QByteArray vivo = QByteArray::number(QCoreApplication::applicationPid());
    const std::pair<const char *, QByteArray> casos[] = {
        {"empty", QByteArray()},
        {"partial", vivo.left(1)},
        {"a live process", vivo + "\nqt740\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    for (const auto &[nombre, contenido] : casos) {
        SCOPED_TRACE(nombre);
        CarpetaPrueba dir;
        dir.escribir(QStringLiteral("QT740.LCK"), contenido);
        Guion guion;
        Registro r;
        EXPECT_EQ(MAIN7401::Main(QString(), r.servicios(true)), MAIN7401::Resultado::Interactivo);
        EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(u'|').toStdString();
        // Held now: a second take in the same folder is refused.
        EXPECT_FALSE(MAIN7401::TomarCarpeta());
        MAIN7401::SoltarCarpeta();
        // Releasing must really free the folder, not just forget about it, so it is taken once
        // more.
        EXPECT_TRUE(MAIN7401::TomarCarpeta());
        MAIN7401::SoltarCarpeta();
    }
}

// A copy that was killed leaves its lock file behind; the next start must
// not take it for a running copy.
TEST(Arranque, TheLockOfAKilledCopyDoesNotStopTheNextStart)
{
    CarpetaPrueba dir;
    const QString ruta = dir.ruta(QStringLiteral("QT740.LCK"));
    // Real lock contents are copied from QLockFile rather than written by hand. Leaving the block
    // releases the lock and removes the file, so it has to be read inside.
    QByteArray contenido;
    {
        QLockFile l(ruta);
        ASSERT_TRUE(l.tryLock(0));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contenido = f.readAll();
    }
    QProcess muerto;
    // A command that ends at once supplies a process number that was real and is now dead.
    muerto.start(QStringLiteral("true"), {});
    ASSERT_TRUE(muerto.waitForStarted(5000));
    // Read before waiting for the end, because QProcess gives 0 once no program is running.
    const qint64 pid = muerto.processId();
    ASSERT_TRUE(muerto.waitForFinished(5000));
    // Only the first line, the process number, is replaced. The rest is kept from its line break
    // on: 812, a name and a host become 900, the same name and the same host.
    contenido = QByteArray::number(pid) + contenido.mid(contenido.indexOf('\n'));
    dir.escribir(QStringLiteral("QT740.LCK"), contenido);

    Guion guion;
    Registro r;
    EXPECT_EQ(MAIN7401::Main(QString(), r.servicios(true)), MAIN7401::Resultado::Interactivo);
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(u'|').toStdString();
}

#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <QCryptographicHash>

namespace {
// SHA-256 of the whole file, to compare contents before and after; a file that cannot be opened
// gives an empty array.
QByteArray suma(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}
} // namespace

TEST(Arranque, WithoutADatabaseOneIsCreatedWithItsSectionAndFreeSalePlus)
{
    CarpetaPrueba dir;
    Guion guion;
    Registro r;
    MAIN7401::Servicios s = r.servicios(true);
    // The real opening function replaces the fake one, so the database file is created on disk
    // while the other services remain fakes.
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    ASSERT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::Interactivo)
        << guion.textos().join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.MDB"))));
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset secciones = db.OpenRecordset(QStringLiteral("SELECT NMSECC, NOMSEC FROM SECCS"));
    ASSERT_FALSE(secciones.Eof());
    EXPECT_EQ(secciones[u"NMSECC"].toInt(), 1);
    EXPECT_EQ(secciones[u"NOMSEC"].toString(), QStringLiteral("SECCIÓN ÚNICA"));
    Recordset plus = db.OpenRecordset(
        QStringLiteral("SELECT CODPLU FROM PLUSES WHERE SECCION=1 ORDER BY CODPLU"));
    QList<int> codigos;
    for (; !plus.Eof(); plus.MoveNext())
        codigos << plus[u"CODPLU"].toInt();
    // Exactly these two codes must exist in section 1; ORDER BY makes the comparison independent
    // of storage order.
    EXPECT_EQ(codigos, (QList<int>{1, 2}));
    Recordset version = db.OpenRecordset(QStringLiteral("SELECT MAJOR, MINOR FROM version"));
    EXPECT_EQ(version[u"MAJOR"].toInt(), 3);
    EXPECT_EQ(version[u"MINOR"].toInt(), 2);
}

TEST(Arranque, ADatabaseOfAnotherMajorVersionIsRefusedUntouched)
{
    // One major version on each side of 3, the one a new database gets, since older and newer
    // files are refused with different texts.
    for (int mayor : {2, 4}) {
        CarpetaPrueba dir;
        Guion guion;
        const QString ruta = dir.ruta(QStringLiteral("QT740.MDB"));
        {
            // The version table alone is enough for the refusal. The block closes this handle
            // before the file is hashed, so the first sum is taken of a finished file.
            BaseDatos db = DBEngine::CreateDatabase(ruta);
            db.Execute(QStringLiteral("CREATE TABLE version (MAJOR INTEGER, MINOR INTEGER)"));
            db.Execute(QStringLiteral("INSERT INTO version VALUES (?, 0)"), {mayor});
        }
        const QByteArray antes = suma(ruta);
        Registro r;
        MAIN7401::Servicios s = r.servicios(true);
        s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
        EXPECT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::SinBase) << mayor;
        EXPECT_EQ(guion.textos(),
                  QStringList{
                      mayor < 3
                          ? QStringLiteral("Base de datos de versión anterior: Realizar conversión")
                          : QStringLiteral("Base de datos de versión posterior")});
        EXPECT_FALSE(r.llamadas.contains(QStringLiteral("principal")));
        // Equal sums show that the refused file was not changed by a single byte.
        EXPECT_EQ(suma(ruta), antes) << mayor;
    }
}
