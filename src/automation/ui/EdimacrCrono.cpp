// The macro editor's "&Cuándo" tab: immediate or delayed running, and the
// schedule grid with its time picker and weekday boxes. Each grid row is one
// schedule entry: the time "hh:nn:ss" and the seven day words, Monday
// first. The grid's header is its blank heading row; entry rows are the
// table's rows.

#include "Edimacr.h"

#include "ControlesMacro.h"
#include "Macros.h"
#include "Nombrados.h"
#include "Utiles.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The picker's display, the cells written from it and textoHora share this format; the literal
// time in InsLin_Click has to keep the same shape.
const QString kFormatoHora = u"HH:mm:ss"_s;

// Accepts a bare time or a full date and time, of which the day is dropped. Any other type leaves
// h invalid and gives an empty text.
QString textoHora(const QVariant &v)
{
    QTime h;
    if (v.typeId() == QMetaType::QTime)
        h = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        h = v.toDateTime().time();
    return h.isValid() ? h.toString(kFormatoHora) : QString();
}

// A table cell has no item until one is set, and clearContents deletes those there were, so the
// item is made on first write. The table then owns it. The flags leave out editing: a cell changes
// only through the picker and the day boxes.
void ponerCelda(QTableWidget *g, int fila, int col, const QString &texto)
{
    QTableWidgetItem *it = g->item(fila, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(fila, col, it);
    }
    it->setText(texto);
}

QString celda(const QTableWidget *g, int fila, int col)
{
    const QTableWidgetItem *it = g->item(fila, col);
    return it ? it->text() : QString();
}

// Compares with the word ponerCelda was given for true, so cells read back correctly whatever that
// word is. Other text counts as false.
bool esVerdad(const QString &palabra)
{
    return palabra == Utiles::BoolTexto(true);
}

} // namespace

void Edimacr::CrearCuando(QWidget *pagina)
{
    Inmediato = Control<QRadioButton>(pagina, u"Inmediato"_s, u"TXT3726"_s);
    Retardado = Control<QRadioButton>(pagina, u"Retardado"_s, u"TXT3727"_s);
    frmCro = Control<QFrame>(pagina, u"frmCro"_s);

    GrdCrono = Control<QTableWidget>(frmCro, u"GrdCrono"_s, 1, 8);
    GrdCrono->verticalHeader()->hide();
    // Without labels of its own the header would show the column numbers 1 to 8.
    GrdCrono->setHorizontalHeaderLabels(QStringList(8, QString()));
    GrdCrono->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdCrono->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdCrono->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdCrono->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdCrono->setColumnWidth(0, 72);
    for (int c = 1; c < 8; ++c)
        GrdCrono->setColumnWidth(c, 26);

    EdiHora = Control<QTimeEdit>(frmCro, u"EdiHora"_s);
    EdiHora->setDisplayFormat(kFormatoHora);
    auto *dias = new QGridLayout;
    ControlesMacro::CrearDias(frmCro, dias, 0, LbDia, dia);
    // clicked comes only from the user, so the setChecked calls in FilaAEditores do not write back
    // into the grid.
    for (QCheckBox *d : dia)
        connect(d, &QCheckBox::clicked, this, &Edimacr::EditoresAFila);
    InsLin = Control<QPushButton>(frmCro, u"InsLin"_s, u"TXT3722"_s);
    DelLin = Control<QPushButton>(frmCro, u"DelLin"_s, u"TXT3723"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the time
    // picker could then insert or delete a row.
    for (QPushButton *b : {InsLin, DelLin})
        b->setAutoDefault(false);

    auto *editores = new QHBoxLayout;
    editores->addWidget(EdiHora);
    editores->addLayout(dias);
    editores->addStretch(1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(InsLin);
    botones->addWidget(DelLin);
    botones->addStretch(1);
    auto *lc = new QVBoxLayout(frmCro);
    lc->addWidget(GrdCrono, 1);
    lc->addLayout(editores);
    lc->addLayout(botones);

    auto *modo = new QHBoxLayout;
    modo->addWidget(Inmediato);
    modo->addWidget(Retardado);
    modo->addStretch(1);
    auto *l = new QVBoxLayout(pagina);
    l->addLayout(modo);
    l->addWidget(frmCro, 1);

    connect(Inmediato, &QRadioButton::clicked, this, &Edimacr::ModoEjecucion);
    connect(Retardado, &QRadioButton::clicked, this, &Edimacr::ModoEjecucion);
    // Unlike clicked, timeChanged also fires when code sets the time; EditoresAFila relies on
    // Cargando to ignore that.
    connect(EdiHora, &QTimeEdit::timeChanged, this, &Edimacr::EditoresAFila);
    connect(GrdCrono, &QTableWidget::currentCellChanged, this, &Edimacr::FilaAEditores);
    connect(GrdCrono, &QTableWidget::itemSelectionChanged, this, &Edimacr::ReducirSeleccion);
    connect(InsLin, &QPushButton::clicked, this, &Edimacr::InsLin_Click);
    connect(DelLin, &QPushButton::clicked, this, &Edimacr::DelLin_Click);
}

int Edimacr::FilaActual() const
{
    // Without a current cell Qt gives -1. Row 0 can stand in for it because the grid is never left
    // with fewer than one row.
    const int r = GrdCrono->currentRow();
    return r >= 0 ? r : 0;
}

void Edimacr::ModoEjecucion()
{
    // Only hides the schedule; the rows stay as they are, so switching back to Retardado shows
    // them again.
    frmCro->setVisible(Retardado->isChecked());
}

void Edimacr::ReducirSeleccion()
{
    // A selection over several rows keeps only the row of the current cell.
    const QList<QTableWidgetSelectionRange> rangos = GrdCrono->selectedRanges();
    if (rangos.size() > 1 || (rangos.size() == 1 && rangos[0].rowCount() > 1)) {
        // The row is read before the selection is cleared. Signals are blocked because clearing
        // and selecting would raise itemSelectionChanged and enter this slot again.
        const int r = FilaActual();
        const QSignalBlocker b(GrdCrono);
        GrdCrono->clearSelection();
        GrdCrono->selectRow(r);
    }
}

void Edimacr::CronAParrilla()
{
    const QVariantList entradas =
        m_cron.typeId() == QMetaType::QVariantList ? m_cron.toList() : QVariantList();
    // The blocker lasts to the end of the method, so setCurrentCell does not reach FilaAEditores
    // and it is called by hand below.
    const QSignalBlocker b(GrdCrono);
    GrdCrono->clearContents();
    if (!entradas.isEmpty()) {
        GrdCrono->setRowCount(int(entradas.size()));
        for (int i = 0; i < entradas.size(); ++i) {
            const QVariantList e = entradas[i].toList();
            ponerCelda(GrdCrono, i, 0, e.isEmpty() ? QString() : textoHora(e[0]));
            // Days missing from a short entry become false: with three elements, columns 3 to 7
            // get the false word.
            for (int j = 1; j < 8; ++j)
                ponerCelda(GrdCrono, i, j, Utiles::BoolTexto(j < e.size() && e[j].toBool()));
        }
        Retardado->setChecked(true);
    } else {
        // One row with an empty time is the sign for "no entries" that ParrillaACron and
        // InsLin_Click test for.
        GrdCrono->setRowCount(1);
        for (int j = 0; j < 8; ++j)
            ponerCelda(GrdCrono, 0, j, QString());
        Inmediato->setChecked(true);
    }
    GrdCrono->setCurrentCell(0, 0);
    FilaAEditores();
    // setChecked emits no clicked, so the visibility has to be brought up to date here.
    ModoEjecucion();
}

void Edimacr::ParrillaACron()
{
    if (GrdCrono->rowCount() == 1 && celda(GrdCrono, 0, 0).isEmpty()) {
        m_cron = QVariant();
        return;
    }
    QVariant lista;
    for (int r = 0; r < GrdCrono->rowCount(); ++r) {
        // A row "08:30:00" with only Monday set gives eight elements: the time, true, and six
        // times false.
        QVariantList e{Macros::LeerFecha(celda(GrdCrono, r, 0))};
        for (int j = 1; j < 8; ++j)
            e.append(esVerdad(celda(GrdCrono, r, j)));
        Utiles::AgregaElem(lista, QVariant(e));
    }
    m_cron = lista;
}

void Edimacr::FilaAEditores()
{
    const bool antes = Cargando;
    // setTime fires timeChanged before the day boxes are loaded; unguarded, EditoresAFila would
    // write the previous row's days into this one. The earlier value is restored afterwards, so a
    // load already under way stays guarded.
    Cargando = true;
    const int r = FilaActual();
    const QDateTime h = Macros::LeerFecha(celda(GrdCrono, r, 0));
    EdiHora->setTime(h.isValid() ? h.time() : QTime(0, 0));
    for (int i = 0; i < 7; ++i)
        dia[std::size_t(i)]->setChecked(esVerdad(celda(GrdCrono, r, i + 1)));
    Cargando = antes;
}

// Writes the time and all seven days whichever editor changed. Ticking Monday on the blank row
// thus also stores the time shown, which turns it into a real entry.
void Edimacr::EditoresAFila()
{
    if (Cargando)
        return;
    const int r = FilaActual();
    ponerCelda(GrdCrono, r, 0, EdiHora->time().toString(kFormatoHora));
    for (int i = 0; i < 7; ++i)
        ponerCelda(GrdCrono, r, i + 1, Utiles::BoolTexto(dia[std::size_t(i)]->isChecked()));
}

void Edimacr::InsLin_Click()
{
    // The one empty row of a grid without entries is filled, not added to.
    if (!(GrdCrono->rowCount() == 1 && celda(GrdCrono, 0, 0).isEmpty()))
        GrdCrono->setRowCount(GrdCrono->rowCount() + 1);
    const int ultima = GrdCrono->rowCount() - 1;
    // The time must not stay empty, or a single new row would still count as no entry.
    ponerCelda(GrdCrono, ultima, 0, u"00:00:00"_s);
    for (int j = 1; j < 8; ++j)
        ponerCelda(GrdCrono, ultima, j, Utiles::BoolTexto(false));
    GrdCrono->setCurrentCell(ultima, 0);
    // Needed when the blank row was already current: setCurrentCell then changes nothing and sends
    // no signal.
    FilaAEditores();
}

void Edimacr::DelLin_Click()
{
    // The last row is blanked, not removed, which keeps row 0 present and marks the schedule as
    // empty.
    if (GrdCrono->rowCount() == 1) {
        for (int j = 0; j < 8; ++j)
            ponerCelda(GrdCrono, 0, j, QString());
    } else {
        GrdCrono->removeRow(FilaActual());
    }
    FilaAEditores();
}
