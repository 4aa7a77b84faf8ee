/*
 * Edits a macro, held as a list of task records in m_macro, together with its schedule in m_cron.
 * The caller hands both in before the dialog is first shown, since Cargar fills the controls once,
 * and collects them with EdicionOK. Selecting a row of ListaBat copies its record to the panel;
 * AplicarCambios copies the panel back, and DeshacerCambios reloads it. A disabled ListaBat is the
 * mark of an unapplied change, which Save_Click and Abandon_Click read to settle it before
 * closing.
 */
#include "Edimacr.h"

#include "Conversiones.h"
#include "Glob740Traducir.h"
#include "Literal.h"
#include "Macros.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

Edimacr::Edimacr(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Edimacr"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Fichas = Control<QTabWidget>(this, u"Fichas"_s);
    auto *que = new QWidget;
    que->setObjectName(u"PaginaQue"_s);
    auto *cuando = new QWidget;
    cuando->setObjectName(u"PaginaCuando"_s);
    Fichas->addTab(que, u"TXT3724"_s);
    Fichas->addTab(cuando, u"TXT3725"_s);
    CrearQue(que);
    CrearCuando(cuando);

    Save = Control<QPushButton>(this, u"Save"_s, u"TXT0012"_s);
    Abandon = Control<QPushButton>(this, u"Abandon"_s, u"TXT0013"_s);
    for (QPushButton *b : {Save, Abandon}) {
        // Neither button may answer Enter, so that Enter in a field does not close the dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Save);
    botones->addWidget(Abandon);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Fichas, 1);
    todo->addLayout(botones);

    connect(Save, &QPushButton::clicked, this, &Edimacr::Save_Click);
    connect(Abandon, &QPushButton::clicked, this, &Edimacr::Abandon_Click);
}

void Edimacr::CrearQue(QWidget *pagina)
{
    ListaBat = Control<QListWidget>(pagina, u"ListaBat"_s);
    // Task lines are read in columns: a fixed-pitch font.
    QFont fijo(u"Courier New"_s);
    // The hint and the fixed pitch guide the choice of another font where the named one is not
    // installed.
    fijo.setStyleHint(QFont::TypeWriter);
    fijo.setFixedPitch(true);
    ListaBat->setFont(fijo);
    ListaBat->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaBat->installEventFilter(this);
    insertlin = Control<QPushButton>(pagina, u"insertlin"_s, u"TXT3722"_s);
    deletelin = Control<QPushButton>(pagina, u"deletelin"_s, u"TXT3723"_s);
    for (QPushButton *b : {insertlin, deletelin})
        b->setAutoDefault(false);

    Label7 = Control<QLabel>(pagina, u"Label7"_s, u"TXT3701"_s);
    tipo = Control<QComboBox>(pagina, u"tipo"_s);
    Label7->setBuddy(tipo);
    Label8 = Control<QLabel>(pagina, u"Label8"_s, u"TXT3702"_s);
    clase = Control<QComboBox>(pagina, u"clase"_s);
    Label8->setBuddy(clase);
    Aplicar = Control<QPushButton>(pagina, u"Aplicar"_s, u"TXT3703"_s);
    Desapli = Control<QPushButton>(pagina, u"Desapli"_s, u"TXT0003"_s);
    for (QPushButton *b : {Aplicar, Desapli})
        b->setAutoDefault(false);
    // These two stay hidden until MarcarCambio reports a change.
    Aplicar->hide();
    Desapli->hide();

    Paneles = Control<QStackedWidget>(pagina, u"Paneles"_s);
    CrearPaneles();

    auto *lineas = new QHBoxLayout;
    lineas->addWidget(insertlin);
    lineas->addWidget(deletelin);
    lineas->addStretch(1);
    auto *selectores = new QHBoxLayout;
    selectores->addWidget(Label7);
    selectores->addWidget(tipo, 1);
    selectores->addWidget(Label8);
    selectores->addWidget(clase, 1);
    auto *aplicar = new QHBoxLayout;
    aplicar->addStretch(1);
    aplicar->addWidget(Aplicar);
    aplicar->addWidget(Desapli);
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(ListaBat, 1);
    l->addLayout(lineas);
    l->addLayout(selectores);
    l->addWidget(Paneles);
    l->addLayout(aplicar);

    // Rebuilding the list moves its current row; the flag keeps those moves from reloading the
    // panel with each step.
    connect(ListaBat, &QListWidget::currentRowChanged, this, [this] {
        if (!m_rellenando)
            ListaBat_Click();
    });
    connect(insertlin, &QPushButton::clicked, this, &Edimacr::InsertarLinea);
    connect(deletelin, &QPushButton::clicked, this, &Edimacr::BorrarLinea);
    connect(Aplicar, &QPushButton::clicked, this, &Edimacr::AplicarCambios);
    connect(Desapli, &QPushButton::clicked, this, &Edimacr::DeshacerCambios);
}

void Edimacr::setLaMacro(const QVariant &Macro)
{
    m_macro = Macro;
}

void Edimacr::setElCron(const QVariant &Cron)
{
    m_cron = Cron;
}

// Both values are handed back whether or not the user saved, so the caller must check the result.
// An immediate macro gives an invalid variant as its schedule; otherwise the grid is first read
// back into m_cron.
bool Edimacr::EdicionOK(QVariant &Macro, QVariant &Cron)
{
    Macro = m_macro;
    if (Inmediato->isChecked()) {
        Cron = QVariant();
    } else {
        ParrillaACron();
        Cron = m_cron;
    }
    return Aceptado;
}

void Edimacr::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. They and later shows must not load again, as that would overwrite the user's
    // changes.
    if (!m_cargado && !e->spontaneous())
        Cargar();
    QDialog::showEvent(e);
}

void Edimacr::Cargar()
{
    m_cargado = true;
    GLOB740::TraducirForm(this);
    Aceptado = false;

    tipo->clear();
    // Items follow the class numbers, so the class of an entry is its index plus ClaseTarea.
    for (int c = Macros::ClaseTarea; c <= Macros::ClaseNoper; ++c)
        tipo->addItem(LITERAL::VerboOrden(c));
    tipo->setCurrentIndex(-1);
    TpoP->clear();
    // Period types start at 1 and the entries at 0: type 3 is at index 2.
    for (int k = 1; k <= 5; ++k)
        TpoP->addItem(GESTTOT::NombreTipoPeriodo(k));
    TpoP->setCurrentIndex(-1);

    // Setting the controls below fires their change signals; while this is on, MarcarCambio and
    // descP_Change ignore them.
    Cargando = true;
    todos->setChecked(true);
    UnoSolo->setChecked(true);
    sustituyendo->setChecked(true);
    borrarFallos->setChecked(true);
    RellenarLista();
    CronAParrilla();
    // The row's signal is held back and the handler called once by hand, so the panel is loaded
    // even if row 0 was already current.
    m_rellenando = true;
    ListaBat->setCurrentRow(0);
    m_rellenando = false;
    ListaBat_Click();
    Cargando = false;
    Fichas->setCurrentIndex(0);
}

void Edimacr::changeEvent(QEvent *e)
{
    // Every activation opens on the task list.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_cargado) {
        Fichas->setCurrentIndex(0);
        EnfocarLista();
    }
    QDialog::changeEvent(e);
}

bool Edimacr::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListaBat && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Insert) {
            InsertarLinea();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            BorrarLinea();
            return true;
        }
    }
    // Entering one of these three boxes selects its text, and leaving it normalizes what was
    // typed. The event still goes on to the box, which needs it for its own focus handling.
    if (e->type() == QEvent::FocusIn && (o == destino || o == desde || o == hasta))
        Utiles::SelTexto(static_cast<QWidget *>(o));
    if (e->type() == QEvent::FocusOut && (o == destino || o == desde || o == hasta))
        Normalizar(static_cast<QLineEdit *>(o));
    return QDialog::eventFilter(o, e);
}

// ---- The task list ---------------------------------------------------------------

QVariantList Edimacr::Registros() const
{
    // Anything that is not a list, such as the invalid variant of a new macro, counts as having no
    // tasks.
    return m_macro.typeId() == QMetaType::QVariantList ? m_macro.toList() : QVariantList();
}

void Edimacr::EnfocarLista()
{
    if (isVisible() && ListaBat->isEnabled())
        ListaBat->setFocus();
}

void Edimacr::MarcarCambio()
{
    if (Cargando)
        return;
    // Locks the row that the panel belongs to and marks the change as pending until it is applied
    // or undone.
    ListaBat->setEnabled(false);
    Aplicar->show();
    Desapli->show();
}

void Edimacr::descP_Change()
{
    // A new description locks the list without offering Aplicar: Save
    // applies it, Abandon drops it.
    if (!Cargando)
        ListaBat->setEnabled(false);
}

void Edimacr::RellenarLista()
{
    QVariantList r = Registros();
    if (r.isEmpty() || !Macros::TextoTarea(r.last()).isEmpty()) {
        // New tasks are written into an empty last line.
        Utiles::AgregaElem(m_macro, QVariant(QVariantList(Macros::kElementosTarea)));
        r = Registros();
    }
    const int recordado = ListaBat->currentRow();
    m_rellenando = true;
    ListaBat->clear();
    for (const QVariant &t : std::as_const(r))
        ListaBat->addItem(Macros::TextoTarea(t));
    // The earlier row is restored, limited to the new length: row 4 in a list that now has 3 lines
    // becomes row 2. On the first filling there is none, and Cargar selects row 0.
    if (recordado >= 0)
        ListaBat->setCurrentRow(std::min(recordado, int(ListaBat->count()) - 1));
    m_rellenando = false;
    // The row change was silenced above, so the panel is brought up to date here.
    if (recordado >= 0)
        ListaBat_Click();
}

void Edimacr::AgregarLineaVacia()
{
    Utiles::AgregaElem(m_macro, QVariant(QVariantList(Macros::kElementosTarea)));
    RellenarLista();
}

void Edimacr::ListaBat_Click()
{
    const int i = ListaBat->currentRow();
    const QVariantList r = Registros();
    // With no valid row the panel receives an invalid variant instead of a record.
    TareaAPanel(i >= 0 && i < r.size() ? r[i] : QVariant());
}

bool Edimacr::AplicarCambios()
{
    const int i = ListaBat->currentRow();
    QVariantList r = Registros();
    if (i < 0 || i >= r.size()) {
        QApplication::beep();
        return false;
    }
    // The panel is written into the copy r; m_macro takes it over only after success, so a refused
    // panel leaves the macro as it was.
    if (!PanelATarea(r[i])) {
        QApplication::beep();
        return false;
    }
    m_macro = r;
    // The list has to be enabled before EnfocarLista, which does nothing on a disabled one.
    ListaBat->setEnabled(true);
    ListaBat->item(i)->setText(Macros::TextoTarea(r[i]));
    // The empty last line has just been filled, so a new one is added after it.
    if (!ListaBat->item(ListaBat->count() - 1)->text().isEmpty())
        AgregarLineaVacia();
    EnfocarLista();
    Aplicar->hide();
    Desapli->hide();
    return true;
}

void Edimacr::DeshacerCambios()
{
    // Reloads the panel from the stored record, which holds the values from before the change.
    ListaBat_Click();
    ListaBat->setEnabled(true);
    EnfocarLista();
    Aplicar->hide();
    Desapli->hide();
}

void Edimacr::InsertarLinea()
{
    const int i = ListaBat->currentRow();
    QVariantList r = Registros();
    // The last line is already the empty one: with 4 records, rows 0 to 2 accept an insertion and
    // row 3 does not.
    if (i < 0 || i >= r.size() - 1)
        return;
    r.insert(i, QVariant(QVariantList(Macros::kElementosTarea)));
    m_macro = r;
    RellenarLista();
}

void Edimacr::BorrarLinea()
{
    const int i = ListaBat->currentRow();
    QVariantList r = Registros();
    // One line has to remain, so a single record cannot be deleted.
    if (r.size() <= 1 || i < 0 || i >= r.size())
        return;
    r.removeAt(i);
    m_macro = r;
    RellenarLista();
}

void Edimacr::Save_Click()
{
    // A pending change is applied first; if the panel is refused, the dialog stays open.
    if (!ListaBat->isEnabled() && !AplicarCambios())
        return;
    Aceptado = true;
    QDialog::accept();
}

void Edimacr::Abandon_Click()
{
    if (!ListaBat->isEnabled())
        DeshacerCambios();
    Aceptado = false;
    // The base class is named explicitly, because the override of reject() calls this method and
    // would otherwise recurse without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they undo a pending change just as Abandon
// does.
void Edimacr::reject()
{
    Abandon_Click();
}
