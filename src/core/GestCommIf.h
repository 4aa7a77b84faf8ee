#pragma once
// What the rest of the program asks of the communication manager `gestcomm`.
// The manager lives in a library above every caller (the main window, the
// group editors, the PLU browser, the session closing, the automatic
// processes) and registers itself here, so each of them reaches it through
// this one interface. VigilanteIf is what the manager calls back on the
// automatic-process runner that watches it.

#include <QVariant>
#include <QtGlobal>

#include <functional>

class QWidget;

// The watcher of the manager's tasks: told of every retry and of every task
// given up. The arguments are the task's kind, group code, error code and
// selection value (`Desde`); the value, last, is the task's state. The
// manager uses nothing the watcher leaves in them.
class VigilanteIf
{
public:
    virtual ~VigilanteIf() = default;
    virtual void InformeRetry(int &tsk, int &dno, int &err, qint32 &dd, int stus) = 0;
    virtual void InformeProblema(int &tsk, int &dno, int &err, qint32 &dd, int stus) = 0;
};

class GestCommIf
{
public:
    virtual ~GestCommIf() = default;

    // True from the manager window's load to its unload; asking never loads it.
    virtual bool Cargado() const = 0;
    // Unloads the manager window. The manager refuses (and tells the user)
    // while it still has tasks in progress; Cargado() then stays true.
    virtual void Descargar() = 0;

    // Shows the manager without blocking, owned by w.
    virtual void Mostrar(QWidget *w) = 0;

    // Queues a task of kind `task` for group dno. res becomes 1 when the
    // session check refused a reception and 2 when no task could be made for
    // the group; it is left alone when the task was queued, so callers set it
    // to 0 first. toos (all), dd (from) and ht (to) may be left invalid:
    // true, 0 and 9999999.
    virtual void NuevaTarea(int dno,
                            int &res,
                            const QVariant &toos,
                            const QVariant &dd,
                            const QVariant &ht,
                            int task) = 0;
    void NuevaTarea(int dno, int &res, int task)
    {
        NuevaTarea(dno, res, QVariant(), QVariant(), QVariant(), task);
    }

    // The manager unloads itself once its last link has closed.
    virtual void TerminaCuandoPuedas() = 0;
    // Brings the totals session to ss (0 none, 1 open); mem is not used.
    virtual void LaSesion(const QVariant &mem, int ss) = 0;
    // Automatic (true) or manual (false) mode.
    virtual void CambioAModo(bool autom) = 0;
    // Registers w as the watcher: mxmo retries at most, and with borr the
    // tasks given up are reported and removed.
    virtual void VigilaProcesos(int mxmo, bool borr, VigilanteIf *w) = 0;
    // The number of queued tasks; v those waiting, running or finished
    // (states 0, 1, 3, 4), m those with a problem (2, 5, 6, 7, 8).
    virtual int CuantosQuedan(int &v, int &m) = 0;
    // Ends every task: running and held ones are stopped, the others removed.
    virtual void terminator() = 0;
    // The channel settings have changed (they were saved): the channels the
    // manager holds no link on are taken again from them.
    virtual void CanalesCambiados() {}
    // Tells the program's loaded manager, if any, that the channel settings
    // have changed.
    static void AvisarCanalesCambiados();

    // The program's manager; nullptr (the default) while there is none.
    static void Registrar(GestCommIf *gestor);
    static GestCommIf *Actual();

    // The manager's default instance: the loaded one, else a new one from
    // the maker its library registered (nullptr without one).
    using Fabrica = std::function<GestCommIf *()>;
    static void RegistrarFabrica(Fabrica fabrica);
    static GestCommIf *PorDefecto();
};
