/*
 * Keeps the wanted icon and tip in members and copies them to a QSystemTrayIcon when one exists,
 * so the calls also work where there is no notification area. IniSysTray creates that icon and
 * FinSysTray, which the destructor also calls, removes it. Qt's activations are turned into
 * message numbers and passed to recibir, which emits the signals.
 */
#include "SysTray.h"

#include <QSystemTrayIcon>

namespace {
std::optional<bool> &fingido()
{
    static std::optional<bool> f;
    return f;
}
} // namespace

SysTray::SysTray(QObject *parent)
    : QObject(parent)
{}

SysTray::~SysTray()
{
    FinSysTray();
}

bool SysTray::disponible()
{
    if (fingido())
        return *fingido();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SysTray::fingirDisponible(std::optional<bool> hay)
{
    fingido() = hay;
}

void SysTray::IniSysTray(const QIcon &Img, const QString &tip)
{
    m_icono = Img;
    m_tip = tip.left(kLargoTip);
    m_activo = true;
    // Asks the platform itself and not disponible(), so a pretended answer has no effect here. On
    // a second call the existing icon is kept and just gets the new picture and tip.
    if (!m_icon && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon = new QSystemTrayIcon(this);
        connect(
            m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
                switch (r) {
                case QSystemTrayIcon::DoubleClick:
                    recibir(WM_LBUTTONDBLCLK);
                    break;
                case QSystemTrayIcon::Trigger:
                    // Qt reports a click as one activation, so both halves are sent, the press
                    // first.
                    recibir(WM_LBUTTONDOWN);
                    recibir(WM_LBUTTONUP);
                    break;
                case QSystemTrayIcon::Context:
                    recibir(WM_RBUTTONDOWN);
                    recibir(WM_RBUTTONUP);
                    break;
                default:
                    break;
                }
            });
    }
    actualizar();
    if (m_icon)
        m_icon->show();
}

void SysTray::IconSysTray(const QIcon &Img)
{
    m_icono = Img;
    actualizar();
}

void SysTray::TipSysTray(const QString &tip)
{
    m_tip = tip.left(kLargoTip);
    actualizar();
}

void SysTray::FinSysTray()
{
    m_activo = false;
    if (m_icon) {
        m_icon->hide();
        delete m_icon;
        m_icon = nullptr;
    }
}

void SysTray::actualizar()
{
    if (!m_icon)
        return;
    m_icon->setIcon(m_icono);
    m_icon->setToolTip(m_tip);
}

void SysTray::recibir(int mensaje)
{
    // A handler may run its own event loop, where more messages can arrive; they are dropped, not
    // queued.
    if (m_ocupado)
        return;
    m_ocupado = true;
    switch (mensaje) {
    case WM_LBUTTONDBLCLK:
        emit DblClick(1);
        break;
    case WM_RBUTTONDBLCLK:
        emit DblClick(2);
        break;
    case WM_LBUTTONDOWN:
        emit MouseDown(1);
        break;
    case WM_RBUTTONDOWN:
        emit MouseDown(2);
        break;
    case WM_LBUTTONUP:
        emit MouseUp(1);
        break;
    case WM_RBUTTONUP:
        emit MouseUp(2);
        break;
    default:
        break;
    }
    m_ocupado = false;
}
