/*
 * Keeps the cells of a table as raw values, turns them into text only when they are drawn, and
 * lays edit boxes over one row. RejillaStock owns its ModeloStock and takes titles, formatters and
 * widths from the column table, so setColumnas comes before aplicarColumnas. EditoresStock never
 * writes to the model: it reports typing, row moves, Esc and lost focus through callbacks, and its
 * owner stores the values and calls cerrar. Its m_fila is both the edited row and the open flag,
 * with -1 for closed.
 */
#include "RejillaStock.h"

#include "Glob740Idioma.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// ---- ModeloStock ------------------------------------------------------------

void ModeloStock::setColumnas(QList<ColumnaStock> columnas)
{
    beginResetModel();
    m_columnas = std::move(columnas);
    endResetModel();
}

// Replaces all rows and empties the data kept beside them, so setDato has to be called after
// setFilas.
void ModeloStock::setFilas(QList<QVariantList> filas)
{
    beginResetModel();
    m_filas = std::move(filas);
    m_datos = QVariantList(m_filas.size());
    endResetModel();
}

// A row out of range gives a null value, and so does a cell missing from a row shorter than the
// column table.
QVariant ModeloStock::valor(int fila, int columna) const
{
    if (fila < 0 || fila >= m_filas.size())
        return {};
    return m_filas[fila].value(columna);
}

void ModeloStock::setValor(int fila, int columna, const QVariant &v)
{
    if (fila < 0 || fila >= m_filas.size() || columna < 0 || columna >= m_columnas.size())
        return;
    QVariantList &f = m_filas[fila];
    // Pads a short row with nulls: with 2 values and column 4, three nulls are appended before
    // index 4 is written.
    while (f.size() <= columna)
        f.append(QVariant());
    f[columna] = v;
    emit dataChanged(index(fila, columna), index(fila, columna));
}

void ModeloStock::setFila(int fila, const QVariantList &valores)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    m_filas[fila] = valores;
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

// The row number is clamped, so with 3 rows -1 inserts at the top and 99 at the end. m_filas and
// m_datos grow at the same place, which keeps a row's data beside its cells.
void ModeloStock::insertarFila(int fila, const QVariantList &valores)
{
    fila = qBound(0, fila, int(m_filas.size()));
    beginInsertRows({}, fila, fila);
    m_filas.insert(fila, valores);
    m_datos.insert(fila, QVariant());
    endInsertRows();
}

void ModeloStock::quitarFila(int fila)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    beginRemoveRows({}, fila, fila);
    m_filas.removeAt(fila);
    m_datos.removeAt(fila);
    endRemoveRows();
}

QVariant ModeloStock::dato(int fila) const
{
    return m_datos.value(fila);
}

// Emits no signal, so cells whose formatter reads this data show the change only when something
// else repaints them.
void ModeloStock::setDato(int fila, const QVariant &v)
{
    if (fila >= 0 && fila < m_datos.size())
        m_datos[fila] = v;
}

int ModeloStock::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloStock::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloStock::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const ColumnaStock &c = m_columnas[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant v = valor(index.row(), index.column());
        return c.formato ? c.formato(v, index.row()) : Utiles::VarTexto(v);
    }
    case Qt::TextAlignmentRole:
        return int(c.alineacion | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return Fondo ? Fondo(index.row(), index.column()) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloStock::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= m_columnas.size())
        return QAbstractTableModel::headerData(section, o, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columnas[section].titulo;
    case Qt::FontRole: {
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole:
        return int(m_columnas[section].alineacion | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ModeloStock::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// ---- RejillaStock -----------------------------------------------------------

RejillaStock::RejillaStock(QWidget *parent)
    : RejillaEditable(parent)
    , m_modelo(new ModeloStock(this))
{
    setModelo(m_modelo);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setWordWrap(false);
}

// Has to run again after setColumnas, which changes the model but not the widths of the view.
void RejillaStock::aplicarColumnas()
{
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        setAncho(c, m_modelo->columnas()[c].ancho);
}

void RejillaStock::setAncho(int columna, int ancho)
{
    if (columna < 0 || columna >= m_modelo->columnCount())
        return;
    // The width is kept in the model because anchoRejilla reads it there to tell shown columns
    // from hidden ones.
    m_modelo->columna(columna).ancho = ancho;
    setColumnHidden(columna, ancho <= 0);
    if (ancho > 0)
        setColumnWidth(
            columna,
            Utiles::AnchoColumna(
                horizontalHeader(), columna, ancho, m_modelo->columnas()[columna].muestra));
}

int RejillaStock::anchoRejilla() const
{
    // The columns as shown: a title wider than its column widened it.
    int w = 18;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->columnas()[c].ancho > 0)
            w += columnWidth(c);
    return w;
}

void RejillaStock::soloLectura()
{
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        setColumnaBloqueada(c);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool RejillaStock::TeclaCantidad(const QLineEdit *caja, QChar c, bool decimales)
{
    int k = c.unicode();
    // Control characters such as Backspace (8) and Delete (127) edit the text and have to pass.
    if (k < 32 || k == 127)
        return true;
    const QString &sep = GLOB740::SepDecimal;
    if (decimales && QString(c) == sep) {
        // Once: a selection that holds the separator is about to be replaced.
        const QString resto =
            caja ? caja->text().remove(caja->selectionStart() < 0 ? 0 : caja->selectionStart(),
                                       caja->selectedText().size())
                 : QString();
        // With a comma as separator, "12,5" refuses another comma; with "2,5" selected only "1"
        // would remain, so the comma is accepted.
        return !resto.contains(sep);
    }
    return Utiles::FiltraNumero(k) && k != 0;
}

// ---- EditoresStock ----------------------------------------------------------

EditoresStock::EditoresStock(RejillaStock *rejilla, QList<int> columnas)
    : QObject(rejilla)
    , m_rejilla(rejilla)
    , m_columnas(std::move(columnas))
{
    // The strip is a child of the viewport, so the rectangles from visualRect serve as its
    // coordinates unchanged.
    picEdi = new QWidget(rejilla->viewport());
    picEdi->setObjectName(u"picEdi"_s);
    picEdi->hide();
    for (int i = 0; i < m_columnas.size(); ++i) {
        auto *t = new QLineEdit(picEdi);
        t->setObjectName(u"txEdi"_s);
        t->setProperty("Index", i);
        t->setFrame(false);
        t->setAlignment(m_rejilla->modeloStock()->columnas().value(m_columnas[i]).alineacion |
                        Qt::AlignVCenter);
        t->installEventFilter(this);
        // This signal comes for setText as well as for typing; m_ocupado tells the two apart.
        connect(t, &QLineEdit::textChanged, this, [this, i](const QString &texto) {
            if (!m_ocupado && abierto() && Cambio)
                Cambio(i, texto);
        });
        txEdi.append(t);
    }
    // focusChanged gives the widget that receives the focus, which the owner needs to decide
    // whether the edit ends.
    connect(qApp, &QApplication::focusChanged, this, &EditoresStock::focoCambiado);
    const auto alDesplazar = [this] {
        // A row scrolled out of view is reported like lost focus, with a null widget.
        if (abierto() && !situar() && FocoFuera)
            FocoFuera(nullptr);
    };
    connect(rejilla->verticalScrollBar(), &QScrollBar::valueChanged, this, alDesplazar);
    connect(rejilla->horizontalScrollBar(), &QScrollBar::valueChanged, this, alDesplazar);
}

void EditoresStock::abrir(int fila, int foco)
{
    if (!m_rejilla || fila < 0 || fila >= m_rejilla->model()->rowCount())
        return;
    // Set first, because situar gives up while no row is open.
    m_fila = fila;
    m_rejilla->scrollTo(m_rejilla->model()->index(fila, m_columnas.value(0)));
    situar();
    picEdi->show();
    picEdi->raise();
    const int caja = cajaDeColumna(foco);
    enfocar(caja < 0 ? 0 : caja);
}

bool EditoresStock::situar()
{
    if (!abierto() || !m_rejilla)
        return false;
    const QAbstractItemModel *m = m_rejilla->model();
    QRect franja;
    QList<QRect> celdas;
    for (int c : std::as_const(m_columnas)) {
        const QRect r = m_rejilla->visualRect(m->index(m_fila, c));
        celdas.append(r);
        franja = franja.isNull() ? r : franja.united(r);
    }
    if (franja.isNull() || !m_rejilla->viewport()->rect().intersects(franja))
        return false;
    // Each box one pixel wider than its cell, so neighbours overlap and
    // cover the grid lines.
    picEdi->setGeometry(franja.adjusted(-1, -1, 1, 1));
    // With cells 56 wide at x 100 and 156, the strip starts at 99 and the second box at 56 inside
    // it. That is 155 in the viewport, and with a width of 58 it covers 155 to 212 over a cell
    // that spans 156 to 211.
    for (int i = 0; i < txEdi.size(); ++i) {
        const QRect r = celdas[i].translated(-franja.topLeft());
        txEdi[i]->setGeometry(r.x(), r.y(), r.width() + 2, r.height() + 2);
    }
    return true;
}

void EditoresStock::cerrar()
{
    // Cleared before hiding, because hiding moves the focus and focoCambiado must find the boxes
    // already closed.
    m_fila = -1;
    // The grid takes the focus back only if a box had it; otherwise it would be pulled away from
    // the widget the user went to.
    const bool tenia = picEdi->isAncestorOf(QApplication::focusWidget());
    picEdi->hide();
    if (tenia && m_rejilla && m_rejilla->isVisible())
        m_rejilla->setFocus();
}

void EditoresStock::setTexto(int caja, const QString &t)
{
    if (caja < 0 || caja >= txEdi.size())
        return;
    // The old flag is restored rather than cleared, so a call made inside another silent stretch
    // leaves it silent.
    const bool antes = m_ocupado;
    m_ocupado = true;
    txEdi[caja]->setText(t);
    m_ocupado = antes;
}

void EditoresStock::enfocar(int caja)
{
    if (caja < 0 || caja >= txEdi.size())
        return;
    txEdi[caja]->setFocus();
    Utiles::SelTexto(txEdi[caja]);
}

void EditoresStock::focoCambiado(QWidget *antes, QWidget *ahora)
{
    Q_UNUSED(antes);
    // A null new widget means the application itself lost the focus, so the boxes stay open while
    // the user is in another program.
    if (!abierto() || !ahora || picEdi->isAncestorOf(ahora))
        return;
    // The grid on the edited row keeps the boxes open; the owner decides the rest.
    if (FocoFuera)
        FocoFuera(ahora);
}

bool EditoresStock::eventFilter(QObject *o, QEvent *e)
{
    auto *t = qobject_cast<QLineEdit *>(o);
    const int caja = t ? int(txEdi.indexOf(t)) : -1;
    if (caja < 0 || (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusIn))
        return QObject::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        Utiles::SelTexto(t);
        return false;
    }
    return tecla(caja, static_cast<QKeyEvent *>(e));
}

// Returning true keeps the key from the box; returning false lets the box handle it as usual.
bool EditoresStock::tecla(int caja, QKeyEvent *k)
{
    QLineEdit *t = txEdi[caja];
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With seven boxes, Enter in box 6 gives (6 + 1) % 7 = 0, the first one.
        enfocar((caja + 1) % int(txEdi.size()));
        return true;
    case Qt::Key_Escape:
        if (Escape)
            Escape();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (Mover)
            Mover(caja, k->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Left:
        if (caja > 0 && t->cursorPosition() == 0 && !t->hasSelectedText()) {
            enfocar(caja - 1);
            return true;
        }
        // enfocar selects the whole text, so a single Left right after arriving goes on to the
        // previous box.
        if (caja > 0 && t->hasSelectedText() && t->selectionStart() == 0) {
            enfocar(caja - 1);
            return true;
        }
        return false;
    case Qt::Key_Right: {
        // The end of a selection counts as the caret: "125" fully selected gives 0 + 3 = 3, the
        // size of the text, so Right moves on.
        const int fin = t->hasSelectedText() ? t->selectionStart() + int(t->selectedText().size())
                                             : t->cursorPosition();
        if (caja < txEdi.size() - 1 && fin == t->text().size()) {
            enfocar(caja + 1);
            return true;
        }
        return false;
    }
    default:
        break;
    }
    // Shortcuts such as copy and paste go to the box unfiltered; pasted text still reaches Cambio
    // through textChanged.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString texto = k->text();
    // Keys that yield no single character, such as Home, are left to the box.
    if (texto.size() != 1 || (Libre && Libre(caja)))
        return false;
    const bool decimales = !Decimales || Decimales(caja);
    return !RejillaStock::TeclaCantidad(t, texto.at(0), decimales);
}
