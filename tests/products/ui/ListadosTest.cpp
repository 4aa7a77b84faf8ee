/*
 * Checks the printed listings of PLUs and of offers, from the windows that ask for the range to
 * the text that ends up on paper. SetUp registers a view function that stands in for the preview:
 * it keeps a copy of the report control, counts the run and writes the pages to a PDF. The tests
 * then compare the formulas in that copy, or read the PDF back as lines of text. Both are replaced
 * by the next run, so a test has to look at them before it prints again. The offers listing is
 * also opened from a stub browser and from the real one, to follow the notices between the two
 * windows.
 */
#include "BasePLUs.h"

#include "BrowOfer.h"
#include "BrowOferIf.h"
#include "Espera.h"
#include "Informe.h"
#include "Modal.h"
#include "NavegadorRegistros.h"
#include "PrnOfer.h"
#include "PrnPLU.h"
#include "Renderizador.h"
#include "TextoPDF.h"
#include "VistaInforme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The offers browser as the listing sees it.
class BrowserOfertas : public QWidget, public BrowOferIf
{
public:
    // Keeps the notices in the order they come: true when the listing opens, false when it closes.
    QList<bool> avisos;
    void PrnCarga(bool x) override { avisos << x; }
    void RefrescoRemoto(bool) override {}
    void UnHijoMenos(bool) override {}

protected:
    bool cargado() const override { return true; }
};

} // namespace

// Every report the windows run is caught here: its control kept, its pages
// written to a PDF in the test folder.
class ListadosTest : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        // Price in hundredths, then department: 400 and 1 print as 4,00 and 01. With the four PLUs
        // already in section 2 these two make the six that the full listing counts.
        plu(2, 40, u"BACON"_s, 400, 1);
        plu(2, 200, u"ZORZAL"_s, 2000, 4);
        // Tariff 3 prices of their own: 1, 2 and 3 euros more.
        db.Execute(u"UPDATE PLUSES SET PRECIO_03 = PRECIO_00 + 100, PRECIO_13 = PRECIO_00 + 200, "
                   "PRECIO_23 = PRECIO_00 + 300 WHERE SECCION = 2"_s);
        // Gives section 3 a single department, and one that section 2 doesn't have.
        db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (3, 7, 'UNICO')"_s);
        Informe::RegistrarVista([this](std::shared_ptr<const DatosInforme> d, const Informe &r) {
            // Copied, because the reference belongs to the caller and the tests read the control
            // after the print call has returned.
            ultimo = r;
            ++informes;
            return Renderizador::EscribirPDF(*d, pdf);
        });
    }
    void TearDown() override
    {
        // An empty function replaces whatever is registered for the print dialog, so that it
        // doesn't carry over to a later test.
        Dialogos::registrar(Dialogos::kImprimir, {});
        BasePLUs::TearDown();
    }
    // Both ends are included: formulas(0, 8) gives nine strings.
    QStringList formulas(int desde, int hasta) const
    {
        QStringList r;
        for (int i = desde; i <= hasta; ++i)
            r << ultimo.Formulas(i);
        return r;
    }
    // Reads the file again at each call, so it reflects the latest print.
    QStringList listado() const { return LineasTexto(TextoPDF(pdf)); }
    // The PLU lines of the listing: those that start with a code.
    QStringList articulos() const
    {
        // A PLU line has seven digits and then a space. toInt() gives 0 for text such as
        // "Sección", which drops titles, headers and totals, and the size test comes first so that
        // at(7) stays within the line.
        QStringList r;
        for (const QString &l : listado())
            if (l.size() > 7 && l.left(7).toInt() > 0 && l.at(7) == u' ')
                r << l;
        return r;
    }

    Informe ultimo;
    // Stays at 0 when a window refuses to print, which is how the tests tell a refusal from a
    // report.
    int informes = 0;
    // The folder comes from the base class, which is built before this member, so its path can be
    // used here.
    QString pdf = carpeta.ruta(u"listado.pdf"_s);
};

TEST_F(ListadosTest, PLUFormulasDeCadaCaso)
{
    // dp is the department to preselect, with a null value for none. accion fills in the window
    // after Preparar(); when it is empty the boxes stay as Preparar() left them.
    struct Caso
    {
        const char *que;
        QVariant dp;
        bool porCodigo;
        std::function<void(PrnPLU &)> accion;
        QStringList formulas; // indexes 0 to 8
    };
    const QList<Caso> casos{
        {"empty boxes by code",
         {},
         true,
         {},
         {u"Desde= 0"_s,
          u"DesdeStr = \"\""_s,
          u"Hasta= 0"_s,
          u"HastaStr= \"\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  2"_s,
          u"Orden= 0"_s,
          u"SelDep = 0"_s,
          u"Tarifa= 0"_s}},
        {"one department, code range, tariff",
         4,
         true,
         [](PrnPLU &w) {
             // A typed 12 reaches the report padded as 0000012, and its name is looked up and
             // passed along even though the order is by code. The quotes inside the name go into
             // the formula as they are, between the outer ones.
             w.Des->setText(u"12"_s);
             w.Has->setText(u"0000160"_s);
             w.tfa->setText(u"3"_s);
         },
         {u"Desde= 0000012"_s,
          u"DesdeStr = \"\"ESPECIAL\" TERNERA\""_s,
          u"Hasta= 0000160"_s,
          u"HastaStr= \"ALITAS\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  2"_s,
          u"Orden= 0"_s,
          u"SelDep = 04"_s,
          u"Tarifa= 3"_s}},
        {"a department the section lacks",
         7,
         true,
         {},
         {u"Desde= 0"_s,
          u"DesdeStr = \"\""_s,
          u"Hasta= 0"_s,
          u"HastaStr= \"\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  2"_s,
          u"Orden= 0"_s,
          u"SelDep = 0"_s,
          u"Tarifa= 0"_s}},
        {"by name, a quote in the name",
         {},
         false,
         [](PrnPLU &w) {
             // By name the empty code boxes give 0000000, where by code they give a plain 0. The
             // quote typed here needs no closing one.
             w.DesdeStr->setText(u"\"ESP"_s);
             w.HastaStr->setText(u"POLLO"_s);
         },
         {u"Desde= 0000000"_s,
          u"DesdeStr = \"\"ESP\""_s,
          u"Hasta= 0000000"_s,
          u"HastaStr= \"POLLO\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  2"_s,
          u"Orden= 1"_s,
          u"SelDep = 0"_s,
          u"Tarifa= 0"_s}},
    };
    // Each case gets a window of its own, so no box or choice carries over from the case before.
    for (const Caso &c : casos) {
        PrnPLU w;
        w.Preparar(2, c.dp, c.porCodigo);
        // Calling an empty std::function would throw, hence the test.
        if (c.accion)
            c.accion(w);
        w.Imprimir_Click();
        EXPECT_EQ(formulas(0, 8), c.formulas) << c.que;
        EXPECT_EQ(ultimo.Formulas(9), u"RPT00=\"QT740 - Listado de Artículos\""_s) << c.que;
        // The captions follow the nine parameters: RPT00 is at index 9, so RPT18 is at 9 + 18 =
        // 27, and the empty string at 28 shows that it is the last.
        EXPECT_EQ(ultimo.Formulas(27), u"RPT18=\"Página\""_s) << c.que;
        EXPECT_TRUE(ultimo.Formulas(28).isEmpty()) << c.que;
        EXPECT_EQ(ultimo.SortFields(0),
                  c.porCodigo ? u"+{PLUSES.CODPLU}"_s : u"+{PLUSES.NOMPLU}"_s);
        EXPECT_EQ(ultimo.Destination, Informe::Ventana);
        EXPECT_EQ(ultimo.Lugar, Informe::LugarPantalla(0.05, 0.10, 0.90, 0.80));
    }
    // One report per case: no run was refused and none was sent twice.
    EXPECT_EQ(informes, casos.size());
}

TEST_F(ListadosTest, PLUListadoEnPDF)
{
    // The same window serves for all the prints below, so boxes that a step doesn't touch keep
    // their earlier values.
    PrnPLU w;
    w.Preparar(2, {}, true);
    w.Imprimir_Click();
    const QStringList todo = listado();
    ASSERT_FALSE(todo.isEmpty());
    EXPECT_EQ(todo.first(), u"QT740 - Listado de Artículos"_s);
    EXPECT_TRUE(todo.join(u'\n').contains(u"Código Nombre Dep. Precio 1 Precio 2 Precio 3"_s));
    EXPECT_TRUE(todo.join(u'\n').contains(u"Sección: 002 CARNES"_s));
    // Sorted by code, which puts BACON, added last but one, between 12 and 150. The second and
    // third prices of tariff 0 are zero and are printed all the same.
    EXPECT_EQ(articulos(),
              (QStringList{u"0000003 CERDO 01 3,00 0,00 0,00"_s,
                           u"0000012 \"ESPECIAL\" TERNERA 04 12,00 0,00 0,00"_s,
                           u"0000040 BACON 01 4,00 0,00 0,00"_s,
                           u"0000150 POLLO 01 15,00 0,00 0,00"_s,
                           u"0000160 ALITAS 04 16,00 0,00 0,00"_s,
                           u"0000200 ZORZAL 04 20,00 0,00 0,00"_s}));
    EXPECT_TRUE(todo.contains(u"Artículos: 6"_s));

    // The tariff's three prices, the code range and one department.
    w.Des->setText(u"12"_s);
    w.Has->setText(u"160"_s);
    w.tfa->setText(u"3"_s);
    // The list holds 01, 04 and the entry for all departments, so index 1 is 04. Codes 40 and 150
    // lie within 12 to 160 but belong to department 01, which leaves 12 and 160.
    w.lstDep->setCurrentIndex(1);
    w.Imprimir_Click();
    EXPECT_EQ(articulos(),
              (QStringList{u"0000012 \"ESPECIAL\" TERNERA 04 13,00 14,00 15,00"_s,
                           u"0000160 ALITAS 04 17,00 18,00 19,00"_s}));

    // A last code 0: no upper limit.
    w.lstDep->setCurrentIndex(2);
    w.tfa->setText(u"0"_s);
    w.Des->setText(u"150"_s);
    w.Has->setText(u"0"_s);
    w.Imprimir_Click();
    // 150, 160 and 200: with all departments again and no upper limit, only the lower one cuts.
    EXPECT_EQ(articulos().size(), 3);
    EXPECT_TRUE(articulos().first().startsWith(u"0000150 POLLO"_s));

    // By name, from a name to a prefix, in name order.
    w.opPorAlf->click();
    // The upper name works as a prefix: POLLO sorts after the bare text PO and is still listed.
    // ALITAS falls before BACON, and ZORZAL after the end.
    w.DesdeStr->setText(u"BACON"_s);
    w.HastaStr->setText(u"PO"_s);
    w.Imprimir_Click();
    const QStringList nombres = articulos();
    ASSERT_EQ(nombres.size(), 3) << listado().join(u'\n').toStdString();
    EXPECT_TRUE(nombres[0].startsWith(u"0000040 BACON"_s));
    EXPECT_TRUE(nombres[1].startsWith(u"0000003 CERDO"_s));
    EXPECT_TRUE(nombres[2].startsWith(u"0000150 POLLO"_s));

    // A quote typed in a name stays part of it, in the range and the header.
    w.DesdeStr->setText(u"\"ESP"_s);
    w.Imprimir_Click();
    EXPECT_TRUE(articulos().value(0).startsWith(u"0000012 \"ESPECIAL\" TERNERA"_s));
    // The quote sorts before the letters, so ALITAS now comes into the range as well. With
    // "ESPECIAL" TERNERA, BACON, CERDO and POLLO that makes five; ZORZAL stays out because the
    // upper name is still PO.
    EXPECT_EQ(articulos().size(), 5);
    EXPECT_TRUE(listado().join(u'\n').contains(u"Desde: \"ESP Hasta: PO"_s));
}

TEST_F(ListadosTest, PLUVentana)
{
    PrnPLU w;
    w.Preparar(2, 4, true);
    EXPECT_EQ(w.dbSec->Caption(), u"002   CARNES"_s);
    // Departments 01 and 04 of section 2, plus the entry for all of them, which comes last.
    EXPECT_EQ(w.lstDep->count(), 3);
    EXPECT_EQ(w.lstDep->currentText(), u"04  B"_s);
    EXPECT_EQ(w.lstDep->itemText(2), u"(Todos)"_s);

    // A section with one department lists it alone and selects it; one
    // with none lists only the all-departments entry.
    w.dbSec->MoveLast();
    EXPECT_EQ(w.lstDep->count(), 1);
    EXPECT_EQ(w.lstDep->currentText(), u"07  UNICO"_s);
    w.dbSec->MoveFirst();
    EXPECT_EQ(w.lstDep->count(), 1);
    EXPECT_EQ(w.lstDep->currentText(), u"(Todos)"_s);
    EXPECT_TRUE(w.dbSec->Seek({2}));
    // A section that is not there leaves the one shown.
    EXPECT_FALSE(w.dbSec->Seek({99}));
    EXPECT_EQ(w.dbSec->Caption(), u"002   CARNES"_s);

    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Code boxes: digits only, padded on leaving, the name looked up.
    w.Des->setFocus();
    // The letter is dropped as it is typed, leaving 12, and the name appears at once. The zeros
    // come later, when the focus leaves the box.
    QTest::keyClicks(w.Des, u"1a2"_s);
    EXPECT_EQ(w.Des->text(), u"12"_s);
    EXPECT_EQ(w.DesdeStr->text(), u"\"ESPECIAL\" TERNERA"_s);
    w.Has->setFocus();
    EXPECT_EQ(w.Des->text(), u"0000012"_s);
    QTest::keyClicks(w.Has, u"99"_s);
    // No PLU has code 99: the name stays empty and typing isn't interrupted.
    EXPECT_EQ(w.HastaStr->text(), QString());
    // Switching the order empties the code boxes and swaps the editable pair.
    w.opPorAlf->click();
    EXPECT_FALSE(w.PorCodigo());
    EXPECT_TRUE(w.Des->text().isEmpty() && w.Has->text().isEmpty());
    EXPECT_TRUE(w.Des->isReadOnly());
    EXPECT_FALSE(w.DesdeStr->isReadOnly());
    w.opPorCod->click();
    EXPECT_TRUE(w.PorCodigo());
    EXPECT_FALSE(w.Des->isReadOnly());
    EXPECT_TRUE(w.HastaStr->isReadOnly());

    // The tariff refuses letters and keeps the focus while above 7.
    w.tfa->setFocus();
    QApplication::processEvents(); // entering the box selects its text
    // Letters are refused at the keyboard, but 9 gets in: the limit is applied on leaving the box,
    // not while typing.
    QTest::keyClicks(w.tfa, u"x9"_s);
    EXPECT_EQ(w.tfa->text(), u"9"_s);
    w.Des->setFocus();
    // The focus may come back through the event loop after it has first moved on, so the check is
    // retried for up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(w.tfa->hasFocus(), 2000);
    // Printing checks the tariff as well: with 9 in the box no report goes out.
    w.Imprimir_Click();
    EXPECT_EQ(informes, 0);
    // 7 is the highest tariff accepted, and with it the focus may leave.
    w.tfa->setText(u"7"_s);
    w.Des->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.Des->hasFocus());
}

TEST_F(ListadosTest, PlantillaMalaAvisaYLaVentanaSigue)
{
    // A template in the folder takes precedence over the compiled-in one. This one queries a table
    // that doesn't exist, so the report can't be prepared.
    carpeta.escribir(u"LISTPLU.RPT"_s, "[Consulta]\nSELECT * FROM NOHAY\n");
    PrnPLU w;
    w.Preparar(2, {}, true);
    w.show();
    w.Imprimir_Click();
    EXPECT_EQ(informes, 0);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto,
              u"No se pudo preparar el informe: falta la plantilla LISTPLU.RPT o no es válida"_s);
    EXPECT_TRUE(w.isVisible());
    // Once the file is gone, the compiled-in template serves again.
    QFile::remove(carpeta.ruta(u"LISTPLU.RPT"_s));
    // The same window prints now, so the template is looked for at each print and a failed attempt
    // leaves nothing behind.
    w.Imprimir_Click();
    EXPECT_EQ(informes, 1);
}

TEST_F(ListadosTest, PLUDoListEsModalYSeCierraConSalir)
{
    bool visto = false;
    // DoList() blocks until its window closes, so all the checks on the window run in this
    // handler, which also has to close it.
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<PrnPLU *>(d);
        ASSERT_TRUE(w);
        visto = true;
        EXPECT_FALSE(w->PorCodigo());
        EXPECT_TRUE(w->opPorAlf->isChecked());
        // The real preview opens over the modal window, as its child.
        VistaInforme::Registrar();
        // With the real view registered the print opens a preview instead of a PDF. It must be a
        // child of the modal window, or that window would block input to it, and still be a window
        // of its own.
        w->Imprimir->click();
        const auto vistas = w->findChildren<VistaInforme *>();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0]->isVisible());
        EXPECT_TRUE(vistas[0]->isWindow());
        w->Salir->click();
    });
    PrnPLU::DoList(2, {}, false);
    // Without this flag the test would pass even if the handler, with all its checks, had never
    // run.
    EXPECT_TRUE(visto);
}

TEST_F(ListadosTest, OfertasVentanaYFormulas)
{
    BrowserOfertas browser;
    // The browser side opens the listing through BrowOferIf without naming its class, so the
    // listing has to register first.
    PrnOfer::Registrar();
    ASSERT_TRUE(BrowOferIf::AbrirListado(&browser, u""_s, u"05/03/2026"_s, 2));
    // AbrirListado() doesn't hand back the window, so it is searched for among the top-level ones.
    // The guarded pointer later tells when it has been deleted.
    QPointer<PrnOfer> w;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrnOfer *>(t))
            w = p;
    ASSERT_TRUE(w);
    EXPECT_EQ(browser.avisos, QList<bool>{true});
    EXPECT_EQ(w->DbGrp->Caption(), u"021   G1"_s);
    EXPECT_EQ(w->LblTodos->text(), u"*TODOS*"_s);

    w->Imprimir_Click();
    // Dates are typed as day, month, year and passed as year, month, day: 05/03/2026 becomes
    // Date(2026,3,5). An empty box becomes Date(0,0,0), which stands for no limit.
    EXPECT_EQ(
        formulas(0, 3),
        (QStringList{
            u"FchDd= Date(0,0,0)"_s, u"FchHt= Date(2026,3,5)"_s, u"Grupo=21"_s, u"Ndec= 2"_s}));
    EXPECT_EQ(ultimo.Formulas(4), u"RPT00=\"QT740 - Listado de Ofertas\""_s);
    // Unlike the PLU listing, this window sets no sort field on the control.
    EXPECT_TRUE(ultimo.SortFields(0).isEmpty());

    // The button switches between one group and all of them, and its text names the choice it
    // would switch to. With all groups the formula carries group 0.
    w->CmdTodos->click();
    EXPECT_FALSE(w->DbGrp->isVisibleTo(w));
    EXPECT_EQ(w->CmdTodos->text(), u"&Uno"_s);
    w->Imprimir_Click();
    EXPECT_EQ(ultimo.Formulas(2), u"Grupo= 0"_s);
    w->CmdTodos->click();
    EXPECT_TRUE(w->DbGrp->isVisibleTo(w));
    EXPECT_EQ(w->CmdTodos->text(), u"&Todos"_s);

    w->Salir->click();
    // Deletion is left to the event loop, so the window is waited for before the second notice is
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 2000);
    EXPECT_EQ(browser.avisos, (QList<bool>{true, false}));
}

TEST_F(ListadosTest, OfertasDeUnGrupoYDeTodosEnPDF)
{
    // Against the range 5 to 31 March: PLU 3 overlaps it, 150 has no dates and counts as current,
    // 40 starts on 1 April, 160 is marked as deleted and 12 belongs to group 24. So the first
    // print must show just 3 and 150.
    db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2, "
               "FECHA_INI, FECHA_FIN, Enviado, borrado) VALUES "
               "(21, 2, 3, 250, 240, 230, '2026-03-01 00:00:00', '2026-03-10 00:00:00', 0, 0), "
               "(21, 2, 150, 1400, 0, 0, NULL, NULL, 0, 0), "
               "(21, 2, 40, 350, 0, 0, '2026-04-01 00:00:00', NULL, 0, 0), "
               "(21, 2, 160, 999, 0, 0, NULL, NULL, 1, 1), "
               "(24, 2, 12, 1100, 0, 0, '2026-02-01 00:00:00', '2026-02-28 00:00:00', 0, 0)"_s);
    PrnOfer w;
    w.FchDes->setText(u"05/03/2026"_s);
    w.FchHas->setText(u"31/03/2026"_s);
    // Loads the groups of section 2 and stands on the first, 21, which is the one printed.
    w.GruposDeSeccion(2);
    w.Imprimir_Click();
    QStringList l = listado();
    const QString texto = l.join(u'\n');
    EXPECT_EQ(l.value(0), u"QT740 - Listado de Ofertas"_s);
    EXPECT_TRUE(texto.contains(u"Grupo: 0021 G1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"0000003 CERDO 2,50 2,40 2,30 01/03/2026 10/03/2026"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"0000150 POLLO 14,00"_s));
    // Starts after the range, deleted, or of another group: not listed.
    EXPECT_FALSE(texto.contains(u"BACON"_s));
    EXPECT_FALSE(texto.contains(u"ALITAS"_s));
    EXPECT_FALSE(texto.contains(u"TERNERA"_s));

    // Every group, no dates: each group under its own header.
    w.CmdTodos_Click();
    w.FchDes->clear();
    // Text that is no date counts like an empty box and removes the limit, instead of stopping the
    // print.
    w.FchHas->setText(u"no es fecha"_s);
    w.Imprimir_Click();
    EXPECT_EQ(ultimo.Formulas(1), u"FchHt= Date(0,0,0)"_s);
    const QString todos = listado().join(u'\n');
    EXPECT_TRUE(todos.contains(u"Grupo: Todos los grupos"_s)) << todos.toStdString();
    const qsizetype g21 = todos.indexOf(u"Gpo. 0021 G1"_s);
    const qsizetype g24 = todos.indexOf(u"Gpo. 0024 G4"_s);
    ASSERT_GE(g21, 0) << todos.toStdString();
    ASSERT_GT(g24, g21);
    // Positions in the text show which header an offer comes under. Without dates the April offer
    // for BACON and the February one for TERNERA are listed too; the deleted one for ALITAS still
    // isn't.
    EXPECT_GT(todos.indexOf(u"BACON"_s), g21);
    EXPECT_GT(todos.indexOf(u"TERNERA"_s), g24);
    EXPECT_FALSE(todos.contains(u"ALITAS"_s));
}

// The offers browser's print button opens the listing on its section's
// groups and its date filter; the listing tells it, and goes with it.
TEST_F(ListadosTest, OfertasDesdeElBrowser)
{
    PrnOfer::Registrar();
    QPointer<BrowOfer> b = BrowOfer::Instancia();
    b->timer->stop();
    b->show();
    b->dbS->MoveNext(); // section 2
    b->TxtF1->setText(u"01/03/2026"_s);
    b->Imprimo->click();
    QPointer<PrnOfer> w;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrnOfer *>(t))
            w = p;
    ASSERT_TRUE(w);
    // Having no parent, the listing isn't destroyed by Qt along with the browser. That both
    // pointers turn null at the end is therefore the doing of the browser's own closing.
    EXPECT_FALSE(w->parentWidget());
    EXPECT_EQ(w->FchDes->text(), u"01/03/2026"_s);
    EXPECT_EQ(w->DbGrp->Caption(), u"021   G1"_s);
    // Set by the notice the listing sends when it opens.
    EXPECT_TRUE(b->ListadoAbierto);
    b->Salir_Click();
    EXPECT_TRUE(esperarHasta([&] { return b.isNull() && w.isNull(); }, 2000));
}
