#pragma once
// Before PLUs (kind 1) or their prices only (kind 11) are sent: the groups,
// all PLUs or only the modified ones, and the interval of PLU codes. The
// caller calls inicio before every ENTER.

#include "DialogoPLU.h"

class QRadioButton;

class TxPLUdlg : public DialogoPLU
{
    Q_OBJECT
public:
    explicit TxPLUdlg(QWidget *parent = nullptr);

    // The kind decides the groups listed; the title is the caption.
    void inicio(int task, const QString &ttlo);

    QRadioButton *todos_ = nullptr; // objectName "todos"
    QRadioButton *Solo = nullptr;

protected:
    int tarea() const override { return m_tarea; }
    Rotulos rotulos() const override;
    void cargarPropios(QVBoxLayout *todo) override;
    void descargarPropios() override;
    bool todos() const override;
    QString normalizar(const QLineEdit *caja) const override;

private:
    int m_tarea = 1;
};
