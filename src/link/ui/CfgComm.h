#pragma once
// The communication settings: the protocol times of the links and the four
// channels of the PC (port, device kind, serial settings, modem commands).
// It edits copies and stores them, with the protocol values, only when the
// user accepts. Shown modeless by its opener (Mostrar) or modal (exec); it
// deletes itself when it closes, so it is always made with new or through
// Instancia().

#include "Glob740AjustesComm.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class CfgComm : public QDialog
{
    Q_OBJECT
public:
    // The default instance, created on first use.
    static CfgComm *Instancia();
    // The loaded instance, or nullptr.
    static CfgComm *Existente();
    // Joins the configuration portal as its channel tool.
    static void Registrar();

    explicit CfgComm(QWidget *parent = nullptr);

    // Keeps Padre as the opener and shows the window modeless, owned by it.
    void Mostrar(QWidget *Padre);

    // The working copy of channel n (1 to 4).
    const GLOB740::CanalCom &Copia(int n) const { return m_copia[std::size_t(n)]; }

    void UsoImg_DblClick(int n);
    void ParmRS_Click(int n);
    void ATini_Click(int n);
    void Validar_Click();

    QTabWidget *SSTab1;
    QLineEdit *txTmOut;
    QLineEdit *txFTVO;
    QLineEdit *txCero;
    QLineEdit *txRetMan;
    QLineEdit *txACK;
    // Channels 1 to 4; element 0 unused.
    std::array<QGroupBox *, 5> canal{};
    std::array<QLabel *, 5> NmCan{};
    std::array<QLabel *, 5> UsoImg{};
    std::array<QPushButton *, 5> ParmRS{};
    std::array<QPushButton *, 5> ATini{};
    // The pictures of the device kinds 0 to 3, hidden.
    std::array<QLabel *, 4> icouso{};
    QPushButton *Validar;
    QPushButton *Cancelar;

    void done(int r) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MostrarUso(int n, int k);

    std::array<GLOB740::CanalCom, 5> m_copia;
    QPointer<QWidget> m_padre;

    static QPointer<CfgComm> s_instancia;
};
