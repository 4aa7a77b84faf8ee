/*
 * Builds the ticket window control by control, fills it from the database and serves its three
 * buttons. Mostrar has to run first: it notes the document number, sizes the grid through
 * AjustarRejilla, reads the lines into cells and labels, and remembers the window that opened this
 * one. Printing afterwards works from the texts on screen, while deleting goes back to the
 * database with the document number. Deleting and closing report to the opener through
 * PadreDetalle, and closing then drops the link.
 */
#include "unticket.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "DibujosEnLinea.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "ModeloCapturas.h"
#include "Nombrados.h"
#include "TrabajoImpresion.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "clsImprimir.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

constexpr int kUnidad = 9; // pixels per width unit of the grid
constexpr int kTipoCierre = 15;
// Widths in units of kUnidad. They add up to 48, so the eight columns take 48 x 9 = 432 pixels. A
// new column needs an entry here and in kTitulos, and the count of 8 used by the grid and its
// loops.
const int kAnchos[8] = {2, 2, 4, 6, 16, 6, 6, 6};
// Text numbers of the column titles; 0 stands for no title and gives an empty header.
const int kTitulos[8] = {0, 10691, 10692, 10693, 10694, 10695, 10696, 10697};

QString dinero(const QVariant &v)
{
    return GLOB740::FormatoPrecio(Utiles::VarNumero(v), GLOB740::ixMonedaNativa);
}

} // namespace

unticket::unticket(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"unticket"_s);
    // The object is destroyed after it closes, so whoever keeps a pointer to it must drop it when
    // QuitarDetalle arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT9116"_s);

    Label5 = Control<QLabel>(this, u"Label5"_s, u"TXT9117"_s);
    lbGrupo = Control<QLabel>(this, u"lbGrupo"_s);
    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT9118"_s);
    lbBal = Control<QLabel>(this, u"lbBal"_s);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT9119"_s);
    lbTicket = Control<QLabel>(this, u"lbTicket"_s);
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT9120"_s);
    lbFecha = Control<QLabel>(this, u"lbFecha"_s);
    Label4 = Control<QLabel>(this, u"Label4"_s, u"TXT9121"_s);
    lbOpe = Control<QLabel>(this, u"lbOpe"_s);
    grd = Control<QTableWidget>(this, u"grd"_s, 1, 8);
    SSPanel1 = Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    using DibujosEnLinea::Boton;
    using DibujosEnLinea::BotonDibujo;
    Imprimo = BotonDibujo(SSPanel1, u"Imprimo"_s, Boton::Imprimir, u"TXT9701"_s, 24);
    Borro = BotonDibujo(SSPanel1, u"Borro"_s, Boton::Borrar, u"TXT4304"_s, 24);
    Salir = BotonDibujo(SSPanel1, u"Salir"_s, Boton::Salir, u"TXT0011"_s, 24);
    Utiles::CancelarConEscape(Salir);
    grd->verticalHeader()->hide();
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionMode(QAbstractItemView::NoSelection);

    // Header labels in two columns, the grid below, the buttons on top.
    const QList<QPair<QLabel *, QLabel *>> cabecera{
        {Label5, lbGrupo}, {Label1, lbBal}, {Label2, lbTicket}, {Label3, lbFecha}, {Label4, lbOpe}};
    // The first three pairs stand at x 8 and the last two at x 250; i % 3 restarts the rows, so
    // the tops are 44, 66, 88 and again 44, 66.
    for (int i = 0; i < cabecera.size(); ++i) {
        const int x = i < 3 ? 8 : 250, y = 44 + (i % 3) * 22;
        cabecera[i].first->setGeometry(x, y, 70, 20);
        cabecera[i].second->setGeometry(x + 72, y, 160, 20);
    }
    // Only the size and the top margin matter here: AjustarRejilla reads the 5 back from Salir and
    // sets the horizontal positions.
    for (QPushButton *b : {Imprimo, Borro, Salir})
        b->setGeometry(0, 5, 34, 30);
    SSPanel1->resize(480, 40);
    grd->move(8, 114);

    connect(Imprimo, &QPushButton::clicked, this, &unticket::Imprimo_Click);
    connect(Borro, &QPushButton::clicked, this, &unticket::Borro_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // Runs last because it works on the finished form, with the controls and their TXT keys in
    // place.
    GLOB740::TraducirForm(this);
}

unticket::~unticket() = default;

// Derives all widths from the columns: the grid from the column sum, the window from the grid, the
// panel from the window. That order matters, since each step reads the size set by the one before.
void unticket::AjustarRejilla()
{
    QFont negrita = grd->horizontalHeader()->font();
    negrita.setBold(true);
    grd->horizontalHeader()->setFont(negrita);
    int ancho = 0;
    for (int c = 0; c < 8; ++c) {
        grd->setHorizontalHeaderItem(
            c, new QTableWidgetItem(kTitulos[c] ? GLOB740::CargaTexto(kTitulos[c]) : QString()));
        grd->setColumnWidth(c, kAnchos[c] * kUnidad);
        ancho += kAnchos[c] * kUnidad;
    }
    // 432 pixels of columns give a grid of 454, and with its left position of 8 and 8 more at the
    // right a window of 470.
    grd->resize(ancho + 22, grd->height());
    resize(grd->x() + grd->width() + 8, height());
    SSPanel1->resize(width(), SSPanel1->height());
    // The buttons are placed from the right edge inwards, each measured from the one just moved,
    // with the top margin reused as the gap.
    const int margen = Salir->y() > 0 ? Salir->y() : 5;
    Salir->move(SSPanel1->width() - Salir->width() - margen, margen);
    Borro->move(Salir->x() - Borro->width() - margen, margen);
    Imprimo->move(Borro->x() - Imprimo->width() - margen, margen);
}

void unticket::ponerCelda(int fila, int columna, const QString &texto)
{
    // The grid takes ownership of the item and deletes the one it replaces, so a cell can be
    // written again freely.
    grd->setItem(fila, columna, new QTableWidgetItem(texto));
}

// Loads the ticket in a single pass over its lines. Ordinary lines fill a grid row, and the
// closing line also fills the header labels, so a document without one leaves those labels and
// m_procesado as they were.
void unticket::Mostrar(qint32 doc, QWidget *f)
{
    m_numDoc = doc;
    AjustarRejilla();
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The lines in line order: the last one is the closing line.
    Recordset rs = db.OpenRecordset(u"select QTKCE.*, PLUSES.NOMPLU from QTKCE left join PLUSES on "
                                    "QTKCE.secc = PLUSES.SECCION and QTKCE.cdPLU = PLUSES.CODPLU "
                                    "where QTKCE.docID = ? order by QTKCE.linea"_s,
                                    {doc});
    // GRUPOS is opened as a table with an index because Seek below looks the group up by its code.
    Recordset grupos = db.OpenRecordset(u"GRUPOS"_s);
    grupos.setIndex(u"CODGPO"_s);
    int fila = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++fila) {
        // The grid is created with one row and grows only when a line needs another.
        if (fila >= grd->rowCount())
            grd->setRowCount(fila + 1);
        const int tipo = Utiles::VarEntero(rs[u"tipoT"]);
        const QDateTime cuando = ModeloCapturas::Momento(rs[u"fecha"].Value());
        const QString hora = cuando.isValid() ? cuando.toString(u"hh:mm"_s) : QString();
        // The closing line carries the data of the whole ticket. m_procesado, taken from its
        // tagID, later chooses the question Borro_Click asks.
        if (tipo == kTipoCierre) {
            m_procesado = Utiles::VarEntero(rs[u"tagID"]);
            lbFecha->setText(cuando.isValid() ? cuando.toString(u"dd/MM/yyyy"_s) : QString());
            lbBal->setText(Utiles::PadCeros(Utiles::VarEntero(rs[u"balan"]), 2));
            lbTicket->setText(Utiles::PadCeros(rs[u"numTK"].toLongLong(), 4));
            const int grupo = Utiles::VarEntero(rs[u"grupo"]);
            grupos.Seek(u"=", grupo);
            // With an unknown group neither the group label nor the operator label is set, because
            // the operator's name is looked up through the group.
            if (!grupos.NoMatch()) {
                lbGrupo->setText(Utiles::PadCeros(grupo, 4) + u"  "_s +
                                 Utiles::VarTexto(grupos[u"NOMGPO"]));
                Grupo g;
                g.LetValues(grupos);
                g.AbreOperadores();
                const int opera = Utiles::VarEntero(rs[u"opera"]);
                lbOpe->setText(Utiles::PadCeros(opera, 2) + u"  "_s + g.Operador(opera));
                g.CierraOperadores();
            }
            ponerCelda(fila, 2, hora);
            ponerCelda(fila, 7, dinero(rs[u"impor"].Value()));
            // A background needs an item to hold it, so missing cells get an empty one first;
            // those already written keep their text. Column 0 is left out of the yellow band.
            for (int c = 1; c < 8; ++c) {
                if (!grd->item(fila, c))
                    ponerCelda(fila, c, QString());
                grd->item(fila, c)->setBackground(QColor(255, 255, 0));
            }
            QFont negrita = grd->item(fila, 7)->font();
            negrita.setBold(true);
            grd->item(fila, 7)->setFont(negrita);
            // The closing line has no quantity, unit price or PLU to show, so it skips the
            // ordinary cells; the loop's own step still advances the row.
            continue;
        }
        const qint32 canti = rs[u"canti"].toInt();
        const QString precio = dinero(rs[u"preci"].Value());
        QString cantidad, pvp;
        // The line type decides the unit. Types 1 to 4 hold the quantity in thousandths, so 1250
        // is shown as 1.250, priced per kg or per 100 g; types 5 to 7 hold whole units. Any other
        // type leaves quantity and unit price blank.
        switch (tipo) {
        case 1:
        case 3:
            cantidad = Conversiones::Format(canti / 1000.0, u"#0.000"_s);
            pvp = precio + u"/kg"_s;
            break;
        case 2:
        case 4:
            cantidad = Conversiones::Format(canti / 1000.0, u"#0.000"_s);
            pvp = precio + u"/100g"_s;
            break;
        case 5:
        case 6:
        case 7:
            cantidad = Conversiones::Format(canti, u"#,##0"_s);
            pvp = precio + u"/u"_s;
            break;
        default:
            break;
        }
        ponerCelda(fila, 0, Utiles::PadCeros(Utiles::VarEntero(rs[u"linea"]), 2));
        ponerCelda(fila, 1, Utiles::PadCeros(tipo, 2));
        ponerCelda(fila, 2, hora);
        ponerCelda(fila, 3, Utiles::PadCeros(rs[u"cdPLU"].toLongLong(), 7));
        // The left join keeps a line whose PLU is not in PLUSES; its name is then Null.
        ponerCelda(fila, 4, Utiles::VarTexto(rs[u"NOMPLU"]));
        ponerCelda(fila, 5, cantidad);
        ponerCelda(fila, 6, pvp);
        ponerCelda(fila, 7, dinero(rs[u"impor"].Value()));
    }
    rs.Close();
    grupos.Close();
    db.Close();

    // Up to 13 rows (the header's included) are shown whole; more scroll in 12.
    int filas = fila + 1;
    // Twelve lines and the header make 13 and fit whole; thirteen lines make 14, so the height
    // drops to 12 and the grid scrolls.
    if (filas > 13)
        filas = 12;
    const int alto = grd->horizontalHeader()->sizeHint().height();
    // Rows take the header's height, which is what lets the grid's height be computed as a plain
    // multiple of it.
    for (int r = 0; r < grd->rowCount(); ++r)
        grd->setRowHeight(r, alto);
    grd->resize(grd->width(), alto * filas + 6);
    resize(width(), grd->y() + grd->height() + 32);

    m_padre = f;
    Utiles::MostrarSobre(this, f);
}

// Prints what the window shows, without reading the database: mask 0 once for the header, mask 1
// for each line and mask 2 for the total. Choosing no printer ends it with nothing printed.
void unticket::Imprimo_Click()
{
    std::unique_ptr<ImpresoraMascaras> imp = TrabajoImpresion::Elegir(windowTitle());
    if (!imp)
        return;
    // A cell never written has no item, and is printed as an empty text.
    const auto texto = [this](int fila, int columna) {
        const QTableWidgetItem *i = grd->item(fila, columna);
        return i ? i->text() : QString();
    };
    {
        // The inner block destroys prn before EndDoc closes the job it writes to.
        clsImprimir prn(*imp);
        prn.CargaMascaras(u"TKONLINE.TXT"_s);
        prn.InicioDatos();
        prn.PonerDato(u"@GRUPO"_s, lbGrupo->text());
        prn.PonerDato(u"@BALANZA"_s, lbBal->text());
        prn.PonerDato(u"@FECHA"_s, lbFecha->text());
        prn.PonerDato(u"@TICKET"_s, lbTicket->text());
        prn.PonerDato(u"@OPERADOR"_s, lbOpe->text());
        prn.Imprimir(0);
        // The last row is taken to be the closing line, so it stays out of the loop and supplies
        // the total.
        const int ultima = grd->rowCount() - 1;
        for (int f = 0; f < ultima; ++f) {
            prn.InicioDatos();
            prn.PonerDato(u"@HORA"_s, texto(f, 2));
            prn.PonerDato(u"@CÓDIGO"_s, texto(f, 3));
            prn.PonerDato(u"@ARTÍCULO"_s, texto(f, 4));
            prn.PonerDato(u"@GR/UNID"_s, texto(f, 5));
            prn.PonerDato(u"@PRECIO"_s, texto(f, 6));
            prn.PonerDato(u"@IMPORTE"_s, texto(f, 7));
            prn.Imprimir(1);
        }
        prn.InicioDatos();
        prn.PonerDato(u"@HORA"_s, texto(ultima, 2));
        prn.PonerDato(u"@TOTAL"_s, texto(ultima, 7));
        prn.Imprimir(2);
    }
    imp->EndDoc();
}

// Deletes the ticket's rows after a confirmation whose text depends on m_procesado; any answer but
// OK leaves everything as it was.
void unticket::Borro_Click()
{
    const int texto = m_procesado == 0 ? 10902 : 10904;
    if (Dialogos::MsgBox(GLOB740::CargaTexto(texto),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation,
                         windowTitle()) != Dialogos::vbOK)
        return;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"delete from Transacs where docID = ?"_s, {m_numDoc});
    db.Close();
    // The opener is told before close(), because closeEvent clears m_padre. The cast gives null
    // when the opener is gone or is no PadreDetalle, and the call is skipped.
    if (auto *p = dynamic_cast<PadreDetalle *>(m_padre.data()))
        p->Refresco();
    close();
}

void unticket::closeEvent(QCloseEvent *e)
{
    if (m_padre) {
        m_padre->activateWindow();
        if (auto *p = dynamic_cast<PadreDetalle *>(m_padre.data()))
            p->QuitarDetalle(m_numDoc);
        // Cleared so that a further close event does not report the same ticket twice.
        m_padre = nullptr;
    }
    e->accept();
}
