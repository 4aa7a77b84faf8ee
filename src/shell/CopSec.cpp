/*
 * Asks for a section number and closes with acceptance only when the text is a number that the
 * SECCS table does not hold yet. Acepto_Click converts the text, numeroLibre looks it up, and a
 * refusal leaves the dialog open for another try. The outcome travels to the caller in the hidden
 * haz button, which stays unchecked when the user cancels.
 */
#include "CopSec.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "db/ErrorEjecucion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// True when no section has that number. A database error is reported and
// counts as a number not to be used.
bool numeroLibre(qint16 Numero)
{
    Recordset rs;
    try {
        GLOB740::AbrirTabla(rs, QStringLiteral("SECCS"), QStringLiteral("NMSECC"));
        rs.Seek(u"=", Numero);
        // The result of the Seek is read before the table is closed, since it belongs to the open
        // recordset.
        const bool libre = rs.NoMatch();
        GLOB740::CerrarTabla(rs);
        return libre;
    } catch (const ErrorEjecucion &e) {
        // The table is closed before the message, so it is not held open while the user reads it.
        GLOB740::CerrarTabla(rs);
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

} // namespace

CopSec::CopSec(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CopSec"));
    setWindowTitle(QStringLiteral("TXT3000"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto etiqueta = [this](const QString &nombre, const QString &tag) {
        auto *l = new QLabel(tag, this);
        l->setObjectName(nombre);
        return l;
    };
    Label1 = etiqueta(QStringLiteral("Label1"), QStringLiteral("TXT3001"));
    vieja = etiqueta(QStringLiteral("vieja"), {});
    QFont negrita = vieja->font();
    negrita.setBold(true);
    vieja->setFont(negrita);
    Label2 = etiqueta(QStringLiteral("Label2"), QStringLiteral("TXT3002"));
    Nueva = new QLineEdit(this);
    Nueva->setObjectName(QStringLiteral("Nueva"));
    Acepto = new QPushButton(QStringLiteral("TXT3003"), this);
    Acepto->setObjectName(QStringLiteral("Acepto"));
    // Enter in the number field presses this button.
    Acepto->setDefault(true);
    Cancelo = new QPushButton(QStringLiteral("TXT0003"), this);
    Cancelo->setObjectName(QStringLiteral("Cancelo"));
    // The result flag is read by the caller; it is not for the user.
    haz = new QRadioButton(this);
    haz->setObjectName(QStringLiteral("haz"));
    haz->setChecked(false);
    haz->hide();

    auto *rejilla = new QGridLayout;
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(vieja, 0, 1);
    rejilla->addWidget(Label2, 1, 0);
    rejilla->addWidget(Nueva, 1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(Cancelo);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(rejilla);
    raiz->addLayout(botones);

    connect(Acepto, &QPushButton::clicked, this, &CopSec::Acepto_Click);
    connect(Cancelo, &QPushButton::clicked, this, &QDialog::reject);
    // The translation comes last because it works on the TXT tags that the controls above were
    // given.
    GLOB740::TraducirForm(this);
}

void CopSec::Acepto_Click()
{
    bool numero = false;
    const qint16 n = Conversiones::CInt(QVariant(Nueva->text()), &numero);
    // Text that is not a number stops here without opening the table. With "12", n is 12; if
    // section 12 exists, numeroLibre gives false, message 10034 appears and the dialog stays open.
    if (!numero || !numeroLibre(n)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10034), Dialogos::vbCritical);
        return;
    }
    // Set before accept(), which hides the dialog and lets a modal caller go on to read it.
    haz->setChecked(true);
    accept();
}
