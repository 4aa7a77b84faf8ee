#pragma once
// What the read-only list models over a query share: the rows read so far,
// the names of the columns, more rows on the view's request (fetchMore asks
// the model for its next batch), each value shown through its column's text,
// each caption through its column's, numbers aligned right when asked. How
// the rows are read and where the texts come from is each model's.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <functional>

class ModeloLectura : public QAbstractTableModel
{
public:
    using Formato = std::function<QString(const QVariant &)>;

    explicit ModeloLectura(QObject *parent = nullptr);

    // v through a Format mask: nothing for Empty; with a mask, a date kept
    // as text ("yyyy-MM-dd HH:mm:ss") is shown as the date it holds.
    static QString ConMascara(const QVariant &v, const QString &mascara);
    // A format by Format mask that also shows nothing for Null.
    static Formato Mascara(const QString &mascara);

    // The column of a data field (any letter case); -1 when there is none.
    int Columna(const QString &campo) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

protected:
    // The text of value v of column c, and the caption of column c.
    virtual QString TextoCelda(int columna, const QVariant &v) const = 0;
    virtual QString TituloColumna(int columna) const = 0;
    // The next batch, when the view asks for more and rows are left.
    virtual void LeerMas() = 0;

    // Empties the rows and the columns (inside a reset of the model).
    void Vaciar();
    // Appends rows read (inside an insertion of rows).
    void Agregar(QList<QVariantList> nuevas);
    void setAlinearNumeros(bool alinear) { m_alinearNumeros = alinear; }

    QStringList m_campos;        // the columns' data fields
    QList<QVariantList> m_filas; // the rows read so far
    bool m_quedan = false;       // rows left to read

private:
    bool m_alinearNumeros = false;
};
