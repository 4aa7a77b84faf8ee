#pragma once
// AvanGpo: the advanced options of a group: what its devices print on a
// ticket and on its copy, the layouts of the weight and body barcodes, a
// few keyboard options and the weekly business hours. It edits the group
// object of the editor that opens it and writes nothing to the database.

#include "VentanaOpcion.h"

#include <array>

class EdMatrix;
class Grupo;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class AvanGpo : public VentanaOpcion
{
    Q_OBJECT
public:
    explicit AvanGpo(QWidget *dueno = nullptr);

    // Shows the options of gpo over the editor dad, modeless and owned by
    // it; gpo changes only when the user accepts.
    static AvanGpo *editar(Grupo &gpo, PadreOpciones &dad);

    QTabBar *tabstr;
    std::array<QFrame *, 5> frmAvz{}; // 1 to 4, one per tab
    QLabel *lbHorario;
    QCheckBox *TkFch, *TkHor, *TkDes, *TkCam, *TkIVA, *TkEur, *TkIng, *TkLog;
    QCheckBox *TkCop;
    QGroupBox *frmCop;
    QLineEdit *TkTpo;
    QCheckBox *TkBCRc;
    QLineEdit *e13pe, *e08pe, *e13cu, *e08cu;
    QLineEdit *tte, *tco;
    QGroupBox *frmNumeros;
    QRadioButton *prl, *cpl;
    QCheckBox *sat, *bip;
    EdMatrix *Horario;
    QPushButton *Aceptar, *Cancelar;

protected:
    bool eventFilter(QObject *o, QEvent *ev) override;

private:
    void CopiarGrupo();
    void PestanaElegida(int i);
    void AceptarClick();

    Grupo *m_gpo = nullptr;
    bool m_soloHorario = false; // a Zu4RI group: the timetable without tabs
};
