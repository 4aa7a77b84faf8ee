#pragma once
// The operator list: every operator of OPERS in an editable table, where
// operators are added, their codes and names changed and operators deleted
// (a changed or deleted code carried into the groups' slots), and from which
// an operator's totals history opens. Modal, through editar; the main
// window's entry 2 and a group's operators window open it.

#include "Glob740VerFils.h"
#include "ListaOperadores.h"

#include <QDialog>
#include <QPointer>
#include <QTableView>

class QProgressBar;
class QToolButton;

// The list's grid, which says whether a row is being typed.
class TablaOperadores : public QTableView
{
public:
    using QTableView::QTableView;
    bool Editando() const { return state() == EditingState; }
};

class BrowOper : public QDialog
{
    Q_OBJECT
public:
    explicit BrowOper(QWidget *parent = nullptr);
    ~BrowOper() override;

    // Makes the main window's entry 2 open the list.
    static void Registrar();
    // Loads the list, shows it modally over dad and unloads it when closed.
    static void editar(QWidget *dad);

    // The rows again from the database, dropping a row being typed.
    void Recargar();
    // Deletes the current operator, emptying its group slots.
    void Borro_Click();
    // Opens the current operator's totals history, modally.
    void VerXtrac_Click();

    TablaOperadores *Grid;
    ModeloOperadores *Data;
    QToolButton *Borro;
    QToolButton *VerXtrac;
    QToolButton *Salir;
    QProgressBar *termo;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    GLOB740::ListaFilas m_visores;
    QPointer<QWidget> m_dad;
};
