/*
 * Lists closed tickets from Transacs under a filter, and opens, deletes or prints them. The filter
 * fields are the shared state: CondicionFiltro turns them into SQL with bound values,
 * ConsultaTickets completes the query, and both the grid and the printed summary run it. Refresco
 * brings labels, rows and window size into line with the filter, so it must follow a change of
 * filter or data. The window is loaded by Mostrar and unloaded by closeEvent, but the object
 * stays; while it is unloaded Refresco does nothing. VisoresCaptura::RefrescoCerrados is the hook
 * through which a reload is requested from outside.
 */
#include "VerTkCerr.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "DibujosEnLinea.h"
#include "Filtro.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ModeloCapturas.h"
#include "Nombrados.h"
#include "TrabajoImpresion.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VisoresCaptura.h"
#include "clsImprimir.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

QPointer<VerTkCerr> VerTkCerr::s_instancia;

namespace {

// Rows the grid is made tall enough for; Refresco multiplies it by the row height.
constexpr int kFilas = 13;
constexpr int kArriba = 70; // the grid's top, below the filter labels
// Tickets on one printed page, counted by Imprimir_Click; it has nothing to do with the grid's
// rows.
constexpr int kFilasPagina = 38;

// One column of the grid. Refresco turns it into a ColumnaRejilla, working out from filtro whether
// the column is hidden.
struct Columna
{
    const char16_t *campo;
    int ancho; // in units of 10 pixels
    int titulo;
    int filtro; // 1 state, 2 group, 3 operator: shown only without that filter
};

// The campo names must match the columns and aliases selected in ConsultaTickets. A column with a
// filtro number is hidden while that filter is set, as it would repeat one value on every row. The
// widths add up to 45 units, so 450 pixels with no filter and 400 with a group chosen.
const Columna kColumnas[] = {
    {u"docID", 5, 0, 0},
    {u"tagID", 2, 10672, 1},
    {u"grupo", 5, 10673, 2},
    {u"balan", 3, 10674, 0},
    {u"numTK", 5, 10675, 0},
    {u"opera", 3, 10676, 3},
    {u"fecha", 11, 10677, 0},
    {u"canti", 4, 10678, 0},
    {u"importe", 7, 10679, 0},
};

// Invalid and null both mean that no filter is set. Zero is a value: a FiltroFase of 0 does narrow
// the list.
bool vacio(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A day's start as the database writes moments.
QString diaBD(const QDate &dia)
{
    return Conversiones::TextoFechaBD(QDateTime(dia, QTime(0, 0)));
}

} // namespace

// Creates the window on first use, without a parent. The QPointer falls back to null if the window
// is destroyed, and the next call then makes a new one.
VerTkCerr *VerTkCerr::Instancia()
{
    if (!s_instancia)
        s_instancia = new VerTkCerr;
    return s_instancia;
}

// Never creates the window, so the result may be null.
VerTkCerr *VerTkCerr::Existente()
{
    return s_instancia;
}

// Builds the controls but reads no tickets: m_cargado stays false until Mostrar runs Cargar.
VerTkCerr::VerTkCerr(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"VerTkCerr"_s);
    setWindowTitle(u"TXT9114"_s);

    botonera = Control<QFrame>(this, u"botonera"_s);
    botonera->setFrameShape(QFrame::StyledPanel);
    using DibujosEnLinea::Boton;
    Imprimir =
        DibujosEnLinea::BotonDibujo(botonera, u"Imprimir"_s, Boton::Imprimir, u"TXT9125"_s, 24);
    Borrar = DibujosEnLinea::BotonDibujo(botonera, u"Borrar"_s, Boton::Borrar, u"TXT9124"_s, 24);
    Detalle = DibujosEnLinea::BotonDibujo(botonera, u"Detalle"_s, Boton::Detalle, u"TXT9116"_s, 24);
    Filtrar = DibujosEnLinea::BotonDibujo(botonera, u"Filtrar"_s, Boton::Filtrar, u"TXT9115"_s, 24);
    Salir = DibujosEnLinea::BotonDibujo(botonera, u"Salir"_s, Boton::Salir, u"TXT0011"_s, 24);
    Utiles::CancelarConEscape(Salir);
    auto *lb = new QVBoxLayout(botonera);
    for (QPushButton *b : {Imprimir, Borrar, Detalle, Filtrar})
        lb->addWidget(b);
    lb->addStretch();
    lb->addWidget(Salir);
    botonera->resize(48, 230);

    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT9107"_s);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT9108"_s);
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT9110"_s);
    Label4 = Control<QLabel>(this, u"Label4"_s, u"TXT9111"_s);
    Label5 = Control<QLabel>(this, u"Label5"_s, u"TXT9112"_s);
    lbGrupo = Control<QLabel>(this, u"lbGrupo"_s);
    lbOper = Control<QLabel>(this, u"lbOper"_s);
    lbFecha1 = Control<QLabel>(this, u"lbFecha1"_s);
    lbFechaF = Control<QLabel>(this, u"lbFechaF"_s);
    lbFase = Control<QLabel>(this, u"lbFase"_s);
    const QList<QPair<QLabel *, QLabel *>> filtro{{Label1, lbGrupo},
                                                  {Label2, lbOper},
                                                  {Label5, lbFase},
                                                  {Label3, lbFecha1},
                                                  {Label4, lbFechaF}};
    // The first three pairs go down the left side and the other two down the right. For example i
    // = 2 lands at x 8, y 44, and i = 3 at x 300, y 4. The lowest label ends at 62, above the line
    // at 64 and the grid at 70.
    for (int i = 0; i < filtro.size(); ++i) {
        const int x = i < 3 ? 8 : 300, y = 4 + (i % 3) * 20;
        filtro[i].first->setGeometry(x, y, 70, 18);
        filtro[i].second->setGeometry(x + 72, y, 210, 18);
    }
    Line1 = Control<QFrame>(this, u"Line1"_s);
    Line1->setFrameShape(QFrame::HLine);

    grd = Control<QTableView>(this, u"grd"_s);
    dbTr = new ModeloCapturas(this);
    dbTr->setObjectName(u"dbTr"_s);
    grd->setModel(dbTr);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd->verticalHeader()->hide();
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd->move(8, kArriba);

    const QString moneda = GLOB740::MascaraMoneda(GLOB740::ixMonedaNativa);
    // Formats are keyed by field name, so they hold whatever the order or visibility of the
    // columns. A docID of 123 reads 000123, as in the keys of m_detalles.
    dbTr->setFormato(u"docID"_s, ModeloCapturas::Mascara(u"000000"_s));
    dbTr->setFormato(u"tagID"_s, ModeloCapturas::Mascara(u"#"_s));
    dbTr->setFormato(u"grupo"_s, ModeloCapturas::Mascara(u"0000"_s));
    dbTr->setFormato(u"balan"_s, ModeloCapturas::Mascara(u"00"_s));
    dbTr->setFormato(u"numTK"_s, ModeloCapturas::Mascara(u"0000"_s));
    dbTr->setFormato(u"opera"_s, ModeloCapturas::Mascara(u"00"_s));
    dbTr->setFormato(u"fecha"_s, &ModeloCapturas::FechaHora);
    dbTr->setFormato(u"canti"_s, ModeloCapturas::Mascara(u"##0"_s));
    dbTr->setFormato(u"importe"_s, ModeloCapturas::Mascara(moneda));

    connect(Filtrar, &QPushButton::clicked, this, &VerTkCerr::Filtrar_Click);
    connect(Detalle, &QPushButton::clicked, this, &VerTkCerr::Detalle_Click);
    connect(Borrar, &QPushButton::clicked, this, &VerTkCerr::Borrar_Click);
    connect(Imprimir, &QPushButton::clicked, this, &VerTkCerr::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // Runs last, when the title and all the controls carrying TXT keys exist.
    GLOB740::TraducirForm(this);
}

VerTkCerr::~VerTkCerr()
{
    // After a close the hook has already been cleared by closeEvent; this covers a window
    // destroyed while still loaded.
    if (m_cargado)
        VisoresCaptura::RefrescoCerrados = nullptr;
}

// The window's load: a new list of details and the list read, with the
// filter chosen before.
void VerTkCerr::Cargar()
{
    m_cargado = true;
    // Only the QPointers are dropped: detail windows left from an earlier load are not closed, but
    // Detalle_Click no longer finds them.
    m_detalles.clear();
    // The hook goes through s_instancia rather than capturing this, so a call after the window is
    // gone does nothing.
    VisoresCaptura::RefrescoCerrados = [] {
        if (s_instancia)
            s_instancia->Refresco();
    };
    Refresco();
}

// A window already loaded keeps its rows and only changes the window it returns to. Loading comes
// before showing, so that the window appears with the size Refresco gives it.
void VerTkCerr::Mostrar(QWidget *Padre)
{
    m_padre = Padre;
    if (!m_cargado)
        Cargar();
    Utiles::MostrarSobre(this, Padre);
}

// Appends to valores in the order in which the question marks appear, and the two must stay in
// step. With only a first day and group 7 set, the text is "where (tipoT=15) and (fecha>=?) and
// (grupo=?)", and valores gains the day's start and then 7. The tipoT condition is present under
// every filter, so "where" is never left without one.
QString VerTkCerr::CondicionFiltro(QVariantList &valores) const
{
    QStringList c{u"(tipoT="_s + Utiles::IntTexto(15) + u")"_s};
    if (!vacio(FiltroDesde)) {
        c << u"(fecha>=?)"_s;
        valores << diaBD(FiltroDesde.toDate());
    }
    if (!vacio(FiltroHasta)) {
        // The last day whole: up to the next day's start.
        c << u"(fecha<?)"_s;
        valores << diaBD(FiltroHasta.toDate().addDays(1));
    }
    if (!vacio(FiltroGrupo)) {
        c << u"(grupo=?)"_s;
        valores << int(Utiles::VarNumero(FiltroGrupo));
    }
    if (!vacio(FiltroOper)) {
        c << u"(opera=?)"_s;
        valores << int(Utiles::VarNumero(FiltroOper));
    }
    if (!vacio(FiltroFase)) {
        c << u"(tagID=?)"_s;
        valores << int(Utiles::VarNumero(FiltroFase));
    }
    return u"where "_s + c.join(u" and "_s);
}

// Shared by the grid and the printed summary, so both select and order tickets alike. The importe
// alias is the stored impor divided by pot10, which PonerPot10 deals with before the conditions
// are added.
QString VerTkCerr::ConsultaTickets(QVariantList &valores) const
{
    QString sql = u"select docID, tagID, grupo, balan, numTK, opera, fecha, canti, "
                  "impor / pot10 as importe from Transacs "_s;
    ModeloCapturas::PonerPot10(sql);
    return sql + CondicionFiltro(valores) + u" order by fecha desc"_s;
}

// Writes the filter into the labels, which Imprimir_Click later copies into the page headings.
// Group 7 shows as 0007, two spaces and its name. A state other than 0 or 1 leaves its label
// blank.
void VerTkCerr::MostrarFiltro()
{
    const QString todos = GLOB740::CargaTexto(10680);
    if (vacio(FiltroFase))
        lbFase->setText(todos);
    else {
        const int fase = int(Utiles::VarNumero(FiltroFase));
        lbFase->setText(fase == 0   ? GLOB740::CargaTexto(10681)
                        : fase == 1 ? GLOB740::CargaTexto(10682)
                                    : QString());
    }
    lbGrupo->setText(vacio(FiltroGrupo)
                         ? todos
                         : Utiles::PadCeros(qint64(Utiles::VarNumero(FiltroGrupo)), 4) + u"  "_s +
                               NombreGrupo);
    lbOper->setText(vacio(FiltroOper) ? todos
                                      : Utiles::PadCeros(qint64(Utiles::VarNumero(FiltroOper)), 2) +
                                            u"  "_s + NombreOper);
    lbFecha1->setText(vacio(FiltroDesde) ? todos : FiltroDesde.toDate().toString(u"dd/MM/yyyy"_s));
    lbFechaF->setText(vacio(FiltroHasta) ? todos : FiltroHasta.toDate().toString(u"dd/MM/yyyy"_s));
}

// Does nothing while unloaded, which lets a filter or a capture call it at any moment. The size is
// worked out again each time, because the filter decides which columns are visible.
void VerTkCerr::Refresco()
{
    if (!m_cargado)
        return;
    MostrarFiltro();
    {
        QVariantList valores;
        const QString sql = ConsultaTickets(valores);
        dbTr->Cargar(sql, valores);
    }
    const int u = 10;
    QList<ColumnaRejilla> columnas;
    for (const Columna &c : kColumnas)
        columnas.append({QString::fromUtf16(c.campo),
                         c.ancho * u,
                         c.titulo,
                         (c.filtro == 1 && !vacio(FiltroFase)) ||
                             (c.filtro == 2 && !vacio(FiltroGrupo)) ||
                             (c.filtro == 3 && !vacio(FiltroOper))});
    const int ancho = DisponerColumnas(*grd, *dbTr, columnas);
    const int fila = grd->verticalHeader()->defaultSectionSize();
    // The resizes below can raise resizeEvent, and so Ajustar, while grid and window do not yet
    // match. The flag tells AjustarFilasEnteras so; one Ajustar runs at the end with it off.
    m_ajustando = true;
    grd->resize(ancho + 46, kFilas * fila);
    // The width leaves the grid's margin on both sides plus the button bar: a grid of 496 gives
    // 496 + 16 + 48 + 6 = 566. The height adds 32 below the grid.
    resize(grd->width() + 2 * grd->x() + botonera->width() + 6, grd->y() + grd->height() + 32);
    m_ajustando = false;
    Line1->setGeometry(grd->x(), kArriba - 6, grd->width(), 3);
    Ajustar();
}

// Keeps the button bar at the right edge in every state, but fits the grid to whole rows only in a
// normal window, as a minimized or maximized one has its size set by the system.
void VerTkCerr::Ajustar()
{
    botonera->move(width() - botonera->width() - 4, 4);
    if (!isMinimized() && !isMaximized())
        AjustarFilasEnteras(*this, *grd, m_ajustando);
}

void VerTkCerr::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Ajustar();
}

void VerTkCerr::QuitarDetalle(qint32 doc)
{
    // A window of an earlier load may call: an unknown key is no error.
    m_detalles.remove(Utiles::PadCeros(doc, 6));
}

void VerTkCerr::Filtrar_Click()
{
    // The order of this list is the contract with Filtro::Entrar, and the same positions are read
    // back below. When it returns false the filter in force stays untouched.
    QVariant dat = QVariantList{FiltroFase, FiltroGrupo, FiltroOper, FiltroDesde, FiltroHasta};
    if (!Filtro::Entrar(this, dat))
        return;
    const QVariantList d = dat.toList();
    FiltroFase = d.value(0);
    // Group and operator come back as a list of code and name. Anything else means no filter; the
    // old name is then left in place, but MostrarFiltro does not show it without a code.
    const auto par = [](const QVariant &e, QVariant &codigo, QString &nombre) {
        if (e.typeId() == QMetaType::QVariantList) {
            codigo = e.toList().value(0);
            nombre = Utiles::VarTexto(e.toList().value(1));
        } else
            codigo = QVariant();
    };
    par(d.value(1), FiltroGrupo, NombreGrupo);
    par(d.value(2), FiltroOper, NombreOper);
    FiltroDesde = d.value(3);
    FiltroHasta = d.value(4);
    Refresco();
}

// Opens the current row, or the first when none is current. A ticket whose window is already open
// gets that window raised instead of a second one.
void VerTkCerr::Detalle_Click()
{
    if (dbTr->rowCount() == 0)
        return;
    const int fila = grd->currentIndex().isValid() ? grd->currentIndex().row() : 0;
    const qint32 doc = qint32(Utiles::VarNumero(dbTr->Valor(fila, u"docID"_s)));
    const QString clave = Utiles::PadCeros(doc, 6);
    // The QPointer is null both for an unknown key and for a window destroyed since, and in either
    // case a new window replaces the entry.
    if (QPointer<unticket> w = m_detalles.value(clave)) {
        w->raise();
        w->activateWindow();
        return;
    }
    auto *w = new unticket;
    // The detail window receives this object as its PadreDetalle, the interface that offers
    // Refresco and QuitarDetalle. The map does not own the window.
    w->Mostrar(doc, this);
    m_detalles.insert(clave, w);
}

// Deletes the selected tickets, or the whole filtered list when nothing is selected, after asking
// with a count of each kind.
void VerTkCerr::Borrar_Click()
{
    if (dbTr->rowCount() == 0)
        return;
    QItemSelectionModel *sel = grd->selectionModel();
    const QModelIndex actual = grd->currentIndex();
    bool seleccionHecha = false;
    // selectAll reaches only rows the model already holds, hence LeerTodo first. The flag
    // remembers that this selection was not the user's.
    if (!sel->hasSelection()) {
        dbTr->LeerTodo();
        grd->selectAll();
        seleccionHecha = true;
    }
    // The tickets are taken now: the list may be read again while the
    // question is open, as captures close tickets.
    QList<qint32> docs;
    // A tagID of 0 counts as pending and any other as processed, and each kind gets its own line
    // in the question.
    int pendientes = 0, procesados = 0;
    for (const QModelIndex &i : sel->selectedRows()) {
        docs << qint32(Utiles::VarNumero(dbTr->Valor(i.row(), u"docID"_s)));
        if (Utiles::VarNumero(dbTr->Valor(i.row(), u"tagID"_s)) == 0)
            ++pendientes;
        else
            ++procesados;
    }
    // NoUpdate puts the current cell back without changing the selection.
    if (actual.isValid())
        sel->setCurrentIndex(actual, QItemSelectionModel::NoUpdate);

    // Picks the singular or plural text and puts the number in place of its #: with n = 3 the text
    // is varios and the # becomes 3.
    const auto aviso = [](int uno, int varios, int n) {
        QString t = GLOB740::CargaTexto(n == 1 ? uno : varios);
        Utiles::Reemplaza(u"#"_s, Utiles::LngTexto(n), t);
        return t;
    };
    QString texto;
    if (pendientes > 0)
        texto = aviso(10902, 10903, pendientes);
    if (procesados > 0) {
        if (!texto.isEmpty())
            texto += u"\n"_s;
        texto += aviso(10904, 10905, procesados);
    }
    if (Dialogos::MsgBox(texto, Dialogos::vbOKCancel + Dialogos::vbExclamation, windowTitle()) !=
        Dialogos::vbOK) {
        // On a cancel, only the selection made here is undone; one made by the user stays.
        if (seleccionHecha)
            grd->clearSelection();
        return;
    }
    {
        // All the deletes share one transaction, committed after the last. The block ends it, and
        // lets go of the database object, before Refresco reads the list again.
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Transaccion tr;
        for (qint32 doc : docs)
            db.Execute(u"delete from Transacs where docID = ?"_s, {doc});
        tr.CommitTrans();
    }
    Refresco();
}

// The summary of the tickets the filter lets through, whatever is selected:
// mask 0 heads every page, mask 1 is one ticket, mask 3 closes a full page
// and mask 2 carries the total after the last.
void VerTkCerr::Imprimir_Click()
{
    std::unique_ptr<ImpresoraMascaras> imp = TrabajoImpresion::Elegir(windowTitle());
    if (!imp)
        return;
    QVariantList valores;
    // The query is run anew instead of walking the grid, so rows the model has not read yet are
    // printed too.
    const QString sql = ConsultaTickets(valores);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(sql, valores);
    const QString moneda = GLOB740::MascaraMoneda(GLOB740::ixMonedaNativa);
    {
        // This block ends prn before EndDoc is called on the printer it uses.
        clsImprimir prn(*imp);
        prn.CargaMascaras(u"RESONLINE.TXT"_s);
        int pagina = 0, filas = 0;
        double total = 0;
        QString ultimaFecha;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The page is turned when the next ticket arrives, not when the page fills. With 80
            // tickets the pages hold 38, 38 and 4, and mask 3 closes the first two. With exactly
            // 38 there is one page, and mask 2 follows its last ticket directly.
            if (pagina == 0 || filas == kFilasPagina) {
                if (pagina > 0) {
                    prn.InicioDatos();
                    prn.Imprimir(3);
                    imp->NewPage();
                }
                ++pagina;
                filas = 0;
                // Forgetting the date makes the first ticket of each page print its own, even if
                // the day continues from the page before.
                ultimaFecha.clear();
                prn.InicioDatos();
                prn.PonerDato(u"@PAG"_s, Utiles::IntTexto(pagina));
                prn.PonerDato(u"@FASE"_s, lbFase->text());
                prn.PonerDato(u"@GRUPO"_s, lbGrupo->text());
                prn.PonerDato(u"@OPERADOR"_s, lbOper->text());
                prn.PonerDato(u"@FECHA1"_s, lbFecha1->text());
                prn.PonerDato(u"@FECHAF"_s, lbFechaF->text());
                prn.Imprimir(0);
            }
            const QDateTime cuando = ModeloCapturas::Momento(rs[u"fecha"].Value());
            const QString fecha = cuando.toString(u"dd/MM/yyyy"_s);
            prn.InicioDatos();
            prn.PonerDato(u"@FASE"_s, Conversiones::Format(rs[u"tagID"].Value(), u"#"_s));
            // A run of tickets of the same day shows the date once; the field is set to an empty
            // text on the others.
            if (!ultimaFecha.isEmpty() && ultimaFecha == fecha)
                prn.PonerDato(u"@FECHA"_s, QString());
            else {
                prn.PonerDato(u"@FECHA"_s, fecha);
                ultimaFecha = fecha;
            }
            prn.PonerDato(u"@HORA"_s, cuando.toString(u"hh:mm"_s));
            prn.PonerDato(u"@GRUPO"_s, Utiles::PadCeros(rs[u"grupo"].toLongLong(), 4));
            prn.PonerDato(u"@TICKET"_s, Utiles::PadCeros(rs[u"numTK"].toLongLong(), 4));
            prn.PonerDato(u"@BALANZA"_s, Utiles::PadCeros(rs[u"balan"].toLongLong(), 2));
            prn.PonerDato(u"@OPERADOR"_s, Utiles::PadCeros(rs[u"opera"].toLongLong(), 2));
            prn.PonerDato(u"@LINS"_s, Conversiones::Format(rs[u"canti"].Value(), u"###"_s));
            prn.PonerDato(u"@IMPORTE"_s, Conversiones::Format(rs[u"importe"].Value(), moneda));
            prn.Imprimir(1);
            ++filas;
            // importe is already divided by pot10 in the query, so the total is in the same unit
            // as the lines.
            total += rs[u"importe"].toDouble();
        }
        prn.InicioDatos();
        prn.PonerDato(u"@TOTAL"_s, Conversiones::Format(total, moneda));
        prn.Imprimir(2);
    }
    rs.Close();
    db.Close();
    imp->EndDoc();
}

void VerTkCerr::closeEvent(QCloseEvent *e)
{
    // Unloaded, not gone: the filter belongs to the window for the whole run.
    m_cargado = false;
    // No reload is requested of a closed window; Cargar sets the hook again at the next opening.
    VisoresCaptura::RefrescoCerrados = nullptr;
    if (m_padre) {
        m_padre->activateWindow();
        m_padre = nullptr;
    }
    e->accept();
}
