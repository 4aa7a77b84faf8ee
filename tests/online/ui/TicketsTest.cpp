// The closed tickets: the detail window, the viewer (filter, delete,
// detail windows) and the printed summary, on a recording printer and in
// PDF.

#include "BaseVisores.h"
#include "ConLocale.h"
#include "Cp1252.h"
#include "Glob740Textos.h"
#include "ImpresoraGrabadora.h"
#include "ModeloCapturas.h"
#include "TextoPDF.h"
#include "TrabajoImpresion.h"
#include "Utiles.h"
#include "VisoresCaptura.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// A recording printer whose record outlives the job.
class Grabadora : public ImpresoraGrabadora
{
public:
    // The reference is kept, not a copy of the list, so the destination must outlive the printer;
    // the tests pass the fixture's impreso.
    explicit Grabadora(QStringList &destino)
        : m_destino(destino)
    {}
    // The copy is made in this destructor body because hechos, a base member, still exists there.
    // It assigns and does not append, so each finished job replaces the record of the one before.
    ~Grabadora() override { m_destino = hechos; }

private:
    QStringList &m_destino;
};

class Tickets : public BaseVisores
{
public:
    void SetUp() override
    {
        // The base goes first because carpeta is used two lines below. The working directory is
        // saved before it changes, so that TearDown can put it back.
        BaseVisores::SetUp();
        m_antes = QDir::currentPath();
        QDir::setCurrent(carpeta.ruta());
        // The factory ignores its argument and hands every job a recorder that writes to impreso.
        // The lambda holds this fixture's pointer, so it must not stay installed after the test.
        TrabajoImpresion::Fabrica = [this](const QString &) {
            return std::make_unique<Grabadora>(impreso);
        };
    }
    void TearDown() override
    {
        // Both the factory and the current directory are process-wide, so they are put back here;
        // otherwise the next test would inherit a lambda pointing at a dead fixture.
        TrabajoImpresion::Fabrica = nullptr;
        QDir::setCurrent(m_antes);
        BaseVisores::TearDown();
    }

    // A line of Transacs.
    void linea(int doc,
               int n,
               int grupo,
               int opera,
               int tipo,
               int plu,
               int canti,
               int preci,
               int impor,
               const QDateTime &fecha = kAhora,
               int tag = 0,
               int numTK = 9)
    {
        // The scale (balan) is the literal 1, so there are twelve bound values for thirteen
        // columns. The list follows the column order, not the parameter order: tag and numTK come
        // last in the signature only to have defaults.
        db.Execute(
            u"INSERT INTO Transacs (docID, linea, tagID, grupo, balan, numTK, opera, fecha, "
            "tipoT, cdPLU, canti, preci, impor) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {doc, n, tag, grupo, numTK, opera, fecha, tipo, plu, canti, preci, impor});
    }
    // A ticket of items of type 1 and its closing line with the total.
    void ticket(int doc, int items, const QDateTime &fecha = kAhora, int tag = 0, int grupo = 12)
    {
        // Each item is 500 at a price of 1250 with an amount of 625, so totals are easy to derive:
        // three items make 1875, shown as 18,75.
        for (int i = 1; i <= items; ++i)
            linea(doc, i, grupo, 3, 1, 100, 500, 1250, 625, fecha, tag);
        // The closing line has type 15, carries the item count in canti and the sum in impor, and
        // passes doc as ticket number. The item lines keep the default 9, so a ticket shown as
        // 0001 took its number from this line.
        linea(doc, items + 1, grupo, 3, 15, 0, items, 0, 625 * items, fecha, tag, doc);
    }
    void mascaras(const QString &nombre, const QString &texto)
    {
        // The text is stored as Windows-1252 bytes, which matters for accented keywords such as
        // @CÓDIGO.
        carpeta.escribir(nombre, Cp1252::aBytes(texto));
    }
    QStringList docs(VerTkCerr &v)
    {
        // The identifiers come out in the order of the viewer's rows, so comparing the list checks
        // both the filter and the sorting.
        QStringList r;
        for (int f = 0; f < v.dbTr->rowCount(); ++f)
            r << v.dbTr->Texto(f, u"docID"_s);
        return r;
    }
    static QString celda(unticket &w, int fila, int columna)
    {
        // A cell without an item gives an empty string, so an expected QString() accepts a missing
        // cell as well as a blank one.
        const QTableWidgetItem *i = w.grd->item(fila, columna);
        return i ? i->text() : QString();
    }

    QStringList impreso;

private:
    QString m_antes;
};

// ---- Detail ---------------------------------------------------------------------

TEST_F(Tickets, DetalleFilasFormatosYCabecera)
{
    ConLocale es(kEspana);
    grupo(12, u"TIENDA"_s, 1);
    plu(100, u"PAN"_s);
    // The four lines cover one format each: type 2 shows 250 as 0,250 with a price per 100 g, type
    // 5 shows a plain count and a price per unit, and type 9 leaves both blank and keeps its
    // amount. The closing total is 313 + 450 + 99 = 862.
    linea(1, 1, 12, 3, 2, 100, 250, 1250, 313);
    linea(1, 2, 12, 3, 5, 200, 3, 150, 450);
    linea(1, 3, 12, 3, 9, 300, 7, 99, 99);
    linea(1, 4, 12, 3, 15, 0, 3, 0, 862, kAhora, 0, 42);
    auto *w = new unticket;
    w->Mostrar(1, nullptr);
    ASSERT_EQ(w->grd->rowCount(), 4); // with the header, 5 rows
    const int alto = w->grd->horizontalHeader()->sizeHint().height();
    EXPECT_EQ(w->grd->height(), 5 * alto + 6);
    EXPECT_EQ(celda(*w, 0, 0), u"01"_s);
    EXPECT_EQ(celda(*w, 0, 4), u"PAN"_s);
    EXPECT_EQ(celda(*w, 0, 5), u"0,250"_s);
    EXPECT_EQ(celda(*w, 0, 6), u"12,50/100g"_s);
    EXPECT_EQ(celda(*w, 1, 4), QString()); // not in PLUSES
    EXPECT_EQ(celda(*w, 1, 5), u"3"_s);
    EXPECT_EQ(celda(*w, 1, 6), u"1,50/u"_s);
    EXPECT_EQ(celda(*w, 2, 5), QString());
    EXPECT_EQ(celda(*w, 2, 6), QString());
    EXPECT_EQ(celda(*w, 2, 7), u"0,99"_s);
    EXPECT_EQ(celda(*w, 3, 0), QString());
    EXPECT_EQ(celda(*w, 3, 2), u"10:30"_s);
    EXPECT_EQ(celda(*w, 3, 7), u"8,62"_s);
    EXPECT_TRUE(w->grd->item(3, 7)->font().bold());
    EXPECT_EQ(w->grd->item(3, 1)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(w->lbGrupo->text(), u"0012  TIENDA"_s);
    EXPECT_EQ(w->lbOpe->text(), u"03  MARTA"_s);
    EXPECT_EQ(w->lbTicket->text(), u"0042"_s);
    EXPECT_EQ(w->lbFecha->text(), u"15/03/2024"_s);
    w->close();
}

TEST_F(Tickets, DetalleLargoBorradoYSinGrupo)
{
    grupo(12, u"TIENDA"_s, 1);
    ticket(1, 11);                       // 12 lines: 13 rows shown whole
    ticket(2, 12);                       // 13 lines: 12 rows and a scroll bar
    linea(3, 1, 77, 25, 15, 0, 0, 0, 0); // a group gone, operator 25
    // The header height is measured on a throwaway table, because the expected heights are
    // multiples of it and depend on the style and font in use.
    const int alto = [] {
        QTableWidget t(1, 1);
        return t.horizontalHeader()->sizeHint().height();
    }();
    for (const auto &[doc, filas] : {std::pair{1, 13}, std::pair{2, 12}}) {
        auto *w = new unticket;
        w->Mostrar(doc, nullptr);
        EXPECT_EQ(w->grd->height(), filas * alto + 6) << doc;
        w->close();
    }
    // With no row for group 77 both the group and the operator labels stay empty, while the scale
    // is still shown. Ticket 4 below has the same operator 25 but an existing group, and there the
    // number does appear.
    auto *w = new unticket;
    w->Mostrar(3, nullptr);
    EXPECT_EQ(w->lbGrupo->text(), QString());
    EXPECT_EQ(w->lbOpe->text(), QString());
    EXPECT_EQ(w->lbBal->text(), u"01"_s);
    w->close();
    auto *vacio = new unticket;
    // A document with no lines still leaves one row in the grid, with a blank amount.
    vacio->Mostrar(999, nullptr);
    EXPECT_EQ(vacio->grd->rowCount(), 1);
    EXPECT_EQ(celda(*vacio, 0, 7), QString());
    vacio->close();

    grupo(13, u"OTRO"_s, 1);
    db.Execute(u"UPDATE GRUPOS SET NOMGPO = 'X' WHERE CODGPO = 13"_s);
    linea(4, 1, 13, 25, 15, 0, 0, 0, 0);
    auto *ope = new unticket;
    ope->Mostrar(4, nullptr);
    EXPECT_EQ(ope->lbOpe->text(), u"25  "_s); // beyond the 20 slots: no name
    ope->close();
}

TEST_F(Tickets, DetalleImprimeYBorra)
{
    ConLocale es(kEspana);
    grupo(12, u"TIENDA"_s, 1);
    ticket(1, 3);
    ticket(2, 1);
    // Rows of asterisks split the mask into heading, item line and total; the middle part is
    // printed once for each item.
    mascaras(u"TKONLINE.TXT"_s,
             u"C @TICKET @OPERADOR\r\n**********\r\nL @CÓDIGO\r\n**********\r\nT @TOTAL\r\n"_s);
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    // Both tickets have the same date, so the row of ticket 1 is looked up and not assumed.
    v->grd->setCurrentIndex(v->dbTr->index(docs(*v).indexOf(u"000001"_s), 0));
    v->Detalle_Click();
    ASSERT_TRUE(v->Detalles().contains(u"000001"_s));
    unticket *w = v->Detalles().value(u"000001"_s);

    // Each answer is set before the click that raises the question. Cancelling must leave impreso
    // empty, that is, no job was recorded.
    guion.responder(Dialogos::vbCancel);
    w->Imprimo_Click();
    EXPECT_TRUE(impreso.isEmpty());
    guion.responder(Dialogos::vbOK);
    w->Imprimo_Click();
    EXPECT_EQ(impreso,
              (QStringList{u"0,0:C 0001 03  MARTA$"_s,
                           u"0,5:L 0000100$"_s,
                           u"0,10:L 0000100$"_s,
                           u"0,15:L 0000100$"_s,
                           u"0,20:T 18,75$"_s,
                           u"EndDoc"_s}));

    // Cancelling keeps all four rows of the ticket: three items and the closing line.
    guion.responder(Dialogos::vbCancel);
    w->Borro_Click();
    EXPECT_EQ(filas(u"SELECT docID FROM Transacs WHERE docID = 1"_s).size(), 4);
    guion.responder(Dialogos::vbOK);
    // Accepting deletes the whole document, refreshes the viewer's list and takes the window out
    // of Detalles, so w is not used after this call.
    w->Borro_Click();
    EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(10902));
    EXPECT_TRUE(filas(u"SELECT docID FROM Transacs WHERE docID = 1"_s).isEmpty());
    EXPECT_EQ(docs(*v), QStringList{u"000002"_s});
    EXPECT_TRUE(v->Detalles().isEmpty());
}

// ---- Viewer -----------------------------------------------------------------------

TEST_F(Tickets, BorrarSinSeleccionPreguntaPorEstados)
{
    grupo(12, u"TIENDA"_s, 1);
    ticket(1, 2);
    ticket(2, 1, kAhora.addSecs(60));
    // This ticket has tag 4 and the other two have tag 0. The question below must therefore say 2,
    // although three tickets are listed.
    ticket(3, 1, kAhora.addSecs(120), 4);
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    EXPECT_EQ(docs(*v), (QStringList{u"000003"_s, u"000002"_s, u"000001"_s}));

    guion.responder(Dialogos::vbCancel);
    v->Borrar_Click();
    // With nothing selected the deletion covers the whole list, so accepting it below also removes
    // ticket 3 with its tag 4.
    EXPECT_FALSE(v->grd->selectionModel()->hasSelection());
    QString dos = GLOB740::CargaTexto(10903);
    // Reemplaza changes its last argument in place, putting the count where the text has a #.
    Utiles::Reemplaza(u"#"_s, u"2"_s, dos);
    EXPECT_EQ(guion.preguntas().last().texto, dos + u"\n"_s + GLOB740::CargaTexto(10904));
    EXPECT_EQ(docs(*v).size(), 3);

    guion.responder(Dialogos::vbOK);
    v->Borrar_Click();
    EXPECT_TRUE(docs(*v).isEmpty());
    EXPECT_TRUE(filas(u"SELECT docID FROM Transacs"_s).isEmpty());
}

TEST_F(Tickets, BorrarSoloLosElegidosAunqueLlegueOtro)
{
    grupo(12, u"TIENDA"_s, 1);
    for (int d = 1; d <= 5; ++d)
        ticket(d, 1, kAhora.addSecs(60 * d));
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    // Rows 1 and 3: tickets 4 and 2.
    auto *sel = v->grd->selectionModel();
    // Select without Clear adds to the selection, so the second call keeps the first row chosen.
    sel->select(v->dbTr->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(v->dbTr->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // While the question is open a capture closes ticket 6, which comes
    // first in the list.
    Dialogos::instalarGuion([&](const Dialogos::Peticion &) {
        // Ticket 6 takes row 0 and pushes the others down while the question is open. Rows 1 and 3
        // then hold tickets 5 and 3, so a deletion that read the row numbers after the answer
        // would remove the wrong ones.
        ticket(6, 1, kAhora.addSecs(600));
        VisoresCaptura::RefrescarCerrados();
        return Dialogos::Contestacion{Dialogos::vbOK, {}};
    });
    v->Borrar_Click();
    // The script captures the running test, so it is removed before the test ends.
    Dialogos::instalarGuion({});
    EXPECT_EQ(docs(*v), (QStringList{u"000006"_s, u"000005"_s, u"000003"_s, u"000001"_s}));
}

TEST_F(Tickets, FiltroDeUnDiaYDePendientes)
{
    grupo(12, u"TIENDA"_s, 1);
    const QDate dia(2024, 3, 14);
    // Tickets 1 and 2 sit on the first and last second of the day and must be listed; 3 and 4 lie
    // one second outside it on either side. Ticket 5 is inside the day but has tag 1, for the
    // second half of the test.
    ticket(1, 1, QDateTime(dia, QTime(0, 0)));
    ticket(2, 1, QDateTime(dia, QTime(23, 59, 59)));
    ticket(3, 1, QDateTime(dia.addDays(1), QTime(0, 0)));
    ticket(4, 1, QDateTime(dia.addDays(-1), QTime(23, 59, 59)));
    ticket(5, 1, QDateTime(dia, QTime(12, 0)), 1);
    VerTkCerr *v = VerTkCerr::Instancia();
    // The dates are set before Mostrar so that the first load already applies them. Equal dates
    // mean that one whole day, both ends included.
    v->FiltroDesde = dia;
    v->FiltroHasta = dia;
    v->Mostrar(nullptr);
    EXPECT_EQ(docs(*v), (QStringList{u"000002"_s, u"000005"_s, u"000001"_s}));
    EXPECT_EQ(v->lbFecha1->text(), u"14/03/2024"_s);
    const int e = v->dbTr->Columna(u"tagID"_s);
    EXPECT_FALSE(v->grd->isColumnHidden(e));

    v->FiltroFase = 0;
    // The viewer is already open, so the new phase takes effect through Refresco. Ticket 5 drops
    // out, and the tagID column is hidden now that a single phase is listed.
    v->Refresco();
    EXPECT_EQ(docs(*v), (QStringList{u"000002"_s, u"000001"_s}));
    EXPECT_TRUE(v->grd->isColumnHidden(e));
    EXPECT_EQ(v->lbFase->text(), u"Pendientes de procesar"_s);
    EXPECT_EQ(v->lbGrupo->text(), u"(Todos)"_s);
}

TEST_F(Tickets, DetalleDosVecesUnaVentana)
{
    grupo(12, u"TIENDA"_s, 1);
    ticket(1, 1);
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    v->Detalle_Click();
    v->Detalle_Click();
    EXPECT_EQ(v->Detalles().size(), 1);
    // Counting child windows as well as the Detalles entries shows that the second click did not
    // create a window left out of the map.
    EXPECT_EQ(v->findChildren<unticket *>().size(), 1);
    v->QuitarDetalle(12345); // unknown: no error
    v->Detalles().value(u"000001"_s)->close();
    EXPECT_TRUE(v->Detalles().isEmpty());
}

// ---- Summary ------------------------------------------------------------------------

struct CasoResumen
{
    // It becomes the suffix of the test name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char *nombre;
    int tickets;
    QStringList esperado;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const CasoResumen &c, std::ostream *os)
{
    *os << c.nombre;
}

// Tickets already derives from the GoogleTest base class, so only the parameter interface is
// added.
class Resumen : public Tickets, public ::testing::WithParamInterface<CasoResumen>
{
};

TEST_P(Resumen, PaginasYTotal)
{
    ConLocale es(kEspana);
    grupo(12, u"TIENDA"_s, 1);
    // Each ticket is a minute older than the one before, so newest first lists them as 1, 2, 3.
    // Even the 39th, at 09:51, stays on the same day.
    for (int d = 1; d <= GetParam().tickets; ++d)
        ticket(d, 1, kAhora.addSecs(-60 * d));
    // The four parts are page heading, ticket row, total and page foot. The expected lists show
    // the foot only before a page change, not after the total.
    mascaras(u"RESONLINE.TXT"_s,
             u"H@PAG @FASE\r\n**********\r\nR@FECHA|@TICKET\r\n**********\r\nT@TOTAL\r\n"
             "**********\r\nF\r\n"_s);
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    guion.responder(Dialogos::vbOK);
    v->Imprimir_Click();
    // Only the kinds of line, the first row of a page and the end.
    QStringList resumen;
    for (QString h : impreso) {
        // Drops the position before the first colon. NewPage and EndDoc have none: indexOf gives
        // -1, mid starts at 0 and the entry stays whole.
        h = h.mid(h.indexOf(u':') + 1);
        // Only a row that starts with the date is kept, and the expected lists have one per page:
        // ticket 1 on the first, ticket 39 on the second.
        if (h.startsWith(u'R') && !h.startsWith(u"R15/03/2024"_s))
            continue;
        resumen << h;
    }
    EXPECT_EQ(resumen, GetParam().esperado);
}

// The cases stand on the edge of a page: 38 tickets fit and the 39th opens page 2. Totals are 6,25
// per ticket, so 38 give 237,50 and 39 give 243,75. With no tickets only the total is printed,
// without a heading.
INSTANTIATE_TEST_SUITE_P(
    Casos,
    Resumen,
    ::testing::Values(CasoResumen{"Ninguno", 0, {u"T0,00$"_s, u"EndDoc"_s}},
                      CasoResumen{
                          "UnaPagina",
                          38,
                          {u"H1 (Todos)$"_s, u"R15/03/2024|0001$"_s, u"T237,50$"_s, u"EndDoc"_s}},
                      CasoResumen{"DosPaginas",
                                  39,
                                  {u"H1 (Todos)$"_s,
                                   u"R15/03/2024|0001$"_s,
                                   u"F$"_s,
                                   u"NewPage"_s,
                                   u"H2 (Todos)$"_s,
                                   u"R15/03/2024|0039$"_s,
                                   u"T243,75$"_s,
                                   u"EndDoc"_s}}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Tickets, ResumenEnPDFYCancelado)
{
    grupo(12, u"TIENDA"_s, 1);
    ticket(7, 2);
    mascaras(u"RESONLINE.TXT"_s,
             u"[,20,20,Arial,12,N]Resumen @PAG\r\n**********\r\n[POS,20,+10]\r\nTicket @TICKET "
             "@IMPORTE\r\n**********\r\nTotal @TOTAL\r\n"_s);
    // Removes the recorder that SetUp installed, so that the job writes a real PDF.
    TrabajoImpresion::Fabrica = nullptr;
    VerTkCerr *v = VerTkCerr::Instancia();
    v->Mostrar(nullptr);
    const QString pdf = carpeta.ruta(u"resumen.pdf"_s);
    guion.responder(Dialogos::vbCancel);
    v->Imprimir_Click();
    EXPECT_FALSE(QFile::exists(pdf));
    // The second argument is the file path the dialog returns along with OK. The same path was
    // checked after the cancelled attempt, so the file read below comes from this one.
    guion.responder(Dialogos::vbOK, pdf);
    v->Imprimir_Click();
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains(u"Resumen 1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Ticket 0007"_s)) << texto.toStdString();
}

} // namespace
