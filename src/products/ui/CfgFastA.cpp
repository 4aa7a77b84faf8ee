/*
 * Runs a modal dialog over one three-way mode per row, a prefix of digits and two small counts.
 * The static editar loads the caller's values into a local dialog, waits in exec and copies the
 * controls back only when Aceptado is set. Hacer_Click sets that flag only after comprobar finds
 * no error, so whatever reaches the caller has passed the checks.
 */
#include "CfgFastA.h"

#include "AltaRapida.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "FilasModos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Nombrados::Control;

// A prefix is a run of digits: the code is that text followed by the
// number typed.
bool prefijoValido(const QString &p)
{
    // Compares with the ASCII digits, since QChar::isDigit would also accept the digits of other
    // scripts. An empty text passes, as the loop never runs.
    for (QChar c : p)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool enRango(const QString &t, int desde, int hasta)
{
    // Only text that passed as a number reaches the conversion. Both limits belong to the range.
    if (!AltaRapida::EsNumero(t))
        return false;
    const double v = Conversiones::CDbl(QVariant(t));
    return v >= desde && v <= hasta;
}

} // namespace

bool CfgFastA::editar(std::array<int, NumFilas> &modos,
                      QString &prefijo,
                      qint16 &precios,
                      qint16 &tarifas)
{
    CfgFastA d;
    // Mode 0 checks op0, 1 checks op1 and any other value falls to op2, so a stray 5 is shown as
    // mode 2.
    for (int i = 0; i < NumFilas; ++i) {
        const int m = modos[i];
        (m == 0 ? d.op0 : m == 1 ? d.op1 : d.op2)[i]->setChecked(true);
    }
    // setText cuts to each field's maximum length: a count of 12 would show as 1, and a prefix
    // keeps its first six characters.
    d.txPfx->setText(prefijo);
    d.txNmPr->setText(QString::number(precios));
    d.txNmTa->setText(QString::number(tarifas));
    d.exec();
    // Aceptado starts out false, so Escape or the close box leaves the caller's variables
    // untouched, just as Cancel does.
    if (!d.Aceptado)
        return false;
    // The inverse of the loading above: op2 checked gives 2 * 1 + 0 = 2, op1 gives 0 + 1 = 1, and
    // op0 needs no term because it gives 0.
    for (int i = 0; i < NumFilas; ++i)
        modos[i] = 2 * (d.op2[i]->isChecked() ? 1 : 0) + (d.op1[i]->isChecked() ? 1 : 0);
    prefijo = d.txPfx->text();
    // Both texts can be converted without another test, because Aceptado implies that comprobar
    // let them through.
    precios = Conversiones::CInt(Conversiones::CDbl(QVariant(d.txNmPr->text())));
    tarifas = Conversiones::CInt(Conversiones::CDbl(QVariant(d.txNmTa->text())));
    return true;
}

CfgFastA::CfgFastA(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"CfgFastA"_s);
    setWindowTitle(u"TXT2600"_s);
    setModal(true);

    auto *rejilla = new QGridLayout;
    FilasModos(this,
               rejilla,
               2601,
               u"lbModo"_s,
               lbModo.data(),
               2604,
               u"lbCampo"_s,
               lbCampo.data(),
               NumFilas,
               op0.data(),
               op1.data(),
               op2.data());

    lbPfx = Control<QLabel>(this, u"lbPfx"_s);
    lbPfx->setText(u"TXT2610"_s);
    txPfx = Control<QLineEdit>(this, u"txPfx"_s);
    txPfx->setMaxLength(6);
    lbPfx->setBuddy(txPfx);

    frPrecios = Control<QGroupBox>(this, u"frPrecios"_s);
    frPrecios->setTitle(u"TXT2611"_s);
    lbNmPr = Control<QLabel>(frPrecios, u"lbNmPr"_s);
    lbNmPr->setText(u"TXT2612"_s);
    txNmPr = Control<QLineEdit>(frPrecios, u"txNmPr"_s);
    txNmPr->setMaxLength(1);
    lbNmTa = Control<QLabel>(frPrecios, u"lbNmTa"_s);
    lbNmTa->setText(u"TXT2613"_s);
    txNmTa = Control<QLineEdit>(frPrecios, u"txNmTa"_s);
    txNmTa->setMaxLength(1);
    for (QLineEdit *t : {txNmPr, txNmTa})
        t->setFixedWidth(28);
    lbNmPr->setBuddy(txNmPr);
    lbNmTa->setBuddy(txNmTa);
    auto *precios = new QGridLayout(frPrecios);
    precios->addWidget(lbNmPr, 0, 0);
    precios->addWidget(txNmPr, 0, 1);
    precios->addWidget(lbNmTa, 1, 0);
    precios->addWidget(txNmTa, 1, 1);

    Hacer = Control<QPushButton>(this, u"Hacer"_s);
    Hacer->setText(u"TXT0002"_s);
    Hacer->setDefault(true);
    Cancel = Control<QPushButton>(this, u"Cancel"_s);
    Cancel->setText(u"TXT0003"_s);

    auto *prefijo = new QHBoxLayout;
    prefijo->addWidget(lbPfx);
    prefijo->addWidget(txPfx);
    auto *derecha = new QVBoxLayout;
    derecha->addLayout(prefijo);
    derecha->addWidget(frPrecios);
    derecha->addStretch();
    derecha->addWidget(Hacer);
    derecha->addWidget(Cancel);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addSpacing(12);
    todo->addLayout(derecha);

    connect(Hacer, &QPushButton::clicked, this, &CfgFastA::Hacer_Click);
    connect(Cancel, &QPushButton::clicked, this, &CfgFastA::Cancel_Click);
    // Comes last, when the controls exist and carry their TXT captions.
    GLOB740::TraducirForm(this);
}

// An empty prefix is allowed. The order decides which message appears: with 4 prices and 9 tariffs
// only 10537 is returned.
int CfgFastA::comprobar() const
{
    if (!txPfx->text().isEmpty() && !prefijoValido(txPfx->text()))
        return 10536;
    if (!enRango(txNmPr->text(), 1, 3))
        return 10537;
    if (!enRango(txNmTa->text(), 1, 8))
        return 10538;
    return 0;
}

void CfgFastA::Hacer_Click()
{
    // A failed check leaves the dialog open with the texts as typed, so the user can correct them.
    if (const int error = comprobar()) {
        Dialogos::MsgBox(GLOB740::CargaTexto(error), Dialogos::vbCritical, windowTitle());
        return;
    }
    Aceptado = true;
    hide();
    done(QDialog::Accepted);
}

void CfgFastA::Cancel_Click()
{
    Aceptado = false;
    done(QDialog::Rejected);
}
