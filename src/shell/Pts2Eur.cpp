/*
 * Runs the currency conversion of the database from a form that takes the rate, the direction and
 * the rounding step. Estado goes from Parado through Procesando to Finalizado, or back to Parado
 * on failure, and decides what the one button does. GLOB740::ixMonedaNativa selects the direction
 * on offer and is switched after a successful run. The run blocks the event loop, so its progress
 * is painted directly.
 */
#include "Pts2Eur.h"

#include "ConversionMoneda.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "HerramientasPortal.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<Pts2Eur> Pts2Eur::s_instancia;

namespace {

// How often the progress panel is painted during a run.
constexpr int kRepintado = 50; // ms

} // namespace

Pts2Eur *Pts2Eur::Existente()
{
    return s_instancia;
}

void Pts2Eur::Registrar()
{
    HerramientasPortal::RegistrarUnica(HerramientasPortal::Euros, s_instancia);
}

Pts2Eur::Pts2Eur(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Pts2Eur"));
    setWindowTitle(QStringLiteral("TXT9410"));
    setAttribute(Qt::WA_DeleteOnClose);

    SSPanel3 = new QGroupBox(QStringLiteral("TXT9411"), this);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    Label1 = new QLabel(QStringLiteral("TXT9412"), SSPanel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    txEur = new QLineEdit(SSPanel3);
    txEur->setObjectName(QStringLiteral("txEur"));
    auto *paridad = new QHBoxLayout(SSPanel3);
    paridad->addWidget(Label1);
    paridad->addWidget(txEur);

    SSPanel2 = new QGroupBox(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    AEuro = new QRadioButton(QStringLiteral("TXT9413"), SSPanel2);
    AEuro->setObjectName(QStringLiteral("AEuro"));
    APtas = new QRadioButton(QStringLiteral("TXT9414"), SSPanel2);
    APtas->setObjectName(QStringLiteral("APtas"));
    auto *sentido = new QVBoxLayout(SSPanel2);
    sentido->addWidget(AEuro);
    sentido->addWidget(APtas);

    SSPanel1 = new QGroupBox(QStringLiteral("TXT9415"), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    txRed = new QLineEdit(SSPanel1);
    txRed->setObjectName(QStringLiteral("txRed"));
    auto *redondeo = new QHBoxLayout(SSPanel1);
    redondeo->addWidget(txRed);

    Panel = new QLabel(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    Panel->setMinimumWidth(220);

    inicio = new QPushButton(QStringLiteral("TXT9416"), this);
    inicio->setObjectName(QStringLiteral("inicio"));

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(SSPanel3);
    auto *medio = new QHBoxLayout;
    medio->addWidget(SSPanel2);
    medio->addWidget(SSPanel1);
    raiz->addLayout(medio);
    raiz->addWidget(Panel);
    raiz->addWidget(inicio);

    connect(inicio, &QPushButton::clicked, this, &Pts2Eur::inicio_Click);

    GLOB740::TraducirForm(this);
    GLOB740::LeerIni();
    // Iniciar reads the rate back from this field, so the text shown here, with its three
    // decimals, is what a run uses unless the user edits it.
    txEur->setText(Conversiones::Format(double(GLOB740::CambioEuro), QStringLiteral("#,##0.000")));
    // Only the direction away from the storage currency: a second run would
    // convert converted amounts again.
    AEuro->setChecked(GLOB740::ixMonedaNativa == 0);
    // The value 0 offers AEuro and 1 offers APtas. With any other value both are disabled and
    // Iniciar returns false.
    APtas->setChecked(GLOB740::ixMonedaNativa == 1);
    AEuro->setEnabled(GLOB740::ixMonedaNativa == 0);
    APtas->setEnabled(GLOB740::ixMonedaNativa == 1);
    Estado = Parado;
}

// After a failed run Estado is Parado again, so the same button retries. After a successful one it
// closes the window, which also deletes it.
void Pts2Eur::inicio_Click()
{
    switch (Estado) {
    case Parado:
        Iniciar();
        break;
    case Finalizado:
        close();
        break;
    default:
        break;
    }
}

// Returns true only after a completed conversion. Without an enabled direction or a readable rate
// it returns false before Estado changes and without a message.
bool Pts2Eur::Iniciar()
{
    using ConversionMoneda::Sentido;
    Sentido sentido;
    // Being checked is not enough: after a run the chosen button stays checked but is disabled, so
    // another call ends here and does not convert twice.
    if (AEuro->isChecked() && AEuro->isEnabled())
        sentido = Sentido::AEuro;
    else if (APtas->isChecked() && APtas->isEnabled())
        sentido = Sentido::APtas;
    else
        return false;
    const auto k = ConversionMoneda::LeerCambio(txEur->text());
    if (!k)
        return false;
    GLOB740::CambioEuro = *k;
    const qint64 paso = ConversionMoneda::LeerPaso(txRed->text());

    // The whole table in one transaction, without returning to the event
    // loop: nothing else writes meanwhile, and nothing of it is lost.
    Estado = Procesando;
    QElapsedTimer pintado;
    pintado.start();
    // Limits painting to once per 50 ms: with calls at 20, 40 and 60 ms only the third one changes
    // the panel. The clock starts before the run, so a very short run shows no names.
    auto progreso = [&](const QString &nombre) {
        if (pintado.elapsed() < kRepintado)
            return;
        pintado.restart();
        Panel->setText(nombre);
        // repaint draws at once, whereas update would wait for the event loop, which does not run
        // until Iniciar returns.
        Panel->repaint();
    };
    ConversionMoneda::Resultado r;
    // db is opened inside the block, so a failure to open is caught too, and it is destroyed
    // before a message box starts its own event loop.
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        r = ConversionMoneda::Convertir(
            db, sentido, *k, GLOB740::DecimalesNacional, paso, progreso);
    } catch (const ErrorEjecucion &e) {
        Estado = Parado;
        Panel->clear();
        Dialogos::MsgBox(e.descripcion(), Dialogos::vbOKOnly | Dialogos::vbCritical, windowTitle());
        return false;
    }
    // A PLU reported here means failure without an exception. Its text takes the place of # in the
    // message, and the storage currency and the ini are left as they were.
    if (!r.pluDesbordado.isEmpty()) {
        Estado = Parado;
        Panel->clear();
        Dialogos::MsgBox(GLOB740::CargaTexto(9418).replace(u'#', r.pluDesbordado),
                         Dialogos::vbOKOnly | Dialogos::vbCritical,
                         windowTitle());
        return false;
    }
    Estado = Finalizado;
    Panel->setText(GLOB740::CargaTexto(9417));
    // Switched before GrabarIni so that the new currency is in place when the settings are saved.
    // After a run to euros it is 1, and the next window offers only APtas.
    GLOB740::ixMonedaNativa = sentido == Sentido::AEuro ? 1 : 0;
    // Both directions go off, so converting back means closing this window and opening it again.
    AEuro->setEnabled(false);
    APtas->setEnabled(false);
    GLOB740::GrabarIni();
    return true;
}
