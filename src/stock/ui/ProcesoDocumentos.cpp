/*
 * Runs a batch of documents from a modal dialog, with EstadoDialogo as the one state that
 * starting, cancelling and closing go through. A derived window calls Montar from its constructor
 * and then Ejecutar; Acepto_Click calls the virtual Procesar, which reports through the callbacks
 * built by Seguimiento. A cancel reaches the run the same way: a click handled at a check point
 * changes EstadoDialogo while Procesar is still on the stack, and the next query sees it.
 */
#include "ProcesoDocumentos.h"

#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

ProcesoDocumentos::ProcesoDocumentos(QWidget *parent)
    : QDialog(parent)
{
    SSPanel1 = Nombrados::Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    lbTtlo = Nombrados::Control<QLabel>(SSPanel1, u"lbTtlo"_s);
    QFont f = lbTtlo->font();
    f.setBold(true);
    lbTtlo->setFont(f);
    for (int i = 0; i < 2; ++i) {
        Img[i] = Nombrados::Control<QLabel>(SSPanel1, u"Img"_s);
        Img[i]->setProperty("Index", i);
        Img[i]->hide();
    }
    frmProcesando = Nombrados::Control<QFrame>(SSPanel1, u"frmProcesando"_s);
    Label3 = Nombrados::Control<QLabel>(frmProcesando, u"Label3"_s);
    lbPro = Nombrados::Control<QLabel>(frmProcesando, u"lbPro"_s, u"000000"_s);
    termo = Nombrados::Control<QProgressBar>(frmProcesando, u"termo"_s);
    termo->setRange(0, 100);
    termo->setValue(0);
    auto *p = new QHBoxLayout(frmProcesando);
    p->addWidget(Label3);
    p->addWidget(lbPro);
    p->addWidget(termo, 1);
    frmProcesando->hide();
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s);
    Acepto->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s);
    cancelo->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Without autoDefault, Enter in one of the window's fields cannot press a button and start a
    // run.
    Acepto->setAutoDefault(false);
    cancelo->setAutoDefault(false);
    connect(Acepto, &QPushButton::clicked, this, &ProcesoDocumentos::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &ProcesoDocumentos::cancelo_Click);
}

void ProcesoDocumentos::Montar(QWidget *centro)
{
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(Img[0]);
    cabeza->addWidget(Img[1]);
    cabeza->addWidget(lbTtlo, 1);
    auto *panel = new QVBoxLayout(SSPanel1);
    panel->addLayout(cabeza);
    if (centro)
        panel->addWidget(centro);
    panel->addWidget(frmProcesando);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *v = new QVBoxLayout(this);
    v->addWidget(SSPanel1);
    v->addLayout(botones);
}

// Leaves numeros untouched when v holds no array. An empty array still gives true with an empty
// list, and an element that is no number becomes 0.
bool ProcesoDocumentos::Numeros(const QVariant &v, QList<qint32> &numeros)
{
    if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList)
        return false;
    numeros.clear();
    for (const QVariant &n : v.toList())
        numeros.append(n.toInt());
    return true;
}

bool ProcesoDocumentos::Ejecutar(int textoTitulo)
{
    GLOB740::TraducirForm(this);
    QString t = GLOB740::CargaTexto(textoTitulo);
    Utiles::Reemplaza(u"#N"_s, Utiles::IntTexto(int(Documentos.size())), t);
    lbTtlo->setText(t);
    exec();
    return EstadoDialogo == 3;
}

AplicarDocumentos::Seguimiento ProcesoDocumentos::Seguimiento()
{
    AplicarDocumentos::Seguimiento s;
    s.documento = [this](qint32 n) {
        lbPro->setText(n < 0 ? QString() : Utiles::PadCeros(n, 6));
        // repaint draws at once; a plain update would wait for the next pass of the event loop.
        lbPro->repaint();
    };
    // QProgressBar ignores a value outside its range, so 104 is cut to 100 and the bar still
    // fills.
    s.progreso = [this](int p) { termo->setValue(qMin(p, 100)); };
    s.seguir = AplicarDocumentos::PuntoControl([this] { return EstadoDialogo == 2; });
    return s;
}

void ProcesoDocumentos::Acepto_Click()
{
    // State 1 is refused because events run at the check points, and a second click could
    // otherwise start a run inside the first.
    if ((EstadoDialogo != 0 && EstadoDialogo != 2) || !PuedeEmpezar())
        return;
    EstadoDialogo = 1;
    frmProcesando->show();
    termo->setValue(0);
    Trabajando(true);
    // Starts as Cancelado so that a run that throws takes the cancelled path below, which keeps
    // the window open for another try.
    AplicarDocumentos::Resultado r = AplicarDocumentos::Resultado::Cancelado;
    try {
        r = Procesar();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        EstadoDialogo = 2;
    }
    Trabajando(false);
    if (r == AplicarDocumentos::Resultado::Cancelado) {
        EstadoDialogo = 2;
        return;
    }
    frmProcesando->hide();
    if (r == AplicarDocumentos::Resultado::SinDocumentos) {
        // Nothing could be applied: back to waiting, nothing changed.
        EstadoDialogo = 0;
        return;
    }
    // A cancel asked during the run has already set state 2, and the window then stays open.
    if (EstadoDialogo == 1) {
        EstadoDialogo = 3;
        accept();
    }
}

void ProcesoDocumentos::cancelo_Click()
{
    if (EstadoDialogo == 1) {
        EstadoDialogo = 2;
        return;
    }
    QDialog::reject();
}

// Esc reaches a QDialog as reject, so this gives the key the same rules as the cancelo button.
void ProcesoDocumentos::reject()
{
    cancelo_Click();
}

void ProcesoDocumentos::closeEvent(QCloseEvent *e)
{
    if (EstadoDialogo == 1) {
        EstadoDialogo = 2;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
