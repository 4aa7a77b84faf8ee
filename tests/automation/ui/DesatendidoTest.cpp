// The real program running a process file named on its command line, as a
// scheduler starts it at night: without input, every failure ends the run
// with its own exit code, says why on standard error (and in the trace when
// it can be written), and no case waits for anybody. A run waiting on a
// dead line leaves the processor alone.

#include "CarpetaPrueba.h"
#include "Cp1252.h"
#include "DiscoPequeno.h"
#include "Espera.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Pty.h"
#include "ServidorSerie.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One run of the program in a folder of its own.
struct Ejecucion
{
    QTemporaryDir dir;
    QString argumento = u"P"_s;
    // Lines of QT740.INI beyond the home folder and the short time-outs.
    QStringList ini;
    QString casa; // home folder; the run's folder when empty
    std::unique_ptr<DiscoPequeno> disco;
    std::unique_ptr<QLockFile> otraCopia;
    sqlite3 *otraConexion = nullptr;
    // The case cannot be set up here (no small disk can be mounted).
    bool noAqui = false;
    QProcess proceso;

    ~Ejecucion()
    {
        if (otraConexion)
            sqlite3_close(otraConexion);
    }

    QString ruta(const QString &nombre) const { return dir.filePath(nombre); }
    QString rutaCasa(const QString &nombre) const
    {
        return QDir(casa.isEmpty() ? dir.path() : casa).filePath(nombre);
    }

    static void escribir(const QString &ruta, const QByteArray &bytes)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
        f.write(bytes);
    }

    // A database with the groups the cases talk to, made by the program's
    // own schema: 11 behind a device server nobody listens on, 12 behind a
    // host that does not resolve, 13 on the serial line of channel 1.
    void base(const QString &ruta)
    {
        Guion guion;
        GLOB740::RutaBD = ruta;
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        const QString libre = u"127.0.0.1:%1,2"_s.arg(ServidorSerie::puertoLibre());
        const struct
        {
            int codigo;
            int remoto;
            QVariant telef;
            QVariant canal;
        } grupos[] = {
            {11, 3, libre, {}},
            {12, 3, u"noexiste.invalid:5000,2"_s, {}},
            {13, 2, {}, 1},
        };
        for (const auto &g : grupos) {
            db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, tarifa, TIPO, ADDR, remoto, "
                       "TELEF, CANAL, Baudios) VALUES (?,?,1,0,1,7,?,?,?,0)"_s,
                       {g.codigo, u"GRUPO %1"_s.arg(g.codigo), g.remoto, g.telef, g.canal});
            db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, TIPO, ADDR) VALUES (?,0,1,0)"_s,
                       {g.codigo});
            db.Execute(u"INSERT INTO Sesiones (CODGPO) VALUES (?)"_s, {g.codigo});
        }
        db.Close();
        GLOB740::LaBase.Close();
    }

    void macro(const QString &texto) const
    {
        escribir(rutaCasa(argumento + u".AUT"_s), Cp1252::aBytes(texto));
    }

    void arrancar(const QString &programa = QStringLiteral(QT740_PROGRAMA))
    {
        QStringList lineas{u"HomeDir= "_s + (casa.isEmpty() ? dir.path() : casa),
                           u"TimeOut= 300"_s,
                           u"TimeCero= 300"_s,
                           u"TimeACK= 100"_s,
                           u"IntentosManual= 0"_s,
                           u"ControlLinea(1)= 0"_s};
        lineas << ini;
        if (!QFileInfo(ruta(u"QT740.INI"_s)).isDir())
            escribir(ruta(u"QT740.INI"_s), Cp1252::aBytes(lineas.join(u"\r\n"_s) + u"\r\n"_s));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        proceso.setProcessEnvironment(env);
        proceso.setWorkingDirectory(dir.path());
        // Nobody at the keyboard.
        proceso.setStandardInputFile(QProcess::nullDevice());
        proceso.start(programa, {argumento});
    }

    QString traza() const
    {
        QFile f(rutaCasa(argumento + u".TZA"_s));
        return f.open(QIODevice::ReadOnly) ? Cp1252::aTexto(f.readAll()) : QString();
    }
};

// The part of a string-table text before its first "#" mark.
QString texto(int numero)
{
    return GLOB740::CargaTexto(numero).section(u'#', 0, 0).trimmed();
}

struct Caso
{
    const char *nombre;
    std::function<void(Ejecucion &)> preparar;
    int codigo;
    // What standard error says (and the trace, when enTraza).
    std::function<QString()> dice;
    bool enTraza;
};

const QString kComentario = u"N:Solo un comentario\r\n"_s;

const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c = {
        {"no device server listening",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.ini << u"Device(1)= 3"_s;
             e.macro(u"T:TX_HORA,0011\r\n"_s);
         },
         4,
         [] { return texto(10142); },
         true},
        {"host that does not resolve",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.ini << u"Device(1)= 3"_s;
             e.macro(u"T:TX_HORA,0012\r\n"_s);
         },
         4,
         [] { return texto(10142); },
         true},
        {"serial port that does not exist",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.ini << u"Device(1)= 2"_s << u"Puerto(1)= 99"_s;
             e.macro(u"T:TX_HORA,0013\r\n"_s);
         },
         4,
         [] { return texto(10142); },
         true},
        {"dangling COM1 link",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.ini << u"Device(1)= 2"_s << u"Puerto(1)= 1"_s;
             ASSERT_TRUE(QFile::link(e.ruta(u"no-hay-puerto"_s), e.ruta(u"COM1"_s)));
             e.macro(u"T:TX_HORA,0013\r\n"_s);
         },
         4,
         [] { return texto(10142); },
         true},
        {"missing process file",
         [](Ejecucion &e) { e.base(e.ruta(u"QT740.MDB"_s)); },
         2,
         [] { return texto(10792); },
         false},
        {"schedule that cannot be started",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.argumento = u"NOCHE.CRO"_s;
             Ejecucion::escribir(e.ruta(e.argumento),
                                 "08:00:00;S\xED,No;@\r\n@INICIO BATCH\r\nN:x\r\n@FINAL BATCH\r\n");
         },
         2,
         [] { return texto(10792); },
         false},
        {"database locked by another connection",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.macro(kComentario);
             ASSERT_EQ(sqlite3_open(e.ruta(u"QT740.MDB"_s).toUtf8().constData(), &e.otraConexion),
                       SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(e.otraConexion, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         1,
         [] { return GLOB740::CargaTexto(10015); },
         false},
        {"read-only database",
         [](Ejecucion &e) {
             e.disco = std::make_unique<DiscoPequeno>(2048);
             if (!e.disco->montado()) {
                 e.noAqui = true;
                 return;
             }
             e.base(e.disco->ruta(u"QT740.MDB"_s));
             ASSERT_TRUE(e.disco->soloLectura());
             e.ini << u"BaseDatos= "_s + e.disco->ruta(u"QT740.MDB"_s);
             e.macro(kComentario);
         },
         1,
         [] { return texto(10990); },
         false},
        {"second copy in the same folder",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.macro(kComentario);
             e.otraCopia = std::make_unique<QLockFile>(e.ruta(u"QT740.LCK"_s));
             ASSERT_TRUE(e.otraCopia->tryLock(0));
         },
         3,
         [] { return texto(10998); },
         false},
        {"settings file that cannot be written",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.macro(kComentario);
             ASSERT_TRUE(QDir(e.dir.path()).mkdir(u"QT740.INI"_s));
         },
         6,
         [] { return texto(10997); },
         false},
        {"full disk during an export",
         [](Ejecucion &e) {
             e.disco = std::make_unique<DiscoPequeno>(64);
             if (!e.disco->montado()) {
                 e.noAqui = true;
                 return;
             }
             e.base(e.ruta(u"QT740.MDB"_s));
             e.casa = e.disco->ruta();
             e.ini << u"BaseDatos= "_s + e.ruta(u"QT740.MDB"_s);
             e.macro(u"P:CREAR,1,05/03/2001,05/03/2001,VENTAS\r\n"
                     u"P:SELECCIONAR,1,05/03/2001,05/03/2001\r\n"
                     u"E:TOTALIZA,No,No,VENTAS.TXT\r\n"_s);
             e.disco->llenar();
         },
         4,
         [] { return GLOB740::CargaTexto(10158); },
         false},
        {"missing home folder",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.casa = e.ruta(u"no-existe"_s);
             e.ini << u"BaseDatos= "_s + e.ruta(u"QT740.MDB"_s);
         },
         7,
         [] { return texto(10984); },
         false},
        {"question nobody can answer",
         [](Ejecucion &e) {
             e.base(e.ruta(u"QT740.MDB"_s));
             e.macro(u"N:%1,Grupo de destino\r\nT:TX_HORA,%1\r\n"_s);
         },
         5,
         [] { return u"Grupo de destino"_s; },
         true},
    };
    return c;
}

} // namespace

// Every case runs at the same time in a folder of its own; the whole table
// is bounded, and a run still going at the end of it has waited for input.
TEST(Desatendido, CadaFalloTieneSuCodigoYSuTexto)
{
    CarpetaPrueba carpeta; // the test's own settings and database
    std::vector<std::unique_ptr<Ejecucion>> ejecuciones;
    QStringList saltados;
    for (const Caso &c : casos()) {
        auto e = std::make_unique<Ejecucion>();
        ASSERT_TRUE(e->dir.isValid());
        c.preparar(*e);
        if (::testing::Test::HasFatalFailure())
            return;
        // A case that cannot be set up here leaves the others to run.
        if (e->noAqui)
            saltados << QString::fromLatin1(c.nombre);
        ejecuciones.push_back(std::move(e));
    }
    for (size_t i = 0; i < ejecuciones.size(); ++i)
        if (!saltados.contains(QString::fromLatin1(casos()[i].nombre)))
            ejecuciones[i]->arrancar();

    QElapsedTimer reloj;
    reloj.start();
    constexpr int kLimiteMs = 45000;
    for (size_t i = 0; i < ejecuciones.size(); ++i) {
        const Caso &c = casos()[i];
        if (saltados.contains(QString::fromLatin1(c.nombre)))
            continue;
        SCOPED_TRACE(c.nombre);
        Ejecucion &e = *ejecuciones[i];
        const bool acabado =
            e.proceso.waitForFinished(int(std::max<qint64>(1, kLimiteMs - reloj.elapsed())));
        if (!acabado) {
            e.proceso.kill();
            e.proceso.waitForFinished(5000);
        }
        const QString error = QString::fromLocal8Bit(e.proceso.readAllStandardError());
        EXPECT_TRUE(acabado) << "still running: " << error.toStdString();
        if (!acabado)
            continue;
        EXPECT_EQ(e.proceso.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(e.proceso.exitCode(), c.codigo) << error.toStdString();
        const QString dice = c.dice();
        EXPECT_TRUE(error.contains(dice))
            << dice.toStdString() << " not in: " << error.toStdString();
        if (c.enTraza) {
            EXPECT_TRUE(e.traza().contains(dice))
                << dice.toStdString() << " not in: " << e.traza().toStdString();
        }
    }
    if (!saltados.isEmpty())
        std::printf("not run here (no small disk): %s\n", qPrintable(saltados.join(u", "_s)));
}

namespace {

// Processor time (user and system) the process has used, in milliseconds.
qint64 cpuMs(qint64 pid)
{
    QFile f(u"/proc/%1/stat"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray linea = f.readAll();
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    const qint64 ticks = campos[11].toLongLong() + campos[12].toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

} // namespace

// A run whose device never answers waits on the event loop: over two
// seconds of waiting it uses a small part of one processor.
TEST(Desatendido, EsperarUnaLineaMuertaNoGastaProcesador)
{
    CarpetaPrueba carpeta;
    Ejecucion e;
    ASSERT_TRUE(e.dir.isValid());
    e.base(e.ruta(u"QT740.MDB"_s));
    Pty linea;
    ASSERT_TRUE(linea.ok());
    ASSERT_TRUE(linea.enlazar(e.ruta(u"COM1"_s)));
    // Long acknowledgement waits: the run sits on the line for seconds.
    e.ini << u"Device(1)= 2"_s << u"Puerto(1)= 1"_s << u"TimeACK= 3000"_s;
    e.macro(u"T:TX_HORA,0013\r\n"_s);
    e.arrancar();
    ASSERT_TRUE(e.proceso.waitForStarted(10000));
    ASSERT_TRUE(linea.esperarBytes(1, 20000)) << e.proceso.readAllStandardError().toStdString();

    const qint64 pid = e.proceso.processId();
    const qint64 antes = cpuMs(pid);
    QElapsedTimer reloj;
    reloj.start();
    esperarHasta([] { return false; }, 2000);
    const qint64 usado = cpuMs(pid) - antes;
    const qint64 transcurrido = reloj.elapsed();
    const bool vivo = e.proceso.state() == QProcess::Running;
    e.proceso.kill();
    e.proceso.waitForFinished(5000);
    ASSERT_GE(antes, 0);
    ASSERT_TRUE(vivo) << "the run ended before the measure";
    EXPECT_LT(usado * 4, transcurrido) << usado << " ms of processor in " << transcurrido << " ms";
}
