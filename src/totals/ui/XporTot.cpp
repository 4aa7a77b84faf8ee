/*
 * Binds the dialog's controls to an ExportacionTotales object and drives its work in short slices
 * from a timer. A button click goes through orden: controls are copied into the work, the command
 * runs, and refrescar copies the work's state back to the labels. refrescar alone starts the
 * timer, and each Tick stops it, works for a while and lets refrescar decide whether another tick
 * follows. The work's signals lead back to refrescar, to the destination box or to accept.
 * LinkHandle has to succeed before the window is shown.
 */
#include "XporTot.h"

#include "ExportacionTotales.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "VerTot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds between the end of one tick and the start of the next, because Tick stops the timer
// while it works. With 30 ms of work per tick, a cycle lasts about 80 ms.
constexpr int kIntervalo = 50;
// Lines are written for this long in each tick, so that the window still
// answers between ticks.
constexpr int kTrabajoPorTick = 30;

QToolButton *boton(QWidget *padre, const QString &nombre, QStyle::StandardPixmap icono)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setIconSize(QSize(28, 28));
    return b;
}

} // namespace

XporTot::XporTot(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"XporTot"_s);
    setWindowTitle(u"TXT8800"_s);
    setModal(true);
    // Created before the controls because its Qtm value decides which format button starts
    // checked. As a child of the dialog it outlives the destructor's body, which still calls it.
    Trabajo = new ExportacionTotales(this);

    TipoIv = new QLabel(this);
    Fecha1F = new QLabel(this);
    Descrip = new QLabel(this);
    destino = new QComboBox(this);
    destino->setEditable(true);
    Formato = new QGroupBox(u"TXT8803"_s, this);
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    fmtqt740 = new QRadioButton(u"QT740"_s, Formato);
    fmtQTM = new QRadioButton(u"QTM"_s, Formato);
    Borrar = new QCheckBox(u"TXT8805"_s, this);
    XporYA = boton(this, u"XporYA"_s, QStyle::SP_DialogSaveButton);
    TodosOK = boton(this, u"TodosOK"_s, QStyle::SP_DialogYesButton);
    TodosKO = boton(this, u"TodosKO"_s, QStyle::SP_DialogNoButton);
    Cancelar = boton(this, u"Cancelar"_s, QStyle::SP_DialogCancelButton);
    Avisos = new QFrame(this);
    Avisos->setFrameShape(QFrame::StyledPanel);
    AvisoTexto = new QLabel(Avisos);
    Progreso = new QProgressBar(Avisos);
    Progreso->setRange(0, 100);
    dispa = new QTimer(this);
    dispa->setInterval(kIntervalo);
    TipoIv->setObjectName(u"TipoIv"_s);
    Fecha1F->setObjectName(u"Fecha1F"_s);
    Descrip->setObjectName(u"Descrip"_s);
    destino->setObjectName(u"destino"_s);
    Formato->setObjectName(u"Formato"_s);
    fmtqt740->setObjectName(u"fmtqt740"_s);
    fmtQTM->setObjectName(u"fmtQTM"_s);
    Borrar->setObjectName(u"Borrar"_s);
    Avisos->setObjectName(u"Avisos"_s);
    AvisoTexto->setObjectName(u"AvisoTexto"_s);
    Progreso->setObjectName(u"Progreso"_s);
    dispa->setObjectName(u"dispa"_s);

    auto *etiquetaDestino = new QLabel(u"TXT8804"_s, this);
    etiquetaDestino->setBuddy(destino);
    auto *datos = new QFormLayout;
    datos->addRow(new QLabel(u"TXT8801"_s, this), TipoIv);
    datos->addRow(QString(), Fecha1F);
    datos->addRow(new QLabel(u"TXT8802"_s, this), Descrip);
    datos->addRow(etiquetaDestino, destino);
    auto *formatos = new QHBoxLayout(Formato);
    formatos->addWidget(fmtqt740);
    formatos->addWidget(fmtQTM);
    auto *botones = new QHBoxLayout;
    botones->addWidget(XporYA);
    botones->addWidget(TodosOK);
    botones->addWidget(TodosKO);
    botones->addStretch();
    botones->addWidget(Cancelar);
    auto *aviso = new QVBoxLayout(Avisos);
    aviso->addWidget(AvisoTexto);
    aviso->addWidget(Progreso);
    auto *l = new QVBoxLayout(this);
    l->addLayout(datos);
    l->addWidget(Formato);
    l->addWidget(Borrar);
    l->addLayout(botones);
    l->addWidget(Avisos);

    // The own layout in the other installations, which see no choice.
    fmtqt740->setChecked(!Trabajo->Qtm);
    // Both buttons are set from the same flag, so exactly one starts checked. This holds even
    // where the group is hidden, since tomarControles still reads fmtQTM there.
    fmtQTM->setChecked(Trabajo->Qtm);
    Formato->setVisible(!GLOB740::NoEspanol);
    // The ".EXP" files of the home folder.
    destino->addItems(QDir(GLOB740::DirTrabajo).entryList({u"*.EXP"_s}, QDir::Files, QDir::Name));
    // Filling an empty combo selects its first entry. The text is cleared so that an existing file
    // does not become the destination without being chosen.
    destino->setCurrentText(QString());

    connect(dispa, &QTimer::timeout, this, &XporTot::Tick);
    connect(Trabajo, &ExportacionTotales::Cambio, this, &XporTot::refrescar);
    connect(Trabajo, &ExportacionTotales::EnfocarDestino, this, [this] { destino->setFocus(); });
    connect(Trabajo, &ExportacionTotales::Terminar, this, &QDialog::accept);
    connect(XporYA, &QToolButton::clicked, this, [this] { orden(&ExportacionTotales::XporYA); });
    connect(TodosOK, &QToolButton::clicked, this, [this] { orden(&ExportacionTotales::TodosOK); });
    connect(TodosKO, &QToolButton::clicked, this, [this] { orden(&ExportacionTotales::TodosKO); });
    connect(
        Cancelar, &QToolButton::clicked, this, [this] { orden(&ExportacionTotales::Cancelar); });
    // Runs after the captions are set and before refrescar writes the work's own texts into the
    // labels.
    GLOB740::TraducirForm(this);
    refrescar();
}

XporTot::~XporTot()
{
    // Cut first, so that a signal raised by Cerrar cannot reach the controls of a window being
    // destroyed.
    disconnect(Trabajo, nullptr, this, nullptr);
    Trabajo->Cerrar();
}

void XporTot::Registrar()
{
    VerTot::RegistrarExportacion([](VerTot *duenno, const QList<qint32> &links) {
        // The window lives on the stack: exec blocks until it closes, and it is destroyed before
        // the browser's command returns. When LinkHandle fails it is not shown at all.
        XporTot w(duenno);
        if (w.LinkHandle(links))
            w.exec();
    });
}

bool XporTot::LinkHandle(const QList<qint32> &Periodos)
{
    const bool varios = Periodos.size() > 1;
    TodosOK->setVisible(varios);
    TodosKO->setVisible(varios);
    return Trabajo->LinkHandle(Periodos);
}

bool XporTot::XportRemoto(const QList<qint32> &Periodos,
                          bool Qtm,
                          bool Borrar,
                          const QString &Destino)
{
    return ExportacionTotales::XportRemoto(Periodos, Qtm, Borrar, Destino);
}

void XporTot::Tick()
{
    // Stopped during the work, so that no second tick can start inside this one. Only refrescar
    // sets it going again, if work remains.
    dispa->stop();
    // Read again at each tick, so a change made in the controls while the export runs reaches the
    // work too.
    tomarControles();
    Trabajo->Tick(kTrabajoPorTick);
    refrescar();
}

void XporTot::tomarControles()
{
    Trabajo->Qtm = fmtQTM->isChecked();
    Trabajo->Borrar = Borrar->isChecked();
    Trabajo->Destino = destino->currentText();
}

// The four buttons share this path and differ only in the member function passed. The controls are
// copied first because the command must see what is on screen now, not the values of the last
// tick.
void XporTot::orden(void (ExportacionTotales::*accion)())
{
    tomarControles();
    (Trabajo->*accion)();
    refrescar();
}

void XporTot::refrescar()
{
    TipoIv->setText(Trabajo->TipoTexto());
    Fecha1F->setText(Trabajo->FechaTexto());
    Descrip->setText(Trabajo->Descripcion());
    AvisoTexto->setText(Trabajo->Aviso());
    const int p = Trabajo->Progreso();
    // A negative progress means there is no bar to show; 0 already shows it empty.
    Progreso->setVisible(p >= 0);
    if (p >= 0)
        Progreso->setValue(p);
    if (Trabajo->Corriendo() && !Trabajo->Terminado()) {
        // Starting an active QTimer restarts its countdown. Without this test, frequent Cambio
        // signals could keep putting off the next tick.
        if (!dispa->isActive())
            dispa->start();
    } else {
        dispa->stop();
    }
}

void XporTot::closeEvent(QCloseEvent *event)
{
    // The timer stops before the work is closed, so no pending tick follows. The destructor calls
    // Cerrar again, which means it has to accept a second call.
    dispa->stop();
    Trabajo->Cerrar();
    QDialog::closeEvent(event);
}
