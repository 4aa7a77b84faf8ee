#pragma once
// The list of the period browser: the rows of COLUMNA of one period kind or
// of all kinds, read through the recordset layer, with what each column
// shows (caption, visibility, width, alignment, format), the description
// editable in place and written to its row, and the rows the user selected,
// as period numbers in the order of selection.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <array>

class Recordset;

namespace GESTTOT {

class ModeloPeriodos : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The query's columns, in order.
    enum Columna : int {
        cFecha1,
        cFechaF,
        cDescr,
        cTipo,
        cLink,
        cAcum2,
        cAcum3,
        cAcum4,
        cStkAble,
        cStk, // stkADO-1
        cStkAdo,
        kColumnas
    };

    explicit ModeloPeriodos(QObject *parent = nullptr);

    // Lists the periods of kind Tipo (0 all kinds) in the order the
    // database gives them. Selected periods still listed stay selected, in
    // their order. An engine error is reported and leaves the list empty.
    void Rellenar(int Tipo);
    int TipoListado() const { return m_tipo; }

    // Reads the rows of these periods again, in place (marks and stock
    // changed by an operation); a period no longer stored keeps its row.
    void Releer(const QList<qint32> &Links);

    // How column Col is shown for the listed kind.
    bool Visible(int Col) const;
    // Width in pixels; 0 for the description, which takes the rest.
    static int Ancho(int Col);
    static Qt::Alignment Alineacion(int Col);
    QString Formato(int Col) const;

    // Values of a row.
    QVariant Valor(int Fila, int Col) const;
    qint32 Link(int Fila) const;
    // The row of period Link, -1 when it is not listed.
    int FilaDe(qint32 Link) const;

    // The selection, in the order the periods were selected.
    const QList<qint32> &Seleccion() const { return m_seleccion; }
    bool Seleccionado(qint32 Link) const { return m_seleccion.contains(Link); }
    // Adds a listed period at the end (nothing when it is already there).
    void Seleccionar(qint32 Link);
    void Deseleccionar(qint32 Link);
    void LimpiarSeleccion();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The description column only: the text is written to the period's
    // row at once. An engine error is reported and the list read again.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void seleccionCambiada();
    // The list was read again after a failed write of a description.
    void releida();

private:
    using Registro = std::array<QVariant, kColumnas>;
    static Registro leerFila(const Recordset &Rs);

    QStringList m_captions;
    QList<Registro> m_filas;
    QList<qint32> m_seleccion;
    int m_tipo = 0;
};

} // namespace GESTTOT
