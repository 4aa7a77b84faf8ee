/*
 * Asks for the group a task works on and, depending on the mode, for a number or a report option
 * as well. inicio stores the task, title and mode and loads the controls; ENTER then shows the
 * dialog, or accepts at once when there is nothing to choose, reads the answer and deletes the
 * controls. The settings outlive the controls, so a later ENTER without inicio repeats the same
 * question.
 */
#include "GrpDlg.h"

#include "Conversiones.h"
#include "DBCombo.h"
#include "Glob740Idioma.h"
#include "Glob740Traducir.h"
#include "ListaGrupos.h"
#include "Nombrados.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

GrpDlg::GrpDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrpDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

void GrpDlg::cargar()
{
    // Replaces the body of an earlier inicio that no ENTER followed; deleting null does nothing.
    delete m_cuerpo;
    m_cuerpo = new QWidget(this);
    layout()->addWidget(m_cuerpo);

    const ListaGrupos::Marco marco = ListaGrupos::CrearMarco(m_cuerpo, "TXT5401", "TXT5404");
    frmGpo = marco.frmGpo;
    lstGpo = marco.lstGpo;
    Todas = marco.Todas;

    LblBz =
        Nombrados::Control<QLabel>(m_cuerpo, QStringLiteral("LblBz"), QStringLiteral("TXT5402"));
    NmBz = Nombrados::Control<QLineEdit>(m_cuerpo, QStringLiteral("NmBz"));
    NmBz->setMaximumWidth(60);
    LblBz->setBuddy(NmBz);
    ConPrt = Nombrados::Control<QCheckBox>(
        m_cuerpo, QStringLiteral("ConPrt"), QStringLiteral("TXT5403"));

    std::tie(Acepto, cancelo) = ListaGrupos::CrearBotones(m_cuerpo);
    Acepto->setDefault(true);

    auto *opciones = new QHBoxLayout;
    opciones->addWidget(LblBz);
    opciones->addWidget(NmBz);
    opciones->addWidget(ConPrt);
    opciones->addStretch(1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *todo = new QVBoxLayout(m_cuerpo);
    todo->addWidget(frmGpo);
    todo->addLayout(opciones);
    todo->addLayout(botones);

    // The list is only hidden: its rows are still needed to collect every group.
    connect(Todas, &QCheckBox::toggled, lstGpo, &QWidget::setHidden);
    connect(Acepto, &QPushButton::clicked, this, &GrpDlg::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, [this] {
        m_aceptado = false;
        hide();
    });

    GLOB740::TraducirForm(this);
    ListaGrupos::Cargar(lstGpo, m_tarea);
    // Counted after the list is loaded; ENTER uses it to decide whether to ask at all.
    m_unSoloGrupo = lstGpo->ValoresLigados().size() == 1;
    // The optional controls always exist and are merely hidden, so the layout is the same in every
    // mode.
    LblBz->setVisible(m_pideBalanza);
    NmBz->setVisible(m_pideBalanza);
    ConPrt->setVisible(m_pideInforme);
    setWindowTitle(m_titulo);
    ListaGrupos::AlinearConGestor(this);
}

// Mode 1 asks for the number and mode 2 for the report, the latter only while EsEspanol is true.
// Any other mode asks for the group alone.
void GrpDlg::inicio(int Tarea, const QString &Titulo, int Modo)
{
    m_tarea = Tarea;
    m_pideBalanza = Modo == 1;
    m_pideInforme = Modo == 2 && GLOB740::EsEspanol;
    m_titulo = Titulo;
    cargar();
}

bool GrpDlg::ENTER(Eleccion &Resultado)
{
    // Cleared before asking, so a cancelled dialog leaves an empty choice and not the caller's
    // earlier one.
    Resultado = {};
    m_aceptado = false;
    if (!m_cuerpo)
        cargar();
    // With one group and mode 0 the dialog never appears and counts as accepted; with no group, or
    // with two, it does appear.
    if (!m_unSoloGrupo || m_pideBalanza || m_pideInforme)
        exec();
    else
        m_aceptado = true;
    if (m_aceptado) {
        if (Todas->isChecked()) {
            Resultado.Todas = true;
            Resultado.Grupos = ListaGrupos::Codigos(lstGpo);
        } else {
            Resultado.Grupos = {int(Conversiones::Val(lstGpo->BoundText()))};
        }
        if (m_pideBalanza) {
            bool ok = false;
            const qint32 n = Conversiones::CLng(QVariant(NmBz->text()), &ok);
            // A text that is not a number leaves NumBalanza at its initial value, and the choice
            // is still accepted.
            if (ok)
                Resultado.NumBalanza = n;
        }
        if (m_pideInforme)
            Resultado.ConInforme = ConPrt->isChecked();
    }
    // Unloaded: the next use loads the controls anew.
    delete m_cuerpo;
    m_cuerpo = nullptr;
    frmGpo = nullptr;
    lstGpo = nullptr;
    Todas = nullptr;
    LblBz = nullptr;
    NmBz = nullptr;
    ConPrt = nullptr;
    Acepto = nullptr;
    cancelo = nullptr;
    return m_aceptado;
}

// The group is checked even when Todas is ticked. If its code is not a number the click does
// nothing and the dialog stays open.
void GrpDlg::Acepto_Click()
{
    // With no group to choose there is nothing to accept.
    bool numero = false;
    Conversiones::CDbl(QVariant(lstGpo->BoundText()), &numero);
    if (!numero)
        return;
    m_aceptado = true;
    hide();
}
