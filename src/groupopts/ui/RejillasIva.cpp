/*
 * Runs a pair of linked grids, one with the numbered rates and one with the departments and the
 * type each one uses. The grids hold no data of their own: eventFilter hands the keys to editor,
 * which keeps the values and the entry in progress, and Pintar copies its texts back into the
 * cells. Cargar must run before the grids are used, since it fills editor and gives the department
 * grid its rows and size.
 */
#include "RejillasIva.h"

#include "Glob740Textos.h"
#include "UtilesVentana.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTxtPorCiento = 4094; // heading of the rate column

// The alignment is applied only when the cell is created here; later calls change just the text.
void texto(QTableWidget *g, int r, int c, const QString &t, Qt::Alignment a)
{
    QTableWidgetItem *it = g->item(r, c);
    if (!it) {
        it = Celda(g, r, c);
        it->setTextAlignment(a | Qt::AlignVCenter);
    }
    it->setText(t);
}

} // namespace

QTableWidget *NuevaRejilla(QWidget *ventana, const char *nombre)
{
    auto *g = new QTableWidget(ventana);
    g->setObjectName(QLatin1String(nombre));
    // The cell editors stay off because the entry of values goes through the key filter.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setSectionsClickable(false);
    g->verticalHeader()->setSectionsClickable(false);
    // The heading row as high as the others, known before the grid is shown.
    g->horizontalHeader()->setFixedHeight(g->verticalHeader()->defaultSectionSize());
    return g;
}

// Returns the cell's item, creating a selectable but not editable one the first time; the table
// owns it. r and c must lie within the grid.
QTableWidgetItem *Celda(QTableWidget *g, int r, int c)
{
    QTableWidgetItem *it = g->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(r, c, it);
    }
    return it;
}

// All widgets become children of ventana, and the layout is installed on it, so ventana must not
// have a layout already.
RejillasIva::RejillasIva(QWidget *ventana, bool nombres, int filasVisibles)
    : QObject(ventana)
    , GrdTpos(NuevaRejilla(ventana, "GrdTpos"))
    , GrdDeps(NuevaRejilla(ventana, "GrdDeps"))
    , lbDept(new QLabel(QStringLiteral("TXT4023"), ventana))
    , Aceptar(new QPushButton(QStringLiteral("TXT0002"), ventana))
    , Cancelar(new QPushButton(QStringLiteral("TXT0003"), ventana))
    , m_nombres(nombres)
    , m_filasVisibles(filasVisibles)
{
    lbDept->setObjectName(QStringLiteral("lbDept"));
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Utiles::CancelarConEscape(Cancelar);
    // The number column: 20 pixels, or what two digits need in the font.
    const int numeros =
        qMax(20, GrdDeps->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8);
    for (QTableWidget *g : {GrdTpos, GrdDeps}) {
        g->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->verticalHeader()->setFixedWidth(numeros);
    }

    // The rates with the buttons below them, Aceptar 4 pixels under
    // Cancelar; the departments beside them under their heading.
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(GrdTpos);
    izquierda->addSpacing(8);
    izquierda->addWidget(Cancelar);
    izquierda->addSpacing(4);
    izquierda->addWidget(Aceptar);
    izquierda->addStretch(1);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(lbDept);
    derecha->addWidget(GrdDeps);
    derecha->addStretch(1);
    auto *todo = new QHBoxLayout(ventana);
    todo->addLayout(izquierda);
    todo->addLayout(derecha);
    // The window always takes the size its contents need, so it follows when Cargar resizes the
    // department grid.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    GrdTpos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdTpos->setColumnCount(1);
    GrdTpos->setRowCount(EditorIVA::kTipos);
    GrdTpos->setHorizontalHeaderLabels({GLOB740::CargaTexto(kTxtPorCiento)});
    GrdTpos->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QStringList tipos;
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        tipos << QString::number(i);
    GrdTpos->setVerticalHeaderLabels(tipos);
    GrdTpos->setColumnWidth(0, 70);
    const int fila = GrdTpos->verticalHeader()->defaultSectionSize();
    GrdTpos->setFixedSize(numeros + 70 + 4,
                          GrdTpos->horizontalHeader()->height() + EditorIVA::kTipos * fila + 4);

    GrdDeps->horizontalHeader()->hide();
    // With names, column 0 holds them and the type and rate follow; without names, the type is the
    // first column.
    GrdDeps->setColumnCount(m_nombres ? 3 : 2);
    if (m_nombres)
        GrdDeps->setColumnWidth(0, 160);
    GrdDeps->setColumnWidth(colTipo(), 20);
    GrdDeps->setColumnWidth(colTipo() + 1, 50);

    GrdTpos->installEventFilter(this);
    GrdDeps->installEventFilter(this);
    connect(GrdTpos, &QTableWidget::currentCellChanged, this, [this] { editor.entrarTasa(); });
    // The highlight stays on the department's first column; the type typed
    // goes to its own column.
    connect(GrdDeps, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (r >= 0 && c != 0)
            GrdDeps->setCurrentCell(r, 0);
    });
}

// Position d in tipos, etiquetas and nombres means the same department, and the size of tipos sets
// the row count. A list of names that is too short leaves empty names.
void RejillasIva::Cargar(const std::array<double, EditorIVA::kTipos> &tasas,
                         const QStringList &etiquetas,
                         const std::vector<int> &tipos,
                         const QStringList &nombres)
{
    // Rates are numbered from 1 in editor but from 0 in the array.
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        editor.setTasa(i, tasas[std::size_t(i - 1)]);
    editor.setTipos(tipos);
    editor.entrarTasa();

    const int n = int(tipos.size());
    GrdDeps->clearContents();
    // The rows must exist before the labels and texts are set, and Pintar relies on there being
    // one row for each department in editor.
    GrdDeps->setRowCount(n);
    GrdDeps->setVerticalHeaderLabels(etiquetas);
    for (int d = 0; d < n && m_nombres; ++d)
        texto(GrdDeps, d, 0, nombres.value(d), Qt::AlignLeft);
    // With names and a 20-pixel number column this is 20 + 4 + 160 + 20 + 50 = 254, and the scroll
    // bar adds 18 when it is shown.
    int ancho = GrdDeps->verticalHeader()->width() + 4;
    for (int c = 0; c < GrdDeps->columnCount(); ++c)
        ancho += GrdDeps->columnWidth(c);
    const int fila = GrdDeps->verticalHeader()->defaultSectionSize();
    // A positive m_filasVisibles fixes the height and scrolls the rest: 10 rows of 30 pixels give
    // 304. Otherwise the grid grows to show all n rows.
    if (m_filasVisibles > 0) {
        GrdDeps->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        GrdDeps->setFixedSize(ancho + 18, m_filasVisibles * fila + 4);
    } else {
        GrdDeps->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        GrdDeps->setFixedSize(ancho, n * fila + 6);
    }
    GrdTpos->setCurrentCell(0, 0);
    if (n > 0)
        GrdDeps->setCurrentCell(0, 0);
    Pintar();
}

// Both grids are rewritten whole, because the department rows show rates as well as types.
void RejillasIva::Pintar()
{
    for (int i = 1; i <= EditorIVA::kTipos; ++i)
        texto(GrdTpos, i - 1, 0, editor.tasa(i), Qt::AlignRight);
    for (int d = 0; d < editor.departamentos(); ++d) {
        texto(GrdDeps, d, colTipo(), editor.tipo(d), Qt::AlignRight);
        texto(GrdDeps, d, colTipo() + 1, editor.tasaDepartamento(d), Qt::AlignRight);
    }
}

bool RejillasIva::eventFilter(QObject *o, QEvent *ev)
{
    if (o != GrdTpos && o != GrdDeps)
        return QObject::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(ev);
        const QString t = k->text();
        if (o == GrdTpos) {
            const int i = GrdTpos->currentRow() + 1;
            // Delete is handled before the test for an empty text, so it works whether or not the
            // platform gives that key a character.
            if (k->key() == Qt::Key_Delete) {
                editor.suprimirTasa(i);
                Pintar();
                return true;
            }
            // Tab does carry a character, so it is named here to keep moving the focus.
            if (t.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                return false; // arrows and the like move as usual
            editor.teclaTasa(i, t[0]);
            Pintar();
            return true;
        }
        if (t.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        // The key is consumed even when editor reports nothing to repaint; otherwise the table
        // would use the character to search its cells.
        if (editor.teclaDepartamento(GrdDeps->currentRow(), t[0]))
            Pintar();
        return true;
    }
    case QEvent::FocusIn:
        if (o == GrdTpos)
            editor.entrarTasa();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason por = static_cast<QFocusEvent *>(ev)->reason();
        // Leaving the rates for another control ends the entry in editor, and the repaint shows
        // the outcome. Switching windows or opening a popup does not count as leaving.
        if (o == GrdTpos && por != Qt::ActiveWindowFocusReason && por != Qt::PopupFocusReason) {
            editor.salirTasas();
            Pintar();
        }
        break;
    }
    default:
        break;
    }
    // Focus events are only observed: they go on to the grid, which still handles them itself.
    return QObject::eventFilter(o, ev);
}
