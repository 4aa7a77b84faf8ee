/*
 * Shows delivery notes in a filtered list, lets a row be edited in place and runs the actions on
 * marked notes. Changing a filter hides the list and its buttons until refres reads it again.
 * Marks live in column 0 of the grid, so every reload clears them. Rows are counted from 1 here
 * and from 0 in the model, and row 0 means none. The row editor remembers its note by number, as a
 * reload can move rows. Handlers that touch the database run inside Proteger, which shows the
 * error.
 */
#include "NavegadorAlbaranes.h"

#include "Almacen.h"
#include "Almacenes.h"
#include "CajaFecha.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "EdiUnAlb.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "Nombrados.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor kMarca(0xC0, 0xFF, 0xC0);
// This text in column 0 is the mark itself: marcada compares the cell with it, and no separate
// list of marks is kept.
const QString kFlechas = u">>"_s;

// A date typed in a box: day/month/year with a two- or four-digit year.
QDate LeerFecha(const QString &t)
{
    // Four-digit years are tried first; "05/03/24" fails those two formats and is read by the
    // third.
    for (const QString &f : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s, u"dd/MM/yy"_s, u"d/M/yy"_s}) {
        QDate d = QDate::fromString(t.trimmed(), f);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so 24 arrives as 1924 and becomes 2024, while 30
            // stays 1930. A year typed in full is left alone, even 1924.
            if (f.endsWith(u"yy"_s) && !f.endsWith(u"yyyy"_s) && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

QString NavegadorAlbaranes::Txt(int n)
{
    // A number of five digits has no tag form: its text goes in directly.
    if (n > 9999)
        return GLOB740::CargaTexto(n);
    return u"TXT"_s + Utiles::PadCeros(n, 4);
}

QToolButton *NavegadorAlbaranes::Boton(QWidget *padre, const QString &nombre, int tip, int figura)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(QStyle::StandardPixmap(figura)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(Txt(tip));
    return b;
}

NavegadorAlbaranes::NavegadorAlbaranes(QWidget *Duenno, Configuracion c)
    : NavegadorDocumentos(Duenno, {QPoint(32, 32), NavegadorDocumentos::Deslizar})
    , m_cfg(std::move(c))
{
    setObjectName(m_cfg.objeto);
    setWindowTitle(Txt(m_cfg.titulo));

    Panel = Nombrados::Control<QFrame>(this, u"Panel"_s);
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->installEventFilter(this);
    NwAlba = Boton(Panel, u"NwAlba"_s, 1402, QStyle::SP_FileDialogNewFolder);
    Modifo = Boton(Panel, u"Modifo"_s, 1403, QStyle::SP_FileDialogDetailedView);
    StockAR = Boton(Panel, u"StockAR"_s, 1404, QStyle::SP_ArrowDown);
    DesStock = Boton(Panel, u"DesStock"_s, 1405, QStyle::SP_ArrowUp);
    Borro = Boton(Panel, u"Borro"_s, 1407, QStyle::SP_TrashIcon);
    Salir = Boton(Panel, u"Salir"_s, 11, QStyle::SP_DialogCloseButton);
    barra = new QHBoxLayout(Panel);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    for (QToolButton *b : {NwAlba, Modifo, StockAR, DesStock, Borro})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(Salir);

    SSPanel1 = Nombrados::Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    Label1 = Nombrados::Control<QLabel>(SSPanel1, u"Label1"_s, Txt(4));
    TxtF1 = Nombrados::Control<CajaFecha>(SSPanel1, u"TxtF1"_s);
    Label2 = Nombrados::Control<QLabel>(SSPanel1, u"Label2"_s, Txt(5));
    TxtFf = Nombrados::Control<CajaFecha>(SSPanel1, u"TxtFf"_s);
    Label4 = Nombrados::Control<QLabel>(SSPanel1, u"Label4"_s, Txt(1409));
    LstAlm = Nombrados::Control<QComboBox>(SSPanel1, u"LstAlm"_s);
    refres = Nombrados::Control<QPushButton>(SSPanel1, u"refres"_s, Txt(1410));
    Label1->setBuddy(TxtF1->fecha);
    Label2->setBuddy(TxtFf->fecha);
    Label4->setBuddy(LstAlm);
    for (CajaFecha *f : {TxtF1, TxtFf}) {
        f->fecha->setDisplayFormat(u"dd/MM/yyyy"_s);
        // Emptied before the signals are connected, so that this does not count as a change of
        // filter.
        f->setValor(Conversiones::Nulo());
        connect(f->fecha, &QDateEdit::dateChanged, this, [this] { SeleccionPendiente(true); });
        connect(f->sinFecha, &QCheckBox::toggled, this, [this] { SeleccionPendiente(true); });
    }
    filtros = new QGridLayout(SSPanel1);
    filtros->setContentsMargins(4, 2, 4, 2);
    filtros->addWidget(Label1, 0, 0);
    filtros->addWidget(TxtF1, 1, 0);
    filtros->addWidget(Label2, 0, 1);
    filtros->addWidget(TxtFf, 1, 1);
    filtros->addWidget(Label4, 0, 3);
    filtros->addWidget(LstAlm, 1, 3);
    filtros->addWidget(refres, 1, 4, Qt::AlignRight);
    filtros->setColumnStretch(3, 1);
    connect(LstAlm, &QComboBox::currentIndexChanged, this, [this] {
        // Filling the list also changes its index; only a change made by the user on the visible
        // window makes the selection pending.
        if (isVisible() && !m_cargando)
            SeleccionPendiente(true);
    });
    connect(refres, &QPushButton::clicked, this, [this] {
        Proteger([this] {
            // If the reading fails, the exception skips the next call: the list stays hidden and
            // refres stays there for another try.
            CargarLista(0);
            SeleccionPendiente(false);
        });
    });

    grd = Nombrados::Control<RejillaStock>(this, u"grd"_s);
    grd->soloLectura();
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setContextMenuPolicy(Qt::CustomContextMenu);
    grd->installEventFilter(this);
    // Box i edits grid column m_cfg.cajas[i]. picEdi and txEdi below are just shorter ways to the
    // editor's own widgets.
    Editores = new EditoresStock(grd, m_cfg.cajas);
    picEdi = Editores->picEdi;
    txEdi = Editores->txEdi;
    const QList<int> libres = m_cfg.cajasLibres;
    // The date box filters its own keys (digits, "/", the rest open the calendar).
    Editores->Libre = [libres](int caja) { return caja <= 1 || libres.contains(caja); };
    Editores->Decimales = [](int) { return false; };
    for (int i : m_cfg.cajasBloqueadas)
        txEdi[i]->setReadOnly(true);
    // These callbacks run from inside event handling, where an exception must not escape, hence
    // Proteger in each one that can write a note.
    Editores->Escape = [this] { Proteger([this] { CerrarEditorFila(); }); };
    Editores->Mover = [this](int caja, int salto) {
        Proteger([this, caja, salto] { MoverEditorFila(caja, salto); });
    };
    Editores->FocoFuera = [this](QWidget *nuevo) {
        // Another window (the calendar, a dialog of an action) leaves it open.
        if (nuevo && nuevo->window() != this)
            return;
        // Also reached when no widget takes the focus: the row is then written and the editor
        // closed.
        Proteger([this] { CerrarEditorFila(); });
    };
    pkFch = new QCalendarWidget(this);
    pkFch->setObjectName(u"pkFch"_s);
    // As a popup the calendar closes by itself on a click outside it.
    pkFch->setWindowFlags(Qt::Popup);
    pkFch->hide();
    // clicked covers the mouse and activated the Enter key. A double click can raise both, and the
    // second run only sets the same date again.
    connect(pkFch, &QCalendarWidget::clicked, this, &NavegadorAlbaranes::pkFch_Elegido);
    connect(pkFch, &QCalendarWidget::activated, this, &NavegadorAlbaranes::pkFch_Elegido);

    mnAcciones = Nombrados::Control<QMenu>(this, u"mnAcciones"_s);
    mnLineas = Nombrados::Entrada(mnAcciones, u"mnLineas"_s, Txt(1411));
    mnCabecera = Nombrados::Entrada(mnAcciones, u"mnCabecera"_s, Txt(1412));
    mnEliminar = Nombrados::Entrada(mnAcciones, u"mnEliminar"_s, Txt(1413));
    mnStock = Nombrados::Entrada(mnAcciones, u"mnStock"_s, Txt(1414));
    mnStock->setCheckable(true);
    mnExportar = Nombrados::Entrada(mnAcciones, u"mnExportar"_s, Txt(1415));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Panel);
    v->addWidget(SSPanel1);
    v->addWidget(grd, 1);

    connect(NwAlba, &QToolButton::clicked, this, &NavegadorAlbaranes::NwAlba_Click);
    connect(Modifo, &QToolButton::clicked, this, &NavegadorAlbaranes::Modifo_Click);
    connect(Borro, &QToolButton::clicked, this, &NavegadorAlbaranes::Borro_Click);
    connect(StockAR, &QToolButton::clicked, this, &NavegadorAlbaranes::StockAR_Click);
    connect(DesStock, &QToolButton::clicked, this, &NavegadorAlbaranes::DesStock_Click);
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);
    connect(mnLineas, &QAction::triggered, this, &NavegadorAlbaranes::Modifo_Click);
    connect(mnCabecera, &QAction::triggered, this, [this] { AbrirEditorFila(0, m_filaMenu); });
    connect(mnEliminar, &QAction::triggered, this, &NavegadorAlbaranes::mnEliminar_Click);
    connect(mnStock, &QAction::triggered, this, &NavegadorAlbaranes::mnStock_Click);
    connect(mnExportar, &QAction::triggered, this, &NavegadorAlbaranes::mnExportar_Click);
    connect(grd, &QAbstractItemView::doubleClicked, this, &NavegadorAlbaranes::grd_DblClick);
    connect(grd, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = grd->indexAt(p);
        // No menu over the mark column; the row is passed on counted from 1.
        if (i.isValid() && i.column() >= 1)
            mnAcciones_Mostrar(i.row() + 1, grd->viewport()->mapToGlobal(p));
    });
    connect(
        grd->verticalScrollBar(), &QScrollBar::valueChanged, this, &NavegadorAlbaranes::grd_Scroll);
    connect(grd->horizontalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &NavegadorAlbaranes::grd_Scroll);
    // Placed on the application so that this window sees keys before the edit boxes and their own
    // filters do. It therefore receives the events of other windows too, and eventFilter has to
    // tell them apart.
    qApp->installEventFilter(this);
}

NavegadorAlbaranes::~NavegadorAlbaranes()
{
    // From here on, events sent while the child widgets are taken down no longer pass through this
    // window.
    qApp->removeEventFilter(this);
}

void NavegadorAlbaranes::Cargar()
{
    // Held for the whole load so that filling the filters does not mark the selection as pending.
    m_cargando = true;
    GLOB740::TraducirForm(this);
    CargarAlmacenes();
    // Has to come before the resize below, which uses the m_anchoLista it works out.
    PrepararRejilla();
    Proteger([this] { CargarLista(0); });
    // Outside Proteger, so the list and its buttons appear even when the first reading failed.
    SeleccionPendiente(false);
    if (GLOB740::AltoLibre > 0)
        resize(m_anchoLista, Utiles::AltoSinMarco(this, GLOB740::AltoLibre - 8));
    move(x(), 4);
    TomarCasa();
    m_cargando = false;
}

::Albaranes &NavegadorAlbaranes::albaranes()
{
    // Created on first use and again after Descargar, so a reference obtained here must not be
    // kept across that call.
    if (!m_albaranes)
        m_albaranes = std::make_unique<::Albaranes>();
    return *m_albaranes;
}

void NavegadorAlbaranes::Descargar()
{
    m_albaranes.reset();
}

QWidget *NavegadorAlbaranes::rejillaFoco() const
{
    return grd;
}

void NavegadorAlbaranes::Proteger(const std::function<void()> &f)
{
    // Catches database errors only; other exceptions pass through. The cursor is restored in case
    // f failed under the wait cursor, and Qt ignores the call when none was set.
    try {
        f();
    } catch (const ErrorEjecucion &e) {
        QApplication::restoreOverrideCursor();
        GLOB740::MensajeErrorBD(e);
    }
}

// ---- Filters and list -------------------------------------------------------

void NavegadorAlbaranes::SeleccionPendiente(bool b)
{
    // The list and refres are never shown together: rows that no longer match the filters cannot
    // be acted on.
    m_pendiente = b;
    grd->setVisible(!b);
    // Searching the panel also reaches buttons put there outside this constructor. Salir stays, so
    // the window can still be closed.
    for (QToolButton *t : Panel->findChildren<QToolButton *>())
        if (t != Salir)
            t->setVisible(!b);
    refres->setVisible(b);
}

bool NavegadorAlbaranes::Ocupado() const
{
    return Editores->abierto() || m_pendiente;
}

void NavegadorAlbaranes::CargarAlmacenes()
{
    // Cargar calls this with the flag already set, so the old value is put back instead of false.
    const bool antes = m_cargando;
    m_cargando = true;
    LstAlm->clear();
    const QList<EntradaAlmacen> l = Almacenes::LosAlmacenes()->Lista();
    // The code comes first and a blank follows it, because FiltroAlmacen and
    // ListaAlmacenesAviso::CodigoEntrada read the code back from the text.
    for (const EntradaAlmacen &a : l)
        LstAlm->addItem(Utiles::PadCeros(a.codigo, 4) + u"  "_s + a.nombre, a.codigo);
    if (!l.isEmpty())
        LstAlm->addItem(GLOB740::CargaTexto(10925));
    LstAlm->addItem(GLOB740::CargaTexto(10926));
    // Selects entry 10925, the last but one: with 3 warehouses the box holds 5 items and item 3 is
    // chosen. Without warehouses nothing is selected.
    LstAlm->setCurrentIndex(l.isEmpty() ? -1 : LstAlm->count() - 2);
    m_cargando = antes;
}

QStringList NavegadorAlbaranes::EntradasAlmacen() const
{
    QStringList l;
    for (int i = 0; i < LstAlm->count(); ++i)
        l << LstAlm->itemText(i);
    // Whoever takes this list drops its last two entries, so both must be there even when the box
    // holds only 10926.
    if (l.size() < 2) // no warehouse: the two entries that are none all the same
        l.prepend(GLOB740::CargaTexto(10925));
    return l;
}

// Gives the filter value for the chosen entry: with 3 warehouses, items 0 to 2 give their code,
// item 3 gives null and item 4, the last, gives 0.
QVariant NavegadorAlbaranes::FiltroAlmacen() const
{
    const int n = LstAlm->count();
    const int i = LstAlm->currentIndex();
    if (i == n - 1)
        return 0;
    if (n - 1 >= 2 && i == n - 2)
        return Conversiones::Nulo();
    QString t = LstAlm->itemText(i);
    return qint32(Conversiones::Val(Utiles::TomaToken(t, u" "_s)));
}

void NavegadorAlbaranes::PrepararRejilla()
{
    ModeloStock *m = grd->modeloStock();
    m->setColumnas(m_cfg.columnas);
    // Asked cell by cell, so a row changes colour as soon as its mark does. The mark column itself
    // keeps the normal background.
    m->Fondo = [this](int fila, int col) {
        return col >= 1 && marcada(fila + 1) ? QVariant(kMarca) : QVariant();
    };
    grd->aplicarColumnas();
    // Exactly the columns plus the frame on both sides.
    grd->setFixedWidth(grd->anchoRejilla() + 2 * grd->frameWidth());
    // Wider when the filters above need more room than the list.
    m_anchoLista = std::max(grd->width(), SSPanel1->minimumSizeHint().width() + 8);
    // The width is fixed; the user can change only the height.
    setFixedWidth(m_anchoLista);
}

int NavegadorAlbaranes::Rows() const
{
    // Counts a heading row as well: 5 notes give 6, and the valid rows are those from 1 to Rows()
    // - 1.
    return grd->modeloStock()->filas() + 1;
}

int NavegadorAlbaranes::filaActual() const
{
    const QModelIndex i = grd->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

QString NavegadorAlbaranes::celda(int fila, int col) const
{
    return Utiles::VarTexto(grd->modeloStock()->valor(fila - 1, col));
}

// Looks a note up by its number and returns 0 when the list does not hold it, which callers must
// test before using the row.
int NavegadorAlbaranes::FilaDeNumero(qint32 num) const
{
    for (int f = 1; f < Rows(); ++f)
        if (qint32(Conversiones::Val(celda(f, 1))) == num)
            return f;
    return 0;
}

void NavegadorAlbaranes::CargarLista(int fila)
{
    // Read before the grid is touched: if this throws, the old list stays as it was.
    const QList<FilaAlbaran> lista = Lista();
    ModeloStock *m = grd->modeloStock();
    // Taken now because replacing the rows can move the scroll bar.
    const int arriba = grd->verticalScrollBar()->value();
    QList<QVariantList> filas;
    for (const FilaAlbaran &f : lista)
        filas.append(Celdas(f));
    // Tells grd_Scroll that the scrolling from here on is not the user's, so it does not close the
    // row editor.
    m_propioScroll = true;
    m->setFilas(filas); // new rows carry no marks
    if (!filas.isEmpty()) {
        int r = fila;
        // fila 0 goes to the last note. Another value stays near its place: row 9 of a list now
        // down to 7 notes becomes 7.
        if (r != 0) {
            r = qMin(r, Rows() - 1);
            grd->verticalScrollBar()->setValue(arriba);
        } else {
            r = Rows() - 1;
        }
        grd->setCurrentIndex(m->index(r - 1, 1));
        grd->selectRow(r - 1);
        grd->scrollTo(m->index(r - 1, 1));
    }
    m_propioScroll = false;
    // The row editor follows its note, or is closed when it is gone.
    if (Editores->abierto()) {
        // Looked up by number, since the note may now stand in another row.
        const int f = FilaDeNumero(m_numEditado);
        if (f > 0) {
            QWidget *foco = QApplication::focusWidget();
            // Gives -1 when the focus is in no box; qMax below then turns it into the first one.
            const int caja = txEdi.indexOf(qobject_cast<QLineEdit *>(foco));
            m_propioScroll = true;
            Editores->abrir(f - 1, m_cfg.cajas.value(qMax(0, caja)));
            m_propioScroll = false;
        } else {
            // The boxes still hold what was typed, so it is written before they are hidden, though
            // the note is no longer listed.
            EscribirFila();
            OcultarEditor();
        }
    }
}

// Rebuilds one row from the note object, without reading the list again. A row outside the list is
// ignored.
void NavegadorAlbaranes::RefrescarFila(const ::Albaran &alb, int fila)
{
    if (fila < 1 || fila >= Rows())
        return;
    FilaAlbaran f;
    f.numero = alb.Numero();
    f.fecha = alb.Fecha();
    f.proveedor = alb.Proveedor();
    f.observacion = alb.Observacion();
    f.stkAdo = alb.nStock();
    f.almacen = alb.Almacen();
    f.origen = alb.Origen();
    // Looks up both names. A code of 0 or an unknown warehouse leaves the name empty.
    for (qint32 c : {f.almacen, f.origen}) {
        if (c == 0)
            continue;
        const auto a = Almacenes::LosAlmacenes()->Almacen(c);
        (c == f.almacen ? f.nomAlmacen : f.nomOrigen) = a ? a->Nombre() : QString();
    }
    // With equal codes, say 3 and 3, the loop fills nomAlmacen twice and never nomOrigen, so it is
    // copied here.
    if (f.origen == f.almacen)
        f.nomOrigen = f.nomAlmacen;
    QVariantList v = Celdas(f);
    v[0] = grd->modeloStock()->valor(fila - 1, 0); // the mark stays
    grd->modeloStock()->setFila(fila - 1, v);
}

// ---- Marks ------------------------------------------------------------------

bool NavegadorAlbaranes::marcada(int fila) const
{
    // Safe to ask for a row out of range: the answer is no.
    return fila >= 1 && fila < Rows() && celda(fila, 0) == kFlechas;
}

void NavegadorAlbaranes::MarcarFila(int fila)
{
    if (fila >= 1 && fila < Rows())
        grd->modeloStock()->setValor(fila - 1, 0, kFlechas);
}

void NavegadorAlbaranes::DesmarcarFila(int fila)
{
    if (fila >= 1 && fila < Rows())
        grd->modeloStock()->setValor(fila - 1, 0, QString());
}

void NavegadorAlbaranes::DesmarcarTodas()
{
    for (int f = 1; f < Rows(); ++f)
        DesmarcarFila(f);
}

bool NavegadorAlbaranes::MarcarSolo(int fila)
{
    // Without a row the existing marks stay, and false tells the caller to do nothing.
    if (fila == 0)
        return false;
    DesmarcarTodas();
    MarcarFila(fila);
    return true;
}

// Goes through the rows from top to bottom, as AlmacenesMarcados does. CambiarStock relies on it:
// entry i of both lists belongs to the same note.
QList<qint32> NavegadorAlbaranes::NumerosMarcados() const
{
    QList<qint32> l;
    for (int f = 1; f < Rows(); ++f)
        if (marcada(f))
            l << qint32(Conversiones::Val(celda(f, 1)));
    return l;
}

QList<qint32> NavegadorAlbaranes::AlmacenesMarcados() const
{
    QList<qint32> l;
    for (int f = 1; f < Rows(); ++f)
        if (marcada(f))
            l << qint32(Conversiones::Val(celda(f, m_cfg.colCodigo)));
    return l;
}

bool NavegadorAlbaranes::EnStock(int fila) const
{
    // A note counts as in stock when its row shows a name in column colNombre, so the answer is
    // only as fresh as the list.
    return !celda(fila, m_cfg.colNombre).isEmpty();
}

// Drops the marks of notes already in the state asked for: when adding to stock those that are in
// it, when withdrawing those that are not.
void NavegadorAlbaranes::DesmarcarSegunStock(bool incorporar)
{
    for (int f = 1; f < Rows(); ++f)
        if (marcada(f) && EnStock(f) == incorporar)
            DesmarcarFila(f);
}

// Unmarks the notes that are open in an editor window and tells whether there were any; callers
// then stop.
bool NavegadorAlbaranes::DesmarcarEditados()
{
    bool alguno = false;
    for (int f = 1; f < Rows(); ++f) {
        if (marcada(f) && BuscarEditor(qint32(Conversiones::Val(celda(f, 1)))) > 0) {
            DesmarcarFila(f);
            alguno = true;
        }
    }
    return alguno;
}

// ---- Grid mouse and keys ----------------------------------------------------

void NavegadorAlbaranes::grd_DblClick(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    const int fila = i.row() + 1;
    // The row is made current first because Modifo_Click works on the current row.
    grd->setCurrentIndex(grd->modeloStock()->index(i.row(), 1));
    grd->selectRow(i.row());
    // A double click on the mark column toggles the mark; on any other column it opens the note.
    if (i.column() == 0) {
        if (marcada(fila))
            DesmarcarFila(fila);
        else
            MarcarFila(fila);
    } else {
        Modifo_Click();
    }
}

void NavegadorAlbaranes::mnAcciones_Mostrar(int fila, const QPoint &global)
{
    if (fila < 1 || fila >= Rows())
        return;
    grd->setCurrentIndex(grd->modeloStock()->index(fila - 1, 1));
    grd->selectRow(fila - 1);
    mnStock->setChecked(EnStock(fila));
    // The menu's handlers run after this returns and take their row from here.
    m_filaMenu = fila;
    mnAcciones->setProperty("Tag", u" "_s + QString::number(fila));
    mnAcciones->popup(global);
}

void NavegadorAlbaranes::grd_Scroll()
{
    // Scrolling by the user writes the edited row and closes the editor, which would otherwise no
    // longer lie over its row.
    if (!m_propioScroll && Editores->abierto())
        Proteger([this] { CerrarEditorFila(); });
}

void NavegadorAlbaranes::Tecla(int key)
{
    // The buttons are hidden while the filters are pending but their keys still arrive, so that
    // state is tested here. F1 leaves the test to NwAlba_Click.
    switch (key) {
    case Qt::Key_F1:
        NwAlba_Click();
        break;
    case Qt::Key_F2:
        if (!m_pendiente)
            Modifo_Click();
        break;
    case Qt::Key_F5:
        if (!m_pendiente)
            StockAR_Click();
        break;
    case Qt::Key_F6:
        if (!m_pendiente)
            DesStock_Click();
        break;
    case Qt::Key_F8:
        if (!m_pendiente)
            Borro_Click();
        break;
    default:
        break;
    }
}

bool NavegadorAlbaranes::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == Panel) {
        AlternarMovimiento();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        // indexOf gives -1 for anything that is not one of the boxes. The click is still passed on
        // below, so it also places the cursor.
        const int caja = txEdi.indexOf(qobject_cast<QLineEdit *>(o));
        if (caja == 1)
            AbrirCalendario();
        else if (caja >= 0)
            ClicCaja(caja);
        return NavegadorDocumentos::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return NavegadorDocumentos::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    auto *w = qobject_cast<QWidget *>(o);
    // The window sees the function keys before its controls (an application
    // filter runs before the boxes' own).
    if (w && w->window() == this && w != this) {
        // The key counts as used even when the action is refused, so the control with the focus
        // never sees it.
        switch (k->key()) {
        case Qt::Key_F1:
        case Qt::Key_F2:
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_F8:
            Tecla(k->key());
            return true;
        default:
            break;
        }
    }
    if (o == grd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        AbrirEditorFila(0, filaActual());
        return true;
    }
    const int caja = txEdi.indexOf(qobject_cast<QLineEdit *>(o));
    if (caja < 0)
        return NavegadorDocumentos::eventFilter(o, e);
    const int fila = filaEditada();
    switch (k->key()) {
    case Qt::Key_Up:
        // On the first row the key is swallowed without moving; the last row does the same for
        // Down and Enter.
        if (fila > 1)
            Proteger([this, caja] { MoverEditorFila(caja, -1); });
        return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (fila >= 1 && fila < Rows() - 1)
            Proteger([this, caja] { MoverEditorFila(caja, 1); });
        return true;
    default:
        break;
    }
    // In the date box the editing keys go through, and so do digits and "/". Any other key, such
    // as a letter, opens the calendar and is not typed.
    if (caja == 1 && k->key() != Qt::Key_Escape && k->key() != Qt::Key_Backspace &&
        k->key() != Qt::Key_Delete && k->key() != Qt::Key_Left && k->key() != Qt::Key_Right &&
        k->key() != Qt::Key_Home && k->key() != Qt::Key_End && k->key() != Qt::Key_Tab &&
        k->key() != Qt::Key_Shift) {
        const QString t = k->text();
        if (t.size() != 1 || !(t[0].isDigit() || t[0] == u'/')) {
            AbrirCalendario();
            return true;
        }
    }
    // Asked last, when the keys common to all boxes have been dealt with; true means the key was
    // used.
    if (TeclaCaja(caja, k))
        return true;
    return NavegadorDocumentos::eventFilter(o, e);
}

bool NavegadorAlbaranes::TeclaCaja(int caja, QKeyEvent *k)
{
    Q_UNUSED(caja);
    Q_UNUSED(k);
    return false;
}

void NavegadorAlbaranes::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the window: without a row editor it moves the focus to Salir, and with
    // one it does nothing here.
    if (e->key() == Qt::Key_Escape) {
        if (!Editores->abierto())
            Salir->setFocus();
        return;
    }
    NavegadorDocumentos::keyPressEvent(e);
}

// ---- Row editor -------------------------------------------------------------

int NavegadorAlbaranes::filaEditada() const
{
    return Editores->abierto() ? Editores->fila() + 1 : 0;
}

void NavegadorAlbaranes::LlenarCajas(int fila)
{
    for (int i = 0; i < txEdi.size(); ++i)
        Editores->setTexto(i, celda(fila, m_cfg.cajas[i]));
    // The number ties the editor to its note from now on; EscribirFila writes to this note
    // whatever row it is in.
    m_numEditado = qint32(Conversiones::Val(celda(fila, 1)));
    CajasAbiertas(fila);
}

void NavegadorAlbaranes::AbrirEditorFila(int caja, int fila)
{
    if (fila < 1 || fila >= Rows())
        return;
    // Filled before the editor opens, so it never shows the values of the row edited earlier.
    LlenarCajas(fila);
    // Opening the editor may scroll the grid to the row, and that must not close it again.
    m_propioScroll = true;
    Editores->abrir(fila - 1, m_cfg.cajas.value(caja));
    m_propioScroll = false;
    picEdi->setProperty("Tag", QString::number(fila));
}

bool NavegadorAlbaranes::EscribirFila()
{
    // By the number the editor was opened on: a reload may have moved the
    // rows, or left the note out of the list (it is written all the same).
    std::unique_ptr<::Albaran> alb = albaranes().Albaran(m_numEditado);
    if (!alb)
        return false;
    // A text that is no date leaves the note's date as it was; nothing is reported.
    if (const QDate d = LeerFecha(txEdi[1]->text()); d.isValid())
        alb->setFecha(QDateTime(d, QTime(0, 0)));
    EscribirCajas(*alb);
    // A note outside the present filters has no row to refresh.
    if (const int fila = FilaDeNumero(m_numEditado); fila > 0)
        RefrescarFila(*alb, fila);
    return true;
}

void NavegadorAlbaranes::CerrarEditorFila()
{
    // A note that cannot be loaded (deleted meanwhile) keeps the editor open.
    if (!Editores->abierto() || !EscribirFila())
        return;
    OcultarEditor();
}

void NavegadorAlbaranes::OcultarEditor()
{
    // The calendar goes too, since it serves the editor's date box. The grid takes the focus only
    // if the filters have not hidden it.
    pkFch->hide();
    Editores->cerrar();
    if (grd->isVisible())
        grd->setFocus();
}

void NavegadorAlbaranes::MoverEditorFila(int caja, int salto)
{
    const int actual = FilaDeNumero(m_numEditado);
    // Has to come before LlenarCajas, which replaces both the boxes and m_numEditado. It also runs
    // when there is no row to go to: from row 1 with -1, the note is written and the editor stays
    // where it is.
    EscribirFila();
    const int nueva = actual + salto;
    if (nueva < 1 || nueva >= Rows())
        return;
    grd->setCurrentIndex(grd->modeloStock()->index(nueva - 1, 1));
    grd->selectRow(nueva - 1);
    LlenarCajas(nueva);
    m_propioScroll = true;
    Editores->abrir(nueva - 1, m_cfg.cajas.value(caja));
    m_propioScroll = false;
    picEdi->setProperty("Tag", QString::number(nueva));
}

void NavegadorAlbaranes::AbrirCalendario()
{
    const int fila = filaEditada();
    if (fila == 0)
        return;
    // Starts from the date being typed, or from the one in the list when that is not valid. With
    // neither, the calendar keeps its earlier selection.
    QDate d = LeerFecha(txEdi[1]->text());
    if (!d.isValid())
        d = LeerFecha(celda(fila, 2));
    if (d.isValid())
        pkFch->setSelectedDate(d);
    // The popup is a window of its own, so it needs screen coordinates: just under the date box.
    const QPoint p = txEdi[1]->mapToGlobal(QPoint(0, txEdi[1]->height()));
    pkFch->move(p);
    pkFch->show();
}

void NavegadorAlbaranes::pkFch_Elegido(const QDate &d)
{
    pkFch->hide();
    // The editor may have closed while the calendar was up. The chosen date only goes into the
    // box; the note changes when the row is written.
    if (!Editores->abierto())
        return;
    txEdi[1]->setText(d.toString(u"dd/MM/yyyy"_s));
    txEdi[1]->setFocus();
    txEdi[1]->selectAll();
}

// ---- Actions ----------------------------------------------------------------

void NavegadorAlbaranes::NwAlba_Click()
{
    if (!Ocupado())
        Proteger([this] { NuevoAlbaran(); });
}

void NavegadorAlbaranes::Modifo_Click()
{
    if (Ocupado())
        return;
    const int f = filaActual();
    if (f < 1)
        return;
    // Loading the note can fail in the database, so it happens inside Proteger. EditarAlbaran
    // ignores a note that could not be loaded.
    Proteger(
        [this, f] { EditarAlbaran(albaranes().Albaran(qint32(Conversiones::Val(celda(f, 1))))); });
}

void NavegadorAlbaranes::Borro_Click()
{
    if (Ocupado())
        return;
    Proteger([this] {
        // Notes open in an editor are only unmarked: the other marks stay
        // for the next try, so the list is not reloaded then.
        if (BorrarMarcados())
            CargarLista(filaActual());
    });
}

void NavegadorAlbaranes::StockAR_Click()
{
    Proteger([this] { CambiarStock(true); });
}

void NavegadorAlbaranes::DesStock_Click()
{
    if (!Ocupado())
        Proteger([this] { CambiarStock(false); });
}

void NavegadorAlbaranes::mnEliminar_Click()
{
    // The menu acts on its own row alone: other marks are cleared, then the same path as the
    // button is taken.
    if (MarcarSolo(m_filaMenu))
        Borro_Click();
}

void NavegadorAlbaranes::mnStock_Click()
{
    if (!MarcarSolo(m_filaMenu))
        return;
    // Decided from the list and not from the menu's check mark, which the click has already
    // toggled.
    if (EnStock(m_filaMenu))
        DesStock_Click();
    else
        StockAR_Click();
}

void NavegadorAlbaranes::mnExportar_Click()
{
    if (MarcarSolo(m_filaMenu))
        Exportar_Click();
}

void NavegadorAlbaranes::EditarAlbaran(std::unique_ptr<::Albaran> alb)
{
    if (!alb)
        return;
    // Taken before the lambda below moves alb away.
    const qint32 num = alb->Numero();
    // The editor calls cerrarHijo of this window when it closes.
    AbrirEditor(num, [&](int x, int y) -> QWidget * {
        return EdiUnAlb::EditarEllo(x, y, std::move(alb), this);
    });
}

// Returns false only when notes open in an editor were unmarked. In all other cases, a cancelled
// question included, it returns true and the caller reloads the list, which clears the marks.
bool NavegadorAlbaranes::BorrarMarcados()
{
    if (DesmarcarEditados())
        return false;
    QList<qint32> lista = NumerosMarcados();
    if (lista.isEmpty()) {
        // Without marks the current row is meant. If there is none, MarcarFila does nothing and
        // the list stays empty.
        MarcarFila(filaActual());
        lista = NumerosMarcados();
    }
    if (lista.isEmpty())
        return true;
    QString q;
    if (lista.size() < 2) {
        q = GLOB740::CargaTexto(10371);
    } else {
        q = GLOB740::CargaTexto(10372);
        // The question for several notes carries their count in place of $N.
        Utiles::Reemplaza(u"$N"_s, Utiles::IntTexto(lista.size()), q);
    }
    if (Dialogos::MsgBox(q, Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Transaccion t; // rolled back unless every note goes
        for (qint32 n : std::as_const(lista)) {
            // One refusal ends the whole deletion: leaving without CommitTrans also brings back
            // the notes already deleted in this round.
            if (!albaranes().Eliminar(n)) {
                QApplication::restoreOverrideCursor();
                return true;
            }
        }
        t.CommitTrans();
    } catch (const ErrorEjecucion &e) {
        // Caught here and not in Proteger so that true is still returned and the list is read
        // again after the message.
        QApplication::restoreOverrideCursor();
        GLOB740::MensajeErrorBD(e);
        return true;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void NavegadorAlbaranes::CambiarStock(bool incorporar)
{
    // Below 2 there is only the heading row, so no note.
    if (Rows() < 2)
        return;
    if (NumerosMarcados().isEmpty())
        MarcarFila(filaActual());
    // With note 4 in stock and note 7 not, both marked, adding leaves only 7 marked. When no mark
    // is left there is nothing to do.
    DesmarcarSegunStock(incorporar);
    if (NumerosMarcados().isEmpty())
        return;
    // If a marked note is open in an editor, only its mark is removed and nothing is processed;
    // the other marks wait for the next try.
    if (DesmarcarEditados())
        return;
    if (incorporar) {
        // When this gives false the list is not reloaded, so the marks stay.
        if (!Incorporar(NumerosMarcados()))
            return;
    } else {
        if (Dialogos::MsgBox(PreguntaRetirar(), Dialogos::vbOKCancel | Dialogos::vbExclamation) !=
            Dialogos::vbOK)
            return;
        const QList<qint32> nums = NumerosMarcados();
        const QList<qint32> alms = AlmacenesMarcados();
        // Each note is handled on its own: one that fails shows its message and the loop goes on
        // with the next.
        for (qsizetype i = 0; i < nums.size(); ++i)
            Procesar(nums[i], alms[i], -1, true);
    }
    // Shows the new stock state, clears the marks and keeps the current row.
    CargarLista(filaActual());
}

void NavegadorAlbaranes::Procesar(qint32 num, qint32 alm, qint16 coste, bool retirar)
{
    const auto a = Almacenes::LosAlmacenes()->Almacen(alm);
    // An unknown warehouse and a refused operation give the same message. The caller gets no
    // result.
    if (!a || !a->IncorporarAlbaran(num, coste, retirar))
        Dialogos::MsgBox(GLOB740::CargaTexto(10938) + u"\n"_s + GLOB740::CargaTexto(10939),
                         Dialogos::vbCritical);
}
