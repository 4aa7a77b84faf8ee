/*
 * Lays the edits of one row over a source model and hands them to the owner's hooks when the grid
 * leaves that row. FilaPendiente is the proxy the view shows: an editor's text arrives in its
 * setData, which stores it and calls celdaEditada. Leaving the row, irAFila and confirmarFila all
 * end in escribirPendiente, which runs the hooks and empties the store only when they accept.
 * m_confirmando and m_volviendo keep the hooks and the return to a refused row from starting the
 * same work again.
 */
#include "RejillaEditable.h"

#include "Utiles.h"

#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace RejillaInterno {

// Marks an editor the grid has already closed.
constexpr char kCerrado[] = "rejillaEditorCerrado";

// The source model as the grid shows it: the pending row's edits over the
// source's values.
class FilaPendiente : public QIdentityProxyModel
{
public:
    FilaPendiente(RejillaEditable *rejilla)
        : QIdentityProxyModel(rejilla)
        , m_rejilla(rejilla)
    {
        // A source that is read again has no row the edits belong to.
        connect(this, &QAbstractItemModel::modelReset, this, [this] { olvidar(); });
        // Edits are held by row number, and after a sort that number may stand for another record.
        connect(this, &QAbstractItemModel::layoutChanged, this, [this] { olvidar(); });
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Just the value roles are overlaid; alignment, colours and the like still come from the
        // source.
        if (index.row() == fila && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            const auto it = cambios.constFind(index.column());
            if (it != cambios.constEnd())
                return *it;
        }
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // One row can be pending at a time; a second row is refused until the first is written or
        // dropped.
        if (fila >= 0 && fila != index.row())
            return false;
        // Closing an editor with its value unchanged must not make the row pending. A column
        // already edited goes on: with "A" in the source and "B" pending, typing "A" has to
        // replace "B".
        if (value == QIdentityProxyModel::data(index, Qt::EditRole) &&
            !cambios.contains(index.column()))
            return true;
        fila = index.row();
        cambios[index.column()] = value;
        emit dataChanged(index, index);
        // Comes last because it may write or cancel the row at once, which resets fila and
        // cambios.
        m_rejilla->celdaEditada(fila);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        if (m_rejilla->columnaBloqueada(index.column()))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    void olvidar()
    {
        const int antes = fila;
        // The store is emptied before the signal, so a view that reads the row again gets the
        // source's values. The old row may be gone after a reset, hence the check against
        // rowCount.
        fila = -1;
        cambios.clear();
        if (antes >= 0 && antes < rowCount())
            emit dataChanged(index(antes, 0), index(antes, columnCount() - 1));
    }

    // The pending row, or -1; cambios is empty whenever this is -1.
    int fila = -1;
    RejillaEditable::Cambios cambios;

private:
    RejillaEditable *m_rejilla;
};

bool cerrado(const QWidget *editor)
{
    return editor && editor->property(kCerrado).toBool();
}

// Drops or replaces the keys typed in one editor.
class FiltroEditor : public QObject
{
public:
    FiltroEditor(RejillaEditable::FiltroTecla filtro, QObject *parent)
        : QObject(parent)
        , m_filtro(std::move(filtro))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString texto = k->text();
        // Return, Backspace and the arrows have no printable character and go through unfiltered.
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return false;
        const QChar c = m_filtro(texto.at(0));
        if (c.isNull())
            return true;
        if (c == texto.at(0))
            return false;
        // The replacement goes in at the cursor and the original key is swallowed. In an editor
        // that is not a QLineEdit the key is just dropped.
        if (auto *linea = qobject_cast<QLineEdit *>(watched))
            linea->insert(QString(c));
        return true;
    }

private:
    RejillaEditable::FiltroTecla m_filtro;
};

class Delegado : public QStyledItemDelegate
{
public:
    Delegado(RejillaEditable *rejilla)
        : QStyledItemDelegate(rejilla)
        , m_rejilla(rejilla)
    {}

    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto it = m_rejilla->m_filtros.constFind(index.column());
        // The filter is a child of the editor and is deleted with it.
        if (editor && it != m_rejilla->m_filtros.constEnd())
            editor->installEventFilter(new FiltroEditor(*it, editor));
        if (auto *linea = qobject_cast<QLineEdit *>(editor))
            linea->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) |
                                Qt::AlignVCenter);
        return editor;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Deleted later: a close the delegate queued (Return) may still name it.
        editor->setProperty(kCerrado, true);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    RejillaEditable *m_rejilla;
};

} // namespace RejillaInterno

using namespace RejillaInterno;

RejillaEditable::RejillaEditable(QWidget *parent)
    : QTableView(parent)
    , m_pendiente(new FilaPendiente(this))
    , m_delegado(new Delegado(this))
{
    setItemDelegate(m_delegado);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

RejillaEditable::~RejillaEditable() = default;

void RejillaEditable::setModelo(QAbstractItemModel *modelo)
{
    // Edits of the old source's rows mean nothing in the new one, so they go before the switch.
    m_pendiente->olvidar();
    m_pendiente->setSourceModel(modelo);
    // The view keeps the same proxy for good; later calls change only the proxy's source.
    if (QTableView::model() != m_pendiente)
        QTableView::setModel(m_pendiente);
}

QAbstractItemModel *RejillaEditable::modelo() const
{
    return m_pendiente->sourceModel();
}

int RejillaEditable::fila() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void RejillaEditable::setColumnaBloqueada(int columna, bool bloqueada)
{
    if (bloqueada)
        m_bloqueadas.insert(columna);
    else
        m_bloqueadas.remove(columna);
}

// An editor copies the filter when it is created, so a change here counts from the next editor on.
void RejillaEditable::setFiltroTeclas(int columna, FiltroTecla filtro)
{
    if (filtro)
        m_filtros.insert(columna, std::move(filtro));
    else
        m_filtros.remove(columna);
}

RejillaEditable::FiltroTecla RejillaEditable::FiltroNumero(const QString &extra)
{
    return [extra](QChar c) {
        int k = c.unicode();
        return Utiles::FiltraNumero(k, extra) ? c : QChar();
    };
}

int RejillaEditable::filaPendiente() const
{
    return m_pendiente->fila;
}

RejillaEditable::Cambios RejillaEditable::cambios() const
{
    return m_pendiente->cambios;
}

void RejillaEditable::terminarEdicion()
{
    if (!editando())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // The commit has to come before the close, since closing alone would discard the typed
        // text.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Return in an editor commits and closes it a moment later, through the
// event loop; when the grid closed it meanwhile (the owner wrote the row at
// once), that late request names an editor the view no longer holds.
void RejillaEditable::commitData(QWidget *editor)
{
    if (!RejillaInterno::cerrado(editor))
        QTableView::commitData(editor);
}

void RejillaEditable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!RejillaInterno::cerrado(editor))
        QTableView::closeEditor(editor, hint);
}

// The open editor is finished first, or the cell being typed would be missing from the changes. In
// per-cell mode that commit already writes or cancels the edit, so nothing is left pending and the
// result is true.
bool RejillaEditable::confirmarFila()
{
    terminarEdicion();
    return escribirPendiente();
}

bool RejillaEditable::escribirPendiente()
{
    const int f = m_pendiente->fila;
    // Nothing pending counts as success. A call made from inside a hook while the row is still
    // pending gets false, so the row is not written twice.
    if (f < 0 || m_confirmando)
        return f < 0;
    m_confirmando = true;
    // AntesDeActualizar corrects this copy, which the later hooks receive; after a refusal the
    // store still holds what the user typed.
    Cambios c = m_pendiente->cambios;
    // A hook that is not set counts as acceptance, and Actualizar is not reached when the check
    // refuses.
    bool escrito =
        (!AntesDeActualizar || AntesDeActualizar(f, c)) && (!Actualizar || Actualizar(f, c));
    m_confirmando = false;
    if (!escrito)
        return false;
    // Forgotten before the last hook, so that hook can refresh the source row or move the grid
    // with nothing pending.
    m_pendiente->olvidar();
    if (DespuesDeActualizar)
        DespuesDeActualizar(f, c);
    return true;
}

void RejillaEditable::cancelarFila()
{
    m_pendiente->olvidar();
}

void RejillaEditable::celdaEditada(int f)
{
    Q_UNUSED(f);
    // In per-cell mode a refused cell is dropped, which brings the source's value back into view.
    if (m_porCelda && !escribirPendiente())
        cancelarFila();
}

bool RejillaEditable::irAFila(int f)
{
    if (f < 0 || f >= m_pendiente->rowCount())
        return false;
    // Written before the move, so currentChanged finds nothing pending and does not run the hooks
    // a second time.
    if (!confirmarFila())
        return false;
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_pendiente->index(f, columna));
    return currentIndex().row() == f;
}

void RejillaEditable::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (m_volviendo)
        return;
    const int pendiente = m_pendiente->fila;
    if (pendiente >= 0 && actual.row() != pendiente && !confirmarFila()) {
        // A refused row keeps the grid on it with the user's edits.
        m_volviendo = true;
        const QModelIndex volver =
            m_pendiente->index(pendiente, anterior.isValid() ? anterior.column() : 0);
        // This calls currentChanged again, where m_volviendo ends it early. Going from row 3 to 5
        // with row 3 refused thus lands back on 3, and filaActual is not emitted.
        selectionModel()->setCurrentIndex(
            volver, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_volviendo = false;
        return;
    }
    // Moving between columns of one row emits nothing.
    if (actual.row() != anterior.row() || actual.isValid() != anterior.isValid())
        emit filaActual(actual.isValid() ? actual.row() : -1);
}
