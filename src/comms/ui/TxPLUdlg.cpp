#include "TxPLUdlg.h"

#include "Conversiones.h"
#include "DBCombo.h"
#include "ListaGrupos.h"
#include "Utiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TxPLUdlg::TxPLUdlg(QWidget *parent)
    : DialogoPLU(parent)
{
    setObjectName(QStringLiteral("TxPLUdlg"));
}

void TxPLUdlg::inicio(int task, const QString &ttlo)
{
    // Set before cargar, because tarea() hands this value to the base class.
    m_tarea = task;
    cargar();
    setWindowTitle(ttlo);
    ListaGrupos::AlinearConGestor(this);
}

DialogoPLU::Rotulos TxPLUdlg::rotulos() const
{
    return {"TXT7301", "TXT7302", "TXT7303", "TXT7306", "TXT7307"};
}

void TxPLUdlg::cargarPropios(QVBoxLayout *)
{
    // All PLUs or the modified ones, under the interval.
    todos_ = new QRadioButton(QStringLiteral("TXT7304"), SSFrame1);
    todos_->setObjectName(QStringLiteral("todos"));
    Solo = new QRadioButton(QStringLiteral("TXT7305"), SSFrame1);
    Solo->setObjectName(QStringLiteral("Solo"));
    // The cast relies on SSFrame1 already having a grid layout; the buttons take its row 2.
    auto *rejilla = static_cast<QGridLayout *>(SSFrame1->layout());
    rejilla->addWidget(todos_, 2, 0);
    rejilla->addWidget(Solo, 2, 1);
    todos_->setChecked(true);
    connect(Todas, &QCheckBox::toggled, lstGpo, &QWidget::setHidden);
}

void TxPLUdlg::descargarPropios()
{
    todos_ = nullptr;
    Solo = nullptr;
}

bool TxPLUdlg::todos() const
{
    return todos_->isChecked();
}

QString TxPLUdlg::normalizar(const QLineEdit *caja) const
{
    // The lower box has no fallback of its own, while the upper one becomes 9999999 when numero
    // refuses its text.
    if (caja == desde)
        return Utiles::PadCeros(Conversiones::CLng(Conversiones::Val(caja->text())), 7);
    qint32 n = 0;
    return numero(caja->text(), n) ? Utiles::PadCeros(n, 7) : QStringLiteral("9999999");
}
