// The period browser offscreen: the list, the kind list and the entries it
// enables, deleting, the viewers it keeps, the in-place description, the
// sum through its confirmation, the main window's entry, and the members
// the automatic processes call.

#include "BaseTotales.h"

#include "CeldasRecortadas.h"
#include "ConfirSum.h"
#include "Conversiones.h"
#include "EntradasMenu.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Modal.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VerTot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using GESTTOT::ModeloPeriodos;

namespace {

// A viewer that notes what the browser tells it and says when it unloads.
class VisorPrueba : public QWidget, public VisorPeriodo
{
public:
    // The viewer has an owner, yet Qt::Window keeps it a window of its own and not a part drawn
    // inside the owner.
    explicit VisorPrueba(QWidget *duenno)
        : QWidget(duenno, Qt::Window)
    {
        // Closing also destroys the object, which is what lets the tests read a closed viewer as a
        // null pointer in visores.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    void Padre(QWidget *d) override { padre = d; }
    void UsoMoneda(int) override {}
    void UpdateCaption(int tipo, const QDateTime &, const QDateTime &, const QString &d) override
    {
        // The title holds the period's kind, a space and the description, so a test can read back
        // what the browser passed: kind 1 with "después" gives "1 después".
        setWindowTitle(QString::number(tipo) + u' ' + d);
    }
    void IntvHandle(int tipoTotal, qint32 l) override
    {
        total = tipoTotal;
        link = l;
    }

    QWidget *padre = nullptr;
    int total = 0;
    // Stays at -1 until IntvHandle is called, so a viewer that was never given its period cannot
    // pass for one that was.
    qint32 link = -1;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // The owner arrives as a plain QWidget, so a dynamic_cast looks for its PadreVisores side.
        // It gives null if no owner was set or the owner lacks that interface, and then nobody is
        // told. The link goes out before the base class handles the closing, while the viewer
        // still exists.
        if (auto *p = dynamic_cast<PadreVisores *>(padre))
            p->Descargo(link);
        QWidget::closeEvent(e);
    }
};

class Navegador : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        // The browser gets its viewers from this function, whatever total kind it asks for. Each
        // one is also noted in visores, in order of creation, so visores[0] is the first one a
        // test opened. The function holds the fixture's address and must not be called once the
        // fixture is gone.
        VerTot::RegistrarVisores([this](int, QWidget *duenno) {
            auto *v = new VisorPrueba(duenno);
            visores << v;
            return v;
        });
    }
    void TearDown() override
    {
        // The browser goes first, while everything the base fixture set up is still there. If
        // there is no browser the pointer is null and delete does nothing.
        delete VerTot::Existente();
        BaseTotales::TearDown();
    }

    VerTot *abrir()
    {
        VerTot *v = VerTot::Instancia();
        v->show();
        return v;
    }
    // Adds a period of kind 1 covering the whole of day d of March 2024, from 00:00:00 to
    // 23:59:59. The description needs a separate UPDATE because periodo is given only the number,
    // the kind and the dates.
    void diaDe(qint32 link, int d, const QString &descr = u"x"_s)
    {
        periodo(link, 1, dia(2024, 3, d), dia(2024, 3, d, 23, 59, 59));
        db.Execute(u"UPDATE COLUMNA SET DESCR = ? WHERE LINK = ?"_s, {descr, link});
    }
    // Makes the row of period link current.
    void actual(VerTot *v, qint32 link)
    {
        // The row is looked up by link at the time of the call, since a period's row changes with
        // the kind listed.
        v->Grid->setCurrentIndex(v->Data->index(v->Data->FilaDe(link), 0));
    }
    QString celda(VerTot *v, int fila, int col)
    {
        return v->Data->data(v->Data->index(fila, col)).toString();
    }
    QList<qint32> links(VerTot *v)
    {
        QList<qint32> l;
        for (int f = 0; f < v->Data->rowCount(); ++f)
            l << v->Data->Link(f);
        return l;
    }

    // QPointer turns null by itself when its viewer is destroyed. The entries are never removed,
    // so the size counts every viewer opened in the test, including those already closed.
    QList<QPointer<VisorPrueba>> visores;
};

TEST_F(Navegador, AlCargarListaTodosLosTiposConSusColumnas)
{
    diaDe(1, 11);
    // Of kind 5 and starting on the 8th, before period 1. It is still expected in the second row,
    // so the rows follow the periods' numbers and not their dates.
    periodo(2, 5, dia(2024, 3, 8, 6, 30), dia(2024, 3, 11, 21));
    diaDe(3, 12);
    diaDe(4, 13);
    db.Execute(u"UPDATE COLUMNA SET ACUM2 = 1, stkADO = 2 WHERE LINK = 1"_s);
    db.Execute(u"UPDATE COLUMNA SET stkADO = 1 WHERE LINK = 2"_s);
    db.Execute(u"UPDATE COLUMNA SET stkADO = 0 WHERE LINK = 3"_s);
    VerTot *v = abrir();
    EXPECT_EQ(v->windowTitle(), GLOB740::CargaTexto(8400));
    EXPECT_EQ(v->ListaTpos->currentIndex(), 0);
    EXPECT_EQ(v->ListaTpos->itemText(0), GLOB740::CargaTexto(10318));
    EXPECT_EQ(v->ListaTpos->itemText(5), u"OTROS"_s);
    EXPECT_EQ(links(v), (QList<qint32>{1, 2, 3, 4}));
    // Loading leaves the last row current, here period 4. The same holds below once only the days
    // are listed.
    EXPECT_EQ(v->LinkActual(), 4);

    // Two lists are built in one pass: the titles of all the model's columns, and those of the
    // columns the grid shows. The difference between them is the kind, the link and the two
    // columns without a title, which stay hidden.
    QStringList captions, mostradas;
    for (int c = 0; c < ModeloPeriodos::kColumnas; ++c) {
        captions << v->Data->headerData(c, Qt::Horizontal).toString();
        if (!v->Grid->isColumnHidden(c))
            mostradas << captions.last();
    }
    EXPECT_EQ(captions,
              (QStringList{u"Fecha"_s,
                           u"HASTA"_s,
                           u"Descripción"_s,
                           u"tipo"_s,
                           u"link"_s,
                           u"S"_s,
                           u"M"_s,
                           u"A"_s,
                           QString(),
                           u"Stk"_s,
                           QString()}));
    EXPECT_EQ(
        mostradas,
        (QStringList{u"Fecha"_s, u"HASTA"_s, u"Descripción"_s, u"S"_s, u"M"_s, u"A"_s, u"Stk"_s}));
    // Both dates in the format of all kinds, the marks in words, the stock
    // count less one through its four-section mask: applied more than once
    // "+", once "*", never (or count empty) blank.
    EXPECT_EQ(celda(v, 1, 0), u"08/03/24  06:30:00"_s);
    EXPECT_EQ(celda(v, 1, 1), u"11/03/24  21:00:00"_s);
    EXPECT_EQ(celda(v, 0, ModeloPeriodos::cAcum2), u"Sí"_s);
    EXPECT_EQ(celda(v, 0, ModeloPeriodos::cAcum3), u"No"_s);
    QStringList stk;
    for (int f = 0; f < 4; ++f)
        stk << celda(v, f, ModeloPeriodos::cStk);
    EXPECT_EQ(stk, (QStringList{u"+"_s, u" "_s, u"*"_s, u" "_s}));
    // The description takes what the list's width leaves (less 44 for the
    // record selector, frame and scroll bar); the label of the marks stands
    // over them.
    const auto otras = [v] {
        // Adds up the visible columns other than the description. It reads the grid on each call,
        // so the second use, with the end column hidden, gets a smaller sum and expects a wider
        // description.
        int w = 0;
        for (int c = 0; c < ModeloPeriodos::kColumnas; ++c)
            if (c != ModeloPeriodos::cDescr && !v->Grid->isColumnHidden(c))
                w += v->Grid->columnWidth(c);
        return w;
    };
    EXPECT_GE(v->Grid->columnWidth(0), 100);
    EXPECT_EQ(v->Grid->columnWidth(ModeloPeriodos::cDescr), v->Grid->width() - 44 - otras());
    EXPECT_EQ(v->lbAcums->x(),
              v->Grid->x() + 16 + v->Grid->columnViewportPosition(ModeloPeriodos::cAcum2));
    EXPECT_EQ(v->lbAcums->text(), GLOB740::CargaTexto(8402));

    // Days alone: no end column, their own date format.
    v->ListaTpos->setCurrentIndex(1);
    EXPECT_EQ(links(v), (QList<qint32>{1, 3, 4}));
    EXPECT_TRUE(v->Grid->isColumnHidden(ModeloPeriodos::cFechaF));
    EXPECT_EQ(celda(v, 0, 0), Conversiones::Format(dia(2024, 3, 11), GLOB740::CargaTexto(10319)));
    EXPECT_EQ(v->Grid->columnWidth(ModeloPeriodos::cDescr), v->Grid->width() - 44 - otras());
    EXPECT_EQ(v->LinkActual(), 4);
}

// Dates with their times, a description of the whole 50 characters and the
// marks show whole under titles that show whole; the window grows for them
// up to the screen's free width, beyond which the list scrolls.
TEST_F(Navegador, ColumnasEnterasYVentanaEnLaPantalla)
{
    periodo(1, 5, dia(2024, 12, 28, 23, 58, 58), dia(2024, 12, 30, 22, 59, 59));
    // The text has 52 characters and left(50) cuts it to 50, the most the in-place editor accepts.
    db.Execute(u"UPDATE COLUMNA SET DESCR = ?, ACUM2 = 1, stkADO = 2 WHERE LINK = 1"_s,
               {u"INVENTARIO DE FIN DE AÑO MÁS LAS REBAJAS DE INVIERNO"_s.left(50)});
    diaDe(2, 11, u"Lunes"_s);
    VerTot *v = abrir();
    QFont grande = v->font();
    // QFontInfo gives the pixel size really in use, whereas QFont::pixelSize() returns -1 for a
    // font set in points, which would make the product useless.
    grande.setPixelSize(QFontInfo(grande).pixelSize() * 3);
    // The entry -1 stands for the large font and has to come last, because the font is not put
    // back afterwards. Each of the three kinds before it has at least one period: both for 0,
    // period 1 for 5 and period 2 for 1.
    for (int tipo : {0, 5, 1, -1}) {
        SCOPED_TRACE(tipo);
        if (tipo < 0) {
            // Too large a font for the screen.
            v->setFont(grande);
            // Called directly to lay the list out again with the new font. It also returns to all
            // kinds, as the previous turn left only the days listed.
            v->MostrarTipo(0);
            EXPECT_GT(v->Grid->horizontalScrollBar()->maximum(), 0);
        } else {
            v->ListaTpos->setCurrentIndex(tipo);
        }
        // With no rows there would be no cells to find cut short, and the next check would pass
        // without having tested anything.
        ASSERT_GT(v->Data->rowCount(), 0);
        EXPECT_EQ(CeldasRecortadas(v->Grid), QStringList());
        int columnas = 0;
        for (int c = 0; c < ModeloPeriodos::kColumnas; ++c) {
            if (v->Grid->isColumnHidden(c))
                continue;
            columnas += v->Grid->columnWidth(c);
            EXPECT_LE(Utiles::AnchoColumna(v->Grid->horizontalHeader(), c, 0),
                      v->Grid->columnWidth(c))
                << c;
        }
        const QRect libre = v->screen()->availableGeometry();
        // width() leaves out the window's frame, so the side margins are added before comparing
        // with the screen's free width.
        const QMargins marco = Utiles::MarcoVentana(v);
        EXPECT_LE(v->width() + marco.left() + marco.right(), libre.width());
        // Everything inside the window; the list fills its width.
        EXPECT_LE(Utiles::BordeDer(v->Grid), v->width());
        EXPECT_LE(Utiles::BordeDer(v->Panel3D5), v->width());
        EXPECT_LE(Utiles::BordeDer(v->Salir), v->Panel3D5->width());
        // Scrolling must be possible exactly when the columns do not fit: some range if their sum
        // exceeds the viewport, and none if they fit, since a bar with range would then hide a
        // layout error.
        if (v->Grid->viewport()->width() < columnas)
            EXPECT_GT(v->Grid->horizontalScrollBar()->maximum(), 0);
        else
            EXPECT_EQ(v->Grid->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(Navegador, ElTipoListadoHabilitaLasAcumulaciones)
{
    VerTot *v = abrir();
    struct Caso
    {
        int tipo;
        bool semana, mes, anno, boton;
    };
    // A period can only be accumulated into a longer one, so each kind from 2 to 4 loses one more
    // entry: 2 loses the week, 3 also the month and 4 also the year. Kinds 0 and 5 keep all three.
    // The button is enabled while at least one of the three entries is, which leaves it disabled
    // only for kind 4.
    const Caso casos[] = {
        {0, true, true, true, true},
        {1, true, true, true, true},
        {2, false, true, true, true},
        {3, false, false, true, true},
        {4, false, false, false, false},
        {5, true, true, true, true},
    };
    for (const Caso &c : casos) {
        v->ListaTpos->setCurrentIndex(c.tipo);
        EXPECT_EQ(v->MnAcSem->isEnabled(), c.semana) << c.tipo;
        EXPECT_EQ(v->MnAcMen->isEnabled(), c.mes) << c.tipo;
        EXPECT_EQ(v->MnAcAnu->isEnabled(), c.anno) << c.tipo;
        EXPECT_EQ(v->acumule->isEnabled(), c.boton) << c.tipo;
        // Undoing an accumulation does not depend on the kind listed, so these stay enabled in
        // every case, kind 4 included.
        EXPECT_TRUE(v->DesAcum->isEnabled());
        EXPECT_TRUE(v->mnDesSem->isEnabled() && v->MnDesAnu->isEnabled());
    }
}

TEST_F(Navegador, LaListaSigueElAltoDeLaVentana)
{
    VerTot *v = abrir();
    // The margin is given in twips and rounded to pixels. At 15 twips a pixel, 1700 gives 113, so
    // a window 600 high with its frame leaves a list of 487.
    const int margen = qRound(1700 / Utiles::TwipsPixelY());
    v->resize(v->width(), 600);
    EXPECT_EQ(v->Grid->height(), v->frameGeometry().height() - margen);
    const QRect otros = v->Panel3D5->geometry();
    v->resize(v->width(), 450);
    EXPECT_EQ(v->Grid->height(), v->frameGeometry().height() - margen);
    // Only the list takes up the change of height; the panel keeps both its place and its size.
    EXPECT_EQ(v->Panel3D5->geometry(), otros);
    // Too low a window leaves the list as it is.
    const int antes = v->Grid->height();
    // 1800 twips is just 100 more than the margin. At 15 twips a pixel the window would be 120
    // high and the rule would leave a list of some 7 pixels, so the previous height is kept
    // instead.
    v->resize(v->width(), qRound(1800 / Utiles::TwipsPixelY()));
    EXPECT_EQ(v->Grid->height(), antes);
}

TEST_F(Navegador, ListaVaciaNadaQueHacer)
{
    VerTot *v = abrir();
    EXPECT_EQ(v->LinkActual(), -1);
    v->Borro->click();
    v->MnGrTot->trigger();
    // The result comes back through r. It starts as true, and is set to true again before the
    // second call, so that a call that left it untouched would be noticed.
    bool r = true;
    v->AcumularEn(false, 2, r);
    EXPECT_FALSE(r);
    r = true;
    v->DesacumularDe(2, r);
    EXPECT_FALSE(r);
    // Stock needs a selection, whatever the current row.
    v->StockAR->click();
    // The script holds this one message, which also proves that deleting, opening a viewer and
    // both accumulation calls said nothing on the empty list.
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10345)});
    EXPECT_TRUE(visores.isEmpty());
}

TEST_F(Navegador, LaSeleccionGuardaSuOrdenYSobreviveAlRehacerLaLista)
{
    diaDe(1, 11);
    periodo(2, 5, dia(2024, 3, 8), dia(2024, 3, 9));
    diaDe(3, 12);
    VerTot *v = abrir();
    v->Grid->selectRow(2);
    v->Grid->selectionModel()->select(v->Data->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v->Grid->selectionModel()->select(v->Data->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The order is that in which the rows were chosen, not that of the list: row 2 first, then
    // rows 0 and 1, gives periods 3, 1 and 2. Taking one out keeps the order of the rest.
    EXPECT_EQ(v->Data->Seleccion(), (QList<qint32>{3, 1, 2}));
    v->Grid->selectionModel()->select(v->Data->index(0, 0),
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(v->Data->Seleccion(), (QList<qint32>{3, 2}));
    // Days only: period 2 is no longer listed, period 3 stays selected.
    v->ListaTpos->setCurrentIndex(1);
    EXPECT_EQ(v->Data->Seleccion(), QList<qint32>{3});
    EXPECT_EQ(v->Grid->selectionModel()->selectedRows().size(), 1);
    // With only days listed, period 3 moves from row 2 to row 1. The grid must mark the row where
    // the period now is, so the selection has to be restored by link and not by row.
    EXPECT_EQ(v->Grid->selectionModel()->selectedRows().first().row(), v->Data->FilaDe(3));
}

TEST_F(Navegador, BorrarPreguntaConElNumeroYBorraLosElegidos)
{
    for (int i = 1; i <= 4; ++i) {
        diaDe(i, 10 + i);
        // Each period gets a row of totals, so the test can see that these are deleted along with
        // their period.
        fila(u"TOTPLU"_s, i, 1, 10, i);
    }
    VerTot *v = abrir();
    for (qint32 l : {1, 3, 4})
        v->Data->Seleccionar(l);
    // The answer is set before the click, because the question is asked and answered inside it.
    guion.responder(Dialogos::vbNo);
    v->Borro->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    const Dialogos::Peticion &p = guion.preguntas().first();
    EXPECT_EQ(p.texto,
              u"ATENCIÓN: Borrará 3 periodos de totalización\n"_s + GLOB740::CargaTexto(10333));
    EXPECT_EQ(p.estilo, Dialogos::vbYesNo + Dialogos::vbExclamation);
    // Answering no leaves the four periods in place, and the selection too, since the second click
    // deletes the same three without choosing them again.
    EXPECT_EQ(links(v).size(), 4);

    guion.responder(Dialogos::vbYes);
    v->Borro->click();
    EXPECT_EQ(links(v), QList<qint32>{2});
    EXPECT_EQ(filas(u"SELECT LINK FROM TOTPLU"_s), QStringList{u"2"_s});
    EXPECT_TRUE(v->Data->Seleccion().isEmpty());
    // A null override cursor means that any wait cursor set during the deletion was also taken
    // away.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Navegador, DeDosPeriodosConLasMismasFechasSeBorraElElegido)
{
    diaDe(1, 11, u"primero"_s);
    // Same kind and same dates as period 1, so only the link tells them apart. A deletion by dates
    // would take the wrong one or both.
    diaDe(2, 11, u"segundo"_s);
    VerTot *v = abrir();
    actual(v, 2);
    guion.responder(Dialogos::vbYes);
    v->Borro->click();
    EXPECT_EQ(filas(u"SELECT LINK, DESCR FROM COLUMNA"_s), QStringList{u"1|primero"_s});
    EXPECT_EQ(links(v), QList<qint32>{1});
}

TEST_F(Navegador, UnVisorPorPeriodoQueSeCierraAlBorrarloYAlCerrar)
{
    diaDe(1, 11);
    diaDe(2, 12);
    diaDe(3, 13);
    VerTot *v = abrir();
    actual(v, 1);
    v->MnPlus->trigger();
    ASSERT_EQ(visores.size(), 1);
    EXPECT_EQ(visores[0]->padre, v);
    EXPECT_EQ(visores[0]->total, 16);
    EXPECT_EQ(visores[0]->link, 1);
    EXPECT_TRUE(visores[0]->isVisible());
    EXPECT_EQ(v->Visor(1), visores[0].data());

    // Its period again, with any total kind: nothing, and no operation.
    v->MnOpHor->trigger();
    emit v->Grid->doubleClicked(v->Data->index(0, 0));
    EXPECT_EQ(visores.size(), 1);
    bool r = true;
    v->AcumularEn(false, 2, r);
    EXPECT_FALSE(r);

    actual(v, 2);
    v->MnGrTot->trigger();
    actual(v, 3);
    v->MnHorar->trigger();
    ASSERT_EQ(visores.size(), 3);
    EXPECT_EQ(visores[2]->total, 20);

    // Deleting period 2 closes its viewer.
    actual(v, 2);
    guion.responder(Dialogos::vbYes);
    v->Borro->click();
    // A widget that is deleted on closing is destroyed through the event loop, so pending events
    // must run before the pointer can be expected to be null.
    QApplication::processEvents();
    EXPECT_TRUE(visores[1].isNull());
    EXPECT_EQ(v->Visor(2), nullptr);

    // Closing the browser closes the others.
    v->close();
    QApplication::processEvents();
    EXPECT_TRUE(visores[0].isNull());
    EXPECT_TRUE(visores[2].isNull());
}

TEST_F(Navegador, LaDescripcionEditadaLlegaAlVisor)
{
    diaDe(1, 11, u"antes"_s);
    VerTot *v = abrir();
    const QModelIndex celdaDescr = v->Data->index(0, ModeloPeriodos::cDescr);
    v->Grid->setCurrentIndex(celdaDescr);
    v->Grid->edit(celdaDescr);
    // The line edit exists only while the cell is being edited; the grid creates it as its child,
    // and that is how it is found here.
    auto *editor = v->Grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 50);
    // The text is only in the editor at this point: nothing has closed it or written its contents
    // to the database.
    editor->setText(u"después"_s);
    // Opening the viewer writes the pending edit first.
    v->MnGrTot->trigger();
    ASSERT_EQ(visores.size(), 1);
    EXPECT_EQ(visores[0]->windowTitle(), u"1 después"_s);
    EXPECT_EQ(valor(u"SELECT DESCR FROM COLUMNA WHERE LINK = 1"_s).toString(), u"después"_s);
}

TEST_F(Navegador, UnaDescripcionQueNoSeGuardaAvisaYVuelveALeerLaLista)
{
    diaDe(1, 11, u"antes"_s);
    // The trigger makes any UPDATE of COLUMNA fail. It must be created after diaDe, which itself
    // sets the description with an UPDATE.
    db.Execute(u"CREATE TRIGGER rechazo BEFORE UPDATE ON COLUMNA BEGIN "
               "SELECT RAISE(ABORT, 'rechazado'); END"_s);
    VerTot *v = abrir();
    const QModelIndex i = v->Data->index(0, ModeloPeriodos::cDescr);
    EXPECT_FALSE(v->Data->setData(i, u"después"_s));
    // Runs whatever the failed write left pending before the list is examined. The cell must then
    // show the stored text, and the period must still be the current one.
    QApplication::processEvents();
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(celda(v, 0, ModeloPeriodos::cDescr), u"antes"_s);
    EXPECT_EQ(v->LinkActual(), 1);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(Navegador, LaSumaConfirmadaListaElTipoDelDestino)
{
    diaDe(1, 8);
    diaDe(2, 11);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    VerTot *v = abrir();
    v->ListaTpos->setCurrentIndex(1);
    v->Data->Seleccionar(1);
    v->Data->Seleccionar(2);
    QString fechas;
    // The handler is set before the click because the dialog runs inside it: click() returns only
    // after the handler has accepted or cancelled.
    alAbrirse([&](QDialog *d) {
        auto *c = qobject_cast<ConfirSum *>(d);
        ASSERT_NE(c, nullptr);
        fechas = c->dd->text() + u" - "_s + c->ht->text();
        c->NwDescr->setText(u"fin de semana"_s);
        c->Acepto->click();
    });
    v->SumaCol->click();
    // The sum runs from the start of the earliest period to the end of the latest. The 8th and the
    // 11th give a span of four days although the two in between were not chosen.
    EXPECT_EQ(fechas, u"08/03/24  00:00:00 - 11/03/24  23:59:59"_s);
    // The new period is of kind 5, so the list moves from days to that kind and shows period 3
    // alone. Its total is 2 + 3 = 5.
    EXPECT_EQ(v->ListaTpos->currentIndex(), 5);
    EXPECT_EQ(links(v), QList<qint32>{3});
    EXPECT_EQ(filas(u"SELECT DESCR, stkABLE FROM COLUMNA WHERE LINK = 3"_s),
              QStringList{u"fin de semana|false"_s});
    EXPECT_EQ(filas(u"SELECT CON FROM TOTPLU WHERE LINK = 3"_s), QStringList{u"5"_s});

    // Cancelled: nothing is summed and the list stays.
    v->ListaTpos->setCurrentIndex(1);
    v->Data->Seleccionar(1);
    v->Data->Seleccionar(2);
    alAbrirse([](QDialog *d) { qobject_cast<ConfirSum *>(d)->Cancelo->click(); });
    v->SumaCol->click();
    EXPECT_EQ(v->ListaTpos->currentIndex(), 1);
    // Still 5: cancelling neither added the two days to period 3 again nor changed its total.
    EXPECT_EQ(filas(u"SELECT CON FROM TOTPLU WHERE LINK = 3"_s), QStringList{u"5"_s});
    EXPECT_EQ(v->Data->Seleccion(), (QList<qint32>{1, 2}));
}

TEST_F(Navegador, AcumularDesdeElMenuMarcaLasFilasYLimpiaLaSeleccion)
{
    diaDe(1, 11);
    diaDe(2, 12);
    VerTot *v = abrir();
    v->Data->Seleccionar(1);
    v->Data->Seleccionar(2);
    v->MnAcSem->trigger();
    EXPECT_TRUE(v->Data->Seleccion().isEmpty());
    // The rows show their marks without a rebuild; the week is listed at
    // the next one.
    EXPECT_EQ(celda(v, 0, ModeloPeriodos::cAcum2), u"Sí"_s);
    EXPECT_EQ(celda(v, 1, ModeloPeriodos::cAcum2), u"Sí"_s);
    EXPECT_EQ(links(v).size(), 2);
    // With nothing selected, the current row is taken.
    actual(v, 1);
    v->mnDesSem->trigger();
    EXPECT_EQ(celda(v, 0, ModeloPeriodos::cAcum2), u"No"_s);
    // Only the current row, period 1, lost its mark. Period 2 keeps its own, so undoing does not
    // reach the other days of the week.
    EXPECT_EQ(celda(v, 1, ModeloPeriodos::cAcum2), u"Sí"_s);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Navegador, LaEntradaDelMenuPrincipalAbreElNavegador)
{
    VerTot::Registrar();
    ASSERT_TRUE(EntradasMenu::Registrada(4));
    QWidget duenno;
    EXPECT_TRUE(EntradasMenu::Abrir(4, &duenno));
    ASSERT_NE(VerTot::Existente(), nullptr);
    EXPECT_TRUE(VerTot::Existente()->isVisible());
    EXPECT_EQ(VerTot::Existente()->parentWidget(), &duenno);
    // duenno is the browser's parent and would delete it when the test ends. Deleting it here
    // first removes it from the parent's children, so it is not destroyed twice.
    delete VerTot::Existente();
}

// ---- Members of the automatic processes ---------------------------------------

TEST_F(Navegador, SeleccionarPorTipoYFechasSumaALaSeleccion)
{
    diaDe(1, 11);
    diaDe(2, 12);
    // On the same day as period 1 but of kind 5, so a search for days of kind 1 must pass it over.
    periodo(3, 5, dia(2024, 3, 11, 8), dia(2024, 3, 11, 20));
    diaDe(4, 13);
    VerTot *v = abrir();
    // Without a selection the result holds no value at all, which differs from an empty list.
    EXPECT_FALSE(v->LosSelec().has_value());

    // The day: its end (23:59:59) is not after the end taken to its day's end.
    EXPECT_TRUE(v->Seleccionar(1, dia(2024, 3, 11), dia(2024, 3, 11)));
    EXPECT_EQ(v->Data->Seleccion(), QList<qint32>{1});
    EXPECT_EQ(v->LinkActual(), 1);
    EXPECT_TRUE(v->Seleccionar(1, dia(2024, 3, 12), dia(2024, 3, 12)));
    EXPECT_EQ(v->LosSelec(), (QList<qint32>{1, 2}));
    EXPECT_EQ(v->LinkActual(), 2);
    EXPECT_EQ(v->Grid->selectionModel()->selectedRows().size(), 2);

    EXPECT_TRUE(v->ClrSelec());
    EXPECT_TRUE(v->Seleccionar(1, dia(2024, 3, 12), dia(2024, 3, 13)));
    EXPECT_EQ(v->LosSelec(), (QList<qint32>{2, 4}));

    // Kind 5 compares the end exactly.
    EXPECT_FALSE(v->Seleccionar(5, dia(2024, 3, 11), dia(2024, 3, 11, 19, 59)));
    EXPECT_TRUE(v->Seleccionar(5, dia(2024, 3, 11), dia(2024, 3, 11, 20)));
    EXPECT_EQ(v->LosSelec(), (QList<qint32>{2, 4, 3}));

    // By number: a period not listed is not found and nothing moves.
    qint32 link = 99;
    EXPECT_FALSE(v->SelecHnd(link));
    EXPECT_EQ(v->LosSelec(), (QList<qint32>{2, 4, 3}));
    EXPECT_EQ(v->LinkActual(), 3);
    v->ClrSelec();
    link = 4;
    EXPECT_TRUE(v->SelecHnd(link));
    EXPECT_EQ(v->LosSelec(), QList<qint32>{4});
    EXPECT_EQ(v->LinkActual(), 4);

    // Only the periods listed under the chosen kind are found.
    v->ListaTpos->setCurrentIndex(1);
    // The same call succeeded above with all kinds listed. Now only days are, so period 3 cannot
    // be found even though it is still stored.
    EXPECT_FALSE(v->Seleccionar(5, dia(2024, 3, 11), dia(2024, 3, 11, 20)));
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Navegador, AcumularIntvSegunLaDireccion)
{
    diaDe(1, 11);
    diaDe(2, 12);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    VerTot *v = abrir();
    int semana = 2, direccion = 1;
    // Fails because nothing is selected yet; the same arguments succeed further down once both
    // days are.
    EXPECT_FALSE(v->AcumularIntv(semana, direccion));

    v->Seleccionar(1, dia(2024, 3, 11), dia(2024, 3, 12));
    // Direction 0 reports success without doing anything: no week is created and the selection
    // stays. Direction 1 accumulates and clears the selection, and -1 undoes.
    direccion = 0;
    EXPECT_TRUE(v->AcumularIntv(semana, direccion));
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 2);
    EXPECT_EQ(v->Data->Seleccion().size(), 2);

    direccion = 1;
    EXPECT_TRUE(v->AcumularIntv(semana, direccion));
    EXPECT_TRUE(v->Data->Seleccion().isEmpty());
    // The week is looked up by its kind, so the test does not depend on the number it was given.
    // Its total joins both days: 2 + 3 = 5.
    EXPECT_EQ(filas(u"SELECT T.CON FROM TOTPLU AS T JOIN COLUMNA AS C ON C.LINK = T.LINK "
                    "WHERE C.TIPO = 2"_s),
              QStringList{u"5"_s});

    // Selects the first day alone, so direction -1 clears the mark of period 1 and leaves that of
    // period 2.
    qint32 lunes = 1;
    v->SelecHnd(lunes);
    direccion = -1;
    EXPECT_TRUE(v->AcumularIntv(semana, direccion));
    EXPECT_EQ(filas(u"SELECT LINK, ACUM2 FROM COLUMNA WHERE TIPO = 1 ORDER BY LINK"_s),
              (QStringList{u"1|0"_s, u"2|1"_s}));
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Navegador, CrearIntvaloHaceElPeriodoEnteroYLoLista)
{
    VerTot *v = abrir();
    // The list holds the kind, the start and the end. Kind 2 is a week, and the single day given
    // is widened to the whole of it: Wednesday 13 March 2024 becomes Monday the 11th at 00:00:00
    // to Sunday the 17th at 23:59:59.
    const qint32 link =
        v->CrearIntvalo({2, QDate(2024, 3, 13), QDate(2024, 3, 13)}, u"semana 11"_s);
    EXPECT_EQ(link, 1);
    EXPECT_EQ(filas(u"SELECT TIPO, Fecha1, FechaF, DESCR, stkABLE FROM COLUMNA"_s),
              QStringList{u"2|2024-03-11T00:00:00.000|2024-03-17T23:59:59.000|semana 11|true"_s});
    EXPECT_EQ(links(v), QList<qint32>{1});
    v->ListaTpos->setCurrentIndex(2);
    EXPECT_EQ(links(v), QList<qint32>{1});
    v->ListaTpos->setCurrentIndex(1);
    EXPECT_TRUE(links(v).isEmpty());

    // A text that is not a date and a list without dates both give -1, and the count below shows
    // that neither leaves a half-made period behind.
    EXPECT_EQ(v->CrearIntvalo({2, u"no es fecha"_s, QDate(2024, 3, 13)}, {}), -1);
    EXPECT_EQ(v->CrearIntvalo({2}, {}), -1);
    EXPECT_EQ(valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(), 1);
}

TEST_F(Navegador, BorrarIntvaloBorraPorNumeroYCierraElVisor)
{
    // A day stored with the hours it covered: found by the list, deleted by
    // its number.
    periodo(1, 1, dia(2024, 3, 11, 8), dia(2024, 3, 11, 20));
    diaDe(2, 12);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    VerTot *v = abrir();
    // NoUpdate makes the row current without selecting it, so the viewer opens for the current row
    // alone.
    v->Grid->selectionModel()->setCurrentIndex(v->Data->index(0, 0), QItemSelectionModel::NoUpdate);
    v->MnPlus->trigger();
    ASSERT_EQ(visores.size(), 1);

    // Counts how often the model is rebuilt. The two failed calls, one with dates that match no
    // period and one with a kind that has none, must leave the list untouched.
    QSignalSpy rehechas(v->Data, &QAbstractItemModel::modelReset);
    EXPECT_FALSE(v->BorrarIntvalo(1, dia(2024, 3, 13), dia(2024, 3, 14)));
    EXPECT_FALSE(v->BorrarIntvalo(2, dia(2024, 3, 11), dia(2024, 3, 11)));
    EXPECT_EQ(rehechas.size(), 0);

    EXPECT_TRUE(v->BorrarIntvalo(1, dia(2024, 3, 11), dia(2024, 3, 11)));
    QApplication::processEvents();
    EXPECT_TRUE(visores[0].isNull());
    EXPECT_EQ(filas(u"SELECT LINK FROM COLUMNA"_s), QStringList{u"2"_s});
    EXPECT_EQ(valor(u"SELECT count(*) FROM TOTPLU"_s).toInt(), 0);
    EXPECT_EQ(links(v), QList<qint32>{2});
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Navegador, StockYSumaDeLaSeleccionSinPreguntas)
{
    AlmacenesDePrueba almacenes(db);
    GLOB740::LosAlmacenes = &almacenes;
    diaDe(1, 11);
    diaDe(2, 12);
    // Only period 1 is marked as fit for stock, which makes the run over both periods a mixed one.
    db.Execute(u"UPDATE COLUMNA SET stkABLE = 1 WHERE LINK = 1"_s);
    fila(u"TOTPLU"_s, 1, 1, 10, 2);
    fila(u"TOTPLU"_s, 2, 1, 10, 3);
    VerTot *v = abrir();
    EXPECT_FALSE(v->StockIntv());
    EXPECT_FALSE(v->SumarIntv());

    v->Seleccionar(1, dia(2024, 3, 11), dia(2024, 3, 12));
    // Period 2 is not for stock: skipped, and the result is false.
    EXPECT_FALSE(v->StockIntv());
    EXPECT_EQ(almacenes.llamadas, QStringList{u"1:1"_s});
    // The selection outlives the stock run, and SumarIntv next works on those same two periods.
    EXPECT_EQ(v->LosSelec(), (QList<qint32>{1, 2}));
    EXPECT_TRUE(v->SumarIntv());
    // Periods 1 and 2 were there before, so a link above 2 can only be the new sum: 2 + 3 = 5. It
    // was made without the confirmation that the button asks for.
    EXPECT_EQ(filas(u"SELECT T.CON FROM TOTPLU AS T JOIN COLUMNA AS C ON C.LINK = T.LINK "
                    "WHERE C.LINK > 2"_s),
              QStringList{u"5"_s});
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

} // namespace
