// The macro browser offscreen in a temporary home folder: its views, the
// macro editor and the schedule editor it opens, running, deleting, the
// macro files it writes (golden files) and a write that fails, and the
// association check box. The runner, the scheduler and the schedule editor
// are a recording stand-in.

#include "BrwMac.h"
#include "AutomaticosIf.h"
#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "ConVariable.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "DiscoPequeno.h"
#include "Edimacr.h"
#include "Ficheros.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Macros.h"
#include "Modal.h"
#include "Utiles.h"
#include "WizMac.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the browser asks of the runner, the scheduler and the schedule
// editor.
struct Automaticos : AutomaticosIf
{
    // The calls in the order they came, one text per call, so a test can compare the order as well
    // as the arguments.
    QStringList llamadas;
    bool cronActivado = true;
    bool cronAceptado = true;
    // What EditarCron hands back in place of the text and title it was given. A test sets both
    // before the click, since the click does not return until the browser has used them.
    QString textoCron;
    QString tituloCron;

    void PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso) override
    {
        llamadas << u"PROCESO %1 [%2] %3"_s.arg(Proceso, Horario).arg(Tareas.toList().size());
    }
    void MostrarAutomat(QWidget *) override { llamadas << u"Mostrar"_s; }
    bool ActivarCron(const QString &Ruta) override
    {
        // Just the file name is kept, so the expected texts do not depend on where the temporary
        // folder is.
        llamadas << u"ActivarCron "_s + QFileInfo(Ruta).fileName();
        return cronActivado;
    }
    bool EditarCron(QString &Texto, QString &Titulo) override
    {
        // Noted before the two assignments below, which overwrite the arguments. The entry
        // therefore shows what the browser passed in, as in "EditarCron NOCHE [viejo]".
        llamadas << u"EditarCron %1 [%2]"_s.arg(Titulo, Texto);
        Texto = textoCron;
        Titulo = tituloCron;
        return cronAceptado;
    }
};

// True when the action opened a modal dialog (which is then closed).
bool abreModal(const std::function<void()> &accion)
{
    bool abierto = false;
    QTimer t;
    // A modal dialog blocks accion() in its own event loop, so the check has to come from a timer
    // that this loop serves. It is started before the action and fires once; reject() then ends
    // the dialog and lets accion() return.
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&abierto] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            abierto = true;
            d->reject();
        }
    });
    t.start(0);
    accion();
    // If the action ran no event loop the timer is still waiting. This gives it its turn, so a
    // modal dialog opened without blocking is also seen and closed.
    QCoreApplication::processEvents();
    return abierto;
}

// The texts in row order, so comparing them checks the sorting as well as the contents.
QStringList nombres(const QListWidget *l)
{
    QStringList n;
    for (int i = 0; i < l->count(); ++i)
        n << l->item(i)->text();
    return n;
}

class BrwMacTest : public ::testing::Test
{
protected:
    CarpetaPrueba carpeta;
    ConLocale espana{kEspana};
    // The association check box writes under the XDG folders. Pointing these and PATH into the
    // temporary folder keeps the desktop settings and programs of the machine out of the tests.
    ConVariable datos{"XDG_DATA_HOME", carpeta.ruta(u"xdg/datos"_s)};
    ConVariable config{"XDG_CONFIG_HOME", carpeta.ruta(u"xdg/config"_s)};
    ConVariable sistema{"XDG_DATA_DIRS", carpeta.ruta(u"xdg/sistema"_s)};
    ConVariable camino{"PATH", carpeta.ruta(u"xdg/bin"_s)};
    Guion guion;
    Automaticos automaticos;
    QString casa;
    std::unique_ptr<BrwMac> w;

    void SetUp() override
    {
        GLOB740::FijarIdioma(0);
        GLOB740::ConstantesIdioma();
        casa = carpeta.ruta(u"casa"_s);
        QDir().mkpath(casa);
        // The browser opens on this folder, so it has to be set before abrir().
        GLOB740::DirTrabajo = casa;
        AutomaticosIf::Registrar(&automaticos);
    }
    void TearDown() override
    {
        w.reset();
        AutomaticosIf::Registrar(nullptr);
    }

    // Writes a file under the home folder and returns its path. The name may hold folders, which
    // are created: "sub/OTRO.AUT" makes sub, and a name starting with "../" lands beside the home
    // folder. The QFile closes on return, so the bytes can be read at once. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString fichero(const QString &nombre, const QByteArray &bytes = {}) const
    {
        const QString ruta = casa + u'/' + nombre;
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }

    BrwMac *abrir()
    {
        w = std::make_unique<BrwMac>();
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w.get();
    }

    // Needs abrir() first and exactly one row with this text, in the same case as the file name. A
    // failed ASSERT leaves just this function, and the test goes on with the previous selection.
    void elegir(const QString &nombre) const
    {
        const auto items = w->ListArx->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        w->ListArx->setCurrentItem(items[0]);
    }

    // Every line ends in CR LF, the last one too, and the bytes are Latin-1, so the "í" of "Sí" is
    // the single byte ED.
    static QByteArray lineas(std::initializer_list<QString> l)
    {
        QString t;
        for (const QString &s : l)
            t += s + u"\r\n"_s;
        return t.toLatin1();
    }
};

// View 0 lists .AUT files, view 1 .CRO and view 2 both .TZA and .TZC. The extension counts in
// either case, as "diario.aut" shows; NOTAS.TXT appears in no view, and the file in sub stays out
// until that folder is chosen.
TEST_F(BrwMacTest, VistasDeMacrosProgramasYTrazas)
{
    fichero(u"diario.aut"_s);
    fichero(u"CIERRE.AUT"_s);
    fichero(u"NOCHE.CRO"_s);
    fichero(u"DIARIO.TZA"_s);
    fichero(u"NOCHE.TZC"_s);
    fichero(u"NOTAS.TXT"_s);
    fichero(u"sub/OTRO.AUT"_s);
    abrir();
    EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(2300));
    EXPECT_EQ(w->Carpeta(), casa);
    EXPECT_EQ(nombres(w->ListArx), QStringList({u"CIERRE.AUT"_s, u"diario.aut"_s}));
    EXPECT_TRUE(w->Registrado->isVisible());

    pulsar(w->OpcViendo[1]);
    EXPECT_EQ(nombres(w->ListArx), QStringList{u"NOCHE.CRO"_s});
    EXPECT_FALSE(w->Registrado->isVisible());

    // The folder is changed in the schedule view and kept on going back to the macros, so the list
    // shows the one macro of sub.
    w->setCarpeta(casa + u"/sub"_s);
    pulsar(w->OpcViendo[0]);
    EXPECT_EQ(nombres(w->ListArx), QStringList{u"OTRO.AUT"_s});
    // The trace view goes back to the home folder, and nothing is made or
    // run there.
    pulsar(w->OpcViendo[2]);
    EXPECT_EQ(w->Carpeta(), casa);
    EXPECT_EQ(nombres(w->ListArx), QStringList({u"DIARIO.TZA"_s, u"NOCHE.TZC"_s}));
    EXPECT_FALSE(w->Nuevo->isEnabled());
    EXPECT_FALSE(w->Ejecuta->isEnabled());
    EXPECT_TRUE(w->editar->isEnabled());
    // Yellow marks the trace view; the white checked at the end shows that leaving it restores the
    // colour.
    EXPECT_EQ(w->ListArx->palette().color(QPalette::Base), QColor(Qt::yellow));
    // A trace opens in the trace viewer.
    EXPECT_TRUE(abreModal([this] { QTest::mouseClick(w->editar, Qt::LeftButton); }));
    pulsar(w->OpcViendo[1]);
    EXPECT_TRUE(w->Nuevo->isEnabled());
    EXPECT_EQ(w->ListArx->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(BrwMacTest, BorrarSeleccionaElMismoIndiceOElUltimo)
{
    for (const QString &n : {u"A.AUT"_s, u"B.AUT"_s, u"C.AUT"_s})
        fichero(n);
    abrir();
    elegir(u"C.AUT"_s);
    // The answer is set before the click, because the question is asked and answered inside it.
    guion.responder(Dialogos::vbCancel);
    QTest::mouseClick(w->Borrar, Qt::LeftButton);
    EXPECT_EQ(w->ListArx->count(), 3);
    EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(10160));

    guion.responder(Dialogos::vbOK);
    QTest::mouseClick(w->Borrar, Qt::LeftButton);
    EXPECT_EQ(nombres(w->ListArx), QStringList({u"A.AUT"_s, u"B.AUT"_s}));
    // C was row 2 of three. With two rows left that index no longer exists, so the last row, 1, is
    // selected. Deleting A from row 0 below leaves B at that same index, and an emptied list gives
    // -1.
    EXPECT_EQ(w->ListArx->currentRow(), 1);
    EXPECT_FALSE(QFile::exists(casa + u"/C.AUT"_s));

    elegir(u"A.AUT"_s);
    guion.responder(Dialogos::vbOK);
    QTest::mouseClick(w->Borrar, Qt::LeftButton);
    EXPECT_EQ(nombres(w->ListArx), QStringList{u"B.AUT"_s});
    EXPECT_EQ(w->ListArx->currentRow(), 0);
    guion.responder(Dialogos::vbOK);
    QTest::mouseClick(w->Borrar, Qt::LeftButton);
    EXPECT_EQ(w->ListArx->count(), 0);
    EXPECT_EQ(w->ListArx->currentRow(), -1);
}

TEST_F(BrwMacTest, EjecutarUnaMacroConHorarioActivaElProgramador)
{
    // The first line of NOCHE.AUT becomes "22:00:00;Sí,Sí,Sí,Sí,Sí,No,No;@": a time, seven days
    // and "@", followed by the task block. That line is what sends a macro to the scheduler and
    // not to the runner.
    const QString si = u"Sí"_s, no = u"No"_s;
    fichero(u"NOCHE.AUT"_s,
            lineas({u"22:00:00;%1,%1,%1,%1,%1,%2,%2;@"_s.arg(si, no),
                    u"@INICIO BATCH"_s,
                    u"S:ABRIR"_s,
                    u"@FINAL BATCH"_s}));
    fichero(u"DIARIO.AUT"_s, lineas({u"S:ABRIR"_s, u"S:OLVIDAR"_s}));
    fichero(u"ROTO.AUT"_s, lineas({u"T:TXPLUS,G1,,0,1"_s}));
    fichero(u"SEMANA.CRO"_s, lineas({u"08:00:00;%1,%1,%1,%1,%1,%2,%2;DIARIO"_s.arg(si, no)}));
    abrir();
    elegir(u"NOCHE.AUT"_s);
    QTest::mouseClick(w->Ejecuta, Qt::LeftButton);
    elegir(u"DIARIO.AUT"_s);
    QTest::mouseClick(w->Ejecuta, Qt::LeftButton);
    // NOCHE goes to ActivarCron alone. DIARIO has no schedule, so the runner's window is shown
    // first and then PROCESO gets the name without extension, an empty schedule and the two tasks.
    EXPECT_EQ(automaticos.llamadas,
              QStringList({u"ActivarCron NOCHE.AUT"_s, u"Mostrar"_s, u"PROCESO DIARIO [] 2"_s}));
    EXPECT_TRUE(guion.preguntas().isEmpty());

    // A macro that does not load is not run: the message says which.
    automaticos.llamadas.clear();
    elegir(u"ROTO.AUT"_s);
    QTest::mouseClick(w->Ejecuta, Qt::LeftButton);
    EXPECT_TRUE(automaticos.llamadas.isEmpty());
    ASSERT_EQ(guion.preguntas().size(), 1);
    QString aviso = GLOB740::CargaTexto(10792);
    // The message text carries a "#" where the full path of the macro goes.
    aviso.replace(u'#', casa + u"/ROTO.AUT"_s);
    EXPECT_EQ(guion.preguntas()[0].texto, aviso);
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbCritical);

    // Nothing is chosen here: the view's single file is run as soon as the list is filled. The
    // list of calls is still empty, because ROTO.AUT added none.
    pulsar(w->OpcViendo[1]);
    QTest::mouseClick(w->Ejecuta, Qt::LeftButton);
    EXPECT_EQ(automaticos.llamadas, QStringList{u"ActivarCron SEMANA.CRO"_s});
}

TEST_F(BrwMacTest, EditarUnaMacroLaEscribeAlGuardar)
{
    fichero(u"diario.aut"_s, lineas({u"S:ABRIR"_s, u"S:OLVIDAR"_s}));
    fichero(u"ROTO.AUT"_s, lineas({u"T:TXPLUS,G1,,0,1"_s}));
    abrir();
    elegir(u"diario.aut"_s);
    // The handler is set before the click, which does not return until the editor is closed.
    alAbrirse([](QDialog *d) {
        auto *e = qobject_cast<Edimacr *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), u"DIARIO"_s);
        e->ListaBat->setCurrentRow(0);
        QTest::keyClick(e->ListaBat, Qt::Key_Delete);
        QTest::mouseClick(e->Save, Qt::LeftButton);
    });
    QTest::mouseClick(w->editar, Qt::LeftButton);
    // The title was in capitals, but the file is written under its own name, in lower case, with
    // the first line gone.
    EXPECT_EQ(leer(casa + u"/diario.aut"_s), lineas({u"S:OLVIDAR"_s}));

    // Abandoned: the file stays as it was.
    alAbrirse(
        [](QDialog *d) { QTest::mouseClick(qobject_cast<Edimacr *>(d)->Abandon, Qt::LeftButton); });
    QTest::mouseClick(w->editar, Qt::LeftButton);
    EXPECT_EQ(leer(casa + u"/diario.aut"_s), lineas({u"S:OLVIDAR"_s}));

    // A macro that cannot be read opens nothing.
    elegir(u"ROTO.AUT"_s);
    EXPECT_FALSE(abreModal([this] { QTest::mouseClick(w->editar, Qt::LeftButton); }));
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(BrwMacTest, NuevaMacroPorElAsistenteSeAbreEnElEditor)
{
    abrir();
    QString titulo;
    // Starts at -1 so that an editor that did not open differs from one with an empty list.
    int lineasEditor = -1;
    // Capturing by reference is sound because the click on Nuevo blocks until both dialogs are
    // closed, while these locals still exist.
    alAbrirse([&](QDialog *d) {
        auto *asistente = qobject_cast<WizMac *>(d);
        ASSERT_NE(asistente, nullptr);
        QTest::keyClicks(asistente->txNombre, u"nuevo"_s);
        // The editor comes up once the wizard has written the file.
        alAbrirse([&](QDialog *e) {
            auto *editor = qobject_cast<Edimacr *>(e);
            ASSERT_NE(editor, nullptr);
            titulo = editor->windowTitle();
            lineasEditor = editor->ListaBat->count();
            QTest::mouseClick(editor->Abandon, Qt::LeftButton);
        });
        // Goes straight to the page where Siguiente finishes the wizard, leaving the other pages
        // at their defaults. The inner handler must already be set, since that click leads to the
        // editor.
        asistente->MostrarPagina(4);
        QTest::mouseClick(asistente->Siguiente, Qt::LeftButton);
    });
    QTest::mouseClick(w->Nuevo, Qt::LeftButton);
    EXPECT_EQ(titulo, u"NUEVO"_s);
    // The new file holds two block marks and no task, yet the list has one line, so the marks are
    // not listed as lines of their own.
    EXPECT_EQ(lineasEditor, 1);
    EXPECT_EQ(leer(casa + u"/NUEVO.AUT"_s), lineas({u"@INICIO BATCH"_s, u"@FINAL BATCH"_s}));
    EXPECT_EQ(nombres(w->ListArx), QStringList{u"NUEVO.AUT"_s});
}

TEST_F(BrwMacTest, ProgramasDeEjecucion)
{
    const QString noche = fichero(u"NOCHE.CRO"_s, "viejo");
    abrir();
    pulsar(w->OpcViendo[1]);
    elegir(u"NOCHE.CRO"_s);

    // Editing gives the editor the file's text and writes back what it
    // returns, exactly.
    automaticos.textoCron = u"editado"_s;
    // The title handed back is still empty here and NOCHE.CRO is written all the same: when
    // editing, the chosen file decides the name, not the returned title.
    QTest::mouseClick(w->editar, Qt::LeftButton);
    EXPECT_EQ(automaticos.llamadas.last(), u"EditarCron NOCHE [viejo]"_s);
    EXPECT_EQ(leer(noche), QByteArray("editado"));

    // A new schedule over an old one asks first; Cancel writes nothing.
    automaticos.textoCron = u"nuevo"_s;
    automaticos.tituloCron = u"NOCHE"_s;
    guion.responder(Dialogos::vbCancel);
    QTest::mouseClick(w->Nuevo, Qt::LeftButton);
    // A new schedule starts with no title and no text, hence the two blanks before the brackets.
    EXPECT_EQ(automaticos.llamadas.last(), u"EditarCron  []"_s);
    EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(10705));
    EXPECT_EQ(leer(noche), QByteArray("editado"));
    guion.responder(Dialogos::vbOK);
    QTest::mouseClick(w->Nuevo, Qt::LeftButton);
    EXPECT_EQ(leer(noche), QByteArray("nuevo"));

    // A new name is written without a question, in the listed folder; a
    // name that is a path writes nothing.
    const qsizetype preguntas = guion.preguntas().size();
    automaticos.tituloCron = u"TARDE"_s;
    QTest::mouseClick(w->Nuevo, Qt::LeftButton);
    EXPECT_EQ(leer(casa + u"/TARDE.CRO"_s), QByteArray("nuevo"));
    EXPECT_EQ(nombres(w->ListArx), QStringList({u"NOCHE.CRO"_s, u"TARDE.CRO"_s}));
    automaticos.tituloCron = u"../FUERA"_s;
    QTest::mouseClick(w->Nuevo, Qt::LeftButton);
    // From the home folder "../FUERA" would land in its parent, so that is where the file is
    // looked for.
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"FUERA.CRO"_s)));
    EXPECT_EQ(guion.preguntas().size(), preguntas);
}

TEST_F(BrwMacTest, GrabarMacroComoLosFicherosDorados)
{
    const auto tarea = [](QString l) {
        QVariant r;
        EXPECT_TRUE(Macros::LeerTarea(l, r));
        return r;
    };
    // An empty task is a list of seven unset fields, not an unset value.
    const QVariant vacia(QVariantList(7));
    const QVariantList tareas{tarea(u"S:ABRIR"_s), tarea(u"C:ESPERA, 4, Sí"_s), vacia};
    // Empty tasks both between others and at the end, to fix how each is written.
    const QVariantList conVacios{tarea(u"S:ABRIR"_s), vacia, tarea(u"S:OLVIDAR"_s), vacia, vacia};
    // Eight items: the time, then seven days with the first one on. Below, the QVariant around it
    // keeps it as one element, a schedule inside the list of schedules.
    QVariantList horario{QDateTime(Conversiones::DiaCero(), QTime(8, 30)), true};
    for (int i = 0; i < 6; ++i)
        horario << false;
    struct Caso
    {
        QString nombre;
        QVariant tareas, horarios;
    };
    const Caso casos[] = {
        {u"SIN_HORARIO.AUT"_s, tareas, QVariant()},
        {u"HORARIO_VACIO.AUT"_s, tareas, QVariantList()},
        {u"VACIOS.AUT"_s, conVacios, QVariantList{QVariant(horario)}},
    };
    for (const Caso &c : casos) {
        const QString ruta = casa + u'/' + c.nombre;
        // A failed write stops the test, as there would be nothing to compare with the golden file
        // of the same name.
        ASSERT_TRUE(BrwMac::GrabarMacro(c.tareas, c.horarios, ruta));
        EXPECT_EQ(leer(ruta), dorado(c.nombre)) << c.nombre.toStdString();
    }
}

TEST_F(BrwMacTest, EscrituraFallidaAvisaYConservaElFichero)
{
    DiscoPequeno disco(64);
    if (!disco.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString ruta = disco.ruta(u"DIARIO.AUT"_s);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("S:ABRIR\r\n");
    // Closed first, so the bytes are on the disk before it turns read-only.
    f.close();
    ASSERT_TRUE(disco.soloLectura());
    EXPECT_FALSE(BrwMac::GrabarMacro(QVariantList{QVariant(QVariantList(7))}, QVariant(), ruta));
    ASSERT_EQ(guion.preguntas().size(), 1);
    const QString aviso = guion.preguntas()[0].texto;
    EXPECT_TRUE(aviso.startsWith(GLOB740::CargaTexto(10013))) << aviso.toStdString();
    bool numero = false;
    // What follows the fixed text has to be a whole number, the error code; toInt fails on an
    // empty rest or on other words.
    aviso.mid(GLOB740::CargaTexto(10013).size()).toInt(&numero);
    EXPECT_TRUE(numero) << aviso.toStdString();
    EXPECT_EQ(leer(ruta), QByteArray("S:ABRIR\r\n"));
}

TEST_F(BrwMacTest, CasillaDeLaAsociacion)
{
    abrir();
    EXPECT_FALSE(w->Registrado->isChecked());
    EXPECT_TRUE(w->Registrado->isEnabled());
    pulsar(w->Registrado);
    EXPECT_TRUE(w->Registrado->isChecked());
    EXPECT_TRUE(QFile::exists(carpeta.ruta(u"xdg/config/mimeapps.list"_s)));
    pulsar(w->Registrado);
    EXPECT_FALSE(w->Registrado->isChecked());
    // The window is destroyed before the variable it depends on changes.
    w.reset();

    // A change that fails shows the state that is there.
    {
        // The variable names a plain file, so no mimeapps.list can be created under it and the
        // change fails. It lasts for this block; the window is reset inside it, and the last part
        // uses xdg/config again.
        ConVariable roto("XDG_CONFIG_HOME", fichero(u"no-es-carpeta"_s));
        abrir();
        pulsar(w->Registrado);
        EXPECT_FALSE(w->Registrado->isChecked());
        w.reset();
    }

    // Another program's association: the box cannot touch it.
    fichero(u"../xdg/config/mimeapps.list"_s,
            "[Default Applications]\napplication/x-macro-qt740=otro.desktop\n");
    // Opened after the file is written, because the box takes its state from the association found
    // on opening.
    abrir();
    EXPECT_FALSE(w->Registrado->isChecked());
    EXPECT_FALSE(w->Registrado->isEnabled());
}

} // namespace
