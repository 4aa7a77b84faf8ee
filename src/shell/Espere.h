#pragma once
// The notice asking the user to wait while the database is brought up to a
// new version: three lines of text and nothing to press.

#include <QDialog>

class QLabel;

class Espere : public QDialog
{
    Q_OBJECT
public:
    explicit Espere(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
};
