/*
 * Lets the user choose the database and backup files and copies one to the other. The chosen paths
 * are shown in PanDb and PanBack, mirrored in GLOB740::RutaBD and DirCopias, and saved with
 * GrabarIni. Both copies run through copiar, which reads the paths from the panels. A restore has
 * more steps around its copy: running captures are suspended first, the database is chosen and
 * confirmed, and the start-up check runs again at the end.
 */
#include "gesBackup.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "HerramientasPortal.h"
#include "Main740.h"
#include "PortalCnf.h"
#include "Registrado.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// The window deletes itself on closing; a QPointer then turns null by itself, so Existente does
// not return a dangling pointer.
QPointer<gesBackup> gesBackup::s_instancia;

namespace {

// Returned by reference, so setArrancarCapturas stores into the same function that Restore_Click
// calls. While it is empty, nothing is restarted.
std::function<void()> &arrancarCapturas()
{
    static Registrado<std::function<void()>> f;
    return *f;
}

// The hourglass while a copy runs.
struct RelojArena
{
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

QLabel *panel(QWidget *padre, const QString &nombre)
{
    auto *p = new QLabel(padre);
    p->setObjectName(nombre);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(360);
    return p;
}

} // namespace

gesBackup *gesBackup::Existente()
{
    return s_instancia;
}

void gesBackup::Registrar()
{
    HerramientasPortal::RegistrarUnica(HerramientasPortal::Backups, s_instancia);
}

void gesBackup::setArrancarCapturas(std::function<void()> arrancar)
{
    arrancarCapturas() = std::move(arrancar);
}

gesBackup::gesBackup(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("gesBackup"));
    setWindowTitle(QStringLiteral("TXT9400"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto etiqueta = [this](const QString &nombre, const QString &tag) {
        auto *l = new QLabel(tag, this);
        l->setObjectName(nombre);
        return l;
    };
    auto boton = [this](const QString &nombre, const QString &tag) {
        auto *b = new QPushButton(tag, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    lbBase = etiqueta(QStringLiteral("lbBase"), QStringLiteral("TXT9402"));
    PanDb = panel(this, QStringLiteral("PanDb"));
    CambiarBase = boton(QStringLiteral("CambiarBase"), QStringLiteral("TXT9403"));
    lbBack = etiqueta(QStringLiteral("lbBack"), QStringLiteral("TXT9406"));
    PanBack = panel(this, QStringLiteral("PanBack"));
    CambiarBack = boton(QStringLiteral("CambiarBack"), QStringLiteral("TXT9407"));
    backup = boton(QStringLiteral("backup"), QStringLiteral("TXT9404"));
    Restore = boton(QStringLiteral("Restore"), QStringLiteral("TXT9405"));
    // Only the file dialogs show its text.
    rotulo1 = etiqueta(QStringLiteral("rotulo1"), QStringLiteral("TXT9401"));
    rotulo1->hide();

    auto *g = new QGridLayout(this);
    g->addWidget(lbBase, 0, 0, 1, 2);
    g->addWidget(PanDb, 1, 0);
    g->addWidget(CambiarBase, 1, 1);
    g->addWidget(lbBack, 2, 0, 1, 2);
    g->addWidget(PanBack, 3, 0);
    g->addWidget(CambiarBack, 3, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(backup);
    botones->addWidget(Restore);
    g->addLayout(botones, 4, 0, 1, 2);

    connect(CambiarBase, &QPushButton::clicked, this, &gesBackup::ElegirBaseDatos);
    connect(CambiarBack, &QPushButton::clicked, this, &gesBackup::ElegirCopia);
    connect(backup, &QPushButton::clicked, this, &gesBackup::backup_Click);
    connect(Restore, &QPushButton::clicked, this, &gesBackup::Restore_Click);

    GLOB740::TraducirForm(this);
    // The paths go in after TraducirForm, which therefore meets empty panels and no file names.
    PanDb->setText(GLOB740::RutaBD);
    PanBack->setText(GLOB740::DirCopias);
}

void gesBackup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed on the first show alone, so a window the user has moved stays there when it is shown
    // again.
    if (m_colocada)
        return;
    m_colocada = true;
    // Vertically in the middle of what the portal's panel leaves free.
    const QScreen *s = screen();
    if (!s)
        return;
    // With a screen 1080 high, a panel of 80 and a window of 400, y becomes (1080 - 80 - 400) / 2
    // = 300. Under a parent that is not the portal the height stays 0 and the whole screen counts.
    int alto = 0;
    if (auto *portal = qobject_cast<PortalCnf *>(parentWidget()))
        alto = portal->SSPanel1->height();
    move(x(), (s->geometry().height() - alto - frameGeometry().height()) / 2);
}

void gesBackup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString gesBackup::filtro() const
{
    // The engine's files end in ".mdb" in either case.
    QString texto = rotulo1->text();
    // Whatever pattern the text carries is cut off and replaced: "Databases (*.mdb)" gives
    // "Databases (*.mdb *.MDB)". Both spellings are listed for file systems that tell upper from
    // lower case.
    const qsizetype abre = texto.indexOf(u'(');
    if (abre >= 0)
        texto.truncate(abre);
    return texto.trimmed() + QStringLiteral(" (*.mdb *.MDB)");
}

bool gesBackup::ElegirBaseDatos()
{
    const QString elegido = Dialogos::AbrirFichero(lbBase->text(), PanDb->text(), filtro());
    if (elegido.isEmpty() || !QFileInfo(elegido).isFile())
        return false;
    const QString ruta = QFileInfo(elegido).absoluteFilePath();
    // The file becomes the program's database only once the start-up check
    // (version, upgrades) has taken it; a refused one changes nothing.
    const QString antes = GLOB740::RutaBD;
    // AbrirBaseDatos takes no path, so the candidate has to be in RutaBD before the call. The
    // panel and the settings file follow after it succeeds.
    GLOB740::RutaBD = ruta;
    if (!Upgrader::AbrirBaseDatos()) {
        GLOB740::RutaBD = antes;
        return false;
    }
    PanDb->setText(ruta);
    GLOB740::GrabarIni();
    return true;
}

bool gesBackup::ElegirCopia()
{
    const QString elegido = Dialogos::GuardarFichero(lbBack->text(), PanBack->text(), filtro());
    if (elegido.isEmpty())
        return false;
    const QString ruta = QFileInfo(elegido).absoluteFilePath();
    PanBack->setText(ruta);
    // Holds the full path of the backup file, not a folder. It is saved before any copy is made,
    // so the choice stays even if the copy then fails.
    GLOB740::DirCopias = ruta;
    GLOB740::GrabarIni();
    return true;
}

bool gesBackup::copiar(const std::function<void(BaseDatos &db)> &copia)
{
    try {
        // Declared inside the try, so the hourglass is gone and the database handle released
        // before the catch shows its message box. Exceptions of other types go on to the caller.
        RelojArena reloj;
        BaseDatos db = DBEngine::OpenDatabase(PanDb->text());
        copia(db);
        return true;
    } catch (const ErrorEjecucion &e) {
        Dialogos::MsgBox(e.descripcion(), Dialogos::vbOKOnly | Dialogos::vbCritical, windowTitle());
        return false;
    }
}

void gesBackup::backup_Click()
{
    if (PanDb->text().isEmpty())
        return;
    // The target is asked for on each backup, starting from the last one; cancelling ends without
    // a copy.
    if (!ElegirCopia())
        return;
    copiar([this](BaseDatos &db) { db.CopiarA(PanBack->text()); });
}

void gesBackup::Restore_Click()
{
    if (PanBack->text().isEmpty())
        return;
    bool suspendidas = false;
    // The captures are stopped before the database is chosen, because that choice already opens it
    // and may switch to another file. Cancelling here leaves them running.
    if (GLOB740::CapturasEnMarcha() > 0) {
        if (Dialogos::MsgBox(GLOB740::CargaTexto(10951),
                             Dialogos::vbOKCancel | Dialogos::vbExclamation,
                             windowTitle()) != Dialogos::vbOK)
            return;
        Main740::SuspenderCapturas();
        suspendidas = true;
    }
    restaurar();
    // The captures go on again from the database in use, restored or not.
    if (suspendidas && arrancarCapturas())
        arrancarCapturas()();
}

void gesBackup::restaurar()
{
    if (!ElegirBaseDatos())
        return;
    // By now ElegirBaseDatos has switched to the chosen database and saved its path. Cancelling at
    // this question skips the copy but does not go back to the earlier database.
    if (Dialogos::MsgBox(GLOB740::CargaTexto(10950),
                         Dialogos::vbOKCancel | Dialogos::vbExclamation,
                         windowTitle()) != Dialogos::vbOK)
        return;
    // A file that is damaged, of another version or short of what the
    // program needs would leave no usable database: it is refused, with its
    // reason, before anything is copied.
    const bool hecho =
        copiar([this](BaseDatos &db) { Upgrader::RestaurarCopia(db, PanBack->text()); });
    // copiar has already shown the error.
    if (!hecho)
        return;
    // The start-up check on the restored file, as at every start.
    Upgrader::AbrirBaseDatos();
}
