#pragma once
// The modem commands of one channel: the first command, up to eight further
// ones, the dial prefix, the dialling wait, the attempts and the hang-up
// wait. Modal; its opener fills the controls, shows it and reads them back
// when it was accepted.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class ATModf : public QDialog
{
    Q_OBJECT
public:
    // Further commands the channel record holds.
    static constexpr int kMaxComandos = 8;

    explicit ATModf(QWidget *parent = nullptr);

    // The numbers typed in Espe, try and txHang; each holds one that fits
    // its setting once the window was accepted.
    qint32 Espera() const;
    qint16 Intentos() const;
    qint32 ATHang() const;

    void Command2_Click();
    void Command4_Click();
    void movup_Click();
    void movdn_Click();

    QLineEdit *ini0;
    QListWidget *inix;
    QLineEdit *bfinix;
    QPushButton *Command2;
    QPushButton *Command4;
    QPushButton *movup;
    QPushButton *movdn;
    QLineEdit *Pfijo;
    QLineEdit *Espe;
    QLineEdit *try_; // objectName "try"
    QLineEdit *txHang;
    QPushButton *Acepto;
    QPushButton *cancelo;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The first of Espe, try and txHang that holds no number fitting its
    // setting, or nullptr.
    QLineEdit *numeroMalo() const;
    void ini0_LostFocus();
    void Acepto_Click();
    // Moves the selected lines one place (paso -1 up, +1 down).
    void mover(int paso);
};
