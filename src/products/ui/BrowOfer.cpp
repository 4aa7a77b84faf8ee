/*
 * Shows the offers of the chosen section and group in an editable grid, with a date filter and
 * buttons to add, delete and print. The section navigator reloads the groups, and a change of
 * group or filter ends in Refrescar, which rebuilds the list from the database. An edited row
 * passes through Grid_BeforeUpdate, Grid_Update and Grid_AfterUpdate, which share the checked
 * values through members. Flags keep the window from refreshing while it loads and from answering
 * other windows once it is unloaded. A timer slides the window aside while a child window or the
 * listing is open.
 */
#include "BrowOfer.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "EntradasMenu.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ModificacionRapida.h"
#include "MsgBorrOf.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "NvaOfr.h"
#include "RejillaEditable.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The window deletes itself on closing, and the QPointer then turns null, so the next Instancia
// builds a new window instead of returning a dead one.
QPointer<BrowOfer> &instancia()
{
    static QPointer<BrowOfer> b;
    return b;
}

constexpr int kMenuOfertas = 8;

} // namespace

BrowOfer *BrowOfer::Instancia()
{
    if (!instancia()) {
        // The pointer is set before Form_Load runs, so a call to Instancia made during loading
        // finds this window and does not build a second one.
        instancia() = new BrowOfer;
        instancia()->Form_Load();
    }
    return instancia();
}

BrowOfer *BrowOfer::Existente()
{
    return instancia();
}

void BrowOfer::Registrar()
{
    EntradasMenu::Registrar(kMenuOfertas, [](QWidget *Duenno) {
        // Owned by the main window, above it.
        BrowOfer *b = Instancia();
        Utiles::MostrarSobre(b, Duenno);
        b->Grid->setFocus();
    });
}

BrowOfer::BrowOfer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_lista(new QStandardItemModel(0, NumColumnas, this))
{
    setObjectName(u"BrowOfer"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT1800"_s);
    crearControles();
}

BrowOfer::~BrowOfer()
{
    // Covers a window destroyed without a close event, as when its parent goes. The child widgets
    // still exist here, since QWidget's own destructor deletes them later, so Form_Unload can use
    // the grid and the timer.
    if (!m_cerrado)
        Form_Unload();
}

void BrowOfer::crearControles()
{
    frmsec = Control<QFrame>(this, u"frmsec"_s);
    auto *lbSec = Control<QLabel>(frmsec, u"lbSec"_s, u"TXT0008"_s);
    dbS = Control<NavegadorRegistros>(frmsec, u"dbS"_s);
    lbSec->setBuddy(dbS);
    auto *l = new QHBoxLayout(frmsec);
    l->addWidget(lbSec);
    l->addWidget(dbS, 1);
    frmGpo = Control<QFrame>(this, u"frmGpo"_s);
    auto *lbGpo = Control<QLabel>(frmGpo, u"lbGpo"_s, u"TXT0007"_s);
    dbG = Control<NavegadorRegistros>(frmGpo, u"dbG"_s);
    lbGpo->setBuddy(dbG);
    l = new QHBoxLayout(frmGpo);
    l->addWidget(lbGpo);
    l->addWidget(dbG, 1);

    auto *fechas = new QHBoxLayout;
    TxtF1 = Control<QLineEdit>(this, u"TxtF1"_s);
    TxtFf = Control<QLineEdit>(this, u"TxtFf"_s);
    auto *lbF1 = Control<QLabel>(this, u"lbF1"_s, u"TXT0004"_s);
    auto *lbFf = Control<QLabel>(this, u"lbFf"_s, u"TXT0005"_s);
    lbF1->setBuddy(TxtF1);
    lbFf->setBuddy(TxtFf);
    fechas->addWidget(lbF1);
    fechas->addWidget(TxtF1);
    fechas->addWidget(lbFf);
    fechas->addWidget(TxtFf);
    fechas->addStretch();

    Grid = Control<RejillaEditable>(this, u"Grid"_s);
    Grid->setModelo(m_lista);
    // Double click is left out of the edit triggers because on a date column it applies that date
    // to the listed offers.
    Grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::SelectedClicked);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setColumnaBloqueada(ColNombre);
    // A title of 0 marks a hidden column. The first four (GRUPO, borrado, SECCION, enviado) stay
    // in the model so that its columns match those of the query one to one.
    const int titulos[NumColumnas] = {0, 0, 0, 0, 10582, 10583, 10584, 10585, 10586, 10587, 10588};
    // Widths are in twips and are divided by the twips per pixel: at 15 twips per pixel, 800
    // becomes 53 pixels. A 0 leaves the width alone, as that column is hidden.
    const int anchos[NumColumnas] = {0, 0, 0, 0, 800, 2000, 800, 800, 800, 900, 900};
    for (int c = 0; c < NumColumnas; ++c) {
        m_lista->setHeaderData(
            c, Qt::Horizontal, titulos[c] ? GLOB740::CargaTexto(titulos[c]) : QString());
        Grid->setColumnHidden(c, titulos[c] == 0);
        // The code and the dates show whole in the grid's font.
        const QString muestra = c == ColCodigo                   ? u"0000000"_s
                                : c == ColDesde || c == ColHasta ? u"00/00/0000"_s
                                                                 : QString();
        if (anchos[c])
            Grid->setColumnWidth(
                c,
                Utiles::AnchoColumna(
                    Grid->horizontalHeader(), c, int(anchos[c] / Utiles::TwipsPixelX()), muestra));
    }
    // The decimal separator only with a currency that has decimals.
    for (int c = ColPrecio0; c <= ColPrecio2; ++c)
        Grid->setFiltroTeclas(c,
                              RejillaEditable::FiltroNumero(
                                  GLOB740::DecimalesMoneda(GLOB740::ixMonedaNativa).value_or(0) > 0
                                      ? GLOB740::SepDecimal
                                      : QString()));

    Sincro = Control<QCheckBox>(this, u"Sincro"_s, u"TXT1807"_s);
    Panel = Control<QFrame>(this, u"Panel"_s);
    Panel->setFrameShape(QFrame::StyledPanel);
    NuevaOf = Control<QPushButton>(Panel, u"NuevaOf"_s, u"TXT1801"_s);
    Borro = Control<QPushButton>(Panel, u"Borro"_s, u"TXT1802"_s);
    Imprimo = Control<QPushButton>(Panel, u"Imprimo"_s, u"TXT1803"_s);
    Salir = Control<QPushButton>(Panel, u"Salir"_s, u"TXT0011"_s);
    Salir->setShortcut(QKeySequence(Qt::Key_Escape));
    l = new QHBoxLayout(Panel);
    for (QPushButton *b : {NuevaOf, Borro, Imprimo, Salir}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(frmsec);
    todo->addWidget(frmGpo);
    todo->addLayout(fechas);
    todo->addWidget(Grid, 1);
    todo->addWidget(Sincro);
    todo->addWidget(Panel);

    timer = new QTimer(this);
    timer->setObjectName(u"timer"_s);
    // In milliseconds: the window moves up to 50 times a second while it slides.
    timer->setInterval(20);

    connect(dbS, &NavegadorRegistros::Reposition, this, &BrowOfer::seccionCambiada);
    connect(dbG, &NavegadorRegistros::Reposition, this, [this] {
        dbG->setCaption(dbG->HayFila() ? Utiles::PadCeros(dbG->recordset()[u"CODGPO"].toInt(), 4) +
                                             u"  "_s + dbG->recordset()[u"NOMGPO"].toString()
                                       : QString());
        // CargarGrupos and Form_Load set Cargando and do their own refresh afterwards, or leave it
        // to their caller, so the list is not read twice.
        if (!Cargando)
            Refrescar();
    });
    connect(NuevaOf, &QPushButton::clicked, this, &BrowOfer::NuevaOf_Click);
    connect(Borro, &QPushButton::clicked, this, &BrowOfer::Borro_Click);
    connect(Imprimo, &QPushButton::clicked, this, &BrowOfer::Imprimo_Click);
    connect(Salir, &QPushButton::clicked, this, &BrowOfer::Salir_Click);
    connect(timer, &QTimer::timeout, this, &BrowOfer::timer_Timer);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == ColDesde || i.column() == ColHasta)
            FijarFecha(i.column());
    });
    // Grid_Update and Grid_AfterUpdate work with the code, prices and days that Grid_BeforeUpdate
    // leaves in the members, so the check has to come first and for the same row.
    Grid->AntesDeActualizar = [this](int f, QMap<int, QVariant> &c) {
        return Grid_BeforeUpdate(f, c);
    };
    Grid->Actualizar = [this](int f, const QMap<int, QVariant> &c) { return Grid_Update(f, c); };
    Grid->DespuesDeActualizar = [this](int f, const QMap<int, QVariant> &c) {
        Grid_AfterUpdate(f, c);
    };
    for (QWidget *w : {static_cast<QWidget *>(TxtF1),
                       static_cast<QWidget *>(TxtFf),
                       static_cast<QWidget *>(Panel),
                       static_cast<QWidget *>(Grid)})
        w->installEventFilter(this);
}

void BrowOfer::Form_Load()
{
    GLOB740::TraducirForm(this);
    // Set before the first Refrescar, which otherwise only empties the list and returns.
    VentanaCargada = true;
    Cargando = true;
    FiltroCambiado = false;
    ListadoAbierto = false;
    FechaDesde = QDate();
    FechaHasta = QDate();
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset secciones = m_db.OpenRecordset(u"SELECT * FROM SECCS ORDER BY NMSECC"_s);
        int n = 0;
        // Rows are counted on a clone so that the recordset given to the navigator keeps its own
        // position. With a single section there is nothing to choose, and the frame is hidden.
        for (Recordset c = secciones.Clone(); !c.Eof(); c.MoveNext())
            ++n;
        frmsec->setVisible(n >= 2);
        dbS->setRecordset(std::move(secciones));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // The starting left edge is the place timer_Timer brings the window back to when nothing else
    // is open.
    IzquierdaInicial = pos().x();
    AnchoInicial = width();
    Refrescar();
    Cargando = false;
    timer->start();
}

void BrowOfer::seccionCambiada()
{
    dbS->setCaption(dbS->HayFila() ? Utiles::PadCeros(dbS->recordset()[u"NMSECC"].toInt(), 3) +
                                         u"  "_s + dbS->recordset()[u"NOMSEC"].toString()
                                   : QString());
    // The groups must be reloaded before the list, because Refrescar asks Grupo() for the current
    // one and would otherwise use a group of the previous section.
    CargarGrupos();
    if (!Cargando)
        Refrescar();
}

void BrowOfer::CargarGrupos()
{
    // The earlier value is put back rather than false: during Form_Load the flag must remain set
    // after this call.
    const bool antes = Cargando;
    Cargando = true;
    try {
        dbG->setRecordset(
            m_db.OpenRecordset(u"SELECT ALL * FROM GRUPOS WHERE SECCION = ?"_s, {Seccion()}));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    Cargando = antes;
}

int BrowOfer::Seccion() const
{
    // With no current row the section is 0. The actions that write test HayFila themselves or work
    // on a row already listed.
    return dbS->HayFila() ? dbS->recordset()[u"NMSECC"].toInt() : 0;
}

int BrowOfer::Grupo() const
{
    return dbG->HayFila() ? dbG->recordset()[u"CODGPO"].toInt() : 0;
}

// Gives the value as read from the database, not the text on screen, which is padded or formatted.
// A cell without an item gives an invalid QVariant, which reads as Null.
QVariant BrowOfer::valor(int fila, int columna) const
{
    const QStandardItem *i = m_lista->item(fila, columna);
    return i ? i->data(Qt::UserRole) : QVariant();
}

// Each cell holds two things: the text shown and, under UserRole, the raw value that valor
// returns. Code 123 shows as 0000123, and a Null day shows as an empty cell but stays Null in the
// data, so it can still match the row in the database.
void BrowOfer::ponerFila(int fila, const QVariantList &valores)
{
    for (int c = 0; c < NumColumnas; ++c) {
        const QVariant v = valores.value(c);
        QString texto;
        if (c == ColCodigo)
            texto = Utiles::PadCeros(v.toLongLong(), 7);
        else if (c >= ColPrecio0 && c <= ColPrecio2)
            texto = ModificacionRapida::TextoImporte(v.toLongLong());
        else if (c == ColDesde || c == ColHasta)
            texto = Ofertas::TextoFecha(Ofertas::Dia(v));
        else if (!v.isNull())
            texto = v.toString();
        auto *item = new QStandardItem(texto);
        item->setData(v, Qt::UserRole);
        if (c != ColNombre)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lista->setItem(fila, c, item);
    }
}

void BrowOfer::Refrescar()
{
    // A pending edit is dropped before its row is removed, since it would otherwise refer to a row
    // that is gone or has become another offer. Callers that want the edit kept must confirm it
    // first.
    Grid->cancelarFila();
    m_lista->removeRows(0, m_lista->rowCount());
    if (!VentanaCargada)
        return;
    try {
        QVariantList valores;
        // Consulta returns its columns in the order of the grid's, which is what lets the loop
        // below copy them by number.
        const QString sql = Ofertas::Consulta(FechaDesde, FechaHasta, valores, Grupo());
        Recordset rs = m_db.OpenRecordset(sql, valores);
        for (int f = 0; !rs.Eof(); rs.MoveNext(), ++f) {
            QVariantList fila;
            for (int c = 0; c < NumColumnas; ++c)
                fila << rs.Fields(c).Value();
            m_lista->insertRow(f);
            ponerFila(f, fila);
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // The last offer becomes current. The index is asked of the grid's own model, because a view
    // accepts only indexes of the model it shows.
    if (m_lista->rowCount() > 0)
        Grid->setCurrentIndex(Grid->model()->index(m_lista->rowCount() - 1, ColCodigo));
}

// No value means there is no such PLU in the section; an empty text means the PLU exists without a
// name.
std::optional<QString> BrowOfer::BuscarPLU(qint32 codigo) const
{
    BaseDatos db = m_db;
    Recordset rs = db.OpenRecordset(u"SELECT NOMPLU FROM PLUSES WHERE SECCION = ? AND CODPLU = ?"_s,
                                    {Seccion(), codigo});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).toString();
}

// Checks the changed cells and leaves the complete row in the members for the two steps that
// follow. False refuses the update: for an unknown PLU, a price or date that cannot be read, or a
// database error.
bool BrowOfer::Grid_BeforeUpdate(int fila, QMap<int, QVariant> &cambios)
{
    // Starts from the stored values, because GuardarFila writes code, prices and days together and
    // the columns missing from cambios must keep theirs.
    m_codigo = qint32(valor(fila, ColCodigo).toLongLong());
    for (int p = 0; p < 3; ++p)
        m_precios[p] = valor(fila, ColPrecio0 + p).toLongLong();
    m_inicio = valor(fila, ColDesde);
    m_fin = valor(fila, ColHasta);
    if (cambios.contains(ColCodigo)) {
        m_codigo = qint32(Conversiones::Val(cambios.value(ColCodigo).toString()));
        try {
            const std::optional<QString> nombre = BuscarPLU(m_codigo);
            PLUInexistente = !nombre;
            if (!nombre) {
                // The name says so, and the row's changes go.
                m_lista->item(fila, ColNombre)->setText(GLOB740::CargaTexto(1808));
                // Cancelling waits for the next turn of the event loop, as the grid is still in
                // the middle of the update that called this. The pointer is tested because the
                // grid may be gone by then.
                QTimer::singleShot(0, Grid, [g = QPointer<RejillaEditable>(Grid)] {
                    if (g)
                        g->cancelarFila();
                });
                return false;
            }
            m_lista->item(fila, ColNombre)->setText(*nombre);
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
            return false;
        }
    }
    for (int p = 0; p < 3; ++p) {
        if (!cambios.contains(ColPrecio0 + p))
            continue;
        // A pasted text that is no number is refused, not stored as 0.
        const auto precio =
            ModificacionRapida::PrecioColumna(cambios.value(ColPrecio0 + p).toString());
        if (!precio) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
            return false;
        }
        m_precios[p] = *precio;
    }
    for (int c : {ColDesde, ColHasta}) {
        if (!cambios.contains(c))
            continue;
        // An emptied cell gives an invalid date, which ValorFecha turns into Null, an open end.
        // Only text that is no date at all gives no value and is refused.
        const auto d = Ofertas::FechaTecleada(cambios.value(c).toString());
        if (!d) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
            return false;
        }
        (c == ColDesde ? m_inicio : m_fin) = Ofertas::ValorFecha(*d);
    }
    return true;
}

bool BrowOfer::Grid_Update(int fila, const QMap<int, QVariant> &)
{
    try {
        // The row still holds the code as it was loaded, which finds the offer, while m_codigo
        // holds the new one: correcting 12 to 15 looks up 12 and writes 15.
        Ofertas::GuardarFila(m_db,
                             Grupo(),
                             Seccion(),
                             qint32(valor(fila, ColCodigo).toLongLong()),
                             m_codigo,
                             m_precios,
                             m_inicio,
                             m_fin);
    } catch (const ErrorEjecucion &e) {
        // The edit stays for correction.
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return true;
}

// Reads the saved row back under its new code, so that the hidden enviado mark and the name agree
// with the database without reloading the whole list. The columns must stay in the order ponerFila
// expects, and the LEFT JOIN keeps an offer whose PLU is missing.
void BrowOfer::Grid_AfterUpdate(int fila, const QMap<int, QVariant> &)
{
    try {
        Recordset rs = m_db.OpenRecordset(
            u"SELECT GRUPO, borrado, OFERTAS.SECCION, enviado, CODIGO, NOMPLU, PRECIO_0, "
            "PRECIO_1, PRECIO_2, FECHA_INI, FECHA_FIN FROM OFERTAS LEFT JOIN PLUSES ON "
            "(OFERTAS.SECCION=PLUSES.SECCION) and (OFERTAS.CODIGO=PLUSES.CODPLU) "
            "WHERE GRUPO = ? AND OFERTAS.SECCION = ? AND CODIGO = ?"_s,
            {Grupo(), Seccion(), m_codigo});
        if (!rs.Eof()) {
            QVariantList f;
            for (int c = 0; c < NumColumnas; ++c)
                f << rs.Fields(c).Value();
            ponerFila(fila, f);
        }
        // Copying to the other groups comes after the row is saved in its own group, and only when
        // the box is ticked.
        if (Sincro->isChecked())
            Ofertas::SincronizarGrupos(
                m_db, Seccion(), m_codigo, Grupo(), m_precios, m_inicio, m_fin);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

QList<Ofertas::Clave> BrowOfer::seleccion() const
{
    QList<int> filas;
    for (const QModelIndex &i : Grid->selectionModel()->selectedRows())
        filas << i.row();
    // With no whole row selected, the current row stands for the selection; with no current row
    // either, the list returned is empty.
    if (filas.isEmpty() && Grid->fila() >= 0)
        filas << Grid->fila();
    std::sort(filas.begin(), filas.end());
    QList<Ofertas::Clave> claves;
    // The days are taken raw, Null included, because they are part of what identifies the same
    // offer in other groups.
    for (int f : filas)
        claves.append({Seccion(),
                       qint32(valor(f, ColCodigo).toLongLong()),
                       valor(f, ColDesde),
                       valor(f, ColHasta)});
    return claves;
}

void BrowOfer::BorrarOfertas()
{
    if (m_lista->rowCount() == 0 || !dbS->HayFila() || !dbG->HayFila())
        return;
    const QList<Ofertas::Clave> claves = seleccion();
    try {
        // The question shows both figures: two offers that three groups each hold are counted as 2
        // here and 6 overall. Answer 1 deletes in this group and 2 in every group; another answer
        // deletes nothing.
        const qint32 totales = Ofertas::Contar(m_db, claves);
        const int r = MsgBorrOf::Pregunta(qint32(claves.size()), totales);
        if (r == 1)
            Ofertas::BorrarEnGrupo(m_db, Grupo(), claves);
        else if (r == 2)
            Ofertas::BorrarEnTodos(m_db, claves);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

// Takes the date in the current row's cell of that column and gives it to the listed offers, also
// when the cell is Null, which opens that end for them. With Sincro ticked the same codes change
// in every group of the section.
void BrowOfer::FijarFecha(int columna)
{
    if (!dbS->HayFila() || !dbG->HayFila() || Grid->fila() < 0)
        return;
    QList<qint32> codigos;
    for (int f = 0; f < m_lista->rowCount(); ++f)
        codigos << qint32(valor(f, ColCodigo).toLongLong());
    // The beeps warn that the change is about to reach the other groups.
    if (Sincro->isChecked())
        for (int i = 0; i < 20; ++i)
            QApplication::beep();
    try {
        Ofertas::FijarFecha(m_db,
                            columna == ColDesde ? u"FECHA_INI"_s : u"FECHA_FIN"_s,
                            valor(Grid->fila(), columna),
                            Grupo(),
                            FechaDesde,
                            FechaHasta,
                            Sincro->isChecked(),
                            Seccion(),
                            codigos);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // Refreshed after an error as well, so the grid shows what the database holds. Offers whose
    // new date falls outside the filter leave the list.
    Refrescar();
}

void BrowOfer::NuevaOf_Click()
{
    // One entry window at a time: NumHijos goes up here and comes down in UnHijoMenos, so the
    // button does nothing until the child has reported its end.
    if (!dbS->HayFila() || !dbG->HayFila() || NumHijos != 0)
        return;
    // Section and group are handed over before the entry window is constructed.
    NvaOfr::WhoAmI(Seccion(), dbS->recordset()[u"NOMSEC"].toString(), Grupo());
    auto *n = new NvaOfr(this);
    m_hijos << n;
    n->show();
    ++NumHijos;
}

void BrowOfer::Borro_Click()
{
    BorrarOfertas();
    // The list is read again whatever the answer was; rows marked borrado drop out because the
    // query leaves them out.
    Refrescar();
    Grid->setFocus();
}

void BrowOfer::Imprimo_Click()
{
    if (dbS->HayFila() && dbG->HayFila())
        BrowOferIf::AbrirListado(this, TxtF1->text(), TxtFf->text(), Seccion());
}

void BrowOfer::Salir_Click()
{
    // Children are closed before their parent. The pointers of those already deleted are null and
    // are skipped.
    if (NumHijos > 0)
        for (const QPointer<QWidget> &h : std::as_const(m_hijos))
            if (h)
                h->close();
    close();
}

// Keeps track of whether the listing is open, which decides where timer_Timer moves the window and
// whether Form_Unload has to close the listing.
void BrowOfer::PrnCarga(bool abierto)
{
    if (VentanaCargada)
        ListadoAbierto = abierto;
}

void BrowOfer::RefrescoRemoto(bool)
{
    if (VentanaCargada)
        Refrescar();
}

void BrowOfer::UnHijoMenos(bool)
{
    if (VentanaCargada)
        --NumHijos;
}

void BrowOfer::ColorFechas(bool enfocadas)
{
    // Both boxes change colour together, as they form one filter. The normal colour comes from the
    // window's palette, since a box's own palette may already hold the yellow.
    for (QLineEdit *c : {TxtF1, TxtFf}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base,
                   enfocadas ? QColor(255, 255, 0) : palette().color(QPalette::Base));
        c->setPalette(p);
    }
}

// Turns the text of the box being left into its end of the filter. A valid day is rewritten in the
// system's format; an empty or unreadable text clears the box and opens that end.
void BrowOfer::fechaDejada(QLineEdit *caja, QWidget *destino)
{
    QDate &filtro = caja == TxtF1 ? FechaDesde : FechaHasta;
    const std::optional<QDate> d = Ofertas::FechaTecleada(caja->text());
    if (d && d->isValid()) {
        // The comparison avoids reading the list again when the user only passed through the box.
        if (filtro != *d) {
            filtro = *d;
            FiltroCambiado = true;
        }
        caja->setText(Ofertas::TextoFecha(*d));
    } else {
        caja->clear();
        if (filtro.isValid()) {
            filtro = QDate();
            FiltroCambiado = true;
        }
    }
    // Moving between the two boxes refreshes once, when the pair is left.
    if (destino == TxtF1 || destino == TxtFf)
        return;
    // FiltroCambiado outlives a move between the boxes: a day changed in the first one is applied
    // when the second is left, even if that one did not change.
    if (FiltroCambiado) {
        Refrescar();
        FiltroCambiado = false;
    }
    ColorFechas(false);
}

bool BrowOfer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtF1 || watched == TxtFf) {
        auto *caja = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn) {
            ColorFechas(true);
            // Selecting waits for the event loop because the mouse press that gives the focus is
            // handled afterwards and would undo the selection.
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            // Qt has already set the new focus widget when FocusOut arrives, so this is where the
            // focus went. It is null when another program's window takes over, which counts as
            // leaving the pair.
            fechaDejada(caja, QApplication::focusWidget());
        }
    } else if (watched == Panel && event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the panel's background switches the sliding off and on, so the user
        // can leave the window wherever it was dragged.
        if (timer->isActive())
            timer->stop();
        else
            timer->start();
        return true;
    } else if (watched == Grid) {
        // Esc goes to the grid while it has the focus.
        if (event->type() == QEvent::FocusIn)
            Salir->setShortcut(QKeySequence());
        else if (event->type() == QEvent::FocusOut)
            Salir->setShortcut(QKeySequence(Qt::Key_Escape));
    }
    return QWidget::eventFilter(watched, event);
}

void BrowOfer::timer_Timer()
{
    const QScreen *pantalla = screen();
    const int alto = pantalla ? pantalla->availableGeometry().height() : 768;
    // The target is the top left corner while a child or the listing is open, otherwise the
    // starting left edge with the window centred in height: 1040 pixels available and a window of
    // 600 give y = 220.
    const QPoint destino = NumHijos > 0 || ListadoAbierto
                               ? QPoint(0, 0)
                               : QPoint(IzquierdaInicial, (alto - height()) / 2);
    const QPoint p = pos();
    // Each tick keeps 60 percent of the remaining distance: 100 pixels become 60, 36, 21, 12 and
    // so on. The cast drops the fraction towards zero, so the last pixel goes too and the window
    // stops exactly on the target.
    move(int((p.x() - destino.x()) * 0.6) + destino.x(),
         int((p.y() - destino.y()) * 0.6) + destino.y());
}

void BrowOfer::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Form_Unload has to run once, and with WA_DeleteOnClose the destructor follows this event;
    // m_cerrado tells it the work is done.
    if (!m_cerrado)
        Form_Unload();
}

void BrowOfer::Form_Unload()
{
    m_cerrado = true;
    timer->stop();
    // Closing saves a pending row edit, unlike Refrescar, which drops it. It must happen while the
    // grid and the database are still open.
    Grid->confirmarFila();
    if (ListadoAbierto)
        BrowOferIf::CerrarListado();
    // From here on PrnCarga, RefrescoRemoto and UnHijoMenos change nothing, so late calls from
    // other windows do not touch a window that is going away.
    VentanaCargada = false;
    if (QWidget *m = VentanaPrincipal::Existente())
        m->activateWindow();
}
