/*
 * Shows a MarchaMacro run and drives it. The timer and the buttons call the run, and its signals
 * come back to fill the task list, the trace list and the title and to set the timer. A close,
 * whether from the run's descargarse signal or the window frame, passes through closeEvent, where
 * the run can refuse it. The single instance is held in a QPointer, which becomes null when the
 * closed window is deleted, so the next Instancia call makes a new one.
 */
#include "Automat.h"

#include "Glob740Textos.h"
#include "Glob740Traducir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<Automat> Automat::s_instancia;

Automat *Automat::Instancia()
{
    if (!s_instancia)
        s_instancia = new Automat;
    return s_instancia;
}

Automat *Automat::Existente()
{
    return s_instancia;
}

Automat::Automat(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_marcha(new MarchaMacro(VentanasMarcha::Actuales(), this))
{
    setObjectName(QStringLiteral("Automat"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The control pointers have no value until this call, so it comes before the translation, the
    // panel's height and the connections that use them.
    crearControles();
    GLOB740::TraducirForm(this);
    // The size hint is used because the panel has not been laid out yet and its real height is not
    // known.
    m_marcha->setVentana(this, SSPanel1->sizeHint().height());

    connect(m_marcha, &MarchaMacro::tituloCambiado, this, &QWidget::setWindowTitle);
    connect(m_marcha, &MarchaMacro::visorCambiado, this, [this](const QStringList &l) {
        visor->clear();
        visor->addItems(l);
    });
    connect(m_marcha, &MarchaMacro::tareaMarcada, this, &Automat::MarcarLinea);
    connect(m_marcha, &MarchaMacro::lineaTraza, this, [this](const QString &l) {
        Problemas->addItem(l);
        Problemas->scrollToBottom();
    });
    connect(m_marcha, &MarchaMacro::relojCambiado, this, [this](bool activo, int ms) {
        timer->setInterval(ms);
        if (activo)
            timer->start();
        else
            timer->stop();
    });
    connect(m_marcha, &MarchaMacro::descargarse, this, &QWidget::close);
    connect(timer, &QTimer::timeout, m_marcha, &MarchaMacro::Avanzar);
    connect(run, &QToolButton::clicked, m_marcha, &MarchaMacro::Arrancar);
    connect(pause, &QToolButton::clicked, m_marcha, &MarchaMacro::Retener);
    connect(step, &QToolButton::clicked, m_marcha, &MarchaMacro::PasoAPaso);
    connect(Alto, &QToolButton::clicked, m_marcha, &MarchaMacro::Alto);
    connect(Salir, &QToolButton::clicked, m_marcha, &MarchaMacro::Salir);
    // A click on the list shows the current task again.
    connect(
        visor, &QListWidget::itemClicked, this, [this] { MarcarLinea(m_marcha->TareaActual()); });

    // Loaded with the timer running: its ticks do nothing until a start.
    timer->setInterval(MarchaMacro::Intervalo);
    timer->start();
    move(0, 0);
    setWindowState(Qt::WindowMaximized);
}

Automat::~Automat() = default;

void Automat::crearControles()
{
    setWindowTitle(QStringLiteral("TXT1200"));
    auto *raiz = new QVBoxLayout(this);

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    auto *botones = new QHBoxLayout(SSPanel1);
    // Each row holds a reference to a member pointer, so assigning d.boton in the loop below sets
    // run, pause and the others, although the table itself is const.
    const struct
    {
        QToolButton *&boton;
        const char *nombre;
        QStyle::StandardPixmap dibujo;
    } dibu[] = {
        {run, "run", QStyle::SP_MediaPlay},
        {pause, "pause", QStyle::SP_MediaPause},
        {step, "step", QStyle::SP_MediaSeekForward},
        {Alto, "Alto", QStyle::SP_MediaStop},
        {Salir, "Salir", QStyle::SP_DialogCloseButton},
    };
    for (const auto &d : dibu) {
        d.boton = new QToolButton(SSPanel1);
        d.boton->setObjectName(QString::fromLatin1(d.nombre));
        d.boton->setIcon(style()->standardIcon(d.dibujo));
        d.boton->setIconSize(QSize(32, 32));
        // A click on a button leaves the keyboard focus where it was.
        d.boton->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(d.boton);
    }
    botones->addStretch();
    raiz->addWidget(SSPanel1);

    visor = new QListWidget(this);
    visor->setObjectName(QStringLiteral("visor"));
    raiz->addWidget(visor, 1);

    Label1 = new QLabel(QStringLiteral("TXT1201"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    raiz->addWidget(Label1);

    // The trace list reaches the window's right edge.
    Problemas = new QListWidget(this);
    Problemas->setObjectName(QStringLiteral("Problemas"));
    raiz->addWidget(Problemas, 1);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));

    // This reaches only the widgets that exist now, nested ones included. A control added after
    // this loop needs its own filter, or Esc and Ctrl would be missed while it has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

bool Automat::PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso)
{
    return m_marcha->PROCESO(Tareas, Horario, Proceso);
}

void Automat::Mostrar(QWidget *Duenno)
{
    // The owner is remembered, not made the parent: the run must outlive an
    // owner that unloads (the main window when the scheduler takes over).
    VentanaDuena = Duenno;
    show();
    raise();
    activateWindow();
}

void Automat::MarcarLinea(int i)
{
    // An index outside the list takes the mark away: with 3 tasks, 2 marks the last row, while 3
    // or -1 leaves no current row.
    if (i >= 0 && i < visor->count()) {
        visor->setCurrentRow(i);
    } else {
        visor->clearSelection();
        visor->setCurrentRow(-1);
    }
}

bool Automat::Tecla(int Codigo)
{
    if (Codigo == Qt::Key_Escape) {
        m_marcha->Alto();
        return true;
    }
    if (Codigo == Qt::Key_Control) {
        m_marcha->TeclaCtrl();
        return true;
    }
    return false;
}

bool Automat::eventFilter(QObject *o, QEvent *e)
{
    // Returning true ends the event here, so a list with the focus never sees Esc or Ctrl. The
    // cast is valid only because the type is tested first.
    if (e->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent *>(e)->key()))
        return true;
    return QWidget::eventFilter(o, e);
}

void Automat::closeEvent(QCloseEvent *event)
{
    // An ignored close keeps the window and its run alive; an accepted one deletes both, since the
    // run is a child of the window.
    if (!m_marcha->PedirCierre()) {
        event->ignore();
        return;
    }
    event->accept();
    // The pointer is null when there was no owner or when the owner was destroyed during the run;
    // then no window is activated.
    if (VentanaDuena) {
        VentanaDuena->activateWindow();
        VentanaDuena->setFocus();
        VentanaDuena = nullptr;
    }
}
