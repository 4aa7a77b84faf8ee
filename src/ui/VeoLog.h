#pragma once
// The trace viewer: shows the trace file of an automatic process (".TZA") or
// of a delayed activation of the scheduler (".TZC"), one line per row, and
// lets the user delete it. The macro browser and the scheduler set the file
// with ElNombre and show the viewer modally.

#include <QDialog>

class QFrame;
class QListWidget;
class QPushButton;

class VeoLog : public QDialog
{
    Q_OBJECT
public:
    explicit VeoLog(QWidget *parent = nullptr);

    // Sets the file and loads it: the caption becomes its full path and the
    // list its lines, the last one selected. A file that cannot be read
    // leaves the list empty, without a message.
    void ElNombre(const QString &Nombre);

    QListWidget *Lista;
    QFrame *SSPanel1;
    QPushButton *Salir;
    QPushButton *borrarysalir;

private:
    void borrarysalir_Click();

    QString m_nombre;
};
