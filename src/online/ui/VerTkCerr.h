#pragma once
// The viewer of the tickets the captured scales closed (Transacs, one row
// per closing line), newest first, narrowed by the filter dialog (state,
// group, operator, days). It opens one detail window per ticket, deletes
// the tickets shown or selected, and prints a summary of the tickets shown
// through the masks of RESONLINE.TXT. One window for the whole run, so its
// filter stays from one opening to the next; closed, it ignores the
// captures' requests to reload.

#include "db/BaseDatos.h"
#include "unticket.h"

#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class ModeloCapturas;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

class VerTkCerr : public QWidget, public PadreDetalle
{
    Q_OBJECT
public:
    explicit VerTkCerr(QWidget *parent = nullptr);
    ~VerTkCerr() override;

    static VerTkCerr *Instancia();
    static VerTkCerr *Existente();

    void Mostrar(QWidget *Padre);
    void Refresco() override;
    void QuitarDetalle(qint32 doc) override;
    bool Cargado() const { return m_cargado; }

    // The list's SQL and the values bound to it, for the filter in force.
    QString ConsultaTickets(QVariantList &valores) const;
    QString CondicionFiltro(QVariantList &valores) const;
    // The detail windows open, by "000123".
    const QMap<QString, QPointer<unticket>> &Detalles() const { return m_detalles; }

    void Filtrar_Click();
    void Detalle_Click();
    void Borrar_Click();
    void Imprimir_Click();

    QFrame *botonera;
    QPushButton *Imprimir;
    QPushButton *Borrar;
    QPushButton *Detalle;
    QPushButton *Filtrar;
    QPushButton *Salir;
    QTableView *grd;
    QFrame *Line1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *lbGrupo;
    QLabel *lbOper;
    QLabel *lbFecha1;
    QLabel *lbFechaF;
    QLabel *lbFase;
    ModeloCapturas *dbTr;

    QVariant FiltroFase;
    QVariant FiltroGrupo;
    QString NombreGrupo;
    QVariant FiltroOper;
    QString NombreOper;
    QVariant FiltroDesde;
    QVariant FiltroHasta;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void MostrarFiltro();
    void Ajustar();
    void Cargar();

    static QPointer<VerTkCerr> s_instancia;
    QPointer<QWidget> m_padre;
    QMap<QString, QPointer<unticket>> m_detalles;
    bool m_cargado = false;
    bool m_ajustando = false;
};
