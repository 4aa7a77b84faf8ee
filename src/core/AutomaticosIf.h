#pragma once
// What the main window asks of the automatic processes: the macro reader
// (Macros), the runner window (Automat), the scheduler window (Cronos) and
// the personal-entry dialog (ElemPerso). They live in a library of their own,
// which registers one implementation here; until it does, Actual() is
// nullptr and the personal menu runs and edits nothing. Every member has the
// behaviour of the missing feature by default, so an implementation may
// bring its pieces one at a time.

#include <QString>
#include <QVariant>

class QWidget;

class AutomaticosIf
{
public:
    virtual ~AutomaticosIf() = default;

    // Macros.CargarMacro: reads an automatic-process or schedule file. True
    // when it loaded; only then are Tareas (the task lines) and Horarios set,
    // Horarios being a list only when the file holds schedule lines (else
    // Empty). Shows no message of its own.
    virtual bool CargarMacro(const QString &Ruta, QVariant &Tareas, QVariant &Horarios);

    // Automat.PROCESO: loads the task list into the runner under Proceso and
    // starts it; Horario is "" for a process run by hand.
    virtual void PROCESO(const QVariant &Tareas, const QString &Horario, const QString &Proceso);
    // Automat.Mostrar: shows the runner modeless, owned by Duenno.
    virtual void MostrarAutomat(QWidget *Duenno);

    // Cronos.ActivarCron: true when the schedule of the file was activated
    // and the scheduler window shown.
    virtual bool ActivarCron(const QString &Ruta);

    // EdiCron.ElTexto, EdicionOK: the schedule editor, modal, on the text of
    // a schedule file with Titulo as caption (an empty caption makes it ask
    // for the schedule's name, which comes back in Titulo). True when the
    // user accepted; Texto is then the text to write, exactly as it is.
    virtual bool EditarCron(QString &Texto, QString &Titulo);

    // True when the personal-entry dialog is there (the menu offers adding
    // and modifying entries only then).
    virtual bool HayElemPerso() const;
    // ElemPerso.Nuevo: the modal entry dialog for a new entry. True when
    // accepted; Posicion is where the entry goes (0 to the number of entries).
    virtual bool Nuevo(QString &Titulo, QString &Fichero, int &Posicion);
    // ElemPerso.editar: the same dialog preset with an entry at Posicion;
    // returns the edited values and the entry's new position.
    virtual bool editar(QString &Titulo, QString &Fichero, int &Posicion);

    // The program's automatic processes; nullptr (the default) while there
    // are none.
    static void Registrar(AutomaticosIf *automaticos);
    static AutomaticosIf *Actual();
};
