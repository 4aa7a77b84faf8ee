// The macro wizard driven on its modal window under the Spanish locale: the
// files it writes against golden files, the refused names, and the pages it
// goes back to.

#include "WizMac.h"
#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "Ficheros.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Modal.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The test framework builds a new fixture for each test, so every test has its own folder, its own
// database with two groups and an empty home folder. A file left by one test cannot be met by
// another.
class WizMacTest : public ::testing::Test
{
protected:
    CarpetaPrueba carpeta;
    ConLocale espana{kEspana};
    Guion guion;
    QString casa;

    void SetUp() override
    {
        GLOB740::FijarIdioma(0);
        GLOB740::ConstantesIdioma();
        // A home folder whose letter case must survive.
        casa = carpeta.ruta(u"Tienda"_s);
        QDir().mkpath(casa);
        // The wizard writes its .AUT files here, and the tests build the expected paths from casa.
        GLOB740::DirTrabajo = casa;
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        // Neither call takes a path, so RutaBD has to be set before them. If the opening fails,
        // the messages gathered by guion are printed with the failure.
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES "
                   u"(1, 'BALANZAS', 1, 1), (2, 'CAJAS', 3, 1)"_s);
        db.Close();
    }

    // Runs the wizard with the choices made by elegir, then finishes it.
    bool hacer(const std::function<void(WizMac *)> &elegir, QString &ruta)
    {
        // elegir is captured by copy because the steps run later, inside the modal call below. An
        // ASSERT in them leaves only the lambda.
        alAbrirse([elegir](QDialog *d) {
            auto *w = qobject_cast<WizMac *>(d);
            ASSERT_NE(w, nullptr);
            elegir(w);
            // Goes on from whatever page elegir left, and does nothing if elegir has already
            // closed the window. The last page is 4.
            while (w->isVisible() && w->Pagina() < 4)
                QTest::mouseClick(w->Siguiente, Qt::LeftButton);
            if (w->isVisible())
                QTest::mouseClick(w->Siguiente, Qt::LeftButton);
            // Still open after the last click means the wizard refused to finish. Without this
            // reject the modal call would never return; with it hacer gives false.
            if (w->isVisible())
                w->reject();
        });
        return WizMac::Hacerlo(ruta);
    }
};

TEST_F(WizMacTest, NadaElegidoSoloLosMarcadores)
{
    QString ruta;
    ASSERT_TRUE(hacer([](WizMac *w) { QTest::keyClicks(w->txNombre, u"nada"_s); }, ruta));
    // The name typed in small letters becomes capitals and gets its extension, while the folder
    // keeps its mixed case, Tienda.
    EXPECT_EQ(ruta, casa + u"/NADA.AUT"_s);
    EXPECT_EQ(leer(ruta), dorado(u"NADA.AUT"_s));
}

TEST_F(WizMacTest, PuestaACeroTrasLaRecepcionDeUnGrupo)
{
    QString ruta;
    ASSERT_TRUE(hacer(
        [](WizMac *w) {
            EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(9000));
            EXPECT_EQ(w->LstTx->count(), 11);
            EXPECT_EQ(w->LstRx->count(), 6);
            // isHidden tells whether the list itself was hidden, whatever page is showing.
            // isVisible would be false for anything on a page not yet reached.
            EXPECT_TRUE(w->LstGpoR->isHidden());
            QTest::keyClicks(w->txNombre, u"Ceros"_s);
            w->MostrarPagina(1);
            w->LstTx->item(5)->setSelected(true); // kind 6
            w->MostrarPagina(2);
            w->LstRx->item(1)->setSelected(true); // kind 17
            pulsar(w->UnoSoloR);
            EXPECT_FALSE(w->LstGpoR->isHidden());
            EXPECT_EQ(w->LstGpoR->count(), 2);
            EXPECT_EQ(w->LstGpoR->itemText(1), u"0002   CAJAS"_s);
            // Chooses by group code and not by row: CAJAS has code 2 but stands in row 1, and the
            // list has no row 2.
            w->LstGpoR->setBoundText(u"2"_s);
        },
        ruta));
    EXPECT_EQ(leer(ruta), dorado(u"CEROS.AUT"_s));
}

// Presses every accumulation box, the stock one and the export option in a single run, so one
// golden file covers how they combine in the written line.
TEST_F(WizMacTest, CadaOpcionDeLosTotales)
{
    QString ruta;
    ASSERT_TRUE(hacer(
        [](WizMac *w) {
            QTest::keyClicks(w->txNombre, u"TOTALES"_s);
            w->MostrarPagina(2);
            w->LstRx->item(0)->setSelected(true); // RXPLUS
            pulsar(w->opOptimizada);
            w->MostrarPagina(3);
            w->DescrPer->setCurrentIndex(0);
            for (QCheckBox *c : {w->AcuSem, w->AcuMen, w->AcuAnu, w->StockSi})
                pulsar(c);
            // The frame with the export name appears only once XporSi is pressed, so the press has
            // to come before the name is typed.
            EXPECT_TRUE(w->frXporNom->isHidden());
            pulsar(w->XporSi);
            EXPECT_FALSE(w->frXporNom->isHidden());
            // A comma would shift the fields of the line.
            QTest::keyClicks(w->txXporNom, u"VENTAS,.TXT"_s);
            QTest::keyClicks(w->DescrPer->lineEdit(), u","_s);
        },
        ruta));
    EXPECT_EQ(leer(ruta), dorado(u"TOTALES.AUT"_s));
}

TEST_F(WizMacTest, ProgramadoLunesYViernesALasSeisYMedia)
{
    // An existing process of the name, confirmed, is written from scratch.
    QFile viejo(casa + u"/PROGRAMADO.AUT"_s);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    // Long filler, so that any of it left behind the new text would show up in the golden
    // comparison.
    viejo.write(QByteArray(500, 'x'));
    viejo.close();
    // The answer has to be waiting before the wizard runs, because the question comes up inside
    // the modal call.
    guion.responder(Dialogos::vbOK);
    QString ruta;
    ASSERT_TRUE(hacer(
        [](WizMac *w) {
            QTest::keyClicks(w->txNombre, u"programado"_s);
            w->MostrarPagina(1);
            w->LstTx->item(0)->setSelected(true);
            w->LstTx->item(1)->setSelected(true);
            w->LstTx->item(10)->setSelected(true);
            pulsar(w->UnoSoloT);
            w->MostrarPagina(4);
            EXPECT_TRUE(w->frProgramada->isHidden());
            pulsar(w->Programada);
            EXPECT_FALSE(w->frProgramada->isHidden());
            w->HoraProg->setTime(QTime(6, 30));
            // dia counts from Monday, so 0 is Monday and 4 is Friday.
            pulsar(w->dia[0]);
            pulsar(w->dia[4]);
        },
        ruta));
    EXPECT_EQ(ruta, casa + u"/PROGRAMADO.AUT"_s);
    EXPECT_EQ(leer(ruta), dorado(u"PROGRAMADO.AUT"_s));
    // Exactly one question, the one about replacing the file, may appear in a run that succeeds.
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10705));
}

TEST_F(WizMacTest, NombreExistenteNoConfirmadoVuelveALaPrimeraPagina)
{
    QFile viejo(casa + u"/DIARIO.AUT"_s);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    guion.responder(Dialogos::vbCancel);
    bool vuelve = false;
    // A value no run could produce, to show that a cancelled wizard leaves the caller's string
    // alone.
    QString ruta = u"sin tocar"_s;
    EXPECT_FALSE(hacer(
        [&vuelve](WizMac *w) {
            QTest::keyClicks(w->txNombre, u"diario"_s);
            w->MostrarPagina(4);
            // The last click is made here and not left to hacer, so the page can be read just
            // after the refusal. The reject that follows makes hacer skip its own clicks.
            QTest::mouseClick(w->Siguiente, Qt::LeftButton);
            vuelve = w->isVisible() && w->Pagina() == 0;
            w->reject();
        },
        ruta));
    EXPECT_TRUE(vuelve);
    EXPECT_EQ(ruta, u"sin tocar"_s);
    EXPECT_EQ(leer(casa + u"/DIARIO.AUT"_s), QByteArray("viejo"));
}

TEST_F(WizMacTest, NombresRechazados)
{
    struct Caso
    {
        QString nombre;
        int texto;
    };
    const Caso casos[] = {
        {QString(), 10703}, {u"../x"_s, 10704}, {u"a/b"_s, 10704}, {u".."_s, 10704}};
    for (const Caso &c : casos) {
        // guion keeps adding up the messages of all the cases, so each case is measured against
        // the count before it.
        const qsizetype antes = guion.preguntas().size();
        bool vuelve = false;
        bool elegidoSigue = false;
        QString ruta;
        EXPECT_FALSE(hacer(
            [&](WizMac *w) {
                QTest::keyClicks(w->txNombre, c.nombre);
                w->LstTx->item(2)->setSelected(true);
                w->MostrarPagina(4);
                QTest::mouseClick(w->Siguiente, Qt::LeftButton);
                vuelve = w->isVisible() && w->Pagina() == 0;
                // Going back to the first page must not lose the choices made on the others.
                elegidoSigue = w->LstTx->item(2)->isSelected();
                w->reject();
            },
            ruta))
            << c.nombre.toStdString();
        EXPECT_TRUE(vuelve);
        EXPECT_TRUE(elegidoSigue);
        ASSERT_EQ(guion.preguntas().size(), antes + 1);
        EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(c.texto));
    }
    // Nothing was written anywhere.
    EXPECT_EQ(QDir(casa).entryList(QDir::Files), QStringList());
    // Taken literally, ../x would leave the home folder and, with the name in capitals, end up as
    // X.AUT in the folder above.
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"X.AUT"_s)));
}

} // namespace
