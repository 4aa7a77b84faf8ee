#pragma once
// The windows an automatic process works through, as the runner sees them:
// the communication manager, the session closing (CerrSes), the period
// browser (VerTot) and the totals export (XporTot). Each is one small
// interface with the members the runner calls and what it does with the
// window itself (show, enable, bring to the front, place, unload). The
// windows' library registers adapters on the real windows; tests give
// recording stand-ins or the real logic.

#include "CierreSesion.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class GestCommIf;
class QWidget;

// What the runner does with a window a task needs.
class VentanaTarea
{
public:
    virtual ~VentanaTarea() = default;
    // Loads the window when needed and shows it without blocking, owned by
    // Duenno.
    virtual void Mostrar(QWidget *Duenno) = 0;
    virtual void Habilitar(bool Si) = 0;
    virtual void AlFrente() = 0;
    // Puts the window's top at (screen height - AltoPanel - its height) / 2
    // + AltoPanel: centred in the room below the runner's panel.
    virtual void Colocar(int AltoPanel) = 0;
    virtual void Descargar() = 0;
};

// The communication manager's window; its members are the manager's.
class VentanaGestComm : public VentanaTarea
{
public:
    // The loaded manager; nullptr when it is not loaded.
    virtual GestCommIf *Gestor() = 0;
};

class VentanaCerrSes : public VentanaTarea
{
public:
    virtual void setDescrip(const QString &Texto) = 0;
    virtual void setTodoAUno(bool v) = 0;
    virtual void setOverWr(bool v) = 0;
    // Brings the session to Estado; from received totals to none with
    // Memorizar the totals are closed into periods, listed in Periodos.
    virtual void LaSesion(bool Memorizar, GESTTOT::ListaPeriodos &Periodos, int Estado) = 0;
};

class VentanaVerTot : public VentanaTarea
{
public:
    virtual qint32 CrearIntvalo(const QVariantList &Periodo, const QString &Descripcion) = 0;
    virtual bool BorrarIntvalo(int Tipo, const QDateTime &Desde, const QDateTime &Hasta) = 0;
    virtual bool ClrSelec() = 0;
    virtual bool Seleccionar(int Tipo, const QDateTime &Desde, const QDateTime &Hasta) = 0;
    virtual bool SelecHnd(qint32 Link) = 0;
    virtual bool AcumularIntv(int Tipo, int Direccion) = 0;
    virtual bool StockIntv() = 0;
    virtual bool SumarIntv() = 0;
    virtual std::optional<QList<qint32>> LosSelec() = 0;
};

class VentanaXporTot
{
public:
    virtual ~VentanaXporTot() = default;
    virtual bool
    XportRemoto(const QList<qint32> &Periodos, bool Qtm, bool Borrar, const QString &Nombre) = 0;
};

// The windows of the program's runs.
struct VentanasMarcha
{
    VentanaGestComm *gestcomm = nullptr;
    VentanaCerrSes *cerrSes = nullptr;
    VentanaVerTot *verTot = nullptr;
    VentanaXporTot *xporTot = nullptr;

    // The program's (set by the windows' library; none by default).
    static void Registrar(const VentanasMarcha &v);
    static const VentanasMarcha &Actuales();
};
