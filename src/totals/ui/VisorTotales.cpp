/*
 * Shows the totals of one period in a grid with sums of the same rows below it, narrowed by
 * section and group and expressed in one of two currencies. The constructor builds and wires the
 * controls, Cargar binds the navigators and picks the currency, and Padre and UpdateCaption then
 * supply the owner and the period. A change of filter or currency goes through the window's own
 * CargarVista, for which FiltroBase and MostrarVista do the shared work. The period number m_link
 * is only read here, and 0 means that no period is set. The width in m_anchoCarga is shared by
 * anchoVentana, which sets it, and resizeEvent, which holds the window to it.
 */
#include "VisorTotales.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "IconosPeriodos.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Divides by the twips in one pixel: at 15 twips to a pixel, a layout width of 1500 becomes 100
// pixels.
int pixeles(int twips)
{
    return int(std::lround(twips / Utiles::TwipsPixelX()));
}

} // namespace

VisorTotales::VisorTotales(const QString &Nombre, const QString &Etiqueta, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(Nombre);

    panel = Nombrados::Control<QFrame>(this, u"panel"_s);
    PanelBot = Nombrados::Control<QFrame>(this, u"PanelBot"_s);
    Grid = Nombrados::Control<QTableView>(this, u"Grid"_s);
    DataTot = new ModeloConsulta(this);
    DataTot->setObjectName(u"DataTot"_s);
    PrepararRejilla(Grid, DataTot);
    Grid->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(Grid, 0));

    frmSecGpo = Nombrados::Control<QFrame>(panel, u"frmSecGpo"_s);
    dbSec = Nombrados::Control<NavegadorRegistros>(frmSecGpo, u"dbSec"_s);
    DbGrp = Nombrados::Control<NavegadorRegistros>(frmSecGpo, u"DbGrp"_s);
    dbSec->Texto->setMinimumWidth(170);
    DbGrp->Texto->setMinimumWidth(170);
    AllSec = Nombrados::Control<QCheckBox>(frmSecGpo, u"AllSec"_s);
    AllGrp = Nombrados::Control<QCheckBox>(frmSecGpo, u"AllGrp"_s);
    Label1 = Nombrados::Control<QLabel>(frmSecGpo, u"Label1"_s);
    Label3 = Nombrados::Control<QLabel>(frmSecGpo, u"Label3"_s);
    titulo = Nombrados::Control<QLabel>(panel, u"titulo"_s);
    Imprime = BotonImprime(panel);
    Salir = BotonSalir(panel);

    m_sumas.Crear(PanelBot);
    Sumas = m_sumas.Sumas;
    pFlags = new PanelMoneda(Etiqueta, PanelBot);
    OpcionMoneda = pFlags->OpcionMoneda;
    bande = pFlags->bande;
    connect(pFlags, &PanelMoneda::Elegida, this, &VisorTotales::OpcionMoneda_Click);
    // PanelBot gets no layout here: colocarSumas places the sums and the currency panel by hand,
    // so the height has to be fixed from the flag's.
    PanelBot->setFixedHeight(IconosPeriodos::Bandera(0).height() + 10);

    auto *ls = new QHBoxLayout(frmSecGpo);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(Label1);
    ls->addWidget(dbSec);
    ls->addWidget(AllSec);
    ls->addSpacing(8);
    ls->addWidget(Label3);
    ls->addWidget(DbGrp);
    ls->addWidget(AllGrp);
    ls->addStretch(1);
    auto *lp = new QVBoxLayout(panel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(frmSecGpo);
    FilaPropia = new QHBoxLayout;
    lp->addLayout(FilaPropia);
    auto *lt = new QHBoxLayout;
    lt->addWidget(titulo, 1);
    lt->addWidget(Imprime);
    lt->addWidget(Salir);
    lp->addLayout(lt);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(panel);
    v->addWidget(Grid, 1);
    v->addWidget(PanelBot);

    connect(dbSec, &NavegadorRegistros::Reposition, this, &VisorTotales::dbSec_Reposition);
    connect(DbGrp, &NavegadorRegistros::Reposition, this, &VisorTotales::DbGrp_Reposition);
    // The signal is clicked, which setChecked does not emit, so Cargar can tick both boxes without
    // loading a view that has no period yet.
    connect(AllSec, &QCheckBox::clicked, this, [this] {
        dbSec->setVisible(!AllSec->isChecked());
        TodasSecciones();
    });
    connect(AllGrp, &QCheckBox::clicked, this, [this] {
        DbGrp->setVisible(!AllGrp->isChecked());
        GrupoMovido();
        CargarVista();
    });
    connect(Imprime, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // The sums are separate labels, so they have to follow whenever a column changes width, by the
    // user or by anchosColumnas.
    connect(
        Grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { colocarSumas(); });
    // Rows read as the grid scrolls may need wider columns.
    connect(
        DataTot, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int desde) {
            // Only the new rows are measured; the current widths already cover the earlier ones,
            // because columns only grow here.
            anchosColumnas(desde);
            anchoVentana();
        });
}

VisorTotales::~VisorTotales() = default;

// Must run before Padre, because it clears the owner. A database error is shown and loading still
// finishes, leaving the navigators not yet bound without records.
void VisorTotales::Cargar()
{
    GLOB740::TraducirForm(this);
    m_padre = nullptr;
    AllSec->setChecked(true);
    AllGrp->setChecked(true);
    dbSec->hide();
    DbGrp->hide();
    adjustSize();
    // Taken after the navigators are hidden. From here on resizeEvent holds the window to this
    // width; while m_anchoCarga was 0 it let any width through.
    m_anchoBase = m_anchoCarga = width();
    pFlags->Nombres();
    const int preferida = GLOB740::ixMonedaPreferente == 1 ? 1 : 0;
    OpcionMoneda[preferida]->setChecked(true);
    OpcionMoneda_Click(preferida);
    Proteger([this] {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset secs = db.OpenRecordset(u"SECCS"_s, {}, Recordset::dbOpenTable);
        secs.setIndex(u"NMSECC"_s);
        dbSec->setRecordset(std::move(secs));
        // Until the section navigator moves, every group is offered.
        DbGrp->setRecordset(db.OpenRecordset(u"SELECT * FROM GRUPOS"_s));
    });
    // Set last, so that binding the section navigator above does not make dbSec_Reposition replace
    // the full group list.
    m_cargado = true;
}

// Catches ErrorEjecucion only; any other exception passes through to the caller.
bool VisorTotales::Proteger(const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const ErrorEjecucion &e) {
        // The wait cursor set by MostrarVista is removed before the message, so the user does not
        // answer it under an hourglass.
        QApplication::restoreOverrideCursor();
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

void VisorTotales::Padre(QWidget *Duenno)
{
    m_padre = Duenno;
}

// Any value other than 1 counts as currency 0, so 2 and -1 both give 0. Factor and flag change
// together, but the view is not reloaded and the option button is not ticked; OpcionMoneda_Click
// does the reload.
void VisorTotales::UsoMoneda(int Moneda)
{
    m_moneda = Moneda == 1 ? 1 : 0;
    m_factor = GLOB740::FactorPrecio(m_moneda);
    pFlags->Frente(m_moneda);
}

void VisorTotales::OpcionMoneda_Click(int i)
{
    UsoMoneda(i);
    // Before the window is shown, as when Cargar calls this, only the currency is set and nothing
    // is read.
    if (isVisible())
        CargarVista();
}

// Keeps the period's data for FormulasComunes as well as showing it. The title reads kind-start,
// and only kind 5 adds -> and the end, since its end is not implied by the kind. It neither sets
// m_link nor loads the view.
void VisorTotales::UpdateCaption(int Tipo,
                                 const QDateTime &Desde,
                                 const QDateTime &Hasta,
                                 const QString &Descr)
{
    m_tipoPeriodo = Tipo;
    m_desde = Desde;
    m_hasta = Hasta;
    m_descr = Descr;
    QString c = GLOB740::CargaTexto(10351);
    if (!Descr.isEmpty())
        c += u": "_s + Descr;
    setWindowTitle(c);
    const QString formato = GESTTOT::FormatoTipoPeriodo(Tipo);
    QString t = GESTTOT::NombreTipoPeriodo(Tipo) + u'-' + Conversiones::Format(Desde, formato);
    if (Tipo == 5)
        t += u"->"_s + Conversiones::Format(Hasta, formato);
    titulo->setText(t);
}

void VisorTotales::dbSec_Reposition()
{
    if (dbSec->HayFila()) {
        Recordset &rs = dbSec->recordset();
        dbSec->setCaption(Utiles::PadCeros(rs[u"NMSECC"].toInt(), 3) + u"   "_s +
                          rs[u"NOMSEC"].toString());
    } else {
        dbSec->setCaption(QString());
    }
    if (!m_cargado)
        return;
    // The view is not loaded here; that happens in DbGrp_Reposition when the group navigator
    // reports a move.
    GruposDeSeccion(false);
}

void VisorTotales::GruposDeSeccion(bool todos)
{
    Proteger([this, todos] {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // With no current section the query uses WHERE 0, which returns no rows, so the navigator
        // is bound to an empty list instead of keeping the previous section's groups.
        if (todos || !dbSec->HayFila())
            DbGrp->setRecordset(db.OpenRecordset(todos ? u"SELECT * FROM GRUPOS"_s
                                                       : u"SELECT * FROM GRUPOS WHERE 0"_s));
        else
            DbGrp->setRecordset(db.OpenRecordset(u"SELECT * FROM GRUPOS WHERE SECCION = ?"_s,
                                                 {dbSec->recordset()[u"NMSECC"].toInt()}));
    });
}

void VisorTotales::DbGrp_Reposition()
{
    CaptionGrupo(DbGrp);
    // Runs before the load so that a window can adjust its own filters to the new group first.
    GrupoMovido();
    if (m_link != 0)
        CargarVista();
}

void VisorTotales::GrupoMovido() {}

void VisorTotales::TodasSecciones()
{
    CargarVista();
}

// A ticked box or a navigator without a row leaves its field at the default. With section 12
// current, AllSec clear and AllGrp ticked, Seccion becomes 12 and Grupo is untouched.
GESTTOT::FiltroVista VisorTotales::FiltroBase(int Tipo) const
{
    GESTTOT::FiltroVista f;
    f.Tipo = Tipo;
    f.Link = m_link;
    f.Factor = m_factor;
    if (!AllSec->isChecked() && dbSec->HayFila())
        f.Seccion = dbSec->recordset()[u"NMSECC"].toInt();
    if (!AllGrp->isChecked() && DbGrp->HayFila())
        f.Grupo = DbGrp->recordset()[u"CODGPO"].Value().toInt();
    return f;
}

// The columns are matched by position, so columnas must follow the column order of the view's
// query.
void VisorTotales::MostrarVista(const GESTTOT::FiltroVista &f, const QList<Columna> &columnas)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList titulos, mascaras;
    for (const Columna &c : columnas) {
        titulos << c.titulo;
        mascaras << c.mascara;
    }
    DataTot->setTitulos(titulos);
    DataTot->setMascaras(mascaras);
    const bool ok = Proteger([&] {
        DataTot->Cargar(DbVista(), GESTTOT::ConsultaVista(f));
        for (int c = 0; c < columnas.size(); ++c) {
            Grid->setColumnHidden(c, !columnas[c].visible);
            // Goes back to the layout's width on each load; anchosColumnas only widens, so widths
            // grown for earlier rows would otherwise remain.
            Grid->setColumnWidth(c, pixeles(columnas[c].twips));
        }
        // The sums: one aggregate over the same rows.
        BaseDatos db = DbVista();
        const ConsultaSql s = GESTTOT::ConsultaSumas(f);
        Recordset rs = db.OpenRecordset(s.Sql, s.Parametros);
        // The first four columns have no sum, so the masks passed on start at column 4.
        m_sumas.Mostrar(rs, DataTot->HayFilas(), mascaras.mid(4));
    });
    if (!ok) {
        // An error in either query empties both parts, so the grid never stays filled beside sums
        // that failed.
        DataTot->Vaciar();
        m_sumas.Ocultar();
    }
    // Rows as tall as a line of the font in use.
    Grid->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(Grid, 0));
    // The order matters: the window's width is computed from the final column widths, and the sums
    // are placed from both.
    anchosColumnas(0);
    anchoVentana();
    colocarSumas();
    // After an error Proteger has already restored the cursor; Qt ignores this second call when no
    // override is left.
    QApplication::restoreOverrideCursor();
}

void VisorTotales::anchosColumnas(int desde)
{
    // The widths of the layout are minimums: a column grows to its title,
    // to the widest of the rows read and, under the counters, to its sum.
    const QHeaderView *h = Grid->horizontalHeader();
    for (int c = 0; c < DataTot->columnCount(); ++c) {
        if (Grid->isColumnHidden(c))
            continue;
        int ancho = Utiles::AnchoColumna(h, c, Grid->columnWidth(c));
        for (int f = desde; f < DataTot->rowCount(); ++f)
            ancho =
                std::max(ancho, Utiles::AnchoCelda(Grid, DataTot->index(f, c).data().toString()));
        // Sums belong to columns 4 to 7: column 6 looks at Sumas[2]. isVisibleTo also answers
        // correctly while the window itself is not shown yet.
        const int j = c - 4;
        if (j >= 0 && j < int(Sumas.size()) && Sumas[j]->isVisibleTo(PanelBot))
            ancho = std::max(ancho, Sumas[j]->sizeHint().width());
        if (ancho > Grid->columnWidth(c))
            Grid->setColumnWidth(c, ancho);
    }
}

void VisorTotales::anchoVentana()
{
    // As wide as the grid's columns need, never narrower than at load, and
    // no wider than the screen's free area, where the grid scrolls instead.
    int columnas = 0;
    for (int c = 0; c < DataTot->columnCount(); ++c)
        if (!Grid->isColumnHidden(c))
            columnas += Grid->columnWidth(c);
    const QHeaderView *filas = Grid->verticalHeader();
    const int cabecera =
        filas->isHidden() ? 0 : std::max(filas->width(), filas->sizeHint().width());
    const int barra = Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid);
    const QMargins m = layout()->contentsMargins();
    // Columns of 500, a row header of 20, a scroll bar of 17, a frame of 1 and margins of 4 need
    // 500+20+17+2+8 = 547; with a base of 600 the window stays at 600. The screen limit comes
    // afterwards, so it wins over the base.
    int ancho = std::max(
        m_anchoBase, columnas + cabecera + barra + 2 * Grid->frameWidth() + m.left() + m.right());
    if (const QScreen *s = screen()) {
        const QMargins marco = Utiles::MarcoVentana(this);
        ancho = std::min(ancho, s->availableGeometry().width() - marco.left() - marco.right());
    }
    if (ancho == m_anchoCarga)
        return;
    // Stored before resizing, because resizeEvent would otherwise push the window back to the old
    // width.
    m_anchoCarga = ancho;
    resize(ancho, height());
    if (isVisible())
        Utiles::AjustaVentana(this, 0);
}

BaseDatos VisorTotales::DbVista() const
{
    return DBEngine::OpenDatabase(GLOB740::RutaBD);
}

void VisorTotales::colocarSumas()
{
    m_sumas.Colocar(Grid, 4);
    // Comes after the sums are placed, because the choice of side depends on where the first one
    // lies.
    colocarBanderas();
}

void VisorTotales::colocarBanderas()
{
    if (!Sumas[0]->isVisibleTo(PanelBot))
        return;
    pFlags->adjustSize();
    const int m = 4;
    // The panel goes left unless it would cover the first sum. With a width of 120 it needs 124
    // pixels: a sum at 200 leaves it at 4, while one at 100 sends it to the right edge, at 476 in
    // a band of 600.
    if (m + pFlags->width() > Sumas[0]->x())
        pFlags->move(PanelBot->width() - pFlags->width() - m, 0);
    else
        pFlags->move(m, 0);
}

// Needs UpdateCaption and UsoMoneda to have run, since it uses the period and currency they
// stored.
void VisorTotales::FormulasComunes()
{
    const QString formato = GESTTOT::FormatoTipoPeriodo(m_tipoPeriodo);
    QString intervalo = Conversiones::Format(m_desde, formato);
    if (m_tipoPeriodo == 5)
        intervalo += u" ---> "_s + Conversiones::Format(m_hasta, formato);
    rep.setFormulas(0, u"TxTpo= '%1'"_s.arg(GESTTOT::NombreTipoPeriodo(m_tipoPeriodo)));
    rep.setFormulas(1, u"TxIntv= '%1'"_s.arg(intervalo));
    rep.setFormulas(2, u"IvDesc= '%1'"_s.arg(m_descr));
    // QString::number writes a decimal point in every locale, so a factor of 166.386 gives factor=
    // 166.386.
    rep.setFormulas(3, u"factor= "_s + QString::number(m_factor, 'g', 15));
    rep.setFormulas(4, u"moneda= "_s + QString::number(m_moneda));
}

void VisorTotales::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (auto *browser = dynamic_cast<PadreVisores *>(m_padre.data())) {
        // Descargo takes its argument by reference, so it gets a copy and cannot alter m_link.
        qint32 link = m_link;
        browser->Descargo(link);
    }
    // Tested again because m_padre is a QPointer and turns null if the owner is destroyed. An
    // owner that is not a PadreVisores gets only the focus.
    if (m_padre)
        m_padre->setFocus();
}

void VisorTotales::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Only the height can be changed by hand; a maximised or full-screen window is exempt. The
    // nested resize ends the correction, since its event arrives with the width already equal.
    if (m_anchoCarga > 0 && windowState() == Qt::WindowNoState && width() != m_anchoCarga)
        resize(m_anchoCarga, height());
    colocarSumas();
}
