/*
 * Runs the fixed-text window modally from Selec, which loads the grid, waits for the user and
 * writes the texts back. Acepto_Click and reject record in Aceptado how the window ended; Selec
 * reads it after exec to decide whether Num changes.
 */
#include "TxtFijos.h"

#include "Glob740Ini.h"
#include "Glob740Traducir.h"
#include "JuegosTextos.h"
#include "Nombrados.h"
#include "RejillaTextos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TxtFijos::TxtFijos(const std::optional<QString> &Juego, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TxtFijos"_s);
    setWindowTitle(u"TXT7400"_s);
    setModal(true);

    Grid = new RejillaTextos(this);
    Grid->setMinimumHeight(320);
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s, u"TXT0003"_s);
    // Otherwise this button would take over the Enter key from Acepto while it has the focus.
    cancelo->setAutoDefault(false);
    Acepto->setDefault(true);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Grid);
    l->addLayout(botones);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(Acepto, &QPushButton::clicked, this, &TxtFijos::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &TxtFijos::reject);
    connect(Grid, &RejillaTextos::cellDoubleClicked, this, &TxtFijos::Acepto_Click);
    GLOB740::TraducirForm(this);
    Grid->Cargar(JuegosTextos::TextosFilas(Juego));
}

bool TxtFijos::Selec(int &Num,
                     const QString &codigo,
                     std::optional<QString> &Juego,
                     QWidget *duenno)
{
    Q_UNUSED(codigo)
    TxtFijos w(Juego, duenno);
    w.exec();
    // After a cancel, Num keeps the caller's value.
    if (w.Aceptado)
        Num = w.Grid->FilaActual();
    // Outside the test above on purpose of the contract: edits are kept on Cancel too. Textos also
    // commits a cell still being edited.
    JuegosTextos::PonerFilas(w.Grid->Textos(), &Juego);
    GLOB740::GrabarIni();
    return w.Aceptado;
}

void TxtFijos::Acepto_Click()
{
    Grid->ConfirmarEdicion();
    Aceptado = true;
    QDialog::accept();
}

// Escape and the window's close button end here as well as cancelo.
void TxtFijos::reject()
{
    Aceptado = false;
    QDialog::reject();
}
