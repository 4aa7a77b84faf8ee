// The stock listings: the formulas of each choice, and one listing of each
// content through the report layer to a PDF read back as text.
#include "PrnAlm.h"
#include "Almacenes.h"
#include "BaseStock.h"
#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Moneda.h"
#include "Informe.h"
#include "NavegadorRegistros.h"
#include "Renderizador.h"
#include "TextoPDF.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the listings. A registered view catches each print, keeps the report in ultimo and
// writes its data to a PDF, so a test can check the formulas, the printed text or both. A new
// print replaces the previous one in both places.
class ListadosStock : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        // The quotes in the name are deliberate: inside a formula's string they have to be
        // doubled, as the second case of FormulasDeCadaCaso expects.
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, COSTE, DEPTO) VALUES "
                   "(1, 123, 'CHORIZO \"EXTRA\"', 0, 800, 3)"_s);
        db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 3, 'EMBUTIDOS'), "
                   "(1, 4, 'QUESOS')"_s);
        db.Execute(u"UPDATE PLUSES SET COSTE = 1200 WHERE CODPLU = 10"_s);
        // The arguments are warehouse, section, code and the six counters. For JAMON in warehouse
        // 1 the first, third and fifth print as Inicial, Compra and Venta: 1500 + 500 - 250 leaves
        // 1750 grams.
        contadores(1, 1, 10, {1500, 0, 500, 0, 250, 0});
        contadores(2, 1, 10, {2000, 0, 0, 0, 0, 0});
        contadores(1, 1, 20, {30, 0, 0, 0, 0, 0});
        // CHORIZO has stock in warehouse 2 alone, so it must not appear in the listing of
        // warehouse 1.
        contadores(2, 1, 123, {0, 700, 0, 0, 0, 0});
        Informe::RegistrarVista([this](std::shared_ptr<const DatosInforme> d, const Informe &r) {
            ultimo = r;
            return Renderizador::EscribirPDF(*d, pdf);
        });
    }
    void TearDown() override
    {
        // The view captures this fixture, so it is removed before the fixture is destroyed.
        Informe::RegistrarVista({});
        BaseStock::TearDown();
    }
    // Formulas 0 to 10 carry the choices made in the window. The headings, from 11 on, are checked
    // apart.
    QStringList formulas() const
    {
        QStringList r;
        for (int i = 0; i <= 10; ++i)
            r << ultimo.Formulas(i);
        return r;
    }
    QStringList listado() const { return LineasTexto(TextoPDF(pdf)); }

    Informe ultimo;
    QString pdf = carpeta.ruta(u"stock.pdf"_s);
};

TEST_F(ListadosStock, FormulasDeCadaCaso)
{
    // alm goes to Preparar as it is: 2 selects the entry at index 2, warehouse 0002, and -2 asks
    // for the sum of the warehouses. An empty accion prints the window as Preparar left it.
    struct Caso
    {
        const char *que;
        int alm;
        bool porCodigo;
        std::function<void(PrnAlm &)> accion;
        QString plantilla;
        QStringList formulas; // 0 to 10
    };
    const QList<Caso> casos{
        {"empty boxes by code, the sum of the stock window",
         -2,
         true,
         {},
         u"LISTALM3.RPT"_s,
         {u"Desde= 0"_s,
          u"DesdeStr = \"\""_s,
          u"Hasta= 0"_s,
          u"HastaStr= \"\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  1"_s,
          u"Orden= 0"_s,
          u"SelDep = 0"_s,
          u"KeyStock= 0"_s,
          QString(),
          u"Almacen=-1"_s}},
        {"warehouse 2 (after 0 and 1), a code typed and left, department 3",
         2,
         true,
         [](PrnAlm &w) {
             // The x is refused, which leaves 123. Leaving the box pads the code to 0000123 and
             // looks up its name.
             QTest::keyClicks(w.Des, u"12x3"_s);
             // The event is sent by hand, so the case does not depend on which window really has
             // the focus.
             QFocusEvent dejado(QEvent::FocusOut);
             QApplication::sendEvent(w.Des, &dejado);
             w.lstDep->setCurrentIndex(0);
             EXPECT_EQ(w.Des->text(), u"0000123"_s);
             EXPECT_EQ(w.DesdeStr->text(), u"CHORIZO \"EXTRA\""_s);
         },
         u"LISTALM1.RPT"_s,
         {u"Desde= 0000123"_s,
          u"DesdeStr = \"CHORIZO \"\"EXTRA\"\"\""_s,
          u"Hasta= 0"_s,
          u"HastaStr= \"\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  1"_s,
          u"Orden= 0"_s,
          u"SelDep = 3"_s,
          u"KeyStock= 0"_s,
          QString(),
          u"Almacen=0002"_s}},
        {"name order, costs, the second filter, every warehouse",
         4,
         false,
         [](PrnAlm &w) {
             // Switches from movements to valuation, which changes both the template, here
             // LISTSTK1, and the title in formula 11.
             w.OpTpoStoc->setChecked(true);
             w.DesdeStr->setText(u"HU"_s);
             w.HastaStr->setText(u"Q"_s);
             w.FiltroStock->setCurrentIndex(1);
         },
         u"LISTSTK1.RPT"_s,
         {u"Desde= 0000000"_s,
          u"DesdeStr = \"HU\""_s,
          u"Hasta= 0000000"_s,
          u"HastaStr= \"Q\""_s,
          u"Ndec= 2"_s,
          u"Seccion=  1"_s,
          u"Orden= 1"_s,
          u"SelDep = 0"_s,
          u"KeyStock= 1"_s,
          QString(),
          u"Almacen=-1"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // A new window for each case, so that no text or option carries over from the previous
        // one.
        PrnAlm w;
        w.Preparar(1, c.alm, c.porCodigo);
        w.show();
        if (c.accion)
            c.accion(w);
        EXPECT_EQ(w.NombreInforme(), c.plantilla);
        w.Imprimir_Click();
        EXPECT_EQ(formulas(), c.formulas);
        EXPECT_EQ(ultimo.SortFields(0),
                  c.porCodigo ? u"+{PLUSES.CODPLU}"_s : u"+{PLUSES.NOMPLU}"_s);
        const QString rpt00 = w.OpTpoStoc->isChecked()
                                  ? u"QT740 - LISTADO DE STOCK DE ARTÍCULOS"_s
                                  : u"QT740 - LISTADO DE ALMACÉN DE ARTÍCULOS"_s;
        EXPECT_TRUE(ultimo.Formulas(11).contains(rpt00)) << ultimo.Formulas(11).toStdString();
        EXPECT_TRUE(ultimo.Formulas(28).contains(u"ALMACÉN:"_s));
        EXPECT_TRUE(ultimo.Formulas(29).isEmpty());
    }
}

TEST_F(ListadosStock, ListaDeAlmacenesYOrden)
{
    PrnAlm w;
    w.Preparar(1, 0, false);
    // Warehouses 0 to 4, then the two entries.
    ASSERT_EQ(w.LstAlm->count(), 7);
    EXPECT_EQ(w.LstAlm->itemText(2), u"0002  Norte"_s);
    EXPECT_EQ(w.LstAlm->itemText(5), u"Desglosado por almacenes"_s);
    EXPECT_TRUE(w.opPorAlf->isChecked());
    // The breakdown only goes by code: choosing it moves the order away from name and locks both
    // options. Going back to a single entry unlocks them.
    w.LstAlm->setCurrentIndex(5);
    EXPECT_EQ(w.NombreInforme(), u"LISTALM2.RPT"_s);
    EXPECT_TRUE(w.opPorCod->isChecked());
    EXPECT_FALSE(w.opPorCod->isEnabled());
    EXPECT_FALSE(w.opPorAlf->isEnabled());
    w.LstAlm->setCurrentIndex(4);
    EXPECT_TRUE(w.opPorAlf->isEnabled());

    // A section without departments offers "(Todos)" alone; one that is
    // missing leaves the first section.
    PrnAlm v;
    v.Preparar(2, 0, true);
    EXPECT_EQ(v.lstDep->count(), 1);
    EXPECT_EQ(v.lstDep->currentText(), u"(Todos)"_s);
    PrnAlm x;
    x.Preparar(77, 0, true);
    EXPECT_EQ(x.dbSec->recordset()[u"NMSECC"].toInt(), 1);
    EXPECT_EQ(x.lstDep->count(), 3);
}

TEST_F(ListadosStock, UnSoloAlmacen)
{
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM <> 1"_s);
    PrnAlm w;
    w.Preparar(1, 0, true);
    // With a single warehouse the breakdown and the sum are not offered. The template is the one
    // for a single warehouse, yet the formula still asks for -1 and not for 0001.
    ASSERT_EQ(w.LstAlm->count(), 1);
    EXPECT_EQ(w.NombreInforme(), u"LISTALM1.RPT"_s);
    w.Imprimir_Click();
    EXPECT_EQ(ultimo.Formulas(10), u"Almacen=-1"_s);
}

TEST_F(ListadosStock, CadaContenidoEnPDF)
{
    {
        // Movements of warehouse 1 (after warehouse 0).
        PrnAlm w;
        w.Preparar(1, 1, true);
        w.Imprimir_Click();
        const QStringList l = listado();
        ASSERT_FALSE(l.isEmpty());
        EXPECT_TRUE(l.first().startsWith(u"QT740 - LISTADO DE ALMACÉN DE ARTÍCULOS"_s));
        EXPECT_TRUE(l.join(u'\n').contains(u"Código Nombre Artículo Departamento Inicial Compra "
                                           "Venta Entrada Salida Merma STOCK"_s))
            << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(u"0000010 JAMON 1,500 0,500 0,250 0,000 0,000 0,000 1,750"_s))
            << l.join(u'\n').toStdString();
        // Articles counted by units print without decimals, unlike the three of the weighed ones.
        EXPECT_TRUE(l.contains(u"0000020 HUEVOS 30 0 0 0 0 0 30"_s));
        EXPECT_FALSE(l.join(u'\n').contains(u"CHORIZO"_s));
    }
    {
        // Valuation broken down by warehouse: each under its header.
        PrnAlm w;
        // Entry 5 is the breakdown, so each warehouse has its own header and total, with a general
        // total at the end.
        w.Preparar(1, 5, true);
        w.OpTpoStoc->setChecked(true);
        w.Imprimir_Click();
        const QString t = listado().join(u'\n');
        EXPECT_TRUE(t.contains(u"QT740 - LISTADO DE STOCK DE ARTÍCULOS"_s));
        EXPECT_TRUE(t.contains(u"ALMACÉN: 0001 Central"_s)) << t.toStdString();
        EXPECT_TRUE(t.contains(u"ALMACÉN: 0002 Norte"_s));
        EXPECT_TRUE(t.contains(u"TOTAL ALMACÉN"_s));
        EXPECT_TRUE(t.contains(u"TOTAL GENERAL"_s));
        EXPECT_TRUE(t.contains(u"CHORIZO"_s));
    }
    {
        // One global warehouse: JAMON summed over both.
        PrnAlm w;
        w.Preparar(1, -2, true);
        w.Imprimir_Click();
        const QStringList l = listado();
        const QString t = l.join(u'\n');
        // JAMON has 1750 grams in warehouse 1 and 2000 in warehouse 2, 3750 in all. Either decimal
        // mark is accepted.
        EXPECT_TRUE(t.contains(u"3,750"_s) || t.contains(u"3.750"_s)) << t.toStdString();
        EXPECT_FALSE(t.contains(u"ALMACÉN: 0001"_s));
    }
}

// Costs with cents: each valuation and the sums to the cent (weighed stock
// valued per kilogram, rounded to the cent as the editor's valuation).
TEST_F(ListadosStock, ValoracionConCentimos)
{
    // The valuation is expected with two decimals, so the currency is set before the listing is
    // printed.
    GLOB740::ixMonedaNativa = 1;
    // Costs are in cents: 1234 is 12,34 per kilo and the 15 below is 0,15 per unit. CHORIZO keeps
    // the 800 given in SetUp.
    db.Execute(u"UPDATE PLUSES SET COSTE = 1234 WHERE CODPLU = 10"_s);
    db.Execute(u"UPDATE PLUSES SET COSTE = 15 WHERE CODPLU = 20"_s);
    PrnAlm w;
    w.Preparar(1, 5, true); // broken down by warehouse (warehouse 0 is listed first)
    w.OpTpoStoc->setChecked(true);
    w.Imprimir_Click();
    const QStringList l = listado();
    // The text is split into words so that an amount must match a whole one: 4,50 would not be
    // found inside 24,50.
    QStringList palabras;
    for (const QString &linea : l)
        palabras << linea.split(u' ', Qt::SkipEmptyParts);
    // The expected amounts go through the currency mask, so their decimals and separators come
    // from the same format as the listing's.
    const QString m = GLOB740::MascaraMoneda(1);
    // Warehouse 1: 1,750 kg at 12,34 and 30 units at 0,15; warehouse 2:
    // 2,000 kg at 12,34 and 0,700 kg at 8,00; each warehouse's sum and all.
    for (double importe : {21.60, 4.50, 26.10, 24.68, 5.60, 30.28, 56.38})
        EXPECT_TRUE(palabras.contains(Conversiones::Format(importe, m)))
            << importe << TextoPDF(pdf).toStdString();
}

} // namespace
