/*
 * Shows the fixed texts as a two-column table in which the number cells are read-only and the text
 * cells are editable from row kLineas on. Cargar fills the text column and Textos reads it back;
 * both first close an open edit through ConfirmarEdicion, because typed text reaches the item only
 * when it is committed. Row indexes count from 0 and text numbers from 1, and FilaActual and
 * MostrarDesde convert between them.
 */
#include "RejillaTextos.h"

#include "JuegosTextos.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

constexpr int kColNumero = 0;
constexpr int kColTexto = 1;

// The editor of a text cell: a line that grows past 37 characters is cut
// back to its first 37. Stored lines are shown as they are until typed in.
class EditorTexto : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *linea = qobject_cast<QLineEdit *>(w)) {
            // textEdited comes only from the user's typing, not from setText, so the cut does not
            // call this again. The editor is also the context object, so the connection ends with
            // it.
            connect(linea, &QLineEdit::textEdited, linea, [linea](const QString &t) {
                if (t.size() > JuegosTextos::kLargoMaximo)
                    linea->setText(t.left(JuegosTextos::kLargoMaximo));
            });
        }
        return w;
    }
};

} // namespace

RejillaTextos::RejillaTextos(QWidget *parent)
    : QTableWidget(JuegosTextos::kNumFilas, 2, parent)
{
    setObjectName(QStringLiteral("Grid"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's own minimum could make the narrow number column wider than asked.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(this, 0));
    // 20 pixels held two digits in the original font; this font may need
    // more, and the grid grows by as much.
    const int numero = qMax(20, fontMetrics().horizontalAdvance(QStringLiteral("40")) + 8);
    setColumnWidth(kColNumero, numero);
    setColumnWidth(kColTexto, 200);
    // The text column takes what the vertical scroll bar leaves: the grid
    // never scrolls sideways.
    horizontalHeader()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid grows by what the number column exceeds 20: a column of 26 gives a width of 242
    // instead of 236.
    setFixedWidth(236 + numero - 20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setItemDelegateForColumn(kColTexto, new EditorTexto(this));
    for (int f = 0; f < rowCount(); ++f) {
        auto *n = new QTableWidgetItem(Utiles::PadCeros(f + 1, 2));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(f, kColNumero, n);
        auto *t = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // f counts from 0, so the first editable row is text kLineas + 1.
        if (f >= JuegosTextos::kLineas)
            flags |= Qt::ItemIsEditable;
        t->setFlags(flags);
        setItem(f, kColTexto, t);
    }
    // The text is always the current column.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int col) {
        // The call changes the current cell and so comes back here once, now with the text column,
        // and stops. A row of -1 means that no cell is current.
        if (fila >= 0 && col != kColTexto)
            setCurrentCell(fila, kColTexto);
    });
}

void RejillaTextos::Cargar(const QStringList &textos)
{
    // An edit left open could later commit its old text over the new one.
    ConfirmarEdicion();
    for (int f = 0; f < rowCount(); ++f)
        item(f, kColTexto)->setText(textos.value(f));
    setCurrentCell(0, kColTexto);
    scrollToTop();
}

QStringList RejillaTextos::Textos()
{
    ConfirmarEdicion();
    QStringList t;
    for (int f = 0; f < rowCount(); ++f)
        t << item(f, kColTexto)->text();
    return t;
}

void RejillaTextos::ConfirmarEdicion()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // For the cell being edited, indexWidget gives its open editor. The text must be committed
    // before the editor closes, or it would be lost; NoHint keeps the view from opening a
    // neighbouring cell.
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int RejillaTextos::FilaActual() const
{
    return currentRow() + 1;
}

void RejillaTextos::MostrarDesde(int numero)
{
    const QModelIndex i = model()->index(numero - 1, kColTexto);
    // Made current first and scrolled last, since a change of current cell may scroll the view by
    // itself. Text 21, for instance, is row 20.
    setCurrentIndex(i);
    scrollTo(i, QAbstractItemView::PositionAtTop);
}
