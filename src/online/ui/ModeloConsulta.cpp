/*
 * Holds a query's whole result in memory as a flat table that grids read through the Qt model
 * calls. Cargar copies names and values out of the recordset, so nothing here touches it
 * afterwards. Formats and captions are kept by lower-case field name, apart from the rows, so they
 * outlast a reload and may be set before the first one.
 */
#include "ModeloConsulta.h"

#include "Utiles.h"
#include "db/Recordset.h"

ModeloConsulta::ModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloConsulta::Cargar(Recordset &rs)
{
    // The reset encloses every change to the columns and rows, so that attached views drop their
    // old indexes. Reading starts at the recordset's current row.
    beginResetModel();
    m_campos.clear();
    m_filas.clear();
    const int n = rs.FieldCount();
    for (int c = 0; c < n; ++c)
        m_campos.append(rs.Fields(c).Name());
    while (!rs.Eof()) {
        QVariantList fila;
        fila.reserve(n);
        for (int c = 0; c < n; ++c)
            fila.append(rs.Fields(c).Value());
        m_filas.append(std::move(fila));
        rs.MoveNext();
    }
    endResetModel();
}

// With duplicate names, the first column wins.
int ModeloConsulta::Columna(const QString &campo) const
{
    for (int c = 0; c < m_campos.size(); ++c)
        if (m_campos[c].compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void ModeloConsulta::setFormato(const QString &campo, Formato f)
{
    m_formatos.insert(campo.toLower(), std::move(f));
}

void ModeloConsulta::setTitulo(const QString &campo, const QString &titulo)
{
    m_titulos.insert(campo.toLower(), titulo);
    const int c = Columna(campo);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

// An unknown field or a row out of range gives an invalid QVariant.
QVariant ModeloConsulta::Valor(int fila, const QString &campo) const
{
    const int c = Columna(campo);
    return c < 0 ? QVariant() : m_filas.value(fila).value(c);
}

QString ModeloConsulta::Texto(int fila, const QString &campo) const
{
    const int c = Columna(campo);
    return c < 0 ? QString() : data(index(fila, c)).toString();
}

// A valid parent has no children, because the table is flat.
int ModeloConsulta::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloConsulta::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_campos.size());
}

QVariant ModeloConsulta::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || rol != Qt::DisplayRole)
        return {};
    const QVariant v = m_filas.value(i.row()).value(i.column());
    // A format receives the raw value, even a null one.
    const auto f = m_formatos.constFind(m_campos.value(i.column()).toLower());
    if (f != m_formatos.cend())
        return (*f)(v);
    return Utiles::VarTexto(v);
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, o, rol);
    const QString campo = m_campos.value(seccion);
    return m_titulos.value(campo.toLower(), campo);
}
