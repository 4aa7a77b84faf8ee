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

// The list's grid, which says whether a row is being typed. A value the
// model refuses (Rechazar, while the editor's value is being written) keeps
// its editor open on its cell with the typed text, so the user corrects it
// or leaves it with Escape, which brings the old value back. The same value
// is not written again, so its refusal is said once.
class TablaOperadores : public QTableView
{
public:
    using QTableView::QTableView;
    bool Editando() const { return state() == EditingState; }
    void Rechazar() { m_rechazado = true; }

protected:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool m_rechazado = false;
    // The editor whose value was refused, and that value.
    QPointer<QWidget> m_editorRechazado;
    QVariant m_valorRechazado;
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
