/*
 * Shows the wizard's panels and passes its buttons on to the exploration, which holds the current
 * phase. A button asks for a phase through FijarFase, and the panels change when the exploration's
 * faseFijada signal comes back, so phases it reaches by itself take the same path. The summary
 * arrives likewise through resumida. The findings object made by the registered factory is owned
 * here and lent to the exploration as a plain pointer, which fixes the order of destruction.
 */
#include "WizInicio.h"

#include "CfgComm.h"
#include "Controles.h"
#include "Glob740Traducir.h"
#include "Registrado.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using VentanasCanal::Boton;

namespace {

// A local static is built on first use, so registering a factory does not depend on the order in
// which other source files initialise their globals.
WizInicio::FabricaHallazgos &fabrica()
{
    static Registrado<WizInicio::FabricaHallazgos> f;
    return *f;
}

QFrame *marco(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// A null tag gives an empty label, for texts that are set later.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const char *tag)
{
    auto *l = new QLabel(QLatin1String(tag), padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The factory is read in the constructor: registering replaces the previous one and affects only
// wizards made afterwards.
void WizInicio::RegistrarHallazgos(FabricaHallazgos f)
{
    fabrica() = std::move(f);
}

WizInicio::WizInicio(std::unique_ptr<ExploracionPuertos> exploracion, QWidget *parent)
    : QDialog(parent)
    , m_exploracion(exploracion ? std::move(exploracion) : std::make_unique<ExploracionPuertos>())
{
    setObjectName(QStringLiteral("WizInicio"));
    setWindowTitle(QStringLiteral("TXT6700"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Closing deletes the object, so it must be created with new, and a pointer to it is not valid
    // after close.
    setAttribute(Qt::WA_DeleteOnClose);

    for (int i = 0; i < 3; ++i)
        FaseDescr[std::size_t(i)] = etiqueta(this, QStringLiteral("FaseDescr_%1").arg(i), nullptr);
    QFont titulo = FaseDescr[0]->font();
    titulo.setBold(true);
    for (QLabel *l : FaseDescr)
        l->setFont(titulo);
    FaseDescr[0]->setText(QStringLiteral("TXT6701"));
    FaseDescr[1]->setText(QStringLiteral("TXT6702"));
    FaseDescr[2]->setText(QStringLiteral("TXT6703"));

    frmfasePre = marco(this, "frmfasePre");
    label3 = etiqueta(frmfasePre, QStringLiteral("label3"), "TXT6704");
    Label2 = etiqueta(frmfasePre, QStringLiteral("Label2"), "TXT6705");
    auto *pre = new QVBoxLayout(frmfasePre);
    pre->addWidget(FaseDescr[0]);
    pre->addSpacing(12);
    pre->addWidget(label3);
    pre->addWidget(Label2);
    pre->addStretch(1);

    // The drawing area has no layout: what is drawn in it is placed by
    // position, and it moves up and down inside its visible part.
    frmFasePoll = marco(this, "frmFasePoll");
    vistaTot = new QWidget(frmFasePoll);
    vistaTot->setObjectName(QStringLiteral("vistaTot"));
    vistaTot->setMinimumSize(420, 260);
    vistaTot->installEventFilter(this);
    frmTot = new QFrame(vistaTot);
    frmTot->setObjectName(QStringLiteral("frmTot"));
    auto *poll = new QVBoxLayout(frmFasePoll);
    poll->addWidget(FaseDescr[1]);
    poll->addWidget(vistaTot, 1);

    frmfaseRes = marco(this, "frmfaseRes");
    lbResumen = etiqueta(frmfaseRes, QStringLiteral("lbResumen"), nullptr);
    lbConsecuen = etiqueta(frmfaseRes, QStringLiteral("lbConsecuen"), nullptr);
    auto *res = new QVBoxLayout(frmfaseRes);
    res->addWidget(FaseDescr[2]);
    res->addSpacing(12);
    res->addWidget(lbResumen);
    res->addWidget(lbConsecuen);
    res->addStretch(1);

    StartPoll = Boton(this, QStringLiteral("StartPoll"), QStringLiteral("TXT6707"));
    Cancelar = Boton(this, QStringLiteral("Cancelar"), QStringLiteral("TXT0003"));
    Configurar = Boton(this, QStringLiteral("Configurar"), QStringLiteral("TXT0014"));
    connect(StartPoll, &QPushButton::clicked, this, &WizInicio::StartPoll_Click);
    connect(Cancelar, &QPushButton::clicked, this, &WizInicio::Cancelar_Click);
    connect(Configurar, &QPushButton::clicked, this, &WizInicio::Configurar_Click);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(frmfasePre, 1);
    todo->addWidget(frmFasePoll, 1);
    todo->addWidget(frmfaseRes, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Configurar);
    botones->addStretch(1);
    botones->addWidget(Cancelar);
    botones->addWidget(StartPoll);
    todo->addLayout(botones);

    GLOB740::TraducirForm(this);
    // Copied after translation, because faseFijada overwrites the heading of the exploring panel
    // in phase 2 and needs the phase 1 text again on the next run.
    for (std::size_t i = 0; i < 3; ++i)
        TextosFase[i] = FaseDescr[i]->text();

    if (fabrica()) {
        // Called once the widgets exist, since the factory receives this window and may draw in
        // frmTot.
        m_hallazgos = fabrica()(this);
        m_exploracion->setHallazgos(m_hallazgos.get());
    }
    connect(m_exploracion.get(), &ExploracionPuertos::faseFijada, this, &WizInicio::faseFijada);
    connect(m_exploracion.get(), &ExploracionPuertos::resumida, this, &WizInicio::resumida);
    // Comes after the connections, so that the signal for phase 0 finds its slot and leaves only
    // the first panel showing.
    FijarFase(0);
}

// Members are destroyed in reverse order of declaration, which would take m_hallazgos before
// m_exploracion, hence the explicit reset. The child widgets go later still, in the base class.
WizInicio::~WizInicio()
{
    // The exploration goes first: it may still call the drawing.
    m_exploracion.reset();
}

void WizInicio::FijarFase(int f)
{
    m_exploracion->FijarFase(f);
}

// Phases 1 and 2 share one panel and differ in its heading: on 2, FaseDescr[1] takes TextosFase[2]
// while the drawing stays visible. Values outside 0 to 3 change nothing.
void WizInicio::faseFijada(int f)
{
    if (f < 0 || f > 3)
        return;
    if (f == 1)
        FaseDescr[1]->setText(TextosFase[1]);
    else if (f == 2)
        FaseDescr[1]->setText(TextosFase[2]);
    else if (f == 3)
        FaseDescr[2]->setText(TextosFase[2]);
    frmfasePre->setVisible(f == 0);
    frmFasePoll->setVisible(f == 1 || f == 2);
    frmfaseRes->setVisible(f == 3);
    Configurar->setVisible(f == 3);
}

void WizInicio::resumida(const QString &resumen, const QString &consecuencia, bool resultado)
{
    lbResumen->setText(resumen);
    lbConsecuen->setText(consecuencia);
    QPalette pal = lbConsecuen->palette();
    // Blue for a result that can be turned into a set-up, red otherwise.
    pal.setColor(QPalette::WindowText, resultado ? QColor(0, 0, 255) : QColor(255, 0, 0));
    lbConsecuen->setPalette(pal);
}

// One button moves the wizard on according to the phase. During phase 1 it does nothing, as the
// step to 2 is not made by a button; in phase 3 it creates the groups only with a positive result
// and a findings object.
void WizInicio::StartPoll_Click()
{
    switch (Fase()) {
    case 0:
        FijarFase(1); // the exploration starts at the next dispatch tick
        break;
    case 2:
        FijarFase(3);
        break;
    case 3:
        if (m_exploracion->Resultado() && m_exploracion->Hallazgos())
            m_exploracion->Hallazgos()->CrearGrupos(*m_exploracion);
        break;
    default:
        break;
    }
}

// Leaves the wizard only from phase 0; from a later phase it returns to the preparation panel, and
// a second press closes.
void WizInicio::Cancelar_Click()
{
    if (Fase() == 0)
        close();
    else
        FijarFase(0);
}

void WizInicio::Configurar_Click()
{
    // Runs the shared settings window modally, so the wizard waits here until it closes.
    CfgComm::Instancia()->exec();
}

// frmTot is in no layout, so its width has to follow by hand: if vistaTot grows from 420 to 600
// pixels, frmTot becomes 600 wide and keeps its height. The event is still passed on.
bool WizInicio::eventFilter(QObject *objeto, QEvent *evento)
{
    // The drawing area is as wide as its visible part; its height is the
    // drawing's.
    if (objeto == vistaTot && evento->type() == QEvent::Resize)
        frmTot->resize(vistaTot->width(), frmTot->height());
    return QDialog::eventFilter(objeto, evento);
}
