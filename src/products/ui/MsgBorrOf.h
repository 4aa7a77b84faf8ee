#pragma once
// The question before offers are deleted: how many were selected, how many
// rows of every group hold the same offers, and whether to delete them in
// this group only or in every group.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class MsgBorrOf : public QDialog
{
    Q_OBJECT
public:
    // 0 cancel, 1 this group only, 2 every group.
    static int Pregunta(qint32 seleccionadas, qint32 totales);

    explicit MsgBorrOf(QWidget *parent = nullptr);

    QLabel *lbSel;
    QRadioButton *opSolo;
    QRadioButton *opTodo;
    QLabel *lbBorr;
    QPushButton *Acepto;
    QPushButton *cancelo;

    int Respuesta = 0;

private:
    void textoBorrar();
    qint32 m_sel = 0;
    qint32 m_tot = 0;
};
