#pragma once
// The period editor: a new totalization period, or the kind and dates of
// the period browser's current one, and the totals typed by hand into it
// while the window is open. Nothing is written until the user saves; then
// the period and every entry are written together, and the browser lists
// the saved kind. Modal, opened by the browser's "New" and "Change".

#include "EdicionPeriodo.h"

#include <QDialog>
#include <QPalette>
#include <QPointer>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;
class VerTot;

class EditIntv : public QDialog
{
    Q_OBJECT
public:
    explicit EditIntv(VerTot *Duenno);

    // Makes the period browser open this window for a new period and for
    // a change of its current one.
    static void Registrar();

    // Stores the flag and sets the caption; the first time, the window
    // loads: a new period starts on 1 January of this year with no kind
    // chosen; a change reads the browser's current period.
    void setEsNuevo(bool EsNuevo);

    // The entries typed and not saved yet.
    const GESTTOT::EntradasPendientes &Pendientes() const { return m_pendientes; }

    // Period area.
    QComboBox *ListaTpos;
    QLineEdit *dia1;
    QLineEdit *Diaf;
    QDateEdit *Pick;
    QComboBox *LstMeses;
    QLineEdit *txAnio;
    QSpinBox *UpDn;
    // Manual entry of totals.
    QGroupBox *Frame1;
    QComboBox *LstGrupos;
    std::array<QRadioButton *, 6> TpoTot{};
    QGroupBox *frmPLU;
    QLineEdit *cdPLU;
    QComboBox *lstPLU;
    QGroupBox *frmOpe;
    QComboBox *lstOps;
    QGroupBox *frmDep;
    QComboBox *lstDep;
    QGroupBox *frmHor;
    QLineEdit *txHora;
    QGroupBox *frmcru;
    QComboBox *lstCru;
    QLineEdit *txCru;
    QLabel *lbCon;
    QLabel *lbPes;
    QLabel *lbImp;
    QLabel *lbDct;
    QLineEdit *txCon;
    QLineEdit *txPes;
    QLineEdit *txImp;
    QLineEdit *txDct;
    QPushButton *AcumTot;
    QPushButton *SubsTot;
    QToolButton *SalvBoton;
    QToolButton *Tiro;
    QTimer *tim;

public slots:
    // Cancelling asks first when entries are pending; closing by the
    // window's frame drops them without asking.
    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void crearControles();
    void cargar();

    void ListaTpos_Click();
    void Pick_Change();
    void LstMeses_Click();
    void txAnio_Change();
    void LstGrupos_Change();
    void lstPLU_Click();
    void cdPLU_Change();
    void TpoTot_Click();
    void EntrarFila(int Signo);
    void tim_Timer();
    void SalvBoton_Click();

    QPointer<VerTot> m_duenno;
    bool m_esNuevo = true;
    bool m_cargado = false;
    qint32 m_link = -1;
    bool m_guarda = false;
    bool m_marco = false;
    int m_parpadeo = 0;
    QPalette m_paleta;
    GESTTOT::EntradasPendientes m_pendientes;
};
