/*
 * Shows one item's totals period after period and reloads the whole grid whenever the kind of
 * period, the currency or the group choice changes. The constructor builds the controls, gives
 * them their first state and only then connects the signals. RowHandle is the one way data gets
 * in: it stores the item in the members, builds the filter, runs the query and places the sums;
 * refrescar and DbGrp_Reposition call it again with the stored values. Until its first call
 * m_lista is null and the user's choices load nothing. closeEvent takes the window out of the
 * opener's list and tells the opener.
 */
#include "VerFils.h"

#include "BrowGruposIf.h"
#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Varios.h"
#include "IconosPeriodos.h"
#include "ImpUnaFila.h"
#include "Literal.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VistaTotales.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Grid widths are given in units of 7 pixels.
constexpr int kUnidad = 7;

} // namespace

void VerFils::Registrar()
{
    GLOB740::RegistrarFabricaVerFils([]() -> QWidget * {
        auto *w = new VerFils;
        // A window the user closes goes; its opener's list forgets it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

VerFils::VerFils(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"VerFils"_s);
    Panel = Nombrados::Control<QFrame>(this, u"Panel"_s);
    PanBot = Nombrados::Control<QFrame>(this, u"PanBot"_s);
    Label1 = Nombrados::Control<QLabel>(Panel, u"Label1"_s, u"TXT8302"_s);
    ListaTpos = Nombrados::Control<QComboBox>(Panel, u"ListaTpos"_s);
    frmGpo = Nombrados::Control<QFrame>(Panel, u"frmGpo"_s);
    Label3 = Nombrados::Control<QLabel>(frmGpo, u"Label3"_s, u"TXT8301"_s);
    AllGrp = Nombrados::Control<QCheckBox>(frmGpo, u"AllGrp"_s, u"TXT8303"_s);
    DbGrp = Nombrados::Control<NavegadorRegistros>(frmGpo, u"DbGrp"_s);
    DbGrp->Texto->setMinimumWidth(170);
    LblMision = Nombrados::Control<QLabel>(Panel, u"LblMision"_s);
    LblTtliz = Nombrados::Control<QLabel>(Panel, u"LblTtliz"_s);
    Imprime = BotonImprime(Panel);
    Salir = BotonSalir(Panel);
    Utiles::CancelarConEscape(Salir);
    Grid = Nombrados::Control<QTableView>(this, u"Grid"_s);
    DataTot = new ModeloConsulta(this);
    DataTot->setObjectName(u"DataTot"_s);
    PrepararRejilla(Grid, DataTot);
    m_sumas.Crear(PanBot);
    Sumas = m_sumas.Sumas;
    pFlags = new PanelMoneda(u"visible:E,F,I"_s, Panel);
    OpcionMoneda = pFlags->OpcionMoneda;
    bande = pFlags->bande;
    PanBot->setFixedHeight(IconosPeriodos::Bandera(0).height() + 6);

    auto *lg = new QHBoxLayout(frmGpo);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(Label3);
    lg->addWidget(DbGrp);
    lg->addWidget(AllGrp);
    lg->addStretch(1);
    auto *l1 = new QHBoxLayout;
    l1->addWidget(Label1);
    l1->addWidget(ListaTpos);
    l1->addWidget(pFlags);
    l1->addStretch(1);
    l1->addWidget(Imprime);
    l1->addWidget(Salir);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(LblMision);
    l2->addWidget(LblTtliz, 1);
    auto *lp = new QVBoxLayout(Panel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addLayout(l1);
    lp->addWidget(frmGpo);
    lp->addLayout(l2);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(Panel);
    v->addWidget(Grid, 1);
    v->addWidget(PanBot);

    // Load.
    GLOB740::TraducirForm(this);
    // Set before the connections below, so none of these first values starts a load. With AllGrp
    // checked the group navigator has to be hidden, the same rule its click handler keeps later.
    AllGrp->setChecked(true);
    DbGrp->hide();
    for (int k = 1; k <= 5; ++k)
        ListaTpos->addItem(GESTTOT::NombreTipoPeriodo(k));
    pFlags->Nombres();
    const int preferida = GLOB740::ixMonedaPreferente == 1 ? 1 : 0;
    OpcionMoneda[preferida]->setChecked(true);
    UsoMoneda(preferida);

    connect(DbGrp, &NavegadorRegistros::Reposition, this, &VerFils::DbGrp_Reposition);
    // activated comes only from a choice by the user, so RowHandle can set the box without a
    // second load. The entries start at 0 and the kinds at 1: the third entry gives i = 2 and kind
    // 3.
    connect(ListaTpos, &QComboBox::activated, this, [this](int i) {
        m_tipoPeriodo = i + 1;
        refrescar();
    });
    connect(pFlags, &PanelMoneda::Elegida, this, [this](int i) {
        UsoMoneda(i);
        refrescar();
    });
    connect(AllGrp, &QCheckBox::clicked, this, [this] {
        DbGrp->setVisible(!AllGrp->isChecked());
        refrescar();
    });
    connect(Imprime, &QPushButton::clicked, this, &VerFils::Imprime_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        m_sumas.Colocar(Grid, 4);
    });
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        DbGrp->setRecordset(db.OpenRecordset(u"GRUPOS"_s, {}, Recordset::dbOpenTable));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    adjustSize();
    m_ancho = width();
    m_cargado = true;
}

VerFils::~VerFils() = default;

// Stores the factor and brings the flag forward, but the grid keeps its old amounts until
// RowHandle runs, since the factor reaches them through the query's filter. Values other than 1
// count as 0.
void VerFils::UsoMoneda(int Moneda)
{
    m_moneda = Moneda == 1 ? 1 : 0;
    m_factor = GLOB740::FactorPrecio(m_moneda);
    pFlags->Frente(m_moneda);
}

void VerFils::Padre(QWidget *Duenno)
{
    m_padre = Duenno;
}

void VerFils::refrescar()
{
    if (isVisible() && m_lista)
        RowHandle(*m_lista, m_tipo, m_seccion, m_codigo, m_nombre, m_tipoPeriodo);
}

void VerFils::DbGrp_Reposition()
{
    CaptionGrupo(DbGrp);
    // An operator (section 0) waits for the next change of the other
    // choices.
    if (m_cargado && m_seccion > 0 && m_lista)
        RowHandle(*m_lista, m_tipo, m_seccion, m_codigo, m_nombre, m_tipoPeriodo);
}

void VerFils::RowHandle(GLOB740::ListaFilas &Lista,
                        int Tipo,
                        int Seccion,
                        qint32 Codigo,
                        const QString &Nombre,
                        int TipoPeriodo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Kind 17 is a group's grand total, so choosing a group has no sense. AllGrp stays checked
    // from the constructor, and no group filter is set.
    if (Tipo == 17) {
        Label3->hide();
        AllGrp->hide();
        DbGrp->hide();
    }
    LblMision->setText(LITERAL::NombreTotal(Tipo));
    m_tipo = Tipo;
    m_tipoPeriodo = TipoPeriodo;
    m_seccion = Seccion;
    m_codigo = Codigo;
    m_nombre = Nombre;
    // Section 2 and a code masked as 00015 read 002/00015; an operator (18) shows its code alone.
    QString item;
    if (Tipo != 18)
        item = Utiles::PadCeros(Seccion, 3) + u'/';
    item += Conversiones::Format(Codigo, GLOB740::MascaraCodigo(Tipo));
    LblTtliz->setText(item + u"   "_s + Nombre);
    setWindowTitle(Nombre);

    GESTTOT::FiltroHistoria f;
    f.Tipo = Tipo;
    f.TipoPeriodo = TipoPeriodo;
    f.Seccion = Seccion;
    f.Codigo = Codigo;
    f.Factor = m_factor;
    if (!AllGrp->isChecked())
        f.Grupo = DbGrp->HayFila() ? DbGrp->recordset()[u"CODGPO"].Value().toInt() : 0;
    // Titles and masks go in before the load, because the sums read their masks from columns 4 to
    // 7 of the model. The second call, after the load, sets the hidden columns and widths again:
    // they belong to header sections, which a model reset can rebuild.
    prepararRejilla();
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        const ConsultaSql c = GESTTOT::ConsultaHistoria(f);
        DataTot->Cargar(db, c);
        const ConsultaSql s = GESTTOT::SumasDe(c);
        Recordset rs = db.OpenRecordset(s.Sql, s.Parametros);
        QStringList mascaras;
        for (int j = 4; j < 8; ++j)
            mascaras << DataTot->Mascara(j);
        m_sumas.Mostrar(rs, DataTot->HayFilas(), mascaras);
    } catch (const ErrorEjecucion &e) {
        // The hourglass is lifted while the message waits for the user and put back after it, so
        // the restore at the end of the method still finds its pair. Grid and sums are emptied
        // together, so no old figures stay under the new title.
        QApplication::restoreOverrideCursor();
        DataTot->Vaciar();
        m_sumas.Ocultar();
        GLOB740::MensajeErrorBD(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    prepararRejilla();
    m_sumas.Colocar(Grid, 4);
    {
        const QSignalBlocker b(ListaTpos);
        ListaTpos->setCurrentIndex(TipoPeriodo - 1);
    }
    QApplication::restoreOverrideCursor();
    // Kept as a pointer: the opener's list has to live until this window closes.
    m_lista = &Lista;
}

void VerFils::prepararRejilla()
{
    const bool otros = m_tipoPeriodo == 5;
    const bool todos = AllGrp->isChecked();
    const QString moneda = GLOB740::MascaraMoneda(m_moneda);
    struct Col
    {
        int texto;
        QString mascara;
        int unidades;
        bool visible;
    };
    // The widths balance out. For a PLU they add up to 84 units (588 pixels) with the second date,
    // 16+16+8+8+7+11+10+8, and without it, 10+30+8+7+11+10+8. Kind 17 hides the group column and
    // gives 5 of its 8 units to the third column, which makes 81 in both cases.
    const Col cols[] = {
        {10361, u"General Date"_s, otros ? 16 : 10, true},
        {10362, u"General Date"_s, 16, otros},
        {10363, QString(), (otros ? 8 : 30) + (m_tipo == 17 ? 5 : 0), true},
        {todos ? 10365 : 10364, todos ? u"#,###"_s : u"0000"_s, 8, m_tipo != 17},
        {10357, QString(), 7, true},
        {10358, u"#,##0.000"_s, 11, true},
        {10359, moneda, 10, true},
        {10360, moneda, 8, true},
    };
    QStringList titulos, mascaras;
    for (const Col &c : cols) {
        titulos << GLOB740::CargaTexto(c.texto);
        mascaras << c.mascara;
    }
    DataTot->setTitulos(titulos);
    DataTot->setMascaras(mascaras);
    for (int i = 0; i < 8; ++i) {
        Grid->setColumnHidden(i, !cols[i].visible);
        Grid->setColumnWidth(i, cols[i].unidades * kUnidad);
    }
}

void VerFils::Imprime_Click()
{
    ImpUnaFila imp(this);
    imp.setMision(m_tipo);
    imp.setTipo(m_tipoPeriodo);
    imp.Seccion = qint16(m_seccion);
    imp.Codigo = m_codigo;
    imp.UsoMoneda(m_moneda);
    imp.Nombre = m_nombre;
    imp.exec();
}

void VerFils::closeEvent(QCloseEvent *e)
{
    e->accept();
    // The list forgets the window first, then the opener is told and gets the focus. Both pointers
    // are cleared, so a second close event does neither again; m_padre is also null if the opener
    // was destroyed earlier.
    if (m_lista)
        GLOB740::QuitarVerFils(*m_lista, m_seccion, m_codigo);
    m_lista = nullptr;
    if (m_padre) {
        BrowGruposIf::AvisarCierre(m_padre);
        m_padre->setFocus();
        m_padre = nullptr;
    }
}

void VerFils::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Only the height can change in a normal window; a maximized one is left alone. The inner
    // resize brings a second event whose width already equals m_ancho, which ends the recursion.
    // During construction m_ancho is 0 and any width passes.
    if (m_ancho > 0 && windowState() == Qt::WindowNoState && width() != m_ancho)
        resize(m_ancho, height());
    m_sumas.Colocar(Grid, 4);
}
