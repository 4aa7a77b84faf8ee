#include "Main7401.h"

#include "Dialogos.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Utiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace MAIN7401 {

QString FicheroProceso(const QString &linea)
{
    if (linea.isEmpty())
        return {};
    QString f = linea;
    if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
        f = f.mid(1, f.size() - 2);
    // The extension is looked for in the file name only: a dot in a folder
    // name ("/datos.old/cierre") is no extension.
    if (!GLOB740::NombreDeFichero(f).contains(u'.'))
        f += QStringLiteral(".AUT");
    if (!f.contains(u'/'))
        f = GLOB740::RutaCompleta(f);
    return f;
}

void PrepararAjustes()
{
    GLOB740::FijarIdioma(GLOB740::IdiomaDeTexto(GLOB740::TextoCrudo(0)));
    GLOB740::ConstantesIdioma();
    ValoresPorDefecto();
}

int CodigoSalida(Resultado r)
{
    switch (r) {
    case Resultado::Interactivo:
    case Resultado::Terminado:
        return 0;
    case Resultado::SinBase:
        return 1;
    case Resultado::Fallido:
        return 2;
    case Resultado::YaEnMarcha:
        return 3;
    case Resultado::TareaFallida:
        return 4;
    case Resultado::Interrumpido:
        return 5;
    case Resultado::SinAjustes:
        return 6;
    case Resultado::SinCarpeta:
        return 7;
    }
    return 1;
}

namespace {

// The folder lock held: its open file (-1 when none) and its path.
struct Bloqueo
{
    int fd = -1;
    QByteArray ruta;
};

Bloqueo &bloqueo()
{
    static Bloqueo b;
    // A program that ends normally leaves no lock file behind.
    static struct AlSalir
    {
        ~AlSalir() { SoltarCarpeta(); }
    } alSalir;
    return b;
}

// A visible top-level window of any kind keeps the unattended run going.
bool quedanVentanas()
{
    const auto ventanas = QGuiApplication::topLevelWindows();
    for (const QWindow *w : ventanas)
        if (w->isVisible())
            return true;
    return false;
}

// Waits on the event loop, without polling, until no window is visible:
// every hidden, closed or destroyed window has the windows looked at again
// once its events are through.
class EsperaVentanas : public QObject
{
public:
    void esperar()
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A slow look as well, should a window ever go without any of those
        // events: a few wake-ups a minute, no load.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, this, &EsperaVentanas::revisar);
        vigia.start(5000);
        while (quedanVentanas())
            m_bucle.exec();
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::DeferredDelete:
        case QEvent::PlatformSurface:
            if (!m_pendiente) {
                m_pendiente = true;
                QMetaObject::invokeMethod(this, &EsperaVentanas::revisar, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void revisar()
    {
        m_pendiente = false;
        if (!quedanVentanas())
            m_bucle.quit();
    }

    QEventLoop m_bucle;
    bool m_pendiente = false;
};

void avisar(int numero, const QString &valor)
{
    QString texto = GLOB740::CargaTexto(numero);
    Utiles::Reemplaza(QStringLiteral("#"), valor, texto);
    Dialogos::MsgBox(
        texto, Dialogos::vbCritical + Dialogos::vbOKOnly, QCoreApplication::applicationName());
}

} // namespace

bool TomarCarpeta()
{
    const QByteArray ruta =
        QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("QT740.LCK")));
    // The kernel holds the lock for the open file and drops it when the
    // process ends, however it ends: what the file holds (nothing, half a
    // line, the number of a process that has gone) never decides anything.
    // Another process that opened the file before it was removed and
    // created again locks the old one; it checks that it still is the
    // file of that name and tries again.
    for (int intento = 0; intento < 10; ++intento) {
        int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
        // A folder where no lock can be made is no reason to refuse.
        if (fd < 0)
            return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool otro = errno == EWOULDBLOCK;
            ::close(fd);
            return !otro;
        }
        struct stat abierto
        {
        }, nombrado{};
        if (::fstat(fd, &abierto) == 0 && ::stat(ruta.constData(), &nombrado) == 0 &&
            abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino) {
            // The holder's number, for a person who looks.
            const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
            if (::ftruncate(fd, 0) == 0) {
                const ssize_t escrito = ::write(fd, pid.constData(), size_t(pid.size()));
                Q_UNUSED(escrito) // only informative
            }
            bloqueo() = {fd, ruta};
            return true;
        }
        ::close(fd);
    }
    return true;
}

void SoltarCarpeta()
{
    const Bloqueo b = std::exchange(bloqueo(), Bloqueo{});
    if (b.fd < 0)
        return;
    // Removed while still locked: whoever opened it meanwhile finds that
    // the name leads to another file now.
    ::unlink(b.ruta.constData());
    ::close(b.fd);
}

Resultado Main(const QString &argumento, const Servicios &s)
{
    // The language's regional rules and Qt's own texts, before anything can
    // be shown.
    GLOB740::FijarIdioma(GLOB740::IdiomaDeTexto(GLOB740::TextoCrudo(0)));
    // Nobody answers a run started with a process file.
    Dialogos::fijarDesatendido(!argumento.isEmpty());
    if (!TomarCarpeta()) {
        avisar(10998, QDir::currentPath());
        return Resultado::YaEnMarcha;
    }
    PrepararAjustes();
    if (s.ajustesLeidos)
        s.ajustesLeidos();
    // A run whose home folder is missing would write no trace and no file.
    if (!argumento.isEmpty() && !QFileInfo(GLOB740::DirTrabajo).isDir()) {
        avisar(10984, GLOB740::DirTrabajo);
        return Resultado::SinCarpeta;
    }
    if (s.abrirBaseDatos && !s.abrirBaseDatos())
        return Resultado::SinBase;
    if (s.crearAlmacenes)
        s.crearAlmacenes();

    const QString fichero = FicheroProceso(argumento);
    QVariant tareas, horarios;
    bool cargado = true;
    if (!fichero.isEmpty())
        cargado = s.cargarMacro && s.cargarMacro(fichero, tareas, horarios);

    if (!cargado) {
        avisar(10792, fichero);
        GLOB740::GrabarIni();
        return Resultado::Fallido;
    }

    if (fichero.isEmpty()) {
        if (s.purgarTikAbier)
            s.purgarTikAbier();
        if (s.arrancarCapturas)
            s.arrancarCapturas();
        if (s.mostrarPrincipal)
            s.mostrarPrincipal();
        return Resultado::Interactivo;
    }

    // A schedule file goes to the scheduler even when it has no "@" line of
    // its own (its lines name other macros); a schedule that cannot be
    // started has failed, though the settings are still saved. The
    // scheduler says nothing of it: the run reports it as a file it could
    // not load.
    bool bien = true;
    if (horarios.typeId() == QMetaType::QVariantList ||
        fichero.endsWith(QStringLiteral(".CRO"), Qt::CaseInsensitive)) {
        bien = s.activarCron && s.activarCron(fichero);
        if (!bien)
            avisar(10792, fichero);
    } else if (s.proceso) {
        s.proceso(tareas, QString(), GLOB740::NombreSinExtension(fichero));
    }
    // The runner or the scheduler does the work on its timers; the run is
    // over when the last window has gone (a scheduler that could not start
    // leaves none).
    EsperaVentanas().esperar();
    const bool grabado = GLOB740::GrabarIni();
    if (!bien)
        return Resultado::Fallido;
    switch (s.resultadoMarchas ? s.resultadoMarchas() : 0) {
    case 0:
        break;
    case 2:
        return Resultado::Interrumpido;
    default:
        return Resultado::TareaFallida;
    }
    return grabado ? Resultado::Terminado : Resultado::SinAjustes;
}

} // namespace MAIN7401
