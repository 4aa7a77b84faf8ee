/*
 * Lists the lines of open tickets (QTKAB) with their article names, narrowed by group and
 * operator. The constructor does the whole load, and closing destroys the window, so each opening
 * starts without a filter. The pickers change m_filtroGrupo and m_filtroOper and then call
 * Refresco, which rebuilds the query, the columns and the window size. Requests from the captures
 * enter by VisoresCaptura::RefrescoAbiertas and PedirRefresco, which gathers them into spaced
 * reloads. BaseGrupos stays open from load to close for looking up a group's operators.
 */
#include "VerTrAbi.h"

#include "Conversiones.h"
#include "DBCombo.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "ModeloCapturas.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VisoresCaptura.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using Nombrados::Control;

QPointer<VerTrAbi> VerTrAbi::s_instancia;

namespace {

constexpr int kFilas = 13;
constexpr int kArriba = 40;              // the grid's top, below the pickers
constexpr qint64 kEspacioRefresco = 200; // ms between the captures' reloads

struct Columna
{
    const char16_t *campo;
    int ancho; // in units of 10 pixels
    int titulo;
    int filtro; // 1 shown only without a group filter, 2 without an operator filter
};

// The campo names must match the columns and aliases in ConsultaAbiertas. The widths add up to 59
// units, so 590 pixels with no filter; choosing a group hides its column and takes off 40.
const Columna kColumnas[] = {
    {u"grupo", 4, 10661, 1},
    {u"opera", 2, 10662, 2},
    {u"tipoT", 2, 10663, 0},
    {u"fecha", 11, 10664, 0},
    {u"cdPLU", 6, 10665, 0},
    {u"Nom", 16, 10666, 0},
    {u"canti", 6, 10667, 0},
    {u"precio", 6, 10668, 0},
    {u"importe", 6, 10669, 0},
};

} // namespace

// The window deletes itself on close and s_instancia then turns null, so a later call builds and
// loads a new one.
VerTrAbi *VerTrAbi::Instancia()
{
    if (!s_instancia)
        s_instancia = new VerTrAbi;
    return s_instancia;
}

VerTrAbi *VerTrAbi::Existente()
{
    return s_instancia;
}

VerTrAbi::VerTrAbi(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"VerTrAbi"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT9106"_s);

    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT9107"_s);
    lstGpo = Control<DBCombo>(this, u"lstGpo"_s);
    todos = Control<QCheckBox>(this, u"todos"_s, u"TXT9109"_s);
    frmOpers = Control<QFrame>(this, u"frmOpers"_s);
    Label2 = Control<QLabel>(frmOpers, u"Label2"_s, u"TXT9108"_s);
    lstOpers = Control<QComboBox>(frmOpers, u"lstOpers"_s);
    grd = Control<QTableView>(this, u"grd"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s, u"TXT0011"_s);
    Utiles::CancelarConEscape(Salir);
    dbAbi = new ModeloCapturas(this);
    dbAbi->setObjectName(u"dbAbi"_s);
    grd->setModel(dbAbi);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->verticalHeader()->hide();
    grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label1->setBuddy(lstGpo);
    Label2->setBuddy(lstOpers);

    Label1->setGeometry(8, 10, 50, 20);
    lstGpo->setGeometry(60, 8, 200, 24);
    todos->setGeometry(270, 8, 80, 24);
    frmOpers->setGeometry(350, 4, 230, 32);
    Label2->setGeometry(4, 6, 70, 20);
    lstOpers->setGeometry(76, 4, 150, 24);
    grd->move(8, kArriba);
    Salir->resize(90, 26);

    const QString moneda = GLOB740::MascaraMoneda(GLOB740::ixMonedaNativa);
    dbAbi->setFormato(u"grupo"_s, ModeloCapturas::Mascara(u"0000"_s));
    dbAbi->setFormato(u"opera"_s, ModeloCapturas::Mascara(u"00"_s));
    dbAbi->setFormato(u"tipoT"_s, ModeloCapturas::Mascara(u"00"_s));
    dbAbi->setFormato(u"cdPLU"_s, ModeloCapturas::Mascara(u"0000000"_s));
    dbAbi->setFormato(u"fecha"_s, &ModeloCapturas::FechaHora);
    dbAbi->setFormato(u"precio"_s, ModeloCapturas::Mascara(moneda));
    dbAbi->setFormato(u"importe"_s, ModeloCapturas::Mascara(moneda));

    connect(lstGpo, &DBCombo::Click, this, &VerTrAbi::lstGpo_Click);
    // activated and clicked come from the user's actions only, so filling the list or setting its
    // index in code starts no reload.
    connect(lstOpers, &QComboBox::activated, this, &VerTrAbi::lstOpers_Click);
    connect(todos, &QCheckBox::clicked, this, &VerTrAbi::todos_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);

    // The window's load.
    GLOB740::TraducirForm(this);
    // Must be set before the Refresco that ends the load, which would otherwise return at once.
    m_cargado = true;
    // ifnull matters: joining a null name with || would make the whole text null, and the group
    // would appear without its number.
    lstGpo->setRecordSource(
        u"select codgpo, printf('%04d', codgpo) || '  ' || ifnull(nomgpo, '') as NOM "
        "from grupos where tipo = 1 or tipo = 4 order by codgpo"_s);
    lstGpo->setBoundColumn(u"codgpo"_s);
    lstGpo->setListField(u"NOM"_s);
    lstGpo->Refresh();
    // No group is chosen at the start, in agreement with the empty m_filtroGrupo.
    lstGpo->setCurrentIndex(-1);
    OperadoresTodos();
    BaseGrupos = DBEngine::OpenDatabase(GLOB740::RutaBD);
    VisoresCaptura::RefrescoAbiertas = [] {
        if (s_instancia)
            s_instancia->PedirRefresco();
    };
    Refresco();
}

VerTrAbi::~VerTrAbi()
{
    VisoresCaptura::RefrescoAbiertas = nullptr;
}

void VerTrAbi::Mostrar(QWidget *Padre)
{
    m_padre = Padre;
    Utiles::MostrarSobre(this, Padre);
}

// A capture stored a record: one reload when the event loop comes round,
// however many records arrive before it, and at most one every
// kEspacioRefresco ms (or four times what the last reload took, on a long
// list), so that a busy line keeps its pace while the list and its drawing
// follow; the reload after the last record always comes.
void VerTrAbi::PedirRefresco()
{
    // A request already waiting will read this record too, so one timer at a time is enough.
    if (!m_cargado || m_refrescoPedido)
        return;
    m_refrescoPedido = true;
    qint64 espera = 0;
    // The wait counts from the end of the last load. If that took 100 ms the spacing is 400, and a
    // request 150 ms later waits 250; if it took 30 ms, the 200 minimum applies. A spacing already
    // past gives 0.
    if (m_desdeRefresco.isValid())
        espera = std::max<qint64>(0,
                                  std::max<qint64>(kEspacioRefresco, 4 * m_duracionRefresco) -
                                      m_desdeRefresco.elapsed());
    // With this as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(std::chrono::milliseconds(espera), this, [this] {
        // Cleared before reloading, so that a record arriving from here on can ask for another
        // reload.
        m_refrescoPedido = false;
        Refresco();
    });
}

// The left join keeps lines whose section and code are not in PLUSES, with an empty name. Group 7
// and operator 3 add "where (grupo=7) and (opera=3)"; both are written as integers, so no text
// reaches the SQL.
QString VerTrAbi::ConsultaAbiertas() const
{
    QString sql =
        u"select QTKAB.grupo, QTKAB.opera, QTKAB.fecha, QTKAB.cdPLU, PLUSES.NOMPLU as Nom, "
        "QTKAB.tipoT, QTKAB.canti, QTKAB.preci / pot10 as precio, QTKAB.impor / pot10 as importe "
        "from QTKAB left join PLUSES on QTKAB.secc = PLUSES.SECCION and QTKAB.cdPLU = PLUSES.CODPLU"_s;
    ModeloCapturas::PonerPot10(sql);
    QStringList condiciones;
    if (m_filtroGrupo.isValid())
        condiciones << u"(grupo="_s + Utiles::IntTexto(m_filtroGrupo.toInt()) + u")"_s;
    if (m_filtroOper.isValid())
        condiciones << u"(opera="_s + Utiles::IntTexto(m_filtroOper.toInt()) + u")"_s;
    if (!condiciones.isEmpty())
        sql += u" where "_s + condiciones.join(u" and "_s);
    return sql + u" order by fecha desc"_s;
}

void VerTrAbi::Refresco()
{
    if (!m_cargado)
        return;
    QElapsedTimer reloj;
    // Only the load is timed, not the layout below; PedirRefresco uses the result to space the
    // next reloads.
    reloj.start();
    dbAbi->Cargar(ConsultaAbiertas());
    m_duracionRefresco = reloj.elapsed();
    m_desdeRefresco.start();
    const int u = 10;
    QList<ColumnaRejilla> columnas;
    for (const Columna &c : kColumnas)
        columnas.append({QString::fromUtf16(c.campo),
                         c.ancho * u,
                         c.titulo,
                         (c.filtro == 1 && m_filtroGrupo.isValid()) ||
                             (c.filtro == 2 && m_filtroOper.isValid())});
    const int ancho = DisponerColumnas(*grd, *dbAbi, columnas);
    const int fila = grd->verticalHeader()->defaultSectionSize();
    // The resizes can raise resizeEvent halfway, and the flag marks that to AjustarFilasEnteras.
    // Ajustar then runs with it off.
    m_ajustando = true;
    grd->resize(ancho + 18, kFilas * fila);
    resize(grd->x() + grd->width() + 12, grd->y() + grd->height() + 32);
    m_ajustando = false;
    Ajustar();
}

// The grid holds whole rows and the window ends one margin below them.
void VerTrAbi::Ajustar()
{
    AjustarFilasEnteras(*this, *grd, m_ajustando);
    // Placed after the grid has its final size, so the button keeps to its lower right corner.
    Salir->move(grd->x() + grd->width() - Salir->width(), grd->y() + grd->height() + 3);
}

void VerTrAbi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Ajustar();
}

// Leaves the single entry for all operators at index 0; lstOpers_Click relies on it staying first.
void VerTrAbi::OperadoresTodos()
{
    lstOpers->clear();
    lstOpers->addItem(GLOB740::CargaTexto(10670));
    lstOpers->setCurrentIndex(0);
}

// A chosen group sets the filter and loads its operators; no choice removes the group filter.
void VerTrAbi::lstGpo_Click()
{
    const QString codigo = lstGpo->BoundText();
    if (!codigo.isEmpty()) {
        m_filtroGrupo = codigo.toInt();
        Recordset rs = BaseGrupos.OpenRecordset(u"GRUPOS"_s);
        rs.setIndex(u"CODGPO"_s);
        rs.Seek(u"=", m_filtroGrupo.toInt());
        if (!rs.NoMatch()) {
            Grupo gpo;
            gpo.LetValues(rs);
            gpo.AbreOperadores();
            OperadoresTodos();
            // Added in order after entry 0, so the index in the list equals the operator's number:
            // operator 3 is at index 3.
            for (int i = 1; i <= 20; ++i)
                lstOpers->addItem(Utiles::PadCeros(i, 2) + u"  "_s + gpo.Operador(i));
            gpo.CierraOperadores();
        }
    } else
        m_filtroGrupo.clear();
    // An operator chosen under the previous group does not carry over to the new one.
    m_filtroOper.clear();
    Refresco();
}

void VerTrAbi::lstOpers_Click()
{
    const int k = lstOpers->currentIndex();
    if (k <= 0)
        m_filtroOper.clear();
    else
        m_filtroOper = k;
    Refresco();
}

// Checking clears both filters and hides the pickers. Unchecking only shows them again: the list
// stays whole until a group or operator is picked.
void VerTrAbi::todos_Click()
{
    if (todos->isChecked()) {
        lstGpo->setCurrentIndex(-1);
        m_filtroGrupo.clear();
        m_filtroOper.clear();
        lstGpo->hide();
        frmOpers->hide();
    } else {
        lstGpo->show();
        frmOpers->show();
    }
    Refresco();
}

void VerTrAbi::closeEvent(QCloseEvent *e)
{
    BaseGrupos.Close();
    if (m_padre)
        m_padre->activateWindow();
    m_padre = nullptr;
    // Deletion comes after this event, so a reload still waiting on its timer may run in between;
    // Refresco then returns without touching anything.
    m_cargado = false;
    VisoresCaptura::RefrescoAbiertas = nullptr;
    e->accept();
}
