#pragma once
// The operator picker: the operators of OPERS in a list of at most 12 rows
// at once; Acepto returns the highlighted operator's code and name.

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

class SelOpe : public QDialog
{
    Q_OBJECT
public:
    explicit SelOpe(QWidget *parent = nullptr);

    // Shows the picker modally. True when the user accepted; then, when an
    // operator is highlighted, Codigo and Nombre are its own. Otherwise both
    // stay as they came.
    static bool Seleccion(qint32 &Codigo, QString &Nombre);

    // How many rows the grid shows at once.
    int FilasVisibles() const { return m_visibles; }

    QTableView *Grid;
    QStandardItemModel *dbOpe;
    QPushButton *Acepto;
    QPushButton *cancelo;

private:
    bool m_aceptado = false;
    int m_visibles = 0;
};
