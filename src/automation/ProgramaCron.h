#pragma once
// The scheduler without its window: the schedule lines of a ".CRO" file (or
// of a ".AUT" file that carries its own), the task list of each line loaded
// once, the clock pass that makes lines due at their time on their days,
// one run at a time through the runner, and the count of how each line's
// runs ended. The window Cronos shows one of these and drives it with its
// timer; tests call its tick.

#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <functional>

// One schedule line.
struct EntradaCron
{
    // 0 waiting, 1 due, 2 running, 3 ended well, 4 ended with failure (both
    // not yet booked), 5 its macro could not be loaded: never runs.
    int Estado = 0;
    QTime Hora;
    std::array<bool, 7> Dias{}; // Monday first
    QString Nombre;
    int VecesOK = 0;
    int VecesKO = 0;
    QVariant Tareas;
};

class ProgramaCron : public QObject
{
    Q_OBJECT
public:
    explicit ProgramaCron(QObject *parent = nullptr);

    // Starts a run of a line: the task list, the schedule file, the line's
    // name. False when the runner refuses (a run of its own is going): the
    // line then stays due.
    using Lanzador = std::function<bool(const QVariant &, const QString &, const QString &)>;
    void setLanzador(Lanzador l) { m_lanzar = std::move(l); }

    // The runner's report of the end of the run this scheduler started.
    void FinDeMacro(int Resultado);

    // Reads the schedule of the file (the name as given: completed with
    // ".CRO" and the home folder when it has none). True when every line was
    // read; the lines read before a bad one stay listed.
    bool LeerCron(const QString &Fichero);

    // One tick of the clock: the time of day and the weekday from Reloj
    // (Monday first, whatever the regional first day of the week).
    void Tick();
    // One pass over the lines at that time of day on that day (0 Monday).
    void RevisarEntradas(const QTime &Hora, int Dia);
    // The first line at or after the time, 0 when none is (tomorrow's first),
    // -1 without lines.
    int SiguienteEntrada(const QTime &Hora) const;

    bool Activo = false;
    int EstadoEjecucion = 0; // 0 idle, 1 a run going, 2 it ended well, 3 with failure
    QString Fichero;         // as given to LeerCron
    QList<EntradaCron> Entradas;

    // The schedule file's path, the one every run is given.
    QString RutaHorario() const;

    // The seven day words are each the affirmative or negative word, in any
    // letter case.
    static bool DiasValidos(const QString &Campo);
    // The name with Extension when its file name has none, in the home folder
    // when it names no folder.
    static QString CompletarNombre(const QString &Nombre, const QString &Extension);
    // The file name alone, up to its first ".", in capitals.
    static QString NombreVisible(const QString &Ruta);

signals:
    // A line started: the window makes room for the runner's.
    void minimizar();
    // A run's end was booked.
    void restaurar();
    // The lines' states or counts changed.
    void cambiado();

private:
    bool leerLinea(const QString &Linea);

    Lanzador m_lanzar;
};
