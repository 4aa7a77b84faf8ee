/*
 * Asks whether inventories should regularise or initialise the stock and then hands them to
 * AplicarDocumentos::Inventarios. Haz unpacks the numbers, builds a dialog on the stack, stores
 * the list and the mode in it and calls Ejecutar. Procesar takes both from the dialog's members,
 * so they have to be set before the run starts.
 */
#include "ActuInvs.h"

#include "DibujosDocumentos.h"
#include "Nombrados.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ActuInvs::ActuInvs(QWidget *parent)
    : ProcesoDocumentos(parent)
{
    setObjectName(u"ActuInvs"_s);
    setWindowTitle(u"TXT9210"_s);
    Label3->setText(u"TXT9214"_s);
    Frame1 = Nombrados::Control<QGroupBox>(SSPanel1, u"Frame1"_s);
    opRegula = Nombrados::Control<QRadioButton>(Frame1, u"opRegula"_s, u"TXT9212"_s);
    opInicia = Nombrados::Control<QRadioButton>(Frame1, u"opInicia"_s, u"TXT9213"_s);
    opRegula->setChecked(true);
    auto *v = new QVBoxLayout(Frame1);
    v->addWidget(opRegula);
    v->addWidget(opInicia);
    Img[0]->setPixmap(DibujosDocumentos::Dibujo(true, false));
    Img[1]->setPixmap(DibujosDocumentos::Dibujo(true, false));
    Montar(Frame1);
    // Watching one option is enough: picking opInicia unchecks opRegula, whose toggled signal then
    // sets the mode to 2.
    connect(opRegula, &QRadioButton::toggled, this, [this] {
        ModoInventario = opRegula->isChecked() ? 1 : 2;
    });
}

bool ActuInvs::Haz(const QVariant &Documentos)
{
    QList<qint32> numeros;
    if (!Numeros(Documentos, numeros))
        return false;
    ActuInvs d;
    // The constructor checks opRegula before it connects toggled, so that first check does not
    // reach the handler and the mode is read from the button here.
    d.ModoInventario = d.opRegula->isChecked() ? 1 : 2;
    d.Img[0]->show();
    d.Documentos = numeros;
    return d.Ejecutar(9211);
}

AplicarDocumentos::Resultado ActuInvs::Procesar()
{
    // The mode is read once: the options are locked while the run works.
    const auto modo = ModoInventario == 2 ? AplicarDocumentos::ModoInventario::Inicializar
                                          : AplicarDocumentos::ModoInventario::Regularizar;
    return AplicarDocumentos::Inventarios(Documentos, modo, Seguimiento());
}

void ActuInvs::Trabajando(bool si)
{
    Frame1->setEnabled(!si);
}
