/*
 * Lets the user pick an .EXP file and import its totals without blocking the window. The work and
 * its state belong to ImportacionTotales; this dialog passes it the user's commands and gives it
 * short turns from the timer Dispa. Every path ends in refrescar, which redraws the controls from
 * that state and decides whether the timer keeps going. State 0 is the idle one: only then can a
 * file be chosen or Escape close the window.
 */
#include "ImpTot.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Traducir.h"
#include "ImportacionTotales.h"
#include "Literal.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Utiles.h"
#include "VerTot.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds between one slice of work and the next, left free for the window's events.
constexpr int kIntervalo = 10;
// Lines are read for this long in each tick, so that Alto and Escape are
// still heard between ticks.
constexpr int kTrabajoPorTick = 8;

QToolButton *boton(QWidget *padre, const QString &nombre, QStyle::StandardPixmap icono, int ayuda)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setIconSize(QSize(28, 28));
    // Builds the caption code from the number, with four digits: 11 gives TXT0011.
    b->setToolTip(u"TXT"_s + Utiles::PadCeros(ayuda, 4));
    return b;
}

} // namespace

ImpTot::ImpTot(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ImpTot"_s);
    setWindowTitle(u"TXT5600"_s);
    setModal(true);
    Trabajo = new ImportacionTotales(this);

    // Folders only: there are no drives here.
    ModeloDirs = new QFileSystemModel(this);
    // Files are kept out of the tree because ListaFi shows those of the chosen folder.
    ModeloDirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    ModeloDirs->setRootPath(QDir::rootPath());
    Dirs = Nombrados::Control<QTreeView>(this, u"Dirs"_s);
    Dirs->setModel(ModeloDirs);
    // Leaves only the name column; the others hold size, type and date.
    for (int c = 1; c < ModeloDirs->columnCount(); ++c)
        Dirs->hideColumn(c);
    Dirs->header()->hide();
    ListaFi = Nombrados::Control<QListWidget>(this, u"ListaFi"_s);
    ListaFi->installEventFilter(this);
    mensaje = Nombrados::Control<QLabel>(this, u"mensaje"_s);
    LbTipo = Nombrados::Control<QLabel>(this, u"LbTipo"_s);
    lbFecha = Nombrados::Control<QLabel>(this, u"lbFecha"_s);
    lbCom = Nombrados::Control<QLabel>(this, u"lbCom"_s);
    Conta = Nombrados::Control<QLabel>(this, u"Conta"_s);
    TskDesc = Nombrados::Control<QLabel>(this, u"TskDesc"_s);
    CodAct = Nombrados::Control<QLabel>(this, u"CodAct"_s);
    Panel = Nombrados::Control<QGroupBox>(this, u"Panel"_s, u"TXT5602"_s);
    BorrPrevio = Nombrados::Control<QRadioButton>(Panel, u"BorrPrevio"_s, u"TXT5603"_s);
    Acumular = Nombrados::Control<QRadioButton>(Panel, u"Acumular"_s, u"TXT5604"_s);
    BorrPrevio->setChecked(true);
    Haz = boton(this, u"Haz"_s, QStyle::SP_MediaPlay, 5610);
    hazTodos = boton(this, u"hazTodos"_s, QStyle::SP_MediaSeekForward, 5610);
    Alto = boton(this, u"Alto"_s, QStyle::SP_MediaStop, 5611);
    Salida = boton(this, u"Salida"_s, QStyle::SP_DialogCloseButton, 11);
    Dispa = new QTimer(this);
    Dispa->setObjectName(u"Dispa"_s);
    Dispa->setInterval(kIntervalo);

    auto *listas = new QHBoxLayout;
    listas->addWidget(Dirs, 1);
    listas->addWidget(ListaFi, 1);
    auto *opciones = new QVBoxLayout(Panel);
    opciones->addWidget(BorrPrevio);
    opciones->addWidget(Acumular);
    auto *datos = new QFormLayout;
    datos->addRow(new QLabel(u"TXT5601"_s, this), LbTipo);
    datos->addRow(QString(), lbFecha);
    datos->addRow(QString(), lbCom);
    datos->addRow(new QLabel(u"TXT5605"_s, this), Conta);
    datos->addRow(QString(), TskDesc);
    datos->addRow(new QLabel(u"TXT5606"_s, this), CodAct);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Haz);
    botones->addWidget(hazTodos);
    botones->addWidget(Alto);
    botones->addStretch();
    botones->addWidget(Salida);
    auto *l = new QVBoxLayout(this);
    l->addLayout(listas);
    l->addWidget(mensaje);
    l->addLayout(datos);
    l->addWidget(Panel);
    l->addLayout(botones);

    connect(Dispa, &QTimer::timeout, this, &ImpTot::Tick);
    connect(Trabajo, &ImportacionTotales::Cambio, this, &ImpTot::refrescar);
    // Setting a model gives the view a new selection model, so this connection has to come after
    // setModel. Following the current index covers both mouse and keyboard.
    connect(Dirs->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            [this](const QModelIndex &i) { setCarpeta(ModeloDirs->filePath(i)); });
    connect(ListaFi, &QListWidget::itemDoubleClicked, this, &ImpTot::ListaFi_DblClick);
    // The two buttons exclude each other, so choosing Acumular also toggles this one and a single
    // connection is enough.
    connect(BorrPrevio, &QRadioButton::toggled, this, [this](bool b) { Trabajo->BorrPrevio = b; });
    connect(Haz, &QToolButton::clicked, this, [this] { orden(&ImportacionTotales::Haz); });
    connect(
        hazTodos, &QToolButton::clicked, this, [this] { orden(&ImportacionTotales::hazTodos); });
    connect(Alto, &QToolButton::clicked, this, [this] { orden(&ImportacionTotales::Alto); });
    connect(Salida, &QToolButton::clicked, this, &QDialog::close);
    GLOB740::TraducirForm(this);
    // Called directly because the tree may not find the folder, and then setCurrentIndex would
    // change nothing and list nothing. When it does find it, the same folder is simply listed
    // again.
    setCarpeta(GLOB740::DirTrabajo);
    Dirs->setCurrentIndex(ModeloDirs->index(m_carpeta));
    refrescar();
}

ImpTot::~ImpTot()
{
    // Trabajo is a child and outlives this body, so the signals are cut first: a Cambio sent
    // during Cerrar must not run refrescar on a window being destroyed.
    disconnect(Trabajo, nullptr, this, nullptr);
    Trabajo->Cerrar();
}

void ImpTot::Registrar()
{
    // Hands the period browser a function that opens this window. The dialog lives on the stack:
    // exec blocks until it closes, and its destructor then closes the work.
    VerTot::RegistrarImportacion([](VerTot *duenno) {
        ImpTot w(duenno);
        w.exec();
    });
}

void ImpTot::setCarpeta(const QString &Carpeta)
{
    m_carpeta = Carpeta;
    ListaFi->clear();
    // QDir matches name filters without regard to case unless told otherwise, so names ending in
    // .exp are listed too.
    ListaFi->addItems(QDir(Carpeta).entryList({u"*.EXP"_s}, QDir::Files, QDir::Name));
    // Selecting the first file lets Enter open it at once.
    if (ListaFi->count() > 0)
        ListaFi->setCurrentRow(0);
}

void ImpTot::ListaFi_DblClick()
{
    // Also guards the call from the event filter: a file can't be opened while another is being
    // handled.
    if (Trabajo->Estado() != 0)
        return;
    QListWidgetItem *item = ListaFi->currentItem();
    Trabajo->AbrirFichero(item ? QDir(m_carpeta).filePath(item->text()) : QString());
    refrescar();
}

void ImpTot::Tick()
{
    // The timer repeats by itself, so it is stopped here and started again by refrescar only if
    // the work is still running after this slice.
    Dispa->stop();
    Trabajo->Tick(kTrabajoPorTick);
    refrescar();
}

// Takes the command as a pointer to a member of ImportacionTotales, so that Haz, hazTodos and Alto
// share the same steps before and after.
void ImpTot::orden(void (ImportacionTotales::*accion)())
{
    // Copied before each command because the initial check was made before the toggled signal was
    // connected, so Trabajo has not heard of it.
    Trabajo->BorrPrevio = BorrPrevio->isChecked();
    (Trabajo->*accion)();
    refrescar();
}

// Derives every control from Trabajo's present state, so it can be called at any time and as often
// as needed. It runs on each Cambio, after each command and after each tick.
void ImpTot::refrescar()
{
    const int estado = Trabajo->Estado();
    mensaje->setText(Trabajo->Mensaje());
    const bool hayPeriodo = Trabajo->TipoPeriodo() > 0;
    const int tipo = Trabajo->TipoPeriodo();
    LbTipo->setText(hayPeriodo ? GESTTOT::NombreTipoPeriodo(tipo) : QString());
    QString fecha;
    if (hayPeriodo) {
        const QString formato = GESTTOT::FormatoTipoPeriodo(tipo);
        fecha = Conversiones::Format(Trabajo->Desde(), formato);
        // Kind 5 has an end date of its own, so both dates are shown; for the other kinds the
        // start is enough.
        if (tipo == 5)
            fecha += u"  "_s + Conversiones::Format(Trabajo->Hasta(), formato);
    }
    lbFecha->setText(fecha);
    lbCom->setText(Trabajo->Descripcion());
    // Replacing or accumulating is only a question when the period already exists.
    Panel->setVisible(hayPeriodo && Trabajo->Existe());
    Conta->setText(estado == 0 ? QString() : QString::number(Trabajo->Lineas()));
    TskDesc->setText(Trabajo->TipoActual() ? LITERAL::NombreCortoTarea(Trabajo->TipoActual())
                                           : QString());
    CodAct->setText(Trabajo->CodigoActual());
    Dirs->setEnabled(estado == 0);
    ListaFi->setEnabled(estado == 0);
    // Disabling the list took the focus away from it, so it is given back on the return to state
    // 0. This must follow setEnabled, since a disabled widget can't take the focus, and precede
    // the update of m_estadoAntes.
    if (estado == 0 && m_estadoAntes != 0 && isVisible())
        ListaFi->setFocus();
    m_estadoAntes = estado;
    if (Trabajo->Corriendo()) {
        // Starting an active timer would begin its interval again, and frequent refreshes could
        // keep putting the next tick off.
        if (!Dispa->isActive())
            Dispa->start();
    } else {
        Dispa->stop();
    }
}

void ImpTot::reject()
{
    // During an import Escape means stop: it sends Alto and leaves the window open, so closing
    // takes another Escape once the state is 0.
    if (Trabajo->Estado() != 0) {
        orden(&ImportacionTotales::Alto);
        return;
    }
    QDialog::reject();
}

void ImpTot::closeEvent(QCloseEvent *event)
{
    Dispa->stop();
    // Must come before the base call: for a visible dialog QDialog::closeEvent calls reject, which
    // here refuses to close while the state is not 0.
    Trabajo->Cerrar();
    QDialog::closeEvent(event);
}

bool ImpTot::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the file list chooses the file, as a double click does.
    if (objeto == ListaFi && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && Trabajo->Estado() == 0) {
            ListaFi_DblClick();
            // Consuming the key keeps the dialog from handling the same Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void ImpTot::changeEvent(QEvent *evento)
{
    // This event arrives both on gaining and on losing activation; only the first should move the
    // focus to the files.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        ListaFi->setFocus();
    QDialog::changeEvent(evento);
}
