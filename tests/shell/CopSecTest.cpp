// The section copy dialog accepts only a number no section has yet.
#include "CopSec.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One number typed into the dialog and whether it must be accepted; nombre also becomes the suffix
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct CasoSeccion
{
    const char *nombre;
    const char *Nueva;
    bool acepta;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const CasoSeccion &c, std::ostream *os)
{
    *os << c.nombre;
}

class CopiaSeccion : public ::testing::TestWithParam<CasoSeccion>
{
protected:
    // Section 4 is stored so that typing 4 meets a number already taken, while 7 stays free.
    void SetUp() override
    {
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        ASSERT_TRUE(Upgrader::AbrirBaseDatos());
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (4, 'Frutas')"_s);
    }

    CarpetaPrueba carpeta;
};

} // namespace

TEST_P(CopiaSeccion, AcceptsOnlyAFreeNumber)
{
    const CasoSeccion c = GetParam();
    Guion guion;
    // Only a refusal shows a message, so only then is an answer queued; an accepted number must
    // leave the script without questions.
    if (!c.acepta)
        guion.responder(Dialogos::vbOK);
    CopSec d;
    EXPECT_EQ(d.windowTitle(), GLOB740::CargaTexto(3000));
    d.vieja->setText(u"4 Frutas"_s);
    d.show();
    // Real key presses pass through whatever input filtering the field has, which setText would
    // skip.
    QTest::keyClicks(d.Nueva, QString::fromLatin1(c.Nueva));
    QTest::mouseClick(d.Acepto, Qt::LeftButton);
    // The flag and the visibility go opposite ways: accepting checks haz and hides the window,
    // refusing leaves haz unchecked and the window open for another try.
    EXPECT_EQ(d.haz->isChecked(), c.acepta);
    EXPECT_EQ(d.isVisible(), !c.acepta);
    if (c.acepta) {
        EXPECT_TRUE(guion.preguntas().isEmpty());
        EXPECT_EQ(d.Nueva->text(), QString::fromLatin1(c.Nueva));
    } else {
        ASSERT_EQ(guion.preguntas().size(), 1);
        EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10034));
        EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbCritical);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla,
                         CopiaSeccion,
                         ::testing::Values(CasoSeccion{"Vacio", "", false},
                                           CasoSeccion{"Letras", "ab", false},
                                           CasoSeccion{"Existente", "4", false},
                                           CasoSeccion{"Libre", "7", true}),
                         [](const auto &caso) { return std::string(caso.param.nombre); });

// The number is a valid one, so only the button pressed can explain the unchecked flag. Since both
// buttons hide the dialog, haz is what tells a caller which way it was closed.
TEST(CopSec, CancelHidesWithoutTheFlag)
{
    CopSec d;
    d.show();
    d.Nueva->setText(u"7"_s);
    QTest::mouseClick(d.Cancelo, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.haz->isChecked());
}
