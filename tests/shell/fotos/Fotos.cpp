// Takes pictures of the main window and the shell's dialogs, to look at:
// shell_fotos FOLDER writes PNG files there. It is not a test; the script
// scripts/screenshots.sh builds it and runs it on the screens it names.
#include "EntradasMenuTabla.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesVarios.h"
#include "Main740.h"
#include "MyMsgBox.h"
#include "QueHacemos.h"
#include "SysTray.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Saves one widget as a PNG and returns false, with a line on stderr, when the file can't be
// written. Pending layout requests are delivered and events processed first, so the picture shows
// the widget after its layout has settled.
bool foto(QWidget *w, const QDir &carpeta, const QString &nombre)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    const QString ruta = carpeta.filePath(nombre + QStringLiteral(".png"));
    if (w->grab().save(ruta))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
    return false;
}

// Searches all descendants by objectName and gives null when none matches, so the names used below
// must agree with those the window sets.
QWidget *control(QWidget *w, const QString &nombre)
{
    return w->findChild<QWidget *>(nombre);
}

// Photographs the main window in a fixed order: first with the menu as it is, then with every
// window entry registered. The registrations are not undone, so the first picture can't be moved
// after them. A window that is never exposed or activated ends the function early with false.
bool principal(const QDir &carpeta)
{
    GLOB740::MenuPersonal =
        QVariantList{QStringList{QStringLiteral("Cierre diario"), QStringLiteral("CIERRE")},
                     QStringList{QStringLiteral("Envío de precios"), QStringLiteral("PRECIOS")},
                     QStringList{QStringLiteral("Pedidos de la noche"), QStringLiteral("PEDIDOS")}};
    SysTray::fingirDisponible(true);
    Main740 *m = Main740::Instancia();
    m->show();
    if (!QTest::qWaitForWindowExposed(m))
        return false;
    m->activateWindow();
    if (!QTest::qWaitForWindowActive(m))
        return false;

    // As the program stands today: entries whose windows are still missing
    // are shown disabled.
    bool bien = foto(m, carpeta, QStringLiteral("Main740-hoy"));

    // Every window registered, as the finished program shows the menu, with
    // the pointer over the second entry.
    for (const EntradasMenu::Entrada &e : EntradasMenu::Entradas())
        if (e.accion == EntradasMenu::Accion::AbrirVentana)
            EntradasMenu::Registrar(e.Index, [](QWidget *) {});
    QTest::mouseMove(control(m, QStringLiteral("lbMnu_1")));
    bien &= foto(m, carpeta, QStringLiteral("Main740-panel1"));
    const QString entradas[] = {
        QStringLiteral("imgMnu_6"), QStringLiteral("imgMnu_7"), QStringLiteral("imgMnu_17")};
    // Panel 2 is opened by entradas[0], panel 3 by entradas[1] and panel 4 by entradas[2]. The
    // click on the panel's title comes after its picture and before the next turn clicks an entry
    // for another panel.
    for (int panel : {2, 3, 4}) {
        QTest::mouseClick(control(m, entradas[panel - 2]), Qt::LeftButton);
        bien &= foto(m, carpeta, QStringLiteral("Main740-panel%1").arg(panel));
        QTest::mouseClick(control(m, QStringLiteral("lbTtlo%1").arg(panel)), Qt::LeftButton);
    }
    // The window has to go before the longer list is set, so that the Instancia call below makes a
    // new one from the sixteen entries.
    delete m;

    // More personal entries than the screen has room for: their panel scrolls.
    QVariantList muchas;
    for (int k = 1; k <= 16; ++k)
        muchas << QVariant(
            QStringList{QStringLiteral("Proceso %1").arg(k), QStringLiteral("P%1").arg(k)});
    GLOB740::MenuPersonal = muchas;
    m = Main740::Instancia();
    m->show();
    if (!QTest::qWaitForWindowExposed(m))
        return false;
    QTest::mouseClick(control(m, QStringLiteral("imgMnu_17")), Qt::LeftButton);
    bien &= foto(m, carpeta, QStringLiteral("Main740-panel4-largo"));
    delete m;
    return bien;
}

// Results are gathered with &=, so one picture that fails to save doesn't stop the others, but the
// function still returns false.
bool dialogos(const QDir &carpeta)
{
    bool bien = true;
    for (int estilo : {0, 16, 49, 64}) {
        MyMsgBox d;
        d.preparar(QStringLiteral("No se encuentra la base de datos."), estilo);
        d.show();
        bien &= foto(&d, carpeta, QStringLiteral("MyMsgBox-%1").arg(estilo));
    }
    for (bool articulos : {true, false}) {
        QueHacemos q;
        q.preparar(articulos ? QStringLiteral("Artículos") : QStringLiteral("Grupo"), articulos);
        q.show();
        bien &= foto(&q,
                     carpeta,
                     articulos ? QStringLiteral("QueHacemos-articulos")
                               : QStringLiteral("QueHacemos-grupo"));
    }
    return bien;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed. A value already in the
    // environment wins, so a script can ask for a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_fotos FOLDER\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir trabajo;
    // mkpath(".") creates the target folder itself, with its parents, and succeeds when it already
    // exists.
    if (!carpeta.mkpath(QStringLiteral(".")) || !trabajo.isValid()) {
        std::fprintf(stderr, "cannot make the folders\n");
        return 1;
    }
    GLOB740::DirTrabajo = trabajo.path();
    // The dialogs are photographed only if every picture of the main window succeeded. Exit codes:
    // 0 for all written, 1 for a failure, 2 for wrong arguments.
    const bool bien = principal(carpeta) && dialogos(carpeta);
    return bien ? 0 : 1;
}
