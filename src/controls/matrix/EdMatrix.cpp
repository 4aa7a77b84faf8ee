/*
 * Shows a table of values in a QTableWidget and edits the current cell in one text box moved over
 * it. Setup describes the columns first, setMatriz fills the cells, and a change of current cell
 * or a scroll then runs celdaCambiada, which validates the edited cell through Validar and lays
 * the box again. Typed text goes at once to the cell's shown text, while the accepted text under
 * kAceptado waits for the host's consent and is what Matriz returns. m_ultFila and m_ultCol name
 * the cell under the box, m_editado marks typing in it, and the guard flags silence the handlers
 * during the control's own changes.
 */
#include "EdMatrix.h"

#include "Formato.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// The accepted text of a cell: what Matriz hands to the host. The shown text
// follows every keystroke; this one changes only when a value is accepted.
constexpr int kAceptado = Qt::UserRole + 1;

// Only these two types count as lists. Setup and setMatriz use the answer to tell a list from a
// single value, so a plain text is never split up.
bool esLista(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

QVariantList lista(const QVariant &v)
{
    return v.toList();
}

// The decimal separator of the system's settings: "," when "1,5" reads as 1.5.
QChar separadorDecimal()
{
    // Where the comma is not the decimal mark, the sample fails to read or gives a number other
    // than 1.5, and the answer is the point.
    bool ok = false;
    const double d = QLocale().toDouble(QStringLiteral("1,5"), &ok);
    return ok && d == 1.5 ? u',' : u'.';
}

} // namespace

// The handlers are connected here but celdaCambiada stays idle, because m_guardaSetup starts true
// and Setup is what clears it.
EdMatrix::EdMatrix(QWidget *parent)
    : QWidget(parent)
    , m_grd(new QTableWidget(this))
    , m_tx(new QLineEdit(this))
{
    m_grd->setObjectName(QStringLiteral("Grd"));
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grd->horizontalHeader()->hide();
    m_grd->verticalHeader()->hide();
    m_grd->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grd->horizontalHeader()->setSectionsClickable(false);
    m_grd->verticalHeader()->setSectionsClickable(false);
    m_grd->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The title row gets the height of a default data row; resizeEvent counts whole rows with that
    // one height.
    m_grd->horizontalHeader()->setFixedHeight(m_grd->verticalHeader()->defaultSectionSize());
    m_grd->installEventFilter(this);

    m_tx->setObjectName(QStringLiteral("txEdGrd"));
    // Set before textChanged is connected, so this text is not taken for typing.
    m_tx->setText(QStringLiteral("Texto"));
    m_tx->setFrame(false);
    m_tx->hide();
    m_tx->installEventFilter(this);

    connect(m_grd, &QTableWidget::currentCellChanged, this, [this] { celdaCambiada(); });
    // Scrolling moves the cell away from under the box, so it takes the same path as a change of
    // cell, validation of a pending edit included.
    connect(
        m_grd->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { celdaCambiada(); });
    connect(
        m_grd->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { celdaCambiada(); });
    connect(m_tx, &QLineEdit::textChanged, this, [this] { textoCambiado(); });
    // This signal reports focus changes of the whole application, so focoCambiado has to sort out
    // those that concern the grid or the box.
    connect(qApp, &QApplication::focusChanged, this, &EdMatrix::focoCambiado);
}

EdMatrix::~EdMatrix()
{
    // No focus event of the dying children reaches the control.
    disconnect(qApp, &QApplication::focusChanged, this, &EdMatrix::focoCambiado);
}

// A twip is 1/1440 inch: at 96 dots per inch a pixel is 15 twips, which is also the value used
// without a screen.
double EdMatrix::twipsPixelX()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s && s->logicalDotsPerInchX() > 0 ? 1440.0 / s->logicalDotsPerInchX() : 15.0;
}

double EdMatrix::twipsPixelY()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s && s->logicalDotsPerInchY() > 0 ? 1440.0 / s->logicalDotsPerInchY() : 15.0;
}

// Counts the title row too: three data rows under one title row give 4, and the last valid row
// index is 3.
int EdMatrix::Rows() const
{
    return m_fixedRows + m_grd->rowCount();
}

int EdMatrix::Cols() const
{
    return m_fixedCols + m_grd->columnCount();
}

// Gives -1 without a current cell; that case must be tested before the title row is added, or -1
// would turn into row 0.
int EdMatrix::Row() const
{
    return m_grd->currentRow() < 0 ? -1 : m_grd->currentRow() + m_fixedRows;
}

int EdMatrix::Col() const
{
    return m_grd->currentColumn() < 0 ? -1 : m_grd->currentColumn() + m_fixedCols;
}

// Maps grid coordinates to the three places where the table keeps items: column titles, row titles
// and data. The corner belongs to none of them and gives null, as does a data cell not yet
// created.
QTableWidgetItem *EdMatrix::celda(int r, int c) const
{
    if (r < m_fixedRows && c < m_fixedCols)
        return nullptr;
    if (r < m_fixedRows)
        return m_grd->horizontalHeaderItem(c - m_fixedCols);
    if (c < m_fixedCols)
        return m_grd->verticalHeaderItem(r - m_fixedRows);
    return m_grd->item(r - m_fixedRows, c - m_fixedCols);
}

QString EdMatrix::TextMatrix(int r, int c) const
{
    const QTableWidgetItem *it = celda(r, c);
    return it ? it->text() : QString();
}

int EdMatrix::ColWidth(int c) const
{
    if (c < m_fixedCols)
        return m_grd->verticalHeader()->width();
    return m_grd->columnWidth(c - m_fixedCols);
}

bool EdMatrix::esDato(int r, int c) const
{
    return r >= m_fixedRows && c >= m_fixedCols && r < Rows() && c < Cols();
}

// A column outside m_cols, such as the title column or the -1 of Col(), gets the default
// description: type 8 and no pattern.
EdMatrix::Columna EdMatrix::columna(int c) const
{
    const int i = c - m_fixedCols;
    return i >= 0 && i < m_cols.size() ? m_cols[i] : Columna();
}

// Items are made on first use and then belong to the table. The column's alignment is applied only
// at that moment, so Setup has to describe the columns before values are put in.
QTableWidgetItem *EdMatrix::celdaCreada(int r, int c)
{
    QTableWidgetItem *it = m_grd->item(r - m_fixedRows, c - m_fixedCols);
    if (!it) {
        it = new QTableWidgetItem;
        const Columna col = columna(c);
        if (col.alineada)
            it->setTextAlignment(col.alineacion);
        m_grd->setItem(r - m_fixedRows, c - m_fixedCols, it);
    }
    return it;
}

// Sets the shown and the accepted text together. Typing must not come through here, or Matriz
// would return text the host has not accepted.
void EdMatrix::ponerCelda(int r, int c, const QString &texto)
{
    QTableWidgetItem *it = celdaCreada(r, c);
    it->setText(texto);
    it->setData(kAceptado, texto);
}

QString EdMatrix::aceptado(int r, int c) const
{
    const QTableWidgetItem *it = m_grd->item(r - m_fixedRows, c - m_fixedCols);
    return it ? it->data(kAceptado).toString() : QString();
}

// isVisible is false until the control itself is on screen, so m_fixedRows is asked as well.
int EdMatrix::altoFila0() const
{
    return m_grd->horizontalHeader()->isVisible() || m_fixedRows > 0
               ? m_grd->horizontalHeader()->height()
               : m_grd->verticalHeader()->defaultSectionSize();
}

void EdMatrix::Setup(const QVariant &t, const QVariant &A)
{
    if (!esLista(A))
        return;
    // Held until the end, so that building the grid and choosing its first cell raise no Validar
    // and place no box.
    m_guardaSetup = true;
    m_fixedRows = 1;
    m_grd->horizontalHeader()->show();
    QFont negrita = font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);

    if (esLista(t)) {
        const QVariantList titulos = lista(t);
        m_fixedCols = 1;
        m_grd->setRowCount(int(titulos.size()));
        int masAncho = 0;
        for (int d = 0; d < titulos.size(); ++d) {
            auto *it = new QTableWidgetItem(titulos[d].toString());
            it->setFont(negrita);
            m_grd->setVerticalHeaderItem(d, it);
            masAncho = qMax(masAncho, fm.horizontalAdvance(it->text()));
        }
        m_grd->verticalHeader()->show();
        m_grd->verticalHeader()->setFixedWidth(8 + masAncho);
    } else {
        m_fixedCols = 0;
        m_grd->verticalHeader()->hide();
        // Without row titles nothing gives a row count, so existing rows stay and an empty grid
        // gets one.
        if (m_grd->rowCount() < 1)
            m_grd->setRowCount(1);
    }

    const QVariantList cols = lista(A);
    m_grd->setColumnCount(int(cols.size()));
    m_cols = QList<Columna>(cols.size());
    for (int i = 0; i < cols.size(); ++i) {
        // An entry that is not a list stands for a column with only a title.
        const QVariantList d = esLista(cols[i]) ? lista(cols[i]) : QVariantList{cols[i]};
        auto *titulo = new QTableWidgetItem(d.value(0).toString());
        titulo->setFont(negrita);
        m_grd->setHorizontalHeaderItem(i, titulo);
        bool ok = false;
        // ok can turn true only when d has a second entry, which makes the d[1] in the next test
        // valid. At 15 twips per pixel a width of 1500 becomes 100 pixels; without a readable
        // width the column keeps the one it has.
        const double twips = d.size() > 1 ? d[1].toDouble(&ok) : 0.0;
        if (ok && !d[1].isNull())
            m_grd->setColumnWidth(i, qRound(twips / twipsPixelX()));
        Columna &col = m_cols[i];
        col.tipo = d.size() > 2 ? d[2].toInt() : 8;
        // Types 2 and 5 go right and type 8 left. Any other type, such as 7, leaves alineada false
        // and its items with the table's own alignment.
        if (col.tipo == 8 || d.size() <= 2) {
            col.alineada = true;
            col.alineacion = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (col.tipo == 2 || col.tipo == 5) {
            col.alineada = true;
            col.alineacion = Qt::AlignRight | Qt::AlignVCenter;
        }
        col.formato = d.size() > 3 ? d[3].toString() : QString();
    }
    if (m_grd->rowCount() > 0 && m_grd->columnCount() > 0)
        m_grd->setCurrentCell(0, 0);
    m_guardaSetup = false;
}

void EdMatrix::setMatriz(const QVariant &M)
{
    if (!esLista(M))
        return;
    const QVariantList filas = lista(M);
    // The first entry alone decides between a list of rows and a plain list with one value per
    // row.
    const bool dosDim = !filas.isEmpty() && esLista(filas[0]);
    int nCols = 1;
    if (dosDim) {
        // The longest row sets the column count: {{1, 2}, {3}} gives two columns, and the second
        // cell of the second row is left untouched.
        nCols = 0;
        for (const QVariant &f : filas)
            nCols = qMax(nCols, int(lista(f).size()));
    }
    // Filling moves no edit along: the box is laid again at the end.
    const bool guarda = m_guardaSetup;
    m_guardaSetup = true;
    m_grd->setRowCount(int(filas.size()));
    m_grd->setColumnCount(nCols);
    // Values may have more columns than Setup described; the added ones are of type 8 without a
    // pattern, and m_cols[j] is valid for every j below.
    if (m_cols.size() < nCols)
        m_cols.resize(nCols);
    for (Columna &c : m_cols)
        c.masAncho = 0;
    m_hayAnchos = true;
    const QFontMetrics fm(font());
    for (int i = 0; i < filas.size(); ++i) {
        const QVariantList fila = dosDim ? lista(filas[i]) : QVariantList{filas[i]};
        for (int j = 0; j < nCols; ++j) {
            if (j >= fila.size())
                continue;
            bool ok = false;
            const QString texto = Pixoral::formatear(fila[j], m_cols[j].formato, &ok);
            if (!ok)
                continue;
            ponerCelda(m_fixedRows + i, m_fixedCols + j, texto);
            m_cols[j].masAncho = qMax(m_cols[j].masAncho, fm.horizontalAdvance(texto));
        }
    }
    // Typing in the old values is dropped here, before the guard is restored; otherwise the move
    // to the first cell would validate it against the new ones.
    m_editado = false;
    m_guardaSetup = guarda;
    if (m_grd->rowCount() > 0 && m_grd->columnCount() > 0) {
        // When the first cell is already current, the table signals no change and the box would go
        // on showing the old text, so it is laid by hand. Otherwise celdaCambiada does it.
        const bool cambia = m_grd->currentRow() != 0 || m_grd->currentColumn() != 0;
        m_grd->setCurrentCell(0, 0);
        if (!cambia && m_ultFila >= 0 && !m_guardaSetup)
            colocarCaja();
    }
}

QVariant EdMatrix::Matriz() const
{
    QVariantList filas;
    for (int r = m_fixedRows; r < Rows(); ++r) {
        QVariantList fila;
        for (int c = m_fixedCols; c < Cols(); ++c)
            fila << aceptado(r, c);
        // A grid without data columns gives an empty list, not a list of empty rows.
        if (!fila.isEmpty())
            filas << QVariant(fila);
    }
    return filas;
}

// Each column gets its widest text plus 8 pixels, and the control 23 more than the sum: a 50 pixel
// title column and two columns with 40 pixel texts give 50 + 48 + 48 + 23 = 169.
void EdMatrix::AutoWidth()
{
    if (!m_hayAnchos)
        return;
    int total = m_fixedCols ? m_grd->verticalHeader()->width() : 0;
    for (int j = 0; j < m_grd->columnCount(); ++j) {
        const int ancho = 8 + (j < m_cols.size() ? m_cols[j].masAncho : 0);
        m_grd->setColumnWidth(j, ancho);
        total += ancho;
    }
    resize(23 + total, height());
}

// Rounds the height down to whole rows plus 4 pixels: with rows of 30, a height of 100 gives 3
// rows and 94, and 94 gives 94 again. m_guardaTamano stops the inner resize from starting another
// round.
void EdMatrix::resizeEvent(QResizeEvent *)
{
    if (m_guardaTamano)
        return;
    const int alto = qMax(1, altoFila0());
    const int n = height() / alto;
    const int altoGrid = n * alto + 4;
    m_grd->setGeometry(0, 0, width(), altoGrid);
    m_guardaTamano = true;
    resize(width(), altoGrid);
    m_guardaTamano = false;
    if (m_ultFila >= 0)
        colocarCaja();
}

// When this runs the table may already be on the new cell, so the edit is validated against
// m_ultFila and m_ultCol, not Row() and Col(). A refusal moves the current cell back and leaves
// m_editado set, so the next attempt to leave asks again.
void EdMatrix::celdaCambiada()
{
    if (m_guardaSetup || m_colocando)
        return;
    if (m_editado) {
        bool ok = false;
        // The host gets the typed text in the column's pattern, or as typed when the pattern
        // cannot show it.
        QVariant v = Pixoral::formatear(m_tx->text(), columna(m_ultCol).formato, &ok);
        if (!ok)
            v = m_tx->text();
        bool cancel = false;
        emit Validar(m_ultFila, m_ultCol, v, cancel);
        if (cancel) {
            // Back to the edited cell. The box keeps the refused text for the
            // user to correct; the cell shows and keeps the accepted one.
            m_guardaSetup = true;
            m_grd->setCurrentCell(m_ultFila - m_fixedRows, m_ultCol - m_fixedCols);
            m_guardaSetup = false;
            if (QTableWidgetItem *it = m_grd->item(m_ultFila - m_fixedRows, m_ultCol - m_fixedCols))
                it->setText(it->data(kAceptado).toString());
            m_tx->selectAll();
            if (m_tx->isVisible())
                m_tx->setFocus();
            return;
        }
        if (esDato(m_ultFila, m_ultCol))
            ponerCelda(m_ultFila, m_ultCol, v.toString());
    }
    if (Row() < 0 || Col() < 0)
        return;
    colocarCaja();
    m_tx->selectAll();
    if (m_tx->isVisible())
        m_tx->setFocus();
}

// Lays the box one pixel inside the cell, so a 100 by 30 cell gets a 98 by 28 box, and hides it
// when the cell is scrolled out of view. The cell becomes the one that m_ultFila and m_ultCol
// name, with no edit pending.
void EdMatrix::colocarCaja()
{
    const int r = Row(), c = Col();
    if (r < 0 || c < 0)
        return;
    const QModelIndex ix = m_grd->model()->index(r - m_fixedRows, c - m_fixedCols);
    const QRect rc = m_grd->visualRect(ix);
    const QPoint p = m_grd->viewport()->mapTo(this, rc.topLeft());
    // setText below fires textChanged, which would mark the cell as edited without this flag.
    m_colocando = true;
    m_tx->setGeometry(p.x() + 1, p.y() + 1, rc.width() - 2, rc.height() - 2);
    m_tx->setVisible(m_grd->viewport()->rect().intersects(rc));
    m_tx->raise();
    m_tx->setText(TextMatrix(r, c));
    const int tipo = columna(c).tipo;
    m_tx->setAlignment((tipo == 2 || tipo == 4 || tipo == 5 ? Qt::AlignRight
                        : tipo == 7                         ? Qt::AlignHCenter
                                                            : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    m_colocando = false;
    m_ultFila = r;
    m_ultCol = c;
    m_editado = false;
}

void EdMatrix::textoCambiado()
{
    if (m_colocando || m_ultFila < 0)
        return;
    const int r = Row(), c = Col();
    // Only the shown text is written; the accepted one stays available for a refusal to restore.
    if (esDato(r, c))
        celdaCreada(r, c)->setText(m_tx->text());
    m_editado = true;
}

void EdMatrix::focoCambiado(QWidget *antes, QWidget *ahora)
{
    if (ahora == m_grd && m_flecha) {
        // The arrow the box handed over moves the grid one cell that way.
        const int k = m_flecha;
        // Cleared before the event is sent, so that teclaEnCaja, still waiting in setFocus, finds
        // 0 and does not send the arrow a second time.
        m_flecha = 0;
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(m_grd, &ev);
        return;
    }
    if (ahora == m_grd && antes != m_tx) {
        celdaCambiada(); // the control receives the focus
        return;
    }
    // No widget with focus means the application has lost it, which does not count as leaving the
    // cell. A move from the box to the grid is left to celdaCambiada, which runs if the current
    // cell changes.
    if (antes != m_tx || ahora == nullptr || ahora == m_grd || !m_editado)
        return;
    // The box lost the focus to something outside the grid: validate the
    // current cell as it stands.
    validarActual();
}

// Offers the cell's shown text, which textoCambiado keeps equal to the box. After a refusal the
// cell shows its accepted text again, while the box keeps the typed one selected for correction.
bool EdMatrix::validarActual()
{
    const int r = Row(), c = Col();
    QVariant v = TextMatrix(r, c);
    bool cancel = false;
    emit Validar(r, c, v, cancel);
    // Fetched after the signal: a handler that puts a smaller matrix would delete an item fetched
    // before it.
    QTableWidgetItem *it = esDato(r, c) ? celdaCreada(r, c) : nullptr;
    if (cancel) {
        if (it)
            it->setText(it->data(kAceptado).toString());
        m_tx->selectAll();
        if (m_tx->isVisible())
            m_tx->setFocus();
        else
            m_grd->setFocus();
        return false;
    }
    if (it)
        ponerCelda(r, c, v.toString());
    return true;
}

bool EdMatrix::AceptarEdicion()
{
    if (!m_editado || Row() < 0 || Col() < 0)
        return true;
    if (!validarActual())
        return false;
    // Without this, leaving the cell later would raise Validar again for the same text.
    m_editado = false;
    return true;
}

bool EdMatrix::eventFilter(QObject *o, QEvent *ev)
{
    if (o == m_tx && ev->type() == QEvent::KeyPress)
        return teclaEnCaja(static_cast<QKeyEvent *>(ev));
    return QWidget::eventFilter(o, ev);
}

void EdMatrix::irA(int r, int c)
{
    m_grd->setCurrentCell(r - m_fixedRows, c - m_fixedCols);
}

// Returning true keeps the key from the box. Left and Right leave the cell only at the end of the
// text they point to, Up and Down whenever a data row lies that way.
bool EdMatrix::teclaEnCaja(QKeyEvent *ev)
{
    const int k = ev->key();
    const int largo = int(m_tx->text().size());
    // With a selection its start counts, not the cursor: in a fully selected "12" it is 0, so Left
    // goes to the previous cell while Right stays in the box.
    const int selIni = m_tx->hasSelectedText() ? m_tx->selectionStart() : m_tx->cursorPosition();
    bool pasar = false;
    switch (k) {
    case Qt::Key_Left:
        pasar = Col() > m_fixedCols && selIni == 0;
        break;
    case Qt::Key_Right:
        pasar = Col() < Cols() - 1 && selIni >= largo;
        break;
    case Qt::Key_Up:
        pasar = Row() > m_fixedRows;
        break;
    case Qt::Key_Down:
        pasar = Row() < Rows() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return caracterEnCaja(QChar(13));
    default: {
        const QString t = ev->text();
        if (t.isEmpty() || t[0].unicode() == 0x7F)
            return false; // not a character: Delete, arrows, function keys
        return caracterEnCaja(t[0]);
    }
    }
    if (!pasar)
        return false;
    // Hand the arrow to the grid: it moves the current cell one step.
    m_flecha = k;
    // In an active window this call runs focoCambiado before it returns, and that sends the arrow
    // and clears m_flecha.
    m_grd->setFocus();
    if (m_flecha) {
        // No focus change came (the window is not active): send it now.
        m_flecha = 0;
        QKeyEvent flecha(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(m_grd, &flecha);
    }
    return true;
}

// Whether the character is refused (true) or goes on to the box (false).
bool EdMatrix::caracterEnCaja(QChar ch)
{
    const int tipo = columna(Col()).tipo;
    const bool numerica = tipo == 2 || tipo == 5;
    const QString texto = m_tx->text();
    const int selIni = m_tx->hasSelectedText() ? m_tx->selectionStart() : m_tx->cursorPosition();
    const int selLargo = int(m_tx->selectedText().size());
    // What remains once the key has replaced the selection. With "-5" fully selected it is empty,
    // so a new minus sign is accepted.
    const QString fuera = texto.left(selIni) + texto.mid(selIni + selLargo);
    const char16_t u = ch.unicode();

    if ((u >= '0' && u <= '9') || u == 8)
        return false;
    if (u == '-')
        return numerica && (selIni != 0 || fuera.contains(u'-'));
    if (u == ',' || u == '.') {
        if (tipo == 2)
            return true;
        if (tipo != 5)
            return false;
        // Both keys enter the system's separator: with a comma system, typing "." after "12" gives
        // "12,". It is inserted by hand, so the key is always refused, and a second separator is
        // dropped.
        const QChar sep = separadorDecimal();
        if (!fuera.contains(sep))
            m_tx->insert(QString(sep));
        return true;
    }
    // Enter goes right, then to the first data column of the next row; on the last cell the key is
    // left to the box.
    if (u == 13) {
        if (Col() < Cols() - 1)
            irA(Row(), Col() + 1);
        else if (Row() < Rows() - 1)
            irA(Row() + 1, m_fixedCols);
        else
            return false;
        return true;
    }
    return numerica;
}
