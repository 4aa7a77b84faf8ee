/*
 * Edits a scale's three cassettes, each with a mode and an operation number, and the label formats
 * of its positions. cargar fills the controls from the device and guardar writes them back, with
 * aceptable checking the operation numbers. Formats are picked from a list laid over the current
 * grid row: abrirLista shows it, elegir copies the choice into the cell. Each change to the cells
 * must be followed by actualizarJuego, because the set shown and the formats on offer both depend
 * on all the cells.
 */
#include "EdiCass.h"

#include "Balanza.h"
#include "Conversiones.h"
#include "Glob740Textos.h"
#include "Utiles.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A mode's value is also its index in the combo box, and its text is number 10062 plus that value,
// so the entries must keep this order.
constexpr int kModos = 5; // entries of a mode list
constexpr int kMaxOperacion = 20;
constexpr int kFilasLista = 7; // entries the open choice list shows at once

// Text of row 0 in the choice list, which elegir turns into an empty cell.
QString ninguno()
{
    return GLOB740::CargaTexto(10528);
}

} // namespace

EdiCass::EdiCass(QWidget *parent)
    : DialogoDispositivo(QStringLiteral("TXT3948"), QStringLiteral("Cancel"), parent)
{
    setObjectName(QStringLiteral("EdiCass"));

    // The three cassettes: a mode list and an operation box each; those of
    // cassettes 2 and 3 share a frame, hidden on models with one cassette.
    auto *cassettes = new QGridLayout;
    cassettes->addWidget(new QLabel(QStringLiteral("TXT3930"), this), 0, 0);
    cassettes->addWidget(new QLabel(QStringLiteral("TXT3924"), this), 0, 1);
    cassettes->addWidget(new QLabel(QStringLiteral("TXT3925"), this), 0, 2);
    DosYTres = new QFrame(this);
    DosYTres->setObjectName(QStringLiteral("DosYTres"));
    auto *dosYTres = new QGridLayout(DosYTres);
    dosYTres->setContentsMargins(0, 0, 0, 0);
    const auto digitos = QRegularExpression(QStringLiteral("[0-9]*"));
    for (int i = 0; i < 3; ++i) {
        // Cassettes 2 and 3 are children of the frame, so hiding it hides both rows at once.
        QWidget *padre = i == 0 ? static_cast<QWidget *>(this) : DosYTres;
        Modali[std::size_t(i)] = new QComboBox(padre);
        Modali[std::size_t(i)]->setObjectName(QStringLiteral("Modali_%1").arg(i));
        for (int m = 0; m < kModos; ++m)
            Modali[std::size_t(i)]->addItem(GLOB740::CargaTexto(10062 + m));
        Modali[std::size_t(i)]->setCurrentIndex(0);
        QLineEdit *ope = OpeMod[std::size_t(i)] = new QLineEdit(padre);
        ope->setObjectName(QStringLiteral("OpeMod_%1").arg(i));
        ope->setMaxLength(3);
        // Three digits still allow up to 999; the range is checked when the box loses the focus
        // and again in aceptable.
        ope->setValidator(new QRegularExpressionValidator(digitos, ope));
        ope->installEventFilter(this);
        auto *numero = new QLabel(Utiles::IntTexto(i + 1), padre);
        if (i == 0) {
            cassettes->addWidget(numero, 1, 0);
            cassettes->addWidget(Modali[0], 1, 1);
            cassettes->addWidget(ope, 1, 2);
        } else {
            dosYTres->addWidget(numero, i - 1, 0);
            dosYTres->addWidget(Modali[std::size_t(i)], i - 1, 1);
            dosYTres->addWidget(ope, i - 1, 2);
        }
    }
    cassettes->addWidget(DosYTres, 2, 0, 1, 3);
    cassettes->setColumnStretch(1, 1);

    // The formats of positions 11 to 20, chosen from the list laid over the
    // current row.
    auto *lbFormatos = new QLabel(QStringLiteral("TXT3926"), this);
    GridEtq = new QTableWidget(Filas, 2, this);
    GridEtq->setObjectName(QStringLiteral("GridEtq"));
    GridEtq->horizontalHeader()->hide();
    GridEtq->verticalHeader()->hide();
    GridEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEtq->setSelectionMode(QAbstractItemView::SingleSelection);
    GridEtq->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridEtq->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridEtq->horizontalHeader()->setStretchLastSection(true);
    GridEtq->setColumnWidth(0, 40);
    for (int r = 0; r < Filas; ++r) {
        auto *pos = new QTableWidgetItem(Utiles::PadCeros(Balanza::PrimerFormato + r, 2));
        pos->setFlags(Qt::ItemIsEnabled); // the fixed column
        GridEtq->setItem(r, 0, pos);
        GridEtq->setItem(r, 1, new QTableWidgetItem);
    }
    // With both scroll bars off the grid has to be tall enough for all its rows, plus 3 pixels for
    // the border.
    GridEtq->setFixedHeight(Filas * GridEtq->rowHeight(0) + 3);
    // Set before currentCellChanged is connected: the slot hides ListaEtq, which does not exist
    // until further down.
    GridEtq->setCurrentCell(0, 1);
    GridEtq->installEventFilter(this);
    lbFormatos->setBuddy(GridEtq);
    connect(GridEtq, &QTableWidget::cellDoubleClicked, this, &EdiCass::abrirLista);
    connect(GridEtq, &QTableWidget::currentCellChanged, this, &EdiCass::cerrarLista);

    ListaEtq = new QListWidget(this);
    ListaEtq->setObjectName(QStringLiteral("ListaEtq"));
    ListaEtq->hide();
    ListaEtq->installEventFilter(this);
    // A click chooses once the list has finished handling the mouse, since
    // choosing rebuilds the list.
    connect(ListaEtq, &QListWidget::clicked, this, [this](const QModelIndex &i) {
        // Only the row number is kept for the delayed call, since the model index may no longer be
        // valid by then.
        const int fila = i.row();
        QTimer::singleShot(0, this, [this, fila] { elegir(fila); });
    });

    auto *lbJuego = new QLabel(QStringLiteral("TXT3927"), this);
    lbJue = new QLabel(this);
    lbJue->setObjectName(QStringLiteral("lbJue"));
    lbJue->setFrameShape(QFrame::StyledPanel);
    auto *juego = new QHBoxLayout;
    juego->addWidget(lbJuego);
    juego->addWidget(lbJue, 1);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Guardar);
    botones->addWidget(ATodas);
    botones->addWidget(Cancel);

    auto *v = new QVBoxLayout(this);
    v->addLayout(cassettes);
    v->addWidget(lbFormatos);
    v->addWidget(GridEtq);
    v->addLayout(juego);
    v->addLayout(botones);

    traducir();
    // Read once for the window's lifetime; the set in use and the choices are worked out from this
    // copy.
    m_formatos = FormatosEtiqueta::Leer();
}

bool EdiCass::admite(const Dispositivo &d) const
{
    return dynamic_cast<const Balanza *>(&d) != nullptr;
}

QStringList EdiCass::celdas() const
{
    QStringList c;
    for (int r = 0; r < Filas; ++r)
        c << GridEtq->item(r, 1)->text();
    return c;
}

// Refills the list as well, so any text needed from a list entry must be taken before this call.
void EdiCass::actualizarJuego()
{
    lbJue->setText(FormatosEtiqueta::JuegoEnUso(celdas(), m_formatos));
    rellenarLista();
}

void EdiCass::rellenarLista()
{
    ListaEtq->clear();
    ListaEtq->addItem(ninguno());
    ListaEtq->addItems(FormatosEtiqueta::Elegibles(celdas(), m_formatos));
}

// Lays the list over the current row with the cell's present format selected. While m_ocupado is
// set, elegir refuses to act.
void EdiCass::abrirLista()
{
    m_ocupado = true;
    const int r = qMax(GridEtq->currentRow(), 0);
    const QString actual = GridEtq->item(r, 1)->text();
    // Row 0, the entry for none, stays selected if the cell is empty or its format is not among
    // the choices.
    int fila = 0;
    for (int i = 1; i < ListaEtq->count() && !actual.isEmpty(); ++i)
        if (ListaEtq->item(i)->text() == actual)
            fila = i;
    ListaEtq->setCurrentRow(fila);
    const int marco = GridEtq->frameWidth();
    // Cell positions count from the grid's viewport, which lies inside its frame, so the frame
    // width is added before converting to window coordinates.
    const QPoint esquina = GridEtq->mapTo(this,
                                          QPoint(GridEtq->columnViewportPosition(1) + marco,
                                                 GridEtq->rowViewportPosition(r) + marco));
    ListaEtq->setGeometry(esquina.x(),
                          esquina.y(),
                          GridEtq->columnWidth(1),
                          kFilasLista * ListaEtq->sizeHintForRow(0) + 2 * ListaEtq->frameWidth());
    ListaEtq->show();
    ListaEtq->raise();
    ListaEtq->setFocus();
    m_ocupado = false;
}

// The visibility test drops a delayed click that arrives after the list has closed, such as the
// second one of a double click. A grid without a current row counts as row 0.
void EdiCass::elegir(int fila)
{
    if (m_ocupado || !ListaEtq->isVisible() || fila < 0 || fila >= ListaEtq->count())
        return;
    const int r = qMax(GridEtq->currentRow(), 0);
    GridEtq->item(r, 1)->setText(fila == 0 ? QString() : ListaEtq->item(fila)->text());
    ListaEtq->hide();
    actualizarJuego();
    GridEtq->setFocus();
}

// The list covers the row it was opened for, so moving to another cell closes it.
void EdiCass::cerrarLista()
{
    ListaEtq->hide();
}

// The limits themselves are valid: 0 and 20 pass, 21 does not. A negative number cannot be typed,
// but cargar's setText bypasses the validator.
bool EdiCass::operacionFuera(QLineEdit *caja) const
{
    const double v = Conversiones::Val(caja->text());
    return v > kMaxOperacion || v < 0;
}

// Return or Enter opens the list from the grid and chooses from within it, and Escape closes it
// without a change. Returning true ends the key's handling there.
bool EdiCass::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (o == ListaEtq) {
            if (intro) {
                elegir(ListaEtq->currentRow());
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                ListaEtq->hide();
                GridEtq->setFocus();
                return true;
            }
        } else if (o == GridEtq) {
            if (intro) {
                abrirLista();
                return true;
            }
            if (tecla == Qt::Key_Delete) {
                // Has the same effect as choosing the entry for none.
                GridEtq->item(qMax(GridEtq->currentRow(), 0), 1)->setText(QString());
                actualizarJuego();
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        // While this event is handled the focus is still on its way to another widget, so it is
        // brought back only after control returns to the event loop. The box is the timer's
        // context, so nothing runs if it has been destroyed meanwhile.
        for (QLineEdit *caja : OpeMod)
            if (o == caja && operacionFuera(caja))
                QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
    }
    return DialogoDispositivo::eventFilter(o, e);
}

void EdiCass::cargar(Dispositivo &d)
{
    // The cast is unchecked and relies on the device being one that admite accepts.
    const auto &b = static_cast<const Balanza &>(d);
    const qint32 t = b.tipo();
    // Only these types show cassettes 2 and 3. Their controls are filled in below even when
    // hidden, and guardar writes them too.
    DosYTres->setVisible(t == 1 || t == 2 || t == 6 || t == 8);
    for (int i = 0; i < 3; ++i) {
        const qint16 modo = b.CassModo(i + 1);
        // A mode outside the list is remembered here: 7, for example, leaves the combo box without
        // a selection, and guardar writes 7 back unless the user picks an entry.
        m_modoLeido[std::size_t(i)] = modo;
        Modali[std::size_t(i)]->setCurrentIndex(modo >= 0 && modo < kModos ? modo : -1);
        OpeMod[std::size_t(i)]->setText(Utiles::IntTexto(b.CassOper(i + 1)));
    }
    for (int r = 0; r < Filas; ++r)
        GridEtq->item(r, 1)->setText(b.Formato(Balanza::PrimerFormato + r));
    actualizarJuego();
}

// Stops at the first operation number out of range and puts the focus there, so the user lands on
// the box to correct.
bool EdiCass::aceptable()
{
    for (QLineEdit *caja : OpeMod)
        if (operacionFuera(caja)) {
            caja->setFocus();
            return false;
        }
    return true;
}

void EdiCass::guardar(Dispositivo &d) const
{
    auto *b = dynamic_cast<Balanza *>(&d);
    if (!b)
        return; // a cash register in a mixed collection has no cassettes
    for (int i = 0; i < 3; ++i) {
        const int modo = Modali[std::size_t(i)]->currentIndex();
        // Index -1 means that nothing was picked for a mode the list does not offer, so the value
        // read by cargar is kept.
        b->setCassModo(i + 1, modo >= 0 ? qint16(modo) : m_modoLeido[std::size_t(i)]);
        b->setCassOper(i + 1,
                       Conversiones::CInt(Conversiones::Val(OpeMod[std::size_t(i)]->text())));
    }
    for (int r = 0; r < Filas; ++r)
        b->setFormato(Balanza::PrimerFormato + r, GridEtq->item(r, 1)->text());
}
