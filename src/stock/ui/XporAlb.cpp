/*
 * Builds the delivery-note export window on top of VentanaExportacion. The constructor places two
 * date boxes and a supplier box in the base's grid and hands the inputs to iniciar. filtro() reads
 * the boxes afresh on each call, so no copy of the selection is kept here.
 */
#include "XporAlb.h"

#include "CajaFecha.h"
#include "Conversiones.h"
#include "Glob740Idioma.h"
#include "Nombrados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <limits>

using namespace Qt::StringLiterals;

XporAlb::XporAlb(QWidget *parent)
    : VentanaExportacion(ExportacionStock::Clase::Albaranes, 10434, 10435, 10436, 8, parent)
{
    setObjectName(u"XporAlb"_s);
    setWindowTitle(u"TXT8500"_s);
    TxtF1 = Nombrados::Control<CajaFecha>(this, u"TxtF1"_s);
    TxtFf = Nombrados::Control<CajaFecha>(this, u"TxtFf"_s);
    TxtPrv = Nombrados::Control<QLineEdit>(this, u"TxtPrv"_s);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT0004"_s), 0, 0);
    campos->addWidget(TxtF1, 0, 1);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label2"_s, u"TXT0005"_s), 1, 0);
    campos->addWidget(TxtFf, 1, 1);
    campos->addWidget(Nombrados::Control<QLabel>(this, u"Label3"_s, u"TXT8501"_s), 2, 0);
    campos->addWidget(TxtPrv, 2, 1);
    Borrar->setText(u"TXT8503"_s);
    // Both dates open with a date, as the pickers always did.
    TxtF1->sinFecha->setChecked(false);
    TxtFf->sinFecha->setChecked(false);
    if (GLOB740::NoEspanol)
        fqt740->setChecked(true);
    // Comes last because it takes the widget pointers, which must exist by now.
    iniciar({TxtF1->fecha, TxtF1->sinFecha, TxtFf->fecha, TxtFf->sinFecha, TxtPrv});
}

ExportacionStock::Filtro XporAlb::filtro() const
{
    ExportacionStock::Filtro f;
    // A null value leaves that end of the range unset; otherwise the time of day is dropped.
    const QVariant d = TxtF1->valor(), h = TxtFf->valor();
    if (!d.isNull())
        f.desde = d.toDateTime().date();
    if (!h.isNull())
        f.hasta = h.toDateTime().date();
    bool ok = false;
    // Text that is blank or does not convert to a 16-bit number leaves f.proveedor unset.
    const qint16 p = Conversiones::CInt(QVariant(TxtPrv->text()), &ok);
    if (ok && !TxtPrv->text().trimmed().isEmpty())
        f.proveedor = p;
    return f;
}

void XporAlb::Mostrar(QWidget *padre)
{
    mostrar<XporAlb>(padre);
}
