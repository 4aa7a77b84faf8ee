#pragma once
// The destination of an action: one group of devices or every listed group,
// with a scale number or the choice of a report when the caller asks for
// them. The caller prepares the dialog with inicio, then calls ENTER, which
// shows it modal (or answers at once when there is nothing to choose) and
// returns the choice. Every ENTER starts from a fresh dialog, so one GrpDlg
// object may serve any number of choices.

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class DBCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class GrpDlg : public QDialog
{
    Q_OBJECT
public:
    // What ENTER gives back when it was accepted.
    struct Eleccion
    {
        // The chosen group, or every listed group (Todas ticked), in list order.
        QList<int> Grupos;
        bool Todas = false;
        // The scale number typed: none when it was not asked for or is no number.
        std::optional<qint32> NumBalanza;
        // The report box, when it was offered.
        std::optional<bool> ConInforme;
    };

    explicit GrpDlg(QWidget *parent = nullptr);

    // Tarea filters the groups (a kind no group type allows lists them all),
    // Titulo is the caption; Modo 1 asks for a scale number, 2 offers the
    // report (in Spanish only), 0 neither.
    void inicio(int Tarea, const QString &Titulo, int Modo);
    // True when the user accepted; Resultado is then the choice, otherwise
    // it is left empty.
    bool ENTER(Eleccion &Resultado);

    // The controls of the dialog being shown (during ENTER).
    QGroupBox *frmGpo = nullptr;
    DBCombo *lstGpo = nullptr;
    QCheckBox *Todas = nullptr;
    QLabel *LblBz = nullptr;
    QLineEdit *NmBz = nullptr;
    QCheckBox *ConPrt = nullptr;
    QPushButton *Acepto = nullptr;
    QPushButton *cancelo = nullptr;

    bool UnSoloGrupo() const { return m_unSoloGrupo; }
    bool PideBalanza() const { return m_pideBalanza; }
    bool PideInforme() const { return m_pideInforme; }

private:
    // Builds the controls anew and lists the groups of Tarea.
    void cargar();
    void Acepto_Click();

    int m_tarea = 0;
    QString m_titulo;
    bool m_aceptado = false;
    bool m_unSoloGrupo = false;
    bool m_pideBalanza = false;
    bool m_pideInforme = false;
    QWidget *m_cuerpo = nullptr;
};
