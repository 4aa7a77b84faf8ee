#pragma once
// The rows of a query for a read-only grid, the grids of the capture
// viewers: every column by its data field, each shown through its own
// format and caption. Cargar reads the whole result again.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <functional>

class Recordset;

class ModeloConsulta : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Formato = std::function<QString(const QVariant &)>;

    explicit ModeloConsulta(QObject *parent = nullptr);

    // Takes the columns and every row of the recordset.
    void Cargar(Recordset &rs);
    // The column of a data field (any letter case); -1 when there is none.
    int Columna(const QString &campo) const;
    QString Campo(int columna) const { return m_campos.value(columna); }
    void setFormato(const QString &campo, Formato f);
    void setTitulo(const QString &campo, const QString &titulo);
    QVariant Valor(int fila, const QString &campo) const;
    QString Texto(int fila, const QString &campo) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    QStringList m_campos;
    QList<QVariantList> m_filas;
    QHash<QString, Formato> m_formatos; // by field in lower case
    QHash<QString, QString> m_titulos;
};
