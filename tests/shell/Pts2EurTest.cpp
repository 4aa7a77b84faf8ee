// Price conversion window: the direction offered, the rate, a whole run and
// its refusal.
#include "Pts2Eur.h"
#include "BaseHerramientas.h"
#include "ConLocale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window takes its direction and rate from the globals when it is built, so a test changes
// them before calling abrir().
class Conversion : public BaseHerramientas
{
protected:
    void ajustes() override
    {
        GLOB740::CambioEuro = 166.386f;
        GLOB740::ixMonedaNativa = 0;
        GLOB740::DecimalesNacional = 0;
    }
    void TearDown() override
    {
        // The QPointer is null if the window has already gone, and deleting null does nothing.
        delete w.data();
        BaseHerramientas::TearDown();
    }
    void abrir() { w = new Pts2Eur; }

    // Held for the whole test: the expected "166.386" is written with the decimal point of the C
    // locale.
    const ConLocale locale{QLocale::c()};
    QPointer<Pts2Eur> w;
};

} // namespace

TEST_F(Conversion, SoloSeOfreceElSentidoQueSaleDeLaMonedaDeAlmacen)
{
    abrir();
    EXPECT_EQ(w->txEur->text(), u"166.386"_s);
    EXPECT_TRUE(w->AEuro->isChecked() && w->AEuro->isEnabled());
    EXPECT_FALSE(w->APtas->isEnabled());
    // Deleted before opening another, because abrir() overwrites w and TearDown could no longer
    // delete the first window.
    delete w.data();
    GLOB740::ixMonedaNativa = 1;
    abrir();
    EXPECT_TRUE(w->APtas->isChecked() && w->APtas->isEnabled());
    EXPECT_FALSE(w->AEuro->isEnabled());
    delete w.data();
    // Any other value: neither, and the button does nothing.
    GLOB740::ixMonedaNativa = 7;
    sql(u"INSERT INTO PLUSES (SECCION, CODPLU, PRECIO_00) VALUES (1, 1, 100)"_s);
    abrir();
    EXPECT_FALSE(w->AEuro->isEnabled() || w->APtas->isEnabled());
    w->inicio->click();
    EXPECT_EQ(w->Estado, Pts2Eur::Parado);
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES"_s), 100);
}

TEST_F(Conversion, UnCambioQueNoEsNumeroNoEmpiezaNada)
{
    sql(u"INSERT INTO PLUSES (SECCION, CODPLU, PRECIO_00) VALUES (1, 1, 100)"_s);
    abrir();
    // Empty, zero, and a number followed by letters: a valid beginning isn't enough.
    for (const QString &t : {u""_s, u"0"_s, u"12abc"_s}) {
        w->txEur->setText(t);
        w->inicio->click();
        EXPECT_EQ(w->Estado, Pts2Eur::Parado);
    }
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES"_s), 100);
    // The refused text must not reach the stored rate either.
    EXPECT_EQ(GLOB740::CambioEuro, 166.386f);
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Conversion, UnaPasadaConvierteCambiaLaMonedaYGrabaLosAjustes)
{
    sql(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00, COSTE) VALUES (1, 1, 'UNO', 100, 601)"_s);
    sql(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_1) VALUES (1, 1, 1, 1000)"_s);
    abrir();
    // Rounds results to multiples of 5. In hundredths of a euro, 601 / 166.386 is 361 and becomes
    // 360, 1000 gives 601 and becomes 600, and 100 gives 60, which stays.
    w->txRed->setText(u"5"_s);
    w->inicio->click();
    EXPECT_EQ(w->Estado, Pts2Eur::Finalizado);
    EXPECT_EQ(w->Panel->text(), u"**FINALIZADO**"_s);
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES"_s), 60);
    EXPECT_EQ(valor(u"SELECT COSTE FROM PLUSES"_s), 360);
    EXPECT_EQ(valor(u"SELECT PRECIO_1 FROM OFERTAS"_s), 600);
    EXPECT_EQ(GLOB740::ixMonedaNativa, 1);
    EXPECT_TRUE(ini().contains("MonedaNativa=  1")) << ini().toStdString();
    // A second run is not offered.
    EXPECT_FALSE(w->AEuro->isEnabled() || w->APtas->isEnabled());
    // After a finished run the same button closes the window, which may be deleted or just hidden.
    w->inicio->click();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(Conversion, UnaTablaVaciaCambiaLaMonedaIgual)
{
    GLOB740::ixMonedaNativa = 1;
    // Saves the 1 first, so that the 0 found in the file at the end must come from the run.
    ASSERT_TRUE(GLOB740::GrabarIni());
    abrir();
    w->inicio->click();
    EXPECT_EQ(w->Estado, Pts2Eur::Finalizado);
    EXPECT_EQ(GLOB740::ixMonedaNativa, 0);
    EXPECT_TRUE(ini().contains("MonedaNativa=  0")) << ini().toStdString();
}

TEST_F(Conversion, UnImporteDesbordadoNombraElPLUYNoCambiaNada)
{
    GLOB740::ixMonedaNativa = 1;
    sql(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00) VALUES (1, 1, 'UNO', 100)"_s);
    // Read as hundredths of a euro, this is about 3327720000 pesetas, above the 2147483647 a
    // 32-bit integer holds.
    sql(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00) VALUES (1, 9, 'ENORME', 2000000000)"_s);
    const QByteArray antes = ini();
    abrir();
    // The answer is queued before the click, since the message appears while the click is being
    // handled.
    guion.responder(Dialogos::vbOK);
    w->inicio->click();
    EXPECT_EQ(w->Estado, Pts2Eur::Parado);
    ASSERT_EQ(guion.textos().size(), 1);
    EXPECT_TRUE(guion.textos().first().contains(u"ENORME"_s));
    // This price would convert without trouble, but one overflow has to leave the whole table
    // unchanged.
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE CODPLU=1"_s), 100);
    EXPECT_EQ(GLOB740::ixMonedaNativa, 1);
    EXPECT_EQ(ini(), antes);
}
