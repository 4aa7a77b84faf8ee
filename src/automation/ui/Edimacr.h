#pragma once
// The macro editor: one automatic process, its task list ("&Qué") and the
// times it runs at ("&Cuándo"). The opener loads the file, hands the task
// list and the schedule list over (setLaMacro, setElCron), sets the caption,
// shows the window modally and, when EdicionOK says the user saved, writes
// the file from the two lists it returns. The window reads and writes no
// file itself.
//
// The task list always ends in an empty line, into which new tasks are
// written. A task is edited through the command class (tipo), the verb
// (clase) and the parameter panel of the class (Marcodat_0 to _5, one shown
// at a time); while a change is pending the list is disabled and Aplicar and
// Desapli are shown. A refused panel beeps, keeps what was typed and leaves
// the list locked.
//
// Records follow module Macros: a task record is a list of seven values
// (class, verb, up to four parameters), Empty elements where nothing is
// stored; a schedule entry is a list of eight (time on day 0, seven day
// flags, Monday first).

#include <QDialog>
#include <QVariant>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimeEdit;

class Edimacr : public QDialog
{
    Q_OBJECT
public:
    explicit Edimacr(QWidget *parent = nullptr);

    // The task list and the schedule list to edit; set before the window
    // is shown.
    void setLaMacro(const QVariant &Macro);
    void setElCron(const QVariant &Cron);

    // The edited lists: Macro the task list with its trailing empty record,
    // Cron Empty when the process runs immediately, otherwise the schedule
    // rebuilt from the grid (Empty when the grid holds no entry). True only
    // when the window was closed with Save.
    bool EdicionOK(QVariant &Macro, QVariant &Cron);

    // The position of a communication task kind in the TAREA verb list (-1
    // when the language offers no such kind), and the kind at a position (0
    // outside the list).
    int Indice(int Tipo) const;
    int TareaIx(int Posicion) const;

    // A task record from the selectors and the panel; Registro is replaced
    // only when the panel is accepted.
    bool PanelATarea(QVariant &Registro);
    // The selectors and the panel from a task record.
    void TareaAPanel(const QVariant &Registro);
    // True when the period kind list stands on "OTROS".
    bool PeriodoOtros() const;

    QTabWidget *Fichas;

    // "&Qué"
    QListWidget *ListaBat;
    QPushButton *insertlin;
    QPushButton *deletelin;
    QLabel *Label7;
    QComboBox *tipo;
    QLabel *Label8;
    QComboBox *clase;
    QPushButton *Aplicar;
    QPushButton *Desapli;
    QStackedWidget *Paneles;
    std::array<QFrame *, 6> Marcodat{};

    // Panel 0, TAREA
    QLabel *label1;
    QLineEdit *destino;
    QGroupBox *frmTM;
    QRadioButton *todos;
    QRadioButton *Modificados;
    QGroupBox *frOpt;
    QRadioButton *opCompleta;
    QRadioButton *opOptimizada;
    QCheckBox *ConPrn;
    QLabel *lbDd;
    QLineEdit *desde;
    QLabel *lbHt;
    QLineEdit *hasta;
    // Panel 1, SESIÓN
    QLabel *Label5;
    QLineEdit *NomTot;
    QRadioButton *UnoSolo;
    QRadioButton *losPrecisos;
    QGroupBox *SSFrame1;
    QRadioButton *sustituyendo;
    QRadioButton *acumulando;
    // Panel 2, CONTROL
    QLabel *Label6;
    QLineEdit *retrys;
    QRadioButton *borrarFallos;
    QRadioButton *Esperarse;
    // Panel 3, PERIODOS
    QLabel *Label11;
    QComboBox *TpoP;
    QLabel *lbPf1;
    QLineEdit *fch1P;
    QLabel *lbPff;
    QLineEdit *fchFP;
    QLabel *Label12;
    QLineEdit *descP;
    // Panel 4, EXPORTAR
    QGroupBox *SSFrame2;
    QRadioButton *fmtQT7;
    QRadioButton *fmtQTM;
    QCheckBox *BorrDesp;
    QLabel *Label13;
    QLineEdit *AxDno;
    // Panel 5, NOPER
    QLabel *Label4;
    QLineEdit *Comentario;

    // "&Cuándo"
    QRadioButton *Inmediato;
    QRadioButton *Retardado;
    QFrame *frmCro;
    QTableWidget *GrdCrono;
    QTimeEdit *EdiHora;
    std::array<QCheckBox *, 7> dia{};
    std::array<QLabel *, 7> LbDia{};
    QPushButton *InsLin;
    QPushButton *DelLin;

    QPushButton *Save;
    QPushButton *Abandon;

public slots:
    // The close box and Escape act as Abandon.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CrearQue(QWidget *pagina);
    void CrearPaneles();
    void CrearCuando(QWidget *pagina);
    void Cargar();

    // Task list and change tracking.
    void MarcarCambio();
    void RellenarLista();
    void AgregarLineaVacia();
    bool AplicarCambios();
    void DeshacerCambios();
    void InsertarLinea();
    void BorrarLinea();
    void ListaBat_Click();
    void descP_Change();
    void Save_Click();
    void Abandon_Click();
    void EnfocarLista();
    QVariantList Registros() const;

    // Selectors and panels.
    void ElegirTipo(int Posicion);
    void ElegirClase(int Posicion);
    void tipo_Click();
    void clase_Click();
    void TpoP_Click();
    void LimpiarTextos();
    void Cambio();
    void Normalizar(QLineEdit *Caja);

    // The schedule grid.
    void CronAParrilla();
    void ParrillaACron();
    void FilaAEditores();
    void EditoresAFila();
    void InsLin_Click();
    void DelLin_Click();
    void ModoEjecucion();
    void ReducirSeleccion();
    int FilaActual() const;

    QVariant m_macro;
    QVariant m_cron;
    bool Aceptado = false;
    bool Cargando = false;
    bool m_cargado = false;
    bool m_rellenando = false;
};
