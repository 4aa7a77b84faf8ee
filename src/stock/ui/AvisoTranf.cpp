/*
 * Shows a modal question naming the source warehouse and letting the user pick the destination.
 * Decide translates the form, works out the source name, fills the list and runs the dialog;
 * destino changes when the answer is yes and is otherwise left alone. The remembered warehouse is
 * read from OpcStockCompras but, unlike in the purchase dialog, the new choice is not stored
 * there.
 */
#include "AvisoTranf.h"

#include "Almacenes.h"
#include "Dialogos.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ListaAlmacenesAviso.h"
#include "Nombrados.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AvisoTranf::AvisoTranf(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"AvisoTranf"_s);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *cab = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT9501"_s);
    cab->setWordWrap(true);
    l->addWidget(cab);
    auto *g = new QGridLayout;
    lbOrigen = Nombrados::Control<QLabel>(this, u"lbOrigen"_s);
    LstAlm = Nombrados::Control<QComboBox>(this, u"LstAlm"_s);
    g->addWidget(Nombrados::Control<QLabel>(this, u"Label2"_s, u"TXT9502"_s), 0, 0);
    g->addWidget(lbOrigen, 0, 1);
    g->addWidget(Nombrados::Control<QLabel>(this, u"Label3"_s, u"TXT9503"_s), 1, 0);
    g->addWidget(LstAlm, 1, 1);
    l->addLayout(g);
    lbVarios = Nombrados::Control<QLabel>(this, u"lbVarios"_s, u"TXT9504"_s);
    // Kept hidden because it serves as a store for a caption: Decide copies its text into lbOrigen
    // when the sources differ.
    lbVarios->hide();
    ListaAlmacenesAviso::Botones(this, l, LstAlm, Aceptado, ok, no);
}

bool AvisoTranf::Decide(const QStringList &lista, qint32 origen, qint32 &destino)
{
    AvisoTranf d(QApplication::activeWindow());
    GLOB740::TraducirForm(&d);
    // Read after TraducirForm has run on the form, and kept as the name when origen is 0.
    QString nombre = d.lbVarios->text();
    if (origen != 0) {
        Almacenes *todos = Almacenes::LosAlmacenes();
        auto a = todos ? todos->Almacen(origen) : nullptr;
        // A code with no matching warehouse, or no warehouse collection at all, shows an empty
        // name instead of the text for several sources.
        nombre = a ? a->Nombre() : QString();
    }
    d.lbOrigen->setText(nombre);
    const QVariantList opc = GLOB740::OpcStockCompras.toList();
    ListaAlmacenesAviso::Llenar(d.LstAlm, lista, opc.value(1).toInt());
    // Each use starts from No: a frame close answers No.
    d.Aceptado = false;
    d.exec();
    if (!d.Aceptado)
        return false;
    destino = ListaAlmacenesAviso::Elegido(d.LstAlm);
    return true;
}
