#include "RxPLUDlg.h"

#include "Glob740Textos.h"
#include "TareaCom.h"
#include "Utiles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

RxPLUDlg::RxPLUDlg(QWidget *parent)
    : DialogoPLU(parent)
{
    setObjectName(QStringLiteral("RxPLUDlg"));
}

int RxPLUDlg::tarea() const
{
    return TipoTarea::RxPLUs;
}

DialogoPLU::Rotulos RxPLUDlg::rotulos() const
{
    return {"TXT6402", "TXT6403", "TXT6401", "TXT0004", "TXT0005"};
}

void RxPLUDlg::cargarPropios(QVBoxLayout *todo)
{
    frOps = new QGroupBox(SSFrame1->parentWidget());
    frOps->setObjectName(QStringLiteral("frOps"));
    opCompleta = new QRadioButton(QStringLiteral("TXT6404"), frOps);
    opCompleta->setObjectName(QStringLiteral("opCompleta"));
    opOptimizada = new QRadioButton(QStringLiteral("TXT6405"), frOps);
    opOptimizada->setObjectName(QStringLiteral("opOptimizada"));
    auto *l = new QHBoxLayout(frOps);
    l->addWidget(opCompleta);
    l->addWidget(opOptimizada);
    l->addStretch(1);
    todo->addWidget(frOps);
    opCompleta->setChecked(true);
    setWindowTitle(GLOB740::CargaTexto(10211));
    // The boxes read as seven digits from the start.
    desde->setText(normalizar(desde));
    hasta->setText(normalizar(hasta));
}

void RxPLUDlg::descargarPropios()
{
    // Only the pointers are dropped here; the widgets are not deleted by this method.
    frOps = nullptr;
    opCompleta = nullptr;
    opOptimizada = nullptr;
}

bool RxPLUDlg::todos() const
{
    return opCompleta->isChecked();
}

QString RxPLUDlg::normalizar(const QLineEdit *caja) const
{
    // n starts as the default of the box asked about, and the result of numero is not tested. A
    // box reading 42 gives 0000042.
    qint32 n = caja == desde ? DesdeDefecto : HastaDefecto;
    numero(caja->text(), n);
    return Utiles::PadCeros(n, 7);
}
