/*
 * Runs an export dialog as a set of states moved by the focus, the two buttons and a timer.
 * Entering the destination selects and counts the documents, XporYA opens the file and starts the
 * timer, and each tick writes one document until none is pending. Then terminar closes the file
 * and, if asked, deletes what was written. The meaning of a button press or a tick depends on
 * m_estado, while m_run holds the open file and the pending documents. A derived window adds its
 * fields to campos and then calls iniciar, which needs its filtro.
 */
#include "VentanaExportacion.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ExportacionStock;

// Builds the common controls only. Nothing here may call seleccionar, because filtro is pure
// virtual and the derived part does not exist yet; the first selection waits for iniciar.
VentanaExportacion::VentanaExportacion(
    Clase clase, int selecciona, int exportara, int exportando, int ancho, QWidget *parent)
    : QDialog(parent)
    , m_run(clase)
    , m_txSelecciona(selecciona)
    , m_txExportara(exportara)
    , m_txExportando(exportando)
    , m_ancho(ancho)
{
    setModal(true);
    auto *l = new QVBoxLayout(this);
    campos = new QGridLayout;
    l->addLayout(campos);
    auto *abajo = new QGridLayout;
    destino = Nombrados::Control<QComboBox>(this, u"destino"_s);
    destino->setEditable(true);
    destino->setInsertPolicy(QComboBox::NoInsert);
    lbFullPath = Nombrados::Control<QLabel>(this, u"lbFullPath"_s);
    abajo->addWidget(Nombrados::Control<QLabel>(this, u"Label6"_s, u"TXT8502"_s), 0, 0);
    abajo->addWidget(destino, 0, 1);
    abajo->addWidget(lbFullPath, 1, 0, 1, 2);
    auto *marco = Nombrados::Control<QGroupBox>(this, u"SSFrame1"_s, u"TXT8504"_s);
    auto *lm = new QVBoxLayout(marco);
    fqtm = Nombrados::Control<QRadioButton>(marco, u"fqtm"_s, u"Q&TM"_s);
    fqt740 = Nombrados::Control<QRadioButton>(marco, u"fqt740"_s, u"QT&740"_s);
    fqtm->setChecked(true);
    lm->addWidget(fqtm);
    lm->addWidget(fqt740);
    abajo->addWidget(marco, 0, 2, 2, 1);
    Borrar = Nombrados::Control<QCheckBox>(this, u"Borrar"_s);
    abajo->addWidget(Borrar, 2, 0, 1, 2);
    l->addLayout(abajo);
    auto *botones = new QHBoxLayout;
    XporYA = Nombrados::Control<QPushButton>(this, u"XporYA"_s, u"TXT0002"_s);
    Cancelar = Nombrados::Control<QPushButton>(this, u"Cancelar"_s, u"TXT0003"_s);
    // Without this, Enter in a text field of the dialog could press one of the buttons.
    XporYA->setAutoDefault(false);
    Cancelar->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(XporYA);
    botones->addWidget(Cancelar);
    l->addLayout(botones);
    Avisos = Nombrados::Control<QLabel>(this, u"Avisos"_s);
    Avisos->setFrameShape(QFrame::Panel);
    Avisos->setFrameShadow(QFrame::Sunken);
    l->addWidget(Avisos);
    dispa = new QTimer(this);
    dispa->setObjectName(u"dispa"_s);
    // Writing from a timer returns to the event loop between documents, so the status is repainted
    // and Cancelar can be pressed during a long export.
    dispa->setInterval(50);

    connect(XporYA, &QPushButton::clicked, this, &VentanaExportacion::XporYA_Click);
    connect(Cancelar, &QPushButton::clicked, this, &VentanaExportacion::Cancelar_Click);
    connect(dispa, &QTimer::timeout, this, &VentanaExportacion::dispa_Timer);
    connect(destino, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // The path really written: always in the home folder.
        lbFullPath->setText(t.isEmpty()
                                ? QString()
                                : QDir::toNativeSeparators(Exportacion::Ruta(m_run.clase(), t)));
    });
}

void VentanaExportacion::iniciar(const QList<QWidget *> &seleccion)
{
    // Kept for eventFilter, which watches these fields, and for bloquear, which disables them
    // during an export.
    m_seleccion = seleccion;
    for (QWidget *w : seleccion)
        w->installEventFilter(this);
    // An editable combo box holds a line edit of its own, so both are watched and the focus on
    // either counts as entering the destination.
    destino->installEventFilter(this);
    if (destino->lineEdit())
        destino->lineEdit()->installEventFilter(this);
    // The home folder's files of the kind.
    const QString ext = Extension(m_run.clase());
    destino->addItems(QDir(GLOB740::DirTrabajo)
                          .entryList({u"*"_s + ext}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // Adding items to an empty combo box puts the first one in the edit field; clearing it keeps
    // an existing file from being proposed as the destination.
    destino->setEditText(QString());
    seleccionar();
    setEstado(Estado::Seleccionando);
    if (!seleccion.isEmpty())
        seleccion.first()->setFocus();
}

// Renews the set of documents from the current filter. Call it before
// setEstado(Estado::Preparada), whose text shows the count it leaves in m_run.
void VentanaExportacion::seleccionar()
{
    m_run.Seleccionar(filtro());
}

void VentanaExportacion::setEstado(Estado e)
{
    m_estado = e;
    switch (e) {
    case Estado::Seleccionando:
        Avisos->setText(GLOB740::CargaTexto(m_txSelecciona));
        break;
    case Estado::Preparada: {
        QString t = GLOB740::CargaTexto(m_txExportara);
        // With 12 documents selected, #N in the text becomes 12.
        Utiles::Reemplaza(u"#N"_s, Utiles::LngTexto(m_run.Cuenta()), t);
        Avisos->setText(t);
        break;
    }
    case Estado::Exportando:
        Avisos->setText(GLOB740::CargaTexto(m_txExportando));
        break;
    case Estado::Retenida:
        Avisos->setText(GLOB740::CargaTexto(10433));
        break;
    // No text here: dispa_Timer puts its own, with the document number.
    case Estado::Escribiendo:
        break;
    case Estado::Terminada:
        Avisos->setText(GLOB740::CargaTexto(10431));
        break;
    }
}

// Borrar is left enabled, so the choice to delete counts as it stands when terminar reads it.
void VentanaExportacion::bloquear(bool exportando)
{
    for (QWidget *w : std::as_const(m_seleccion))
        w->setEnabled(!exportando);
    fqt740->setEnabled(!exportando);
    fqtm->setEnabled(!exportando);
    destino->setEnabled(!exportando);
}

bool VentanaExportacion::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    const bool esDestino = w == destino || (destino->lineEdit() && w == destino->lineEdit());
    if (e->type() == QEvent::FocusIn) {
        if (esDestino) {
            seleccionar();
            setEstado(Estado::Preparada);
        } else if (m_seleccion.contains(w)) {
            // Put off to the next turn of the event loop, since the mouse press that brought the
            // focus would otherwise undo the selection.
            if (auto *caja = qobject_cast<QLineEdit *>(w))
                QTimer::singleShot(0, caja, &QLineEdit::selectAll);
            // The filter may change from here on, so the count shown before no longer holds and
            // the window goes back to selecting.
            setEstado(Estado::Seleccionando);
            alEntrarEnSeleccion(w);
        }
    } else if (e->type() == QEvent::FocusOut && m_seleccion.contains(w)) {
        // The widget now focused is passed on, and it is null when the focus went to no widget of
        // the application.
        alSalirDeSeleccion(w, QApplication::focusWidget());
    }
    // The events are only observed; the widgets still receive them.
    return QDialog::eventFilter(o, e);
}

void VentanaExportacion::alSalirDeSeleccion(QWidget *, QWidget *) {}

// From the selecting state the first press only shows how many documents would go, and a second
// one opens the file and starts.
void VentanaExportacion::XporYA_Click()
{
    switch (m_estado) {
    case Estado::Seleccionando:
        destino->setFocus();
        // The focus moves only inside an active window; the state follows
        // the intent all the same.
        seleccionar();
        setEstado(Estado::Preparada);
        break;
    case Estado::Preparada:
        // The two name errors leave the state ready, so another name can be typed at once. A file
        // that does not open also renews the selection and returns the focus to the destination.
        switch (m_run.Abrir(destino->currentText())) {
        case Apertura::SinNombre:
            Dialogos::MsgBox(GLOB740::CargaTexto(10931), Dialogos::vbCritical, windowTitle());
            return;
        case Apertura::NombreNoValido:
            Dialogos::MsgBox(GLOB740::CargaTexto(10422), Dialogos::vbCritical, windowTitle());
            return;
        case Apertura::NoSeAbre:
            Dialogos::MsgBox(GLOB740::CargaTexto(10428), Dialogos::vbCritical);
            seleccionar();
            setEstado(Estado::Preparada);
            destino->setFocus();
            dispa->stop();
            return;
        case Apertura::Abierto:
            break;
        }
        lbFullPath->setText(QDir::toNativeSeparators(m_run.RutaAbierta()));
        // Done before the state is set: disabling the focused field moves the focus, and a watched
        // field entered that way would set a state of its own in eventFilter.
        bloquear(true);
        setEstado(Estado::Exportando);
        dispa->start();
        break;
    // The file is still open and the pending documents are kept, so restarting the timer goes on
    // where the export stopped.
    case Estado::Retenida:
        setEstado(Estado::Exportando);
        dispa->start();
        break;
    // A press while exporting, writing or finished does nothing; after the end, entering a field
    // or the destination makes the window usable again.
    default:
        break;
    }
}

// The first press during an export holds it and a second one closes the window. The timer is left
// to the next tick, which stops it.
void VentanaExportacion::Cancelar_Click()
{
    if (m_estado == Estado::Exportando)
        setEstado(Estado::Retenida);
    else
        close();
}

void VentanaExportacion::dispa_Timer()
{
    // Ignores a tick that arrives while Escribir is still at work.
    if (m_estado == Estado::Escribiendo)
        return;
    // Tested before the held state, so an export held after its last document ends normally
    // instead of waiting.
    if (!m_run.HayPendiente()) {
        terminar();
        return;
    }
    if (m_estado == Estado::Retenida) {
        dispa->stop();
        return;
    }
    if (m_estado != Estado::Exportando)
        return;
    setEstado(Estado::Escribiendo);
    Avisos->setText(GLOB740::CargaTexto(m_txExportando) +
                    Utiles::PadCeros(m_run.NumeroPendiente(), m_ancho));
    // The layout is read again for each document, which is consistent only because bloquear keeps
    // both options disabled.
    const Paso p = m_run.Escribir(fqt740->isChecked() ? Formato::QT740 : Formato::QTM);
    // Set directly rather than through setEstado, which would replace the status text and wipe the
    // document number just shown.
    m_estado = Estado::Exportando;
    if (p == Paso::NoCabe) {
        // Stopped before the document: what was written stays in the file.
        const qint32 n = m_run.NumeroPendiente();
        dispa->stop();
        m_run.Cerrar();
        bloquear(false);
        QString t = GLOB740::CargaTexto(10421);
        Utiles::Reemplaza(u"#"_s, Utiles::PadCeros(n, m_ancho), t);
        setEstado(Estado::Preparada);
        // Shown last, since a message box runs its own event loop and by now the timer is stopped
        // and the state settled.
        Dialogos::MsgBox(t, Dialogos::vbCritical, windowTitle());
    }
}

void VentanaExportacion::terminar()
{
    dispa->stop();
    // The documents are deleted only after the file has closed without error, so a failed close
    // never costs the originals. A failed deletion is reported and the finished file stays.
    if (!m_run.Cerrar())
        Dialogos::MsgBox(GLOB740::CargaTexto(10428), Dialogos::vbCritical);
    else if (Borrar->isChecked()) {
        try {
            m_run.BorrarEscritos();
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
        }
    }
    bloquear(false);
    setEstado(Estado::Terminada);
}

void VentanaExportacion::closeEvent(QCloseEvent *e)
{
    // Stopped first so that no tick tries to write to a closed file. Cerrar is called in every
    // state, also when terminar has already closed the run.
    dispa->stop();
    // An export held or interrupted keeps what it wrote.
    m_run.Cerrar();
    QDialog::closeEvent(e);
}
