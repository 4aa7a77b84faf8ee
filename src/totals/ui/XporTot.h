#pragma once
// The export window: writes the periods chosen in the period browser, one
// section each, to a totals exchange file in the home folder, in the own
// layout or the older product's "QTM" (the choice is offered only in the
// Spanish installation), deleting each period once written when asked.
// The work is ExportacionTotales's; the window binds its controls to it and
// drives it with its timer.

#include <QDialog>
#include <QList>

class ExportacionTotales;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTimer;
class QToolButton;

class XporTot : public QDialog
{
    Q_OBJECT
public:
    explicit XporTot(QWidget *parent = nullptr);
    ~XporTot() override;

    // Makes the period browser's export command open this window.
    static void Registrar();

    // Takes the periods to export and shows the first; false when it does
    // not exist. TodosOK and TodosKO show only for more than one period.
    bool LinkHandle(const QList<qint32> &Periodos);
    // The export of the automatic processes, unattended and without a
    // window (ExportacionTotales::XportRemoto).
    static bool
    XportRemoto(const QList<qint32> &Periodos, bool Qtm, bool Borrar, const QString &Destino);

    // One timer tick.
    void Tick();

    ExportacionTotales *Trabajo;
    QLabel *TipoIv;
    QLabel *Fecha1F;
    QLabel *Descrip;
    QComboBox *destino;
    QGroupBox *Formato;
    QRadioButton *fmtqt740;
    QRadioButton *fmtQTM;
    QCheckBox *Borrar;
    QToolButton *XporYA;
    QToolButton *TodosOK;
    QToolButton *TodosKO;
    QToolButton *Cancelar;
    QFrame *Avisos;
    QLabel *AvisoTexto;
    QProgressBar *Progreso;
    QTimer *dispa;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Controls to the work before a command, the work back to the controls
    // after anything changed.
    void tomarControles();
    void refrescar();
    void orden(void (ExportacionTotales::*accion)());
};
