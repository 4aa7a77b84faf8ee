/*
 * Converts an exported PLU file through a window that drives a ConversionQTM one step per timer
 * tick, so the interface keeps responding while it runs. EstadoConversion governs everything: 0 no
 * file, 1 ready, 2 file refused, 3 finished, 4 converting. Picking or typing a name moves between
 * 0 and 1, the process button opens the file and starts the timer, and each tick either refreshes
 * the panel or stops the timer and leaves state 4. State changes go through PonerEstado, which
 * keeps the text shown and the name field in step with the number.
 */
#include "Mainqtm.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Ini.h"
#include "HerramientasPortal.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/ErrorEjecucion.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;
using Nombrados::Control;

// A QPointer turns null by itself when the window is deleted, which happens on closing because of
// WA_DeleteOnClose, so Existente cannot return a dangling window.
QPointer<Mainqtm> Mainqtm::s_instancia;

Mainqtm *Mainqtm::Existente()
{
    return s_instancia;
}

void Mainqtm::Registrar()
{
    HerramientasPortal::RegistrarUnica<Mainqtm>(
        HerramientasPortal::qtm, s_instancia, [](QWidget *Duenno) -> Mainqtm * {
            // The settings file is read again: the conversion works on the
            // database it names now.
            GLOB740::LeerIni();
            // An ErrorEjecucion thrown while the window is being built is shown to the user here
            // and becomes a null result instead of reaching the caller.
            try {
                return new Mainqtm(Duenno);
            } catch (const ErrorEjecucion &e) {
                GLOB740::MensajeErrorBD(e);
                return nullptr;
            }
        });
}

Mainqtm::Mainqtm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_conversion(std::make_unique<ConversionQTM>())
{
    setObjectName(u"Mainqtm"_s);
    setWindowTitle(u"Conversión PLUs QTM->QT740"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    ListArx = Control<QPushButton>(this, u"ListArx"_s, u"..."_s);
    ListArx->setAutoDefault(false);
    Dirs = Control<QLabel>(this, u"Dirs"_s, QDir::currentPath());
    NomArx = Control<QLineEdit>(this, u"NomArx"_s);
    SSOption1 = Control<QRadioButton>(this, u"SSOption1"_s, u"Cada uno a su sección"_s);
    AUnaSecc = Control<QRadioButton>(this, u"AUnaSecc"_s, u"Todos a la misma sección"_s);
    AUnaSecc->setChecked(true);
    Secc = Control<QLineEdit>(this, u"Secc"_s, u"001"_s);
    chksectfa = Control<QCheckBox>(this, u"chksectfa"_s, u"Cambiar sección por tarifa"_s);
    frmsectfa = Control<QGroupBox>(this, u"frmsectfa"_s);
    auto *gt = new QGridLayout(frmsectfa);
    // The eight pairs fill two blocks of four rows, label in the even column and field in the odd
    // one: i = 5 gives row 1, columns 2 and 3.
    for (int i = 0; i < 8; ++i) {
        tfa[i] = Control<QLabel>(frmsectfa, u"tfa_%1"_s.arg(i), u"tfa. %1"_s.arg(i));
        sec[i] = Control<QLineEdit>(frmsectfa, u"sec_%1"_s.arg(i));
        gt->addWidget(tfa[i], i % 4, (i / 4) * 2);
        gt->addWidget(sec[i], i % 4, (i / 4) * 2 + 1);
    }
    // Hidden by hand to match the unticked chksectfa, since opciones_Click answers only to user
    // clicks and does not run during construction.
    frmsectfa->hide();
    Frame1 = Control<QGroupBox>(this, u"Frame1"_s, u"Prefijo Cód. Barras"_s);
    auto *gp = new QGridLayout(Frame1);
    // A prefix is at most the 7 digits the PLU's prefix field holds.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,7}"_s), this);
    for (int d = 0; d < 10; ++d) {
        Pfjo[d] = Control<QLineEdit>(Frame1, u"Pfjo_%1"_s.arg(d));
        Pfjo[d]->setMaxLength(7);
        Pfjo[d]->setValidator(digitos);
        gp->addWidget(new QLabel(u"Dept %1:"_s.arg(d), Frame1), d % 5, (d / 5) * 2);
        gp->addWidget(Pfjo[d], d % 5, (d / 5) * 2 + 1);
    }
    Panel = Control<QLabel>(this, u"Panel"_s);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    inicioproceso = Control<QPushButton>(this, u"inicioproceso"_s, u"&Procesar"_s);
    timer = new QTimer(this);
    timer->setObjectName(u"timer"_s);
    timer->setInterval(50);

    auto *g = new QGridLayout(this);
    g->addWidget(Dirs, 0, 0, 1, 2);
    g->addWidget(NomArx, 1, 0);
    g->addWidget(ListArx, 1, 1);
    g->addWidget(SSOption1, 2, 0, 1, 2);
    g->addWidget(AUnaSecc, 3, 0);
    g->addWidget(Secc, 3, 1);
    g->addWidget(chksectfa, 4, 0, 1, 2);
    g->addWidget(frmsectfa, 5, 0, 1, 2);
    g->addWidget(Frame1, 6, 0, 1, 2);
    g->addWidget(Panel, 7, 0, 1, 2);
    g->addWidget(inicioproceso, 8, 0, 1, 2);

    connect(ListArx, &QPushButton::clicked, this, &Mainqtm::ListArx_Click);
    connect(NomArx, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (EstadoConversion <= 1)
            PonerEstado(t.isEmpty() ? 0 : 1);
    });
    connect(SSOption1, &QRadioButton::clicked, this, &Mainqtm::opciones_Click);
    connect(AUnaSecc, &QRadioButton::clicked, this, &Mainqtm::opciones_Click);
    connect(chksectfa, &QCheckBox::clicked, this, &Mainqtm::opciones_Click);
    connect(inicioproceso, &QPushButton::clicked, this, &Mainqtm::inicioproceso_Click);
    connect(timer, &QTimer::timeout, this, &Mainqtm::timer_Timer);
    Secc->installEventFilter(this);
}

Mainqtm::~Mainqtm()
{
    // The timer is a child that the base destructor deletes later, so it is stopped before the
    // conversion its handler uses is destroyed.
    timer->stop();
    m_conversion.reset();
    // The focus goes back to the portal.
    if (QWidget *p = parentWidget())
        p->activateWindow();
}

bool Mainqtm::eventFilter(QObject *o, QEvent *e)
{
    if (o == Secc) {
        // Selecting waits for the next pass of the event loop, because the mouse press that gives
        // the focus would otherwise place the cursor afterwards and undo the selection.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, Secc, &QLineEdit::selectAll);
        else if (e->type() == QEvent::FocusOut) {
            // A number past a 64-bit whole one is left as typed (the line
            // refuses it as a section).
            const double x = Conversiones::Val(Secc->text());
            // The bound lies just under the qint64 limit of about 9.22e18, beyond which the cast
            // would be undefined. The cast drops decimals, so 7.9 counts as 7 before padding.
            if (std::abs(x) < 9.0e18)
                Secc->setText(Utiles::PadCeros(qint64(x), 3));
        }
    }
    // The events are only observed: the base returns false, so Secc still handles its own focus
    // changes.
    return QWidget::eventFilter(o, e);
}

// The state is also the index into textos, so it must be 0 to 4. The name is appended only in
// state 4.
void Mainqtm::PonerEstado(int estado, const QString &nombre)
{
    static const char16_t *const textos[] = {u"Seleccione un Fichero de exportación",
                                             u"Puede iniciar el proceso",
                                             u"El fichero no se encuentra o no es válido",
                                             u"Proceso Terminado correctamente",
                                             u"Procesando fichero: "};
    EstadoConversion = estado;
    Panel->setText(QString::fromUtf16(textos[estado]) + (estado == 4 ? nombre : QString()));
    if (estado == 0) {
        // Without the blocker, clearing the field would fire textChanged, whose handler would call
        // this method again.
        const QSignalBlocker b(NomArx);
        NomArx->clear();
    }
    // From state 2 on the name is locked; returning to 0 empties and unlocks it.
    NomArx->setReadOnly(estado >= 2);
}

void Mainqtm::ListArx_Click()
{
    const QString elegido = Dialogos::AbrirFichero(windowTitle(), Dirs->text(), u"*.PLU *.plu"_s);
    // A choice made in states 2 to 4 is dropped, so the name shown stays the one being processed
    // or reported on.
    if (elegido.isEmpty() || EstadoConversion >= 2)
        return;
    const QFileInfo fi(elegido);
    Dirs->setText(QDir::toNativeSeparators(fi.absolutePath()));
    // Setting the name fires textChanged, which moves the window to state 1; the folder is already
    // in place by then.
    NomArx->setText(fi.fileName());
}

void Mainqtm::opciones_Click()
{
    const bool una = AUnaSecc->isChecked();
    Secc->setVisible(una);
    chksectfa->setVisible(una);
    // Hiding chksectfa leaves its tick alone, so going back to a single section brings the group
    // back as it was.
    frmsectfa->setVisible(una && chksectfa->isChecked());
}

ConversionQTM::Opciones Mainqtm::opciones() const
{
    ConversionQTM::Opciones o;
    o.cadaUno = SSOption1->isChecked();
    o.seccion = Conversiones::RedondeoBancario(Conversiones::Val(Secc->text()));
    o.porTarifa = chksectfa->isChecked();
    for (int i = 0; i < 8; ++i)
        o.sec[i] = sec[i]->text();
    for (int d = 0; d < 10; ++d)
        o.pfjo[d] = Pfjo[d]->text();
    return o;
}

// One button serves every state: it starts in 1, dismisses the outcome in 2 and 3, offers to
// interrupt in 4 and does nothing in 0.
void Mainqtm::inicioproceso_Click()
{
    switch (EstadoConversion) {
    case 1:
        // The name is joined to the folder in Dirs, but filePath returns an absolute name
        // unchanged, so a full path typed by the user wins.
        if (!m_conversion->Abrir(
                QDir(QDir::fromNativeSeparators(Dirs->text())).filePath(NomArx->text()))) {
            PonerEstado(2);
            return;
        }
        timer->start();
        PonerEstado(4);
        return;
    case 2:
    case 3:
        PonerEstado(0);
        return;
    case 4:
        // No line is converted while the question is open.
        timer->stop();
        if (Dialogos::MsgBox(u"Interrumir el proceso: ¿Seguro?"_s,
                             Dialogos::vbOKCancel | Dialogos::vbExclamation,
                             windowTitle()) == Dialogos::vbOK) {
            m_conversion->Cerrar();
            PonerEstado(0);
        } else {
            // The state is still 4 and the conversion is still open, so restarting the timer
            // resumes with the next step.
            timer->start();
        }
        return;
    default:
        return;
    }
}

void Mainqtm::timer_Timer()
{
    QString nombre;
    try {
        // The options are gathered again on each tick, so a control changed during the conversion
        // reaches the next step.
        switch (m_conversion->Paso(opciones(), &nombre)) {
        case ConversionQTM::Resultado::Fin:
            timer->stop();
            PonerEstado(3);
            return;
        case ConversionQTM::Resultado::Rechazada:
            // A value too large for its column: the file is not valid.
            timer->stop();
            PonerEstado(2);
            return;
        case ConversionQTM::Resultado::Hecho:
            break;
        }
    } catch (const ErrorEjecucion &e) {
        // Stopped before the message appears, since a message box runs its own event loop and
        // further ticks would call Paso behind it.
        timer->stop();
        PonerEstado(0);
        GLOB740::MensajeErrorBD(e);
        return;
    }
    PonerEstado(4, nombre);
}
