/*
 * Asks the user to acknowledge or decide on a message, by way of the dialog service. Decide packs
 * text and style into a request; when the service answers it with this class, mostrar builds a
 * fresh dialog, lets preparar adapt it, runs it modally and returns the button number. That number
 * travels in m_resultado, apart from QDialog's own result code.
 */
#include "MyMsgBox.h"

#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

const QString MyMsgBox::kDecide = QStringLiteral("MyMsgBox.Decide");

namespace {

QLabel *imagen(QWidget *padre, const char *nombre, QStyle::StandardPixmap cual)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    // The size is asked of the style, so the picture matches the platform's own message boxes.
    const int lado = padre->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, padre);
    l->setPixmap(padre->style()->standardIcon(cual, nullptr, padre).pixmap(lado, lado));
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return l;
}

} // namespace

MyMsgBox::MyMsgBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MyMsgBox"));
    // The caption is one blank: the message speaks for itself.
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Img = imagen(this, "Img", QStyle::SP_MessageBoxInformation);
    // This label and imgExc stay hidden and outside the layout: they only store pictures that
    // preparar copies into Img.
    imgCri = imagen(this, "imgCri", QStyle::SP_MessageBoxCritical);
    imgExc = imagen(this, "imgExc", QStyle::SP_MessageBoxWarning);
    imgCri->hide();
    imgExc->hide();

    lbmsg = new QLabel(this);
    lbmsg->setObjectName(QStringLiteral("lbmsg"));
    lbmsg->setWordWrap(true);
    lbmsg->setMinimumWidth(320);
    lbmsg->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Acepto = new QPushButton(QStringLiteral("TXT0002"), this);
    Acepto->setObjectName(QStringLiteral("Acepto"));
    Acepto->setDefault(true);
    cancelo = new QPushButton(QStringLiteral("TXT0003"), this);
    cancelo->setObjectName(QStringLiteral("cancelo"));

    auto *arriba = new QHBoxLayout;
    arriba->setSpacing(18);
    arriba->addWidget(Img, 0, Qt::AlignTop);
    arriba->addWidget(lbmsg, 1);
    // Buttons centred as a group: with one hidden, the other sits centred.
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    botones->addStretch(1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(20, 20, 20, 16);
    todo->setSpacing(18);
    todo->addLayout(arriba);
    todo->addLayout(botones);
    // The dialog is held at its layout's size hint, so it follows the message length and a hidden
    // button without being resized by hand.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(Acepto, &QPushButton::clicked, this, [this] {
        m_resultado = 1;
        accept();
    });
    connect(cancelo, &QPushButton::clicked, this, [this] {
        m_resultado = 2;
        reject();
    });

    GLOB740::TraducirForm(this);
    // Esc or the window's close button runs neither click handler, so this preset is what makes
    // them count as Cancel.
    m_resultado = 2;
}

// Splits the style by masks: 49 gives 49 & 15 = 1, both buttons, and 49 & 240 = 48, the
// exclamation picture. The default branches undo nothing, so a second call on the same dialog
// could keep the earlier picture; mostrar avoids that with a new dialog each time.
void MyMsgBox::preparar(const QString &Texto, int Estilo)
{
    lbmsg->setText(Texto);
    switch (Estilo & 15) {
    case 0:
        cancelo->hide();
        break;
    case 1:
        Acepto->show();
        cancelo->show();
        break;
    // Another value, such as 4, leaves both buttons visible on a new dialog.
    default:
        break; // as designed
    }
    switch (Estilo & 240) {
    case 16:
        Img->setPixmap(imgCri->pixmap());
        break;
    case 48:
        Img->setPixmap(imgExc->pixmap());
        break;
    default:
        break; // the designed picture
    }
}

void MyMsgBox::registrar()
{
    Dialogos::registrar(kDecide, &MyMsgBox::mostrar);
}

Dialogos::Contestacion MyMsgBox::mostrar(const Dialogos::Peticion &p)
{
    MyMsgBox w(QApplication::activeWindow());
    w.preparar(p.texto, p.estilo);
    w.exec();
    return {w.resultado(), {}};
}

int MyMsgBox::Decide(const QString &Texto, int Estilo)
{
    // The static's initialiser runs once, on the first call, and must come before preguntar so
    // that the service already knows the handler.
    static const bool registrado = (registrar(), true);
    Q_UNUSED(registrado);
    Dialogos::Peticion p;
    p.clase = kDecide;
    p.texto = Texto;
    p.estilo = Estilo;
    p.titulo = QStringLiteral(" ");
    // An answer other than 1 is folded into 2, including one that did not come from mostrar.
    return Dialogos::preguntar(p).boton == 1 ? 1 : 2;
}
