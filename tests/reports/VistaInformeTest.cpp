/*
 * Runs a report to its preview window and checks what the user gets from it. The fixture stores
 * three articles, writes a template that lists them and registers the preview, so a test only has
 * to call rep.Action(1) and fetch the window with abierta(). Answers to the dialogs are queued in
 * guion before each click, and the PDF written is read back as text. The registrations are shared
 * by the whole process, so TearDown empties them and deletes any preview left over.
 */
#include "BaseInformes.h"

#include "Dialogos.h"
#include "Informe.h"
#include "TextoPDF.h"
#include "VistaInforme.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolButton>

using namespace Qt::StringLiterals;

class VistaInformeTest : public BaseInformes
{
protected:
    void SetUp() override
    {
        BaseInformes::SetUp();
        VistaInforme::Registrar();
        // Gives codes 10, 11 and 12, named ART0, ART1 and ART2; the template pads the codes to
        // seven digits, so the first prints as 0000010.
        for (int i = 0; i < 3; ++i)
            plu(10 + i, u"ART%1"_s.arg(i), 100 * i, 1);
        plantilla(u"V.RPT"_s,
                  u"[Consulta]\nSELECT CODPLU, NOMPLU FROM PLUSES ORDER BY CODPLU\n"
                  "[CabeceraPagina]\ncampo 0 80 i {@RPT00}\n"
                  "[Detalle]\ncampo 0 20 i {CODPLU:0000000}\ncampo 25 40 i {NOMPLU}\n"_s);
        rep.ReportFileName = Informe::RutaPlantilla(u"V.RPT"_s);
        rep.Tag = u"204"_s;
        rep.TextosInforme(0);
        rep.Destination = Informe::Ventana;
        // Fractions of the screen, as left, top, width and height: on a 1000 by 800 screen the
        // window goes to 50, 80 and measures 900 by 640.
        rep.Lugar = Informe::LugarPantalla(0.05, 0.10, 0.90, 0.80);
        rep.WindowTitle = u"Listado"_s;
    }
    void TearDown() override
    {
        Informe::RegistrarVista({});
        Informe::RegistrarImpresora({});
        Dialogos::registrar(Dialogos::kImprimir, {});
        // The list is a copy taken before the loop, so deleting a window does not upset the
        // iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<VistaInforme *>(w))
                delete w;
        BaseInformes::TearDown();
    }
    VistaInforme *abierta()
    {
        // A hidden preview does not count as open, and null means that none is showing.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<VistaInforme *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }

    Informe rep;
};

TEST_F(VistaInformeTest, SeAbreEnSuSitioYGuardaElPDF)
{
    ASSERT_TRUE(rep.Action(1));
    VistaInforme *v = abierta();
    ASSERT_TRUE(v);
    const QRect pantalla = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(v->geometry().topLeft(),
              QPoint(qRound(pantalla.width() * 0.05), qRound(pantalla.height() * 0.10)));
    EXPECT_EQ(v->geometry().size(),
              QSize(qRound(pantalla.width() * 0.90), qRound(pantalla.height() * 0.80)));
    EXPECT_EQ(v->windowTitle(), u"Listado"_s);
    EXPECT_EQ(v->Paginas(), 1);

    const QString ruta = carpeta.ruta(u"vista.pdf"_s);
    guion.responder(Dialogos::vbOK, ruta);
    v->GuardarPDF->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).clase, Dialogos::kGuardarFichero);
    const QString texto = TextoPDF(ruta);
    EXPECT_TRUE(texto.contains(u"QT740 - Listado de Artículos"_s)) << texto.toStdString();
    // Code 10 must come before code 12, the order the template's query asks for.
    EXPECT_LT(texto.indexOf(u"0000010"_s), texto.indexOf(u"0000012"_s));

    // A name typed without the extension gets it; one with it keeps it.
    const struct
    {
        // A dot alone is not an extension, so ventas.2024 still gains .pdf, while capitals in
        // MAYUS.PDF are accepted as they are.
        QString tecleado, escrito;
    } nombres[] = {{u"sinext"_s, u"sinext.pdf"_s},
                   {u"ventas.2024"_s, u"ventas.2024.pdf"_s},
                   {u"MAYUS.PDF"_s, u"MAYUS.PDF"_s}};
    for (const auto &n : nombres) {
        SCOPED_TRACE(n.tecleado.toStdString());
        guion.responder(Dialogos::vbOK, carpeta.ruta(n.tecleado));
        v->GuardarPDF->click();
        EXPECT_TRUE(TextoPDF(carpeta.ruta(n.escrito)).contains(u"QT740 - Listado de Artículos"_s));
        // When the name was completed, nothing may be left under the name as typed.
        if (n.tecleado != n.escrito) {
            EXPECT_FALSE(QFile::exists(carpeta.ruta(n.tecleado)));
        }
    }

    guion.responder(Dialogos::vbCancel);
    v->GuardarPDF->click();
    // One save, three names and this cancelled dialog make five: a cancelled question is recorded
    // too.
    EXPECT_EQ(guion.preguntas().size(), 5);
}

TEST_F(VistaInformeTest, ImprimeLoQueElDialogoDeImpresionDice)
{
    ASSERT_TRUE(rep.Action(1));
    VistaInforme *v = abierta();
    ASSERT_TRUE(v);
    const QString ruta = carpeta.ruta(u"impreso.pdf"_s);
    // Cancelling comes first, while the file cannot exist yet, so finding none shows that nothing
    // was printed.
    guion.responder(Dialogos::vbCancel);
    v->Imprimir->click();
    EXPECT_FALSE(QFile::exists(ruta));
    guion.responder(Dialogos::vbOK, ruta);
    v->Imprimir->click();
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas().at(1).clase, Dialogos::kImprimir);
    // ART2 is the last article, so the listing was printed down to its end.
    EXPECT_TRUE(TextoPDF(ruta).contains(u"ART2"_s));
}

TEST_F(VistaInformeTest, SinVistaRegistradaNoSeAbreNada)
{
    // Undoes the registration made in SetUp; Action must then report failure without a window or a
    // message.
    Informe::RegistrarVista({});
    EXPECT_FALSE(rep.Action(1));
    EXPECT_FALSE(abierta());
    EXPECT_TRUE(guion.preguntas().isEmpty());
}
