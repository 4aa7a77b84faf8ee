/*
 * Asks for a new file name in a modal dialog and closes with success only if the name has a base
 * part and no such file exists. Aceptar_Click builds the path and Resulta hands it out with the
 * outcome. Correcto has two uses: it is false while the error is shown, and again after a cancel.
 */
#include "EnterNom.h"

#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "NombreNuevo.h"
#include "UtilesVentana.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EnterNom::EnterNom(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EnterNom"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("TXT4601"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    NvoNom = new QLineEdit(this);
    NvoNom->setObjectName(QStringLiteral("NvoNom"));
    NvoNom->setMinimumWidth(280);
    etqErr = new QLabel(this);
    etqErr->setObjectName(QStringLiteral("etqErr"));
    etqErr->setAutoFillBackground(true);
    etqErr->setMinimumHeight(etqErr->fontMetrics().height() + 4);
    Aceptar = new QPushButton(QStringLiteral("TXT0002"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setDefault(true);
    Cancelar = new QPushButton(QStringLiteral("TXT0003"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1);
    raiz->addWidget(NvoNom);
    raiz->addWidget(etqErr);
    raiz->addLayout(botones);

    connect(Aceptar, &QPushButton::clicked, this, &EnterNom::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &EnterNom::reject);
    // Any edit of the name withdraws the error, so the next press of Aceptar checks at once.
    connect(NvoNom, &QLineEdit::textChanged, this, [this] { MarcarError(false); });

    GLOB740::TraducirForm(this);
    Correcto = true;
    // The normal background is kept so that MarcarError can restore it after the red.
    FondoEtiqueta = etqErr->palette().color(QPalette::Window);
}

// Nombre is written in either case and may hold a refused path after a cancel, so it counts only
// when the result is true.
bool EnterNom::Resulta(QString &Nombre) const
{
    Nombre = RutaNueva;
    return Correcto;
}

void EnterNom::MarcarError(bool HayError)
{
    Correcto = !HayError;
    QPalette pal = etqErr->palette();
    if (HayError) {
        etqErr->setText(GLOB740::CargaTexto(10159));
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
    } else {
        etqErr->clear();
        pal.setColor(QPalette::Window, FondoEtiqueta);
    }
    etqErr->setPalette(pal);
}

void EnterNom::Aceptar_Click()
{
    // With the error shown, a press only clears it; the next one checks again.
    if (!Correcto) {
        MarcarError(false);
        return;
    }
    RutaNueva = NombreNuevo::Ruta(NvoNom->text(), Extension);
    // A name with nothing before its extension names no file.
    const QFileInfo fichero(RutaNueva);
    if (fichero.completeBaseName().isEmpty() || fichero.exists()) {
        MarcarError(true);
        return;
    }
    accept();
}

// With the error shown, cancelling only clears it and returns to the name; a second cancel closes
// the dialog.
void EnterNom::reject()
{
    if (Correcto) {
        // Makes Resulta return false after a cancel.
        Correcto = false;
        QDialog::reject();
        return;
    }
    MarcarError(false);
    NvoNom->setFocus();
    Utiles::SelTexto(NvoNom);
}
