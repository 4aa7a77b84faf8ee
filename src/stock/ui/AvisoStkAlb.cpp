/*
 * Shows a modal question with three cost options and a warehouse list, and turns the answer into
 * one small number. Decide fills the dialog from OpcStockCompras, a list of cost choice and
 * warehouse, runs it, and writes the same two values back when it is accepted. Aceptado, handed to
 * ListaAlmacenesAviso::Botones in the constructor, separates an acceptance from any other way of
 * closing.
 */
#include "AvisoStkAlb.h"

#include "Dialogos.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ListaAlmacenesAviso.h"
#include "Nombrados.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AvisoStkAlb::AvisoStkAlb(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"AvisoStkAlb"_s);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *cab = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT1301"_s);
    cab->setWordWrap(true);
    l->addWidget(cab);
    auto *f1 = Nombrados::Control<QGroupBox>(this, u"Frame1"_s, u"TXT1302"_s);
    auto *l1 = new QVBoxLayout(f1);
    NoActual = Nombrados::Control<QRadioButton>(f1, u"NoActual"_s, u"TXT1303"_s);
    Ultimo = Nombrados::Control<QRadioButton>(f1, u"Ultimo"_s, u"TXT1304"_s);
    Media = Nombrados::Control<QRadioButton>(f1, u"Media"_s, u"TXT1305"_s);
    NoActual->setChecked(true);
    l1->addWidget(NoActual);
    l1->addWidget(Ultimo);
    l1->addWidget(Media);
    l->addWidget(f1);
    auto *f2 = Nombrados::Control<QGroupBox>(this, u"Frame2"_s);
    auto *l2 = new QHBoxLayout(f2);
    LstAlm = Nombrados::Control<QComboBox>(f2, u"LstAlm"_s);
    l2->addWidget(Nombrados::Control<QLabel>(f2, u"Label2"_s, u"TXT1306"_s));
    l2->addWidget(LstAlm);
    l->addWidget(f2);
    ListaAlmacenesAviso::Botones(this, l, LstAlm, Aceptado, ok, no);
}

qint16 AvisoStkAlb::Decide(const QStringList &lista, qint32 &alm)
{
    AvisoStkAlb d(QApplication::activeWindow());
    GLOB740::TraducirForm(&d);
    const QVariantList opc = GLOB740::OpcStockCompras.toList();
    ListaAlmacenesAviso::Llenar(d.LstAlm, lista, opc.value(1).toInt());
    // A missing entry converts to 0, so an empty setting selects NoActual. A stored value outside
    // 0 to 2 leaves the constructor's choice, which is also NoActual.
    switch (opc.value(0).toInt()) {
    case 0:
        d.NoActual->setChecked(true);
        break;
    case 1:
        d.Ultimo->setChecked(true);
        break;
    case 2:
        d.Media->setChecked(true);
        break;
    default:
        break;
    }
    d.Aceptado = false;
    d.exec();
    if (!d.Aceptado)
        return 0;
    const int coste = d.NoActual->isChecked() ? 0 : d.Ultimo->isChecked() ? 1 : 2;
    // alm is written after the acceptance test, so a cancel leaves the caller's value as it was.
    alm = ListaAlmacenesAviso::Elegido(d.LstAlm);
    GLOB740::OpcStockCompras = QVariantList{coste, alm};
    GLOB740::GrabarIni();
    // The shift by one keeps 0 free for cancel: Ultimo is stored as 1 in the setting but returned
    // as 2.
    return qint16(coste + 1);
}
