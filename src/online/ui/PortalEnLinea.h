#pragma once
// The portal of on-line capture: starts the capture of the groups the user
// picks, opens the viewers of open lines and closed tickets, and while it
// is open shows every capture window as a window of its own. Closing it
// hands the capture windows back to the main window, hidden, and the
// captures go on. One window; a capture that fails to open its link brings
// it up when it is not loaded.

#include <QPointer>
#include <QWidget>

class QFrame;
class QPushButton;

class PortalEnLinea : public QWidget
{
    Q_OBJECT
public:
    explicit PortalEnLinea(QWidget *parent = nullptr);
    ~PortalEnLinea() override;

    static PortalEnLinea *Instancia();
    static PortalEnLinea *Existente();
    // The main window's entry 15.
    static void Registrar();
    // Whether the portal is loaded.
    static bool Cargado();

    // Shows the portal over the window that opened it.
    void Mostrar(QWidget *Padre);
    // Marks the group to be captured from the program's start (starts no
    // capture); a code not in GRUPOS does nothing.
    static void ActivarGrupo(int codigo);
    // Shows a capture window as one of the portal's.
    void Adoptar(QWidget *captura);

    void Iniciar_Click();
    void Abiertas_Click();
    void Cerradas_Click();

    QFrame *SSPanel1;
    QPushButton *Iniciar;
    QPushButton *Abiertas;
    QPushButton *Cerradas;
    QPushButton *Salir;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Colocar();
    void Devolver();

    static QPointer<PortalEnLinea> s_instancia;
    QPointer<QWidget> m_padre;
    bool m_colocado = false;
    bool m_cargado = true; // from the load to the unload
};
