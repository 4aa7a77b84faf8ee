// The inventory and order editors, driven by keys and clicks.
#include "CeldasRecortadas.h"
#include "ConLocale.h"
#include "DocumentosBase.h"
#include "Glob740Idioma.h"
#include "Main7401.h"
#include "Renderizador.h"
#include "TextoPDF.h"
#include "UnInvent.h"
#include "UnPedido.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class Padre : public CerrarHijoIf
{
public:
    void cerrarHijo(QWidget *hijo) override { cerrados.append(hijo); }
    QList<QWidget *> cerrados;
};

// Fixture with inventories 57 and 58 already stored. Tests open editors through the two helpers,
// drive them by keys and clicks, and then compare the grid with the rows found in the database. A
// window opened through a helper is listed in ventanas, so a test may leave it open.
class EditoresDocumento : public BaseDocumentos
{
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        // PLU 12 has CADA 0 and is sold by weight: the add panel shows it as "per kg" and stores a
        // typed 1,5 as 1500.
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA) VALUES "
                   "(1, 12, 'LOMO', 0)"_s);
        // Each line is section, code, units, weight in grams. Code 10 is weighed and code 20 goes
        // by units, which gives 57 one line of each kind.
        inventario(57, 5, {{1, 10, 0, 1500}, {1, 20, 3, 0}});
        inventario(58, 5, {{1, 11, 0, 200}});
    }
    void TearDown() override
    {
        // The list holds QPointers, which turn null when their widget is destroyed. A window that
        // a test has already deleted is therefore a delete of null here, not a second delete.
        for (QWidget *w : std::as_const(ventanas))
            delete w;
        // The separator is global and outlives the test. Without this line a comma set under the
        // Spanish locale would still be in force for the next test.
        GLOB740::SepDecimal = u"."_s;
        BaseDocumentos::TearDown();
    }
    // Group and name are variants so that a test can pass a null name. The wait for exposure comes
    // before any key is sent, and the returned window stays listed for TearDown.
    UnInvent *abrirInventario(qint32 num, const QVariant &grupo, const QVariant &nombre)
    {
        auto *v = new UnInvent;
        ventanas.append(v);
        float x = 0, y = 0;
        v->EditarEllo(x, y, {num, QDateTime(QDate(2025, 6, 1), QTime()), grupo, nombre}, &padre);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        return v;
    }
    UnPedido *abrirPedido(qint32 num)
    {
        auto *v = new UnPedido;
        ventanas.append(v);
        float x = 0, y = 0;
        v->EditarEllo(
            x, y, {num, QDateTime(QDate(2025, 6, 1), QTime()), 5, u"Carnicería"_s}, &padre);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        return v;
    }
    static QString celda(EditorDocumento *v, int r, int c)
    {
        return v->Grid->model()->index(r, c).data().toString();
    }
    // Compares codes as numbers, so the padded "0000010" matches 10. With repeated codes the first
    // row wins, and -1 means that no row has the code.
    static int filaDe(EditorDocumento *v, int codigo)
    {
        for (int r = 0; r < v->Grid->model()->rowCount(); ++r)
            if (celda(v, r, 2).toInt() == codigo)
                return r;
        return -1;
    }
    // Keys typed into the focused control, the first one into the grid's
    // cell, which opens its editor; Enter ends the cell.
    static void escribirCelda(EditorDocumento *v, int r, int c, const QString &texto)
    {
        v->Grid->setFocus();
        v->Grid->setCurrentIndex(v->Grid->model()->index(r, c));
        for (QChar ch : texto) {
            // The target is worked out again for each character. With "2,5" the 2 goes to the grid
            // and opens the cell editor, and from then on the comma and the 5 must go to the
            // editor, which holds the focus.
            QWidget *w = v->Grid->editando() ? QApplication::focusWidget() : v->Grid;
            QTest::keyClick(w, ch.toLatin1());
        }
        // A read-only cell opens no editor, and then Enter goes to the grid itself.
        QWidget *w = v->Grid->editando() ? QApplication::focusWidget() : v->Grid;
        QTest::keyClick(w, Qt::Key_Return);
        // The item delegate commits an Enter through a queued call.
        QCoreApplication::processEvents();
    }

    Padre padre;
    QList<QPointer<QWidget>> ventanas;
};

TEST_F(EditoresDocumento, InventarioAbiertoConSusLineas)
{
    UnInvent *v = abrirInventario(57, 5, u"Carnicería"_s);
    EXPECT_EQ(v->windowTitle(), u"Inventario Nº 000057"_s);
    EXPECT_EQ(v->GrpInv->text(), u"0005"_s);
    EXPECT_EQ(v->ObsInv->text(), u"Carnicería"_s);
    EXPECT_EQ(v->seccion(), 1);
    ASSERT_EQ(v->Grid->model()->rowCount(), 2);
    // Hidden columns keep their model index, so the tests always address the same ones: 2 is the
    // code, 3 the description, 4 the units and 5 the weight.
    for (int c : {0, 1, 7})
        EXPECT_TRUE(v->Grid->isColumnHidden(c)) << c;
    // The PLU codes show whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(v->Grid, {2}), QStringList());
    EXPECT_EQ(v->Grid->model()->headerData(3, Qt::Horizontal).toString(), u"Descripción"_s);
    EXPECT_EQ(celda(v, 0, 2), u"0000010"_s);
    EXPECT_EQ(celda(v, 0, 3), u"JAMON"_s);
    EXPECT_EQ(celda(v, 0, 5), u"1,500"_s);
    EXPECT_EQ(celda(v, 1, 4), u"3"_s);
    // A stored weight of 0 shows as an empty cell, not as 0,000.
    EXPECT_EQ(celda(v, 1, 5), QString());
    v->close();
    EXPECT_EQ(padre.cerrados.size(), 1);
}

// A null name leaves the text empty, and group 99 gives section 0. Code 12 exists, but in section
// 1, so the add panel finds neither its name nor its unit here.
TEST_F(EditoresDocumento, GrupoBorradoSinNombreYSeccionCero)
{
    inventario(59, 99, {});
    UnInvent *v = abrirInventario(59, 99, QVariant());
    EXPECT_EQ(v->ObsInv->text(), QString());
    EXPECT_EQ(v->seccion(), 0);
    v->Anadir->click();
    QTest::keyClicks(v->txCod, u"12"_s);
    EXPECT_EQ(v->txNom->text(), QString());
    EXPECT_EQ(v->lbCada->text(), QString());
}

TEST_F(EditoresDocumento, PesoEnKilosConElSeparadorDelSistema)
{
    // What is typed, what the cell then shows and what is stored are checked apart. Under the C
    // locale "2,25" is stored as 2250 grams and shown as 2.250: the typed mark does not decide the
    // one displayed. The x in "2.5x" is dropped.
    struct Caso
    {
        QLocale locale;
        QString tecleado;
        QString mostrado;
        int gramos;
    };
    // Either decimal mark is typed (or pasted) and read as one.
    const Caso casos[] = {{kEspana, u"2,5"_s, u"2,500"_s, 2500},
                          {QLocale::c(), u"2.5x"_s, u"2.500"_s, 2500},
                          {kEspana, u"2.25"_s, u"2,250"_s, 2250},
                          {QLocale::c(), u"2,25"_s, u"2.250"_s, 2250}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        ConLocale l(c.locale);
        // Runs after the locale is in place and once per case, because the expected text changes
        // between comma and point from one case to the next.
        MAIN7401::DetectarSeparadorDecimal();
        // Cases one and two both expect 2500, and the last two 2250. Without going back to 1500, a
        // case that stored nothing would pass on the value left by the one before.
        db.Execute(u"UPDATE INVE_LIN SET PESO = 1500 WHERE CODIGO = 10"_s);
        UnInvent *v = abrirInventario(57, 5, u"Carnicería"_s);
        const int r = filaDe(v, 10);
        escribirCelda(v, r, 5, c.tecleado);
        EXPECT_EQ(valor(u"SELECT PESO FROM INVE_LIN WHERE CODIGO = 10"_s).toInt(), c.gramos);
        EXPECT_EQ(celda(v, r, 5), c.mostrado);
        // Units cannot be typed on a weighed line, nor the description.
        escribirCelda(v, r, 4, u"7"_s);
        EXPECT_EQ(valor(u"SELECT UNIDS FROM INVE_LIN WHERE CODIGO = 10"_s).toInt(), 0);
        EXPECT_FALSE(v->Grid->model()->flags(v->Grid->model()->index(r, 3)) & Qt::ItemIsEditable);
        // Ends the window while its case's locale is still in force, since l is destroyed only at
        // the end of the iteration. The next case then opens the inventory anew.
        delete v;
    }
}

// A wrong code is shown but not stored: the row reads "¡Error!" while the table keeps code 10. It
// is leaving the row that brings back the old code and name.
TEST_F(EditoresDocumento, CodigoDesconocidoMuestraErrorYSeRestaura)
{
    UnInvent *v = abrirInventario(57, 5, u"Carnicería"_s);
    const int r = filaDe(v, 10);
    escribirCelda(v, r, 2, u"77"_s);
    EXPECT_EQ(celda(v, r, 3), u"¡Error!"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE CODIGO = 10"_s).toInt(), 1);
    // With two rows, 1 - r is the other one.
    v->Grid->setCurrentIndex(v->Grid->model()->index(1 - r, 2));
    EXPECT_EQ(celda(v, r, 3), u"JAMON"_s);
    EXPECT_EQ(celda(v, r, 2), u"0000010"_s);
    // A known code: the name, and the weight of a unit product goes to 0.
    escribirCelda(v, r, 2, u"20"_s);
    // Code 20 is now on two lines, so an inventory accepts repeated codes. The changed line comes
    // first in rowid order with its 1500 grams gone, and the line that already had 20 keeps its 3
    // units.
    EXPECT_EQ(filas(u"SELECT CODIGO, UNIDS, PESO FROM INVE_LIN WHERE NUMINV = 57 ORDER BY "
                    "rowid"_s),
              (QStringList{u"20|0|0"_s, u"20|3|0"_s}));
    EXPECT_EQ(celda(v, r, 3), u"HUEVOS"_s);
    // After a valid code the cursor goes on to the cell to fill in, which is the units column for
    // a unit product.
    EXPECT_EQ(v->Grid->currentIndex().column(), 4);
}

TEST_F(EditoresDocumento, OrdenYBorrado)
{
    inventario(60, 5, {{1, 20, 1, 0}, {1, 10, 0, 5}, {1, 11, 0, 7}});
    UnInvent *v = abrirInventario(60, 5, u"Carnicería"_s);
    const auto codigos = [&] {
        QStringList l;
        for (int r = 0; r < v->Grid->model()->rowCount(); ++r)
            l << celda(v, r, 2);
        return l;
    };
    EXPECT_EQ(codigos(), (QStringList{u"0000020"_s, u"0000010"_s, u"0000011"_s}));
    // Each label shows the current order, and clicking it moves to the next: 0 as entered, 1 by
    // code, 2 by name, then 0 again. The clicked label hides and the next one takes its place, so
    // the test has to click a different label each time.
    QTest::mouseClick(v->lbOrden[0], Qt::LeftButton);
    EXPECT_EQ(v->orden(), 1);
    EXPECT_TRUE(v->lbOrden[1]->isVisible());
    EXPECT_FALSE(v->lbOrden[0]->isVisible());
    EXPECT_EQ(codigos(), (QStringList{u"0000010"_s, u"0000011"_s, u"0000020"_s}));
    QTest::mouseClick(v->lbOrden[1], Qt::LeftButton);
    // By name the lines are HUEVOS, JAMON, QUESO, which happens to be the order in which they were
    // entered.
    EXPECT_EQ(codigos(), (QStringList{u"0000020"_s, u"0000010"_s, u"0000011"_s}));
    QTest::mouseClick(v->lbOrden[2], Qt::LeftButton);
    EXPECT_EQ(v->orden(), 0);

    // Select adds to the selection instead of replacing it, so rows 0 and 2 are both marked and
    // the middle one, code 10, must survive.
    v->Grid->selectionModel()->select(v->Grid->model()->index(0, 2),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v->Grid->selectionModel()->select(v->Grid->model()->index(2, 2),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v->Borrar->click();
    EXPECT_EQ(codigos(), QStringList{u"0000010"_s});
    EXPECT_TRUE(guion.preguntas().isEmpty());
    // The last line goes without being selected again by the test.
    v->Borrar->click();
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 60"_s).toInt(), 0);
    // On an empty grid the button does nothing. The 3 lines left in the table are the two of
    // inventory 57 and the one of 58.
    v->Borrar->click();
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN"_s).toInt(), 3);
}

TEST_F(EditoresDocumento, PanelDeAltas)
{
    ConLocale l(kEspana);
    MAIN7401::DetectarSeparadorDecimal();
    UnInvent *v = abrirInventario(58, 5, u"Carnicería"_s);
    v->Anadir->click();
    // The panel mode is 0 when closed, 1 when searching by code and 2 when searching by name.
    EXPECT_EQ(v->modoPanel(), 1);
    EXPECT_TRUE(v->PanelAltas->isVisible());
    // While the panel is open the toolbar is disabled; closing the panel with Escape enables it
    // again.
    for (QToolButton *b : {v->Anadir, v->Borrar, v->Imprimir, v->Salida})
        EXPECT_FALSE(b->isEnabled());

    // Code 2 (a free-sale PLU) is never found; 12 is, per kg.
    QTest::keyClicks(v->txCod, u"2"_s);
    EXPECT_EQ(v->txNom->text(), QString());
    QTest::keyClicks(v->txCod, u"1"_s);
    // The box reads "21" at this point, so it is emptied before 12 is typed.
    v->txCod->clear();
    QTest::keyClicks(v->txCod, u"12"_s);
    EXPECT_EQ(v->txNom->text(), u"LOMO"_s);
    EXPECT_EQ(v->lbCada->text(), u"per kg"_s);
    QTest::keyClick(v->txCod, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->txCan);
    QTest::keyClicks(v->txCan, u"1,5"_s);
    v->Alta->click();
    v->txCod->setFocus();
    QTest::keyClicks(v->txCod, u"12"_s);
    // The same article again, now 2 kg. It is not added to the earlier line: the table ends with
    // 1500 and 2000 as separate rows.
    QTest::keyClicks(v->txCan, u"2"_s);
    v->Alta->click();
    // Units: the separator cannot be typed.
    QTest::keyClicks(v->txCod, u"20"_s);
    QTest::keyClicks(v->txCan, u"3,"_s);
    EXPECT_EQ(v->txCan->text(), u"3"_s);
    v->Alta->click();
    EXPECT_EQ(filas(u"SELECT SECCION, CODIGO, UNIDS, PESO FROM INVE_LIN WHERE NUMINV = 58 "
                    "ORDER BY rowid"_s),
              (QStringList{u"1|11|0|200"_s, u"1|12|0|1500"_s, u"1|12|0|2000"_s, u"1|20|3|0"_s}));
    EXPECT_EQ(v->Grid->model()->rowCount(), 4);
    // Two rows have code 12, and filaDe returns the first, the one of 1,5 kg.
    EXPECT_EQ(celda(v, filaDe(v, 12), 5), u"1,500"_s);

    // A letter in the empty code box opens the name search with it.
    v->txCod->setFocus();
    QTest::keyClicks(v->txCod, u"Q"_s);
    EXPECT_EQ(v->modoPanel(), 2);
    QTest::keyClicks(v->txNom, u"ue"_s);
    EXPECT_EQ(v->txNom->text(), u"QUESO"_s);
    // The completed tail stays selected, so the next letter typed replaces it. The search also
    // fills in the code and the unit of the article found.
    EXPECT_EQ(v->txNom->selectedText(), u"SO"_s);
    EXPECT_EQ(v->txCod->text(), u"0000011"_s);
    EXPECT_EQ(v->lbCada->text(), u"por 100g"_s);
    // Backspace does not search again.
    QTest::keyClick(v->txNom, Qt::Key_Backspace);
    // Backspace deletes just the selected "SO". If it searched again, the name would be completed
    // at once and could never be shortened.
    EXPECT_EQ(v->txNom->text(), u"QUE"_s);
    EXPECT_EQ(v->txCod->text(), u"0000011"_s);
    // The next section's name completes nothing here.
    v->txNom->clear();
    QTest::keyClicks(v->txNom, u"PAN"_s);
    EXPECT_EQ(v->txNom->text(), u"PAN"_s);
    EXPECT_EQ(v->txCod->text(), QString());
    // A digit in the empty name box goes back to the code search.
    v->txNom->clear();
    QTest::keyClicks(v->txNom, u"1"_s);
    EXPECT_EQ(v->modoPanel(), 1);
    EXPECT_EQ(v->txCod->text(), u"1"_s);
    QTest::keyClick(v->txCod, Qt::Key_Escape);
    EXPECT_EQ(v->modoPanel(), 0);
    EXPECT_TRUE(v->Anadir->isEnabled());
}

TEST_F(EditoresDocumento, PedidoServidoEnKilos)
{
    ConLocale l(kEspana);
    MAIN7401::DetectarSeparadorDecimal();
    pedido(12, 5, {{1, 20, 0, 0.0}, {1, 10, 0, 0.0}});
    // The ordered weight is kept in grams, so 2500 shows as 2,500, whereas the served weight is
    // kept in kilos: a typed 2,5 is stored as 2.5.
    db.Execute(u"UPDATE PEDI_LIN SET PESO = 2500 WHERE CODIGO = 10"_s);
    pedido(13, 5, {{1, 11, 0, 0.0}});
    UnPedido *v = abrirPedido(12);
    EXPECT_EQ(v->windowTitle(), u"Pedido de Reposición Nº 000012"_s);
    QStringList titulos;
    for (int c = 0; c < 9; ++c)
        titulos << v->Grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              (QStringList{{},
                           u"Sec"_s,
                           u"Código"_s,
                           u"Descripción"_s,
                           u"Uds."_s,
                           u"Peso"_s,
                           u"Serv. U."_s,
                           u"Serv. P."_s,
                           u"Coste"_s}));
    EXPECT_TRUE(v->Grid->isColumnHidden(0));
    ASSERT_EQ(v->Grid->model()->rowCount(), 2);
    EXPECT_EQ(CeldasRecortadas(v->Grid, {1, 2}), QStringList());
    // The row is looked up by code instead of assuming the order in which the lines were inserted.
    // The other line is then 1 - jamon.
    const int jamon = filaDe(v, 10);
    EXPECT_EQ(celda(v, jamon, 5), u"2,500"_s);

    escribirCelda(v, jamon, 7, u"2,5"_s);
    // Units are whole, so the comma is refused and 3 is stored.
    escribirCelda(v, jamon, 6, u"3,"_s);
    // The line is written when the cursor leaves it.
    v->Grid->setCurrentIndex(v->Grid->model()->index(1 - jamon, 3));
    EXPECT_EQ(filas(u"SELECT SERV_UNI, SERV_PES FROM PEDI_LIN WHERE NUMPED = 12 AND CODIGO = 10"_s),
              QStringList{u"3|2.5"_s});
    // A click on the description of another line lands on "Serv. P.".
    EXPECT_EQ(v->Grid->currentIndex().column(), 7);
    EXPECT_EQ(v->Grid->currentIndex().row(), 1 - jamon);
    EXPECT_FALSE(v->servido());

    // A line whose product is gone keeps what is stored.
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION = 1 AND CODPLU = 20"_s);
    const int ida = 1 - jamon;
    escribirCelda(v, ida, 6, u"5"_s);
    v->Grid->setCurrentIndex(v->Grid->model()->index(jamon, 6));
    EXPECT_EQ(filas(u"SELECT SERV_UNI FROM PEDI_LIN WHERE CODIGO = 20"_s), QStringList{u"0"_s});
    // The 5 that was typed disappears from the cell too, and the stored 0 shows as empty.
    EXPECT_EQ(celda(v, ida, 6), QString());

    // The order is marked as applied to stock before it is opened. The editor then reports it as
    // served and closes both served columns to editing.
    db.Execute(u"UPDATE PEDI_CAB SET stkADO = 1, Almacen = 1 WHERE NUMPED = 13"_s);
    UnPedido *s = abrirPedido(13);
    EXPECT_TRUE(s->servido());
    for (int c : {6, 7})
        EXPECT_FALSE(s->Grid->model()->flags(s->Grid->model()->index(0, c)) & Qt::ItemIsEditable);
}

// The printouts: the document's lines in the order asked, through the report
// layer to a PDF read back as text.
TEST_F(EditoresDocumento, ImpresionDeInventarioYPedido)
{
    const QString pdf = carpeta.ruta(u"doc.pdf"_s);
    Informe ultimo;
    // Takes the place of the preview: it keeps the report for checking its formulas and writes the
    // data to a PDF. It captures locals of this test by reference, so it is unregistered at the
    // end.
    Informe::RegistrarVista([&](std::shared_ptr<const DatosInforme> d, const Informe &r) {
        ultimo = r;
        return Renderizador::EscribirPDF(*d, pdf);
    });
    // Cost is in hundredths: 1000 prints as 10.00, and 1.500 kg at that cost makes the 15.00
    // expected below.
    db.Execute(u"UPDATE PLUSES SET COSTE = 1000 WHERE CODPLU = 10"_s);
    UnInvent *v = abrirInventario(57, 5, u"Carnicería"_s);
    // Two clicks, on the first label and then on the one that replaces it, go from entry order to
    // name order.
    QTest::mouseClick(v->lbOrden[0], Qt::LeftButton);
    QTest::mouseClick(v->lbOrden[1], Qt::LeftButton);
    v->Imprimir->click();
    EXPECT_EQ(ultimo.Formulas(0), u"NmP= 57"_s);
    EXPECT_EQ(ultimo.Formulas(1), u"Ndec= 2"_s);
    EXPECT_EQ(ultimo.SortFields(1), u"+{PLUSES.NOMPLU}"_s);
    QStringList l = LineasTexto(TextoPDF(pdf));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith(u"QT740 - INVENTARIO Nº 000057"_s));
    EXPECT_TRUE(l.contains(u"Código Descripción Uds. Peso Coste Importe"_s));
    // True when the first line starting with a comes before the first starting with b. indexOf
    // matches a regular expression against the whole line, hence the trailing ".*".
    const auto primera = [](const QStringList &lineas, const QString &a, const QString &b) {
        return lineas.indexOf(QRegularExpression(u"^"_s + a + u".*"_s)) <
               lineas.indexOf(QRegularExpression(u"^"_s + b + u".*"_s));
    };
    // By name: HUEVOS before JAMON.
    EXPECT_TRUE(primera(l, u"0000020 HUEVOS 3"_s, u"0000010 JAMON 1.500 10.00 15.00"_s))
        << l.join(u'\n').toStdString();

    // The lines are stored as 20 and then 10, but the printout must list 10 first.
    pedido(12, 5, {{1, 20, 4, 0.0}, {1, 10, 0, 2.5}});
    UnPedido *p = abrirPedido(12);
    p->Imprimir->click();
    l = LineasTexto(TextoPDF(pdf));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith(u"QT740 - PEDIDO DE REPOSICIÓN Nº 000012"_s));
    EXPECT_TRUE(primera(l, u"0000010 JAMON"_s, u"0000020 HUEVOS"_s)) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.join(u'\n').contains(u"2,500"_s));
    Informe::RegistrarVista({});
}

} // namespace
