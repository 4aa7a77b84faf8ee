#pragma once
// The runner window of the automatic processes: the task list of the run
// (visor), the lines of its trace (Problemas), the run, hold, step, stop and
// exit buttons, and the timer that steps the run. One default instance,
// shown modeless, maximised at the top left. The run itself (states, the
// execution of the tasks, the trace) is the MarchaMacro it shows; Esc stops
// and Ctrl holds or resumes.

#include "MarchaMacro.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QTimer;
class QToolButton;

class Automat : public QWidget
{
    Q_OBJECT
public:
    // The default instance, created on first use; the loaded one or nullptr.
    static Automat *Instancia();
    static Automat *Existente();
    // Joins the program: the windows the tasks work through, the question
    // before a stop, and the automatic processes of the main window's
    // personal menu.
    static void Registrar();

    ~Automat() override;

    // Loads a task list and starts it (false, nothing changed, while a run
    // is under way: the caller just shows the window).
    bool PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso);
    // Keeps the owner and shows the window modeless, owned by it.
    void Mostrar(QWidget *Duenno);

    MarchaMacro &Marcha() { return *m_marcha; }

    QFrame *SSPanel1;
    QToolButton *run;
    QToolButton *pause;
    QToolButton *step;
    QToolButton *Alto;
    QToolButton *Salir;
    QListWidget *visor;
    QLabel *Label1;
    QListWidget *Problemas;
    QTimer *timer;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit Automat(QWidget *parent = nullptr);
    void crearControles();
    // Esc and Ctrl, wherever the focus is in the window; true when used.
    bool Tecla(int Codigo);
    void MarcarLinea(int i);

    MarchaMacro *m_marcha;
    QPointer<QWidget> VentanaDuena;

    static QPointer<Automat> s_instancia;
};
