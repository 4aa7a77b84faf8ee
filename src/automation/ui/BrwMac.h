#pragma once
// The macro browser: the automatic-process files of a folder in three views
// (macros ".AUT", schedules ".CRO", the home folder's traces ".TZA" and
// ".TZC"), and what is done with them: create (the wizard, the schedule
// editor), edit (the macro editor, the schedule editor, the trace viewer),
// run (the runner, the scheduler), delete, and the ".AUT" association with
// the program. One modeless window, opened by the main window's entry 14.
//
// Folders are a tree of the file system opened on the home folder; the file
// list shows the files of the folder with the view's extensions in any
// letter case. The runner, the scheduler and the schedule editor are
// reached through AutomaticosIf, and do nothing until they are there.

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>

class QCheckBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;

class BrwMac : public QWidget
{
    Q_OBJECT
public:
    explicit BrwMac(QWidget *parent = nullptr);
    ~BrwMac() override;

    // The default instance, made on first use; the loaded one or nullptr.
    static BrwMac *Instancia();
    static BrwMac *Existente();
    // Registers the main window's entry 14.
    static void Registrar();
    // Shows the window over its opener.
    void Mostrar(QWidget *Duenno);

    // Writes a macro file: the schedule lines and the markers when
    // Horarios is a list, the task lines up to the last non-empty one.
    // A failed write shows 10013 with the error's number and leaves the old
    // file whole.
    static bool GrabarMacro(const QVariant &Tareas, const QVariant &Horarios, const QString &Ruta);

    // The folder listed.
    QString Carpeta() const { return m_carpeta; }
    void setCarpeta(const QString &Carpeta);
    int Vista() const { return m_vista; }
    // Reads the file list again.
    void RefrescarLista();

    QTreeView *Dirs;
    QListWidget *ListArx;
    QGroupBox *frmViendo;
    std::array<QRadioButton *, 3> OpcViendo{};
    QFrame *PanelMando;
    QPushButton *Nuevo;
    QPushButton *editar;
    QPushButton *Borrar;
    QPushButton *Ejecuta;
    QPushButton *Salir;
    QCheckBox *Registrado;

protected:
    void changeEvent(QEvent *e) override;

private:
    void CambiarVista();
    void EditarSeleccion();
    void EditarMacro(const QString &Ruta);
    void EditarCron();
    void Nuevo_Click();
    void Ejecuta_Click();
    void Borrar_Click();
    void Registrado_Click();
    void Dirs_Change();
    void SeleccionarPrimero();
    void PonerRegistrado();

    QString RutaSeleccion() const;
    QString NombreProceso(const QString &Nombre) const;
    QString RutaDeNombre(const QString &Nombre) const;

    QFileSystemModel *m_carpetas;
    QString m_carpeta;
    int m_vista = 0;
    bool m_cargando = false;

    static QPointer<BrwMac> s_instancia;
};
