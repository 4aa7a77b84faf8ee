/*
 * Runs a modal dialog that edits a list of three-way row modes and one choice from a combo box.
 * The static editar loads both into a local dialog, waits in exec and, only if Acepto_Click set
 * Aceptado, replaces the caller's values. The modes travel in a QVariant, so editar has to cope
 * with a value that holds no list.
 */
#include "CfgFastPlu.h"

#include "FilasModos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"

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
    // Any other type, such as an unset QVariant, skips the loading altogether; modoEnter is then
    // ignored too and the combo box keeps its empty selection.
    if (modos.typeId() == QMetaType::QVariantList || modos.typeId() == QMetaType::QStringList) {
        const QVariantList l = modos.toList();
        // A shorter list loads only the rows it has, and entries beyond NumFilas are ignored.
        for (int i = 0; i < qMin(int(l.size()), NumFilas); ++i) {
            const int m = l.at(i).toInt();
            (m == 0 ? d.op0 : m == 1 ? d.op1 : d.op2)[i]->setChecked(true);
        }
        // An index outside the list selects nothing: with three entries, 3 becomes -1.
        d.lstModo->setCurrentIndex(modoEnter >= 0 && modoEnter < d.lstModo->count() ? modoEnter
                                                                                    : -1);
    }
    d.exec();
    if (!d.Aceptado)
        return false;
    QVariantList nuevos;
    // The list is rebuilt with NumFilas entries whatever length came in. op2 checked gives 2 * 1 +
    // 0 = 2; a row with neither op1 nor op2 checked gives 0.
    for (int i = 0; i < NumFilas; ++i)
        nuevos << 2 * valorOpcion(d.op2[i]) + valorOpcion(d.op1[i]);
    modos = nuevos;
    // This is -1 when no entry is selected.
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
    FilasModos(this,
               rejilla,
               2701,
               u"lbTit"_s,
               lbTit.data(),
               2704,
               u"lbCol"_s,
               lbCol.data(),
               NumFilas,
               op0.data(),
               op1.data(),
               op2.data());
    lbModoEnter = Control<QLabel>(this, u"lbModoEnter"_s, u"TXT2714"_s);
    lstModo = Control<QComboBox>(this, u"lstModo"_s);
    for (int t = 10533; t <= 10535; ++t)
        lstModo->addItem(GLOB740::CargaTexto(t));
    // Adding the first item to an empty combo box selects it, so the selection is cleared
    // afterwards.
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

// Closing the dialog by other means also counts as a refusal, since Aceptado is set only on
// acceptance.
void CfgFastPlu::Cancel_Click()
{
    Aceptado = false;
    done(QDialog::Rejected);
}
