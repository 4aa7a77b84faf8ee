#include "CfgFastPlu.h"

#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "TextoGirado.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

int valorOpcion(const QRadioButton *b)
{
    return b->isChecked() ? 1 : 0;
}

} // namespace

bool CfgFastPlu::editar(QVariant &modos, qint16 &modoEnter)
{
    CfgFastPlu d;
    if (modos.typeId() == QMetaType::QVariantList || modos.typeId() == QMetaType::QStringList) {
        const QVariantList l = modos.toList();
        for (int i = 0; i < qMin(int(l.size()), NumFilas); ++i) {
            const int m = l.at(i).toInt();
            (m == 0 ? d.op0 : m == 1 ? d.op1 : d.op2)[i]->setChecked(true);
        }
        d.lstModo->setCurrentIndex(modoEnter >= 0 && modoEnter < d.lstModo->count() ? modoEnter
                                                                                    : -1);
    }
    d.exec();
    if (!d.Aceptado)
        return false;
    QVariantList nuevos;
    for (int i = 0; i < NumFilas; ++i)
        nuevos << 2 * valorOpcion(d.op2[i]) + valorOpcion(d.op1[i]);
    modos = nuevos;
    modoEnter = qint16(d.lstModo->currentIndex());
    return true;
}

CfgFastPlu::CfgFastPlu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"CfgFastPlu"_s);
    setWindowTitle(u"TXT2700"_s);
    setModal(true);

    auto *rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    for (int m = 0; m < 3; ++m) {
        lbTit[m] = Control<TextoGirado>(this, u"lbTit_%1"_s.arg(m));
        lbTit[m]->setText(GLOB740::CargaTexto(2701 + m));
        lbTit[m]->setAngulo(90);
        lbTit[m]->setAlignment(Qt::AlignLeft);
        rejilla->addWidget(lbTit[m], 0, 1 + m, Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int i = 0; i < NumFilas; ++i) {
        lbCol[i] = Control<QLabel>(this, u"lbCol_%1"_s.arg(i), u"TXT%1"_s.arg(2704 + i));
        rejilla->addWidget(lbCol[i], 1 + i, 0);
        // One panel per row keeps its three buttons exclusive.
        auto *fila = new QButtonGroup(this);
        op0[i] = Control<QRadioButton>(this, u"op0_%1"_s.arg(i));
        op1[i] = Control<QRadioButton>(this, u"op1_%1"_s.arg(i));
        op2[i] = Control<QRadioButton>(this, u"op2_%1"_s.arg(i));
        int m = 0;
        for (QRadioButton *b : {op0[i], op1[i], op2[i]}) {
            fila->addButton(b);
            rejilla->addWidget(b, 1 + i, 1 + m++, Qt::AlignHCenter);
        }
    }
    lbModoEnter = Control<QLabel>(this, u"lbModoEnter"_s, u"TXT2714"_s);
    lstModo = Control<QComboBox>(this, u"lstModo"_s);
    for (int t = 10533; t <= 10535; ++t)
        lstModo->addItem(GLOB740::CargaTexto(t));
    lstModo->setCurrentIndex(-1);
    lbModoEnter->setBuddy(lstModo);
    Acepto = Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    Acepto->setDefault(true);
    Cancel = Control<QPushButton>(this, u"Cancel"_s, u"TXT0003"_s);

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(lbModoEnter);
    derecha->addWidget(lstModo);
    derecha->addStretch();
    derecha->addWidget(Acepto);
    derecha->addWidget(Cancel);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addSpacing(12);
    todo->addLayout(derecha);

    connect(Acepto, &QPushButton::clicked, this, &CfgFastPlu::Acepto_Click);
    connect(Cancel, &QPushButton::clicked, this, &CfgFastPlu::Cancel_Click);
    GLOB740::TraducirForm(this);
}

void CfgFastPlu::Acepto_Click()
{
    Aceptado = true;
    done(QDialog::Accepted);
}

void CfgFastPlu::Cancel_Click()
{
    Aceptado = false;
    done(QDialog::Rejected);
}
