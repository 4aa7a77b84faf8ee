/*
 * Lets the user choose a source database and a scope, then runs the copy into the current database
 * and shows its progress. Aceptar_Click calls CopiarBase, which turns the checked button into a
 * scope and hands the work to the global class of the same name. The copy blocks the event loop,
 * and EnCurso marks that time so that neither a second copy nor a close can cut in. Success closes
 * the window, which then deletes itself; a failure leaves it open for another try.
 */
#include "CopiaMDB.h"

#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "HerramientasPortal.h"
#include "Nombrados.h"
#include "UtilesVentana.h"
#include "db/ErrorBD.h"
#include "db/ErrorEjecucion.h"
#include "mantenimiento/CopiarBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

// A QPointer turns null by itself when the window is deleted on closing, so Existente() never
// gives a dangling pointer. The constructor does not fill it; Registrar passes it to
// RegistrarUnica.
QPointer<CopiaMDB> CopiaMDB::s_instancia;

CopiaMDB *CopiaMDB::Existente()
{
    return s_instancia;
}

void CopiaMDB::Registrar()
{
    HerramientasPortal::RegistrarUnica(HerramientasPortal::Copiar, s_instancia);
}

CopiaMDB::CopiaMDB(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"CopiaMDB"_s);
    setWindowTitle(u"TXT5745"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    arxs = Control<QPushButton>(this, u"arxs"_s, u"..."_s);
    arxs->setAutoDefault(false);
    lbpath = Control<QLabel>(this, u"lbpath"_s);
    lbpath->setFrameShape(QFrame::Panel);
    lbpath->setFrameShadow(QFrame::Sunken);
    lbpath->setMinimumWidth(360);
    Toda = Control<QRadioButton>(this, u"Toda"_s, u"TXT5748"_s);
    Articulos = Control<QRadioButton>(this, u"Articulos"_s, u"TXT5749"_s);
    ArtiGpos = Control<QRadioButton>(this, u"ArtiGpos"_s, u"TXT5750"_s);
    ArtiFact = Control<QRadioButton>(this, u"ArtiFact"_s, u"TXT5763"_s);
    Totales = Control<QRadioButton>(this, u"Totales"_s, u"TXT5751"_s);
    Etiquetas = Control<QRadioButton>(this, u"Etiquetas"_s, u"TXT5752"_s);
    // The six buttons share one parent, so Qt keeps them exclusive; checking one at the start
    // means there is always a scope chosen.
    Toda->setChecked(true);
    lbtabla = Control<QLabel>(this, u"lbtabla"_s);
    termo = Control<QProgressBar>(this, u"termo"_s);
    termo->setRange(0, 100);
    termo->setValue(0);
    // An empty format hides the percentage; during a copy the table's name is written in its
    // place.
    termo->setFormat(QString());
    Aceptar = Control<QPushButton>(this, u"Aceptar"_s, u"TXT0002"_s);
    Aceptar->setDefault(true);
    Cancelar = Control<QPushButton>(this, u"Cancelar"_s, u"TXT0003"_s);
    Utiles::CancelarConEscape(Cancelar);
    Cancelar->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    g->addWidget(lbpath, 0, 0);
    g->addWidget(arxs, 0, 1);
    auto *alcance = new QVBoxLayout;
    for (QRadioButton *b : {Toda, Articulos, ArtiGpos, ArtiFact, Totales, Etiquetas})
        alcance->addWidget(b);
    g->addLayout(alcance, 1, 0, 1, 2);
    g->addWidget(lbtabla, 2, 0, 1, 2);
    g->addWidget(termo, 3, 0, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    g->addLayout(botones, 4, 0, 1, 2);

    connect(arxs, &QPushButton::clicked, this, &CopiaMDB::arxs_Click);
    connect(Aceptar, &QPushButton::clicked, this, &CopiaMDB::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &QWidget::close);

    GLOB740::TraducirForm(this);
}

// The chooser starts in the folder of the file chosen before: after /datos/a.mdb it opens in
// /datos. Cancelling keeps the earlier path.
void CopiaMDB::arxs_Click()
{
    // The engine's files end in ".mdb" in either case.
    const QString elegido = Dialogos::AbrirFichero(
        windowTitle(), QFileInfo(lbpath->text()).absolutePath(), u"*.mdb *.MDB"_s);
    if (!elegido.isEmpty())
        lbpath->setText(QFileInfo(elegido).absoluteFilePath());
}

void CopiaMDB::Aceptar_Click()
{
    if (lbpath->text().isEmpty() || EnCurso)
        return;
    // CopiarBase has cleared EnCurso by the time it returns; otherwise closeEvent would refuse
    // this close.
    if (CopiarBase(lbpath->text()))
        close();
}

bool CopiaMDB::CopiarBase(const QString &origen)
{
    // The leading :: is needed here and below, because inside this method the plain name means the
    // method and not the class. Copying the current database into itself is refused before
    // anything is touched.
    if (::CopiarBase::EsLaBaseActual(origen)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10999),
                         Dialogos::vbOKOnly | Dialogos::vbExclamation,
                         windowTitle());
        return false;
    }
    ::CopiarBase::Alcance alcance = ::CopiarBase::Toda;
    const std::pair<QRadioButton *, ::CopiarBase::Alcance> botones[] = {
        {Toda, ::CopiarBase::Toda},
        {Articulos, ::CopiarBase::Articulos},
        {ArtiGpos, ::CopiarBase::ArtiGpos},
        {ArtiFact, ::CopiarBase::ArtiFact},
        {Totales, ::CopiarBase::Totales},
        {Etiquetas, ::CopiarBase::Etiquetas}};
    // With ArtiFact checked, for example, only its pair matches and alcance becomes
    // ::CopiarBase::ArtiFact.
    for (const auto &[b, a] : botones)
        if (b->isChecked())
            alcance = a;
    // The copy runs without returning to the event loop: the progress is
    // painted at once.
    ::CopiarBase copia([this](const QString &tabla, int porcentaje) {
        lbtabla->setText(tabla);
        termo->setFormat(tabla);
        termo->setValue(porcentaje);
        lbtabla->repaint();
        termo->repaint();
    });
    EnCurso = true;
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool hecho = false;
    try {
        copia.Copiar(origen, alcance);
        hecho = true;
    } catch (const ErrorEjecucion &e) {
        // Override cursors are stacked. The wait cursor is taken off for the message and put back
        // after it, so the single restore below balances both the failed and the successful path.
        QApplication::restoreOverrideCursor();
        GLOB740::MensajeErrorBD(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    EnCurso = false;
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    // After a failure the last table and percentage would look like a copy still under way, so
    // they are cleared. After a success the window is about to close.
    if (!hecho) {
        lbtabla->clear();
        termo->setFormat(QString());
        termo->setValue(0);
    }
    return hecho;
}

void CopiaMDB::closeEvent(QCloseEvent *event)
{
    // Disabling Cancelar does not stop a close from the title bar. As the window deletes itself on
    // closing, a close accepted now would destroy it while CopiarBase is still using it.
    if (EnCurso) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
