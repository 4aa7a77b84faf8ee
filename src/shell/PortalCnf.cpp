/*
 * Builds a small fixed-size window with five tool buttons and a close button, and hands each tool
 * click to the HerramientasPortal registry with the portal as the parent. Mostrar records the
 * owner, which closeEvent forgets and activates again. In between, activado runs at each showing
 * and activation to place Salir and to refresh which tools can be clicked. The single instance
 * sits in a QPointer, which turns null when the closed window is deleted.
 */
#include "PortalCnf.h"

#include "Dibujos.h"
#include "EntradasMenu.h"
#include "Glob740Traducir.h"
#include "HerramientasPortal.h"
#include "UtilesVentana.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<PortalCnf> PortalCnf::s_instancia;

namespace {

constexpr int kLadoBoton = 64;
constexpr int kLadoIcono = 44;
constexpr int kMargenSalir = 4; // Salir's gap to the right edge

} // namespace

PortalCnf *PortalCnf::Instancia()
{
    // Closing deletes the portal through WA_DeleteOnClose, so a call after that finds the pointer
    // null and builds a new window.
    if (!s_instancia)
        s_instancia = new PortalCnf;
    return s_instancia;
}

PortalCnf *PortalCnf::Existente()
{
    return s_instancia;
}

void PortalCnf::Registrar()
{
    // The portal is created inside the callback, so registering the entry does not build any
    // window.
    EntradasMenu::Registrar(16, [](QWidget *Duenno) { Instancia()->Mostrar(Duenno); });
}

PortalCnf::PortalCnf(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PortalCnf"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("TXT5753"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Dibujos::Fuente(Label1, 13, QFont::Bold));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    auto *panel = new QHBoxLayout(SSPanel1);

    const qreal ratio = devicePixelRatioF();
    auto boton = [this](const QString &nombre, const QString &tag, const QIcon &icono) {
        auto *b = new QToolButton(SSPanel1);
        b->setObjectName(nombre);
        b->setToolTip(tag);
        b->setIcon(icono);
        b->setIconSize(QSize(kLadoIcono, kLadoIcono));
        b->setFixedSize(kLadoBoton, kLadoBoton);
        b->setAutoRaise(true);
        return b;
    };
    Backups = boton(QStringLiteral("Backups"),
                    QStringLiteral("TXT5761"),
                    style()->standardIcon(QStyle::SP_DriveHDIcon));
    Copiar = boton(QStringLiteral("Copiar"),
                   QStringLiteral("TXT5747"),
                   style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    qtm = new QPushButton(QStringLiteral("QTM"), SSPanel1);
    qtm->setObjectName(QStringLiteral("qtm"));
    qtm->setFixedSize(kLadoBoton, kLadoBoton);
    Canales =
        boton(QStringLiteral("Canales"),
              QStringLiteral("TXT5746"),
              QIcon(Dibujos::Icono(
                  Dibujos::Figura::EnviarRecibir, Dibujos::Tono::Avanzado, kLadoIcono, ratio)));
    // With a null icon the tool button draws its text, here the euro sign, in place of a picture.
    Euros = boton(QStringLiteral("Euros"), QStringLiteral("TXT5754"), QIcon());
    Euros->setText(QStringLiteral("\u20AC"));
    Euros->setFont(Dibujos::Fuente(Euros, 26, QFont::Bold));
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{Backups, Copiar, qtm, Canales, Euros})
        panel->addWidget(b);

    // Salir is placed by hand at the right edge (see activado).
    Salir = new QToolButton(this);
    Utiles::CancelarConEscape(Salir);
    Salir->setObjectName(QStringLiteral("Salir"));
    Salir->setIcon(QIcon(Dibujos::Icono(Dibujos::Figura::Salir, Dibujos::Tono::Neutro, 24, ratio)));
    Salir->setIconSize(QSize(24, 24));
    Salir->setAutoRaise(true);
    Salir->setFixedSize(30, 30);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 8, 10, 10);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(Label1, 1);
    // Reserves 30 + 4 = 34 pixels at the end of the header, so the label does not run under Salir,
    // which is outside the layout.
    cabecera->addSpacing(Salir->width() + kMargenSalir);
    raiz->addLayout(cabecera);
    raiz->addWidget(SSPanel1);

    // The constructor connects the buttons from this table and activado enables them from it. A
    // further tool needs a row here and a larger array in the class.
    m_herramientas = {{{Backups, HerramientasPortal::Backups},
                       {Copiar, HerramientasPortal::Copiar},
                       {qtm, HerramientasPortal::qtm},
                       {Canales, HerramientasPortal::Canales},
                       {Euros, HerramientasPortal::Euros}}};
    for (const auto &[b, herramienta] : m_herramientas) {
        // Copied into a plain variable because C++17 does not let a lambda capture a structured
        // binding.
        const int h = herramienta;
        connect(b, &QAbstractButton::clicked, this, [this, h] {
            HerramientasPortal::Registro().Abrir(h, this);
        });
    }
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);

    // The title and the fixed size are taken after the translation; before it, the title would be
    // the bare tag and the size would fit the tags.
    GLOB740::TraducirForm(this);
    setWindowTitle(Label1->text());
    setFixedSize(sizeHint());
}

// May be called again with the portal already on screen: the new owner replaces the old one, and
// activado is called directly because a visible window gets no further show event.
void PortalCnf::Mostrar(QWidget *Padre)
{
    m_padre = Padre;
    Utiles::MostrarSobre(this, Padre);
    activado();
}

void PortalCnf::activado()
{
    // In a window 400 pixels wide Salir goes to x = 400 - 30 - 4 = 366. Raising it keeps it above
    // the widgets that the layout places.
    Salir->move(width() - Salir->width() - kMargenSalir, kMargenSalir);
    Salir->raise();
    // A tool that joined the program since the last activation is offered.
    for (const auto &[b, herramienta] : m_herramientas)
        b->setEnabled(HerramientasPortal::Registro().Registrada(herramienta));
}

void PortalCnf::changeEvent(QEvent *event)
{
    // ActivationChange arrives both on gaining and on losing activation; isActiveWindow lets only
    // the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activado();
    QWidget::changeEvent(event);
}

void PortalCnf::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activado();
}

void PortalCnf::closeEvent(QCloseEvent *event)
{
    // The owner gets the focus back and is forgotten. It is activated once
    // the portal has gone, so the window system cannot hand the focus on to
    // another window as the portal disappears.
    QWidget *padre = m_padre;
    // The local copy outlives the cleared member for the timer's use. With padre as the timer's
    // context, the call is dropped if the owner is destroyed first. An owner already gone reads as
    // null and nothing is activated.
    m_padre = nullptr;
    event->accept();
    if (padre)
        QTimer::singleShot(0, padre, [padre] { padre->activateWindow(); });
}
