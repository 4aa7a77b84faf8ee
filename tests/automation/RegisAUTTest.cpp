// The ".AUT" association on the desktop's files, in temporary XDG folders:
// registering with and without a text editor, twice, over an earlier
// installation, next to another program's association, removing, the
// quoting of the program's path, and the desktop tools used when they are
// on the path.

#include "RegisAUT.h"
#include "CarpetaPrueba.h"
#include "ConVariable.h"
#include "Glob740Textos.h"
#include "RegWin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

// The space and the double quote in the path force the Exec line to use both quoting and escaping;
// a plain path would let a wrong quoting pass unseen.
const QString kPrograma = u"/opt/qt 740/bin/qt\"740"_s;

// Members are built in the order they are declared, and each test gets a fixture of its own.
// carpeta has to stay first because every path comes from it, and the ConVariable members have to
// follow the paths they take. Moving one above its source would read a member that is not built
// yet.
class RegisAUTTest : public ::testing::Test
{
protected:
    CarpetaPrueba carpeta;
    QString datos = carpeta.ruta(u"datos"_s);
    QString config = carpeta.ruta(u"config"_s);
    QString sistema = carpeta.ruta(u"sistema"_s);
    QString bin = carpeta.ruta(u"bin"_s);
    ConVariable v1{"XDG_DATA_HOME", datos};
    ConVariable v2{"XDG_CONFIG_HOME", config};
    ConVariable v3{"XDG_DATA_DIRS", sistema};
    ConVariable v4{"XDG_CONFIG_DIRS", carpeta.ruta(u"sisconfig"_s)};
    // PATH names only the bin folder, so the desktop tools installed on the machine are not found
    // and a test sees just those that herramienta has put there.
    ConVariable v5{"PATH", bin};

    void SetUp() override { QDir().mkpath(bin); }

    // ASSERT_TRUE returns from this function alone, so it needs a void result, and the calling
    // test goes on after a failure. WriteOnly empties an existing file, which lets a second call
    // replace a script or a list. The file is closed on return, before the code under test reads
    // it.
    static void escribir(const QString &ruta, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty result as an empty one, so the contains
    // checks fail cleanly; whether a file is there has to be asked with QFile::exists.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The system's text editor: the default application of text/plain.
    void editorDeTextos()
    {
        // Written in the system's folder, outside the two that ficheros() walks, so the editor
        // never counts as a file of the user. Its Exec carries an option and %U to show that the
        // command is taken over whole.
        escribir(sistema + u"/applications/mimeapps.list"_s,
                 "[Default Applications]\ntext/plain=editor.desktop;\n");
        escribir(sistema + u"/applications/editor.desktop"_s,
                 "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor --nuevo %U\n");
    }

    // Every file under the user's folders with its contents.
    QMap<QString, QByteArray> ficheros() const
    {
        // The full path is the key, so comparing two maps finds files added, removed or changed,
        // whatever order the folders are read in. A folder that does not exist adds nothing, and a
        // file rewritten with the same bytes counts as equal.
        QMap<QString, QByteArray> m;
        for (const QString &raiz : {datos, config}) {
            QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                m.insert(f, leer(f));
            }
        }
        return m;
    }

    QString entrada(const QString &nombre) const { return datos + u"/applications/"_s + nombre; }

    // A stand-in for a desktop tool: records its arguments; xdg-mime's
    // "default" writes the user's list as the real one does.
    void herramienta(const QString &nombre, const QByteArray &extra = {})
    {
        const QString ruta = bin + u'/' + nombre;
        // All the tools append to one shared file, a line for each call: xdg-mime run with the
        // arguments a and b leaves "xdg-mime a b". The extra text runs after that line, so the
        // call is recorded even if the rest fails.
        escribir(ruta,
                 "#!/bin/sh\necho \"" + nombre.toUtf8() + " $*\" >> \"" +
                     carpeta.ruta(u"llamadas"_s).toUtf8() + "\"\n" + extra);
        // The script cannot be run as a program without the execute permission; it is added to the
        // permissions the file already has.
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    }
};

TEST_F(RegisAUTTest, RegistrarConEditorDeTextos)
{
    // The editor has to be there before registering, since the entry for modifying takes its
    // command from it.
    editorDeTextos();
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 0);
    EXPECT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 1);

    const QByteArray paquete = leer(datos + u"/mime/packages/Macro_QT740.xml"_s);
    EXPECT_TRUE(paquete.contains("type=\"application/x-macro-qt740\""));
    EXPECT_TRUE(paquete.contains("pattern=\"*.AUT\""));
    EXPECT_TRUE(paquete.contains(GLOB740::CargaTexto(10793).toUtf8()));

    const QByteArray ejecutar = leer(entrada(RegisAUT::ClaveEjecutar()));
    EXPECT_TRUE(ejecutar.contains("Name=" + GLOB740::CargaTexto(10795).toUtf8()));
    EXPECT_TRUE(ejecutar.contains("MimeType=application/x-macro-qt740;"));
    const QByteArray modificar = leer(entrada(RegisAUT::ClaveModificar()));
    EXPECT_TRUE(modificar.contains("Name=" + GLOB740::CargaTexto(10794).toUtf8()));
    EXPECT_TRUE(modificar.contains("\nExec=editor --nuevo %U\n"));

    // The quoted program path comes back whole, the file as its argument.
    const QString exec = RegWin::ExecDeEntrada(RegisAUT::ClaveEjecutar());
    EXPECT_EQ(RegWin::ArgumentosExec(exec), QStringList({kPrograma, u"%f"_s}));
    // The file holds two levels of escaping: the entry's own string rules turn the two backslashes
    // into one, and the Exec rules then read that backslash and the quote as a plain quote. %f
    // stays outside the quotes so that it is an argument of its own.
    EXPECT_EQ(exec, u"\"/opt/qt 740/bin/qt\\\\\"740\" %f"_s);

    // The group's header is part of the text searched for, so the line has to stand directly under
    // it and not in some other group.
    const QByteArray lista = leer(config + u"/mimeapps.list"_s);
    EXPECT_TRUE(lista.contains("[Default Applications]\napplication/x-macro-qt740="
                               "qt740-macro-ejecutar.desktop\n"));
    EXPECT_TRUE(lista.contains("application/x-macro-qt740=qt740-macro-ejecutar.desktop;"
                               "qt740-macro-modificar.desktop;"));
}

// A missing editor is no failure: the call still returns true and the state is 1 with the run
// entry alone.
TEST_F(RegisAUTTest, SinEditorDeTextosSoloLaOrdenDeEjecutar)
{
    EXPECT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_TRUE(QFile::exists(entrada(RegisAUT::ClaveEjecutar())));
    EXPECT_FALSE(QFile::exists(entrada(RegisAUT::ClaveModificar())));
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 1);
}

TEST_F(RegisAUTTest, RegistrarDosVecesEscribeLoMismo)
{
    editorDeTextos();
    ASSERT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    // The first registration is checked with ASSERT because, if it failed, two empty maps would
    // compare equal and the test would prove nothing.
    const auto antes = ficheros();
    ASSERT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_EQ(ficheros(), antes);
}

TEST_F(RegisAUTTest, InstalacionAnteriorEnOtraCarpetaEsDelProgramaYSeReescribe)
{
    ASSERT_TRUE(RegisAUT::RegistrarAUT(u"/antes/qt740"_s));
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 1);
    ASSERT_TRUE(RegisAUT::RegistrarAUT(u"/ahora/qt740"_s));
    // value(0) gives an empty text when the command has no arguments, so a missing entry fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(RegWin::ArgumentosExec(RegWin::ExecDeEntrada(RegisAUT::ClaveEjecutar())).value(0),
              u"/ahora/qt740"_s);
}

TEST_F(RegisAUTTest, AsociacionDeOtroProgramaNoSeToca)
{
    editorDeTextos();
    escribir(config + u"/mimeapps.list"_s,
             "[Default Applications]\napplication/x-macro-qt740=otro.desktop\n");
    // The three states used in these tests are 0 for no association, 1 for the program's own and
    // -1 for another program's. With -1, registering and removing must both return false.
    EXPECT_EQ(RegisAUT::EstadoRegistro(), -1);
    // Taken after the other program's list is written, so the comparison also proves that this
    // list keeps its exact bytes.
    const auto antes = ficheros();
    EXPECT_FALSE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_FALSE(RegisAUT::BorrarRegistroAUT());
    EXPECT_EQ(ficheros(), antes);
    EXPECT_EQ(RegisAUT::EstadoRegistro(), -1);
}

TEST_F(RegisAUTTest, BorrarSoloSiEsDelPrograma)
{
    editorDeTextos();
    // Removing with nothing registered counts as success and must not leave new files behind, not
    // even an empty list.
    EXPECT_TRUE(RegisAUT::BorrarRegistroAUT());
    EXPECT_TRUE(ficheros().isEmpty());

    ASSERT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_TRUE(RegisAUT::BorrarRegistroAUT());
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 0);
    EXPECT_FALSE(QFile::exists(entrada(RegisAUT::ClaveEjecutar())));
    EXPECT_FALSE(QFile::exists(entrada(RegisAUT::ClaveModificar())));
    EXPECT_FALSE(QFile::exists(datos + u"/mime/packages/Macro_QT740.xml"_s));
}

TEST_F(RegisAUTTest, ConLasHerramientasDelEscritorio)
{
    herramienta(u"update-mime-database"_s);
    herramienta(u"update-desktop-database"_s);
    herramienta(u"xdg-mime"_s,
                "[ \"$1\" = default ] && mkdir -p \"$XDG_CONFIG_HOME\" && "
                "printf '[Default Applications]\\n%s=%s\\n' \"$3\" \"$2\" > "
                "\"$XDG_CONFIG_HOME/mimeapps.list\"\nexit 0\n");
    ASSERT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 1);
    const QString llamadas = QString::fromUtf8(leer(carpeta.ruta(u"llamadas"_s)));
    // Each tool is given a folder and not the file just written: the mime folder above packages
    // here, and the applications folder below. Only parts of the record are searched, so the order
    // of the calls is not checked.
    EXPECT_TRUE(llamadas.contains(u"update-mime-database "_s + datos + u"/mime"_s))
        << llamadas.toStdString();
    EXPECT_TRUE(llamadas.contains(u"update-desktop-database "_s + datos + u"/applications"_s));
    EXPECT_TRUE(llamadas.contains(
        u"xdg-mime default qt740-macro-ejecutar.desktop application/x-macro-qt740"_s));

    // A tool that sets nothing: the list is written here all the same.
    herramienta(u"xdg-mime"_s, "exit 0\n");
    // The earlier registration has to go first; otherwise the final state of 1 could be left over
    // from it.
    ASSERT_TRUE(RegisAUT::BorrarRegistroAUT());
    ASSERT_TRUE(RegisAUT::RegistrarAUT(kPrograma));
    EXPECT_EQ(RegisAUT::EstadoRegistro(), 1);
}

} // namespace
