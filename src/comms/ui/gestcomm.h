#pragma once
// The communication manager's window: the task grid with the buttons that
// work the selected task, the switch between manual and automatic mode, one
// panel per channel, the transmission, reception and inbox menus, and the
// inbox picture. It is the view of one GestComm (the queue, the scheduler
// and the conversations live there): it draws what the manager announces,
// and hands it the user's commands. The program's manager is reached
// through its default instance (GestCommIf::PorDefecto, or Instancia here),
// which makes the manager and its window together; the window owns it.
//
// The window closes only as its manager unloads: a close request asks the
// manager, which refuses while tasks have work left, or hides the window
// while its links close and unloads when the last one has closed.

#include "GestComm.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

class gestcomm : public QMainWindow
{
    Q_OBJECT
public:
    // The program's manager is made with this window as its view, and the
    // main window's entry "Enviar y recibir" shows it.
    static void Instalar();
    // The window of the program's manager, which is made (hidden) when there
    // is none; nullptr when no manager can be made.
    static gestcomm *Instancia();
    // The loaded window, or nullptr; never makes one.
    static gestcomm *Existente();

    // The window of manager g; with propio the window owns it.
    explicit gestcomm(GestComm *g, bool propio = false, QWidget *parent = nullptr);
    ~gestcomm() override;

    GestComm *Gestor() const { return m_gestor; }
    // The window that opened the manager (Mostrar), if any.
    QWidget *Llamante() const { return m_llamante; }

    // Keeps w as the opener and shows the window modeless, owned by it.
    void Mostrar(QWidget *w);
    // The menus' way to queue a task: a refused session check is told.
    void NuevaTareaMenu(int dno, int kind, bool toos, const QVariant &dd, const QVariant &ht);

    // Grid selection: row r (1 for the first task) becomes the selected one.
    void SeleccionarFila(int r);
    bool FilaVisible() const;
    void MostrarFila(int r);
    void MostrarDiagnostico();
    void ResaltarCanal();
    void IconosCanal(int k, bool check);
    void MenusSesion();
    void IconoBandeja();

    // Buttons and menu entries.
    void RunP_Click();
    void PauseP_Click();
    void StopP_Click();
    void TrashP_Click();
    void MenuGrupo(int kind, int titulo, int flag);
    void TransmitirPLUs(bool soloPrecios);
    void MnRxPLU_Click();
    void MnAbrSs_Click();
    void MnCerSs_Click();
    void MnCanSs_Click();
    void ImgLlena_DblClick();

    QFrame *Panel3D1;
    QToolButton *RunP;
    QToolButton *PauseP;
    QToolButton *StopP;
    QToolButton *TrashP;
    QToolButton *Diagn;
    QToolButton *AutoP;
    QPushButton *ManuP;
    QTableView *s_espe;
    QLabel *ImgLlena;
    QLabel *imgVacia;
    // One panel per channel index, with its controls.
    QList<QFrame *> PanelCanal;
    QList<QLabel *> CanSemf;
    QList<QLabel *> CanSts;
    QList<QLabel *> Label1;
    QList<QLabel *> Label2;
    QList<QLabel *> lbtar;
    QList<QLabel *> telef;

    QMenu *TxCosa;
    QAction *MnTxFch;
    QAction *MnTxPLU;
    QAction *MnSoloPrecios;
    QAction *MnTxTec;
    QAction *MnTxEtq;
    QAction *MnTxTick;
    QAction *MnTxCfg;
    QAction *MnTxCfB;
    QAction *MnZero;
    QAction *MnBorr;
    QAction *MnCerr;
    QMenu *RxCosa;
    QAction *MnRxPLU;
    QAction *MnRxGrT;
    QAction *MnRxOpe;
    QAction *MnRxDep;
    QAction *MnRxHor;
    QAction *MnRxOpH;
    QAction *MnRxPed;
    QAction *MnRxInv;
    QMenu *MnSes;
    QAction *MnAbrSs;
    QAction *MnCerSs;
    QAction *MnCanSs;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void crearPanel3D1();
    void crearRejilla();
    void crearMenus();
    QAction *entrada(QMenu *menu, const char *nombre, const char *tag, bool soloEspanol = false);
    void CrearPanelCanal(int k);
    void CambioAModo(bool autom);
    void tareaAnadida(int fila);
    void filasQuitadas();
    void desplazar();
    int filaActual() const;
    void alDescargarse();

    QPointer<GestComm> m_gestor;
    bool m_propio = false;
    QPointer<QWidget> m_llamante;
    QWidget *m_canales = nullptr;
    bool m_parpadeo = false;
    bool m_refrescando = false;
    bool m_descargado = false;
    int m_filaVerde = -1; // model row shown green, -1 none

    static QPointer<gestcomm> s_instancia;
};
