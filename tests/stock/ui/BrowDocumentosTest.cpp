// The inventory and order browsers and their listings, on the stock fixture
// with the real editors and dialogs.
#include "BrowInve.h"
#include "BrowPedi.h"
#include "CajaFecha.h"
#include "CeldasRecortadas.h"
#include "DocumentosBase.h"
#include "EditorDocumento.h"
#include "EntNwAlb.h"
#include "Guion.h"
#include "Modal.h"
#include "PrnDocumentos.h"
#include "RejillaStock.h"
#include "Reloj.h"
#include "Renderizador.h"
#include "ServPeds.h"
#include "TextoPDF.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Seeds three inventories, fixes the clock and diverts printing, so that both browsers run with
// their real editors and dialogs. Printed reports leave their first formula in impresos, while
// previewed ones go to ultimo and to a PDF. Rows count from 0 here, as in the grid's model.
// Messages are recorded in guion, which also supplies the prepared answers to questions.
class Browsers : public BaseDocumentos
{
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        // The listing offers the current day as its upper date, so the clock has to be fixed for
        // that default to be checked.
        Reloj::fijar(QDateTime(QDate(2025, 7, 15), QTime(10, 0)));
        inventario(57, 5, {{1, 10, 0, 1500}, {1, 20, 3, 0}});
        inventario(58, 7, {{2, 40, 2, 0}}, 1);
        inventario(59, 5, {{1, 11, 0, 200}});
        // Inventory 57 keeps the date inventario() gives it, which has to be 1 June: the filter
        // cases expect it both from and up to that day. By date the order is then 58, 57, 59, not
        // the order of the numbers.
        fecha(u"INVE_CAB"_s, u"NUMINV"_s, 58, u"2025-05-10"_s);
        fecha(u"INVE_CAB"_s, u"NUMINV"_s, 59, u"2025-07-01"_s);
        Informe::RegistrarImpresora([this](std::shared_ptr<const DatosInforme>, const Informe &r) {
            impresos << r.Formulas(0);
            return true;
        });
        Informe::RegistrarVista([this](std::shared_ptr<const DatosInforme> d, const Informe &r) {
            ultimo = r;
            return Renderizador::EscribirPDF(*d, pdf);
        });
    }
    void TearDown() override
    {
        // The browsers go first, while the clock, the report callbacks and the database they use
        // are still in place. Deleting a null pointer does nothing, so a test may open one browser
        // or the other.
        delete BrowInve::Existente();
        delete BrowPedi::Existente();
        Informe::RegistrarImpresora({});
        Informe::RegistrarVista({});
        Reloj::soltar();
        BaseDocumentos::TearDown();
    }
    // Table and column names cannot be bound as SQL parameters, so they are put into the text,
    // while the date and the number are bound.
    void fecha(const QString &tabla, const QString &col, qint32 num, const QString &dia)
    {
        db.Execute(u"UPDATE %1 SET FECHA = ? WHERE %2 = ?"_s.arg(tabla, col),
                   {dia + u" 00:00:00"_s, num});
    }
    static QString celda(BrowDocumentos *b, int r, int c)
    {
        return b->Grid->model()->index(r, c).data().toString();
    }
    // For inventories the result ends in an empty string, because the list keeps an empty row for
    // a new header. The order list has no such row.
    static QStringList columna(BrowDocumentos *b, int c)
    {
        QStringList r;
        for (int f = 0; f < b->Grid->model()->rowCount(); ++f)
            r << celda(b, f, c);
        return r;
    }
    // Replaces the selection with whole rows but leaves the current row where it was. The actions
    // treat the two differently, so tests set them apart.
    static void seleccionar(BrowDocumentos *b, QList<int> filas)
    {
        b->Grid->clearSelection();
        for (int f : filas)
            b->Grid->selectionModel()->select(b->Grid->model()->index(f, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
    // Moves the current cell without touching the selection, as NoUpdate asks.
    static void irA(BrowDocumentos *b, int fila, int col = 0)
    {
        b->Grid->selectionModel()->setCurrentIndex(b->Grid->model()->index(fila, col),
                                                   QItemSelectionModel::NoUpdate);
    }
    // Typed into a cell of the grid, Enter ending the cell.
    static void escribirCelda(BrowDocumentos *b, int r, int c, const QString &texto)
    {
        // F2 opens the cell's editor, which takes the focus, and from then on the keys have to go
        // to the focused widget and not to the grid. Selecting the old text first makes the typing
        // replace it.
        b->Grid->setFocus();
        irA(b, r, c);
        QTest::keyClick(b->Grid, Qt::Key_F2);
        QWidget *ed = QApplication::focusWidget();
        if (auto *l = qobject_cast<QLineEdit *>(ed))
            l->selectAll();
        // The focus is looked up again for each key, in case one of them changes it. Characters go
        // through Latin-1, so others cannot be typed with this helper.
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    BrowInve *abrirInve()
    {
        BrowInve *b = BrowInve::Mostrar(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        return b;
    }
    BrowPedi *abrirPedi()
    {
        BrowPedi *b = BrowPedi::Mostrar(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        return b;
    }
    QStringList cabeceras(const QString &sql) { return filas(sql); }

    Guion guion;
    QStringList impresos;
    Informe ultimo;
    QString pdf = carpeta.ruta(u"documentos.pdf"_s);
};

// ---- inventory browser: filters and list ----

TEST_F(Browsers, InventariosFiltrosYConsulta)
{
    BrowInve *b = abrirInve();
    EXPECT_EQ(b->windowTitle(), u"  Inventarios desde balanzas"_s);
    ASSERT_EQ(b->LstGrp->count(), 4);
    EXPECT_EQ(b->LstGrp->itemText(0), u"0005  Carnicería"_s);
    EXPECT_EQ(b->LstGrp->currentText(), u"(TODOS)"_s);
    // Mode 2 is the list shown with its actions. Mode 1 is a changed filter waiting for the ver
    // button, with the list hidden.
    EXPECT_EQ(b->modo(), 2);
    // The list's width at least; wider where a title or a filter needs it.
    EXPECT_GE(b->width(), 518);
    EXPECT_EQ(b->anchoLista(), b->width());
    EXPECT_FALSE(b->consulta().texto.contains(u" WHERE "_s))
        << qPrintable(b->consulta().texto) << qPrintable(guion.textos().join(u"|"_s));
    EXPECT_TRUE(b->consulta().texto.endsWith(u" ORDER BY FECHA, GRUPO "_s));
    // By date; the empty row for a new header at the end; the last read
    // row current.
    EXPECT_EQ(columna(b, 0), (QStringList{u"000058"_s, u"000057"_s, u"000059"_s, QString()}));
    EXPECT_EQ(celda(b, 0, 1), u"10/05/2025"_s);
    EXPECT_EQ(celda(b, 0, 2), u"0007"_s);
    EXPECT_EQ(celda(b, 0, 3), u"Panadería"_s);
    EXPECT_EQ(celda(b, 0, 4), u"1"_s);
    // Row 2 is the last inventory read. The empty row after it, row 3, is not the one chosen.
    EXPECT_EQ(b->Grid->fila(), 2);
    // Numbers, dates and group codes show whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(b->Grid, {0, 1, 2}), QStringList());

    struct Caso
    {
        QVariant desde, hasta;
        int grupo; // item of LstGrp
        QString condicion;
        QStringList numeros;
    };
    const QDateTime junio(QDate(2025, 6, 1), QTime(0, 0));
    const QDateTime julio(QDate(2025, 7, 1), QTime(0, 0));
    // An unset date or the entry for all groups leaves out its condition, and both date limits are
    // inclusive. Items 0 to 2 of LstGrp are groups 5, 6 and 7. Each case changes at least one
    // filter from the one before, without which the browser would not fall back to mode 1.
    const Caso casos[] = {
        {junio,
         julio,
         3,
         u" WHERE (FECHA >= ?) AND (FECHA <= ?) ORDER"_s,
         {u"000057"_s, u"000059"_s}},
        {QVariant(), junio, 3, u" WHERE (FECHA <= ?) ORDER"_s, {u"000058"_s, u"000057"_s}},
        {junio,
         QVariant(),
         0,
         u" WHERE (FECHA >= ?) AND (GRUPO = ?) ORDER"_s,
         {u"000057"_s, u"000059"_s}},
        {QVariant(), QVariant(), 2, u" WHERE (GRUPO = ?) ORDER"_s, {u"000058"_s}},
        {QVariant(), QVariant(), 1, u" WHERE (GRUPO = ?) ORDER"_s, {}},
    };
    for (const Caso &c : casos) {
        b->dpF1->setValor(c.desde);
        b->dpFf->setValor(c.hasta);
        b->LstGrp->setCurrentIndex(c.grupo);
        EXPECT_EQ(b->modo(), 1);
        EXPECT_FALSE(b->Grid->isVisible());
        EXPECT_FALSE(b->Borro->isVisible());
        EXPECT_TRUE(b->ver->isVisible());
        b->ver->click();
        EXPECT_EQ(b->modo(), 2);
        EXPECT_TRUE(b->Grid->isVisible());
        EXPECT_TRUE(b->StockAR->isVisible());
        EXPECT_FALSE(b->ver->isVisible());
        EXPECT_TRUE(b->consulta().texto.contains(c.condicion)) << qPrintable(b->consulta().texto);
        // Drops the empty row for a new header before comparing.
        QStringList n = columna(b, 0);
        n.removeLast();
        EXPECT_EQ(n, c.numeros) << qPrintable(c.condicion);
        // The last inventory read is current, so two numbers give row 1. With none found the
        // result is -1, although the empty row is there.
        EXPECT_EQ(b->Grid->fila(), int(c.numeros.size()) - 1);
    }
}

TEST_F(Browsers, ListaDeGruposSegunCuantosHay)
{
    struct Caso
    {
        const char *borrar;
        QStringList items;
        int filas; // read rows
    };
    // With a single group the box has no entry for all, and that group is chosen and filters the
    // list: inventories 57 and 59. With none the box is empty, its index is -1 and nothing is
    // filtered. The second case deletes from what the first one left.
    const Caso casos[] = {
        {"DELETE FROM GRUPOS WHERE CODGPO <> 5", {u"0005  Carnicería"_s}, 2},
        {"DELETE FROM GRUPOS", {}, 3},
    };
    for (const Caso &c : casos) {
        db.Execute(QString::fromLatin1(c.borrar));
        BrowInve *b = abrirInve();
        QStringList items;
        for (int i = 0; i < b->LstGrp->count(); ++i)
            items << b->LstGrp->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(b->LstGrp->currentIndex(), int(c.items.size()) - 1);
        EXPECT_EQ(b->Grid->model()->rowCount() - 1, c.filas);
        // The browser has to be built anew for the next case, so that its box is filled from the
        // reduced table.
        delete b;
    }
}

TEST_F(Browsers, PinnedUntilPanelDoubleClicked)
{
    BrowInve *b = abrirInve();
    EXPECT_TRUE(b->fijada());
    EXPECT_EQ(b->timer->interval(), 20);
    QTest::mouseDClick(b->Panel, Qt::LeftButton);
    EXPECT_FALSE(b->fijada());
    QTest::mouseDClick(b->Panel, Qt::LeftButton);
    EXPECT_TRUE(b->fijada());
}

// A pinned browser goes back to its place on the next tick, editors open
// or not.
TEST_F(Browsers, FijadaVuelveASuSitioConEditores)
{
    BrowInve *b = abrirInve();
    b->timer->stop();
    irA(b, 0);
    b->EditarActual();
    ASSERT_EQ(b->editoresAbiertos(), 1);
    // One tick brings a pinned window back over the whole offset of 50 by 30, without intermediate
    // steps.
    b->move(b->inicio() + QPoint(50, 30));
    b->timer_Timer();
    EXPECT_EQ(b->pos(), b->inicio());
}

// ---- inventory browser: headers edited in place ----

TEST_F(Browsers, GrupoEscritoEnLaLista)
{
    BrowInve *b = abrirInve();
    // Row 1 is inventory 57 of group 5.
    escribirCelda(b, 1, 2, u"x9"_s); // letters cannot be typed; 9 is unknown
    EXPECT_EQ(celda(b, 1, 2), u"0005"_s);
    EXPECT_EQ(cabeceras(u"SELECT GRUPO FROM INVE_CAB WHERE NUMINV = 57"_s), QStringList{u"5"_s});
    // Group 7 exists, so this value is accepted where 9 was put back to 0005, and the name in
    // column 3 follows it.
    escribirCelda(b, 1, 2, u"7"_s);
    // A pending row of -1 means nothing is waiting to be written. The write may come a little
    // after Enter, so the check keeps the event loop running for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(b->Grid->filaPendiente(), -1, 2000);
    EXPECT_EQ(celda(b, 1, 3), u"Panadería"_s);
    // Written at once, the grid still on the row.
    EXPECT_EQ(cabeceras(u"SELECT GRUPO FROM INVE_CAB WHERE NUMINV = 57"_s), QStringList{u"7"_s});
    // Name and count cannot be typed.
    EXPECT_TRUE(b->Grid->columnaBloqueada(3));
    EXPECT_TRUE(b->Grid->columnaBloqueada(4));
}

TEST_F(Browsers, CabeceraNuevaYRenumerada)
{
    BrowInve *b = abrirInve();
    const int nueva = b->Grid->model()->rowCount() - 1;
    // The letter is refused as it is typed, so the cell receives 61.
    escribirCelda(b, nueva, 0, u"6a1"_s);
    EXPECT_EQ(b->Grid->cambios().value(0).toString(), u"61"_s);
    // Without a group the header is not written.
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_TRUE(cabeceras(u"SELECT * FROM INVE_CAB WHERE NUMINV = 61"_s).isEmpty());
    escribirCelda(b, nueva, 2, u"6"_s);
    EXPECT_TRUE(b->Grid->confirmarFila());
    // The new header is stored with stkADO as NULL, shown by the dash, and not as 0.
    EXPECT_EQ(cabeceras(u"SELECT GRUPO, stkADO FROM INVE_CAB WHERE NUMINV = 61"_s),
              QStringList{u"6|-"_s});
    EXPECT_EQ(b->Grid->model()->rowCount(), nueva + 2); // a new empty row

    // A number already used: the database's message, nothing changed.
    escribirCelda(b, 1, 0, u"59"_s);
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(guion.textos().size(), 1);
    // The refused number is still pending in the row. It has to be dropped so that the next edit
    // starts again from the stored 57.
    b->Grid->cancelarFila();
    // A new number carries the inventory's lines.
    escribirCelda(b, 1, 0, u"70"_s);
    // Renumbering moves the lines along with the header: the two lines of 57 are then found under
    // 70, and none stay behind.
    EXPECT_TRUE(b->Grid->confirmarFila());
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 70"_s), QStringList{u"2"_s});
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 57"_s), QStringList{u"0"_s});
    EXPECT_EQ(celda(b, 1, 0), u"000070"_s);
}

// ---- open editors ----

TEST_F(Browsers, UnEditorPorInventarioEnCascada)
{
    BrowInve *b = abrirInve();
    // The step is 400 twips turned into whole pixels. At 15 twips per pixel that is 26.67, rounded
    // to 27.
    const int dx = int(std::lround(400.0 / Utiles::TwipsPixelX()));
    const int dy = int(std::lround(400.0 / Utiles::TwipsPixelY()));
    irA(b, 0);
    b->EditarActual();
    b->EditarActual();
    // Asking twice for the same inventory leaves one editor, so two windows cannot hold different
    // edits of it.
    ASSERT_EQ(b->editoresAbiertos(), 1);
    // The header of an inventory being edited is read-only.
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(b->Grid->columnaBloqueada(c)) << c;
    irA(b, 1);
    // Row 1 is not being edited, so its number can be changed, while the name in column 3 is
    // locked in any case.
    EXPECT_FALSE(b->Grid->columnaBloqueada(0));
    EXPECT_TRUE(b->Grid->columnaBloqueada(3));
    b->EditarActual();
    irA(b, 2);
    b->Modifo->click();
    ASSERT_EQ(b->editoresAbiertos(), 3);
    EditorDocumento *e[3] = {b->editor(0), b->editor(1), b->editor(2)};
    EXPECT_EQ(e[0]->numero(), 58);
    EXPECT_EQ(e[1]->pos(), e[0]->pos() + QPoint(dx, dy));
    EXPECT_EQ(e[2]->pos(), e[1]->pos() + QPoint(dx, dy));
    e[1]->close();
    ASSERT_EQ(b->editoresAbiertos(), 2);
    irA(b, 1);
    b->EditarActual();
    // The reopened inventory goes to the end of the list and is placed one step from the last
    // editor, not in the place left free by the closed one.
    EXPECT_EQ(b->editor(2)->pos(), e[2]->pos() + QPoint(dx, dy));
    // The empty row opens nothing.
    irA(b, 3);
    b->EditarActual();
    EXPECT_EQ(b->editoresAbiertos(), 3);

    // Closing the browser may destroy its editors, so QPointer is used: an editor counts as closed
    // if it is gone or hidden.
    QList<QPointer<EditorDocumento>> abiertos{b->editor(0), b->editor(1), b->editor(2)};
    b->close();
    for (const auto &p : abiertos)
        EXPECT_TRUE(!p || !p->isVisible());
}

// ---- delete, print, apply ----

TEST_F(Browsers, BorrarInventarios)
{
    BrowInve *b = abrirInve();
    // Cancel changes nothing; three selected name "3".
    seleccionar(b, {0, 1, 2});
    guion.responder(Dialogos::vbCancel);
    b->Borro_Click();
    EXPECT_EQ(guion.textos().last(), u"Va a eliminar 3 Inventarios completos: ¿Está seguro?"_s);
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM INVE_CAB"_s), QStringList{u"3"_s});

    // A selection holding an edited inventory deletes nothing.
    irA(b, 2);
    b->EditarActual();
    seleccionar(b, {0, 2});
    b->Borro_Click();
    EXPECT_EQ(guion.textos().last(), u"Alguno de los Inventarios se está editando"_s);
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM INVE_CAB"_s), QStringList{u"3"_s});
    // Inventory 59 has to be free again, because the last part of the test selects it for
    // deletion.
    b->editor(0)->close();

    // No selection: the current row, with its lines.
    b->Grid->clearSelection();
    irA(b, 0);
    guion.responder(Dialogos::vbOK);
    b->Borro_Click();
    EXPECT_EQ(guion.textos().last(), u"Va a eliminar un Inventario completo: ¿Está seguro?"_s);
    // The lines of 58 go with its header, so none are left without an inventory.
    EXPECT_TRUE(cabeceras(u"SELECT * FROM INVE_LIN WHERE NUMINV = 58"_s).isEmpty());
    EXPECT_EQ(columna(b, 0), (QStringList{u"000057"_s, u"000059"_s, QString()}));

    // A failure half-way is told and rolls every deletion back.
    db.Execute(u"CREATE TRIGGER NoBorrar BEFORE DELETE ON INVE_LIN WHEN OLD.NUMINV = 59 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    // Row 0 is 57 and row 1 is 59, whose lines the trigger refuses to delete. Finding 57
    // afterwards with both its lines shows that its deletion did not survive the failure.
    seleccionar(b, {0, 1});
    guion.responder(Dialogos::vbOK);
    const int antes = int(guion.textos().size());
    b->Borro_Click();
    EXPECT_EQ(guion.textos().size(), antes + 2); // the question and the error
    EXPECT_EQ(cabeceras(u"SELECT NUMINV FROM INVE_CAB ORDER BY NUMINV"_s),
              (QStringList{u"57"_s, u"59"_s}));
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 57"_s), QStringList{u"2"_s});
}

TEST_F(Browsers, ListaVaciaNoHaceNadaEImprimeElListado)
{
    db.Execute(u"DELETE FROM INVE_CAB"_s);
    BrowInve *b = abrirInve();
    // The one row left is the empty one for a new header. Editing, deleting and applying have to
    // pass over it without a message.
    EXPECT_EQ(b->Grid->model()->rowCount(), 1);
    b->EditarActual();
    b->Borro_Click();
    b->StockAR_Click();
    EXPECT_EQ(b->editoresAbiertos(), 0);
    EXPECT_TRUE(guion.textos().isEmpty());
    b->Imprimo->click();
    EXPECT_TRUE(b->listadoAbierto());
}

TEST_F(Browsers, ImprimirSeleccionOListado)
{
    BrowInve *b = abrirInve();
    seleccionar(b, {0, 2});
    b->Imprimo->click();
    // With a selection the button prints each chosen inventory directly, in list order. It then
    // clears the selection, so the same button opens the listing on the next click.
    EXPECT_EQ(impresos, (QStringList{u"NmP= 58"_s, u"NmP= 59"_s}));
    EXPECT_TRUE(b->Grid->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(b->Grid->fila(), 2);
    EXPECT_FALSE(b->listadoAbierto());
    b->Imprimo->click();
    EXPECT_EQ(impresos.size(), 2);
    EXPECT_TRUE(b->listadoAbierto());
    QPointer<QWidget> listado;
    // The listing is found by its object name among all widgets, since the browser tells just
    // whether one is open. It is held in a QPointer because closing the browser may destroy it.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"PrnInve"_s && w->isVisible())
            listado = w;
    ASSERT_TRUE(listado);
    b->close();
    EXPECT_TRUE(!listado || !listado->isVisible());
}

// ---- order browser ----

class BrowsersPedidos : public Browsers
{
protected:
    void SetUp() override
    {
        Browsers::SetUp();
        pedido(1, 5, {{1, 20, 4, 0.0}}, 1, 1);
        pedido(2, 5, {{1, 10, 0, 2.5}});
        pedido(3, 7, {{2, 40, 1, 0.0}});
    }
    // The count of orders the serving dialog was given, its run cancelled.
    int servidos(BrowPedi *b, bool deshacer)
    {
        int n = -1;
        alAbrirse([&](QDialog *dlg) {
            auto *d = dynamic_cast<ServPeds *>(dlg);
            ASSERT_NE(d, nullptr);
            // The count is the fifth word of the dialog's title, so a change in that wording would
            // break this helper.
            n = d->lbTtlo->text().split(u' ').value(4).toInt();
            d->cancelo->click();
        });
        b->Servir(deshacer);
        return n;
    }
};

TEST_F(BrowsersPedidos, ListaDePedidos)
{
    BrowPedi *b = abrirPedi();
    EXPECT_EQ(b->windowTitle(), u"Pedidos de reposición desde balanzas"_s);
    EXPECT_EQ(b->Modifo->text(), u"  Modificar Pedido  "_s);
    const int ancho = b->width();
    EXPECT_GE(ancho, 602);
    // Asking for 200 pixels more leaves the width as it was: the order window cannot be widened.
    b->resize(ancho + 200, b->height());
    EXPECT_EQ(b->width(), ancho);
    EXPECT_TRUE(b->consulta().texto.endsWith(u"ALMACEN ON PEDI_CAB.ALMACEN=ALMACEN.CODALM "_s));
    // Three orders give three rows, with no empty one at the end, because orders are not created
    // in this grid.
    EXPECT_EQ(b->Grid->model()->rowCount(), 3);
    EXPECT_EQ(b->Grid->model()->headerData(5, Qt::Horizontal).toString(), u"Servido desde"_s);
    EXPECT_EQ(celda(b, 0, 5), u"Central"_s);
    // Order 2 is not served, so the join finds no warehouse for it. It still has to be listed,
    // with an empty name.
    EXPECT_EQ(celda(b, 1, 5), QString());
    EXPECT_EQ(celda(b, 1, 4), u"0"_s);
    EXPECT_EQ(b->Grid->fila(), 2);
    EXPECT_EQ(CeldasRecortadas(b->Grid, {0, 1, 2}), QStringList());
    // Read-only: typing changes nothing.
    irA(b, 1, 2);
    QTest::keyClick(b->Grid, Qt::Key_9);
    EXPECT_FALSE(b->Grid->editando());
    EXPECT_EQ(b->Grid->filaPendiente(), -1);
    // Filters and mode as the inventory browser, with DesStockAR.
    b->LstGrp->setCurrentIndex(2);
    EXPECT_FALSE(b->DesStockAR->isVisible());
    b->ver->click();
    EXPECT_TRUE(b->DesStockAR->isVisible());
    // Item 2 is group 7, which has order 3 alone.
    EXPECT_EQ(b->Grid->model()->rowCount(), 1);
}

TEST_F(BrowsersPedidos, ServirYDeshacerSoloLosQueCorresponden)
{
    BrowPedi *b = abrirPedi();
    seleccionar(b, {0, 1}); // 1 served, 2 not
    // Serving passes on just order 2 and undoing just order 1, so the same two rows give a count
    // of one each way.
    EXPECT_EQ(servidos(b, false), 1);
    seleccionar(b, {0, 1});
    EXPECT_EQ(servidos(b, true), 1);
    // Only served orders selected: nothing to serve, no dialog.
    seleccionar(b, {0});
    // No answer is prepared for this call, so a dialog opening here would hold the test up.
    b->Servir(false);
    // No selection: every order of the list.
    b->Grid->clearSelection();
    // The whole list is taken and the served order left out, which leaves orders 2 and 3.
    EXPECT_EQ(servidos(b, false), 2);

    // A run serves the one not served and the list shows it.
    seleccionar(b, {0, 1});
    alAbrirse([](QDialog *dlg) {
        auto *d = dynamic_cast<ServPeds *>(dlg);
        ASSERT_NE(d, nullptr);
        d->LstAlm->setCurrentIndex(1);
        d->Acepto->click();
    });
    b->StockAR->click();
    // Order 1 was in the selection but already served, so it keeps its warehouse 1 and is not
    // served twice.
    EXPECT_EQ(ped(1), u"1|1"_s);
    EXPECT_TRUE(ped(2).startsWith(u"1|"_s));
    EXPECT_EQ(celda(b, 1, 4), u"1"_s);
}

TEST_F(BrowsersPedidos, RecargaTrasUnServicioQueNoTermina)
{
    BrowPedi *b = abrirPedi();
    b->Grid->clearSelection();
    alAbrirse([this](QDialog *dlg) {
        auto *d = dynamic_cast<ServPeds *>(dlg);
        ASSERT_NE(d, nullptr);
        // As a run cancelled after booking an order.
        db.Execute(u"UPDATE PEDI_CAB SET stkADO = 1, Almacen = 2 WHERE NUMPED = 2"_s);
        d->cancelo->click();
    });
    b->StockAR->click();
    // The list has to be read again even after a cancelled dialog, because some orders may have
    // been booked before the cancel. Skipping the reload would show order 2 as not served.
    EXPECT_EQ(celda(b, 1, 4), u"1"_s);
    EXPECT_EQ(celda(b, 1, 5), u"Norte"_s);
}

TEST_F(BrowsersPedidos, PedidoEditadoDetieneLasAcciones)
{
    BrowPedi *b = abrirPedi();
    irA(b, 1);
    QTest::keyClick(b->Grid, Qt::Key_F2);
    ASSERT_EQ(b->editoresAbiertos(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(b->editoresAbiertos(), 1);
    b->Grid->clearSelection();
    // Without a selection the action covers the whole list, which includes the order being edited,
    // so it is refused.
    b->Borro->click();
    EXPECT_EQ(guion.textos().last(), u"El Pedido se está editando"_s);
    ASSERT_EQ(b->editoresAbiertos(), 1) << b->Grid->selectionModel()->selectedRows().size();
    ASSERT_EQ(b->Grid->selectionModel()->selectedRows().size(), 0) << b->Grid->fila();
    b->Servir(false);
    b->DesStockAR->click();
    // Deleting, serving and undoing were each stopped with one message, three in all.
    EXPECT_EQ(guion.textos().size(), 3);
    seleccionar(b, {1});
    b->Borro->click();
    EXPECT_EQ(guion.textos().last(), u"Alguno de los Pedidos se está editando"_s);
    EXPECT_EQ(cabeceras(u"SELECT COUNT(*) FROM PEDI_CAB"_s), QStringList{u"3"_s});
}

TEST_F(BrowsersPedidos, F8BorraTodaLaLista)
{
    BrowPedi *b = abrirPedi();
    b->LstGrp->setCurrentIndex(0); // group 5: orders 1 and 2
    b->ver->click();
    b->Grid->clearSelection();
    guion.responder(Dialogos::vbOK);
    // With nothing selected F8 takes the whole filtered list, unlike the inventory browser, which
    // takes the current row. Order 3 is outside the filter and has to survive.
    QTest::keyClick(b->Grid, Qt::Key_F8);
    EXPECT_EQ(guion.textos().last(), u"Va a eliminar 2 Pedidos completos: Seguro?"_s);
    EXPECT_EQ(cabeceras(u"SELECT NUMPED FROM PEDI_CAB"_s), QStringList{u"3"_s});
    EXPECT_TRUE(cabeceras(u"SELECT * FROM PEDI_LIN WHERE NUMPED < 3"_s).isEmpty());
    EXPECT_EQ(b->Grid->model()->rowCount(), 0);
    // Esc in the grid goes to Salir, a second one closes.
    b->Grid->setFocus();
    QTest::keyClick(b->Grid, Qt::Key_Escape);
    EXPECT_TRUE(b->Salir->hasFocus());
    QTest::keyClick(b->Salir, Qt::Key_Escape);
    EXPECT_FALSE(b->isVisible());
}

TEST_F(BrowsersPedidos, NuevoPedidoConF1)
{
    BrowPedi *b = abrirPedi();
    b->LstGrp->setCurrentIndex(0);
    EXPECT_EQ(b->modo(), 1); // the list hidden, F1 still acts
    // Prepares the answer to the next dialog, so it is called before each F1. The number is
    // captured by value because the dialog opens after this function has returned.
    auto datos = [](const QString &num) {
        alAbrirse([num](QDialog *d) {
            auto *e = dynamic_cast<EntNwAlb *>(d);
            ASSERT_NE(e, nullptr);
            e->NmAl->setText(num);
            e->Prov->setText(u"0007"_s);
            e->Obse->setText(u"urgente"_s);
            e->SalvBoton->click();
        });
    };
    // The number proposed follows the orders (1 to 3), not the delivery
    // notes.
    db.Execute(u"INSERT INTO ALBA_CAB (NUMALB) VALUES (9)"_s);
    QString propuesto;
    alAbrirse([&](QDialog *d) {
        auto *e = dynamic_cast<EntNwAlb *>(d);
        ASSERT_NE(e, nullptr);
        propuesto = e->NmAl->text();
        e->Tiro->click();
    });
    QTest::keyClick(b, Qt::Key_F1);
    EXPECT_EQ(propuesto, u"000004"_s);

    datos(u"000002"_s);
    QTest::keyClick(b, Qt::Key_F1);
    EXPECT_EQ(guion.textos().size(), 1); // the database's refusal
    // A refused number leaves the list as it was and opens no editor.
    EXPECT_EQ(b->Grid->model()->rowCount(), 3);
    EXPECT_EQ(b->editoresAbiertos(), 0);

    datos(u"000044"_s);
    QTest::keyClick(b, Qt::Key_F1);
    // The dialog's supplier box holds the group here: "0007" is stored as GRUPO 7. stkADO is
    // written as 0, not left NULL as in a new inventory.
    EXPECT_EQ(cabeceras(u"SELECT GRUPO, OBSERVA, stkADO FROM PEDI_CAB WHERE NUMPED = 44"_s),
              QStringList{u"7|urgente|0"_s});
    ASSERT_EQ(b->editoresAbiertos(), 1);
    EXPECT_EQ(b->editor(0)->numero(), 44);
    // Row 3 is the fourth, so the list now holds all four orders, the new one of group 7 among
    // them, although the box had been put on group 5.
    EXPECT_EQ(b->Grid->fila(), 3);
}

// ---- listings ----

TEST_F(BrowsersPedidos, FormulasDeLosListados)
{
    BrowInve *b = abrirInve();
    PrnInve *p = PrnInve::Mostrar(b);
    EXPECT_TRUE(b->listadoAbierto());
    EXPECT_EQ(p->windowTitle(), u"Listado de Inventarios"_s);
    EXPECT_EQ(p->FchHas->valor().toDateTime().date(), QDate(2025, 7, 15));
    EXPECT_EQ(p->LstGrp->currentText(), u"(TODOS)"_s);

    struct Caso
    {
        QVariant desde, hasta;
        int grupo;
        QStringList formulas; // 0 to 3
    };
    // A null date gives Date(0,0,0). One group gives its four-digit code with no space, and all
    // groups give "NmG= 0". The last case has to stay last, because the PDF read after the loop is
    // the one it writes.
    const Caso casos[] = {
        {QVariant(),
         QDateTime(QDate(2003, 12, 31), QTime()),
         2,
         {u"FchDesde= Date(0,0,0)"_s,
          u"FchHasta= Date(2003,12,31)"_s,
          u"NmG=0007"_s,
          u"RPT00=\"E\""_s}},
        {QVariant(),
         QVariant(),
         3,
         {u"FchDesde= Date(0,0,0)"_s, u"FchHasta= Date(0,0,0)"_s, u"NmG= 0"_s, u"RPT00=\"E\""_s}},
        {QDateTime(QDate(2025, 6, 1), QTime()),
         QVariant(),
         0,
         {u"FchDesde= Date(2025,6,1)"_s,
          u"FchHasta= Date(0,0,0)"_s,
          u"NmG=0005"_s,
          u"RPT00=\"E\""_s}},
    };
    for (const Caso &c : casos) {
        p->FchDes->setValor(c.desde);
        p->FchHas->setValor(c.hasta);
        p->LstGrp->setCurrentIndex(c.grupo);
        p->Imprimir->click();
        QStringList f;
        for (int i = 0; i < 4; ++i)
            f << ultimo.Formulas(i);
        EXPECT_EQ(f, c.formulas);
    }
    EXPECT_EQ(ultimo.Lugar, Informe::LugarPantalla(0.05, 0.10, 0.90, 0.80));
    // Inventories 57 and 59 of group 5 from June, with their lines.
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains(u"000057"_s));
    EXPECT_TRUE(texto.contains(u"000059"_s));
    EXPECT_FALSE(texto.contains(u"000058"_s));
    EXPECT_TRUE(texto.contains(u"QUESO"_s));
    EXPECT_FALSE(texto.contains(u"PAN "_s));
    p->Salir->click();
    EXPECT_FALSE(b->listadoAbierto());

    db.Execute(u"DELETE FROM GRUPOS WHERE CODGPO <> 7"_s);
    BrowPedi *bp = abrirPedi();
    PrnPedi *q = PrnPedi::Mostrar(bp);
    EXPECT_EQ(q->Imprimir->text(), u" Imprimir "_s);
    // With one group left the box holds that group and no entry for all, so the listing is limited
    // to group 7 and to order 3.
    EXPECT_EQ(q->LstGrp->count(), 1);
    q->FchHas->setValor(QVariant());
    q->Imprimir->click();
    EXPECT_EQ(ultimo.Formulas(2), u"NmG=0007"_s);
    const QString pedidos = TextoPDF(pdf);
    EXPECT_TRUE(pedidos.contains(u"000003"_s));
    EXPECT_TRUE(pedidos.contains(u"PAN"_s));
    EXPECT_FALSE(pedidos.contains(u"000001"_s));
    // With no group at all: every group.
    db.Execute(u"DELETE FROM GRUPOS"_s);
    // The window is destroyed and shown again because its group box has to be filled from the
    // table, which is now empty.
    delete q;
    q = PrnPedi::Mostrar(bp);
    EXPECT_EQ(q->LstGrp->count(), 0);
    q->Imprimir->click();
    // An empty box has no chosen item, and this has to mean all groups, just as the entry for all
    // does.
    EXPECT_EQ(ultimo.Formulas(2), u"NmG= 0"_s);
    QPointer<PrnPedi> cerrado(q);
    bp->close();
    EXPECT_TRUE(!cerrado || !cerrado->isVisible());
}

} // namespace
