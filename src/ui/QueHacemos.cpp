/*
 * Asks a yes-or-no question with a "do not ask again" box, by way of the dialog service. Pregunta
 * describes the question in a request; when the service answers it with this class, mostrar builds
 * the dialog from the request's title and window name, runs it modally and returns the button and
 * the box's state. Pregunta turns these back into its result and NoPreguntar. The window name
 * picks the text in both places, so both must compare it with the same constant.
 */
#include "QueHacemos.h"

#include "Dialogos.h"
#include "Dibujos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Utiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QString QueHacemos::kPregunta = QStringLiteral("QueHacemos.Pregunta");
const QString QueHacemos::kMarcado = QStringLiteral("1");

namespace {

// The name by which the asking window is known: its object name, else its
// class name.
QString nombreVentana(const QWidget *w)
{
    // No window gives an empty name, which differs from kBrowPLUs and so leads to the group text.
    if (!w)
        return {};
    // The object name wins: a BrowPLUs window given another object name is not recognised as the
    // PLU browser.
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                     : w->objectName();
}

const QString kBrowPLUs = QStringLiteral("BrowPLUs");

QLabel *texto(QWidget *padre, const char *nombre, const char *tag)
{
    auto *l = new QLabel(QLatin1String(tag), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    return l;
}

} // namespace

QueHacemos::QueHacemos(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QueHacemos"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const qreal ratio = devicePixelRatioF();
    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(
        Dibujos::Icono(Dibujos::Figura::EnviarRecibir, Dibujos::Tono::Principal, 56, ratio));
    img2 = new QLabel(this);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setPixmap(Dibujos::Icono(Dibujos::Figura::Balanza, Dibujos::Tono::Principal, 56, ratio));
    // The two pictures take turns; each keeps its place while hidden.
    for (QLabel *l : {img1, img2}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
    }
    // One picture must start hidden: the timer flips each picture's own visibility, so they
    // alternate only if they begin in opposite states. At 500 ms a turn, the pair repeats every
    // second.
    img2->hide();

    lbPLU = texto(this, "lbPLU", "TXT2117");
    lbGpo = texto(this, "lbGpo", "TXT4071");
    Label2 = texto(this, "Label2", "TXT4072");
    QFont negrita = Label2->font();
    negrita.setBold(true);
    Label2->setFont(negrita);
    NoMas = new QCheckBox(QStringLiteral("TXT4073"), this);
    NoMas->setObjectName(QStringLiteral("NoMas"));
    QueSi = new QPushButton(this);
    QueSi->setObjectName(QStringLiteral("QueSi"));
    QueSi->setDefault(true);
    QueNo = new QPushButton(this);
    QueNo->setObjectName(QStringLiteral("QueNo"));

    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(20, 20, 20, 16);
    rejilla->setHorizontalSpacing(16);
    rejilla->setVerticalSpacing(12);
    auto *dibujos = new QHBoxLayout;
    dibujos->setSpacing(4);
    dibujos->addWidget(img1);
    dibujos->addWidget(img2);
    rejilla->addLayout(dibujos, 0, 0, 2, 1, Qt::AlignTop);
    // One of the two texts shows, in the same place.
    auto *cambios = new QVBoxLayout;
    // A hidden label takes no room in the layout, and with no spacing the visible one fills the
    // place without a gap.
    cambios->setSpacing(0);
    cambios->addWidget(lbPLU);
    cambios->addWidget(lbGpo);
    rejilla->addLayout(cambios, 0, 1);
    rejilla->addWidget(Label2, 1, 1);
    rejilla->addWidget(NoMas, 2, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(QueSi);
    botones->addWidget(QueNo);
    botones->addStretch(1);
    rejilla->addLayout(botones, 3, 0, 1, 2);
    // The labels wrap their text, so this minimum gives them a reasonable line width; the
    // fixed-size constraint below then sizes the dialog from the layout.
    rejilla->setColumnMinimumWidth(1, 340);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    tim = new QTimer(this);
    tim->setObjectName(QStringLiteral("tim"));
    tim->setInterval(500);
    connect(tim, &QTimer::timeout, this, [this] {
        img1->setVisible(!img1->isVisible());
        img2->setVisible(!img2->isVisible());
    });
    tim->start();

    connect(QueSi, &QPushButton::clicked, this, [this] {
        m_respuesta = true;
        accept();
    });
    connect(QueNo, &QPushButton::clicked, this, [this] {
        m_respuesta = false;
        reject();
    });

    // Called once all the children exist. QueSi and QueNo have no text yet; theirs is set
    // afterwards, from BoolTexto instead of a text code.
    GLOB740::TraducirForm(this);
    // The answers read as the words the user's language has for true and false.
    QueSi->setText(QLatin1Char('&') + Utiles::BoolTexto(true));
    // The ampersand makes the word's first letter the button's keyboard shortcut.
    QueNo->setText(QLatin1Char('&') + Utiles::BoolTexto(false));
}

// Shows exactly one of the two change texts. The answer is reset to false because Esc or the
// window's close button runs neither click handler, and must count as no.
void QueHacemos::preparar(const QString &Titulo, bool DeArticulos)
{
    setWindowTitle(Titulo);
    lbPLU->setVisible(DeArticulos);
    lbGpo->setVisible(!DeArticulos);
    m_respuesta = false;
}

void QueHacemos::registrar()
{
    Dialogos::registrar(kPregunta, &QueHacemos::mostrar);
}

// Uses only the request's title and window name; its text and options are not read here, since the
// labels carry their own text codes. The box's state is returned with either button, so a "no"
// with the box ticked gives vbNo and kMarcado.
Dialogos::Contestacion QueHacemos::mostrar(const Dialogos::Peticion &p)
{
    QueHacemos w(QApplication::activeWindow());
    w.preparar(p.titulo, p.valor == kBrowPLUs);
    w.exec();
    return {w.respuesta() ? Dialogos::vbYes : Dialogos::vbNo,
            w.NoMas->isChecked() ? kMarcado : QString()};
}

bool QueHacemos::Pregunta(bool &NoPreguntar, QWidget *Origen)
{
    // Registers the handler once, on the first call, before the request is sent.
    static const bool registrado = (registrar(), true);
    Q_UNUSED(registrado);
    const bool deArticulos = nombreVentana(Origen) == kBrowPLUs;
    Dialogos::Peticion p;
    p.clase = kPregunta;
    p.titulo = Origen ? Origen->windowTitle() : QString();
    // The text the dialog shows, so a script can tell the two cases apart.
    p.texto = GLOB740::CargaTexto(deArticulos ? 2117 : 4071);
    // Carries the window's name, not the flag worked out above; mostrar repeats the comparison to
    // choose the text.
    p.valor = nombreVentana(Origen);
    // The same text numbers as Label2 and NoMas, so change them together.
    p.opciones = {GLOB740::CargaTexto(4072), GLOB740::CargaTexto(4073)};
    const Dialogos::Contestacion c = Dialogos::preguntar(p);
    // Written on every call, whatever the button: an unticked box overwrites an earlier true with
    // false.
    NoPreguntar = c.valor == kMarcado;
    return c.boton == Dialogos::vbYes;
}
