/*
 * Shows and prints the totals of kinds 16 to 20 and registers the function that makes the viewer
 * for a given kind. IntvHandle, also reached through ListaMis_Click, stores kind and period and
 * loads the view through CargarVista. For kind 16 two boxes limit the codes: eventFilter watches
 * their focus and the Enter key, and rangoPerdido rewrites the text and reloads if the range was
 * edited. m_rangoCambiado ties these steps together, set by typing and cleared once the view has
 * loaded.
 */
#include "VerCols.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Literal.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Totales.h"
#include "UtilesVentana.h"
#include "V_ColOpH.h"
#include "VerTot.h"
#include "db/DBEngine.h"
#include "ivasDep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

struct InformeTipo
{
    int tipo;
    const char16_t *plantilla;
    int desplazamiento; // from the report text base
};

// Added to the base 211, the offsets give 216 for kind 16, 212 for 17, 214 for 18, 211 for 19 and
// 213 for 20. The gap at offset 4 is 215, the Tag that V_ColOpH uses.
constexpr InformeTipo kInformes[] = {
    {16, u"TTPLU.RPT", 5},
    {17, u"TTGRT.RPT", 1},
    {18, u"TTOPE.RPT", 3},
    {19, u"TTDEP.RPT", 0},
    {20, u"TTHOR.RPT", 2},
};

QString formatoCodigo(int tipo)
{
    // Kind 16 has seven digits, as many as the range boxes accept.
    switch (tipo) {
    case 16:
        return u"0000000"_s;
    case 17:
    case 18:
        return u"0000"_s;
    default:
        return u"00"_s;
    }
}

} // namespace

void VerCols::Registrar()
{
    // A kind outside 16 to 21 gives null. The viewers delete themselves on closing, so a pointer
    // obtained here must not be used after that.
    VerTot::RegistrarVisores([](int TipoTotal, QWidget *Duenno) -> VisorPeriodo * {
        VisorTotales *v = nullptr;
        if (TipoTotal == 21)
            v = new V_ColOpH(Duenno);
        else if (TipoTotal >= 16 && TipoTotal <= 20)
            v = new VerCols(Duenno);
        // A viewer the user closes goes.
        if (v)
            v->setAttribute(Qt::WA_DeleteOnClose);
        return v;
    });
}

VerCols::VerCols(QWidget *parent)
    : VisorTotales(u"VerCols"_s, u"visible:E,F,I"_s, parent)
{
    Label1->setText(u"TXT8201"_s);
    Label3->setText(u"TXT8202"_s);
    AllSec->setText(u"TXT8207"_s);
    AllGrp->setText(u"TXT8206"_s);
    Label5 = Nombrados::Control<QLabel>(panel, u"Label5"_s, u"TXT8203"_s);
    ListaMis = Nombrados::Control<QComboBox>(panel, u"ListaMis"_s);
    Shape = Nombrados::Control<QFrame>(panel, u"Shape"_s);
    Shape->setFrameShape(QFrame::Box);
    lbdesde = Nombrados::Control<QLabel>(Shape, u"lbdesde"_s, u"TXT8204"_s);
    desde = Nombrados::Control<QLineEdit>(Shape, u"desde"_s);
    lbhasta = Nombrados::Control<QLabel>(Shape, u"lbhasta"_s, u"TXT8205"_s);
    hasta = Nombrados::Control<QLineEdit>(Shape, u"hasta"_s);
    for (QLineEdit *c : {desde, hasta}) {
        c->setMaxLength(7);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(u"00000000"_s) + 10);
        c->installEventFilter(this);
        // textEdited fires for typing but not for setText or clear, so the rewriting in
        // rangoPerdido does not count as a change.
        connect(c, &QLineEdit::textEdited, this, [this] { m_rangoCambiado = true; });
    }
    lbdesde->setBuddy(desde);
    lbhasta->setBuddy(hasta);
    auto *lr = new QHBoxLayout(Shape);
    lr->setContentsMargins(4, 2, 4, 2);
    lr->addWidget(lbdesde);
    lr->addWidget(desde);
    lr->addWidget(lbhasta);
    lr->addWidget(hasta);
    FilaPropia->addWidget(Label5);
    FilaPropia->addWidget(ListaMis);
    FilaPropia->addWidget(Shape);
    FilaPropia->addStretch(1);
    Shape->hide();
    rep.Tag = u"211"_s;

    Cargar();
    // CargarVista and ListaMis_Click take the index as the kind minus PrimerRx. Leaving out 21
    // keeps that true only as long as no kind after it is listed.
    for (int k = GLOB740::PrimerRx; k <= GLOB740::UltimoRx; ++k)
        if (k != 21)
            ListaMis->addItem(LITERAL::NombreTotal(k));
    connect(ListaMis, &QComboBox::activated, this, &VerCols::ListaMis_Click);
    // Kept apart because Imprimir overwrites rep.Tag with base plus offset; adding to the Tag
    // itself would make the number grow with each print.
    m_baseTextos = rep.Tag.toInt();
}

void VerCols::IntvHandle(int TipoTotal, qint32 Link)
{
    m_link = Link;
    m_tipo = TipoTotal;
    Shape->setVisible(m_tipo == 16);
    CargarVista();
}

void VerCols::CargarVista()
{
    // Without a kind nothing is loaded, and the list and m_rangoCambiado stay as they are.
    if (m_tipo == 0)
        return;
    GESTTOT::FiltroVista f = FiltroBase(m_tipo);
    if (m_tipo == 16 && DbGrp->HayFila()) {
        f.Desde = GESTTOT::ValorRango(desde->text());
        f.Hasta = GESTTOT::ValorRango(hasta->text());
    }
    const QString moneda = GLOB740::MascaraMoneda(Moneda());
    // Kind 20 takes heading 10355 instead of 10354 and clears the flag of the 10356 column; kind
    // 17 clears the flag of the code column.
    const QList<Columna> columnas = {
        {GLOB740::CargaTexto(10352), u"000"_s, 400, AllSec->isChecked()},
        {GLOB740::CargaTexto(10353), u"0000"_s, 540, AllGrp->isChecked()},
        {GLOB740::CargaTexto(m_tipo == 20 ? 10355 : 10354),
         formatoCodigo(m_tipo),
         700,
         m_tipo != 17},
        {GLOB740::CargaTexto(10356), QString(), 2100, m_tipo != 20},
        {GLOB740::CargaTexto(10357), QString(), 600, true},
        {GLOB740::CargaTexto(10358), u"#,##0.000"_s, 1100, true},
        {GLOB740::CargaTexto(10359), moneda, 1100, true},
        {GLOB740::CargaTexto(10360), moneda, 900, true},
    };
    MostrarVista(f, columnas);
    {
        // The kind may have come from IntvHandle and not from the list, so the list is brought
        // into line, with its signals held back meanwhile.
        const QSignalBlocker b(ListaMis);
        ListaMis->setCurrentIndex(m_tipo - GLOB740::PrimerRx);
    }
    m_rangoCambiado = false;
}

void VerCols::ListaMis_Click()
{
    const int tipo = GLOB740::PrimerRx + ListaMis->currentIndex();
    // Choosing the kind already shown keeps both the range and the view.
    if (tipo == m_tipo)
        return;
    // Limits typed for one kind are not carried over to another. clear() does not touch
    // m_rangoCambiado, so it is reset by hand.
    desde->clear();
    hasta->clear();
    m_rangoCambiado = false;
    IntvHandle(tipo, m_link);
}

void VerCols::desde_LostFocus(QWidget *Destino)
{
    rangoPerdido(desde, true, Destino);
}

void VerCols::hasta_LostFocus(QWidget *Destino)
{
    rangoPerdido(hasta, false, Destino);
}

void VerCols::rangoPerdido(QLineEdit *caja, bool invariante, QWidget *destino)
{
    caja->setText(GESTTOT::TextoRango(caja->text(), invariante));
    QLineEdit *otra = caja == desde ? hasta : desde;
    // Passing from one box to the other does not reload: 100 typed in desde and then 200 in hasta
    // cost a single load, when the second box is left for somewhere else. A null destino counts as
    // somewhere else.
    if (m_rangoCambiado && destino != otra)
        CargarVista();
}

bool VerCols::eventFilter(QObject *o, QEvent *e)
{
    if (o == desde || o == hasta) {
        auto *caja = static_cast<QLineEdit *>(o);
        switch (e->type()) {
        case QEvent::FocusIn:
            Utiles::SelTexto(caja);
            break;
        case QEvent::FocusOut:
            // By now the focus stands where it went.
            rangoPerdido(caja, caja == desde, QApplication::focusWidget());
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // In an active window this sends FocusOut back through this filter, so
                // rangoPerdido has already run when the next line is reached.
                Grid->setFocus();
                if (QApplication::focusWidget() != Grid)
                    // No focus change took place (a window that is not
                    // active): the box is left all the same.
                    rangoPerdido(caja, caja == desde, Grid);
                // Enter ends here and goes on neither to the box nor to the window.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return VisorTotales::eventFilter(o, e);
}

void VerCols::Imprimir()
{
    const InformeTipo *inf = nullptr;
    for (const InformeTipo &i : kInformes)
        if (i.tipo == m_tipo)
            inf = &i;
    // A kind without a template prints nothing and leaves rep untouched.
    if (!inf)
        return;
    // The code range is not put into this filter; for kind 16 its limits travel as the formulas
    // desde and hasta.
    const GESTTOT::FiltroVista f = FiltroBase(m_tipo);
    Informe r = Informe::Listado(QString::fromUtf16(inf->plantilla), windowTitle());
    r.Destination = rep.Destination;
    r.PrintFileName = rep.PrintFileName;
    rep = r;
    rep.Tag = QString::number(m_baseTextos + inf->desplazamiento);
    rep.SelectionFormula = GESTTOT::SeleccionInforme(f);
    FormulasComunes();
    // Each limit present takes the next number and the texts follow: they start at 7 with both
    // limits, at 6 with one, and at 5 with none or for another kind.
    int n = 5;
    if (m_tipo == 16) {
        if (const auto d = GESTTOT::ValorRango(desde->text()))
            rep.setFormulas(n++, u"desde="_s + QString::number(*d));
        if (const auto h = GESTTOT::ValorRango(hasta->text()))
            rep.setFormulas(n++, u"hasta="_s + QString::number(*h));
    }
    // The department report joins the rates of each group's departments,
    // a temporary table that lives as long as this handle keeps the shared
    // connection open.
    BaseDatos db;
    // If the table cannot be made the method returns before Action, so kind 19 is not printed
    // without its rates.
    if (m_tipo == 19 && !Proteger([&db] {
            db = DBEngine::OpenDatabase(GLOB740::RutaBD);
            ivasDep(db).CargarTabla(db);
        }))
        return;
    rep.TextosInforme(n);
    rep.Action(1);
}
