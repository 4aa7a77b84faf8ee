#pragma once
// The serial parameters of one channel: COM port, speed, parity, data and
// stop bits, and the line signals required (CTS, DSR). Modal, opened by the
// communication settings window for one channel.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class EdiParms : public QDialog
{
    Q_OBJECT
public:
    explicit EdiParms(QWidget *parent = nullptr);

    // Edits a channel's port, settings text and line-signal mask (1 CTS,
    // 2 DSR), placed over Duenno. True with the three new values when
    // accepted; false with port and settings as given (and the mask
    // untouched) otherwise.
    bool Edito(QWidget *Duenno, qint16 &Puerto, QString &Settings, qint16 &Mascara);

    // Rebuilds visor from the choices.
    void ArmarVisor();

    QLineEdit *txPuer;
    QListWidget *BaudList;
    QRadioButton *PariE;
    QRadioButton *PariO;
    QRadioButton *PariN;
    QRadioButton *DB5;
    QRadioButton *DB6;
    QRadioButton *Db7;
    QRadioButton *Db8;
    QRadioButton *SB1;
    QRadioButton *SB2;
    QCheckBox *chkCTS;
    QCheckBox *chkDSR;
    QLabel *visor;
    QPushButton *Acepto;
    QPushButton *cancelo;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargar(qint16 Puerto, const QString &Settings, qint16 Mascara);
    void Acepto_Click();
    void cancelo_Click();

    QString m_settings;
};
