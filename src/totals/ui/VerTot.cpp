/*
 * Lists the totalization periods of the chosen kind and runs the commands on them: create, change,
 * delete, accumulate, sum, stock, export, import and view. The model Data holds the periods and
 * the ordered selection; seleccionDeLaVista and seleccionALaVista copy that selection between
 * model and grid, with m_sincronizando stopping the echo. The user's commands write a pending
 * description edit before they touch the list, and refill or reread it when rows may have changed.
 * Viewers, editor, export and import are functions registered from outside, and a command without
 * its function does nothing. m_visores tracks the open viewers by period number; closing the
 * window closes them first.
 */
#include "VerTot.h"

#include "ConfirSum.h"
#include "Dialogos.h"
#include "EntradasMenu.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "IconosPeriodos.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Registrado.h"
#include "SeleccionPeriodos.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using GESTTOT::ModeloPeriodos;

// The in-place editor of the description: as long as the column, and able
// to hand a pending edit to the list before the list is used.
class EditorDescripcion : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Remembers the open editor so that terminar can reach it; the method is const in the base
    // class, hence the mutable pointer. The description is limited to 50 characters.
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *l = qobject_cast<QLineEdit *>(w))
            l->setMaxLength(50);
        m_abierto = w;
        return w;
    }

    // Does what the view does when the user leaves the cell: commitData writes the text to the
    // model and closeEditor removes the widget. m_abierto is cleared first, so a call made while
    // the signals run finds nothing to end. An editor already destroyed reads as null through the
    // QPointer.
    void terminar()
    {
        if (!m_abierto)
            return;
        QWidget *w = m_abierto;
        m_abierto = nullptr;
        emit commitData(w);
        emit closeEditor(w, QAbstractItemDelegate::NoHint);
    }

private:
    mutable QPointer<QWidget> m_abierto;
};

namespace {

// The windows other parts register.
struct Registros
{
    VerTot::FabricaVisor visores;
    VerTot::AbridorEditor editor;
    VerTot::AbridorExportacion exportacion;
    VerTot::AbridorImportacion importacion;
};

Registros &registros()
{
    static Registrado<Registros> r;
    return *r;
}

// The hourglass while the object lives.
class RelojArena
{
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena &) = delete;
    RelojArena &operator=(const RelojArena &) = delete;
};

constexpr int kMenuGeneral = 4;
// What the list's width holds besides its columns: the record selector, the
// frame and the vertical scroll bar.
constexpr int kMarcoLista = 44;

// The tooltip is a text key, not a text: 11 becomes TXT0011. TraducirForm runs in the constructor
// after crearControles, so a button made later would keep its key.
QToolButton *boton(QWidget *padre, const QString &nombre, int texto, IconosPeriodos::Figura f)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setIcon(IconosPeriodos::Icono(f));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(false);
    b->setToolTip(u"TXT"_s + Utiles::PadCeros(texto, 4));
    return b;
}

} // namespace

QPointer<VerTot> VerTot::s_instancia;

// The window deletes itself on close (WA_DeleteOnClose) and the QPointer then turns null, so the
// next call builds a new one. The returned pointer must not be kept across a close.
VerTot *VerTot::Instancia()
{
    if (!s_instancia)
        s_instancia = new VerTot;
    return s_instancia;
}

VerTot *VerTot::Existente()
{
    return s_instancia;
}

void VerTot::Registrar()
{
    EntradasMenu::Registrar(kMenuGeneral,
                            [](QWidget *duenno) { VerTot::Instancia()->Mostrar(duenno); });
}

void VerTot::RegistrarVisores(FabricaVisor fabrica)
{
    registros().visores = std::move(fabrica);
}

void VerTot::RegistrarEditor(AbridorEditor abrir)
{
    registros().editor = std::move(abrir);
}

void VerTot::RegistrarExportacion(AbridorExportacion abrir)
{
    registros().exportacion = std::move(abrir);
}

void VerTot::RegistrarImportacion(AbridorImportacion abrir)
{
    registros().importacion = std::move(abrir);
}

VerTot::VerTot(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"VerTot"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    crearControles();
    GLOB740::TraducirForm(this);

    m_operaciones.Espera = [](bool activa) {
        if (activa)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The dialog starts from the proposed kind, dates, description and period number, and its
    // values are written back to d before the answer is read. So d can be changed even when
    // Hacerlo returns false.
    m_operaciones.ConfirmarSuma = [this](GESTTOT::DestinoSuma &d) {
        ConfirSum confirmacion(this);
        confirmacion.setIntervalo(d.Tipo, d.Desde, d.Hasta, d.Descr, d.Link);
        confirmacion.exec();
        d.Link = confirmacion.Intervalo(d.Tipo, d.Desde, d.Hasta, d.Descr);
        return confirmacion.Hacerlo();
    };

    // One entry stands before the five kinds, so the index of an entry equals its kind and
    // Rellenar takes it as it is. The signal is connected after the filling, because the first
    // addItem changes the current index and would already load the list; ListaTpos_Click then
    // loads it once.
    ListaTpos->addItem(GLOB740::CargaTexto(10318));
    for (int k = 1; k <= 5; ++k)
        ListaTpos->addItem(GESTTOT::NombreTipoPeriodo(k));
    connect(ListaTpos, &QComboBox::currentIndexChanged, this, &VerTot::ListaTpos_Click);
    ListaTpos_Click();
}

VerTot::~VerTot()
{
    // Viewers call back while they unload: while this window still is one.
    cerrarVisores();
}

void VerTot::crearControles()
{
    setWindowTitle(u"TXT8400"_s);
    resize(580, 420);

    Panel3D5 = Nombrados::Control<QFrame>(this, u"Panel3D5"_s);
    Panel3D5->setFrameShape(QFrame::StyledPanel);
    Panel3D5->setGeometry(4, 4, 572, 42);
    using F = IconosPeriodos::Figura;
    NuevoIV = boton(Panel3D5, u"NuevoIV"_s, 8430, F::Nuevo);
    Modifo = boton(Panel3D5, u"Modifo"_s, 8431, F::Cambiar);
    Borro = boton(Panel3D5, u"Borro"_s, 8432, F::Borrar);
    acumule = boton(Panel3D5, u"acumule"_s, 8433, F::Acumular);
    DesAcum = boton(Panel3D5, u"DesAcum"_s, 8434, F::Desacumular);
    SumaCol = boton(Panel3D5, u"SumaCol"_s, 8435, F::Sumar);
    StockAR = boton(Panel3D5, u"StockAR"_s, 8436, F::Stock);
    DesStock = boton(Panel3D5, u"DesStock"_s, 8437, F::DesStock);
    VerCosa = boton(Panel3D5, u"VerCosa"_s, 8438, F::Ver);
    Import = boton(Panel3D5, u"Import"_s, 8439, F::Importar);
    Exportar = boton(Panel3D5, u"Exportar"_s, 8440, F::Exportar);
    Salir = boton(Panel3D5, u"Salir"_s, 11, F::Salir);
    Utiles::CancelarConEscape(Salir);
    const QList<QToolButton *> fila{NuevoIV,
                                    Modifo,
                                    Borro,
                                    acumule,
                                    DesAcum,
                                    SumaCol,
                                    StockAR,
                                    DesStock,
                                    VerCosa,
                                    Import,
                                    Exportar};
    for (qsizetype i = 0; i < fila.size(); ++i)
        fila[i]->setGeometry(int(4 + i * 40), 3, 36, 36);
    Salir->setGeometry(532, 3, 36, 36);

    Label1 = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT8401"_s);
    Label1->setGeometry(8, 52, 90, 22);
    ListaTpos = Nombrados::Control<QComboBox>(this, u"ListaTpos"_s);
    ListaTpos->setGeometry(100, 50, 150, 24);
    lbAcums = Nombrados::Control<QLabel>(this, u"lbAcums"_s, u"TXT8402"_s);
    lbAcums->setGeometry(0, 58, 80, 18);

    Data = new ModeloPeriodos(this);
    Data->setObjectName(u"Data"_s);
    Grid = Nombrados::Control<QTableView>(this, u"Grid"_s);
    Grid->setGeometry(8, 78, 564, 334);
    Grid->setModel(Data);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double click is not among the triggers, since Grid_DblClick opens the grand total viewer
    // with it.
    Grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::SelectedClicked);
    Grid->setWordWrap(false);
    // The record selector column.
    Grid->verticalHeader()->setFixedWidth(16);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setSectionsMovable(false);
    m_editor = new EditorDescripcion(Grid);
    Grid->setItemDelegateForColumn(ModeloPeriodos::cDescr, m_editor);

    MnuVer = Nombrados::Control<QMenu>(this, u"MnuVer"_s, u"Ver"_s);
    MnGrTot = Nombrados::Entrada(MnuVer, u"MnGrTot"_s, u"TXT8410"_s);
    MnPlus = Nombrados::Entrada(MnuVer, u"MnPlus"_s, u"TXT8411"_s);
    MnOpera = Nombrados::Entrada(MnuVer, u"MnOpera"_s, u"TXT8412"_s);
    MnDepar = Nombrados::Entrada(MnuVer, u"MnDepar"_s, u"TXT8413"_s);
    MnHorar = Nombrados::Entrada(MnuVer, u"MnHorar"_s, u"TXT8414"_s);
    // Operator per hour band only in Spanish.
    MnOpHor = Nombrados::Entrada(MnuVer, u"MnOpHor"_s, u"VISIBLE:E,TXT8415"_s);
    MnuAcu = Nombrados::Control<QMenu>(this, u"MnuAcu"_s, u"Acumular"_s);
    MnAcSem = Nombrados::Entrada(MnuAcu, u"MnAcSem"_s, u"TXT8416"_s);
    MnAcMen = Nombrados::Entrada(MnuAcu, u"MnAcMen"_s, u"TXT8417"_s);
    MnAcAnu = Nombrados::Entrada(MnuAcu, u"MnAcAnu"_s, u"TXT8418"_s);
    MnDesAcu = Nombrados::Control<QMenu>(this, u"MnDesAcu"_s, u"Desacumular"_s);
    mnDesSem = Nombrados::Entrada(MnDesAcu, u"mnDesSem"_s, u"TXT8416"_s);
    MnDesMen = Nombrados::Entrada(MnDesAcu, u"MnDesMen"_s, u"TXT8417"_s);
    MnDesAnu = Nombrados::Entrada(MnDesAcu, u"MnDesAnu"_s, u"TXT8418"_s);

    const std::pair<QAction *, int> vistas[] = {
        {MnGrTot, 17}, {MnPlus, 16}, {MnOpera, 18}, {MnDepar, 19}, {MnHorar, 20}, {MnOpHor, 21}};
    // t = tipo copies the kind into each lambda; the loop variables are gone by the time a menu
    // entry is used.
    for (const auto &[accion, tipo] : vistas)
        connect(accion, &QAction::triggered, this, [this, t = tipo] { VerIntervalo(t); });
    const std::pair<QAction *, int> acumular[] = {{MnAcSem, 2}, {MnAcMen, 3}, {MnAcAnu, 4}};
    for (const auto &[accion, tipo] : acumular)
        connect(accion, &QAction::triggered, this, [this, t = tipo] {
            bool r = false;
            AcumularEn(false, t, r);
        });
    const std::pair<QAction *, int> desacumular[] = {{mnDesSem, 2}, {MnDesMen, 3}, {MnDesAnu, 4}};
    for (const auto &[accion, tipo] : desacumular)
        connect(accion, &QAction::triggered, this, [this, t = tipo] {
            bool r = false;
            DesacumularDe(t, r);
        });

    connect(VerCosa, &QToolButton::clicked, this, [this] { MnuVer->popup(QCursor::pos()); });
    connect(acumule, &QToolButton::clicked, this, [this] { MnuAcu->popup(QCursor::pos()); });
    connect(DesAcum, &QToolButton::clicked, this, [this] { MnDesAcu->popup(QCursor::pos()); });
    connect(SumaCol, &QToolButton::clicked, this, [this] {
        bool r = false;
        SumarSelec(false, r);
    });
    connect(StockAR, &QToolButton::clicked, this, [this] {
        bool r = false;
        StockSelec(false, false, r);
    });
    connect(DesStock, &QToolButton::clicked, this, [this] {
        bool r = false;
        StockSelec(false, true, r);
    });
    connect(Borro, &QToolButton::clicked, this, &VerTot::Borro_Click);
    connect(NuevoIV, &QToolButton::clicked, this, &VerTot::NuevoIV_Click);
    connect(Modifo, &QToolButton::clicked, this, &VerTot::Modifo_Click);
    connect(Exportar, &QToolButton::clicked, this, &VerTot::Exportar_Click);
    connect(Import, &QToolButton::clicked, this, &VerTot::Import_Click);
    connect(Salir, &QToolButton::clicked, this, &VerTot::close);
    connect(Grid, &QTableView::doubleClicked, this, &VerTot::Grid_DblClick);
    // Has to come after setModel, which gives the grid a new selection model; a connection to the
    // earlier one would no longer hear the grid.
    connect(Grid->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &VerTot::seleccionDeLaVista);
    connect(Data, &ModeloPeriodos::seleccionCambiada, this, &VerTot::seleccionALaVista);
    connect(Data, &ModeloPeriodos::releida, this, &VerTot::listaNueva);
}

// ---- The list ---------------------------------------------------------------

void VerTot::escribirEdicion()
{
    m_editor->terminar();
}

// While the model refills, changes in the grid's selection must not be copied back over the
// selection in Data, so the flag is up. listaNueva is called after it is lowered, as
// seleccionALaVista returns at once while it is set.
void VerTot::RellenarLista()
{
    escribirEdicion();
    m_sincronizando = true;
    Data->Rellenar(ListaTpos->currentIndex());
    m_sincronizando = false;
    listaNueva();
}

// Makes the last row current without selecting it (NoUpdate), then shows the model's selection in
// the grid. With an empty list no row is made current.
void VerTot::listaNueva()
{
    colocarColumnas();
    if (Data->rowCount() > 0)
        Grid->selectionModel()->setCurrentIndex(Data->index(Data->rowCount() - 1, 0),
                                                QItemSelectionModel::NoUpdate);
    seleccionALaVista();
}

int VerTot::anchoColumna(int c, int ancho) const
{
    ancho = Utiles::AnchoColumna(Grid->horizontalHeader(), c, ancho);
    for (int f = 0; f < Data->rowCount(); ++f)
        ancho = std::max(ancho, Utiles::AnchoCelda(Grid, Data->index(f, c).data().toString()));
    return ancho;
}

// ancho is the width the list needs, and the window takes up the difference. With the window at
// 580 and the list at 564, a need of 620 gives 580 + 620 - 564 = 636: window, list and panel grow
// by 56 and Salir moves by as much. Nothing ever shrinks here, and a screen with less room cuts
// the 56 down.
void VerTot::anchoLista(int ancho)
{
    // The window grows for a wider list, within the screen's free area;
    // there the list scrolls.
    int ventana = width() + ancho - Grid->width();
    if (const QScreen *s = screen()) {
        const QMargins marco = Utiles::MarcoVentana(this);
        ventana = std::min(ventana, s->availableGeometry().width() - marco.left() - marco.right());
    }
    if (ventana <= width())
        return;
    const int mas = ventana - width();
    resize(ventana, height());
    Grid->resize(Grid->width() + mas, Grid->height());
    Panel3D5->resize(Panel3D5->width() + mas, Panel3D5->height());
    Salir->move(Salir->x() + mas, Salir->y());
    if (isVisible())
        Utiles::AjustaVentana(this, 0);
}

void VerTot::colocarColumnas()
{
    // The rows grow to a line of the font in use.
    QHeaderView *filas = Grid->verticalHeader();
    filas->setDefaultSectionSize(Utiles::AltoFila(Grid, filas->defaultSectionSize()));
    // The widths of the layout are minimums: each column is as wide as its
    // title and its widest value; the description takes the rest of the
    // list.
    int otras = 0;
    for (int c = 0; c < ModeloPeriodos::kColumnas; ++c) {
        const bool visible = Data->Visible(c);
        Grid->setColumnHidden(c, !visible);
        if (visible && c != ModeloPeriodos::cDescr) {
            Grid->setColumnWidth(c, anchoColumna(c, ModeloPeriodos::Ancho(c)));
            otras += Grid->columnWidth(c);
        }
    }
    // Measured before the list grows, but set after it, since anchoLista may change the grid's
    // width. With a list of 564 and 300 in the other columns, 564 - 44 - 300 leaves 220, and a
    // description that needs only 150 gets the 220.
    const int descripcion = anchoColumna(ModeloPeriodos::cDescr, 0);
    anchoLista(kMarcoLista + otras + descripcion);
    Grid->setColumnWidth(ModeloPeriodos::cDescr,
                         std::max(descripcion, Grid->width() - kMarcoLista - otras));
    int ancho = 0;
    for (int c = 0; c < ModeloPeriodos::kColumnas; ++c) {
        const bool visible = Data->Visible(c);
        // Over the columns S, M and A.
        if (c == ModeloPeriodos::cTipo)
            lbAcums->move(Grid->x() + 16 + ancho, lbAcums->y());
        if (visible)
            ancho += Grid->columnWidth(c);
    }
}

// Brings the model's selection in line with the grid's. If periods 7 and 3 were selected in that
// order and the user adds 5, the result is 7, 3, 5, whatever their rows. The flag keeps the
// model's own seleccionCambiada from writing back halfway.
void VerTot::seleccionDeLaVista()
{
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    QList<int> filas;
    const QModelIndexList elegidas = Grid->selectionModel()->selectedRows();
    for (const QModelIndex &i : elegidas)
        filas << i.row();
    std::sort(filas.begin(), filas.end());
    // Kept in the order of selection: those still selected stay where they
    // are, new ones go to the end in row order.
    const QList<qint32> antes = Data->Seleccion();
    for (qint32 link : antes)
        if (!filas.contains(Data->FilaDe(link)))
            Data->Deseleccionar(link);
    for (int f : std::as_const(filas))
        Data->Seleccionar(Data->Link(f));
    m_sincronizando = false;
}

// The other direction: replaces the grid's selection with the model's, whole rows at a time.
// Selected periods that are not in the list (FilaDe below 0) are skipped here and stay selected in
// Data.
void VerTot::seleccionALaVista()
{
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    QItemSelection s;
    for (qint32 link : Data->Seleccion()) {
        const int f = Data->FilaDe(link);
        if (f >= 0)
            s.select(Data->index(f, 0), Data->index(f, ModeloPeriodos::kColumnas - 1));
    }
    Grid->selectionModel()->select(s,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_sincronizando = false;
}

qint32 VerTot::LinkActual() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid() || i.row() >= Data->rowCount())
        return -1;
    return Data->Link(i.row());
}

// Guards the commands that open or change the current period: while a viewer is open on it they
// are refused. It is also false when there is no current row.
bool VerTot::FilaLibre() const
{
    const qint32 link = LinkActual();
    return link >= 0 && buscarVisor(link) < 0;
}

void VerTot::ListaTpos_Click()
{
    RellenarLista();
    if (isVisible() && isEnabled())
        Grid->setFocus();
    const int k = ListaTpos->currentIndex();
    // A period accumulates only into a kind with a higher number: with 2 listed, entries 3 and 4
    // are enabled; with 3, only 4; with 4 none, so the button is disabled too. Kind 5 and the
    // first entry, 0, allow all three.
    QAction *const menus[] = {MnAcSem, MnAcMen, MnAcAnu};
    for (int t = 2; t <= 4; ++t)
        menus[t - 2]->setEnabled(k < t || k == 5 || k == 0);
    acumule->setEnabled(k != 4);
}

// ---- Viewers ----------------------------------------------------------------

qsizetype VerTot::buscarVisor(qint32 Link) const
{
    // An entry whose window is already destroyed does not count, so its period is free again even
    // if the viewer never called Descargo.
    for (qsizetype i = 0; i < m_visores.size(); ++i)
        if (m_visores[i].link == Link && m_visores[i].ventana)
            return i;
    return -1;
}

QWidget *VerTot::Visor(qint32 Link) const
{
    const qsizetype i = buscarVisor(Link);
    return i < 0 ? nullptr : m_visores[i].ventana.data();
}

// Called back by a viewer that unloads, also in the middle of cerrarVisor, so the list can shrink
// while close() runs.
void VerTot::Descargo(qint32 &Link)
{
    for (qsizetype i = 0; i < m_visores.size(); ++i) {
        if (m_visores[i].link == Link) {
            m_visores.removeAt(i);
            return;
        }
    }
}

void VerTot::cerrarVisor(qsizetype i)
{
    // Copies are taken because close() may let the viewer remove its own entry, after which i
    // points at another one or past the end. The entry is then looked up again by number and
    // window, and removed only if it is still there.
    const QPointer<QWidget> ventana = m_visores[i].ventana;
    const qint32 link = m_visores[i].link;
    if (ventana)
        ventana->close();
    // A viewer that did not say it unloaded, or would not close, goes all
    // the same.
    for (qsizetype j = 0; j < m_visores.size(); ++j) {
        if (m_visores[j].link == link && m_visores[j].ventana == ventana) {
            m_visores.removeAt(j);
            if (ventana)
                ventana->deleteLater();
            break;
        }
    }
}

void VerTot::cerrarVisores()
{
    // Each round takes the first entry out, whatever its viewer does, so the loop ends.
    while (!m_visores.isEmpty())
        cerrarVisor(0);
}

void VerTot::VerIntervalo(int TipoTotal)
{
    if (!FilaLibre())
        return;
    escribirEdicion();
    const FabricaVisor &fabrica = registros().visores;
    if (!fabrica)
        return;
    const int fila = Grid->currentIndex().row();
    VisorPeriodo *visor = fabrica(TipoTotal, this);
    auto *ventana = dynamic_cast<QWidget *>(visor);
    if (!ventana)
        return;
    const qint32 link = Data->Link(fila);
    // The viewer is listed before it loads, so a second request for this period is refused and a
    // close finds its entry. It gets its opener and caption first, then the data, and is shown
    // only after that.
    m_visores.append({link, visor, ventana});
    visor->Padre(this);
    visor->UpdateCaption(Data->Valor(fila, ModeloPeriodos::cTipo).toInt(),
                         Data->Valor(fila, ModeloPeriodos::cFecha1).toDateTime(),
                         Data->Valor(fila, ModeloPeriodos::cFechaF).toDateTime(),
                         Data->Valor(fila, ModeloPeriodos::cDescr).toString());
    visor->IntvHandle(TipoTotal, link);
    ventana->show();
}

void VerTot::Grid_DblClick()
{
    VerIntervalo(17);
}

// ---- Commands ---------------------------------------------------------------

void VerTot::NuevoIV_Click()
{
    if (!registros().editor)
        return;
    escribirEdicion();
    registros().editor(this, true);
    RellenarLista();
}

void VerTot::Modifo_Click()
{
    if (!registros().editor || !FilaLibre())
        return;
    escribirEdicion();
    // The editor lists the saved kind itself.
    registros().editor(this, false);
}

void VerTot::Borro_Click()
{
    escribirEdicion();
    if (Data->rowCount() == 0)
        return;
    // With nothing selected the current row is selected, so the question counts 1 and the grid
    // shows which period would go.
    if (Data->Seleccion().isEmpty() && LinkActual() >= 0)
        Data->Seleccionar(LinkActual());
    const QList<qint32> borrar = Data->Seleccion();
    if (borrar.isEmpty())
        return;
    QString pregunta = GLOB740::CargaTexto(10332);
    Utiles::Reemplaza(u"#"_s, Utiles::IntTexto(int(borrar.size())), pregunta);
    pregunta += u'\n' + GLOB740::CargaTexto(10333);
    if (Dialogos::MsgBox(pregunta, Dialogos::vbYesNo + Dialogos::vbExclamation) ==
        Dialogos::vbYes) {
        RelojArena reloj;
        borrarPeriodos(borrar);
        RellenarLista();
    }
    Grid->setFocus();
}

int VerTot::borrarPeriodos(const QList<qint32> &Links)
{
    // Counts the periods really deleted, which can be fewer than those asked for. The list is not
    // refilled here; the callers do that.
    int borrados = 0;
    for (qint32 link : Links) {
        // Its number will be given again: no viewer may stay open on it.
        const qsizetype v = buscarVisor(link);
        if (v >= 0)
            cerrarVisor(v);
        // By number: another period may have the same kind and dates.
        bool borrado = false;
        GESTTOT::BorrarPeriodo(link, 0, borrado);
        if (borrado)
            ++borrados;
    }
    return borrados;
}

void VerTot::Exportar_Click()
{
    if (!registros().exportacion || LinkActual() < 0)
        return;
    escribirEdicion();
    QList<qint32> links = Data->Seleccion();
    if (links.isEmpty())
        links << LinkActual();
    registros().exportacion(this, links);
    RellenarLista();
}

void VerTot::Import_Click()
{
    if (!registros().importacion)
        return;
    escribirEdicion();
    registros().importacion(this);
    RellenarLista();
}

// ---- Operations on the selected periods ---------------------------------------

void VerTot::acumulacion(bool &Result,
                         const std::function<void(const QList<qint32> &, bool &)> &operacion)
{
    // The common frame of AcumularEn and DesacumularDe. operacion may turn Result false, and the
    // selection is cleared either way. links is a copy, so Releer still knows which rows to
    // refresh after LimpiarSeleccion.
    Result = true;
    if (!FilaLibre()) {
        Result = false;
        return;
    }
    escribirEdicion();
    if (Data->Seleccion().isEmpty())
        Data->Seleccionar(LinkActual());
    const QList<qint32> links = Data->Seleccion();
    operacion(links, Result);
    Data->LimpiarSeleccion();
    // Not rebuilt: the rows show their new marks.
    Data->Releer(links);
}

void VerTot::AcumularEn(bool Silencio, int Tipo, bool &Result)
{
    acumulacion(Result, [&](const QList<qint32> &links, bool &r) {
        m_operaciones.AcumularEn(Silencio, Tipo, links, r);
    });
}

void VerTot::DesacumularDe(int Tipo, bool &Result)
{
    acumulacion(Result, [&](const QList<qint32> &links, bool &r) {
        m_operaciones.DesacumularDe(Tipo, links, r);
    });
}

// A kind of 0 or less means there is nothing new to show. Otherwise the list goes to the returned
// kind: setCurrentIndex sends no signal when the index is already there, so in that case the
// refill is called directly, while a change refills through ListaTpos_Click.
void VerTot::SumarSelec(bool Silencio, bool &Result)
{
    Result = true;
    if (!FilaLibre()) {
        Result = false;
        return;
    }
    escribirEdicion();
    const int tipo = m_operaciones.SumarSelec(Silencio, Data->Seleccion(), Result);
    if (tipo <= 0)
        return;
    if (ListaTpos->currentIndex() == tipo)
        RellenarLista();
    else
        ListaTpos->setCurrentIndex(tipo);
}

void VerTot::StockSelec(bool Silencio, bool Deshacer, bool &Result)
{
    // If the operation returns false, selection and list stay as they are. In silent mode the
    // selection is not cleared here; the automatic processes have ClrSelec for that.
    escribirEdicion();
    if (!m_operaciones.StockSelec(Silencio, Deshacer, Data->Seleccion(), Result))
        return;
    if (!Silencio)
        Data->LimpiarSeleccion();
    RellenarLista();
}

// ---- Members of the automatic processes ---------------------------------------

qint32 VerTot::CrearIntvalo(const QVariantList &Parametros, const QString &Descripcion)
{
    const qint32 link = GESTTOT::CrearPeriodo(Parametros, Descripcion);
    RellenarLista();
    return link;
}

bool VerTot::BorrarIntvalo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta)
{
    // Several periods can share this kind and these dates, and all that are found go. The search
    // uses the list as it is now filled, and true means at least one was deleted.
    const int borrados = borrarPeriodos(GESTTOT::PeriodosListados(*Data, Tipo, Desde, Hasta));
    if (borrados > 0)
        RellenarLista();
    return borrados > 0;
}

bool VerTot::ClrSelec()
{
    Data->LimpiarSeleccion();
    return true;
}

// Adds to the selection made so far; ClrSelec has to come first for a fresh one. The first match
// becomes the current row, which FilaLibre checks in the operations that follow.
bool VerTot::Seleccionar(int Tipo, const QDateTime &Desde, const QDateTime &Hasta)
{
    const QList<qint32> links = GESTTOT::PeriodosListados(*Data, Tipo, Desde, Hasta);
    if (links.isEmpty())
        return false;
    hacerActual(links.first());
    for (qint32 link : links)
        Data->Seleccionar(link);
    return true;
}

bool VerTot::SelecHnd(qint32 &Link)
{
    if (Data->FilaDe(Link) < 0)
        return false;
    hacerActual(Link);
    Data->Seleccionar(Link);
    return true;
}

bool VerTot::AcumularIntv(int &Tipo, int &Direccion)
{
    if (Data->Seleccion().isEmpty())
        return false;
    // A Direccion of 1 or more accumulates and a negative one undoes it; 0 does neither and
    // returns true. An empty selection was refused above, because acumulacion would otherwise take
    // the current row.
    bool r = true;
    if (Direccion >= 1)
        AcumularEn(true, Tipo, r);
    else if (Direccion < 0)
        DesacumularDe(Tipo, r);
    return r;
}

bool VerTot::StockIntv()
{
    // Starts false because StockSelec sets no result itself and leaves that to the operation.
    bool r = false;
    StockSelec(true, false, r);
    return r;
}

bool VerTot::SumarIntv()
{
    bool r = false;
    SumarSelec(true, r);
    return r;
}

std::optional<QList<qint32>> VerTot::LosSelec() const
{
    if (Data->Seleccion().isEmpty())
        return std::nullopt;
    return Data->Seleccion();
}

void VerTot::MostrarTipo(int Tipo)
{
    // Refills in both cases: the combo sends no signal for the index it already has, so the
    // handler is called by hand.
    if (ListaTpos->currentIndex() == Tipo)
        ListaTpos_Click();
    else
        ListaTpos->setCurrentIndex(Tipo);
}

void VerTot::hacerActual(qint32 Link)
{
    const int fila = Data->FilaDe(Link);
    if (fila >= 0)
        Grid->selectionModel()->setCurrentIndex(Data->index(fila, 0),
                                                QItemSelectionModel::NoUpdate);
}

// ---- Opening and closing ------------------------------------------------------

void VerTot::Mostrar(QWidget *Opener)
{
    m_opener = Opener;
    // Owned by its opener, above it.
    Utiles::MostrarSobre(this, Opener);
}

void VerTot::closeEvent(QCloseEvent *event)
{
    // The edit is written while the model still exists, then the viewers close, then the opener
    // comes forward. The window is deleted after this event, and the destructor finds no viewers
    // left.
    escribirEdicion();
    cerrarVisores();
    if (m_opener)
        m_opener->activateWindow();
    m_opener = nullptr;
    event->accept();
}

void VerTot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    // The list follows the window's height; nothing else moves.
    const int alto = frameGeometry().height();
    // The margins are in twips, 1440 to the inch. At 15 twips a pixel 1700 is 113 pixels, so a
    // frame 500 high gives the list 387. The larger 1900 in the test keeps that height above zero;
    // a lower window leaves the list as it is.
    if (alto > qRound(1900 / Utiles::TwipsPixelY()))
        Grid->resize(Grid->width(), alto - qRound(1700 / Utiles::TwipsPixelY()));
}
