/*
 * Asks a modal question with controls that live only while it is being asked: ENTER loads them,
 * waits, reads the answer and unloads them. The shared controls are built here, while captions,
 * task number and extra controls come from the derived class through virtual calls. The buttons
 * only note the outcome and hide the window, so the controls can still be read afterwards.
 */
#include "DialogoPLU.h"

#include "Conversiones.h"
#include "DBCombo.h"
#include "Glob740Traducir.h"
#include "ListaGrupos.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

DialogoPLU::DialogoPLU(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

// Cannot run from the constructor: it calls pure virtual methods, which need the derived object
// complete. Unloading first keeps a second call from leaving two bodies in the layout.
void DialogoPLU::cargar()
{
    descargar();
    m_cuerpo = new QWidget(this);
    layout()->addWidget(m_cuerpo);
    const Rotulos t = rotulos();

    const ListaGrupos::Marco marco = ListaGrupos::CrearMarco(m_cuerpo, t.grupo, t.todas);
    frmGpo = marco.frmGpo;
    lstGpo = marco.lstGpo;
    Todas = marco.Todas;

    SSFrame1 = new QGroupBox(QLatin1String(t.codigos), m_cuerpo);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *codigos = new QGridLayout(SSFrame1);
    // Addresses of the members, so that one loop can create both boxes and labels and store each
    // in its own field.
    const std::pair<QLineEdit **, QLabel **> cajas[] = {{&desde, &lbDesde}, {&hasta, &lbHasta}};
    const char *nombres[] = {"desde", "hasta"};
    const char *etiquetas[] = {t.primero, t.ultimo};
    for (int i = 0; i < 2; ++i) {
        auto *c = new QLineEdit(SSFrame1);
        c->setObjectName(QLatin1String(nombres[i]));
        c->setMaxLength(7);
        c->installEventFilter(this);
        auto *l = new QLabel(QLatin1String(etiquetas[i]), SSFrame1);
        l->setObjectName(QStringLiteral("lb") + c->objectName());
        l->setBuddy(c);
        codigos->addWidget(l, i, 0);
        codigos->addWidget(c, i, 1);
        *cajas[i].first = c;
        *cajas[i].second = l;
    }
    desde->setText(QStringLiteral("0000000"));
    hasta->setText(QStringLiteral("9999999"));

    std::tie(Acepto, cancelo) = ListaGrupos::CrearBotones(m_cuerpo);
    // Enter in a code box does not accept the dialog.
    Acepto->setAutoDefault(false);
    // Hiding the dialog ends exec() in ENTER. Escape or the window's close button leaves
    // m_aceptado false, as ENTER set it.
    connect(Acepto, &QPushButton::clicked, this, [this] {
        m_aceptado = true;
        hide();
    });
    connect(cancelo, &QPushButton::clicked, this, [this] {
        m_aceptado = false;
        hide();
    });

    auto *todo = new QVBoxLayout(m_cuerpo);
    todo->addWidget(frmGpo);
    todo->addWidget(SSFrame1);
    // Called between the shared frames and the buttons, so what the derived class adds to the
    // layout appears there, and before the translation, so its captions are included.
    cargarPropios(todo);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    todo->addLayout(botones);

    GLOB740::TraducirForm(this);
    ListaGrupos::Cargar(lstGpo, tarea());
}

// The derived class lets go of its controls while the body still exists; deleting the body then
// destroys its children. The pointers are cleared because a null m_cuerpo tells ENTER to load
// again, and eventFilter compares against the two boxes.
void DialogoPLU::descargar()
{
    if (!m_cuerpo)
        return;
    descargarPropios();
    delete m_cuerpo;
    m_cuerpo = nullptr;
    frmGpo = nullptr;
    lstGpo = nullptr;
    Todas = nullptr;
    SSFrame1 = nullptr;
    lbDesde = lbHasta = nullptr;
    desde = hasta = nullptr;
    Acepto = cancelo = nullptr;
}

bool DialogoPLU::ENTER(Respuesta &Resultado)
{
    m_aceptado = false;
    if (!m_cuerpo)
        cargar();
    exec();
    if (m_aceptado) {
        // Filled in apart and copied at the end, so a cancelled dialog leaves the caller's value
        // untouched.
        Respuesta r;
        r.Todas = Todas->isChecked();
        if (r.Todas) {
            r.Grupos = ListaGrupos::Codigos(lstGpo);
        } else {
            qint32 n = 0;
            // Nothing listed: no group.
            if (numero(lstGpo->BoundText(), n))
                r.Grupos = {n};
        }
        r.Todos = todos();
        // The interval is given back as typed: a From above the To stays so.
        r.Desde = valor(desde, DesdeDefecto);
        r.Hasta = valor(hasta, HastaDefecto);
        Resultado = r;
    }
    descargar();
    return m_aceptado;
}

// Only watches the two boxes: the event still goes on to the base class and the box. Leaving a box
// rewrites its text in the form the derived class chooses.
bool DialogoPLU::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (caja && (caja == desde || caja == hasta)) {
        if (evento->type() == QEvent::FocusIn)
            Utiles::SelTexto(caja);
        else if (evento->type() == QEvent::FocusOut)
            caja->setText(normalizar(caja));
    }
    return QDialog::eventFilter(objeto, evento);
}

// On failure n keeps its value. valor relies on this: it starts from the default, so "0000120"
// gives 120 and an empty upper box gives 9999999.
bool DialogoPLU::numero(const QString &texto, qint32 &n)
{
    bool ok = false;
    const qint32 v = Conversiones::CLng(QVariant(texto), &ok);
    if (ok)
        n = v;
    return ok;
}

qint32 DialogoPLU::valor(const QLineEdit *caja, qint32 defecto)
{
    qint32 n = defecto;
    numero(caja->text(), n);
    return n;
}
