#pragma once
// Asks for the number of a new section into which a section is to be
// copied, and accepts only a number no section has yet. The caller sets
// vieja, shows the dialog modally, and reads Nueva and haz once it is hidden.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CopSec : public QDialog
{
    Q_OBJECT
public:
    explicit CopSec(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *vieja; // the section to be copied, set by the caller
    QLabel *Label2;
    QLineEdit *Nueva;
    QPushButton *Acepto;
    QPushButton *Cancelo;
    QRadioButton *haz; // true once a valid number was accepted

private:
    void Acepto_Click();
};
