/*
 * Runs a list window for stock documents whose table, columns, captions and report come from a
 * Tipo value. The filters and the Tipo are combined into one query, the rows go into the grid, and
 * the number in column 0 identifies a document for editing, deleting and printing. PonerModo
 * drives the window: a filter change enters mode 1, which hides the list, and the ver button
 * enters mode 2, which queries again. Cargar has to follow construction, since it fills the groups
 * and makes the first load.
 */
#include "BrowDocumentos.h"

#include "CajaFecha.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "DocumentosStock.h"
#include "EditorDocumento.h"
#include "FormulasInforme.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "Nombrados.h"
#include "PrnDocumentos.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

QToolButton *boton(QWidget *padre, const QString &nombre, QStyle::StandardPixmap fig)
{
    auto *b = Control<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(fig));
    b->setIconSize(QSize(24, 24));
    return b;
}

QString textoTxt(int n)
{
    return u"TXT"_s + Utiles::PadCeros(n, 4);
}

QString textoFecha(const QVariant &v)
{
    QDateTime d = v.toDateTime();
    // Text values go through CDate, replacing Qt's own conversion. A value that gives no valid
    // date is shown as it came.
    if (v.typeId() == QMetaType::QString)
        d = Conversiones::CDate(v.toString());
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : Utiles::VarTexto(v);
}

// The text of a cell by the column's number format.
QString formatear(const QString &formato, const QVariant &v)
{
    if (Conversiones::EsNulo(v) || !v.isValid())
        return {};
    if (formato.startsWith(u"dd"))
        return textoFecha(v);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || formato.isEmpty())
        return Utiles::VarTexto(v);
    if (formato == u"#0")
        return QString::number(n);
    // The length of the format is the width: "0000" turns 12 into "0012", while "#0" above gives
    // plain "12". Values that are not numbers have already left as raw text.
    return Utiles::PadCeros(n, int(formato.size()));
}

} // namespace

namespace ListaGrupos {

void Llenar(QComboBox *lista)
{
    // Without the blocker, clearing and filling the list would fire currentIndexChanged, which the
    // browser connects to PonerModo(1).
    QSignalBlocker bloqueo(lista);
    lista->clear();
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs = db.OpenRecordset(u"SELECT CODGPO, NOMGPO FROM GRUPOS ORDER BY CODGPO"_s);
        while (!rs.Eof()) {
            lista->addItem(Utiles::PadCeros(rs[u"CODGPO"].toInt(), 4) + u"  "_s +
                           Utiles::VarTexto(rs[u"NOMGPO"].Value()));
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // The entry for all groups is added when there is a choice to make, and the last entry is then
    // selected. Three groups start on all of them and a single group starts on itself. With none
    // the index is -1, which Codigo reports as no group.
    if (lista->count() > 1)
        lista->addItem(GLOB740::CargaTexto(10933));
    lista->setCurrentIndex(lista->count() - 1);
}

std::optional<int> Codigo(const QComboBox *lista)
{
    QString t = lista->currentText();
    if (lista->currentIndex() < 0 || t == GLOB740::CargaTexto(10933))
        return std::nullopt;
    // An entry such as "0012  Norte" is cut at the first blank and gives 12. TomaToken works on
    // the local copy t, so the list itself is untouched.
    return Utiles::TomaToken(t, u" "_s).toInt();
}

} // namespace ListaGrupos

namespace {

// Each editor 400 twips right of and below the last one; the window stays
// where it was put.
NavegadorDocumentos::Comportamiento comportamiento()
{
    // Twips are converted with the screen's own ratio and rounded: at 15 twips a pixel, 400 gives
    // 27 pixels.
    return {QPoint(int(std::lround(400.0 / Utiles::TwipsPixelX())),
                   int(std::lround(400.0 / Utiles::TwipsPixelY()))),
            NavegadorDocumentos::Fijar};
}

} // namespace

BrowDocumentos::BrowDocumentos(QWidget *duenno, Tipo tipo)
    : NavegadorDocumentos(duenno, comportamiento())
    , m_tipo(std::move(tipo))
    , VentanaPadre(duenno)
{
    // From here on the description is read through m_tipo, because the parameter has been moved
    // from.
    setWindowTitle(textoTxt(m_tipo.titulo));

    Panel = Control<QFrame>(this, u"Panel"_s);
    Panel->setFrameShape(QFrame::StyledPanel);
    SSPanel1 = Control<QFrame>(Panel, u"SSPanel1"_s);
    Label1 = Control<QLabel>(SSPanel1, u"Label1"_s, textoTxt(4));
    dpF1 = Control<CajaFecha>(SSPanel1, u"dpF1"_s);
    Label2 = Control<QLabel>(SSPanel1, u"Label2"_s, textoTxt(5));
    dpFf = Control<CajaFecha>(SSPanel1, u"dpFf"_s);
    Label3 = Control<QLabel>(SSPanel1, u"Label3"_s, textoTxt(7));
    LstGrp = Control<QComboBox>(SSPanel1, u"LstGrp"_s);
    Label1->setBuddy(dpF1->fecha);
    Label2->setBuddy(dpFf->fecha);
    Label3->setBuddy(LstGrp);
    ver = boton(SSPanel1, u"ver"_s, QStyle::SP_BrowserReload);
    Modifo = boton(Panel, u"Modifo"_s, QStyle::SP_FileDialogDetailedView);
    Borro = boton(Panel, u"Borro"_s, QStyle::SP_TrashIcon);
    Imprimo = boton(Panel, u"Imprimo"_s, QStyle::SP_FileDialogContentsView);
    Exportar = boton(Panel, u"Exportar"_s, QStyle::SP_DialogSaveButton);
    StockAR = boton(Panel, u"StockAR"_s, QStyle::SP_ArrowDown);
    Salir = boton(Panel, u"Salir"_s, QStyle::SP_DialogCloseButton);

    auto *filtros = new QHBoxLayout(SSPanel1);
    filtros->setContentsMargins(2, 2, 2, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, dpF1, Label2, dpFf, Label3})
        filtros->addWidget(w);
    filtros->addWidget(LstGrp, 1);
    filtros->addWidget(ver);
    m_barra = new QHBoxLayout;
    m_barra->setSpacing(0);
    for (QWidget *w : std::initializer_list<QWidget *>{Modifo, Borro, Imprimo, Exportar, StockAR})
        m_barra->addWidget(w);
    m_barra->addStretch();
    m_barra->addWidget(Salir);
    auto *panel = new QVBoxLayout(Panel);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->addWidget(SSPanel1);
    panel->addLayout(m_barra);

    Grid = Control<RejillaStock>(this, u"Grid"_s);
    // Rows are selected through the record selectors (the row headers); a
    // click on a cell only moves the current row.
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->verticalHeader()->show();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QList<ColumnaStock> columnas;
    for (const Columna &c : std::as_const(m_tipo.columnas)) {
        ColumnaStock cs;
        cs.titulo = GLOB740::CargaTexto(c.texto);
        // Widths are described in units of 8 pixels, so 10 units make a column of 80.
        cs.ancho = c.unidades * 8;
        const QString formato = c.formato;
        // The lambda keeps its own copy of the format, as it is called long after this loop has
        // ended.
        cs.formato = [formato](const QVariant &v, int) { return formatear(formato, v); };
        // A date or a number padded with zeros has a text of fixed form.
        if (formato.startsWith(u"dd"))
            cs.muestra = u"00/00/0000"_s;
        else if (formato.startsWith(u'0'))
            cs.muestra = QString(formato.size(), u'0');
        columnas.append(cs);
    }
    Grid->modeloStock()->setColumnas(columnas);
    Grid->aplicarColumnas();
    Grid->installEventFilter(this);
    // PonerModo shows and hides these widgets together; a widget that acts on the loaded list
    // belongs here, or it stays usable while the filters no longer match the rows.
    m_enModo2 = {Modifo, StockAR, Imprimo, Borro, Exportar, Grid};
    Panel->installEventFilter(this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Panel);
    v->addWidget(Grid, 1);
    v->addSpacing(m_tipo.margenInferior);

    // Any change to a date, its no-date box or the group makes the shown rows outdated, so all of
    // them lead to mode 1 and the user reloads with ver.
    auto filtro = [this] { PonerModo(1); };
    for (CajaFecha *c : {dpF1, dpFf}) {
        connect(c->fecha, &QDateEdit::dateChanged, this, filtro);
        connect(c->sinFecha, &QCheckBox::toggled, this, filtro);
    }
    connect(LstGrp, &QComboBox::currentIndexChanged, this, filtro);
    connect(ver, &QToolButton::clicked, this, [this] { PonerModo(2); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { EditarActual(); });
    connect(Modifo, &QToolButton::clicked, this, [this] { EditarActual(); });
    connect(Imprimo, &QToolButton::clicked, this, &BrowDocumentos::Imprimo_Click);
    connect(Exportar, &QToolButton::clicked, this, &BrowDocumentos::Exportar_Click);
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);
}

BrowDocumentos::~BrowDocumentos()
{
    // The listing goes with its browser.
    Soltar();
    // Deleted here, while the browser's own members still exist. Left to Qt, the children would go
    // in the QWidget destructor, after those members are destroyed.
    qDeleteAll(findChildren<PrnDocumentos *>(Qt::FindDirectChildrenOnly));
}

void BrowDocumentos::Cargar()
{
    GLOB740::TraducirForm(this);
    // The groups must be in place before PonerModo(2), because its query reads the selected group.
    ListaGrupos::Llenar(LstGrp);
    PonerModo(2);
    const int alto = Utiles::AltoSinMarco(this, GLOB740::AltoLibre - 8);
    if (alto > 0)
        resize(width(), alto);
    move(4, 4);
    // Comes last, once the window has its size and position.
    TomarCasa();
}

bool BrowDocumentos::fijada() const
{
    return timer->isActive();
}

EditorDocumento *BrowDocumentos::editor(int i) const
{
    // The cast is unchecked, so whatever NuevoEditor returns for this browser has to be an
    // EditorDocumento. An index out of range gets a default entry from value() instead of failing.
    return static_cast<EditorDocumento *>(EditoresAbiertos().value(i).editor.data());
}

Condicion BrowDocumentos::CondicionFechas() const
{
    QStringList partes;
    QVariantList valores;
    const QVariant desde = dpF1->valor();
    const QVariant hasta = dpFf->valor();
    if (desde.isValid()) {
        // Each placeholder is added together with its value, which keeps the two lists in step.
        // Both limits are midnight of the chosen day, so a range from 1 to 31 includes documents
        // dated the 31st that carry no time. With no dates the text stays empty and CargarLista
        // leaves it out.
        partes << u"(FECHA >= ?)"_s;
        valores << QDateTime(desde.toDateTime().date(), QTime(0, 0));
    }
    if (hasta.isValid()) {
        partes << u"(FECHA <= ?)"_s;
        valores << QDateTime(hasta.toDateTime().date(), QTime(0, 0));
    }
    return {partes.join(u" AND "_s), valores};
}

Condicion BrowDocumentos::CondicionGrupo() const
{
    const std::optional<int> g = ListaGrupos::Codigo(LstGrp);
    if (!g)
        return {};
    return {u"(GRUPO = ?)"_s, {*g}};
}

int BrowDocumentos::filas() const
{
    return Grid->modeloStock()->filas();
}

std::optional<qint32> BrowDocumentos::Numero(int fila) const
{
    // No number is returned for a row outside the list, such as -1 when there is no current row,
    // or for a first cell that does not convert.
    if (fila < 0 || fila >= filas())
        return std::nullopt;
    bool ok = false;
    const qint32 n = Grid->modeloStock()->valor(fila, 0).toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

void BrowDocumentos::CargarLista()
{
    Grid->confirmarFila();
    const Condicion f = CondicionFechas();
    const Condicion g = CondicionGrupo();
    QStringList campos;
    // The field order becomes the grid's column order, and other methods rely on it: column 0 is
    // the number, 1 to 3 go to the editor's heading, and 4 is the count tested in Seleccionados.
    for (const Columna &c : std::as_const(m_tipo.columnas))
        campos << c.campo;
    QString sql = u"SELECT "_s + campos.join(u", "_s) + u" "_s + m_tipo.desde;
    QStringList partes;
    // Dates come before the group here and in the joined values below. Placeholders are matched by
    // position, so a new condition must take the same place in both. A start date with a group
    // gives WHERE (FECHA >= ?) AND (GRUPO = ?).
    for (const Condicion *c : {&f, &g})
        if (!c->texto.isEmpty())
            partes << c->texto;
    if (!partes.isEmpty())
        sql += u" WHERE "_s + partes.join(u" AND "_s);
    sql += m_tipo.orden;
    m_consulta = {sql, f.valores + g.valores};

    QList<QVariantList> lista;
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs = db.OpenRecordset(sql, m_consulta.valores);
        while (!rs.Eof()) {
            QVariantList fila;
            for (int i = 0; i < campos.size(); ++i)
                fila << rs[i].Value();
            lista << fila;
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
    } catch (const ErrorEjecucion &e) {
        // After the message the method carries on, so rows read before the error are still shown;
        // a failed open leaves an empty list.
        GLOB740::MensajeErrorBD(e);
    }
    // Counted before the list is moved into the model, as it cannot be relied on afterwards.
    const int leidas = int(lista.size());
    Grid->modeloStock()->setFilas(std::move(lista));
    ListaCargada();
    Grid->clearSelection();
    // The last row becomes current, but NoUpdate leaves it unselected. That difference matters:
    // with no selection, Imprimo opens the listing instead of printing documents.
    Grid->selectionModel()->setCurrentIndex(leidas > 0 ? Grid->model()->index(leidas - 1, 0)
                                                       : QModelIndex(),
                                            QItemSelectionModel::NoUpdate);
    // The columns as shown (a title may widen one), and wider when the
    // filters above need more room than the list.
    int ancho = m_tipo.margenLista;
    for (int c = 0; c < Grid->model()->columnCount(); ++c)
        if (!Grid->isColumnHidden(c))
            ancho += Grid->columnWidth(c);
    ancho = std::max(ancho, SSPanel1->minimumSizeHint().width() + 8);
    // Captioned bar buttons stay whole: the window grows to hold them where
    // the screen has room; otherwise they show their pictures only, the
    // caption as their tip.
    const int barra = Panel->sizeHint().width() + 8;
    if (barra > ancho) {
        const QScreen *s = screen();
        const int libre = s ? s->availableGeometry().width() - 16 : ancho;
        if (barra <= libre) {
            ancho = barra;
        } else {
            for (QToolButton *b : Panel->findChildren<QToolButton *>())
                if (!b->text().isEmpty() && b->toolButtonStyle() != Qt::ToolButtonIconOnly) {
                    b->setToolTip(b->text().trimmed());
                    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
                }
        }
    }
    // Stored before the width is fixed, because resizeEvent compares against it and would put the
    // old width back.
    m_anchoLista = ancho;
    setFixedWidth(ancho);
}

void BrowDocumentos::PonerModo(int modo)
{
    // Loading comes before showing, so the grid appears with its new rows and width. Mode 2
    // queries the database even when it is already the current mode.
    if (modo == 2)
        CargarLista();
    for (QWidget *w : std::as_const(m_enModo2))
        w->setVisible(modo == 2);
    ver->setVisible(modo == 1);
    m_modo = modo;
}

void BrowDocumentos::EditarActual()
{
    Grid->confirmarFila();
    const int fila = Grid->fila();
    const std::optional<qint32> numero = Numero(fila);
    if (!numero)
        return;
    const ModeloStock *m = Grid->modeloStock();
    const CabeceraDocumento cab{*numero, m->valor(fila, 1), m->valor(fila, 2), m->valor(fila, 3)};
    // The lambda captures cab by reference, so it has to be called before EditarActual returns.
    AbrirEditor(*numero, [&](int x, int y) -> QWidget * {
        float left = float(x), top = float(y);
        return NuevoEditor(left, top, cab);
    });
}

bool BrowDocumentos::EnEdicion(qint32 numero, bool seleccion) const
{
    // A true result means the action must stop, and the user has already been told why.
    if (BuscarEditor(numero) == 0)
        return false;
    Dialogos::MsgBox(GLOB740::CargaTexto(seleccion ? m_tipo.textoVarios : m_tipo.textoUno),
                     Dialogos::vbCritical | Dialogos::vbOKOnly);
    return true;
}

QVariantList BrowDocumentos::Lista(const QList<qint32> &numeros)
{
    QVariantList l;
    for (qint32 n : numeros)
        l << n;
    return l;
}

QList<int> BrowDocumentos::FilasSeleccionadas() const
{
    QList<int> r;
    // selectedRows reports rows selected across all their columns, so a few selected cells do not
    // count. Rows past the loaded ones or without a number are dropped, which lets callers
    // dereference Numero on the result.
    for (const QModelIndex &i : Grid->selectionModel()->selectedRows())
        if (i.row() < filas() && Numero(i.row()))
            r << i.row();
    return r;
}

// False means that a document is open in an editor, and numeros may then be partly filled. True
// can come with an empty list, so callers have to test for that as well. With no selection, todas
// takes the whole list and otherwise the current row is used.
bool BrowDocumentos::Seleccionados(QList<qint32> &numeros, bool todas, int filtro)
{
    numeros.clear();
    QList<int> lista = FilasSeleccionadas();
    const bool seleccion = !lista.isEmpty();
    if (!seleccion) {
        if (todas) {
            for (int r = 0; r < filas(); ++r)
                if (Numero(r))
                    lista << r;
        } else if (Numero(Grid->fila())) {
            lista << Grid->fila();
        }
    }
    for (int r : std::as_const(lista)) {
        const qint32 n = *Numero(r);
        // The order browser names the whole list's walk as its one message.
        if (EnEdicion(n, seleccion))
            return false;
        const qint64 servido = Grid->modeloStock()->valor(r, 4).toLongLong();
        // Filter 1 keeps rows whose column 4 is at least 1, filter 2 those where it is 0, and
        // other values keep all. A row with 3 passes filter 1 and fails filter 2. The editor check
        // comes first, so an open document stops the action even if the filter would skip it.
        if ((filtro == 1 && servido < 1) || (filtro == 2 && servido != 0))
            continue;
        numeros << n;
    }
    return true;
}

bool BrowDocumentos::BorrarSeleccion(bool todas)
{
    Grid->confirmarFila();
    if (filas() == 0 || !Numero(0))
        return false;
    QList<qint32> numeros;
    if (!Seleccionados(numeros, todas) || numeros.isEmpty())
        return false;
    QString texto;
    if (numeros.size() == 1) {
        texto = GLOB740::CargaTexto(m_tipo.esPedido ? 10395 : 10416);
    } else {
        texto = GLOB740::CargaTexto(m_tipo.esPedido ? 10396 : 10417);
        // The plural text carries $N, which is replaced with the number of documents that passed
        // the checks.
        Utiles::Reemplaza(u"$N"_s, QString::number(numeros.size()), texto);
    }
    if (Dialogos::MsgBox(texto, Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DocumentosStock::BorrarDocumentos(m_tipo.esPedido, numeros);
    } catch (const ErrorEjecucion &e) {
        // Nothing was deleted: the transaction was rolled back whole.
        QApplication::restoreOverrideCursor();
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // The grid still shows the deleted rows at this point; a true result tells the caller to
    // refresh it.
    return true;
}

void BrowDocumentos::ImprimirSeleccion()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows are collected once, and moving the current row with NoUpdate below leaves the
    // selection alone.
    const QList<int> lista = FilasSeleccionadas();
    rep = Informe::Listado(m_tipo.plantilla, windowTitle());
    rep.Destination = Informe::Impresora;
    for (int r : lista) {
        Grid->selectionModel()->setCurrentIndex(Grid->model()->index(r, 0),
                                                QItemSelectionModel::NoUpdate);
        // One report object serves the whole run: the document number in formula 0 changes with
        // each row before Action is called.
        rep.setFormulas(0, u"NmP="_s + FormulasInforme::Str(*Numero(r)));
        rep.setFormulas(1, Informe::FormulaNdec());
        // The headings of the document's own printout.
        rep.Tag = m_tipo.bloque;
        rep.TextosInforme(2);
        rep.Action(1);
    }
    // With the selection gone, pressing Imprimo again opens the listing and does not repeat the
    // same printouts.
    Grid->clearSelection();
    QApplication::restoreOverrideCursor();
}

void BrowDocumentos::Imprimo_Click()
{
    Grid->confirmarFila();
    if (!FilasSeleccionadas().isEmpty())
        ImprimirSeleccion();
    else
        AbrirListado();
}

void BrowDocumentos::Exportar_Click()
{
    if (EditoresAbiertos().isEmpty())
        AbrirExportacion();
}

bool BrowDocumentos::eventFilter(QObject *o, QEvent *e)
{
    if (o == Panel && e->type() == QEvent::MouseButtonDblClick) {
        AlternarMovimiento();
        // Returning true consumes the double click, so the panel does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void BrowDocumentos::keyPressEvent(QKeyEvent *e)
{
    // Salir is the cancel button only while the grid lacks the focus.
    if (e->key() == Qt::Key_Escape && !Grid->hasFocus() && !Grid->editando()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BrowDocumentos::closeEvent(QCloseEvent *e)
{
    Grid->confirmarFila();
    NavegadorDocumentos::closeEvent(e);
    // The base class may refuse the close, so the focus goes back to the opener only once the
    // event is accepted and the opener is still set.
    if (e->isAccepted() && VentanaPadre)
        VentanaPadre->setFocus();
}

void BrowDocumentos::Descargar()
{
    if (impresionAbierta())
        for (PrnDocumentos *p : findChildren<PrnDocumentos *>(Qt::FindDirectChildrenOnly))
            p->close();
}

void BrowDocumentos::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Zero means that nothing has been loaded yet and any width is accepted. Later, setting the
    // width causes another resize, which ends here because the widths then match.
    if (m_anchoLista > 0 && width() != m_anchoLista)
        setFixedWidth(m_anchoLista);
}
