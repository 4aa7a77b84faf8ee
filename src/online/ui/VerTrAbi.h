#pragma once
// The viewer of open transactions: the lines the captured scales reported
// for tickets not yet closed (QTKAB), newest first, with the PLU name, for
// all groups or one group and within it one operator. One modeless window
// (the default instance); each capture asks it to reload after every record
// it stores, folded into one reload per pass of the event loop and spaced
// at least 200 ms apart. Closed, it is gone and those requests do nothing.

#include "db/BaseDatos.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class DBCombo;
class ModeloCapturas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

class VerTrAbi : public QWidget
{
    Q_OBJECT
public:
    explicit VerTrAbi(QWidget *parent = nullptr);
    ~VerTrAbi() override;

    // The default instance, made on first use; the loaded one or nullptr.
    static VerTrAbi *Instancia();
    static VerTrAbi *Existente();
    // Shows the viewer over the window that opened it.
    void Mostrar(QWidget *Padre);
    // Reads the list again and lays the grid out.
    void Refresco();
    bool Cargado() const { return m_cargado; }

    // The list's SQL text for the filters in force.
    QString ConsultaAbiertas() const;
    QVariant FiltroGrupo() const { return m_filtroGrupo; }
    QVariant FiltroOper() const { return m_filtroOper; }

    void lstGpo_Click();
    void lstOpers_Click();
    void todos_Click();

    QLabel *Label1;
    DBCombo *lstGpo;
    QCheckBox *todos;
    QFrame *frmOpers;
    QLabel *Label2;
    QComboBox *lstOpers;
    QTableView *grd;
    QPushButton *Salir;
    ModeloCapturas *dbAbi;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void OperadoresTodos();
    void Ajustar();
    void PedirRefresco();

    static QPointer<VerTrAbi> s_instancia;
    QPointer<QWidget> m_padre;
    BaseDatos BaseGrupos;
    QVariant m_filtroGrupo;
    QVariant m_filtroOper;
    bool m_cargado = false;
    bool m_refrescoPedido = false;
    QElapsedTimer m_desdeRefresco; // since the last reload ended
    qint64 m_duracionRefresco = 0; // what it took, in ms
    bool m_ajustando = false;
};
