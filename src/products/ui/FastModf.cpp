/*
 * Edits the PLUs of one section in a list, with a panel beside it for the prices of the current
 * PLU. CargarParrilla fills m_lista and derives from the settings which columns are visible,
 * locked, first and last; when the current cell moves, leerPrecios copies that PLU's prices into
 * the panel. Both grids save through callbacks set in the constructor, which check the change,
 * write it to m_db and refresh what is shown. Whatever changes the section, the order or the
 * settings has to call CargarParrilla and then AjustarPrecios, because the second uses the columns
 * found by the first.
 */
#include "FastModf.h"

#include "BrowPLUs.h"
#include "CfgFastPlu.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "EstadoProceso.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "RejillaEditable.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;
namespace MR = ModificacionRapida;

// 0 sorts by code and 1 by name. It is static, so the order chosen outlives the window.
int FastModf::Orden = 0;

namespace {

constexpr int kAltoFila = 20;
constexpr int kUnidad = 7;
// Widths by mode index, in units.
constexpr int kAnchos[MR::NumModos] = {7, 20, 7, 7, 7, 3, 7, 3, 5, 5};

// Its initialiser runs once, during static initialisation, and registers with EstadoProceso the
// function that puts the order back to code.
const bool registrado = [] {
    EstadoProceso::registrar([] { FastModf::Orden = 0; });
    return true;
}();

RejillaEditable::FiltroTecla filtroPrecio()
{
    return RejillaEditable::FiltroNumero(GLOB740::SepDecimal);
}

} // namespace

// The section is set after construction, when LstSec has its rows and its Change signal is
// connected to the reload. Without one, the first section of the list stays.
void FastModf::Abrir(QWidget *owner, std::optional<int> seccion)
{
    FastModf d(owner);
    if (seccion)
        d.LstSec->setBoundText(QString::number(*seccion));
    d.exec();
}

void FastModf::Registrar()
{
    BrowPLUs::RegistrarAccion(u"MnRapidoM"_s, [](BrowPLUs &b) {
        // An empty combo becomes nullopt, so GetSeccion is asked only when the browser has a
        // section.
        Abrir(&b,
              b.LstSec->BoundText().isEmpty() ? std::nullopt : std::optional<int>(b.GetSeccion()));
        b.CargarLista();
    });
}

// Builds the controls, sets the callbacks, connects signals and filters, and only then calls
// Form_Load, whose loading already moves the current cell and so needs all of these in place.
FastModf::FastModf(QWidget *parent)
    : QDialog(parent)
    , m_lista(new MR::ModeloRapido(this))
    , m_precios(new QStandardItemModel(MR::FilasPrecio, MR::ColumnasPrecio, this))
{
    Q_UNUSED(registrado);
    setObjectName(u"FastModf"_s);
    setWindowTitle(u"TXT5200"_s);
    setModal(true);

    frmsec = Control<QFrame>(this, u"frmsec"_s);
    Label2 = Control<QLabel>(frmsec, u"Label2"_s, u"TXT0008"_s);
    LstSec = Control<DBCombo>(frmsec, u"LstSec"_s);
    Label2->setBuddy(LstSec);
    Configurar = Control<QPushButton>(frmsec, u"Configurar"_s, u"TXT5205"_s);
    Salir = Control<QPushButton>(frmsec, u"Salir"_s, u"TXT0011"_s);
    // Enter belongs to the grids, never to a button.
    for (QPushButton *b : {Configurar, Salir})
        b->setAutoDefault(false);
    auto *arriba = new QHBoxLayout(frmsec);
    arriba->addWidget(Label2);
    arriba->addWidget(LstSec, 1);
    arriba->addSpacing(8);
    arriba->addWidget(Configurar);
    arriba->addWidget(Salir);

    grd = Control<RejillaEditable>(this, u"grd"_s);
    grd->setModelo(m_lista);
    grd->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(grd, kAltoFila));
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for nine rows under the header; further rows are reached by scrolling.
    grd->setFixedHeight(9 * grd->verticalHeader()->defaultSectionSize() +
                        grd->horizontalHeader()->sizeHint().height() + 4);

    PanPre = Control<QFrame>(this, u"PanPre"_s);
    GrdP = Control<RejillaEditable>(PanPre, u"GrdP"_s);
    GrdP->setModelo(m_precios);
    GrdP->setConfirmarPorCelda(true);
    GrdP->horizontalHeader()->hide();
    GrdP->verticalHeader()->hide();
    GrdP->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdP->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdP->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(GrdP, kAltoFila));
    GrdP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdP->setSelectionBehavior(QAbstractItemView::SelectItems);
    GrdP->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < MR::ColumnasPrecio; ++c)
        GrdP->setFiltroTeclas(c, filtroPrecio());
    auto *titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->setContentsMargins(0, 2, 0, 2);
    for (int t = 0; t < MR::FilasPrecio; ++t) {
        lbT[t] = Control<QLabel>(PanPre, u"lbT_%1"_s.arg(t), QString::number(t));
        // The labels stand outside the grid, so they need exactly its row height to line up with
        // the rows.
        lbT[t]->setFixedHeight(GrdP->verticalHeader()->defaultSectionSize());
        titulos->addWidget(lbT[t]);
    }
    Label1 = Control<QLabel>(PanPre, u"Label1"_s, u"TXT5201"_s);
    // The index of a label is the Enter mode it describes, not the order of the text numbers: mode
    // 0 shows 5203 and mode 1 shows 5202.
    const int textos[3] = {5203, 5202, 5204};
    for (int i = 0; i < 3; ++i)
        lbModo[i] = Control<QLabel>(PanPre, u"lbModo_%1"_s.arg(i), u"TXT%1"_s.arg(textos[i]));
    auto *precios = new QHBoxLayout;
    precios->addLayout(titulos);
    precios->addWidget(GrdP);
    precios->addSpacing(18);
    auto *panel = new QVBoxLayout(PanPre);
    panel->addLayout(precios);
    panel->addWidget(Label1);
    for (QLabel *l : lbModo)
        panel->addWidget(l);
    panel->addStretch();

    auto *centro = new QHBoxLayout;
    centro->addWidget(grd, 1);
    centro->addWidget(PanPre);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(frmsec);
    todo->addLayout(centro, 1);

    // The list saves in three steps: check and convert, store, read the row again. The last
    // depends on the code that the second leaves in m_codigoGuardado.
    grd->AntesDeActualizar = [this](int f, QMap<int, QVariant> &c) {
        return grd_BeforeUpdate(f, c);
    };
    grd->Actualizar = [this](int f, const QMap<int, QVariant> &c) { return grd_Update(f, c); };
    grd->DespuesDeActualizar = [this](int f, const QMap<int, QVariant> &c) {
        grd_AfterUpdate(f, c);
    };
    // Turns each typed price into its formatted text before it is stored. A refused text stops the
    // update, with a message only when PrecioCelda gives a message number.
    GrdP->AntesDeActualizar = [this](int f, QMap<int, QVariant> &cambios) {
        for (auto it = cambios.begin(); it != cambios.end(); ++it) {
            int mensaje = 0;
            const auto precio = MR::PrecioCelda(it.value().toString(), &mensaje);
            if (!precio) {
                if (mensaje)
                    Dialogos::MsgBox(GLOB740::CargaTexto(mensaje), Dialogos::vbCritical);
                return false;
            }
            it.value() = GLOB740::FormatoPrecio(double(*precio), GLOB740::ixMonedaNativa);
        }
        return f >= 0;
    };
    // The grid row is turned into a mark because GrabarPrecio addresses rows by mark. It stops at
    // the first price that fails; those written before it stay written.
    GrdP->Actualizar = [this](int f, const QMap<int, QVariant> &cambios) {
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            if (!GrabarPrecio(MR::MarcaDeFila(f), it.key(), it.value()))
                return false;
        return true;
    };
    // m_precios is a plain item model with no link to the database, so the accepted text has to be
    // put into it by hand.
    GrdP->DespuesDeActualizar = [this](int f, const QMap<int, QVariant> &cambios) {
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            m_precios->item(f, it.key())->setText(it.value().toString());
    };

    connect(LstSec, &DBCombo::Change, this, [this] {
        CargarParrilla();
        AjustarPrecios();
    });
    // Connected after setModelo, since a Qt view gets a new selection model along with its model.
    // The signal also comes when only the column changes, so the prices are read again then too.
    connect(grd->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        leerPrecios(true);
    });
    connect(
        grd->horizontalHeader(), &QHeaderView::sectionClicked, this, &FastModf::cabeceraPulsada);
    connect(Configurar, &QPushButton::clicked, this, &FastModf::Configurar_Click);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    for (QLabel *l : lbModo)
        l->installEventFilter(this);
    grd->installEventFilter(this);
    GrdP->installEventFilter(this);
    GrdP->viewport()->installEventFilter(this);
    Form_Load();
}

FastModf::~FastModf() = default;

void FastModf::Form_Load()
{
    GLOB740::TraducirForm(this);
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        LstSec->setRecordSource(
            u"select NMSECC, substr('000' || NMSECC, -3) || '  ' || NOMSEC as NOMS "
            "from SECCS order by NOMSEC"_s);
        LstSec->setBoundColumn(u"NMSECC"_s);
        LstSec->setListField(u"NOMS"_s);
        // Holds back the combo's signals while it is filled; otherwise Change could load the list
        // here and again in the explicit calls below.
        const QSignalBlocker quieto(LstSec);
        LstSec->Refresh();
        LstSec->setCurrentIndex(LstSec->count() > 0 ? 0 : -1);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    frmsec->show();
    // Runs even when the database could not be opened: CargarParrilla catches the error, empties
    // the list and still lays out the columns.
    CargarParrilla();
    AjustarPrecios();
}

// With no section chosen the text is empty and toInt gives 0.
int FastModf::seccion() const
{
    return LstSec->BoundText().toInt();
}

// Reads the section's PLUs in the current order and lays out the columns by the settings. An edit
// in progress is saved first, under the row it belongs to; if it can't be saved it is cancelled,
// because the rows are about to be replaced.
void FastModf::CargarParrilla()
{
    if (!grd->confirmarFila())
        grd->cancelarFila();
    try {
        m_lista->Cargar(m_db, seccion(), Orden == 1);
    } catch (const ErrorEjecucion &e) {
        m_lista->Vaciar();
        GLOB740::MensajeErrorBD(e);
    }
    const QStringList nombres = m_lista->Nombres();
    const MR::Columnas c = MR::DisponerColumnas(nombres, GLOB740::ColumnasRapidas);
    // These are optional and stay empty when the settings leave no such column. Without a
    // PrimeraColumna the list is disabled and the focus goes to the prices.
    PrimeraColumna = c.PrimeraColumna;
    UltimaColumna = c.UltimaColumna;
    ColCodigo = c.ColCodigo;
    ColNombre = c.ColNombre;
    int ancho = 0;
    for (int i = 0; i < nombres.size(); ++i) {
        grd->setColumnHidden(i, !c.visible.at(i));
        grd->setColumnaBloqueada(i, c.bloqueada.at(i));
        // The empty filter is set on purpose: it removes one that an earlier load may have left on
        // the column.
        grd->setFiltroTeclas(i,
                             MR::EsColumnaPrecio(nombres.at(i)) ? filtroPrecio()
                                                                : RejillaEditable::FiltroTecla());
        if (c.visible.at(i)) {
            // The integer arithmetic runs from left to right: 20 units give 20 * 7 * 8 / 7 + 8 =
            // 168 pixels, and 3 units give 32.
            const int w = kAnchos[MR::IndiceModo(nombres.at(i))] * kUnidad * 8 / 7 + 8;
            grd->setColumnWidth(i, w);
            ancho += w;
        }
    }
    grd->setMinimumWidth(ancho + 46);
    if (m_lista->rowCount() > 0 && PrimeraColumna)
        grd->setCurrentIndex(grd->model()->index(0, *PrimeraColumna));
    else if (m_lista->rowCount() > 0)
        grd->setCurrentIndex(grd->model()->index(0, 0));
    // Called outright because the signal doesn't come when the list is empty, and the panel would
    // go on showing the former PLU.
    leerPrecios(false);
}

// Fits the price panel, shows the label of the current Enter mode and hides the other two. It also
// sets whether the list is enabled, so it must run after CargarParrilla has set PrimeraColumna.
void FastModf::AjustarPrecios()
{
    for (int c = 0; c < MR::ColumnasPrecio; ++c)
        GrdP->setColumnWidth(c, 49);
    GrdP->setFixedSize(MR::ColumnasPrecio * 49 + 4,
                       MR::FilasPrecio * GrdP->verticalHeader()->defaultSectionSize() + 4);
    for (int i = 0; i < 3; ++i)
        lbModo[i]->setVisible(i == GLOB740::ModoEnterRapido);
    leerPrecios(false);
    grd->setEnabled(PrimeraColumna.has_value());
}

// Gives one price of the current PLU as formatted text, or an empty value when the mark, the
// column or the current row is out of range.
QVariant FastModf::LeerPrecio(const QVariant &marca, int columna) const
{
    const int fila = MR::FilaRelativa(marca, 0);
    const int actual = grd->fila();
    if (fila == MR::SinFila || columna < 0 || columna >= MR::ColumnasPrecio || actual < 0 ||
        actual >= m_lista->rowCount())
        return {};
    return GLOB740::FormatoPrecio(
        m_lista->Valor(actual, u"PRECIO_%1%2"_s.arg(columna).arg(fila)).toDouble(),
        GLOB740::ixMonedaNativa);
}

// Writes one price straight to the database, under the current PLU's code, without going through
// the list's own update. The row is then read again, so that m_lista, from which LeerPrecio takes
// its prices, holds the new value. After an error the message is shown and false keeps the caller
// from treating the price as saved.
bool FastModf::GrabarPrecio(const QVariant &marca, int columna, const QVariant &valor)
{
    const int fila = MR::FilaRelativa(marca, 0);
    const int actual = grd->fila();
    if (fila == MR::SinFila || columna < 0 || columna >= MR::ColumnasPrecio || actual < 0 ||
        actual >= m_lista->rowCount())
        return false;
    const qint32 codigo = Conversiones::CLng(m_lista->Valor(actual, u"CODPLU"_s));
    try {
        MR::GrabarPrecio(m_db,
                         seccion(),
                         codigo,
                         fila,
                         columna,
                         GLOB740::TextoAPrecio(valor.toString(), GLOB740::ixMonedaNativa));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    m_lista->ReleerFila(actual, codigo);
    return true;
}

// Fills the panel from the list's current row. cancelarFila drops a price still being edited, so a
// caller that wants it saved must confirm it first, as moverPLU does.
void FastModf::leerPrecios(bool mismaCelda)
{
    const QModelIndex antes = GrdP->currentIndex();
    GrdP->cancelarFila();
    // The rows as the grid asks for them: from the start, by bookmark.
    for (int i = 0; i < MR::FilasPrecio; ++i) {
        // The count starts before the first row, so i + 1 steps lead to row i: one step gives row
        // 0.
        const QVariant marca = MR::MarcaRelativa(QVariant(), i + 1);
        for (int c = 0; c < MR::ColumnasPrecio; ++c) {
            auto *celda = new QStandardItem(LeerPrecio(marca, c).toString());
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_precios->setItem(i, c, celda);
        }
    }
    // In mode 2 Enter goes from PLU to PLU, so the cell stays put and the same price can be
    // entered down the list. In the other modes each PLU starts at the first cell.
    const bool misma = mismaCelda && GLOB740::ModoEnterRapido == 2 && antes.isValid();
    GrdP->setCurrentIndex(
        GrdP->model()->index(misma ? antes.row() : 0, misma ? antes.column() : 0));
    // While the user types prices, the whole row stays marked in the list to show which PLU they
    // belong to.
    if (GrdP->hasFocus()) {
        const int f = grd->fila();
        grd->clearSelection();
        if (f >= 0)
            grd->selectRow(f);
    }
}

// Goes to the first modifiable column of the current row, or of row 0 when there is none. A
// disabled list can't take the focus, so the price grid gets it instead.
void FastModf::enfocar()
{
    if (grd->isEnabled() && PrimeraColumna) {
        grd->setFocus();
        if (m_lista->rowCount() > 0)
            grd->setCurrentIndex(grd->model()->index(qMax(0, grd->fila()), *PrimeraColumna));
    } else {
        GrdP->setFocus();
    }
}

void FastModf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    enfocar();
}

// Clicking the code or name header changes the order and reloads; other columns have no order of
// their own. The selection is cleared in every case, since a table view selects the column whose
// header is clicked.
void FastModf::cabeceraPulsada(int columna)
{
    const bool codigo = ColCodigo && columna == *ColCodigo;
    const bool nombre = ColNombre && columna == *ColNombre;
    if (codigo || nombre) {
        Orden = nombre ? 1 : 0;
        CargarParrilla();
        AjustarPrecios();
        enfocar();
    }
    grd->clearSelection();
}

// Moves the list by paso rows and reports whether it moved. The price being edited has to be
// confirmed before the move, because the new current row makes leerPrecios discard it; if it is
// refused, the PLU stays.
bool FastModf::moverPLU(int paso)
{
    const int actual = grd->fila();
    if (actual < 0 || actual >= m_lista->rowCount())
        return false;
    GrdP->terminarEdicion();
    if (!GrdP->confirmarFila())
        return false;
    const int destino = actual + paso;
    // The model hands out its rows in portions. With 100 rows loaded, a step from row 99 to 100
    // fetches more first, and the test below then sees the new count.
    if (destino >= m_lista->rowCount() && m_lista->canFetchMore({}))
        m_lista->fetchMore({});
    if (destino < 0 || destino >= m_lista->rowCount())
        return false;
    return grd->irAFila(destino);
}

bool FastModf::SiguientePLU()
{
    return moverPLU(1);
}

bool FastModf::AnteriorPLU()
{
    return moverPLU(-1);
}

bool FastModf::SiguientePrecio()
{
    const QModelIndex i = GrdP->currentIndex();
    const auto c = MR::SiguientePrecio({i.row(), i.column()});
    // With no next price the result is false, and the key goes on to the grid's own handling.
    if (!c)
        return false;
    GrdP->setCurrentIndex(GrdP->model()->index(c->fila, c->columna));
    return true;
}

bool FastModf::SiguienteTarifa()
{
    const QModelIndex i = GrdP->currentIndex();
    const MR::Celda c = MR::SiguienteTarifa({i.row(), i.column()});
    GrdP->setCurrentIndex(GrdP->model()->index(c.fila, c.columna));
    return true;
}

void FastModf::Configurar_Click()
{
    if (!CfgFastPlu::editar(GLOB740::ColumnasRapidas, GLOB740::ModoEnterRapido))
        return;
    // Saved first, then applied: the columns are laid out again, the panel follows the new Enter
    // mode, and the focus is set last because the list may have just been enabled or disabled.
    GLOB740::GrabarIni();
    CargarParrilla();
    AjustarPrecios();
    enfocar();
}

void FastModf::lbModo_DblClick()
{
    // Steps the mode round 0, 1, 2 and back to 0; a value above 2 also returns to 0.
    GLOB740::ModoEnterRapido =
        qint16(GLOB740::ModoEnterRapido >= 2 ? 0 : GLOB740::ModoEnterRapido + 1);
    AjustarPrecios();
}

// Page Up and Page Down work even during an edit, because moverPLU ends and confirms it. Enter
// during an edit is left to the editor, and otherwise acts by the mode chosen.
bool FastModf::teclaPrecios(int tecla)
{
    const bool editando = GrdP->editando();
    if (tecla == Qt::Key_PageDown)
        return SiguientePLU();
    if (tecla == Qt::Key_PageUp)
        return AnteriorPLU();
    if (editando || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter))
        return false;
    switch (GLOB740::ModoEnterRapido) {
    case 0:
        return SiguientePrecio();
    case 1:
        return SiguienteTarifa();
    case 2:
        return SiguientePLU();
    default:
        return false;
    }
}

bool FastModf::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel *l : lbModo)
            if (watched == l && l->isVisible()) {
                lbModo_DblClick();
                return true;
            }
    }
    auto *w = qobject_cast<QWidget *>(watched);
    // Marks the current PLU as the focus enters the prices; leerPrecios keeps the mark while it
    // stays there.
    if (event->type() == QEvent::FocusIn && w == GrdP) {
        const int f = grd->fila();
        if (f >= 0)
            grd->selectRow(f);
    }
    if (event->type() != QEvent::KeyPress || !w)
        return QDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (w == GrdP || GrdP->isAncestorOf(w))
        return teclaPrecios(tecla) || QDialog::eventFilter(watched, event);
    // Enter on the last modifiable column goes on to the first one of the next PLU. On the last
    // PLU the key is still used up and the cell stays.
    if (w == grd && !grd->editando() && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
        UltimaColumna && grd->currentIndex().column() == *UltimaColumna) {
        if (SiguientePLU() && PrimeraColumna)
            grd->setCurrentIndex(grd->model()->index(grd->fila(), *PrimeraColumna));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces the text in price columns with the converted price, so grd_Update stores a number.
// Other columns pass as typed.
bool FastModf::grd_BeforeUpdate(int, QMap<int, QVariant> &cambios)
{
    const QStringList nombres = m_lista->Nombres();
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        if (!MR::EsColumnaPrecio(nombres.value(it.key())))
            continue;
        // A pasted text that is no number is refused, not stored as 0.
        const auto precio = MR::PrecioColumna(it.value().toString());
        if (!precio) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
            return false;
        }
        it.value() = *precio;
    }
    return true;
}

// Saves one row under the code it had before the edit, because the code itself may be among the
// changes. If 120 becomes 125, GuardarFila looks for 120 and m_codigoGuardado keeps 125, with
// which grd_AfterUpdate finds the row again.
bool FastModf::grd_Update(int fila, const QMap<int, QVariant> &cambios)
{
    const QStringList nombres = m_lista->Nombres();
    const qint32 viejo = Conversiones::CLng(m_lista->Valor(fila, u"CODPLU"_s));
    QMap<QString, QVariant> valores;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        const QString texto = it.value().toString();
        // An emptied text is stored as null; values of other types, such as a converted price of
        // 0, are kept.
        valores.insert(nombres.value(it.key()),
                       texto.isEmpty() && it.value().typeId() == QMetaType::QString ? QVariant()
                                                                                    : it.value());
    }
    try {
        MR::GuardarFila(m_db, seccion(), viejo, valores);
    } catch (const ErrorEjecucion &e) {
        // The edit stays for correction.
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    m_codigoGuardado = Conversiones::CLng(valores.value(u"CODPLU"_s, viejo));
    return true;
}

void FastModf::grd_AfterUpdate(int fila, const QMap<int, QVariant> &)
{
    m_lista->ReleerFila(fila, m_codigoGuardado);
}

// Accepting, rejecting and the close box all end here, so pending edits are confirmed in one
// place. The flag keeps a second call, made while confirming, from starting over. The window
// closes whatever the confirmations return.
void FastModf::done(int r)
{
    if (!m_cerrando) {
        m_cerrando = true;
        GrdP->terminarEdicion();
        GrdP->confirmarFila();
        grd->terminarEdicion();
        grd->confirmarFila();
    }
    QDialog::done(r);
}
