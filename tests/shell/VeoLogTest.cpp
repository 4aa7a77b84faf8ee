// The trace viewer: the lines of the trace file, the last one selected, and
// deleting the file after the question its extension asks.
#include "VeoLog.h"
#include "CarpetaPrueba.h"
#include "Controles.h"
#include "DiscoPequeno.h"
#include "Glob740Textos.h"
#include "Guion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList filas(const VeoLog &v)
{
    QStringList t;
    for (int i = 0; i < v.Lista->count(); ++i)
        t << v.Lista->item(i)->text();
    return t;
}

struct CasoBorrado
{
    const char *nombre;
    const char *fichero; // inside the test folder
    int respuesta;       // the answer to the question, when one is asked
    int pregunta;        // the question's text number, 0 for none
    bool borrado;
    bool cerrado;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const CasoBorrado &c, std::ostream *os)
{
    *os << c.nombre;
}

class BorrarTraza : public ::testing::TestWithParam<CasoBorrado>
{
protected:
    CarpetaPrueba carpeta;
};

} // namespace

TEST(VeoLog, ShowsTheLinesWithTheLastSelected)
{
    CarpetaPrueba carpeta;
    // Windows-1252, CR LF.
    const QString ruta =
        carpeta.escribir(u"x.TZA"_s, "10:00 inicio\r\nenv\xEDo grupo 1\r\nfin\r\n");
    VeoLog v;
    v.ElNombre(ruta);
    EXPECT_EQ(v.windowTitle(), ruta);
    EXPECT_EQ(filas(v), (QStringList{u"10:00 inicio"_s, u"envío grupo 1"_s, u"fin"_s}));
    EXPECT_EQ(v.Lista->currentRow(), 2);
    EXPECT_TRUE(v.Lista->item(2)->isSelected());

    // An empty file: nothing to select. A missing one: an empty list and no
    // message (the Guion fails the test on any).
    Guion guion;
    v.ElNombre(carpeta.escribir(u"vacio.TZA"_s, {}));
    EXPECT_EQ(v.Lista->count(), 0);
    EXPECT_EQ(v.Lista->currentRow(), -1);
    EXPECT_TRUE(v.Lista->selectedItems().isEmpty());
    v.ElNombre(carpeta.ruta(u"no-existe.TZA"_s));
    EXPECT_EQ(v.Lista->count(), 0);
}

TEST(VeoLog, SalirClosesAndKeepsTheFile)
{
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.escribir(u"x.TZA"_s, "fin\r\n");
    VeoLog v;
    v.ElNombre(ruta);
    v.show();
    QTest::mouseClick(v.Salir, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(QFile::exists(ruta));
}

TEST_P(BorrarTraza, AsksByTheExtensionOfTheFileName)
{
    const CasoBorrado c = GetParam();
    const QString nombre = QString::fromLatin1(c.fichero);
    if (nombre.contains(u'/')) {
        ASSERT_TRUE(QDir(carpeta.ruta()).mkpath(nombre.section(u'/', 0, -2)));
    }
    const QString ruta = carpeta.escribir(nombre, "linea\r\n");
    Guion guion;
    if (c.pregunta)
        guion.responder(c.respuesta);
    VeoLog v;
    v.ElNombre(ruta);
    v.show();
    QTest::mouseClick(v.borrarysalir, Qt::LeftButton);

    if (c.pregunta) {
        ASSERT_EQ(guion.preguntas().size(), 1);
        EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(c.pregunta));
        EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbOKCancel + Dialogos::vbExclamation);
    } else {
        EXPECT_TRUE(guion.preguntas().isEmpty());
    }
    EXPECT_EQ(!QFile::exists(ruta), c.borrado);
    EXPECT_EQ(!v.isVisible(), c.cerrado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla,
    BorrarTraza,
    ::testing::Values(CasoBorrado{"Proceso", "x.TZA", Dialogos::vbOK, 10161, true, true},
                      CasoBorrado{"Activacion", "x.TZC", Dialogos::vbOK, 10162, true, true},
                      CasoBorrado{"Cancelado", "x.TZA", Dialogos::vbCancel, 10161, false, false},
                      CasoBorrado{"Minusculas", "x.tza", 0, 0, false, false},
                      CasoBorrado{"OtraExtension", "x.LOG", 0, 0, false, false},
                      CasoBorrado{
                          "PuntoEnCarpeta", "a.b/x.TZA", Dialogos::vbOK, 10161, true, true}),
    [](const auto &caso) { return std::string(caso.param.nombre); });

TEST(VeoLog, AFileThatCannotBeDeletedStaysAndTheViewerCloses)
{
    DiscoPequeno disco;
    if (!disco.montado())
        GTEST_SKIP() << "cannot mount a file system here";
    const QString ruta = disco.ruta(u"x.TZA"_s);
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linea\r\n");
    }
    ASSERT_TRUE(disco.soloLectura());
    Guion guion;
    guion.responder(Dialogos::vbOK);
    VeoLog v;
    v.ElNombre(ruta);
    v.show();
    QTest::mouseClick(v.borrarysalir, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_FALSE(v.isVisible());
}
