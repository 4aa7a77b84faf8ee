// The name entry dialog: the path built from a typed name, and the error
// shown for a name already taken, cleared by typing or by cancel.
#include "EnterNom.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class NombreFichero : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::DirTrabajo = carpeta.ruta();
        d.setQueTipo(u".EXT"_s);
        d.show();
    }

    void escribir(const QString &nombre)
    {
        d.NvoNom->clear();
        QTest::keyClicks(d.NvoNom, nombre);
    }

    bool errorVisible() const { return d.etqErr->text() == GLOB740::CargaTexto(10159); }

    CarpetaPrueba carpeta;
    EnterNom d;
};

} // namespace

TEST_F(NombreFichero, BuildsThePathFromTheTypedName)
{
    ASSERT_TRUE(QDir(carpeta.ruta()).mkpath(u"dir.x"_s));
    const QString casa = carpeta.ruta();
    const struct
    {
        QString tecleado;
        QString ruta;
    } casos[] = {
        {u"nuevo"_s, casa + u"/nuevo.EXT"_s},
        // Its own extension goes, from the first point.
        {u"nuevo.txt"_s, casa + u"/nuevo.EXT"_s},
        {u"nuevo.uno.txt"_s, casa + u"/nuevo.EXT"_s},
        // A folder is kept, a point in it cuts nothing.
        {casa + u"/dir.x/nuevo"_s, casa + u"/dir.x/nuevo.EXT"_s},
        {casa + u"/dir.x/nuevo.txt"_s, casa + u"/dir.x/nuevo.EXT"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        EnterNom e;
        e.setQueTipo(u".EXT"_s);
        e.show();
        QTest::keyClicks(e.NvoNom, c.tecleado);
        QTest::mouseClick(e.Aceptar, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
        QString ruta;
        EXPECT_TRUE(e.Resulta(ruta));
        EXPECT_EQ(ruta, c.ruta);
    }
}

TEST_F(NombreFichero, AnExistingFileShowsTheErrorUntilTheNameChanges)
{
    carpeta.escribir(u"viejo.EXT"_s, "x");
    const QColor fondo = d.etqErr->palette().color(QPalette::Window);
    escribir(u"viejo.txt"_s);
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(errorVisible());
    EXPECT_EQ(d.etqErr->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Typing clears it.
    QTest::keyClick(d.NvoNom, Qt::Key_Backspace);
    EXPECT_TRUE(d.etqErr->text().isEmpty());
    EXPECT_EQ(d.etqErr->palette().color(QPalette::Window), fondo);

    // Accept with the error shown only clears it; the next press checks again.
    escribir(u"viejo"_s);
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_TRUE(errorVisible());
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_FALSE(errorVisible());
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_TRUE(errorVisible());

    // An empty name names no file.
    escribir({});
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_TRUE(errorVisible());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(NombreFichero, CancelWithTheErrorOnlyClearsIt)
{
    carpeta.escribir(u"viejo.EXT"_s, "x");
    escribir(u"viejo"_s);
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    ASSERT_TRUE(errorVisible());

    QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    EXPECT_FALSE(errorVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.NvoNom->selectedText(), u"viejo"_s);

    QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    QString ruta;
    EXPECT_FALSE(d.Resulta(ruta));
}

TEST_F(NombreFichero, ClosingTheWindowIsACancel)
{
    escribir(u"nuevo"_s);
    d.close();
    EXPECT_FALSE(d.isVisible());
    QString ruta;
    EXPECT_FALSE(d.Resulta(ruta));
}
