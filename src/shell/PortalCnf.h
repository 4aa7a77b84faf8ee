#pragma once
// The configuration portal: a small borderless window of buttons that
// gathers the maintenance tools (backup and restore, copying from another
// database, conversion of the older product's PLU file, the channel
// settings, the price conversion to euros). Each tool registers its opener
// with HerramientasPortal; its button stays disabled until then. The main
// window's advanced panel opens the portal.

#include "HerramientasPortal.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class PortalCnf : public QWidget
{
    Q_OBJECT
public:
    // The default instance, created and loaded on first use.
    static PortalCnf *Instancia();
    // The loaded instance, or nullptr; never loads the window.
    static PortalCnf *Existente();
    // Makes the main window's entry 16 open the portal.
    static void Registrar();

    // Keeps Padre as the owner and shows the portal modeless, owned by it.
    void Mostrar(QWidget *Padre);

    QLabel *Label1;
    QFrame *SSPanel1;
    QToolButton *Backups;
    QToolButton *Copiar;
    QPushButton *qtm;
    QToolButton *Canales;
    QToolButton *Euros;
    QToolButton *Salir;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit PortalCnf(QWidget *parent = nullptr);

    void activado();

    QPointer<QWidget> m_padre;
    // Each tool's button.
    std::array<std::pair<QAbstractButton *, HerramientasPortal::Herramienta>, 5> m_herramientas;

    static QPointer<PortalCnf> s_instancia;
};
