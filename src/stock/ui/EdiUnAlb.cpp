/*
 * Lays one line editor over a grid of delivery-note lines and keeps the box, the cells and the
 * Albaran in step. EditarCelda opens the box on the current row and CerrarEditor writes its text
 * back, so code that moves or removes rows closes it first. txEd_Change passes typing to the note
 * and repaints the row from what the note then holds. Grid row n stands for note line n; a row
 * that has no article yet is the last one, flagged by m_filaPendiente until the note accepts it.
 * Grabar_Click sends the rows to the note again before UpdateLins stores them.
 */
#include "EdiUnAlb.h"

#include "Almacenes.h"
#include "CerrarHijoIf.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "FormulasInforme.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Informe.h"
#include "Nombrados.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "buscAlfa.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Grid columns in the order given to setColumnas. kMarca is 0, which lets m_col == 0 mean that no
// cell is being edited; kTipo has width 0 and keeps the sale type of the row.
enum Columna { kMarca, kSec, kCod, kNom, kUds, kPeso, kCoste, kImporte, kTipo, kColumnas };
// Bits of the partes argument, joined with | to paint a whole row.
constexpr int kArticulo = 1;   // PintarLinea: section, code and name
constexpr int kCantidades = 2; // quantities and money

// Blank text does not count as a number, whatever the conversion answers, so an emptied cell takes
// the non-numeric path in txEd_Change and CerrarEditor.
bool numerico(const QString &t)
{
    bool ok = false;
    Conversiones::CDbl(QVariant(t), &ok);
    return ok && !t.trimmed().isEmpty();
}

qint32 entero(const QString &t)
{
    return qint32(Conversiones::Val(t));
}

// A number typed with the regional decimal separator.
double regional(const QString &t, bool &ok)
{
    return Conversiones::NumeroRegional(t, &ok);
}

// Zero gives empty text, so a line without cost or amount shows blank cells.
QString importe(double v)
{
    return v == 0 ? QString() : GLOB740::FormatoPrecio(v, GLOB740::ixMonedaNativa);
}

} // namespace

// With x and y both 0 the position is left to the window system. The caller must not delete the
// returned window after it closes, because it deletes itself.
EdiUnAlb *EdiUnAlb::EditarEllo(int x, int y, std::unique_ptr<Albaran> alb, QWidget *llamador)
{
    auto *v = new EdiUnAlb(std::move(alb), llamador);
    if (x + y > 0)
        v->move(x, y);
    v->show();
    return v;
}

// WA_DeleteOnClose makes an accepted close destroy the window, and with it the note that m_alb
// owns. The caller is also the Qt parent, so destroying it destroys this window too.
EdiUnAlb::EdiUnAlb(std::unique_ptr<Albaran> alb, QWidget *llamador)
    : QWidget(llamador, Qt::Window)
    , m_alb(std::move(alb))
    , m_llamador(llamador)
{
    setObjectName(u"EdiUnAlb"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);

    // Builds one header frame and fills in the label members passed by reference. Both headers are
    // built for any note, and the kind of note decides further down which one is visible.
    const auto cabecera = [this](const QString &nombre,
                                 QLabel *&fch,
                                 QLabel *&otro,
                                 const QString &nombreOtro,
                                 QLabel *&obs,
                                 const QString &sufijo) {
        auto *f = Nombrados::Control<QFrame>(this, nombre);
        auto *g = new QFormLayout(f);
        fch = Nombrados::Control<QLabel>(f, u"FchAlb"_s + sufijo);
        otro = Nombrados::Control<QLabel>(f, nombreOtro);
        obs = Nombrados::Control<QLabel>(f, u"ObsAlb"_s + sufijo);
        g->addRow(new QLabel(u"TXT4401"_s, f), fch);
        g->addRow(new QLabel(u"TXT4402"_s, f), otro);
        g->addRow(new QLabel(u"TXT4403"_s, f), obs);
        return f;
    };
    cabzCpra = cabecera(u"cabzCpra"_s, FchAlb1, PrvAlb, u"PrvAlb"_s, ObsAlb1, u"1"_s);
    cabzTran = cabecera(u"cabzTran"_s, FchAlb2, AlmOrg, u"AlmOrg"_s, ObsAlb2, u"2"_s);
    l->addWidget(cabzCpra);
    l->addWidget(cabzTran);

    grd = Nombrados::Control<RejillaStock>(this, u"grd"_s);
    m_modelo = grd->modeloStock();
    const auto titulo = [](int n) { return GLOB740::CargaTexto(n); };
    // The entries must follow the Columna enum, since cells are addressed by those numbers. The
    // last one is the hidden sale type.
    m_modelo->setColumnas({
        {QString(), 16, Qt::AlignHCenter, {}},
        {titulo(10563), 24, Qt::AlignHCenter, {}, u"000"_s},
        {titulo(10564), 50, Qt::AlignHCenter, {}, u"0000000"_s},
        {titulo(10565), 200, Qt::AlignLeft, {}},
        {titulo(10566), 56, Qt::AlignRight, {}},
        {titulo(10567), 56, Qt::AlignRight, {}},
        {titulo(10568), 56, Qt::AlignRight, {}},
        {titulo(10569), 64, Qt::AlignRight, {}},
        {QString(), 0, Qt::AlignLeft, {}},
    });
    grd->aplicarColumnas();
    grd->soloLectura();
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setFixedWidth(grd->anchoRejilla());
    l->addWidget(grd, 1);
    // The box is a child of the viewport, so the rectangles from visualRect serve as its geometry
    // without conversion.
    txEd = Nombrados::Control<QLineEdit>(grd->viewport(), u"txEd"_s);
    txEd->hide();
    txEd->installEventFilter(this);

    // The total stands under the amount column (placed on every resize).
    PanTot = Nombrados::Control<QFrame>(this, u"PanTot"_s);
    lbl = Nombrados::Control<QLabel>(PanTot, u"lbl"_s, u"TXT4404"_s);
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbltot = Nombrados::Control<QLabel>(PanTot, u"lbltot"_s);
    lbltot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PanTot->setFixedHeight(lbltot->sizeHint().height() + 4);
    l->addWidget(PanTot);

    auto *b = new QHBoxLayout;
    NvaLin = Nombrados::Control<QPushButton>(this, u"NvaLin"_s, u"TXT4407"_s);
    BorrLin = Nombrados::Control<QPushButton>(this, u"BorrLin"_s, u"TXT4405"_s);
    Imprimir = Nombrados::Control<QPushButton>(this, u"Imprimir"_s, u"TXT4406"_s);
    Grabar = Nombrados::Control<QPushButton>(this, u"Grabar"_s, u"TXT0012"_s);
    Salida = Nombrados::Control<QPushButton>(this, u"Salida"_s, u"TXT0013"_s);
    // The buttons take no focus, so clicking one leaves the keyboard in the cell box.
    for (QPushButton *p : {NvaLin, BorrLin, Imprimir, Grabar, Salida}) {
        p->setAutoDefault(false);
        p->setFocusPolicy(Qt::NoFocus);
    }
    b->addWidget(NvaLin);
    b->addWidget(BorrLin);
    b->addWidget(Imprimir);
    b->addStretch();
    b->addWidget(Grabar);
    b->addWidget(Salida);
    l->addLayout(b);
    // The deletion asked by the Delete key runs after the key event.
    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    tim->setSingleShot(true);
    tim->setInterval(0);

    connect(tim, &QTimer::timeout, this, &EdiUnAlb::BorrLin_Click);
    connect(NvaLin, &QPushButton::clicked, this, &EdiUnAlb::NuevaFila);
    connect(BorrLin, &QPushButton::clicked, this, &EdiUnAlb::BorrLin_Click);
    connect(Grabar, &QPushButton::clicked, this, &EdiUnAlb::Grabar_Click);
    connect(Salida, &QPushButton::clicked, this, &EdiUnAlb::Salida_Click);
    connect(Imprimir, &QPushButton::clicked, this, &EdiUnAlb::Imprimir_Click);
    connect(txEd, &QLineEdit::textChanged, this, &EdiUnAlb::txEd_Change);
    connect(grd, &QAbstractItemView::clicked, this, &EdiUnAlb::grd_Click);
    connect(grd->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_colocando)
            return; // the box itself brought its row into view
        // The column is copied first because CerrarEditor resets m_col. The box is then opened
        // again at the new place of its row, but only while the row lies wholly inside the
        // viewport.
        const int c = m_col;
        CerrarEditor();
        const QRect r = grd->visualRect(grd->model()->index(filaActual() - 1, kSec));
        if (c >= 1 && r.isValid() && r.top() >= 0 && r.bottom() <= grd->viewport()->height())
            EditarCelda(c);
    });

    GLOB740::TraducirForm(this);
    // The width that fits the grid: the user cannot change it.
    setFixedWidth(sizeHint().width());
    // A note with a warehouse of origin is a transfer and shows that warehouse; with origin 0 it
    // shows the supplier number instead.
    const bool traspaso = m_alb->Origen() != 0;
    setWindowTitle(GLOB740::CargaTexto(traspaso ? 10797 : 10373) +
                   Utiles::PadCeros(m_alb->Numero(), 6));
    const QString fecha = Conversiones::Format(QVariant(m_alb->Fecha()), u"dd-mmm-yyyy"_s);
    if (traspaso) {
        FchAlb2->setText(fecha);
        Almacenes *todos = Almacenes::LosAlmacenes();
        auto a = todos ? todos->Almacen(m_alb->Origen()) : nullptr;
        AlmOrg->setText(a ? a->Nombre() : QString());
        ObsAlb2->setText(m_alb->Observacion());
    } else {
        FchAlb1->setText(fecha);
        PrvAlb->setText(Utiles::PadCeros(m_alb->Proveedor(), 4));
        ObsAlb1->setText(m_alb->Observacion());
    }
    cabzCpra->setVisible(!traspaso);
    cabzTran->setVisible(traspaso);
    // This must be known before CargarLineas, which opens the cell box through EditarCelda, and
    // EditarCelda refuses when the note is read-only.
    m_soloLectura = m_alb->nStock() > 0;
    CargarLineas();
}

EdiUnAlb::~EdiUnAlb() = default;

void EdiUnAlb::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Turns the left edge of the amount column from viewport coordinates into those of PanTot: the
    // viewport offset inside the grid is added, and so is the distance between grid and panel.
    const int x =
        grd->x() - PanTot->x() + grd->viewport()->x() + grd->columnViewportPosition(kImporte);
    const int ancho = grd->columnWidth(kImporte);
    lbltot->setGeometry(x, 0, ancho, PanTot->height());
    lbl->setGeometry(0, 0, qMax(0, x - 4), PanTot->height());
}

// ---- The grid ---------------------------------------------------------------

int EdiUnAlb::filas() const
{
    return m_modelo->rowCount();
}

// Returns the current row counted from 1, or 0 when the grid has none. The model counts from 0, so
// the helpers below subtract 1.
int EdiUnAlb::filaActual() const
{
    return grd->currentIndex().isValid() ? grd->currentIndex().row() + 1 : 0;
}

QString EdiUnAlb::celda(int fila, int c) const
{
    return m_modelo->valor(fila - 1, c).toString();
}

void EdiUnAlb::setCelda(int fila, int c, const QString &t)
{
    m_modelo->setValor(fila - 1, c, t);
}

// A row out of range is ignored, so the 0 of filaActual() may be passed straight in.
void EdiUnAlb::SeleccionarFila(int fila)
{
    if (fila < 1 || fila > filas())
        return;
    grd->setCurrentIndex(grd->model()->index(fila - 1, kSec));
    grd->selectRow(fila - 1);
}

// Paints the chosen parts of a row from the list that Albaran::Linea gives: 0 section, 1 code, 2
// name, 3 units, 4 weight in thousandths, 5 cost, 6 amount, 7 sale type. A list with fewer than 8
// entries leaves the row as it was.
void EdiUnAlb::PintarLinea(int partes, int fila, const QVariantList &datos)
{
    if (datos.size() < 8)
        return;
    const qint16 tipo = qint16(datos.at(7).toInt());
    if (partes & kArticulo) {
        setCelda(fila, kSec, Utiles::PadCeros(datos.at(0).toLongLong(), 3));
        setCelda(fila, kCod, Utiles::PadCeros(datos.at(1).toLongLong(), 7));
        setCelda(fila, kNom, datos.at(2).toString());
        // An article of another sale type drops the quantity shown.
        if (entero(celda(fila, kTipo)) != tipo) {
            setCelda(fila, kUds, QString());
            setCelda(fila, kPeso, QString());
            setCelda(fila, kTipo, Utiles::IntTexto(tipo));
        }
    }
    if (partes & kCantidades) {
        setCelda(fila, kUds, Conversiones::Format(datos.at(3), u"###"_s));
        // The weight is held in thousandths, so 1250 is divided to 1.25 before it is formatted;
        // zero matches the third, empty section of the format.
        setCelda(fila,
                 kPeso,
                 Conversiones::Format(datos.at(4).toDouble() / 1000.0, u"##0.000#;-##0.000;#"_s));
        setCelda(fila, kCoste, importe(datos.at(5).toDouble()));
        // For a sale type by weight the amount also comes in thousandths: 5000 is shown as 5.
        const double v = datos.at(6).toDouble();
        setCelda(fila, kImporte, importe(GLOB740::EsAPeso(tipo) ? v / 1000.0 : v));
    }
}

void EdiUnAlb::MostrarTotal()
{
    lbltot->setText(importe(m_alb->Total()));
}

// Creates the blank rows first, because PintarLinea writes into rows that must exist, and then
// paints them from the note. A note without lines starts with a pending row. The change flag is
// cleared last, so loading does not count as an edit.
void EdiUnAlb::CargarLineas()
{
    QList<QVariantList> vacias;
    for (int i = 0; i < m_alb->nLineas(); ++i)
        vacias << QVariantList(kColumnas);
    m_modelo->setFilas(vacias);
    for (int i = 1; i <= m_alb->nLineas(); ++i)
        PintarLinea(kArticulo | kCantidades, i, m_alb->Linea(qint16(i)).toList());
    if (filas() < 1) {
        NuevaFila();
    } else {
        SeleccionarFila(1);
        EditarCelda(kCod);
    }
    MostrarTotal();
    m_hayCambios = false;
}

// Row 0 means the current row. Type 2 is entered in units; any other value, including the blank
// type of a row without article, counts as by weight.
bool EdiUnAlb::FilaAPeso(int fila) const
{
    if (fila == 0)
        fila = filaActual();
    return entero(celda(fila, kTipo)) != 2;
}

// Row 0 means the current row. The test leaves out the mark column but includes the hidden type,
// and it reads the cells, not the text still in the box.
bool EdiUnAlb::FilaVacia(int fila) const
{
    if (fila == 0)
        fila = filaActual();
    for (int c = kSec; c < kColumnas; ++c)
        if (!celda(fila, c).isEmpty())
            return false;
    return true;
}

// ---- The cell box -----------------------------------------------------------

void EdiUnAlb::EditarCelda(int columna)
{
    // Opens the box on a cell of the current row. An open box must be closed by the caller
    // beforehand, since its position is overwritten here without writing its text back.
    const int fila = filaActual();
    if (m_soloLectura || fila < 1)
        return;
    // While this is set, the scroll handler and txEd_Change ignore the signals caused here.
    // Otherwise scrollTo would close and reopen the box, and filling it with setText would be
    // taken for typing.
    m_colocando = true;
    const Qt::Alignment a = m_modelo->columnas().at(columna).alineacion;
    int dx = 0, dw = 2;
    if (a & Qt::AlignLeft) {
        dx = 3;
        dw = 4;
    } else if (a & Qt::AlignHCenter) {
        dx = 1;
        dw = 2;
    }
    grd->scrollTo(grd->model()->index(fila - 1, columna));
    const QRect r = grd->visualRect(grd->model()->index(fila - 1, columna));
    txEd->setGeometry(r.x() + dx, r.y(), r.width() - dw, r.height());
    txEd->setAlignment(a | Qt::AlignVCenter);
    // Longest text by column, indexed by Columna; 0 stands for no limit of its own. Section and
    // code get 3 and 7 characters, the widths to which they are padded.
    static const int largos[kColumnas] = {0, 3, 7, 32767, 5, 7, 6, 32767, 0};
    txEd->setMaxLength(largos[columna] > 0 ? largos[columna] : 32767);
    txEd->setText(celda(fila, columna));
    m_col = columna;
    m_fil = fila;
    txEd->setProperty("Tag", Utiles::IntTexto(columna) + u',' + Utiles::IntTexto(fila));
    txEd->show();
    txEd->setFocus();
    txEd->selectAll();
    m_colocando = false;
}

// Writes the box back to the cell it was opened on and hides it. That cell comes from m_col and
// m_fil and not from the current row, which a mouse click has already moved when grd_Click gets
// here.
void EdiUnAlb::CerrarEditor()
{
    if (m_col == 0)
        return;
    const int c = m_col, r = m_fil;
    // Cleared before anything else, so a nested call returns at once and txEd_Change ignores any
    // later change of text.
    m_col = m_fil = 0;
    txEd->setProperty("Tag", QString());
    const QString t = txEd->text();
    if (c == kSec) {
        // A section of 5 becomes 005. A code is kept only while the row has a name, which is the
        // sign that the article was found; without a valid section the whole article goes.
        if (numerico(t)) {
            setCelda(r, kSec, Utiles::PadCeros(entero(t), 3));
            if (celda(r, kNom).isEmpty())
                setCelda(r, kCod, QString());
        } else {
            setCelda(r, kSec, QString());
            setCelda(r, kCod, QString());
            setCelda(r, kNom, QString());
        }
    } else if (c == kCod) {
        if (!numerico(t)) {
            setCelda(r, kCod, QString());
            setCelda(r, kNom, QString());
        } else {
            // An unknown code has left the name blank in txEd_Change, so it is dropped here; a
            // known 12 becomes 0000012.
            setCelda(
                r, kCod, celda(r, kNom).isEmpty() ? QString() : Utiles::PadCeros(entero(t), 7));
        }
    } else {
        setCelda(r, c, t);
    }
    // The grid takes the focus before the box is hidden, otherwise Qt would hand it on to another
    // widget.
    grd->setFocus();
    SeleccionarFila(filaActual());
    txEd->hide();
}

// Carries each change of the text into the note. Changes made while the box is being placed, or
// with no cell open, are not edits and are left out.
void EdiUnAlb::txEd_Change(const QString &t)
{
    if (m_colocando || m_col == 0)
        return;
    const int c = m_col, r = m_fil;
    const qint16 i = qint16(r);
    if (numerico(t)) {
        if (c == kSec || c == kCod) {
            // The article needs both section and code, and the half not being edited is read from
            // its cell. With 001 in the section cell and 12 typed as code, the note is asked for
            // section 1, code 12.
            const QString otra = celda(r, c == kSec ? kCod : kSec);
            if (numerico(otra)) {
                const qint32 sec = entero(c == kSec ? t : otra);
                const qint32 plu = entero(c == kCod ? t : otra);
                bool hecho = false;
                // The first pair the note accepts turns the pending row into a real line. If 12 is
                // an article and the user goes on to 123, the first step adds the line and the
                // next one changes it through SetPLU.
                if (m_filaPendiente) {
                    hecho = m_alb->NuevaLinea(sec, plu, 0, 0);
                    if (hecho) {
                        PintarLinea(kArticulo, r, m_alb->Linea(i).toList());
                        MostrarTotal();
                        m_filaPendiente = false;
                    }
                } else {
                    hecho = m_alb->SetPLU(i, sec, plu);
                    if (hecho)
                        PintarLinea(kArticulo, r, m_alb->Linea(i).toList());
                }
                if (!hecho) {
                    // The note keeps whatever article the line had.
                    setCelda(r, kNom, QString());
                    setCelda(r, kTipo, QString());
                }
            }
        } else if (c == kUds || c == kPeso || c == kCoste) {
            bool ok = false;
            const double n = regional(t, ok);
            if (c == kCoste) {
                // Double precision: a single loses cents of large costs.
                m_alb->setCoste(i, ok ? n * GLOB740::FactorMoneda() : 0);
            } else {
                bool cabe = false;
                // A weight is stored in thousandths, so 1.25 becomes 1250, while units are stored
                // as typed. A value that does not fit the integer is stored as 0.
                const qint32 q =
                    Conversiones::CLng(ok ? n * (c == kPeso ? 1000.0 : 1.0) : 0, &cabe);
                m_alb->setCantidad(i, cabe ? q : 0);
            }
            // Repaints the cells under the box, including the amount, while the box keeps the text
            // as typed.
            PintarLinea(kCantidades, r, m_alb->Linea(i).toList());
            MostrarTotal();
        }
    } else {
        // Text that is not a number blanks the article on screen without touching the note,
        // whereas an invalid quantity or cost is stored as 0.
        if (c == kSec || c == kCod) {
            setCelda(r, kNom, QString());
            setCelda(r, kTipo, QString());
        } else if (c == kUds || c == kPeso) {
            m_alb->setCantidad(i, 0);
        } else if (c == kCoste) {
            m_alb->setCoste(i, 0);
        }
        if (c == kUds || c == kPeso || c == kCoste)
            PintarLinea(kCantidades, r, m_alb->Linea(i).toList());
        MostrarTotal();
    }
    m_hayCambios = true;
}

// Sees the keys of the box before the line edit does; returning true keeps them from it.
bool EdiUnAlb::eventFilter(QObject *o, QEvent *e)
{
    if (o == txEd && e->type() == QEvent::KeyPress)
        return txEd_KeyPress(static_cast<QKeyEvent *>(e));
    return QWidget::eventFilter(o, e);
}

bool EdiUnAlb::txEd_KeyPress(QKeyEvent *k)
{
    // Copied because CerrarEditor resets m_col, and the branches below still need to know which
    // cell was left.
    const int c = m_col;
    if (c == 0)
        return false;
    const int ultima = filas();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks section, code, weight or units, cost, and then the code of the next row. On
        // the last row it stays in the cost, and on a pending row it stays in the code or name
        // until there is an article.
        CerrarEditor();
        if (c == kSec)
            EditarCelda(kCod);
        else if (c == kCod || c == kNom)
            EditarCelda(m_filaPendiente ? c : (FilaAPeso(0) ? kPeso : kUds));
        else if (c == kUds || c == kPeso)
            EditarCelda(kCoste);
        else if (c == kCoste) {
            if (filaActual() < ultima) {
                SeleccionarFila(filaActual() + 1);
                EditarCelda(kCod);
            } else {
                EditarCelda(kCoste);
            }
        }
        return true;
    case Qt::Key_Escape:
        // Escape drops a pending row; on a line that is already in the note it is swallowed
        // without effect.
        DescartarFilaNueva();
        return true;
    case Qt::Key_Up: {
        // The row above is selected before the pending row is removed, so the box can open there.
        // If the pending row was the only one, no current row remains and EditarCelda does
        // nothing.
        CerrarEditor();
        if (filaActual() >= 2)
            SeleccionarFila(filaActual() - 1);
        DescartarFilaNueva();
        EditarCelda(c);
        SeleccionarFila(filaActual());
        return true;
    }
    case Qt::Key_Down:
        // Down on the last row adds a new one, unless that row is itself still pending.
        CerrarEditor();
        if (filaActual() < ultima) {
            SeleccionarFila(filaActual() + 1);
            EditarCelda(c);
            SeleccionarFila(filaActual());
        } else if (m_filaPendiente) {
            EditarCelda(c);
        } else {
            NuevaFila();
        }
        return true;
    case Qt::Key_Right: {
        // The arrow leaves the cell only from the end of the text or of a selection that reaches
        // it. A box just opened has all its text selected, so the first press already moves to the
        // next cell.
        const int fin = txEd->hasSelectedText()
                            ? txEd->selectionStart() + int(txEd->selectedText().size())
                            : txEd->cursorPosition();
        if (fin != txEd->text().size())
            return false;
        // On a pending row the box cannot leave section and code.
        if ((!m_filaPendiente && c < kImporte) || (m_filaPendiente && c < kNom)) {
            CerrarEditor();
            EditarCelda(c + 1);
        }
        return true;
    }
    case Qt::Key_Left: {
        // The mirror case: the cell is left only from the start of the text or of the selection.
        const int inicio =
            txEd->hasSelectedText() ? txEd->selectionStart() : txEd->cursorPosition();
        if (inicio != 0)
            return false;
        if (c > kSec) {
            CerrarEditor();
            EditarCelda(c - 1);
        }
        return true;
    }
    case Qt::Key_Delete:
        // Delete edits the text as usual unless the row is blank or Ctrl is held. A new row starts
        // with section 001, so it is not blank and needs Ctrl. A pending row is dropped here
        // directly, but not when it is the only one.
        if (FilaVacia(0) || (k->modifiers() & Qt::ControlModifier)) {
            if (m_filaPendiente) {
                if (filas() >= 2)
                    DescartarFilaNueva();
            } else {
                tim->start();
            }
            return true;
        }
        return false;
    default:
        break;
    }
    const QString texto = k->text();
    if (texto.isEmpty() || texto.at(0).unicode() < 32 || texto.at(0).unicode() == 127)
        return false; // control keys edit as usual
    // From here on the result is true for a key to be swallowed, hence the negated FiltraNumero.
    int tecla = texto.at(0).unicode();
    switch (c) {
    case kSec:
    case kCod:
        return !Utiles::FiltraNumero(tecla);
    // The name is not typed in: a letter opens the search by name, and other printable keys are
    // dropped.
    case kNom:
        BuscarPorNombre(texto.at(0), c);
        return true;
    // Just one of the two quantity cells takes digits, units or weight according to the sale type
    // of the row.
    case kUds:
        return FilaAPeso(0) || !Utiles::FiltraNumero(tecla);
    case kPeso:
        return !FilaAPeso(0) || !Utiles::FiltraNumero(tecla, {}, true);
    case kCoste:
        return !Utiles::FiltraNumero(tecla, {}, true);
    default:
        return true;
    }
}

void EdiUnAlb::BuscarPorNombre(QChar tecla, int columna)
{
    const ushort u = tecla.unicode();
    const bool letra =
        (u >= 'A' && u <= 'z') || tecla == u'Ñ' || tecla == u'ñ' || tecla == u'Ç' || tecla == u'ç';
    if (!letra)
        return;
    const int fila = filaActual();
    // Without a valid section in the row the search starts in section 1.
    const qint32 sec = numerico(celda(fila, kSec)) ? entero(celda(fila, kSec)) : 1;
    // Over the name cell, in screen twips.
    const QRect r = grd->visualRect(grd->model()->index(fila - 1, kNom));
    const QPoint p = grd->viewport()->mapToGlobal(r.topLeft());
    const qint32 plu = buscAlfa::Seleccion(sec,
                                           QString(tecla),
                                           int(p.x() * Utiles::TwipsPixelX()),
                                           int(p.y() * Utiles::TwipsPixelY()),
                                           int(r.width() * Utiles::TwipsPixelX()));
    // With 0 there is no article to set, and the box stays open as it was.
    if (plu == 0)
        return;
    // The box is closed before the row is painted. It holds the old text of the name cell, and
    // closing it afterwards would write that over the new name.
    CerrarEditor();
    const bool hecho =
        m_filaPendiente ? m_alb->NuevaLinea(sec, plu, 0, 0) : m_alb->SetPLU(qint16(fila), sec, plu);
    if (hecho) {
        PintarLinea(kArticulo, fila, m_alb->Linea(qint16(fila)).toList());
        m_filaPendiente = false;
        m_hayCambios = true;
        EditarCelda(FilaAPeso(0) ? kPeso : kUds);
    } else {
        EditarCelda(columna);
    }
}

// Adds a blank row to the grid alone; the note gets its line when an article is accepted. One
// pending row at a time keeps grid rows and note lines numbered alike, since the new line must be
// the one after the last.
void EdiUnAlb::NuevaFila()
{
    if (m_filaPendiente)
        return;
    CerrarEditor();
    QVariantList f(kColumnas);
    f[kSec] = u"001"_s;
    m_modelo->insertarFila(filas(), f);
    SeleccionarFila(filas());
    EditarCelda(kCod);
    m_filaPendiente = true;
}

// Removes the rows beyond the lines of the note: with 3 lines and 4 rows, row 4 goes. The box is
// closed first, while the row it writes to still exists. Selecting a row and reopening the box are
// left to the caller.
void EdiUnAlb::DescartarFilaNueva()
{
    if (!m_filaPendiente || filas() <= m_alb->nLineas())
        return;
    CerrarEditor();
    while (filas() > m_alb->nLineas())
        m_modelo->quitarFila(filas() - 1);
    MostrarTotal();
    m_filaPendiente = false;
}

void EdiUnAlb::BorrLin_Click()
{
    const int fila = filaActual();
    if (m_soloLectura || fila < 1)
        return;
    // Kept so that the box can reopen in the same column after the row has gone.
    const int c = m_col;
    if (m_filaPendiente) {
        if (filas() >= 2) {
            DescartarFilaNueva();
            SeleccionarFila(filas());
            if (c > 0)
                EditarCelda(c);
        }
    } else {
        // Closed before the removal, after which m_fil would point to another line. If the note
        // refuses to delete the line, the row stays in the grid.
        CerrarEditor();
        if (m_alb->EliminarLinea(qint16(fila))) {
            if (filas() >= 2) {
                m_modelo->quitarFila(fila - 1);
                // The row that moved up takes the place of the deleted one; after deleting row 3
                // of 3 the selection goes to row 2.
                SeleccionarFila(qMin(fila, filas()));
                if (c > 0)
                    EditarCelda(c);
            } else {
                // The grid is not left empty: a new pending row follows the deletion of the last
                // line.
                m_modelo->setFilas({});
                NuevaFila();
            }
        }
    }
    MostrarTotal();
    m_hayCambios = true;
}

void EdiUnAlb::grd_Click(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    CerrarEditor();
    // A click on the mark column edits the section.
    int c = qMax(1, i.column());
    if (m_filaPendiente) {
        // Clicking a row above drops the pending one, which is last, so the clicked row keeps its
        // number. On the pending row itself, columns past the name lead to the code.
        if (i.row() + 1 < filas()) {
            DescartarFilaNueva();
            SeleccionarFila(i.row() + 1);
        } else if (c > kNom) {
            c = kCod;
        }
    }
    EditarCelda(c);
}

// ---- Saving, leaving, printing ---------------------------------------------

bool EdiUnAlb::GuardarFila(int r)
{
    // Sends one grid row to the note again, article first, because the sale type that picks the
    // quantity column comes from the line it leaves there. False means that the article was
    // refused or the wrong quantity cell is filled.
    const qint16 i = qint16(r);
    if (!m_alb->SetPLU(i, entero(celda(r, kSec)), entero(celda(r, kCod))))
        return false;
    const bool aPeso = GLOB740::EsAPeso(m_alb->Linea(i).toList().value(7));
    const int columna = aPeso ? kPeso : kUds;
    // The sum of both columns minus the one in use gives the other: by weight, 4 + 5 - 5 is the
    // units column, which must be blank.
    if (!celda(r, kUds + kPeso - columna).isEmpty())
        return false;
    bool ok = false;
    const double q = regional(celda(r, columna), ok);
    bool cabe = false;
    // The same conversion as while typing: 1.25 by weight gives 1250, and an unreadable or too
    // large number gives 0.
    const qint32 cantidad = Conversiones::CLng(ok ? q * (aPeso ? 1000.0 : 1.0) : 0, &cabe);
    m_alb->setCantidad(i, cabe ? cantidad : 0);
    const double coste = regional(celda(r, kCoste), ok);
    m_alb->setCoste(i, ok ? coste * GLOB740::FactorMoneda() : 0);
    PintarLinea(kArticulo | kCantidades, r, m_alb->Linea(i).toList());
    return true;
}

void EdiUnAlb::Grabar_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pending row has no line in the note, so it must go before the loop, which expects a line
    // for each row. Closing the box puts its last text into the cells that GuardarFila reads.
    if (m_filaPendiente)
        DescartarFilaNueva();
    CerrarEditor();
    QString malas;
    // All rows are tried even after one fails, so the message can name every bad row at once in
    // place of its # mark. UpdateLins runs only when none failed.
    for (int r = 1; r <= filas(); ++r)
        if (!GuardarFila(r))
            Utiles::AgregaLista(malas, u", "_s, Utiles::IntTexto(r));
    QString mensaje;
    if (!malas.isEmpty()) {
        mensaje = GLOB740::CargaTexto(10940);
        Utiles::Reemplaza(u"#"_s, malas, mensaje);
    } else {
        try {
            if (!m_alb->UpdateLins())
                mensaje = GLOB740::CargaTexto(10941);
        } catch (const ErrorEjecucion &e) {
            // The wait cursor is taken off before the message, on this path as on the normal one.
            QApplication::restoreOverrideCursor();
            GLOB740::MensajeErrorBD(e);
            return;
        }
    }
    QApplication::restoreOverrideCursor();
    if (!mensaje.isEmpty()) {
        Dialogos::MsgBox(mensaje, Dialogos::vbCritical);
        return;
    }
    // Set only after a successful save, so that closeEvent does not ask about changes already
    // stored.
    m_salidaConfirmada = true;
    close();
}

void EdiUnAlb::Salida_Click()
{
    close();
}

void EdiUnAlb::closeEvent(QCloseEvent *e)
{
    // Changes are never dropped without the question, whether the window is
    // left by its button or by its frame.
    if (m_hayCambios && !m_salidaConfirmada &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10380), Dialogos::vbOKCancel) != Dialogos::vbOK) {
        e->ignore();
        return;
    }
    // Keeps a further close event from asking again.
    m_salidaConfirmada = true;
    e->accept();
    // The cast gives null when there is no caller or it does not implement the interface, and then
    // nobody is told.
    if (auto *padre = dynamic_cast<CerrarHijoIf *>(m_llamador))
        padre->cerrarHijo(this);
}

void EdiUnAlb::Imprimir_Click()
{
    // The report reads the note as stored: printing does not save.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Informe rep = Informe::Listado(u"UNALBARA.RPT"_s, windowTitle());
    // The report finds the note by this number, so unsaved edits in the window do not appear in
    // it.
    rep.setFormulas(0, u"NmA="_s + FormulasInforme::Str(m_alb->Numero()));
    rep.setFormulas(1, Informe::FormulaNdec());
    QApplication::restoreOverrideCursor();
    rep.Action(1);
}
