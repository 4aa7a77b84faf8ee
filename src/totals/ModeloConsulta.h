#pragma once
// A read-only table model over the rows of one query, read from the
// statement as the view scrolls to them (never all at once), each column
// shown with its Format mask. The totals viewers show their period's rows
// through it.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

struct ConsultaSql
{
    QString Sql;
    QVariantList Parametros;
};

class ModeloConsulta : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kLote = 256;

    explicit ModeloConsulta(QObject *parent = nullptr);

    // Runs the query on Db and reads its first rows. Engine errors reach the
    // caller; the model is then empty.
    void Cargar(const BaseDatos &Db, const ConsultaSql &consulta);
    void Vaciar();

    // Captions and Format masks by column ("" for none).
    void setTitulos(const QStringList &titulos) { m_titulos = titulos; }
    void setMascaras(const QStringList &mascaras);
    QString Mascara(int columna) const { return m_mascaras.value(columna); }
    // Whether the query gave at least one row.
    bool HayFilas() const { return !m_filas.isEmpty(); }
    QVariant Valor(int fila, int columna) const { return m_filas.at(fila).value(columna); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void leer(int filas);

    BaseDatos m_db;
    Recordset m_rs;
    bool m_quedan = false;
    int m_columnas = 0;
    QList<QVariantList> m_filas;
    QStringList m_titulos;
    QStringList m_mascaras;
};
