// The export and import windows: opened from the period browser, their
// controls bound to the work, the state shown, Escape.

#include "BaseTotales.h"

#include "ConLocale.h"
#include "ExportacionTotales.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "ImpTot.h"
#include "ImportacionTotales.h"
#include "Modal.h"
#include "VerTot.h"
#include "XporTot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Drives the export and import windows and checks the files and rows they leave behind. The
// fixture points GLOB740::DirTrabajo at the test's folder and seeds two day periods with one total
// each. Two tests open the window through a button of the browser and act on it inside the
// alAbrirse handler, while the third builds XporTot directly. The jobs advance through explicit
// Tick calls in ticks, so the state can be read between stages.
class Ventanas : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        m_dirAntes = GLOB740::DirTrabajo;
        GLOB740::DirTrabajo = carpeta.ruta();
        periodo(1, 1, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59));
        fila(u"TOTPLU"_s, 1, 1, 1234, 3, 2500, 150000, 0);
        periodo(2, 1, dia(2024, 3, 16), dia(2024, 3, 16, 23, 59, 59));
        fila(u"TOTGRT"_s, 2, 1, 1, 4, 2500, 150000, 0);
    }
    void TearDown() override
    {
        // The browser is one shared instance, so it is deleted here to give the next test a fresh
        // one; deleting null does nothing.
        delete VerTot::Existente();
        GLOB740::DirTrabajo = m_dirAntes;
        // Undoes the language change made by one of the tests; the constants are loaded again
        // after the language is set.
        GLOB740::FijarIdioma(0);
        GLOB740::ConstantesIdioma();
        BaseTotales::TearDown();
    }
    // Steps the job until it stops running or reports itself finished. The limit of 1000 makes a
    // stuck job fail the later checks instead of hanging the test.
    static void ticks(XporTot *w)
    {
        for (int i = 0; i < 1000 && w->Trabajo->Corriendo() && !w->Trabajo->Terminado(); ++i)
            w->Tick();
    }
    static void ticks(ImpTot *w)
    {
        for (int i = 0; i < 1000 && w->Trabajo->Corriendo(); ++i)
            w->Tick();
    }

    QString m_dirAntes;
};

TEST_F(Ventanas, ExportOfTheBrowsersSelection)
{
    carpeta.escribir(u"viejo.EXP"_s, "");
    XporTot::Registrar();
    VerTot *v = VerTot::Instancia();
    v->show();
    v->ListaTpos->setCurrentIndex(1);
    // Period 2 is picked before period 1 so that the file can show whether the order of choice is
    // kept.
    v->Data->Seleccionar(2);
    v->Data->Seleccionar(1);
    // An ASSERT inside the lambda leaves only the lambda, so this flag also proves that the
    // handler got past it.
    bool vistos = false;
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<XporTot *>(d);
        ASSERT_NE(w, nullptr);
        vistos = w->TodosOK->isVisible() && w->TodosKO->isVisible() && w->Formato->isVisible() &&
                 w->fmtQTM->isChecked();
        EXPECT_EQ(w->Descrip->text(), u"x"_s);
        EXPECT_EQ(w->destino->count(), 1);
        w->destino->setCurrentText(u"dos"_s);
        w->fmtqt740->click();
        w->Borrar->setChecked(true);
        ticks(w);
        EXPECT_EQ(w->AvisoTexto->text(), u"Se exportarán 1 Totales"_s);
        // One click answers for both periods: the rest of the job runs without another button
        // being pressed.
        w->TodosOK->click();
        ticks(w);
    });
    v->Exportar->click();
    EXPECT_TRUE(vistos);
    // In the order chosen, own layout, both deleted and gone from the list.
    const QByteArray f = carpeta.leer(u"dos.EXP"_s);
    EXPECT_TRUE(f.startsWith("*x-16 "));
    EXPECT_TRUE(f.contains("\r\n02000100100000010000150000"));
    // Period 1's row as seeded: code 1234, amount 150000, weight 2500 and 3 units, padded with
    // zeros.
    EXPECT_TRUE(f.endsWith("01000100100012340000150000000000000000002500000003\r\n"));
    EXPECT_EQ(v->Data->rowCount(), 0);
}

TEST_F(Ventanas, OnePeriodStaysOpenAtTheEnd)
{
    GLOB740::FijarIdioma(1);
    GLOB740::ConstantesIdioma();
    XporTot w;
    ASSERT_TRUE(w.LinkHandle({1}));
    w.show();
    EXPECT_FALSE(w.TodosOK->isVisible());
    EXPECT_FALSE(w.Formato->isVisible());
    EXPECT_TRUE(w.fmtqt740->isChecked());
    w.destino->setCurrentText(u"uno"_s);
    ticks(&w);
    w.XporYA->click();
    EXPECT_TRUE(w.Progreso->isVisible());
    ticks(&w);
    EXPECT_EQ(w.AvisoTexto->text(), u"Exportación realizada"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.dispa->isActive());
    EXPECT_EQ(carpeta.leer(u"uno.EXP"_s).count("\r\n"), 3);
}

TEST_F(Ventanas, ImportWindowShowsThePeriodAndItsWork)
{
    ConLocale espana(kEspana);
    ASSERT_TRUE(ExportacionTotales::XportRemoto({1}, false, false, u"a"_s));
    // Lies in the same folder but lacks the .EXP ending, so the list must still count one file.
    carpeta.escribir(u"otro.txt"_s, "");
    ImpTot::Registrar();
    VerTot *v = VerTot::Instancia();
    v->show();
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<ImpTot *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mensaje->text(), u"Seleccione (DbClick) un fichero de la lista"_s);
        ASSERT_EQ(w->ListaFi->count(), 1);
        EXPECT_EQ(w->ListaFi->item(0)->text(), u"a.EXP"_s);
        w->ListaFi->setFocus();
        QTest::keyClick(w->ListaFi, Qt::Key_Return);
        EXPECT_EQ(w->mensaje->text(), u"Listo para incorporar los totales indicados"_s);
        EXPECT_EQ(w->lbCom->text(), u"x-15 marzo 2024"_s);
        EXPECT_EQ(w->lbFecha->text(), u"15 marzo 2024"_s);
        EXPECT_TRUE(w->Panel->isVisible());
        EXPECT_FALSE(w->ListaFi->isEnabled());
        // Adds the file's figures to the stored row instead of replacing them: 3 units are already
        // there and the file holds the same 3, hence the 6 read at the end.
        w->Acumular->click();
        w->Haz->click();
        ticks(w);
        EXPECT_EQ(w->mensaje->text(), u"Importación realizada con éxito"_s);
        EXPECT_EQ(w->Conta->text(), u"1"_s);
        EXPECT_EQ(w->CodAct->text(), u"0001234"_s);
        // Escape: back to choosing a file, then out.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_EQ(w->Trabajo->Estado(), 0);
        EXPECT_TRUE(w->lbCom->text().isEmpty());
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    v->Import->click();
    EXPECT_EQ(filas(u"SELECT CON FROM TOTPLU WHERE LINK = 1"_s), QStringList{u"6"_s});
}

} // namespace
