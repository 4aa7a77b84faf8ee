// The runner's view of the program's real windows, and the automatic
// processes as the main window reaches them.
#include "Automat.h"

#include "AutomaticosIf.h"
#include "CerrSes.h"
#include "Cronos.h"
#include "EdiCron.h"
#include "ElemPerso.h"
#include "Macros.h"
#include "MyMsgBox.h"
#include "VerTot.h"
#include "XporTot.h"
#include "gestcomm.h"

#include <QLineEdit>
#include <QScreen>

namespace {

// Centres the window vertically in the space below a panel at the top of the screen and keeps its
// x. With 1000 pixels available, a panel of 200 and a window 400 high, y is (1000 - 200 - 400) / 2
// + 200 = 400, which leaves 200 above and 200 below. A null window is ignored.
void colocar(QWidget *w, int AltoPanel)
{
    if (!w)
        return;
    const QScreen *s = w->screen();
    const int alto = s ? s->availableGeometry().height() : 0;
    w->move(w->x(), (alto - AltoPanel - w->height()) / 2 + AltoPanel);
}

// Accepts null, so callers can pass the result of Existente without checking whether there is a
// window.
void habilitar(QWidget *w, bool Si)
{
    if (w)
        w->setEnabled(Si);
}

// Raises the window in the stacking order without asking for the keyboard focus; null is ignored.
void alFrente(QWidget *w)
{
    if (w)
        w->raise();
}

// Reaches the communications manager in two ways: showing and unloading go through GestCommIf,
// while enabling, raising and placing act on the gestcomm widget, if there is one.
class VentanaGestor : public VentanaGestComm
{
public:
    void Mostrar(QWidget *Duenno) override
    {
        if (GestCommIf *g = GestCommIf::PorDefecto())
            g->Mostrar(Duenno);
    }
    void Habilitar(bool Si) override { habilitar(gestcomm::Existente(), Si); }
    void AlFrente() override { alFrente(gestcomm::Existente()); }
    void Colocar(int AltoPanel) override { colocar(gestcomm::Existente(), AltoPanel); }
    void Descargar() override
    {
        if (GestCommIf *g = Gestor())
            g->Descargar();
    }
    // Gives the current manager only while it is loaded and null otherwise, so callers must check.
    // Descargar relies on this to do nothing when there is nothing to unload.
    GestCommIf *Gestor() override
    {
        GestCommIf *g = GestCommIf::Actual();
        return g && g->Cargado() ? g : nullptr;
    }
};

// Calls that need the window go through Instancia, whose result is used unchecked. Those that only
// adjust or close a window go through Existente and do nothing when it gives null. Keep that split
// when adding a method.
class VentanaCierre : public VentanaCerrSes
{
public:
    void Mostrar(QWidget *Duenno) override { CerrSes::Instancia()->Mostrar(Duenno); }
    void Habilitar(bool Si) override { habilitar(CerrSes::Existente(), Si); }
    void AlFrente() override { alFrente(CerrSes::Existente()); }
    void Colocar(int AltoPanel) override { colocar(CerrSes::Existente(), AltoPanel); }
    void Descargar() override
    {
        if (CerrSes *c = CerrSes::Existente())
            c->close();
    }
    void setDescrip(const QString &Texto) override
    {
        CerrSes::Instancia()->Descrip->setText(Texto);
    }
    void setTodoAUno(bool v) override { CerrSes::Instancia()->setTodoAUno(v); }
    void setOverWr(bool v) override { CerrSes::Instancia()->setOverWr(v); }
    void LaSesion(bool Memorizar, GESTTOT::ListaPeriodos &Periodos, int Estado) override
    {
        CerrSes::Instancia()->LaSesion(Memorizar, Periodos, Estado);
    }
};

// Follows the same split between Instancia and Existente as VentanaCierre. The interval operations
// hand their arguments and results through unchanged, so a failure is reported to the runner just
// as VerTot returns it.
class VentanaPeriodos : public VentanaVerTot
{
public:
    void Mostrar(QWidget *Duenno) override { VerTot::Instancia()->Mostrar(Duenno); }
    void Habilitar(bool Si) override { habilitar(VerTot::Existente(), Si); }
    void AlFrente() override { alFrente(VerTot::Existente()); }
    void Colocar(int AltoPanel) override { colocar(VerTot::Existente(), AltoPanel); }
    void Descargar() override
    {
        if (VerTot *v = VerTot::Existente())
            v->close();
    }
    qint32 CrearIntvalo(const QVariantList &Periodo, const QString &Descripcion) override
    {
        return VerTot::Instancia()->CrearIntvalo(Periodo, Descripcion);
    }
    bool BorrarIntvalo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta) override
    {
        return VerTot::Instancia()->BorrarIntvalo(Tipo, Desde, Hasta);
    }
    bool ClrSelec() override { return VerTot::Instancia()->ClrSelec(); }
    bool Seleccionar(int Tipo, const QDateTime &Desde, const QDateTime &Hasta) override
    {
        return VerTot::Instancia()->Seleccionar(Tipo, Desde, Hasta);
    }
    bool SelecHnd(qint32 Link) override { return VerTot::Instancia()->SelecHnd(Link); }
    bool AcumularIntv(int Tipo, int Direccion) override
    {
        return VerTot::Instancia()->AcumularIntv(Tipo, Direccion);
    }
    bool StockIntv() override { return VerTot::Instancia()->StockIntv(); }
    bool SumarIntv() override { return VerTot::Instancia()->SumarIntv(); }
    // The optional lets the runner tell "no answer" from an empty list, so test it before using
    // the list.
    std::optional<QList<qint32>> LosSelec() override { return VerTot::Instancia()->LosSelec(); }
};

// Calls a static function of XporTot, so no window object is needed here.
class Exportacion : public VentanaXporTot
{
public:
    bool XportRemoto(const QList<qint32> &Periodos,
                     bool Qtm,
                     bool Borrar,
                     const QString &Nombre) override
    {
        return XporTot::XportRemoto(Periodos, Qtm, Borrar, Nombre);
    }
};

// Gives the main window its way into macros, schedules and the personal-menu dialog through
// AutomaticosIf. It holds no state of its own, so one shared object is enough.
class Automaticos : public AutomaticosIf
{
public:
    bool CargarMacro(const QString &Ruta, QVariant &Tareas, QVariant &Horarios) override
    {
        return Macros::CargarMacro(Ruta, Tareas, Horarios);
    }
    void PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso) override
    {
        Automat::Instancia()->PROCESO(Tareas, Horario, Proceso);
    }
    void MostrarAutomat(QWidget *Duenno) override { Automat::Instancia()->Mostrar(Duenno); }
    bool ActivarCron(const QString &Ruta) override { return Cronos::ActivarCron(Ruta); }
    // Runs the schedule editor on a copy of the text. Texto and Titulo are both inputs and
    // outputs, and they change only when the edit is accepted.
    bool EditarCron(QString &Texto, QString &Titulo) override
    {
        EdiCron e;
        e.ElTexto(Texto);
        e.setWindowTitle(Titulo);
        e.exec();
        QString editado;
        // Reads into a separate string so that a refused edit cannot touch the caller's text.
        if (!e.EdicionOK(editado))
            return false;
        Texto = editado;
        // The title travels in the editor's window title, set before exec and read back from
        // there.
        Titulo = e.windowTitle();
        return true;
    }
    bool HayElemPerso() const override { return true; }
    bool Nuevo(QString &Titulo, QString &Fichero, int &Posicion) override
    {
        return ElemPerso::Nuevo(Titulo, Fichero, Posicion);
    }
    bool editar(QString &Titulo, QString &Fichero, int &Posicion) override
    {
        return ElemPerso::editar(Titulo, Fichero, Posicion);
    }
};

} // namespace

// Connects the runner and the main window to the real windows. It has to run before either of them
// uses these interfaces.
void Automat::Registrar()
{
    MyMsgBox::registrar();
    // The adapters are static because their addresses are handed out and must stay valid after
    // this function returns. They are built once, so a repeated call registers the same objects.
    static VentanaGestor gestor;
    static VentanaCierre cierre;
    static VentanaPeriodos periodos;
    static Exportacion exportacion;
    // Gathers the four adapters, so that the runner gets them in a single registration.
    VentanasMarcha v;
    v.gestcomm = &gestor;
    v.cerrSes = &cierre;
    v.verTot = &periodos;
    v.xporTot = &exportacion;
    VentanasMarcha::Registrar(v);
    static Automaticos automaticos;
    AutomaticosIf::Registrar(&automaticos);
}
