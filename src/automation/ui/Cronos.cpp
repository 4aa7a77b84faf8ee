/*
 * Shows a running schedule and drives it from a timer. ActivarCron loads a file into m_programa
 * and switches the window on; from then on each timeout refreshes the clock, passes the tick to
 * the program and moves the pointer. The program answers through signals: cambiado redraws the
 * grid, minimizar and restaurar change the window's state. Macros start through the launcher set
 * in the constructor, and their results come back through the callback held by MarchaMacro.
 * Closing deletes the single instance, so a later Instancia call builds a fresh one.
 */
#include "Cronos.h"

#include "Automat.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Reloj.h"
#include "TrazaMacro.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "VeoLog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so neither accessor can return a
// pointer to a deleted window.
QPointer<Cronos> Cronos::s_instancia;

namespace {
constexpr int kColumnas = 12;
// Minimum widths in grid order: state, time, seven days, macro name, good runs, failed runs.
const int kAnchos[kColumnas] = {32, 50, 16, 16, 16, 16, 16, 16, 16, 80, 24, 24};
} // namespace

Cronos *Cronos::Instancia()
{
    if (!s_instancia)
        s_instancia = new Cronos;
    return s_instancia;
}

Cronos *Cronos::Existente()
{
    return s_instancia;
}

Cronos::Cronos(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_programa(new ProgramaCron(this))
{
    setObjectName(QStringLiteral("Cronos"));
    // Closing the window destroys it, which also empties s_instancia.
    setAttribute(Qt::WA_DeleteOnClose);
    crearControles();
    GLOB740::TraducirForm(this);

    m_programa->setLanzador(
        [](const QVariant &Tareas, const QString &Horario, const QString &Nombre) {
            // The result tells the program whether the run was taken on. The runner's window is
            // shown only after PROCESO has accepted the tasks.
            Automat *a = Automat::Instancia();
            if (!a->PROCESO(Tareas, Horario, Nombre))
                return false;
            a->Mostrar(nullptr);
            return true;
        });
    connect(m_programa, &ProgramaCron::minimizar, this, &QWidget::showMinimized);
    connect(m_programa, &ProgramaCron::restaurar, this, &QWidget::showNormal);
    connect(m_programa, &ProgramaCron::cambiado, this, &Cronos::RefrescarGrid);
    connect(timer, &QTimer::timeout, this, &Cronos::Tick);
    connect(activo, &QCheckBox::clicked, this, &Cronos::activo_Click);
    connect(ver, &QPushButton::clicked, this, &Cronos::ver_Click);
    connect(mini, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(Salida, &QPushButton::clicked, this, &QWidget::close);
    // The runner reports the end of the scheduler's runs here.
    MarchaMacro::setFinDeMacro([](int r) {
        // Existente is used rather than Instancia, so a run that ends after the window has closed
        // does not create a new one.
        if (Cronos *c = Cronos::Existente())
            c->FinDeMacro(r);
    });

    // The size has to be settled first, because the position below is worked out from width() and
    // height() to leave a margin at the bottom right.
    adjustSize();
    if (const QScreen *s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.right() - width() - 32, r.bottom() - height() - 64);
    }
    // Remembers the pointer's resting height, to which MoverPuntero returns it when there is no
    // next line.
    m_topPunt = punt->y();
    timer->start();
}

Cronos::~Cronos()
{
    // Takes back the callback set in the constructor, so the runner no longer reports to a window
    // that is gone.
    MarchaMacro::setFinDeMacro({});
}

void Cronos::crearControles()
{
    setWindowTitle(QStringLiteral("TXT3100"));
    auto *raiz = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *arriba = new QHBoxLayout(Panel1);
    lblNom = new QLabel(Panel1);
    lblNom->setObjectName(QStringLiteral("lblNom"));
    reloj = new QLabel(Panel1);
    reloj->setObjectName(QStringLiteral("reloj"));
    arriba->addWidget(lblNom, 1);
    arriba->addWidget(reloj);
    raiz->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *medio = new QHBoxLayout(Panel2);
    medio->setContentsMargins(0, 0, 0, 0);
    // The pointer stands beside the grid, moved by hand to the next line.
    auto *carril = new QWidget(Panel2);
    carril->setFixedWidth(18);
    punt = new QLabel(carril);
    punt->setObjectName(QStringLiteral("punt"));
    QPixmap flecha(16, 16);
    flecha.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&flecha);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(2, 2), QPoint(14, 8), QPoint(2, 14)}));
    }
    punt->setPixmap(flecha);
    punt->resize(16, 16);
    medio->addWidget(carril);
    Grid = new QTableWidget(1, kColumnas, Panel2);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The headings must add up to kColumnas: 2 here, 7 from the loop (3104 to 3110) and 3 after it
    // make 12.
    QStringList cabeceras{QString(), GLOB740::CargaTexto(10706)};
    for (int t = 3104; t <= 3110; ++t)
        cabeceras << GLOB740::CargaTexto(t);
    cabeceras << GLOB740::CargaTexto(10707) << QStringLiteral("OK") << QStringLiteral("KO");
    Grid->setHorizontalHeaderLabels(cabeceras);
    // The time shows whole in the grid's font; the laid-out widths are minimums.
    for (int c = 0; c < kColumnas; ++c)
        Grid->setColumnWidth(c,
                             Utiles::AnchoColumna(Grid->horizontalHeader(),
                                                  c,
                                                  kAnchos[c],
                                                  c == 1 ? QStringLiteral("00:00:00") : QString()));
    Grid->setRowCount(0);
    Grid->setMinimumWidth(380);
    medio->addWidget(Grid, 1);
    raiz->addWidget(Panel2, 1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *abajo = new QHBoxLayout(Panel3);
    activo = new QCheckBox(QStringLiteral("TXT3101"), Panel3);
    activo->setObjectName(QStringLiteral("activo"));
    ver = new QPushButton(QStringLiteral("TXT3102"), Panel3);
    ver->setObjectName(QStringLiteral("ver"));
    mini = new QPushButton(QStringLiteral("TXT3103"), Panel3);
    mini->setObjectName(QStringLiteral("mini"));
    Salida = new QPushButton(QStringLiteral("TXT0011"), Panel3);
    Salida->setObjectName(QStringLiteral("Salida"));
    abajo->addWidget(activo);
    abajo->addStretch();
    abajo->addWidget(ver);
    abajo->addWidget(mini);
    abajo->addWidget(Salida);
    raiz->addWidget(Panel3);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    timer->setInterval(500);
}

QPixmap Cronos::PicClip(int Estado)
{
    // Waiting grey, due amber, running blue, ended well green, ended with
    // failure red, not loadable a crossed grey.
    static const QColor colores[] = {QColor(160, 160, 160),
                                     QColor(240, 170, 0),
                                     QColor(30, 100, 220),
                                     QColor(20, 160, 60),
                                     QColor(210, 30, 30),
                                     QColor(90, 90, 90)};
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::black);
    // States outside 0 to 5 are clamped, so 7 takes the colour of 5 and -1 that of 0. The cross
    // below tests the unclamped value and is drawn for 5 alone.
    g.setBrush(colores[qBound(0, Estado, 5)]);
    g.drawEllipse(1, 1, 12, 12);
    if (Estado == 5) {
        g.setPen(QPen(Qt::white, 2));
        g.drawLine(4, 4, 10, 10);
        g.drawLine(10, 4, 4, 10);
    }
    return p;
}

bool Cronos::ActivarCron(const QString &Fichero)
{
    Cronos *c = Instancia();
    c->lblNom->setText(ProgramaCron::NombreVisible(Fichero));
    if (!c->m_programa->LeerCron(Fichero)) {
        // This must be set before close(), because closeEvent reads it to decide whether the main
        // window comes back.
        c->m_sinPrincipal = Dialogos::desatendido();
        c->close();
        return false;
    }
    c->RefrescarGrid();
    c->activo->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to set Activo, show the
    // pointer and lock the grid.
    c->activo_Click();
    c->show();
    return true;
}

void Cronos::FinDeMacro(int Resultado)
{
    m_programa->FinDeMacro(Resultado);
}

void Cronos::Tick()
{
    // The clock goes on showing the time while the schedule is switched off; only the steps below
    // depend on the box.
    reloj->setText(Reloj::ahora().toString(QStringLiteral("HH:mm:ss")));
    if (!activo->isChecked())
        return;
    m_programa->Activo = true;
    m_programa->Tick();
    MoverPuntero();
}

void Cronos::RefrescarGrid()
{
    const QList<EntradaCron> &l = m_programa->Entradas;
    // Changing the row count keeps the items of the rows that remain, so the loop below creates
    // items just for new cells and rewrites the text of the others.
    Grid->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        const EntradaCron &e = l[i];
        // One text per column, in the order of the headings; the cell loop reads kColumnas of
        // them, so the days must supply seven.
        QStringList textos{QString(), e.Hora.toString(QStringLiteral("HH:mm:ss"))};
        for (bool d : e.Dias)
            textos << (d ? QStringLiteral("X") : QStringLiteral(" "));
        // Counts of zero are left blank.
        textos << ProgramaCron::NombreVisible(e.Nombre)
               << (e.VecesOK ? QString::number(e.VecesOK) : QString())
               << (e.VecesKO ? QString::number(e.VecesKO) : QString());
        for (int c = 0; c < kColumnas; ++c) {
            QTableWidgetItem *it = Grid->item(i, c);
            if (!it) {
                it = new QTableWidgetItem;
                Grid->setItem(i, c, it);
            }
            it->setText(textos[c]);
        }
        Grid->item(i, 0)->setIcon(PicClip(e.Estado));
        // The number is stored beside the icon, since a state cannot be read back from a picture.
        Grid->item(i, 0)->setData(Qt::UserRole, e.Estado);
    }
}

void Cronos::MoverPuntero()
{
    const int siguiente = m_programa->SiguienteEntrada(Reloj::ahora().time());
    if (siguiente < 0 || Grid->rowCount() == 0) {
        punt->move(punt->x(), m_topPunt);
        return;
    }
    // Scrolling comes before rowAt below, which depends on the scroll position. Near the end of
    // the list the wanted line may not reach the top, so its distance from the first visible row
    // still has to be computed.
    Grid->scrollToItem(Grid->item(siguiente, 0), QAbstractItemView::PositionAtTop);
    const int alto = Grid->rowHeight(0);
    const int arriba = Grid->rowAt(0);
    punt->move(punt->x(),
               Grid->horizontalHeader()->height() + (siguiente - std::max(arriba, 0)) * alto +
                   (alto - punt->height()) / 2);
}

void Cronos::activo_Click()
{
    const bool si = activo->isChecked();
    m_programa->Activo = si;
    punt->setVisible(si);
    // The grid is locked while the schedule is active, and the pointer is visible just for that
    // time.
    Grid->setEnabled(!si);
}

QString Cronos::RutaTraza() const
{
    // The trace the runner writes: beside the schedule file.
    return TrazaMacro::RutaCronos(m_programa->RutaHorario());
}

void Cronos::ver_Click()
{
    VeoLog v(this);
    v.ElNombre(RutaTraza());
    v.exec();
}

void Cronos::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Stops the ticks at once, as the window's deletion may come later than its closing.
    timer->stop();
    // A run in progress goes on; its end no longer reaches this window.
    if (m_sinPrincipal)
        return;
    if (QWidget *m = VentanaPrincipal::Instancia())
        m->show();
}
