/*
 * Edits one PLU in a window of its own, from loading to saving. The static entry point builds the
 * window, opens the database, fills the controls for a new or an existing PLU and shows it. Both
 * grids are read-only: a line edit floats over the current cell, and the Leave methods commit its
 * text to PreciosPLU or StockAlm. Texts are written and read back according to MonedaVista and
 * Tipo, so a change of either has to convert what is on screen. Accepting checks the boxes,
 * gathers them into a PLU, saves it and closes; closing releases the connection and tells the
 * opener.
 */
#include "xEditPLU.h"

#include "BrowPLUsIf.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "EdicionPLUs.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "GuardarPLU.h"
#include "Nombrados.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxImporte = 6;
constexpr int kMaxContador = 10;
// Row of GrdAlm that holds the computed total. Rows 0 to 5 above it are the editable counters, and
// loops and guards over counters stop here.
constexpr int kFilaActual = 6;
// Widths of the amount and quantity boxes.
constexpr int kAnchoImporte = 64;
constexpr int kAnchoContador = 88;

using Nombrados::Control;

// A box with room for largo characters. Boxes that show amounts or
// quantities stored by other writers (in full, however long) limit only what
// is typed: see tecleable.
QLineEdit *caja(
    QWidget *padre, const QString &nombre, int largo, bool derecha = false, bool soloTecleo = false)
{
    auto *c = Control<QLineEdit>(padre, nombre);
    // setMaxLength would also cut text set from code, so a long stored amount would lose digits
    // and then be saved short. The property is looked at only while typing.
    if (soloTecleo)
        c->setProperty("largo", largo);
    else
        c->setMaxLength(largo);
    if (derecha)
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString texto(int id)
{
    return GLOB740::CargaTexto(id);
}

QChar separador()
{
    return QLocale().decimalPoint().at(0);
}

// The currency icons, drawn here: the national currency's symbol or the euro
// sign on a small coin.
QPixmap icono(int moneda)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(moneda == 1 ? QColor(0, 51, 153) : QColor(204, 153, 0));
    g.setPen(Qt::black);
    g.drawEllipse(1, 1, 22, 22);
    g.setPen(moneda == 1 ? QColor(255, 204, 0) : Qt::black);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(moneda == 1 ? 14 : 9);
    g.setFont(f);
    // An empty currency name falls back to the generic currency sign, so the coin is never drawn
    // blank.
    const QString s = moneda == 1 ? u"\u20AC"_s : GLOB740::NombreMoneda[0].trimmed().left(3);
    g.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, s.isEmpty() ? u"\u00A4"_s : s);
    return p;
}

// Whether one more character fits in what the box lets the user type.
bool tecleable(const QLineEdit *c)
{
    const QVariant largo = c->property("largo");
    // Selected characters do not count, since the typed one replaces them: with a limit of 6, a
    // full box with 2 characters selected counts as 4 and accepts the key. A box without the
    // property relies on its maxLength.
    return !largo.isValid() || c->text().size() - c->selectedText().size() < largo.toInt();
}

// The start of the caret, or of the selection when there is one.
int inicioCursor(const QLineEdit *c)
{
    // selectionStart gives -1 when nothing is selected, hence the two cases.
    return c->hasSelectedText() ? c->selectionStart() : c->cursorPosition();
}

bool alFinal(const QLineEdit *c)
{
    // A selection that reaches the end counts as the end. With the whole text selected, as
    // abrirEditor leaves it, this is true and inicioCursor is 0, so both Left and Right are at an
    // edge at once.
    return inicioCursor(c) + c->selectedText().size() >= c->text().size();
}

} // namespace

// A codigo of 0 means a new PLU. Everything is loaded while the window is still hidden, because
// the handlers that test isVisible must not take the filling of controls for user edits. Once
// shown, the window deletes itself on closing; on the paths that return earlier it is deleted
// here.
void xEditPLU::editar(QWidget *opener, int seccion, const QVariant &depto, qint32 codigo)
{
    auto *w = new xEditPLU(opener);
    try {
        w->Form_Load();
        w->PLUNuevo = codigo == 0;
        w->SeccionPLU = seccion;
        w->DeptPropuesto = depto;
        // The departments must be listed before NuevoPLU or CargarPLU runs, since both select one
        // of them. NUMDEP is the bound value and PEEP the visible text: department 3 shows as 03,
        // two spaces and its name.
        w->LstDept->setRecordSource(
            u"select NUMDEP, printf('%02d', NUMDEP) || '  ' || NOMDEP as PEEP from DEPTS "
            "where SECCION=? order by NUMDEP"_s,
            {seccion});
        w->LstDept->Refresh();
        if (w->PLUNuevo) {
            w->NuevoPLU();
        } else {
            Recordset rs = w->BasePLU.OpenRecordset(u"PLUSES"_s);
            rs.setIndex(u"PrimaryKey"_s);
            rs.Seek(u"=", seccion, codigo);
            // A PLU that is no longer in the table ends the call without a window or a message.
            if (rs.NoMatch()) {
                delete w;
                return;
            }
            w->CargarPLU(PLU::DeFila(rs));
        }
    } catch (const ErrorEjecucion &e) {
        delete w;
        GLOB740::MensajeErrorBD(e);
        return;
    }
    w->show();
    // The cell rectangles are final only once the grids have been laid out, so the editors are
    // placed after show.
    w->situarEditores();
    // Tells Form_Unload that this window got as far as being shown, so that it only takes back a
    // child it may have added.
    w->m_mostrada = true;
    if (BrowPLUsIf *b = BrowPLUsIf::Cargado(opener))
        b->UnHijoMas(true);
}

xEditPLU::xEditPLU(QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_opener(opener)
{
    setObjectName(u"xEditPLU"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    crearControles();
}

xEditPLU::~xEditPLU() = default;

void xEditPLU::crearControles()
{
    setWindowTitle(texto(4200));
    auto *todo = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    CodPLU = caja(this, u"CodPLU"_s, 7, true);
    CodPLU->setFixedWidth(80);
    NomPLU = caja(this, u"NomPLU"_s, 20);
    arriba->addWidget(CodPLU);
    arriba->addWidget(NomPLU, 1);
    todo->addLayout(arriba);

    Pestanas = Control<QTabWidget>(this, u"Pestanas"_s);
    frmpre = Control<QWidget>(Pestanas, u"frmpre"_s);
    frmotr = Control<QWidget>(Pestanas, u"frmotr"_s);
    frmstk = Control<QWidget>(Pestanas, u"frmstk"_s);
    frmetq = Control<QWidget>(Pestanas, u"frmetq"_s);
    Pestanas->addTab(frmpre, texto(4201));
    Pestanas->addTab(frmotr, texto(4216));
    Pestanas->addTab(frmstk, texto(4206));
    Pestanas->addTab(frmetq, texto(4221));
    todo->addWidget(Pestanas, 1);

    // Icons 0 and 1 go on the price page, 2 and 3 on the stock page; the parity of the index gives
    // the currency. The event filter is needed because a QLabel has no double-click signal.
    for (int i = 0; i < 4; ++i) {
        imgMon[i] = Control<QLabel>(i < 2 ? frmpre : frmstk, u"imgMon%1"_s.arg(i));
        imgMon[i]->setPixmap(icono(i % 2));
        imgMon[i]->installEventFilter(this);
    }

    // Prices.
    auto *pre = new QGridLayout(frmpre);
    // Column 0 numbers the tariffs and columns 1 to 3 hold their prices. The grid's own editing is
    // off because txGrd does it.
    grdpre = Control<QTableWidget>(frmpre, u"grdpre"_s);
    grdpre->setRowCount(PLU::NumTarifas);
    grdpre->setColumnCount(4);
    grdpre->horizontalHeader()->hide();
    grdpre->verticalHeader()->hide();
    grdpre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdpre->setSelectionMode(QAbstractItemView::SingleSelection);
    grdpre->horizontalHeader()->setMinimumSectionSize(16);
    grdpre->verticalHeader()->setMinimumSectionSize(20);
    grdpre->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(grdpre, 22));
    grdpre->setColumnWidth(0, 16);
    for (int t = 0; t < PLU::NumTarifas; ++t) {
        auto *n = new QTableWidgetItem(QString::number(t));
        QFont f = n->font();
        f.setBold(true);
        n->setFont(f);
        n->setTextAlignment(Qt::AlignCenter);
        n->setFlags(Qt::ItemIsEnabled);
        grdpre->setItem(t, 0, n);
        for (int p = 1; p < 4; ++p) {
            auto *c = new QTableWidgetItem;
            c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdpre->setItem(t, p, c);
        }
    }
    // A child of the viewport, so the rectangles from visualItemRect can be used as its geometry
    // without conversion.
    txGrd = caja(grdpre->viewport(), u"txGrd"_s, kMaxImporte, true);
    pre->addWidget(grdpre, 0, 0, 6, 1);
    pre->setColumnStretch(2, 1);
    cada = Control<QComboBox>(frmpre, u"cada"_s);
    for (int id : {10023, 10024, 10025})
        cada->addItem(texto(id));
    PrMin = caja(frmpre, u"PrMin"_s, kMaxImporte, true, true);
    Modif = Control<QCheckBox>(frmpre, u"Modif"_s);
    Modif->setText(texto(4202));
    hasta1 = caja(frmpre, u"hasta1"_s, kMaxImporte, true, true);
    hasta2 = caja(frmpre, u"hasta2"_s, kMaxImporte, true, true);
    EtqStk1 = Control<QLabel>(frmpre, u"EtqStk1"_s);
    auto *formPre = new QFormLayout;
    formPre->addRow(cada);
    formPre->addRow(texto(4203), PrMin);
    formPre->addRow(Modif);
    formPre->addRow(texto(4204), hasta1);
    formPre->addRow(texto(4205), hasta2);
    formPre->addRow(EtqStk1);
    auto *monPre = new QHBoxLayout;
    monPre->addWidget(imgMon[0]);
    monPre->addWidget(imgMon[1]);
    formPre->addRow(monPre);
    pre->addLayout(formPre, 0, 1);
    // Price columns as wide as a limit box; the grid just as large as its cells.
    const int ancho = kAnchoImporte;
    for (QLineEdit *c : {PrMin, hasta1, hasta2})
        c->setFixedWidth(ancho);
    for (int p = 1; p < 4; ++p)
        grdpre->setColumnWidth(p, ancho);
    // The width is 16 + 3 * 64 + 4 + 3 = 215 pixels. The grid has its scroll bars turned off, so a
    // change of columns or row count must be carried into this size.
    grdpre->setFixedSize(16 + 3 * ancho + 4 + 3, 8 * grdpre->rowHeight(0) + 6);
    grdpre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdpre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Various.
    auto *otr = new QFormLayout(frmotr);
    LstDept = Control<DBCombo>(frmotr, u"LstDept"_s);
    LstDept->setBoundColumn(u"NUMDEP"_s);
    LstDept->setListField(u"PEEP"_s);
    otr->addRow(texto(4217), LstDept);
    auto *barras = Control<QGroupBox>(frmotr, u"frmBarras"_s);
    barras->setTitle(texto(4231));
    auto *fb = new QFormLayout(barras);
    tpcdb = Control<QComboBox>(barras, u"tpcdb"_s);
    tpcdb->addItems({u"EAN8"_s, u"EAN13"_s});
    Pfx_b = caja(barras, u"Pfx_b"_s, 7);
    fb->addRow(texto(4218), tpcdb);
    fb->addRow(texto(4219), Pfx_b);
    otr->addRow(barras);
    txCodBExt = caja(frmotr, u"txCodBExt"_s, 13);
    otr->addRow(texto(4232), txCodBExt);
    Decto = caja(frmotr, u"Decto"_s, 6, true);
    otr->addRow(texto(4220), Decto);

    // Stock.
    auto *stk = new QGridLayout(frmstk);
    LstAlm = Control<QComboBox>(frmstk, u"LstAlm"_s);
    auto *etqAlm = new QLabel(texto(4227), frmstk);
    etqAlm->setBuddy(LstAlm);
    stk->addWidget(etqAlm, 0, 0);
    stk->addWidget(LstAlm, 0, 1, 1, 2);
    GrdAlm = Control<QTableWidget>(frmstk, u"GrdAlm"_s);
    GrdAlm->setRowCount(7);
    GrdAlm->setColumnCount(2);
    GrdAlm->horizontalHeader()->hide();
    GrdAlm->verticalHeader()->hide();
    GrdAlm->verticalHeader()->setMinimumSectionSize(20);
    GrdAlm->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(GrdAlm, 22));
    GrdAlm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdAlm->setSelectionMode(QAbstractItemView::SingleSelection);
    // Caption f belongs to counter f of StockAlm, and the last one to the total, so this order
    // cannot change on its own.
    const std::array<int, 7> titulos{4207, 4208, 4209, 4228, 4229, 4230, 4210};
    // The least width of the caption column, 176 pixels; the loop widens it for a longer caption.
    int anchoTitulos = 2 * kAnchoContador;
    for (int f = 0; f < 7; ++f) {
        auto *t = new QTableWidgetItem(texto(titulos[f]));
        QFont fuente = GrdAlm->font();
        fuente.setBold(true);
        t->setFont(fuente);
        // The captions show whole in their bold font.
        anchoTitulos = std::max(anchoTitulos, Utiles::AnchoCelda(GrdAlm, t->text(), &fuente));
        t->setFlags(Qt::ItemIsEnabled);
        GrdAlm->setItem(f, 0, t);
        auto *c = new QTableWidgetItem;
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (f == kFilaActual) {
            c->setBackground(QColor(255, 255, 0));
            t->setBackground(QColor(255, 255, 0));
        }
        GrdAlm->setItem(f, 1, c);
    }
    GrdAlm->setFixedHeight(7 * GrdAlm->rowHeight(0) + 2 * GrdAlm->frameWidth());
    GrdAlm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdAlm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no length limit of its own: GrdAlm_Leave judges the formatted count instead.
    txAlm = Control<QLineEdit>(GrdAlm->viewport(), u"txAlm"_s);
    txAlm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stk->addWidget(GrdAlm, 1, 0, 5, 2);
    PCos = caja(frmstk, u"PCos"_s, kMaxImporte, true, true);
    Valora = Control<QLabel>(frmstk, u"Valora"_s);
    Valora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stkmax = caja(frmstk, u"stkmax"_s, kMaxContador, true);
    stkmin = caja(frmstk, u"stkmin"_s, kMaxContador, true);
    EtqStk2 = Control<QLabel>(frmstk, u"EtqStk2"_s);
    auto *formStk = new QFormLayout;
    formStk->addRow(texto(4212), PCos);
    formStk->addRow(texto(4213), Valora);
    formStk->addRow(texto(4214), stkmax);
    formStk->addRow(texto(4215), stkmin);
    formStk->addRow(EtqStk2);
    auto *monStk = new QHBoxLayout;
    monStk->addWidget(imgMon[2]);
    monStk->addWidget(imgMon[3]);
    formStk->addRow(monStk);
    stk->addLayout(formStk, 1, 2);
    // The counters' column as wide as a limit box, the titles the rest.
    for (QLineEdit *c : {PCos, stkmax, stkmin})
        c->setFixedWidth(kAnchoContador);
    // The titles wider where their text needs it; the grid holds both
    // columns whole, so that moving to a counter never scrolls the titles.
    GrdAlm->setColumnWidth(0, anchoTitulos);
    GrdAlm->setColumnWidth(1, kAnchoContador);
    GrdAlm->setFixedWidth(anchoTitulos + kAnchoContador + 2 * GrdAlm->frameWidth());
    // Slightly smaller than the cell, so the grid lines remain visible around the editor.
    // abrirEditor moves the editors but keeps these sizes.
    txAlm->resize(kAnchoContador - 2, GrdAlm->rowHeight(0) - 2);
    txGrd->resize(ancho - 1, grdpre->rowHeight(0) - 1);

    // Labels.
    auto *etq = new QFormLayout(frmetq);
    FmtEtq = caja(frmetq, u"FmtEtq"_s, 2, true);
    etq->addRow(texto(4222), FmtEtq);
    NDias1 = caja(frmetq, u"NDias1"_s, 3, true);
    NDias2 = caja(frmetq, u"NDias2"_s, 3, true);
    etq->addRow(new QLabel(texto(4223), frmetq));
    etq->addRow(texto(4224), NDias1);
    etq->addRow(texto(4225), NDias2);
    TextoEtq = Control<QPlainTextEdit>(frmetq, u"TextoEtq"_s);
    // The caption above the text; Alt+letter reaches the text.
    auto *lbTextoEtq = new QLabel(texto(4226), frmetq);
    // A plain row label gets no buddy from the form layout, so the shortcut letter needs it set
    // here.
    lbTextoEtq->setBuddy(TextoEtq);
    etq->addRow(lbTextoEtq);
    etq->addRow(TextoEtq);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    Acepto = Control<QPushButton>(this, u"Acepto"_s);
    Acepto->setText(texto(2));
    cancelo = Control<QPushButton>(this, u"cancelo"_s);
    Utiles::CancelarConEscape(cancelo);
    cancelo->setText(texto(3));
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    todo->addLayout(botones);

    // Only the boxes in this list get the entry, exit and typing rules of eventFilter; a new
    // numeric box has to be added to it.
    for (QWidget *w : std::initializer_list<QWidget *>{CodPLU,
                                                       NomPLU,
                                                       txGrd,
                                                       PrMin,
                                                       hasta1,
                                                       hasta2,
                                                       Pfx_b,
                                                       Decto,
                                                       FmtEtq,
                                                       NDias1,
                                                       NDias2,
                                                       txAlm,
                                                       PCos,
                                                       stkmax,
                                                       stkmin})
        w->installEventFilter(this);

    connect(Acepto, &QPushButton::clicked, this, &xEditPLU::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &xEditPLU::cancelo_Click);
    connect(cada, &QComboBox::activated, this, &xEditPLU::cada_Click);
    connect(LstAlm, &QComboBox::activated, this, &xEditPLU::LstAlm_Click);
    // One editor serves all cells, so the old cell must be committed before the new one is opened:
    // until then txGrd still holds the old cell's text. Nothing runs while the window is hidden,
    // when Form_Load sets the first cell.
    connect(grdpre, &QTableWidget::currentCellChanged, this, [this](int f, int c, int fa, int ca) {
        if (!isVisible())
            return;
        if (fa >= 0 && ca >= 1)
            grdpre_Leave(fa, ca);
        // The caption column passes the focus on to the first price. The nested signal arrives
        // with a previous column of 0, so the cell just left is not committed a second time.
        if (f >= 0 && c == 0) {
            grdpre->setCurrentCell(f, 1);
            return;
        }
        if (f >= 0)
            grdpre_Enter(f, c);
    });
    // Works like the price grid's handler, except that the total row is neither committed nor
    // opened for editing.
    connect(GrdAlm, &QTableWidget::currentCellChanged, this, [this](int f, int c, int fa, int ca) {
        if (!isVisible())
            return;
        if (fa >= 0 && fa < kFilaActual && ca == 1)
            GrdAlm_Leave(fa);
        if (f >= 0 && c == 0) {
            GrdAlm->setCurrentCell(f, 1);
            return;
        }
        if (f >= 0 && f < kFilaActual)
            GrdAlm_Enter(f);
    });
}

// Must run before any loading: CargarPLU and CargarStock format with MonedaVista and read through
// BasePLU. A failure to open the database leaves as an exception, which editar catches.
void xEditPLU::Form_Load()
{
    // Currency icons: 0 and 2 the national currency, 1 and 3 the euro.
    MonedaVista = GLOB740::ixMonedaNativa;
    for (int i = 0; i < 4; ++i)
        imgMon[i]->setVisible(i % 2 == MonedaVista);
    BasePLU = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Pestanas->setCurrentIndex(0);
    grdpre->setCurrentCell(0, 1);
    GrdAlm->setCurrentCell(0, 1);
}

// Undoes what editar did: closes the connection, takes this window off the opener's child count
// and returns the focus to its EntBus box. The opener is asked for again through Cargado instead
// of relying on a pointer kept since opening.
void xEditPLU::Form_Unload()
{
    BasePLU.Close();
    if (m_mostrada) {
        if (BrowPLUsIf *b = BrowPLUsIf::Cargado(m_opener)) {
            b->UnHijoMas(false);
            if (auto *bus = m_opener->findChild<QLineEdit *>(u"EntBus"_s))
                bus->setFocus();
        }
    }
    m_opener = nullptr;
}

void xEditPLU::closeEvent(QCloseEvent *event)
{
    // Makes the unloading run once even if several close events arrive. The flag also silences the
    // FocusOut handling in eventFilter while the window goes away.
    if (!m_cerrando) {
        m_cerrando = true;
        Form_Unload();
    }
    event->accept();
}

// The unit in force, even when the combo has no entry for it. A PLU loaded with Cada 5 selects
// index -1, so this returns the 5 kept in m_tipoAnterior, and Leer saves 5 again.
int xEditPLU::Tipo() const
{
    return cada->currentIndex() >= 0 ? cada->currentIndex() : m_tipoAnterior;
}

void xEditPLU::NuevoPLU()
{
    cada->setCurrentIndex(0);
    m_tipoAnterior = 0;
    cada_Click();
    Modif->setChecked(true);
    MinimoPLU = 0;
    PrMin->setText(GLOB740::FormatoPrecio(0, MonedaVista));
    hasta1->setText(u"0"_s);
    hasta2->setText(u"0"_s);
    // Without a proposed department the first of the section is taken; a section with no
    // departments leaves the box empty, which Comprobar then refuses.
    if (!LstDept->ValoresLigados().isEmpty()) {
        const QString propuesto = DeptPropuesto.isNull() || !DeptPropuesto.isValid()
                                      ? QString()
                                      : DeptPropuesto.toString();
        LstDept->setBoundText(propuesto.isEmpty() ? LstDept->ValoresLigados().first().toString()
                                                  : propuesto);
    }
    tpcdb->setCurrentIndex(1);
    Pfx_b->setText(u"0"_s);
    txCodBExt->clear();
    Decto->setText(Conversiones::Format(0.0, u"#0.00"_s));
    FmtEtq->setText(u"1"_s);
    TextoEtq->clear();
    CostePLU = 0;
    PCos->clear();
    stkmax->clear();
    stkmin->clear();
    // Comes last because the stock total is valued with the cost read from PCos, which must
    // already have been set.
    CargarStock(0);
}

void xEditPLU::CargarPLU(const PLU &p)
{
    // The code the PLU was loaded under, kept apart from the box, where the user may type another;
    // Guardar receives both.
    m_cargado = p.CodPLU;
    CodPLU->setText(u"%1"_s.arg(p.CodPLU, 7, 10, QChar(u'0')));
    NomPLU->setText(p.NomPLU);
    // A unit or barcode kind the lists do not have selects no entry and is
    // kept as it is unless the user picks one.
    m_tipoAnterior = p.Cada;
    cada->setCurrentIndex(p.Cada >= 0 && p.Cada <= 2 ? p.Cada : -1);
    // The window is still hidden here, so this only sets the unit captions and converts no
    // quantity.
    cada_Click();
    Modif->setChecked(p.MdfPre);
    MinimoPLU = p.Minimo;
    PrMin->setText(GLOB740::FormatoPrecio(double(p.Minimo), MonedaVista));
    hasta1->setText(GLOB740::FormatoCantidad(qint32(p.Hasta1), p.Cada));
    hasta2->setText(GLOB740::FormatoCantidad(qint32(p.Hasta2), p.Cada));
    // Prices lie in one array, 8 tariffs for each price: tariff 2 at its third price is 2 + 8 * 2
    // = 18.
    PreciosPLU = p.Precios;
    for (int t = 0; t < PLU::NumTarifas; ++t)
        for (int q = 0; q < PLU::NumPrecios; ++q)
            grdpre->item(t, q + 1)->setText(
                GLOB740::FormatoPrecio(double(PreciosPLU[t + 8 * q]), MonedaVista));
    // The editor must match the current cell from the start, because leaving it commits its text
    // to that cell.
    txGrd->setText(grdpre->item(0, 1)->text());
    LstDept->setBoundText(QString::number(p.Depto));
    // Kept so that Leer can return a barcode kind that has no entry in the combo.
    m_barras = p.Barras;
    tpcdb->setCurrentIndex(p.Barras == 0 || p.Barras == 1 ? p.Barras : -1);
    Pfx_b->setText(p.PfxBar);
    txCodBExt->setText(p.CodBarExt);
    // The discount is stored in hundredths of a percent: 250 is shown as 2.50, with the decimal
    // sign of the regional format.
    Decto->setText(Conversiones::Format(double(p.Descto) / 100.0, u"#0.00"_s));
    FmtEtq->setText(QString::number(p.Formato));
    TextoEtq->setPlainText(p.TextoEtq);
    NDias1->setText(QString::number(p.NumDias1));
    NDias2->setText(QString::number(p.NumDias2));
    stkmax->setText(GLOB740::FormatoCantidad(qint32(p.StkMax), p.Cada));
    stkmin->setText(GLOB740::FormatoCantidad(qint32(p.StkMin), p.Cada));
    CostePLU = p.Coste;
    PCos->setText(GLOB740::FormatoPrecio(double(p.Coste), MonedaVista));
    // Loaded after PCos has been filled, since it ends by valuing the total with that cost.
    CargarStock(p.CodPLU);
}

// Reads the counters of all warehouses into StockAlm and shows the first one. With no warehouse
// the index is -1 and the grid stays blank. Code 0 is what a new PLU passes.
void xEditPLU::CargarStock(qint32 codigo)
{
    StockAlm.Cargar(BasePLU, SeccionPLU, codigo);
    LstAlm->clear();
    for (int k = 0; k < StockAlm.Almacenes(); ++k)
        LstAlm->addItem(StockAlm.AlmacenEn(k).Entrada());
    LstAlm->setCurrentIndex(StockAlm.Almacenes() > 0 ? 0 : -1);
    LstAlm_Click();
}

void xEditPLU::LstAlm_Click()
{
    const int k = LstAlm->currentIndex();
    for (int f = 0; f < kFilaActual; ++f) {
        const qint32 q = k >= 0 ? StockAlm.Cuenta(k, f) : 0;
        // A zero count is shown as an empty cell, and GrdAlm_Leave reads an empty cell back as 0.
        GrdAlm->item(f, 1)->setText(q == 0 ? QString() : GLOB740::FormatoCantidad(q, Tipo()));
    }
    const int fila = GrdAlm->currentRow();
    // The editor has to follow the new warehouse; otherwise, on leaving it, the figure of the
    // previous warehouse would be stored in this one.
    if (fila >= 0 && fila < kFilaActual)
        txAlm->setText(GrdAlm->item(fila, 1)->text());
    Totalizar();
}

void xEditPLU::cada_Click()
{
    const int tipo = Tipo();
    const QString unidad = texto(GLOB740::EsAPeso(tipo) ? 10052 : 10051);
    EtqStk1->setText(unidad);
    EtqStk2->setText(unidad);
    if (isVisible()) {
        // The limits keep their text, read again and formatted under the new unit.
        for (QLineEdit *c : {hasta1, hasta2})
            c->setText(GLOB740::FormatoCantidad(GLOB740::TextoACantidad(c->text(), tipo), tipo));
        const int fila = GrdAlm->currentRow();
        if (txAlm->isVisible() && fila >= 0 && fila < kFilaActual)
            GrdAlm_Leave(fila);
        // Every warehouse's kept counters change as the shown figures do, so
        // what is saved is what the screen shows in the new unit.
        StockAlm.CambiarUnidad(m_tipoAnterior, tipo);
        LstAlm_Click();
    }
    // Updated last, because CambiarUnidad above needs the unit being left as well as the new one.
    m_tipoAnterior = tipo;
}

void xEditPLU::situarEditores()
{
    // Falls back to row 0 when the grid has no current row; the stock editor below does the same
    // when the total row is current.
    const QRect p = grdpre->visualItemRect(grdpre->item(qMax(grdpre->currentRow(), 0), 1));
    txGrd->setGeometry(p.x(), p.y(), p.width() - 1, p.height() - 1);
    const int fila = GrdAlm->currentRow();
    const QRect a =
        GrdAlm->visualItemRect(GrdAlm->item(fila >= 0 && fila < kFilaActual ? fila : 0, 1));
    txAlm->setGeometry(a.x(), a.y() + 1, a.width() - 2, a.height() - 2);
}

// The cell editor over cell (fila, col), with its text, focused and all
// selected.
static void abrirEditor(QLineEdit *editor, QTableWidget *rejilla, int fila, int col, int dy)
{
    // Only the position changes; the size is the one already given to the editor.
    const QRect r = rejilla->visualItemRect(rejilla->item(fila, col));
    editor->setGeometry(r.x(), r.y() + dy, editor->width(), editor->height());
    editor->setText(rejilla->item(fila, col)->text());
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

void xEditPLU::grdpre_Enter(int fila, int col)
{
    abrirEditor(txGrd, grdpre, fila, col, 0);
}

void xEditPLU::grdpre_Leave(int fila, int col)
{
    // Column 0 is the caption, so prices start at column 1: row 2, column 3 is entry 18.
    const int i = fila + 8 * (col - 1);
    // What is no number is 0; a price no device can hold, or too large to
    // show, is refused, and the price stays as it was.
    bool numero = false;
    // Separates the two failures: text that is no number becomes a price of 0, while a number that
    // PrecioTecleado turns down gives no value and is refused below.
    Conversiones::NumeroRegional(txGrd->text(), &numero);
    const std::optional<qint32> valor =
        numero ? GLOB740::PrecioTecleado(txGrd->text(), MonedaVista) : std::optional<qint32>(0);
    QString s = valor ? GLOB740::FormatoPrecio(*valor, MonedaVista) : QString();
    if (!valor || s.size() > kMaxImporte) {
        s = GLOB740::FormatoPrecio(double(PreciosPLU[i]), MonedaVista);
        txGrd->setText(s);
        grdpre->item(fila, col)->setText(s);
        Dialogos::MsgBox(texto(10050), Dialogos::vbCritical);
        return;
    }
    PreciosPLU[i] = *valor;
    txGrd->setText(s);
    grdpre->item(fila, col)->setText(s);
}

// Returns true when the key has been used. Left and Right move to another cell only from the edge
// of the text; Up and Down always move. At the border of the grid the key is swallowed, so the
// editor stays where it is.
bool xEditPLU::txGrd_Tecla(int tecla)
{
    const int f = grdpre->currentRow();
    const int c = grdpre->currentColumn();
    switch (tecla) {
    case Qt::Key_Right:
        if (!alFinal(txGrd))
            return false;
        // Changing the current cell is all that is needed: the signal handler commits this price
        // and opens the next one.
        if (c < 3)
            grdpre->setCurrentCell(f, c + 1);
        return true;
    case Qt::Key_Left:
        if (inicioCursor(txGrd) > 0)
            return false;
        if (c > 1)
            grdpre->setCurrentCell(f, c - 1);
        return true;
    case Qt::Key_Up:
        if (f > 0)
            grdpre->setCurrentCell(f - 1, c);
        return true;
    case Qt::Key_Down:
        if (f < PLU::NumTarifas - 1)
            grdpre->setCurrentCell(f + 1, c);
        return true;
    default:
        return false;
    }
}

void xEditPLU::GrdAlm_Enter(int fila)
{
    abrirEditor(txAlm, GrdAlm, fila, 1, 1);
}

// Commits the editor to the cell, to the kept counters and to the total, in that order, since
// Totalizar reads the cells.
void xEditPLU::GrdAlm_Leave(int fila)
{
    qint32 q = GLOB740::TextoACantidad(txAlm->text(), Tipo());
    QString s = q == 0 ? QString() : GLOB740::FormatoCantidad(q, Tipo());
    // A count that formats to more than 10 characters is not kept: it becomes 0 and an empty cell,
    // with a beep as the only notice.
    if (s.size() > kMaxContador) {
        q = 0;
        s.clear();
        QApplication::beep();
    }
    txAlm->setText(s);
    GrdAlm->item(fila, 1)->setText(s);
    const int k = LstAlm->currentIndex();
    // Poner is called only for a real change, so merely passing through a cell leaves StockAlm
    // untouched.
    if (k >= 0 && StockAlm.Cuenta(k, fila) != q)
        StockAlm.Poner(k, fila, q);
    Totalizar();
}

bool xEditPLU::txAlm_Tecla(int tecla)
{
    const int f = GrdAlm->currentRow();
    switch (tecla) {
    case Qt::Key_Up:
        if (f > 0)
            GrdAlm->setCurrentCell(f - 1, 1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Stops at row 5, so the keys never lead into the total row.
        if (f < kFilaActual - 1)
            GrdAlm->setCurrentCell(f + 1, 1);
        return true;
    case Qt::Key_Right:
        // There is no other column to edit, so Left and Right at the edges of the text are
        // swallowed; inside the text they move the caret.
        return alFinal(txAlm);
    case Qt::Key_Left:
        return inicioCursor(txAlm) == 0;
    default:
        return false;
    }
}

void xEditPLU::Totalizar()
{
    // Adds up the shown texts with the sign Signo gives each row, in 64 bits so that six large
    // counters cannot overflow the sum. Where one row counts as 1 and another as -1, 10 and 3
    // total 7. Empty cells are no number and are skipped.
    qint64 suma = 0;
    for (int f = 0; f < kFilaActual; ++f) {
        const QString t = GrdAlm->item(f, 1)->text();
        bool ok = false;
        Conversiones::NumeroRegional(t, &ok);
        if (ok)
            suma += StockPLU::Signo(f) * qint64(GLOB740::TextoACantidad(t, Tipo()));
    }
    GrdAlm->item(kFilaActual, 1)->setText(GLOB740::FormatoCantidad(qint32(suma), Tipo()));
    Valorar(suma);
}

void xEditPLU::Valorar(qint64 q)
{
    // Uses the cost as it stands in the box, so it must be called again whenever that text, the
    // total or the currency changes.
    const qint32 coste = GLOB740::TextoAPrecio(PCos->text(), MonedaVista);
    Valora->setText(GLOB740::FormatoPrecio(
        double(ValoracionStock(q, coste, GLOB740::EsAPeso(Tipo()))), MonedaVista));
}

// Normalises an amount box on exit. The value also goes to destino, from which CambiarMoneda later
// redraws it. If the formatted amount exceeds 6 characters it returns false with box and destino
// unchanged, and the caller brings the focus back.
bool xEditPLU::SalirImporte(QLineEdit *caja, qint64 *destino)
{
    const qint32 valor = GLOB740::TextoAPrecio(caja->text(), MonedaVista);
    const QString s = GLOB740::FormatoPrecio(valor, MonedaVista);
    if (s.size() > kMaxImporte)
        return false;
    *destino = valor;
    caja->setText(s);
    return true;
}

// Like SalirImporte for quantities, but without a stored value: Leer reads these boxes from their
// text. The limit applies to the formatted text, not to what was typed.
bool xEditPLU::SalirCantidad(QLineEdit *caja, int maximo)
{
    const QString s =
        GLOB740::FormatoCantidad(GLOB740::TextoACantidad(caja->text(), Tipo()), Tipo());
    if (s.size() > maximo)
        return false;
    caja->setText(s);
    return true;
}

// Shows the same amounts in the other currency. Prices, minimum and cost are formatted again from
// their stored values rather than from the screen, so switching back and forth does not pile up
// rounding.
void xEditPLU::CambiarMoneda(int m)
{
    if (m == MonedaVista)
        return;
    const int f = grdpre->currentRow();
    const int c = grdpre->currentColumn();
    // The open price must be committed while MonedaVista still names the currency it was typed in.
    if (isVisible() && f >= 0 && c >= 1)
        grdpre_Leave(f, c);
    MonedaVista = m;
    for (int i = 0; i < 2; ++i) {
        imgMon[i]->setVisible(i == m);
        imgMon[i + 2]->setVisible(i == m);
    }
    PrMin->setText(GLOB740::FormatoPrecio(double(MinimoPLU), m));
    PCos->setText(GLOB740::FormatoPrecio(double(CostePLU), m));
    for (int t = 0; t < PLU::NumTarifas; ++t)
        for (int p = 0; p < PLU::NumPrecios; ++p)
            grdpre->item(t, p + 1)->setText(
                GLOB740::FormatoPrecio(double(PreciosPLU[t + 8 * p]), m));
    {
        // With signals on, this move would commit txGrd, whose text is still in the old currency,
        // as if it were in the new one. Since the handler is blocked, the editor is reopened by
        // hand below.
        const QSignalBlocker bloqueo(grdpre);
        grdpre->setCurrentCell(0, 1);
    }
    if (isVisible())
        grdpre_Enter(0, 1);
    else
        txGrd->setText(grdpre->item(0, 1)->text());
    Valorar(GLOB740::TextoACantidad(GrdAlm->item(kFilaActual, 1)->text(), Tipo()));
}

void xEditPLU::imgMon_DblClick(int i)
{
    if (GLOB740::Idioma == 3 || GLOB740::Idioma == 4)
        return;
    // A double click on the visible icon asks for the other currency: icons 0 and 2 give 1, icons
    // 1 and 3 give 0.
    CambiarMoneda(1 - i % 2);
}

bool xEditPLU::event(QEvent *event)
{
    // Departments changed in another window appear when the user comes back to this one. Before
    // editar sets the record source there is nothing to query.
    if (event->type() == QEvent::WindowActivate && !LstDept->RecordSource().isEmpty()) {
        try {
            LstDept->Refresh();
        } catch (const ErrorEjecucion &) {
            // The list stays as it was; a message here would come back at
            // every activation its own closing brings.
        }
    }
    return QWidget::event(event);
}

// Applies the rules of the boxes: select on entry, normalise and store on exit, and filter typing.
// Returning true swallows the event; false lets the box handle it as usual.
bool xEditPLU::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 4; ++i)
        if (watched == imgMon[i] && event->type() == QEvent::MouseButtonDblClick) {
            imgMon_DblClick(i);
            return true;
        }
    auto *c = qobject_cast<QLineEdit *>(watched);
    if (!c)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Delayed until the current event is over, because the box's own focus and mouse handling
        // would undo a selection made now. Passing c as context cancels the call if the box is
        // destroyed first.
        if (c != NomPLU && c != Pfx_b && c != txCodBExt)
            QTimer::singleShot(0, c, [c] { Utiles::SelTexto(c); });
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // While the window closes or is hidden, a bad value must neither be stored nor pull the
        // focus back.
        if (!isVisible() || m_cerrando)
            return false;
        bool bien = true;
        // The code is padded to seven digits, so 42 becomes 0000042.
        if (c == CodPLU)
            CodPLU->setText(
                u"%1"_s.arg(EdicionPLUs::NumeroInicial(CodPLU->text()), 7, 10, QChar(u'0')));
        else if (c == txGrd && grdpre->currentColumn() >= 1)
            grdpre_Leave(grdpre->currentRow(), grdpre->currentColumn());
        else if (c == txAlm && GrdAlm->currentRow() >= 0 && GrdAlm->currentRow() < kFilaActual)
            GrdAlm_Leave(GrdAlm->currentRow());
        else if (c == PrMin)
            bien = SalirImporte(PrMin, &MinimoPLU);
        else if (c == PCos) {
            bien = SalirImporte(PCos, &CostePLU);
            if (bien)
                Valorar(GLOB740::TextoACantidad(GrdAlm->item(kFilaActual, 1)->text(), Tipo()));
        } else if (c == hasta1 || c == hasta2)
            bien = SalirCantidad(c, kMaxImporte);
        else if (c == stkmax || c == stkmin)
            bien = SalirCantidad(c, kMaxContador);
        // The focus is still on its way to another control, so it can only be taken back once that
        // change has finished.
        if (!bien)
            QTimer::singleShot(0, c, [c] { c->setFocus(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // The grid keys come before the character filter; a key that the cell methods do not use
    // continues below as ordinary typing.
    if (c == txGrd && isVisible() && txGrd_Tecla(k->key()))
        return true;
    if (c == txAlm && isVisible() && txAlm_Tecla(k->key()))
        return true;
    const QString t = k->text();
    // Control keys such as Backspace, Delete and the arrows pass through, as does all typing in
    // the boxes named here, which only their length limits.
    if (t.isEmpty() || t.at(0) < u' ' || t.at(0) == QChar(127) || c == NomPLU || c == txCodBExt ||
        c == stkmax || c == stkmin)
        return false;
    const QChar ch = t.at(0);
    if (!tecleable(c))
        return true;
    // The boxes that accept a decimal sign. The remaining ones that get this far take digits only.
    const bool decimal = c == txGrd || c == txAlm || c == PrMin || c == hasta1 || c == hasta2 ||
                         c == PCos || c == Decto;
    if (ch.isDigit()) {
        // At seven digits maxLength would reject the key, so the first digit is dropped by hand:
        // 0000042 followed by 5 becomes 0000425. With a selection, or the caret elsewhere, the box
        // works as usual.
        if (c == CodPLU && c->text().size() >= 7 && !c->hasSelectedText() &&
            c->cursorPosition() == c->text().size()) {
            // The code scrolls to the left: the first digit makes room.
            c->setText(c->text().mid(1) + ch);
            return true;
        }
        return false;
    }
    // One decimal sign per box, not counting a selected one that is about to be replaced: 12,5
    // with ,5 selected accepts a new comma. Any other character, the minus sign included, falls
    // through and is swallowed.
    if (decimal && ch == separador() && !c->text().remove(c->selectedText()).contains(ch))
        return false;
    return true;
}

// Code, department and label format are all checked and reported together. The upper limits are
// looked at only when no fault has been found so far, so at most one of them is reported. The
// focus goes to the last fault found.
bool xEditPLU::Comprobar()
{
    QStringList fallos;
    QWidget *foco = nullptr;
    auto fallo = [&](int id, QWidget *pagina, QWidget *campo) {
        fallos << texto(id);
        // The page has to be in front before the focus is set, since a control on a hidden tab
        // page cannot take it.
        if (pagina)
            Pestanas->setCurrentWidget(pagina);
        foco = campo;
    };
    if (EdicionPLUs::NumeroInicial(CodPLU->text()) < 3)
        fallo(10030, nullptr, CodPLU);
    if (LstDept->BoundText().toInt() == 0)
        fallo(10031, frmotr, LstDept);
    const int formato = FmtEtq->text().toInt();
    if (formato < 1 || formato > 20)
        fallo(10032, frmetq, FmtEtq);
    // The boxes limit only typing, so a long stored or pasted number can still get here; the
    // comparison is made on the converted value, not on the text.
    if (fallos.isEmpty() && GLOB740::TextoAPrecio(PrMin->text(), MonedaVista) > 999999)
        fallo(11003, frmpre, PrMin);
    if (fallos.isEmpty() && GLOB740::TextoACantidad(hasta1->text(), Tipo()) > 99999)
        fallo(11001, frmpre, hasta1);
    if (fallos.isEmpty() && GLOB740::TextoACantidad(hasta2->text(), Tipo()) > 99999)
        fallo(11002, frmpre, hasta2);
    if (fallos.isEmpty())
        return true;
    foco->setFocus();
    Dialogos::MsgBox(fallos.join(u"\r\n"_s), Dialogos::vbCritical | Dialogos::vbOKOnly);
    return false;
}

// Gathers the window into a PLU without changing anything. Amounts and quantities are read from
// the boxes under the current currency and unit, but prices come from PreciosPLU, which
// grdpre_Leave fills as each cell is left.
PLU xEditPLU::Leer() const
{
    const int tipo = Tipo();
    PLU p(SeccionPLU, EdicionPLUs::NumeroInicial(CodPLU->text()), LstDept->BoundText().toInt());
    p.NomPLU = NomPLU->text();
    p.Cada = tipo;
    p.MdfPre = Modif->isChecked();
    p.Minimo = GLOB740::TextoAPrecio(PrMin->text(), MonedaVista);
    p.Hasta1 = GLOB740::TextoACantidad(hasta1->text(), tipo);
    p.Hasta2 = GLOB740::TextoACantidad(hasta2->text(), tipo);
    p.Precios = PreciosPLU;
    // With no entry selected, the kind the PLU was loaded with is kept.
    p.Barras = tpcdb->currentIndex() >= 0 ? tpcdb->currentIndex() : m_barras;
    p.PfxBar = Pfx_b->text();
    p.CodBarExt = txCodBExt->text();
    bool ok = false;
    // Decimals beyond the second are dropped, not rounded: 12,345 gives 1234. Text that is no
    // number gives a discount of 0.
    const double descuento = Conversiones::NumeroRegional(Decto->text(), &ok);
    // The whole part of the percentage times 100; the small margin keeps
    // 0,29 from becoming 28 through the binary fraction.
    p.Descto = ok ? qint64(std::trunc(descuento * 100.0 + (descuento >= 0 ? 1e-7 : -1e-7))) : 0;
    p.Formato = FmtEtq->text().toInt();
    p.NumDias1 = NDias1->text().toInt();
    p.NumDias2 = NDias2->text().toInt();
    // Line ends become CR LF. Existing pairs are reduced to LF first; otherwise their LF would be
    // expanded again and leave a doubled CR.
    p.TextoEtq = TextoEtq->toPlainText().replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    p.Tara = 1;
    p.Coste = GLOB740::TextoAPrecio(PCos->text(), MonedaVista);
    p.StkMax = GLOB740::TextoACantidad(stkmax->text(), tipo);
    p.StkMin = GLOB740::TextoACantidad(stkmin->text(), tipo);
    return p;
}

// Checks, reads and saves, in that order. When the check or the save fails the window stays open
// with everything typed, so the user can correct it and try again.
void xEditPLU::Acepto_Click()
{
    if (!Comprobar())
        return;
    const PLU p = Leer();
    try {
        GuardarPLU::Guardar(BasePLU, p, m_cargado, StockAlm);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    MinimoPLU = p.Minimo;
    CostePLU = p.Coste;
    // The list must be refreshed before close, because closing runs Form_Unload, which clears
    // m_opener.
    if (BrowPLUsIf *b = BrowPLUsIf::Cargado(m_opener))
        b->RefrescoRemoto(p.CodPLU, false, NomPLU->text());
    close();
}

// Closes without calling Guardar, so the edited values are dropped together with the window.
void xEditPLU::cancelo_Click()
{
    close();
}
