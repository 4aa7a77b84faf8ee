#pragma once
// The scheduler window ("Activación retardada"): the schedule's lines in a
// grid with their state, time, days, macro and counts of good and failed
// runs, the pointer beside the next line, the clock, and the switch that
// makes it active. One default instance, placed at the bottom right. The
// schedule itself is the ProgramaCron it shows; its 500 ms clock is a
// QTimer whose ticks read Reloj. While it is loaded the program goes on;
// when it unloads the main window is shown again.

#include "ProgramaCron.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class Cronos : public QWidget
{
    Q_OBJECT
public:
    static Cronos *Instancia();
    static Cronos *Existente();

    // Reads the file's schedule; on success shows the window active, on
    // failure unloads it (which shows the main window). No message.
    static bool ActivarCron(const QString &Fichero);
    // The runner's report of the end of the scheduler's run.
    void FinDeMacro(int Resultado);

    ~Cronos() override;

    ProgramaCron &Programa() { return *m_programa; }

    // One tick of the clock.
    void Tick();
    // The trace the runs of this schedule write.
    QString RutaTraza() const;

    QFrame *Panel1;
    QFrame *Panel2;
    QFrame *Panel3;
    QLabel *lblNom;
    QLabel *reloj;
    QTableWidget *Grid;
    QLabel *punt;
    QCheckBox *activo;
    QPushButton *ver;
    QPushButton *mini;
    QPushButton *Salida;
    QTimer *timer;

    // The picture of a line's state (0 to 5).
    static QPixmap PicClip(int Estado);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit Cronos(QWidget *parent = nullptr);
    void crearControles();
    void RefrescarGrid();
    void MoverPuntero();
    void activo_Click();
    void ver_Click();

    ProgramaCron *m_programa;
    int m_topPunt = 0;
    // The window unloads without showing the main window (an unattended run
    // whose schedule could not be started ends there).
    bool m_sinPrincipal = false;

    static QPointer<Cronos> s_instancia;
};
