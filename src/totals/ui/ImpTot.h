#pragma once
// The import window: a folder tree and the ".EXP" files of the chosen
// folder; choosing a file reads its first header and shows the period it
// holds, then Haz imports it (hazTodos this and every following one), Alto
// stops. When the period already exists the user deletes it first or adds
// to it. The work is ImportacionTotales's; the window shows its state and
// drives it with its timer.

#include <QDialog>

class ImportacionTotales;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimer;
class QToolButton;
class QTreeView;

class ImpTot : public QDialog
{
    Q_OBJECT
public:
    explicit ImpTot(QWidget *parent = nullptr);
    ~ImpTot() override;

    // Makes the period browser's import command open this window.
    static void Registrar();

    // The folder whose ".EXP" files are listed.
    void setCarpeta(const QString &Carpeta);
    QString Carpeta() const { return m_carpeta; }
    // One timer tick.
    void Tick();

    ImportacionTotales *Trabajo;
    QTreeView *Dirs;
    QFileSystemModel *ModeloDirs;
    QListWidget *ListaFi;
    QLabel *mensaje;
    QLabel *LbTipo;
    QLabel *lbFecha;
    QLabel *lbCom;
    QGroupBox *Panel;
    QRadioButton *BorrPrevio;
    QRadioButton *Acumular;
    QLabel *Conta;
    QLabel *TskDesc;
    QLabel *CodAct;
    QToolButton *Haz;
    QToolButton *hazTodos;
    QToolButton *Alto;
    QToolButton *Salida;
    QTimer *Dispa;

public slots:
    // Escape stops the work, or closes the window when there is none.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void ListaFi_DblClick();
    void orden(void (ImportacionTotales::*accion)());
    void refrescar();

    QString m_carpeta;
    int m_estadoAntes = 0;
};
